/*
 * Checks the way between note text and note objects in both directions. Names are looked up in a
 * fixed table that gives their index and MIDI number. A token such as "(c1&e1)[K]" is split into
 * names, beats, a length and a glide flag, and can be written back from them. Beats are sums of
 * letter values, from O for 1, doubling with each letter back to G for 256. Created notes are
 * handed to adopt, so no test releases them by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SongTestSupport.h"
#include "song/NoteNames.h"
#include "song/SongNoteModel.h"

namespace {

TEST(NoteNames, TableHasPianoKeysThenEmptyAndMute) {
    std::set<std::string> seen;
    for (int i = 0; i < kNoteNameCount; ++i) {
        const auto& entry = NOTE_NAME_TABLE[static_cast<size_t>(i)];
        // insert reports false for a name already seen; a duplicate would make the lookup by name
        // ambiguous.
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
        // Entries 0 to 87 run from 21 to 108 without a gap, and whatever follows has no pitch and
        // holds 0.
        EXPECT_EQ(entry.midiNumber, i < 88 ? 21 + i : 0) << entry.name;
        // A sharp follows the natural it raises.
        if (entry.name[0] == '#') {
            // Entry 1, "#A-2", is compared with "#" plus "A-2" from entry 0. The first entry is no
            // sharp, so i - 1 stays in range.
            EXPECT_EQ(std::string("#") + NOTE_NAME_TABLE[static_cast<size_t>(i - 1)].name, entry.name);
        }
    }
}

TEST_F(SongsTest, NoteIndexAndMidiNumberByName) {
    struct Case {
        // Upper and lower case are different names: "c1" is 39 and "C-1" is 3, while "C1" is
        // unknown. An unknown name yields index 0, the same as "A-2", but MIDI number 0 instead of
        // 21.
        const char* name;
        int index;
        int midi;
    } cases[] = {
        {"A-2", 0, 21},  {"#A-2", 1, 22}, {"C-1", 3, 24},  {"c", 27, 48},    {"c1", 39, 60},
        {"#c1", 40, 61}, {"b4", 86, 107}, {"c5", 87, 108}, {"empty", 88, 0}, {"mute", 89, 0},
        {"h2", 0, 0},    {"", 0, 0},      {"C1", 0, 0},
    };
    SongManager* manager = SongManager::getInstance();
    for (const auto& c : cases) {
        EXPECT_EQ(manager->getNoteIndex(c.name), c.index) << c.name;
        EXPECT_EQ(manager->getNoteMidiNumber(c.name), c.midi) << c.name;
    }
}

TEST(NoteToken, TokensToNotes) {
    struct Case {
        std::string token;
        // A name is stored when a separator or the opening bracket ends it, which is why "c1"
        // alone yields none. A lone O outside the brackets becomes "mute".
        std::vector<std::string> names;
        // One for each name in a chord or a row, but 1 for a whole glide, and 0 when no name was
        // stored.
        float length;
        // The sum of the bracket letters: "IJ" is 64 + 32 = 96, and all nine letters give 511.
        int beats;
        bool gliding;
    } cases[] = {
        {"c1[L]", {"c1"}, 1, 8, false},
        {"(c1&e1&g1)[K]", {"c1", "e1", "g1"}, 3, 16, false},
        {"O[J]", {"mute"}, 1, 32, false},
        {"c1~d1[M]", {"c1", "d1"}, 1, 4, true},
        {"<1>c1[L]", {"c1"}, 1, 8, false},
        {"c1", {}, 0, 0, false},
        {"c1[IJ]", {"c1"}, 1, 96, false},
        {"c1[GHIJKLMNO]", {"c1"}, 1, 511, false},
        {"c1[LxO]", {"c1"}, 1, 9, false},       // unknown letters add 0; O in brackets is a duration
        {"(c1&)[L]", {"c1", ""}, 2, 8, false},  // an empty name is kept
        {"~c1[L]", {"", "c1"}, 1, 8, true},
        {"c1~O~e1[M]", {"c1", "mute", "e1"}, 1, 4, true},
        {"c1[L]d1", {"c1"}, 1, 8, false},            // a name left open at the end is dropped
        {"c1[L]d1[K]", {"c1", "d1"}, 2, 24, false},  // letters add up over the whole token
        {"c1[L", {"c1"}, 1, 0, false},               // no closing bracket: no duration
        {"Oo[L]", {"Oo"}, 1, 8, false},
        {"c<1[L]", {"1"}, 1, 8, false},  // "<" drops the name read so far
        {"", {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        auto note = engine::adopt(SongNoteModel::create(c.token));
        SCOPED_TRACE(c.token);
        EXPECT_EQ(note->noteNames, c.names);
        EXPECT_EQ(note->getLength(), c.length);
        EXPECT_EQ(note->getNoteBeats(), c.beats);
        EXPECT_EQ(note->getIsGliding(), c.gliding);
        EXPECT_EQ(note->getNoteStr(), c.token);
        // Not even a token without names counts as empty here; that flag belongs to rests made
        // with createByEmpty.
        EXPECT_FALSE(note->getIsEmpty());
    }
}

TEST(NoteToken, HugeDurationsAreCapped) {
    // Uncapped, 100000 times 256 would come to 25,600,000 beats.
    auto note = engine::adopt(SongNoteModel::create("c1[" + std::string(100000, 'G') + "]"));
    EXPECT_EQ(note->getNoteBeats(), SongNoteModel::kMaxNoteBeats);
}

TEST(NoteToken, CopyKeepsEveryPropertyAndRestIsSilent) {
    auto glide = engine::adopt(SongNoteModel::create("c1~e1~g1[K]"));
    glide->setPlayTime(0.25f);
    glide->setTileLength(1.5f);
    glide->setTileIndex(7);
    auto copy = engine::adopt(SongNoteModel::create(glide.get()));
    EXPECT_NE(copy.get(), glide.get());
    EXPECT_TRUE(copy->getIsGliding());
    EXPECT_EQ(copy->noteNames, (std::vector<std::string>{"c1", "e1", "g1"}));
    EXPECT_EQ(copy->getNoteBeats(), 16);
    // Exact comparison works here because 0.25 and 1.5 have exact float values.
    EXPECT_EQ(copy->getPlayTime(), 0.25f);
    EXPECT_EQ(copy->getTileLength(), 1.5f);
    EXPECT_EQ(copy->getTileIndex(), 7);
    EXPECT_EQ(copy->getNoteStr(), "c1~e1~g1[K]");
    // The copy is held by this one pointer alone; copying the properties must not add references
    // to it.
    EXPECT_EQ(copy->getReferenceCount(), 1u);

    auto rest = engine::adopt(SongNoteModel::createByEmpty(4, 0.5f));
    EXPECT_TRUE(rest->noteNames.empty());
    EXPECT_EQ(rest->getNoteBeats(), 4);
    EXPECT_EQ(rest->getTileLength(), 0.5f);
    EXPECT_TRUE(rest->getIsEmpty());
    EXPECT_EQ(rest->getPlayTime(), 0.0f);
}

TEST(NoteToken, DurationLettersBothWays) {
    // Letters are written largest first, so 24 becomes "KL" for 16 + 8. Nine letters reach 511 at
    // most; zero, negative and larger counts give an empty string.
    struct Case {
        int beats;
        const char* letters;
    } cases[] = {{1, "O"},           {3, "NO"}, {8, "L"}, {24, "KL"}, {256, "G"},
                 {511, "GHIJKLMNO"}, {0, ""},   {-8, ""}, {512, ""},  {1000, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetDurationStr(c.beats), c.letters) << c.beats;
        // Several counts share the empty string, so it cannot be turned back into a number.
        if (*c.letters) {
            EXPECT_EQ(SongNoteModel::getDurationByChar(c.letters), c.beats) << c.letters;
        }
    }
    EXPECT_EQ(SongNoteModel::getDurationByChar("IJ?"), 96);
}

TEST(NoteToken, WrittenBackAsTokens) {
    // Writing works from the parsed parts, not the original text: "<x>" is gone, O comes back as
    // "mute", and parentheses appear just around several names. Without any name the result is
    // empty, whereas a name without beats keeps its empty brackets.
    struct Case {
        const char* read;
        const char* written;
    } cases[] = {
        {"c1[L]", "c1[L]"},
        {"(c1&e1&g1)[K]", "(c1&e1&g1)[K]"},
        {"(c1~d1)[M]", "(c1&d1)[M]"},  // a glide is written as a chord
        {"O[J]", "mute[J]"},
        {"<x>c1[KL]", "c1[KL]"},
        {"c1[]", "c1[]"},
        {"c1", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::adopt(SongNoteModel::create(c.read))->toJson(), c.written) << c.read;
    }
}

}  // namespace
