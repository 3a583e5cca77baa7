/*
 * Feeds small MIDI files built in memory through the converter and checks the resulting song model
 * as text tokens. Bytes go through MIDISong::Parse and Play, then convertSong, and the model is
 * read back chapter by chapter, period by period. Lengths are counted in units where a quarter
 * note is 32, and the tokens write 8 as [L], 16 as [K], 32 as [J], 48 as [JK] and 64 as [I]. The
 * last two tests use converters of their own, because init reads the song list from a resource
 * root that has to be set first.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "MidiTestSupport.h"
#include "engine/services/FileUtils.h"
#include "song/MidiToJsonConvert.h"
#include "song/NoteNames.h"
#include "song/SongChapterModel.h"
#include "song/SongModel.h"
#include "song/SongNoteModel.h"
#include "song/SongPeriodModel.h"

namespace {

using smf::Track;
using ::testing::ElementsAre;

class MidiConverterTest : public MidiTest {
protected:
    // reset followed by release leaves converter_ holding the reference that create handed out;
    // the later tests do the same in one step with engine::adopt. init runs after the base SetUp
    // and before any noteName call, since it fills the name table.
    void SetUp() override {
        MidiTest::SetUp();
        converter_.reset(MidiToJsonConvert::create());
        converter_->release();
        converter_->init();  // no list file here: only the note names
    }

    // The result of Parse is deliberately not asserted: a file that fails to parse still reaches
    // convertSong, and the tests for unusable files expect an empty pointer back. Play comes
    // between parsing and converting, so the song is at its start when the converter reads it.
    engine::RefPtr<SongModel> convert(const Bytes& bytes) {
        engine::RefPtr<MIDISong> song = engine::adopt<MIDISong>(new MIDISong());
        song->Parse(bytes.data(), bytes.size());
        song->Play();
        engine::RefPtr<SongModel> model = engine::adopt(converter_->convertSong(song.get()));
        return model;
    }

    // The tokens of every period's main and second track, "main|second" per period.
    static std::vector<std::string> periods(const SongModel* model, int chapter = 0) {
        std::vector<std::string> out;
        const SongChapterModel* c = model->getChapter(chapter);
        // A chapter index without a chapter gives an empty list, because the null check is part of
        // the loop condition.
        for (int p = 0; c && p < c->getPeriodLength(); ++p) {
            const SongPeriodModel* period = c->getPeriod(p);
            std::string text;
            for (int k = 0; k < period->getMainLength(); ++k)
                text += (k ? "," : "") + period->getMainNote(k)->toJson();
            text += "|";
            for (int k = 0; k < period->getSecondLength(); ++k)
                text += (k ? "," : "") + period->getSecondNote(k)->toJson();
            out.push_back(text);
        }
        return out;
    }

    engine::RefPtr<MidiToJsonConvert> converter_;
};

TEST_F(MidiConverterTest, BeatsAndTheImpliedQuarterNote) {
    // The raw length is ticks * 32 / unit, then moved to a step of 8: 100 of 480 is 6.67 and
    // becomes 8, 50 of 480 is 3.33 and becomes 0. With round set, 300 ticks (exactly 20) go up to
    // 24, whereas the unrounded rest of 300 ticks in the next-but-one test comes out as 16. A unit
    // of 0 yields 0 instead of dividing, and 2000000000 * 32 is held at the largest int32_t.
    struct Case {
        int32_t ticks, unit;
        bool round;
        int32_t beats;
    } cases[] = {{480, 480, false, 32},
                 {240, 480, false, 16},
                 {720, 480, false, 48},
                 {100, 480, false, 8},
                 {50, 480, false, 0},
                 {239, 480, false, 16},
                 {300, 480, true, 24},
                 {200, 480, true, 16},
                 {470, 480, true, 32},
                 {10, 0, false, 0},
                 {2000000000, 1, false, 2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(MidiToJsonConvert::getBeat(c.ticks, c.unit, c.round), c.beats)
            << c.ticks << " / " << c.unit;
    }
    EXPECT_EQ(MidiToJsonConvert::getSongDivision(480, 32), 480);
    EXPECT_EQ(MidiToJsonConvert::getSongDivision(450, 32), 450);
    // Works backwards from a note to its quarter: 100 ticks that count as 8 units imply 100 * 32 /
    // 8 = 400 ticks per quarter.
    EXPECT_EQ(MidiToJsonConvert::getSongDivision(100, 8), 400);
    EXPECT_EQ(MidiToJsonConvert::getSongDivision(10, 0), 0) << "no quarter note from a zero length";
}

TEST_F(MidiConverterTest, NoteNamesFromTheTable) {
    EXPECT_EQ(converter_->noteName(0), "mute");
    // Table index is the MIDI key minus 21, so key 108 is entry 87. The 88 piano keys plus "mute"
    // for key 0 make the 89 entries counted below.
    EXPECT_EQ(converter_->noteName(21), NOTE_NAME_TABLE[0].name);
    EXPECT_EQ(converter_->noteName(108), NOTE_NAME_TABLE[87].name);
    EXPECT_EQ(converter_->noteName(20), "");
    EXPECT_EQ(converter_->noteName(109), "");
    EXPECT_EQ(converter_->getNoteNameMap().size(), 89u);
}

TEST_F(MidiConverterTest, ChordsRestsAndLengths) {
    const std::string c4 = converter_->noteName(60), e4 = converter_->noteName(64),
                      g4 = converter_->noteName(67);
    // Start ticks on this track are 0 for the chord, 780 after the rest, then 1020, 1740, 1840 and
    // 1890. The 50-tick note vanishes without leaving a rest, so the token after [L] is already
    // the last chord.
    Track main;
    main.on(0, 60)
        .on(0, 64)
        .off(480, 60)
        .off(0, 64)  // chord, a quarter
        .on(300, 67)
        .off(240, 67)  // rest of 300 ticks (16), an eighth
        .on(0, 67)
        .off(720, 67)  // 48
        .on(0, 67)
        .off(100, 67)  // 8
        .on(0, 67)
        .off(50, 67)  // 0: dropped
        .on(0, 60)
        .on(0, 62)
        .off(240, 60)
        .off(0, 62)  // overlapping notes form one set
        .end();
    Track second;
    second.on(200, 48).off(480, 48).end();  // 200 ticks: a rest on this track only
    // The tempo track holds no notes and is passed over, which makes main the first note track and
    // second the other one. 500000 microseconds per quarter give 60000000 / 500000 = 120 BPM.
    auto model = convert(smf::file(1, 480, {Track().tempo(0, 500000).end(), main, second}));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->getChapterLength(), 1);
    EXPECT_EQ(model->getChapter(0)->getBPM(), 120);
    EXPECT_FLOAT_EQ(model->getChapter(0)->getBaseBeats(), 32.0f);
    const std::string c3 = converter_->noteName(48), d4 = converter_->noteName(62);
    EXPECT_THAT(periods(model.get()),
                ElementsAre("(" + c4 + "&" + e4 + ")[J],empty[K]," + g4 + "[K]," + g4 + "[JK]," + g4 +
                            "[L],(" + c4 + "&" + d4 + ")[K]|empty[K]," + c3 + "[J]"));
    const SongNoteModel* rest = model->getChapter(0)->getPeriod(0)->getMainNote(1);
    EXPECT_TRUE(rest->getIsEmpty());
    EXPECT_EQ(rest->getNoteStr(), "empty");
    EXPECT_EQ(rest->getNoteBeats(), 16);
}

TEST_F(MidiConverterTest, AStrayNoteOffEndsTheTrack) {
    Track main;
    // The note-off for key 62 matches no sounding note. Reading of this track stops there, so key
    // 64 never shows up, while the other track is still converted in full.
    main.on(0, 60).off(480, 60).off(0, 62).on(0, 64).off(480, 64).end();
    auto model = convert(smf::file(0, 480, {main, Track().on(0, 48).off(960, 48).end()}));
    ASSERT_TRUE(model);
    EXPECT_THAT(periods(model.get()),
                ElementsAre(converter_->noteName(60) + "[J]|" + converter_->noteName(48) + "[I]"))
        << "no later main note";
}

TEST_F(MidiConverterTest, PeriodsOfEightQuartersAndTheOverhang) {
    Track main;
    for (int i = 0; i < 64; ++i) main.on(0, 60 + i % 12).off(480, 60 + i % 12);
    Track second;
    // The note is 9 * 32 = 288 units long and a period holds 8 * 32 = 256. It is kept whole in the
    // first period, and the next one opens with a rest of the remaining 32 units so that both
    // tracks stay aligned.
    second.on(0, 36).off(480 * 9, 36);  // nine quarters: one over the first period's end
    for (int i = 0; i < 40; ++i) second.on(0, 40).off(480, 40);
    auto model = convert(smf::file(1, 480, {main.end(), second.end()}));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->getChapterLength(), 1);
    const SongChapterModel* chapter = model->getChapter(0);
    ASSERT_EQ(chapter->getPeriodLength(), 8);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(chapter->getPeriod(p)->getMainLength(), 8);
    const SongPeriodModel* first = chapter->getPeriod(0);
    ASSERT_EQ(first->getSecondLength(), 1);
    EXPECT_EQ(first->getSecondNote(0)->getNoteBeats(), 288);
    const SongPeriodModel* next = chapter->getPeriod(1);
    ASSERT_GE(next->getSecondLength(), 1);
    EXPECT_TRUE(next->getSecondNote(0)->getIsEmpty()) << "starts with the overhang";
    EXPECT_EQ(next->getSecondNote(0)->getNoteBeats(), 32);
}

TEST_F(MidiConverterTest, LaterChaptersRepeatTheFirstChaptersBeat) {
    Track main;
    for (int i = 0; i < 900; ++i) main.on(0, 60).off(480, 60);  // 112 periods and a half
    Track second;
    // 300 notes of four quarters last 1200 quarters against 900 on the main track. The result
    // still has 113 periods, so the main track decides how many there are.
    for (int i = 0; i < 300; ++i) second.on(0, 48).off(1920, 48);
    auto model = convert(smf::file(1, 480, {Track().tempo(0, 600000).end(), main.end(), second.end()}));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->getChapterLength(), 2);
    EXPECT_EQ(model->getChapter(0)->getPeriodLength(), SongChapterModel::kMaxPeriods);
    // 900 quarters fill 112 periods and leave 4 quarters for one more. The first chapter takes
    // kMaxPeriods of those 113, the second the other 13, whose last period has the 4 remaining
    // notes.
    EXPECT_EQ(model->getChapter(1)->getPeriodLength(), 13);
    EXPECT_EQ(model->getChapter(1)->getPeriod(12)->getMainLength(), 4);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(model->getChapter(c)->getBPM(), 100);
        EXPECT_FLOAT_EQ(model->getChapter(c)->getBaseBeats(), 32.0f);
    }
}

TEST_F(MidiConverterTest, TooFewNoteTracksConvertToNothing) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* log;
    } cases[] = {
        {"one note track",
         smf::file(1, 480, {Track().tempo(0, 500000).end(), Track().on(0, 60).off(480, 60).end()}),
         "one note track"},
        {"no note track", smf::file(0, 480, {Track().end()}), "no note track"},
        {"not a MIDI file", Bytes{'R', 'I', 'F', 'F'}, "not read whole"},
        {"bad second chunk",
         [] {
             Bytes b = smf::file(1, 480, {Track().on(0, 60).off(480, 60).end(), Track().on(0, 60).end()});
             // The second chunk is 16 bytes, 8 of header and 8 of events, so the twelfth byte from
             // the end is the top byte of its length. The name MTrk stays intact, but the length
             // now reaches far past the data.
             b[b.size() - 12] = 'X';
             return b;
         }(),
         "not read whole"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied per case, otherwise a line from an earlier case could satisfy this
        // one.
        clearLog();
        EXPECT_FALSE(convert(c.bytes));
        EXPECT_TRUE(loggedContains(c.log));
    }
    EXPECT_EQ(converter_->convertSong(nullptr), nullptr);
}

TEST_F(MidiConverterTest, ConvertsThePackagedListIntoSongFiles) {
    setResourceRoot(BRISVALE_PACKAGE_DIR);
    auto converter = engine::adopt<MidiToJsonConvert>(MidiToJsonConvert::create());
    converter->init();
    ASSERT_EQ(converter->getMidiSongCount(), 3);
    EXPECT_EQ(converter->getSource(0)->getPath(), "twinkle.mid");
    converter->start();
    const std::string folder = writablePath() + "output/convert_result/";
    for (const char* name : {"twinkle", "ode", "frere"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(loggedContains(std::string("start to convert midi ")));
        std::ifstream in(folder + name + ".json");
        ASSERT_TRUE(in) << "written";
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading the written JSON back through SongModel checks that the output is loadable,
        // beyond the file merely existing.
        engine::RefPtr<SongModel> back = engine::adopt<SongModel>(SongModel::create());
        ASSERT_TRUE(back->readSongData(text));
        ASSERT_GE(back->getChapterLength(), 1);
        EXPECT_GT(back->getChapter(0)->getBPM(), 0);
        EXPECT_GT(back->getChapter(0)->getPeriod(0)->getMainLength(), 0);
        EXPECT_GT(back->getChapter(0)->getPeriod(0)->getSecondLength(), 0);
    }
    EXPECT_FALSE(loggedContains("Fail to"));
    EXPECT_FALSE(loggedContains("Not Completed"));
}

TEST_F(MidiConverterTest, ListFileEntriesThatCannotBeConverted) {
    const std::string root = writablePath() + "package/";
    std::filesystem::create_directories(root + "midi");
    setResourceRoot(root);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before init opens it. Entry 005 is absent although count is 6.
    std::ofstream(root + "midi/info.json") << R"({"count": 6,
        "001": {"name": "missing", "path": "none.mid"},
        "002": {"name": "outside", "path": "../secret.mid"},
        "003": {"name": "no path"},
        "004": {"name": "broken", "path": "broken.mid"},
        "006": {"name": "good", "path": "sub/good.mid"}})";
    Bytes good = smf::file(0, 480,
                           {
                               Track().on(0, 60).off(480, 60).on(0, 62).off(480, 62).end(),
                           });
    // Two note tracks are needed for a conversion to succeed; the single-track bytes above serve
    // as raw material for the broken file.
    Bytes two =
        smf::file(1, 480, {Track().on(0, 60).off(480, 60).end(), Track().on(0, 48).off(480, 48).end()});
    std::filesystem::create_directories(root + "midi/sub");
    std::ofstream(root + "midi/sub/good.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(two.data()), two.size());
    // 20 bytes cover the 14-byte header, the name MTrk and half of the chunk length, so the header
    // is accepted and the chunk is not.
    std::ofstream(root + "midi/broken.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), 20);
    auto converter = engine::adopt<MidiToJsonConvert>(MidiToJsonConvert::create());
    converter->init();
    // Source n belongs to key n + 1: index 2 is 003, which has no path, and index 4 is the absent
    // 005. Both leave a null source that start has to step over to reach 006.
    EXPECT_EQ(converter->getSource(2), nullptr);
    EXPECT_EQ(converter->getSource(4), nullptr);
    converter->start();
    EXPECT_TRUE(loggedContains("Fail to load midi path at:none.mid"));
    EXPECT_TRUE(loggedContains("Fail to load midi path at:../secret.mid"));
    EXPECT_TRUE(loggedContains("Fail to convert midi file at:broken.mid"));
    EXPECT_THAT(messages(), ElementsAre("Error: This is not a MIDI track."));
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "output/convert_result/good.json"));

    // Opening the list again truncates it, so each round sees just its own text. Unreadable JSON,
    // a wrong top-level type and an oversized count must all leave a converter whose start can
    // still be called.
    for (const char* list :
         {"not json", "[1, 2]", R"({"count": 1000, "001": {"name": "a", "path": "sub/good.mid"}})"}) {
        std::ofstream(root + "midi/info.json") << list;
        auto again = engine::adopt<MidiToJsonConvert>(MidiToJsonConvert::create());
        again->init();
        EXPECT_LE(again->getMidiSongCount(), MidiToJsonConvert::kMaxSources) << list;
        again->start();
    }
}

}  // namespace
