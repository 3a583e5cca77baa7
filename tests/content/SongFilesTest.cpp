// Checks the readable song catalogue and song files: every note token is well formed, the tracks of
// a period line up, the rows deal out without gaps, and the catalogue's score and tile counts are
// what the tile feed will produce.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ContentFiles.h"

namespace fs = std::filesystem;
using content::encodedSource;
using content::parseJson;

namespace {

// Builds the accepted names once, on first use, and hands out a reference to the same set
// afterwards. The parts add up to 3 + 2 * 12 + 5 * 12 + 1 = 88 names, from A-2 to c5. Case
// matters, and a sharp sign stands in front of the letter: "#f2", not "f#2".
const std::set<std::string>& noteNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n = {"A-2", "#A-2", "B-2"};
        const char* upper[] = {"C", "#C", "D", "#D", "E", "F", "#F", "G", "#G", "A", "#A", "B"};
        const char* lower[] = {"c", "#c", "d", "#d", "e", "f", "#f", "g", "#g", "a", "#a", "b"};
        for (const char* suffix : {"-1", "-0"}) {
            for (const char* u : upper) n.insert(std::string(u) + suffix);
        }
        for (const char* suffix : {"", "1", "2", "3", "4"}) {
            for (const char* l : lower) n.insert(std::string(l) + suffix);
        }
        n.insert("c5");
        return n;
    }();
    return names;
}

// Each letter is worth half the one before it: G is 256, K at index 4 is 256 >> 4 = 16, and O is
// 1. Any other character gives -1, which callers can tell apart because no valid letter is below
// 1.
int letterValue(char c) {
    static const std::string letters = "GHIJKLMNO";
    const size_t i = letters.find(c);
    return i == std::string::npos ? -1 : 256 >> i;
}

// `names` holds one entry for a single note or a rest, which is stored as "O", and two or more for
// a chord. `beats` is the sum of the duration letters.
struct Note {
    std::vector<std::string> names;
    int beats = 0;
};

// One token as the song files write it: NAME[LETTERS], (NAME&NAME...)[LETTERS] or O[LETTERS] for a rest.
// Returns false (with a reason) for anything the reader would take differently than meant.
bool parseToken(const std::string& token, Note& note, std::string& why) {
    // The caller passes a fresh Note, because beats are added to and names appended to what is
    // already there. The search for '[' comes first in the condition, so an empty token is
    // rejected before token.back() is called.
    const size_t open = token.find('[');
    if (open == std::string::npos || token.back() != ']' || token.find('[', open + 1) != std::string::npos) {
        why = "needs one [duration] at the end";
        return false;
    }
    std::string body = token.substr(0, open);
    // The closing bracket was checked above, so two characters besides the body are not letters:
    // "c1[KL]" has size 6 and `open` 2, which leaves 6 - 2 - 2 = 2 letters.
    const std::string letters = token.substr(open + 1, token.size() - open - 2);
    if (letters.empty()) {
        why = "empty duration";
        return false;
    }
    for (char c : letters) {
        if (letterValue(c) < 0) {
            why = std::string("unknown duration letter ") + c;
            return false;
        }
        // Letters add up, so "[IJ]" is 64 + 32 = 96 beats.
        note.beats += letterValue(c);
    }
    const bool chord = !body.empty() && body.front() == '(';
    if (chord) {
        if (body.back() != ')') {
            why = "unclosed chord";
            return false;
        }
        body = body.substr(1, body.size() - 2);
    }
    std::stringstream parts(body);
    std::string name;
    while (std::getline(parts, name, '&')) note.names.push_back(name);
    // Brackets and note count must agree: a plain body holds exactly one name, a chord at least
    // two. "c1&e1[K]" and "(c1)[K]" both fail here.
    if (note.names.empty() || (!chord && note.names.size() != 1) || (chord && note.names.size() < 2)) {
        why = "bad note list";
        return false;
    }
    for (const std::string& n : note.names) {
        // A rest must stand alone. Inside a chord "O" goes on to the name lookup, which does not
        // know it, so "(O&c1)[K]" is rejected.
        if (n == "O" && note.names.size() == 1) continue;  // a rest
        if (!noteNames().count(n)) {
            why = "unknown note name " + n;
            return false;
        }
    }
    return true;
}

// Splits at commas without trimming, so a space before a note makes its name unknown. An empty
// text gives an empty track, while an empty piece between two commas is reported as a bad token.
std::vector<Note> parseTrack(const std::string& text, const std::string& where) {
    std::vector<Note> notes;
    std::stringstream pieces(text);
    std::string token;
    while (std::getline(pieces, token, ',')) {
        Note note;
        std::string why;
        EXPECT_TRUE(parseToken(token, note, why)) << where << ": \"" << token << "\": " << why;
        notes.push_back(note);
    }
    return notes;
}

}  // namespace

TEST(ContentSongs, TokenReaderRejectsMalformedTokens) {
    struct Case {
        const char* token;
        bool ok;
        int beats;
    };
    // Each reason for which parseToken can refuse a token has at least one case here; a new rule
    // there needs its own.
    const Case cases[] = {
        {"c1[L]", true, 8},     {"(c1&e1&g1)[K]", true, 16}, {"O[J]", true, 32},   {"#f2[IJ]", true, 96},
        {"C-0[K]", true, 16},   {"c5[M]", true, 4},          {"c1", false, 0},     {"c1[]", false, 0},
        {"c1[P]", false, 0},    {"h2[K]", false, 0},         {"c6[K]", false, 0},  {"(c1&e1[K]", false, 0},
        {"c1&e1[K]", false, 0}, {"(O&c1)[K]", false, 0},     {"c1[K]x", false, 0}, {"c1[K][L]", false, 0},
    };
    for (const Case& c : cases) {
        Note note;
        std::string why;
        EXPECT_EQ(parseToken(c.token, note, why), c.ok) << c.token << " " << why;
        // Beats are summed before names are looked up, so a refused token may leave a value
        // behind: "h2[K]" fails with 16 already added. The count is therefore compared for
        // accepted tokens alone.
        if (c.ok) {
            EXPECT_EQ(note.beats, c.beats) << c.token;
        }
    }
}

TEST(ContentSongs, CatalogueAndSongsArePlayable) {
    static const char* nameKeys[] = {"nameEN", "nameCN", "nameTW", "nameFR", "nameIT", "nameDE",
                                     "nameES", "nameNL", "nameRU", "nameKR", "nameJP", "nameHU",
                                     "namePT", "nameAR", "nameNO", "namePL", "nameVN", "nameTH"};
    std::string error;
    rapidjson::Document catalogue = parseJson(encodedSource("data/song_list.data"), &error);
    ASSERT_FALSE(catalogue.HasParseError()) << error;
    ASSERT_TRUE(catalogue.IsObject() && catalogue["song_list"].IsArray());
    const auto& songs = catalogue["song_list"];
    ASSERT_GE(songs.Size(), 20u);
    ASSERT_LE(songs.Size(), 100u);

    std::set<int> ids;
    std::set<std::string> files;
    std::map<int, int> countByLock;
    for (const auto& entry : songs.GetArray()) {
        ASSERT_TRUE(entry["id"].IsInt() && entry["name"].IsString());
        const int id = entry["id"].GetInt();
        const std::string file = entry["name"].GetString();
        SCOPED_TRACE(file);
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
        EXPECT_TRUE(files.insert(file).second);
        for (const char* key : nameKeys) {
            ASSERT_TRUE(entry.HasMember(key) && entry[key].IsString()) << key;
            EXPECT_GT(entry[key].GetStringLength(), 0u) << key;
        }
        const int lock = entry["lock_type"].GetInt();
        const int value = entry["unlock_val"].GetInt();
        ++countByLock[lock];
        if (lock == 1) {
            EXPECT_GT(value, 0) << "a gold song needs a price";
        }
        if (lock == 2) {
            EXPECT_GE(value, 2) << "a level song needs a level above the first";
        }

        // A catalogue entry without a song file fails at the parse check, because a file that
        // cannot be opened reads as empty text, which is not valid JSON.
        rapidjson::Document song = parseJson(encodedSource("song/" + file), &error);
        ASSERT_FALSE(song.HasParseError()) << error;
        ASSERT_TRUE(song.IsObject() && song["chapters"].IsArray());
        const auto& chapters = song["chapters"];
        ASSERT_GE(chapters.Size(), 1u);
        ASSERT_LE(chapters.Size(), 10u);
        // Both totals run over all chapters and periods of one song. `rows` counts tiles: a tile
        // of any height adds one, a pair of half tiles adds two.
        int score = 0, rows = 0;
        for (const auto& chapter : chapters.GetArray()) {
            ASSERT_TRUE(chapter["bpm"].IsInt() && chapter["baseBeats"].IsNumber());
            const int bpm = chapter["bpm"].GetInt();
            const double base = chapter["baseBeats"].GetDouble();
            EXPECT_TRUE(bpm >= 40 && bpm <= 160) << bpm;
            // The base is the divisor in the row calculation below, so zero must stop the test
            // here.
            ASSERT_GT(base, 0);
            ASSERT_TRUE(chapter["periods"].IsArray());
            ASSERT_LE(chapter["periods"].Size(), 100u);
            int periodIndex = 0;
            for (const auto& period : chapter["periods"].GetArray()) {
                const std::string where = file + " period " + std::to_string(periodIndex++);
                ASSERT_TRUE(period["main"].IsString() && period["second"].IsString()) << where;
                const std::vector<Note> main = parseTrack(period["main"].GetString(), where + " main");
                const std::vector<Note> second = parseTrack(period["second"].GetString(), where + " second");
                ASSERT_FALSE(main.empty()) << where;
                ASSERT_LE(main.size(), 200u);
                ASSERT_LE(second.size(), 200u);
                int mainBeats = 0, secondBeats = 0;
                for (const Note& n : main) {
                    mainBeats += n.beats;
                    EXPECT_NE(n.names[0], "O") << where << ": every tile plays a note";
                }
                for (const Note& n : second) secondBeats += n.beats;
                // Accompaniment past the melody's end is never played; short of it leaves silence.
                EXPECT_EQ(secondBeats, mainBeats) << where;

                // Rows as the feed deals them: two half tiles of one period share a row; any other
                // tile must be whole rows long, or the field shows a gap the music does not have.
                for (size_t i = 0; i < main.size(); ++i) {
                    // Half of baseBeats fills one row. With a base of 16, 8 beats give 1 row, 24
                    // give 3, and 4 give 0.5, a half tile.
                    const double t = 2.0 * main[i].beats / base;
                    if (t < 1) {
                        ASSERT_TRUE(i + 1 < main.size() && 2.0 * main[i + 1].beats / base < 1)
                            << where << ": half tile " << i << " has no partner";
                        score += 2;
                        rows += 2;
                        // Steps over the partner, which has been counted with this tile. With a
                        // base of 16, beats of 4, 4 and 8 make one pair and one single tile: score
                        // 3, tiles 3.
                        ++i;
                        continue;
                    }
                    EXPECT_EQ(t, std::floor(t)) << where << ": tile " << i << " is " << t << " rows";
                    EXPECT_LE(t, 8) << where << ": tile " << i << " is taller than two screens";
                    // A tile of one row scores 1, and a taller one scores its rows plus one, so 3
                    // rows score 4.
                    score += t > 1 ? static_cast<int>(std::ceil(t)) + 1 : 1;
                    rows += 1;
                }
            }
        }
        EXPECT_EQ(entry["score"].GetInt(), score);
        EXPECT_EQ(entry["tiles"].GetInt(), rows);
    }
    // Unlocks are spread over free, gold, level and video; the fallback song 2 and the first
    // sign-in song 88 exist, and 2 is free.
    for (int lock : {0, 1, 2, 3}) {
        EXPECT_GE(countByLock[lock], 2) << "lock type " << lock;
    }
    EXPECT_TRUE(ids.count(2));
    EXPECT_TRUE(ids.count(88));
    // If song 2 were absent this loop would check nothing, so the lookup of id 2 above is what
    // makes the rule complete.
    for (const auto& entry : songs.GetArray()) {
        if (entry["id"].GetInt() == 2) {
            EXPECT_EQ(entry["lock_type"].GetInt(), 0);
        }
    }
    // Every song file in the folder is in the catalogue.
    for (const auto& f : fs::directory_iterator(encodedSource("song"))) {
        // This is the reverse of the parse check in the main loop. A stray file or subfolder in
        // the song folder fails too, since each directory entry is looked up by name.
        EXPECT_TRUE(files.count(f.path().filename().string())) << f.path();
    }
}
