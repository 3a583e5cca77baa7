// The package's data parses, names nothing outside the package, and reads back the way the game
// reads it: encoded images through the decode hook, Base64 data through the game's codec, text in
// every language through the fonts and their fallbacks.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <cstdio>
#include <functional>
#include <set>

#include "AssetDecode.h"
#include "Package.h"
#include "ValueCodec.h"
#include "engine/scene/Image.h"

namespace {

// Written without the dot and compared with exact case.
const std::set<std::string> kAssetExtensions = {"png", "jpg", "plist", "json", "xml",  "mp3", "wav",
                                                "ogg", "ttf", "otf",   "fnt",  "data", "mid"};

// A text that names a package file must stay inside the package; web addresses are not files.
bool leavesPackage(const std::string& text) {
    // Addresses are let through first, because their slashes would make them look like paths
    // below.
    if (text.find("://") != std::string::npos) return false;
    auto dot = text.rfind('.');
    // A slash or a known extension makes a text count as a file name, so "track.mp3" is checked
    // and "v1.2" is not. Prose with a slash, such as "and/or", is checked too, but is reported
    // only if isSafeRelativePath rejects it.
    bool named = text.find('/') != std::string::npos ||
                 (dot != std::string::npos && kAssetExtensions.count(text.substr(dot + 1)));
    return named && !engine::FileUtils::isSafeRelativePath(text);
}

// Visits string values at every depth. Member names are not visited, and numbers, booleans and
// nulls are passed over.
void walkJson(const rapidjson::Value& v, const std::function<void(const std::string&)>& visit) {
    if (v.IsString()) {
        visit(std::string(v.GetString(), v.GetStringLength()));
    } else if (v.IsArray()) {
        for (auto& e : v.GetArray()) walkJson(e, visit);
    } else if (v.IsObject()) {
        for (auto& m : v.GetObject()) walkJson(m.value, visit);
    }
}

// Siblings are handled by the loop and children by recursion, so a null element simply ends the
// walk. GetText does not return text that comes after a child element, so such text is not
// visited.
void walkXml(const tinyxml2::XMLElement* e, const std::function<void(const std::string&)>& visit) {
    for (; e; e = e->NextSiblingElement()) {
        for (auto* a = e->FirstAttribute(); a; a = a->Next()) visit(a->Value());
        if (e->GetText()) visit(e->GetText());
        walkXml(e->FirstChildElement(), visit);
    }
}

// Files the build Base64-encodes: everything that came from Resources/encode.
std::vector<std::string> encodedFiles() {
    std::vector<std::string> out;
    std::filesystem::path dir = std::filesystem::path(BRISVALE_SOURCE_DIR) / "Resources/encode";
    std::error_code ec;
    // Without the folder the list is empty, and the callers then treat no file as encoded. The
    // error_code overload reports a missing folder without throwing.
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto& item : std::filesystem::recursive_directory_iterator(dir)) {
        // Paths are made relative to the encode folder with forward slashes, so they can be
        // compared with package names directly.
        if (item.is_regular_file())
            out.push_back(std::filesystem::relative(item.path(), dir).generic_string());
    }
    return out;
}

}  // namespace

TEST_F(PackageTest, DataParsesAndNamesNoPathOutsideThePackage) {
    auto encoded = encodedFiles();
    std::set<std::string> encodedSet(encoded.begin(), encoded.end());
    int checked = 0;
    for (auto& name : filesUnder("")) {
        std::string ext = extension(name);
        SCOPED_TRACE(name);
        std::vector<std::string> bad;
        auto visit = [&](const std::string& text) {
            if (leavesPackage(text)) bad.push_back(text);
        };
        // Encoded files are parsed as JSON whatever their extension, after the game's codec has
        // decoded them.
        if (ext == "json" || encodedSet.count(name)) {
            std::string text = read(name);
            if (encodedSet.count(name)) text = vunaParseData(text);
            rapidjson::Document doc;
            doc.Parse(text.c_str(), text.size());
            EXPECT_FALSE(doc.HasParseError()) << "JSON error at offset " << doc.GetErrorOffset();
            walkJson(doc, visit);
            ++checked;
        } else if (ext == "xml" || ext == "plist") {
            tinyxml2::XMLDocument doc;
            std::string text = read(name);
            EXPECT_EQ(doc.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS) << doc.ErrorStr();
            walkXml(doc.FirstChildElement(), visit);
            ++checked;
        } else {
            continue;
        }
        // Every offending text is collected, but the message shows only the first.
        EXPECT_TRUE(bad.empty()) << bad.front();
    }
    // Keeps the test from passing on an empty or nearly empty package: at least 21 files must have
    // been parsed.
    EXPECT_GT(checked, 20);
}

TEST_F(PackageTest, EncodedDataIsTheSourceInTheGameCodec) {
    for (auto& name : encodedFiles()) {
        SCOPED_TRACE(name);
        // Both sides are compared byte for byte, so the source is opened in binary mode to prevent
        // line end conversion.
        std::ifstream in(std::filesystem::path(BRISVALE_SOURCE_DIR) / "Resources/encode" / name,
                         std::ios::binary);
        std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(vunaParseData(read(name)), source);
    }
}

TEST_F(PackageTest, EncodedImageLoadsOnlyThroughTheGameHookAndKey) {
    std::string raw = read("loading_bg.jpg");
    // Sizes are unsigned, so a file shorter than the marker would make the subtraction below wrap
    // round.
    ASSERT_GT(raw.size(), kAssetMarkerLength);
    EXPECT_EQ(raw.substr(raw.size() - kAssetMarkerLength), kAssetMarker);

    engine::Image plain;
    // Has to run before the hook is installed: FileUtils is shared, so a later load would already
    // go through the decoder.
    EXPECT_FALSE(plain.initWithImageFile("loading_bg.jpg"));

    auto& files = engine::FileUtils::getInstance();
    files.setDataDecodeFun(zox_DataDecodeFun);
    files.setEnableDataCrypto("jpg", zox_AssetKey());
    engine::Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile("loading_bg.jpg"));
    EXPECT_EQ(decoded.getWidth(), 720);
    EXPECT_EQ(decoded.getHeight(), 1280);
}

namespace {

// Holds one font and its fallbacks open in FreeType, and reports the text that none of them can
// draw.
class FontChain {
public:
    explicit FontChain(const std::vector<std::string>& files) {
        FT_Init_FreeType(&library_);
        for (auto& f : files) {
            FT_Face face = nullptr;
            // A file that cannot be opened is left out, so faceCount is lower than the number of
            // files given. The language test relies on this to notice a missing font.
            if (FT_New_Face(library_, f.c_str(), 0, &face) == 0) faces_.push_back(face);
        }
    }
    ~FontChain() {
        // Faces must go before the library, because FT_Done_FreeType also destroys the faces that
        // still belong to it.
        for (auto* f : faces_) FT_Done_Face(f);
        FT_Done_FreeType(library_);
    }
    size_t faceCount() const { return faces_.size(); }
    // Code points of the text that no face of the chain has a glyph for.
    std::string missing(const std::string& text) const {
        std::string out;
        for (size_t i = 0; i < text.size();) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            // The lead byte gives the sequence length, and the mask keeps its payload bits. For
            // "ż", bytes C5 BC, n is 2, C5 & 1F is 5, and (5 << 6) | 3C gives U+017C. The bound on
            // i + k stops a sequence cut off at the end from reading past the text.
            int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t cp = n == 1 ? c : c & (0x7F >> n);
            for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
            bool found = cp <= 0x20 || (cp >= 0x200B && cp <= 0x200F);  // spaces and direction marks
            // Glyph index 0 means the face lacks the character; one face that has it is enough.
            for (auto* f : faces_) found = found || FT_Get_Char_Index(f, cp) != 0;
            if (!found) out += text.substr(i, n);
            i += n;
        }
        return out;
    }

private:
    FT_Library library_ = nullptr;
    std::vector<FT_Face> faces_;
};

std::vector<std::string> chainOf(const std::string& font, const rapidjson::Document& fallbacks) {
    // The font itself comes first, then its fallbacks in listed order. A font without an entry
    // gets a chain of one. HasMember is asked first because rapidjson's operator[] requires the
    // member to exist.
    std::vector<std::string> files = {std::string(BRISVALE_PACKAGE_DIR) + "/" + font};
    if (fallbacks.IsObject() && fallbacks.HasMember(font.c_str()) && fallbacks[font.c_str()].IsArray()) {
        for (auto& f : fallbacks[font.c_str()].GetArray()) {
            if (f.IsString()) files.push_back(std::string(BRISVALE_PACKAGE_DIR) + "/" + f.GetString());
        }
    }
    return files;
}

}  // namespace

TEST_F(PackageTest, LabelFontsWithTheirFallbacksCoverEveryLanguage) {
    rapidjson::Document fallbacks;
    std::string list = read("fonts/fallback.json");
    fallbacks.Parse(list.c_str(), list.size());
    ASSERT_TRUE(fallbacks.IsObject());

    // One line per script of the eighteen languages, plus every text of the string tables.
    std::vector<std::string> texts = {
        "Zażółć gęślą jaźń",
        "Árvíztűrő tükörfúrógép",
        "Blåbærsyltetøy",
        "Ça où l'été à Übermut",
        "Съешь же ещё этих мягких булок",
        "Γειά σου κόσμε",
        "مرحبا بالعالم",
        "สวัสดีชาวโลก",
        "Tiếng Việt có dấu",
        "简体中文歌曲",
        "繁體中文歌曲",
        "日本語のテキスト",
        "한국어 노래",
    };
    for (auto& table : filesUnder("language")) {
        // "/strMap.xml" is 11 characters long. The size test comes first so that size() - 11
        // cannot wrap for shorter names.
        if (table.size() < 11 || table.compare(table.size() - 11, 11, "/strMap.xml") != 0) continue;
        tinyxml2::XMLDocument doc;
        std::string text = read(table);
        // A table that does not parse is skipped here, since the parsing test above already fails
        // for it.
        if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) continue;
        walkXml(doc.FirstChildElement(), [&](const std::string& t) { texts.push_back(t); });
    }
    // Song titles in every language: the song list and the sign-in draw them in the language's font.
    rapidjson::Document catalogue;
    const std::string songs = vunaParseData(read("data/song_list.data"));
    catalogue.Parse(songs.c_str(), songs.size());
    ASSERT_TRUE(catalogue.IsObject() && catalogue.HasMember("song_list"));
    for (auto& song : catalogue["song_list"].GetArray()) {
        for (auto& m : song.GetObject()) {
            const std::string key = m.name.GetString();
            // Takes the members whose key starts with "name" but not "name" itself, which holds
            // the song's file name and is checked in the last test.
            if (key.compare(0, 4, "name") == 0 && key != "name" && m.value.IsString())
                texts.push_back(m.value.GetString());
        }
    }
    for (const char* font : {"fonts/arial.ttf", "fonts/fradm.ttf", "fonts/jianti.ttf"}) {
        SCOPED_TRACE(font);
        FontChain chain(chainOf(font, fallbacks));
        // The font plus three fallbacks. Stopping here reports a font file that is absent or
        // unreadable as such, instead of as a long list of missing glyphs.
        ASSERT_EQ(chain.faceCount(), 4u);
        for (auto& t : texts) EXPECT_EQ(chain.missing(t), "") << t;
    }
}

namespace {

struct Reference {
    const char* list;    // data file
    const char* member;  // member of each entry that names a file (a number for "bg")
    // The placeholder must suit the type stored in the data: %d for an integer and %s for a
    // string. With "img/game_bg_%d.jpg", a bg of 3 gives "img/game_bg_3.jpg".
    const char* format;  // package name made from the member
};

// The entries of a list: the root array's elements, or those of the arrays and objects under the root.
void eachEntry(const rapidjson::Value& root, const std::function<void(const rapidjson::Value&)>& visit) {
    // Looks only one level below the root. An object found there is itself an entry, while plain
    // values there are passed over.
    if (root.IsArray()) {
        for (auto& e : root.GetArray()) visit(e);
    } else if (root.IsObject()) {
        for (auto& m : root.GetObject()) {
            if (m.value.IsArray()) {
                for (auto& e : m.value.GetArray()) visit(e);
            } else if (m.value.IsObject()) {
                visit(m.value);
            }
        }
    }
}

}  // namespace

TEST_F(PackageTest, FilesNamedByTheDataArePackaged) {
    const Reference references[] = {
        {"data/theme_list.json", "bg", "img/game_bg_%d.jpg"},
        {"data/instrument.json", "type", "instruments/%s.png"},
        {"data/language_support.json", "type", "language/%s/config/strMap.xml"},
        {"data/ads_list.json", "icon", "%s"},
        {"data/ads_list.json", "banner_img", "%s"},
        {"data/ads_list.json", "banner2_img", "%s"},
        {"data/ads_list.json", "full_img", "%s"},
        {"midi/info.json", "path", "midi/%s"},
        {"data/song_list.data", "name", "song/%s"},
    };
    for (auto& ref : references) {
        SCOPED_TRACE(std::string(ref.list) + " " + ref.member);
        ASSERT_TRUE(exists(ref.list));
        std::string text = read(ref.list);
        if (extension(ref.list) == "data") text = vunaParseData(text);
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        int named = 0;
        eachEntry(doc, [&](const rapidjson::Value& entry) {
            // An entry may lack the member, or hold it as another type; neither counts as named.
            if (!entry.IsObject() || !entry.HasMember(ref.member)) return;
            const auto& v = entry[ref.member];
            char name[256];
            if (v.IsInt()) {
                std::snprintf(name, sizeof name, ref.format, v.GetInt());
            } else if (v.IsString()) {
                std::snprintf(name, sizeof name, ref.format, v.GetString());
            } else {
                return;
            }
            ++named;
            // The path is checked before the lookup, so exists is not called for a name that leads
            // outside the package.
            EXPECT_TRUE(engine::FileUtils::isSafeRelativePath(name) && exists(name)) << name;
        });
        // Each list must name at least one file, so a renamed member fails instead of passing with
        // nothing checked. Only banner2_img may be absent from all entries.
        if (std::string(ref.member) != "banner2_img") {
            EXPECT_GT(named, 0);
        }
    }
}
