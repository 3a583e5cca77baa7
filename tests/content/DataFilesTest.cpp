// Checks the hand-written data lists: they parse, and the facts the game relies on across files hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "ContentFiles.h"

namespace fs = std::filesystem;
using content::parseJson;
using content::plainFile;

namespace {

// No data may name a package path that leaves the package root.
void expectPathsStayInside(const rapidjson::Value& v, const std::string& where) {
    // The walk descends through arrays and objects to their strings. Numbers, booleans and nulls
    // fall through unchecked, and so do member names, since the recursion passes on m.value alone.
    // `where` is handed down unchanged, so a failure names the file and the string but not its
    // place in the tree.
    if (v.IsString()) {
        const std::string s = v.GetString();
        EXPECT_FALSE(!s.empty() && s[0] == '/') << where << ": " << s;
        // Two dots are refused anywhere in the text, not just as a whole path component: "a/../b"
        // fails, and so would a title ending in "...". Strings that are not paths fall under the
        // same rule.
        EXPECT_EQ(s.find(".."), std::string::npos) << where << ": " << s;
    } else if (v.IsArray()) {
        for (const auto& e : v.GetArray()) expectPathsStayInside(e, where);
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject()) expectPathsStayInside(m.value, where);
    }
}

// Collects the printf conversions of a text in reading order, so comparing two results compares
// their number, order and exact spelling. "%d of %5.1f" gives "%d" and "%5.1f"; a text without a
// percent sign gives an empty list.
std::vector<std::string> formatSpecifiers(const std::string& text) {
    std::vector<std::string> found;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i)) {
        // `end` runs over flags, width and precision, then takes one more character. For "%05d" it
        // goes from 1 to 3, then to 4, and the whole text is stored. "%%" is stored as one entry,
        // its second percent sign taken as the conversion letter.
        size_t end = i + 1;
        while (end < text.size() && std::strchr("-+ #0123456789.", text[end])) ++end;
        if (end < text.size()) ++end;  // the conversion letter
        found.push_back(text.substr(i, end - i));
        // Resuming behind the conversion letter keeps the second half of "%%" from starting
        // another specifier. `end` is at least i + 1, so the loop moves forward on each pass, even
        // for a percent sign at the very end.
        i = end;
    }
    return found;
}

}  // namespace

TEST(ContentData, EveryDataFileParses) {
    int checked = 0;
    for (const char* tree : {"files", "encode"}) {
        const fs::path root = content::resourcesDir() / tree;
        // recursive_directory_iterator throws on a missing folder, so an absent tree is skipped
        // here and left to the count at the end of the test.
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            // Under encode/ the ".data" files are still readable JSON, because the Base64 step
            // belongs to the build, so both extensions go through the same parser.
            if (ext == ".json" || ext == ".data") {
                std::string error;
                rapidjson::Document doc = parseJson(entry.path(), &error);
                EXPECT_FALSE(doc.HasParseError()) << error;
                // A failed parse leaves no complete tree to walk. The expectation above has
                // already reported it, and the scan goes on to the next file.
                if (!doc.HasParseError()) expectPathsStayInside(doc, entry.path().string());
                ++checked;
            } else if (ext == ".xml" || ext == ".plist") {
                tinyxml2::XMLDocument doc;
                EXPECT_EQ(doc.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
                ++checked;
            }
        }
    }
    // Without a lower bound, a wrong source folder would give zero files and a passing test.
    EXPECT_GT(checked, 20);
}

// The folder list is checked first, then each folder's table is held against the English one for
// keys, empty texts, format specifiers and copied texts. A new language needs a name in
// knownFolders, an entry in language_support.json and its own strMap.xml.
TEST(ContentData, EighteenLanguagesShareOneTranslatedKeySet) {
    // The folders the language manager knows, by language number.
    const std::set<std::string> knownFolders = {"english",
                                                "chinese",
                                                "french",
                                                "italian",
                                                "german",
                                                "spanish",
                                                "dutch",
                                                "russian",
                                                "korean",
                                                "japanese",
                                                "hungrian",
                                                "portuguese",
                                                "arabic",
                                                "norwegain",
                                                "polish",
                                                "vietnamese",
                                                "chinese_tradition",
                                                "thai"};
    rapidjson::Document list = parseJson(plainFile("data/language_support.json"));
    ASSERT_TRUE(list.IsArray());
    std::set<std::string> folders;
    for (const auto& lang : list.GetArray()) {
        // HasMember runs before the lookup because RapidJSON expects the member to exist when
        // operator[] is used on a const value.
        ASSERT_TRUE(lang.HasMember("type") && lang["type"].IsString());
        ASSERT_TRUE(lang.HasMember("name") && lang["name"].IsString());
        EXPECT_GT(lang["name"].GetStringLength(), 0u);
        // "support" is optional: absent or true passes, while false or a non-boolean such as 1
        // fails.
        EXPECT_FALSE(lang.HasMember("support") && !lang["support"].IsTrue()) << lang["type"].GetString();
        // insert().second is false for a type already in the set. The set comparison below could
        // not show a repeat, since the set keeps one copy.
        EXPECT_TRUE(folders.insert(lang["type"].GetString()).second) << "twice: " << lang["type"].GetString();
    }
    // Equality works both ways, so a missing folder fails as well as an unknown one. The same text
    // becomes part of the path below, so a spelling changed in the set must also change in the
    // list and on disk.
    EXPECT_EQ(folders, knownFolders);

    const auto english = content::readStringTable(plainFile("language/english/config/strMap.xml"));
    // readStringTable returns an empty table when the file cannot be loaded, so this bound also
    // stops the test before a broken English file serves as the reference.
    ASSERT_GT(english.size(), 40u);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const auto table = content::readStringTable(plainFile("language/" + folder + "/config/strMap.xml"));
        std::set<std::string> keys, englishKeys;
        for (const auto& [k, v] : table) keys.insert(k);
        for (const auto& [k, v] : english) englishKeys.insert(k);
        // Reducing both tables to their keys leaves the texts out of this comparison. A file that
        // cannot be loaded, or an entry without its key or value attribute, shows up here as
        // missing keys.
        EXPECT_EQ(keys, englishKeys);
        int sameAsEnglish = 0;
        for (const auto& [key, value] : table) {
            EXPECT_FALSE(value.empty()) << key;
            // Format keys are filled with printf: every translation takes the same arguments.
            EXPECT_EQ(formatSpecifiers(value), formatSpecifiers(english.at(key))) << key;
            if (english.count(key) && english.at(key) == value) ++sameAsEnglish;
        }
        // English matches itself in full, so it is left out. Elsewhere fewer than a fifth of the
        // texts may match: with 50 entries, 9 matches give 45 and pass, 10 give 50 and fail.
        // Multiplying instead of dividing avoids rounding.
        if (folder != "english") {
            // A few words ("Premium", "Piano") are the same in several languages; a copied table is not.
            EXPECT_LT(sameAsEnglish * 5, static_cast<int>(table.size()))
                << sameAsEnglish << " texts as in English";
        }
    }
}

TEST(ContentData, SixteenThemesOneOfEachType) {
    const std::vector<std::string> types = {"black", "pink", "yellow", "violet", "blue",    "cyan",
                                            "green", "pig",  "ice",    "rabbit", "snowman", "oranges",
                                            "claus", "dog",  "cat",    "panda"};
    rapidjson::Document themes = parseJson(plainFile("data/theme_list.json"));
    ASSERT_TRUE(themes.IsArray());
    ASSERT_EQ(themes.Size(), 16u);
    // Keeping repeats lets the final comparison show a doubled type next to the missing one. The
    // order of the themes in the file plays no part in it.
    std::multiset<std::string> seen;
    for (const auto& t : themes.GetArray()) {
        ASSERT_TRUE(t["type"].IsString());
        seen.insert(t["type"].GetString());
        ASSERT_TRUE(t["bg"].IsInt());
        EXPECT_GE(t["bg"].GetInt(), 0);
        for (const char* colour : {"press_color", "score_color"}) {
            // The && order matters: Size() is valid on arrays alone, so the type is tested first.
            // Three entries are required before their range of 0 to 255 is checked.
            ASSERT_TRUE(t[colour].IsArray() && t[colour].Size() == 3) << colour;
            for (const auto& c : t[colour].GetArray())
                EXPECT_TRUE(c.IsInt() && c.GetInt() >= 0 && c.GetInt() <= 255);
        }
    }
    EXPECT_EQ(seen, std::multiset<std::string>(types.begin(), types.end()));
    // The saved theme falls back to black at launch, so black must be free.
    EXPECT_TRUE(themes[0]["unlock"].IsTrue());
}

TEST(ContentData, InstrumentsAreKnownAndUnlockAtDistinctLevels) {
    const std::set<std::string> names = {"piano",       "piano_bright", "piano_electric",
                                         "piano_honky", "musicbox",     "guitar",
                                         "bass",        "tinklebel",    "taiko"};
    rapidjson::Document list = parseJson(plainFile("data/instrument.json"));
    ASSERT_TRUE(list.IsArray());
    std::set<std::string> seen;
    std::set<int> levels;
    for (const auto& inst : list.GetArray()) {
        ASSERT_TRUE(inst["type"].IsString());
        const std::string type = inst["type"].GetString();
        EXPECT_TRUE(names.count(type)) << type;
        EXPECT_TRUE(seen.insert(type).second) << type;
        // The level-up dialog shows the first instrument of the reached level only.
        EXPECT_TRUE(levels.insert(inst["level"].GetInt()).second) << type;
        ASSERT_TRUE(inst["color"].IsArray() && inst["color"].Size() == 3);
    }
    // The loop rejects unknown and repeated types, and this comparison adds the missing ones, so
    // together each of the nine names must occur exactly once.
    EXPECT_EQ(seen, names);
    EXPECT_EQ(std::string(list[0]["type"].GetString()), "piano");
    // The first entry has a fixed place: piano at level 0. Because levels are distinct, no other
    // instrument can use level 0; the later entries may stand in any order.
    EXPECT_EQ(list[0]["level"].GetInt(), 0);
}

// One pass over the list fills two indexes, modeById for the rules about fixed ids and countByMode
// for the rules about modes. A challenge with a new mode also needs that mode in `modes`.
TEST(ContentData, ChallengeIdsMatchWhatTheGamesRead) {
    static const std::set<std::string> modes = {
        "GM_Tavoro", "GM_Endless", "GM_JingDian",   "GM_Relay",     "GM_JinGuBang",  "GM_FLYSKY", "GM_PinIt",
        "GM_Orbits", "GM_Move",    "GM_DaYueLiang", "GM_JieTi",     "GM_Pyramid",    "GM_Rotate", "GM_Candle",
        "GM_1010",   "GM_2048",    "GM_Timed",      "GM_Lightning", "GM_CircleJump", "CM_Crossy", "GM_Hidden",
        "GM_Flyppy", "GM_Frozen",  "GM_Swing",      "GM_Chicken"};
    rapidjson::Document doc = parseJson(plainFile("data/challenge_list.json"));
    ASSERT_TRUE(doc.IsObject() && doc["challenge_list"].IsArray());
    const auto& list = doc["challenge_list"];
    ASSERT_LE(list.Size(), 36u);
    std::map<int, std::string> modeById;
    std::map<std::string, int> countByMode;
    for (const auto& c : list.GetArray()) {
        ASSERT_TRUE(c["id"].IsInt());
        const int id = c["id"].GetInt();
        SCOPED_TRACE("challenge " + std::to_string(id));
        for (const char* key : {"nameEN", "nameCN", "nameTW", "gameMode"}) {
            ASSERT_TRUE(c.HasMember(key) && c[key].IsString()) << key;
            EXPECT_GT(c[key].GetStringLength(), 0u) << key;
        }
        // The android leaderboard value must be a string but may be empty, unlike the names and
        // the mode above.
        ASSERT_TRUE(c["leaderboard"].IsObject() && c["leaderboard"]["android"].IsString());
        ASSERT_TRUE(c["index"].IsInt());
        const std::string mode = c["gameMode"].GetString();
        EXPECT_TRUE(modes.count(mode)) << mode;
        // emplace leaves the first mode in place when an id repeats, so the duplicate is reported
        // instead of silently replacing the earlier entry.
        EXPECT_TRUE(modeById.emplace(id, mode).second) << "duplicate id";
        ++countByMode[mode];
        for (const char* flag : {"hot", "rec", "new", "menuLock"}) {
            if (c.HasMember(flag)) {
                EXPECT_TRUE(c[flag].IsBool()) << flag;
            }
        }
    }
    // Every mode can be launched, and the two song modes are looked up by mode: one challenge each.
    for (const std::string& mode : modes) EXPECT_GE(countByMode[mode], 1) << mode;
    // The loop above sets just a minimum, so a second challenge for either song mode would pass
    // there and fail here.
    EXPECT_EQ(countByMode["GM_Tavoro"], 1);
    EXPECT_EQ(countByMode["GM_Endless"], 1);

    // Ids the games read their records by, and the stick bridge variants chosen from the id.
    const std::vector<std::pair<int, std::string>> fixed = {
        {3, "GM_JinGuBang"}, {4, "GM_FLYSKY"},     {5, "GM_PinIt"},      {6, "GM_Orbits"},
        {9, "GM_JieTi"},     {13, "GM_1010"},      {19, "CM_Crossy"},    {22, "GM_Flyppy"},
        {23, "GM_Swing"},    {26, "GM_JinGuBang"}, {27, "GM_JinGuBang"}, {28, "GM_JinGuBang"}};
    for (const auto& [id, mode] : fixed) {
        // The presence check comes before modeById[id] because operator[] on a map would insert an
        // empty mode for a missing id. GM_JinGuBang stands under 3, 26, 27 and 28, so a mode may
        // have several ids.
        ASSERT_TRUE(modeById.count(id)) << id;
        EXPECT_EQ(modeById[id], mode) << id;
    }
    // The home card shows challenge 15 before the first launch and when no pick is left.
    EXPECT_TRUE(modeById.count(15));
    // The home card and the random start never pick 24 or 25: the two song-game challenges sit there.
    EXPECT_EQ(modeById[24], "GM_Tavoro");
    // A missing id reads as an empty mode here and fails the comparison, so 24 and 25 need no
    // separate presence check.
    EXPECT_EQ(modeById[25], "GM_Endless");
}

TEST(ContentData, ColourListsOfferEnoughColours) {
    // The largest number here is 100, a valid position once the list has 101 entries, the minimum
    // asked of colorBottom.xml below.
    const std::set<int> excludedBottom = {4, 25, 26, 38, 46, 47, 60, 64, 78, 79, 80, 81, 89, 92, 93, 100};
    for (const auto& [file, minimum] : std::vector<std::pair<std::string, size_t>>{
             {"littleGames/config/colorTop.xml", 2}, {"littleGames/config/colorBottom.xml", 101}}) {
        SCOPED_TRACE(file);
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(plainFile(file).string().c_str()), tinyxml2::XML_SUCCESS);
        const auto items = content::xmlItems(doc, "color", "item");
        EXPECT_GE(items.size(), minimum);
        for (const tinyxml2::XMLElement* item : items) {
            // xmlItems uses the tag name to find the first item and then takes the following
            // siblings whatever their tag, so a stray element among the colours is caught here.
            EXPECT_STREQ(item->Name(), "item");
            for (const char* channel : {"r", "g", "b"}) {
                // This must stop the test, because atoi has undefined behaviour on a null pointer.
                ASSERT_NE(item->Attribute(channel), nullptr) << channel;
                const int value = std::atoi(item->Attribute(channel));
                EXPECT_TRUE(value >= 0 && value <= 255) << channel << "=" << value;
            }
        }
    }
    // Position 0 is the default grey; the random pick must have other bottom colours to draw.
    tinyxml2::XMLDocument bottom;
    bottom.LoadFile(plainFile("littleGames/config/colorBottom.xml").string().c_str());
    const auto items = content::xmlItems(bottom, "color", "item");
    // The 16 excluded positions and position 0 make 17, so 18 entries are needed for one colour to
    // remain. A failed load gives no items and also stops here, before items[0] is read.
    ASSERT_GT(items.size(), excludedBottom.size() + 1);
    EXPECT_STREQ(items[0]->Attribute("r"), "42");
}

TEST(ContentData, ChickenStepsNameNotesWithSounds) {
    // Each note token becomes the sound "chicken/<1|2><note>.mp3"; these are the notes with sounds.
    const std::set<std::string> notes = {"c1", "d1", "e1", "f1", "g1", "a1", "b1", "c2"};
    rapidjson::Document doc = parseJson(plainFile("data/chicken_song_list.json"));
    ASSERT_TRUE(doc.IsObject() && doc["chicken_song_list"].IsArray());
    ASSERT_GE(doc["chicken_song_list"].Size(), 2u);
    for (const auto& song : doc["chicken_song_list"].GetArray()) {
        ASSERT_TRUE(song["song"].IsString());
        std::stringstream steps(song["song"].GetString());
        std::string step;
        int notesSeen = 0;
        while (std::getline(steps, step, ',')) {
            if (step.empty() || step == "t") continue;
            // For "c1_e1" `bar` is 2, giving "c1" and then "e1". Without an underscore, substr(0,
            // npos) returns the whole step as a single note.
            const size_t bar = step.find('_');
            EXPECT_TRUE(notes.count(step.substr(0, bar))) << step;
            if (bar != std::string::npos) {
                const std::string second = step.substr(bar + 1);
                EXPECT_TRUE(notes.count(second)) << step;  // also rejects a third note
            }
            // A step with two notes counts once, and the skipped pieces count for nothing, so a
            // song needs at least nine sounding steps.
            ++notesSeen;
        }
        EXPECT_GT(notesSeen, 8);
    }
}

TEST(ContentData, HouseAdsListTheFieldsTheReaderRequires) {
    rapidjson::Document ads = parseJson(plainFile("data/ads_list.json"));
    ASSERT_TRUE(ads.IsArray());
    ASSERT_GE(ads.Size(), 1u);
    for (const auto& ad : ads.GetArray()) {
        for (const char* key : {"android_id", "name", "banner_img", "event_banner_show", "event_banner_open",
                                "full_img", "event_full_show", "event_full_open"}) {
            ASSERT_TRUE(ad.HasMember(key) && ad[key].IsString()) << key;
            EXPECT_GT(ad[key].GetStringLength(), 0u) << key;
        }
    }
}

TEST(ContentData, MidiListNamesSmallStandardMidiFiles) {
    rapidjson::Document info = parseJson(plainFile("midi/info.json"));
    ASSERT_TRUE(info.IsObject() && info["count"].IsInt());
    const int count = info["count"].GetInt();
    ASSERT_GE(count, 2);
    // Entries are looked up as "001", "002" and so on up to `count`, so the numbering must have no
    // gaps and `count` must be raised when a file is added.
    for (int i = 1; i <= count; ++i) {
        char key[16];  // room for any int
        std::snprintf(key, sizeof key, "%03d", i);
        ASSERT_TRUE(info.HasMember(key)) << key;
        ASSERT_TRUE(info[key]["name"].IsString() && info[key]["path"].IsString()) << key;
        const fs::path file = plainFile(std::string("midi/") + info[key]["path"].GetString());
        // readText returns an empty text for a file it cannot open, so existence is asserted first
        // to give a clear message.
        ASSERT_TRUE(fs::exists(file)) << file;
        const std::string bytes = content::readText(file);
        EXPECT_EQ(bytes.substr(0, 4), "MThd") << file;
        // The converter takes the first two tracks with notes: a tempo track plus two note tracks.
        int tracks = 0;
        // Tracks are counted by their "MTrk" chunk tag in the raw bytes, without following chunk
        // lengths. Each search starts four bytes after the last hit, behind the tag just counted.
        for (size_t at = bytes.find("MTrk"); at != std::string::npos; at = bytes.find("MTrk", at + 4))
            ++tracks;
        EXPECT_GE(tracks, 3) << file;
        EXPECT_LT(bytes.size(), 4096u) << file;
    }
}
