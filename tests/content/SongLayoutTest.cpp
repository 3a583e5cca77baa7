// Checks how the catalogue is laid out for the screens that read it: the sign-in songs and the gift
// records, the video songs, the price and level curves, chapters long enough to play, and no tune
// packaged twice under two names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "ContentFiles.h"

using content::encodedSource;
using content::parseJson;

namespace {

// One catalogue record, copied out of the JSON so that it outlives the parsed document. The tests
// read lock as 0 free, 1 bought, 2 opened by level, 3 opened by video and 4 a gift; value is the
// price for lock 1 and the level for lock 2.
struct Song {
    int index = 0;
    int id = 0;
    std::string file;
    int lock = 0;
    int value = 0;
    bool isNew = false;
    int hot = 0;
    std::map<std::string, std::string> titles;
};

// Every record must hold all of these as strings, because readCatalogue reads each one. They are
// also the keys of Song::titles, and the title tests look them up with at(), which throws for a
// key missing from this list.
const char* kNameKeys[] = {"nameEN", "nameCN", "nameTW", "nameFR", "nameIT", "nameDE",
                           "nameES", "nameNL", "nameRU", "nameKR", "nameJP", "nameHU",
                           "namePT", "nameAR", "nameNO", "namePL", "nameVN", "nameTH"};

// Returns the records in file order, which the checks on index, id, price and level depend on. A
// file that does not parse, or has no song_list, gives an empty vector and not a failure of its
// own.
std::vector<Song> readCatalogue() {
    std::vector<Song> songs;
    rapidjson::Document doc = parseJson(encodedSource("data/song_list.data"));
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("song_list")) return songs;
    // No field here is optional: by default rapidjson's lookups and typed getters assert on a
    // missing member or a wrong type, they do not supply a default value.
    for (const auto& e : doc["song_list"].GetArray()) {
        Song s;
        s.index = e["index"].GetInt();
        s.id = e["id"].GetInt();
        s.file = e["name"].GetString();
        s.lock = e["lock_type"].GetInt();
        s.value = e["unlock_val"].GetInt();
        s.isNew = e["new"].GetBool();
        s.hot = e["hot"].GetInt();
        for (const char* key : kNameKeys) s.titles[key] = e[key].GetString();
        songs.push_back(s);
    }
    return songs;
}

// The pointer leads into the caller's vector, so it is valid only while that vector lives and does
// not grow. An unknown id gives nullptr.
const Song* byId(const std::vector<Song>& songs, int id) {
    for (const Song& s : songs) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

// Each letter is worth half of the one before it: G is 256, H 128, K 16 and O 1. Characters
// outside the list count 0, and the match is case-sensitive.
int letterValue(char c) {
    static const std::string letters = "GHIJKLMNO";
    const size_t i = letters.find(c);
    return i == std::string::npos ? 0 : 256 >> i;
}

// MIDI number of a song-file note name: "c" is C3, "c2" C5, "C-0" C2, "C-1" C1, "A-2" A0.
int midiOf(const std::string& name) {
    static const std::string classes[] = {"c", "#c", "d", "#d", "e", "f", "#f", "g", "#g", "a", "#a", "b"};
    size_t end = name.size();
    int octave = 3;
    // The minus form has to be tried first, since it ends in a digit too. Read by the digit
    // branch, "C-1" would become octave 4 with the pitch "C-", which matches no class.
    if (end >= 2 && name[end - 2] == '-') {
        octave = 2 - (name[end - 1] - '0');
        end -= 2;
    } else if (std::isdigit(static_cast<unsigned char>(name[end - 1]))) {
        octave = 3 + (name[end - 1] - '0');
        end -= 1;
    }
    std::string pitch = name.substr(0, end);
    // The octave comes from the suffix alone, so the case of the letter carries nothing and is
    // folded to match the table.
    std::transform(pitch.begin(), pitch.end(), pitch.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (int pc = 0; pc < 12; ++pc) {
        // Octave -1 starts at MIDI 0, hence the added one: "c2" is octave 5 and gives 6 * 12 + 0 =
        // 72, "A-2" is octave 0 and gives 12 + 9 = 21.
        if (classes[pc] == pitch) return (octave + 1) * 12 + pc;
    }
    // A name outside the table is marked with -1. readChapters stores the mark like a pitch, so
    // the note keeps its place in the list.
    return -1;
}

struct Chapter {
    int bpm = 0;
    double rows = 0;         // tile lengths summed: the field height the chapter scrolls through
    std::vector<int> notes;  // the first pitch of every main-track note
};

// Plays no sound and checks nothing itself: it turns a song file into the few figures the tests
// compare. A song that cannot be read gives an empty list, which the callers treat as a song
// without chapters.
std::vector<Chapter> readChapters(const std::string& file) {
    std::vector<Chapter> chapters;
    rapidjson::Document song = parseJson(encodedSource("song/" + file));
    if (song.HasParseError() || !song.IsObject() || !song.HasMember("chapters")) return chapters;
    for (const auto& c : song["chapters"].GetArray()) {
        Chapter chapter;
        chapter.bpm = c["bpm"].GetInt();
        const double base = c["baseBeats"].GetDouble();
        for (const auto& p : c["periods"].GetArray()) {
            std::stringstream tokens(p["main"].GetString());
            std::string token;
            // A token is one note or chord with its length in brackets, such as "c2[K]". The
            // periods of a chapter are run together, so rows and notes cover the whole chapter.
            while (std::getline(tokens, token, ',')) {
                const size_t open = token.find('[');
                int beats = 0;
                // Adds up the letters between the brackets; the bound i + 1 leaves out the closing
                // one. "[JK]" is 32 + 16 = 48.
                for (size_t i = open + 1; i + 1 < token.size(); ++i) beats += letterValue(token[i]);
                // Dividing by baseBeats turns letter values into rows: 48 with a baseBeats of 16
                // is 2 * 48 / 16 = 6 rows.
                chapter.rows += 2.0 * beats / base;
                std::string first = token.substr(0, open);
                // A chord such as "(c&e)" is represented by its first pitch: the text between the
                // bracket and the first '&', here "c".
                if (!first.empty() && first.front() == '(') first = first.substr(1, first.find('&') - 1);
                chapter.notes.push_back(midiOf(first));
            }
        }
        chapters.push_back(chapter);
    }
    return chapters;
}

// Games played from level 1 until the player reaches `level` (the game's level-up rule).
int gamesToReach(int level) {
    int games = 0;
    // Leaving level l costs (l / 10 + 1) squared times (l + 1) games, with integer division, so
    // the cost jumps at every tenth level. Level 3 takes 2 + 3 = 5 games, level 10 takes 54, and
    // level 11 takes 44 more, 98 in all.
    for (int l = 1; l < level; ++l) games += (l / 10 + 1) * (l / 10 + 1) * (l + 1);
    return games;
}

}  // namespace

TEST(ContentSongLayout, SignInSongsAreGiftsThatLoad) {
    const std::vector<Song> songs = readCatalogue();
    ASSERT_FALSE(songs.empty());
    // The n-th sign-in song is id n + 61, the first one 88 instead of 62: one a song day, twelve in all.
    for (int n = 1; n <= 12; ++n) {
        // Gives 88, 63, 64 and so on up to 73, the same ids as the signIn set of the next test;
        // change both together.
        const int id = n == 1 ? 88 : n + 61;
        SCOPED_TRACE("sign-in song " + std::to_string(n) + ", id " + std::to_string(id));
        const Song* song = byId(songs, id);
        // Fatal on purpose, because the lines below dereference the pointer.
        ASSERT_NE(song, nullptr);
        EXPECT_EQ(song->lock, 4);
        const std::vector<Chapter> chapters = readChapters(song->file);
        ASSERT_FALSE(chapters.empty());
        EXPECT_FALSE(chapters[0].notes.empty());
    }
}

TEST(ContentSongLayout, GiftAndVideoSongsSitWhereTheScreensLookForThem) {
    const std::vector<Song> songs = readCatalogue();
    ASSERT_GE(songs.size(), 12u);
    std::set<int> signIn = {88};
    for (int id = 63; id <= 73; ++id) signIn.insert(id);
    for (size_t i = 0; i < songs.size(); ++i) {
        const Song& s = songs[i];
        SCOPED_TRACE(s.file);
        // index counts from 1 and follows the position in the file, so inserting a record means
        // renumbering those after it.
        EXPECT_EQ(s.index, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_LT(songs[i - 1].id, s.id) << "records in id order";
        }
        EXPECT_TRUE(s.id >= 0 && s.id < 100) << s.id;
        // The free tab lists only gift songs among the last twelve records, and gift songs only there
        // or among the sign-in songs.
        const bool lastTwelve = i + 12 >= songs.size();
        if (lastTwelve) {
            EXPECT_EQ(s.lock, 4) << "record " << i;
            EXPECT_GE(s.id, 88);
        }
        if (s.lock == 4) {
            EXPECT_TRUE(lastTwelve || signIn.count(s.id)) << "gift song " << s.id << " no one gives";
        }
        // A video unlock of songs 83-86 lasts one run; any other video song would keep it for good.
        if (s.lock == 3) {
            EXPECT_TRUE(s.id >= 83 && s.id <= 86) << s.id;
        }
    }
}

TEST(ContentSongLayout, PricesRiseFrom200AndLevelsComeWithinTheFirstGames) {
    const std::vector<Song> songs = readCatalogue();
    // Zero in lastPrice and lastLevel means that no such song has been met yet.
    int lastPrice = 0, lastLevel = 0, free = 0, hot = 0, fresh = 0;
    std::map<int, int> songsAtLevel;
    for (const Song& s : songs) {
        SCOPED_TRACE(s.file);
        free += s.lock == 0;
        hot += s.hot > 0;
        fresh += s.isNew;
        if (s.lock == 1) {
            // Each price must be above the one before it, equal ones fail; the first must be
            // exactly 200.
            EXPECT_GE(s.value, lastPrice == 0 ? 200 : lastPrice + 1) << "prices rise from 200";
            if (lastPrice == 0) {
                EXPECT_EQ(s.value, 200);
            }
            lastPrice = s.value;
        }
        if (s.lock == 2) {
            // Unlike prices, levels may repeat. The lowest is 2, since a player starts at level 1
            // and would already own a level 1 song.
            EXPECT_GE(s.value, std::max(2, lastLevel)) << "levels never fall back";
            // By gamesToReach, level 16 takes 378 games and level 17 takes 446, so 16 is the
            // highest level that passes.
            EXPECT_LE(gamesToReach(s.value), 400) << "level " << s.value << " is out of reach";
            lastLevel = s.value;
            ++songsAtLevel[s.value];
        }
    }
    EXPECT_GE(free, 8);
    EXPECT_GE(lastPrice, 1000);
    EXPECT_GE(songsAtLevel.size(), 8u) << "level songs spread over the levels";
    for (const auto& [level, count] : songsAtLevel) {
        EXPECT_LE(count, 5) << "the level-up dialog shows five songs at most, level " << level;
    }
    EXPECT_GE(hot, 1);
    EXPECT_GE(fresh, 1);
    // A song with both marks counts twice. The division rounds down: 94 songs allow 18 marks.
    EXPECT_LE(hot + fresh, static_cast<int>(songs.size()) / 5) << "marks on a few songs only";
}

TEST(ContentSongLayout, ChaptersRiseInSpeedAndLastFortySeconds) {
    for (const Song& s : readCatalogue()) {
        SCOPED_TRACE(s.file);
        const std::vector<Chapter> chapters = readChapters(s.file);
        EXPECT_GE(chapters.size(), 3u);
        EXPECT_LE(chapters.size(), 6u);
        // With no chapters the count check above has already failed and this loop does not run, so
        // chapters[0] is read only when it exists.
        for (size_t c = 0; c < chapters.size(); ++c) {
            if (c > 0) {
                EXPECT_GT(chapters[c].bpm, chapters[c - 1].bpm);
            }
            // A row passes in 30 / bpm seconds: the field moves its height (four rows) in 120 / bpm.
            const double seconds = chapters[c].rows * 30.0 / chapters[0].bpm;
            EXPECT_GE(seconds, 40.0) << "chapter " << c;
        }
    }
}

TEST(ContentSongLayout, NoTuneIsPackagedTwice) {
    const std::vector<Song> songs = readCatalogue();
    // A tune's opening as intervals, so a transposed copy compares equal.
    std::vector<std::vector<int>> openings;
    for (const Song& s : songs) {
        const std::vector<Chapter> chapters = readChapters(s.file);
        std::vector<int> steps;
        if (!chapters.empty()) {
            const std::vector<int>& n = chapters[0].notes;
            // Ten steps need eleven notes; a shorter song gives fewer. C, E, G is 48, 52, 55 and
            // gives 4, 3, and the same tune from D, 50, 54, 57, gives 4, 3 as well.
            for (size_t i = 1; i < n.size() && steps.size() < 10; ++i) steps.push_back(n[i] - n[i - 1]);
        }
        // Pushed even when empty, so that openings[i] stays the opening of songs[i]. Two songs
        // without notes compare equal and are reported.
        openings.push_back(steps);
    }
    std::set<std::string> english;
    for (size_t i = 0; i < songs.size(); ++i) {
        // insert() reports false in second when the title is already in the set, which makes the
        // later of two equal titles fail.
        EXPECT_TRUE(english.insert(songs[i].titles.at("nameEN")).second) << songs[i].titles.at("nameEN");
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(openings[i], openings[j]) << songs[i].file << " opens as " << songs[j].file << " does";
        }
    }
}

TEST(ContentSongLayout, TitlesInOtherScriptsAreNotEnglish) {
    for (const Song& s : readCatalogue()) {
        for (const char* key : {"nameCN", "nameTW", "nameRU", "nameKR", "nameJP", "nameAR", "nameTH"}) {
            // Not covered by the ASCII check below: an English title with an accented letter is
            // not ASCII, and a copy of it would pass there.
            EXPECT_NE(s.titles.at(key), s.titles.at("nameEN")) << s.file << " " << key;
            const std::string& title = s.titles.at(key);
            // In UTF-8 every character beyond ASCII is made of bytes from 0x80 up, so one such
            // character is enough and Latin words may stand beside it. An empty title counts as
            // ASCII and fails.
            const bool ascii =
                std::all_of(title.begin(), title.end(), [](unsigned char c) { return c < 0x80; });
            EXPECT_FALSE(ascii) << s.file << " " << key << ": " << title;
        }
    }
}
