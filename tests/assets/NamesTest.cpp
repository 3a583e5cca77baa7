// Every asset name the code uses (Resources/names) is in the built package, in the form the code
// reads it: a file, a frame of a loaded sheet, a digit image of the right cells, a playable sound.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <sstream>

#include "Package.h"
#include "engine/scene/Image.h"
#include "engine/services/Plist.h"

namespace {

// One entry of a list: the first four words of its line, then the place it came from as
// "file:line" for the failure message. Words a line leaves out stay empty strings.
struct Name {
    std::string kind, name, cell, first, where;
};

std::vector<Name> namesTheCodeUses() {
    std::vector<Name> names;
    std::filesystem::path dir = std::filesystem::path(BRISVALE_SOURCE_DIR) / "Resources/names";
    std::vector<std::filesystem::path> lists;
    for (auto& item : std::filesystem::directory_iterator(dir)) {
        if (item.path().extension() == ".txt") lists.push_back(item.path());
    }
    // directory_iterator gives no fixed order, so sorting keeps the failure text the same from run
    // to run.
    std::sort(lists.begin(), lists.end());
    for (auto& list : lists) {
        std::ifstream in(list);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Counted before blank lines and # lines are skipped, so the number matches what an
            // editor shows.
            ++number;
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            Name n;
            words >> n.kind >> n.name >> n.cell >> n.first;
            n.where = list.filename().string() + ":" + std::to_string(number);
            names.push_back(n);
        }
    }
    return names;
}

bool isSheet(const engine::PlistValue& root) {
    return root.isDict() && root["frames"].isDict();
}

// Registers every sheet of the package, the way the loading scene and the key tips do.
void loadEverySheet(const std::vector<std::string>& files) {
    for (auto& name : files) {
        // The length test must come first: for a name shorter than six characters size() - 6 would
        // wrap round and compare would throw.
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0 &&
            isSheet(engine::Plist::readFile(name))) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
        }
    }
}

// Looks at the leading bytes only and decodes nothing. An extension other than mp3 or wav gives
// false, so such an entry is reported as a fault.
bool looksLike(const std::string& data, const std::string& ext) {
    // Bytes past the end read as 0, so an empty or one-byte file fails the test below instead of
    // being read out of bounds.
    auto byte = [&](size_t i) { return i < data.size() ? static_cast<unsigned char>(data[i]) : 0u; };
    // An MP3 starts with an ID3 tag or straight with a frame, whose sync is eleven set bits: 0xFF,
    // then the top three bits of the next byte. FF FB passes, since FB & E0 is E0.
    if (ext == "mp3") return data.rfind("ID3", 0) == 0 || (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0);
    // Bytes 4 to 7 hold the RIFF chunk's length, which differs from file to file and is not
    // compared.
    if (ext == "wav") return data.rfind("RIFF", 0) == 0 && data.compare(8, 4, "WAVE") == 0;
    return false;
}

// Index of the first cell without a single visible pixel, -1 when every cell has a glyph.
int firstBlankCell(const std::string& name, int cellWidth) {
    engine::Image image;
    // An image that does not load counts as blank from cell 0, so it cannot pass as -1.
    if (!image.initWithImageFile(name)) return 0;
    const auto& px = image.getData();
    // cellWidth must be above 0; the caller has tested that and that it divides the width.
    for (int cell = 0; cell < image.getWidth() / cellWidth; ++cell) {
        bool ink = false;
        for (int y = 0; y < image.getHeight() && !ink; ++y) {
            for (int x = cell * cellWidth; x < (cell + 1) * cellWidth && !ink; ++x) {
                // Four bytes a pixel, alpha last: in an image 320 wide, x 33 and y 2 give (640 +
                // 33) * 4 + 3 = 2695. Alpha of 128 or less does not count as ink.
                ink = px[(static_cast<size_t>(y) * image.getWidth() + x) * 4 + 3] > 128;
            }
        }
        if (!ink) return cell;
    }
    return -1;
}

}  // namespace

TEST_F(PackageTest, EveryNameTheCodeUsesIsPackagedInTheFormItIsRead) {
    auto names = namesTheCodeUses();
    // Without a lower bound, empty or unread lists would let the test pass with nothing checked.
    ASSERT_GT(names.size(), 100u);
    // Has to run before the loop, because frame and image names are looked up in the cache it
    // fills.
    loadEverySheet(filesUnder(""));
    auto& frames = engine::SpriteFrameCache::getInstance();
    FT_Library freetype = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&freetype), 0);

    // Faults are collected rather than asserted one by one, so a single run names them all.
    std::vector<std::string> faults;
    auto fault = [&](const Name& n, const std::string& why) {
        faults.push_back(n.where + " " + n.name + ": " + why);
    };
    for (auto& n : names) {
        // Not part of the chain below, so one name can get a fault here and another from its kind.
        if (!engine::FileUtils::isSafeRelativePath(n.name)) fault(n, "leaves the package");
        if (n.kind == "file") {
            if (!exists(n.name)) fault(n, "no such file");
        } else if (n.kind == "frame") {
            if (!frames.getSpriteFrameByName(n.name)) fault(n, "no such frame");
        } else if (n.kind == "image") {
            if (!exists(n.name) && !frames.getSpriteFrameByName(n.name)) fault(n, "neither file nor frame");
        } else if (n.kind == "charmap") {
            auto data = read(n.name);
            int w = 0, h = 0, cw = 0, ch = 0;
            char x = 0;
            // "32x48" gives cw 32 and ch 48. If the text is missing or malformed, cw or ch is left
            // at 0 or mismatched and the tiling test below reports it.
            std::istringstream(n.cell) >> cw >> x >> ch;
            if (!engine::Image::readSize(reinterpret_cast<const uint8_t*>(data.data()), data.size(), w, h)) {
                fault(n, "no image");
            } else if (cw <= 0 || h != ch || w % cw != 0) {
                fault(n,
                      "cells of " + n.cell + " do not tile " + std::to_string(w) + "x" + std::to_string(h));
            } else if (n.first.size() != 1 || w / cw < '9' - n.first[0] + 1) {
                fault(n, "no cell for every digit from the first character " + n.first);
            } else if (int blank = firstBlankCell(n.name, cw); blank >= 0) {
                fault(n, "cell " + std::to_string(blank) + " is blank");
            }
        } else if (n.kind == "particle") {
            auto plist = engine::Plist::readFile(n.name);
            std::string texture = plist["texture"].asString();
            if (!plist.isDict() || plist["maxParticles"].asInteger() <= 0) fault(n, "not a particle plist");
            // The texture is looked up from the package root, not from the plist's folder as for
            // sheets. An empty name resolves to the package folder, which is no regular file, and
            // is reported too.
            if (!engine::FileUtils::isSafeRelativePath(texture) || !exists(texture))
                fault(n, "no texture " + texture);
        } else if (n.kind == "sound") {
            if (!looksLike(read(n.name), extension(n.name)))
                fault(n, "not a ." + extension(n.name) + " file");
        } else if (n.kind == "font") {
            FT_Face face = nullptr;
            if (FT_New_Face(freetype, path(n.name).c_str(), 0, &face) != 0) {
                fault(n, "FreeType cannot open it");
            } else {
                FT_Done_Face(face);
            }
        } else {
            // A mistyped kind fails here instead of leaving its name unchecked.
            fault(n, "unknown kind " + n.kind);
        }
    }
    FT_Done_FreeType(freetype);
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST_F(PackageTest, SheetFramesLieInsideTheirTextureAndDoNotOverlap) {
    int sheets = 0;
    for (auto& name : filesUnder("")) {
        if (extension(name) != "plist") continue;
        auto root = engine::Plist::readFile(name);
        if (!isSheet(root)) continue;
        ++sheets;
        SCOPED_TRACE(name);
        auto folder = std::filesystem::path(name).parent_path();
        // The texture name is relative to the sheet's own folder: "ui/a.plist" naming "a.png"
        // means "ui/a.png".
        std::string texture = (folder / root["metadata"]["textureFileName"].asString()).generic_string();
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(texture)) << texture;
        auto size = engine::Plist::parseSize(root["metadata"]["size"].asString());
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, image.getWidth());
        EXPECT_EQ(size->height, image.getHeight());
        std::vector<engine::Rect> placed;
        for (auto& frameName : root["frames"].keys()) {
            auto rect = engine::Plist::parseRect(root["frames"][frameName]["frame"].asString());
            ASSERT_TRUE(rect) << frameName;
            // Both ends are inclusive, so a frame may touch the texture's edge.
            EXPECT_TRUE(rect->getMinX() >= 0 && rect->getMinY() >= 0 && rect->getMaxX() <= image.getWidth() &&
                        rect->getMaxY() <= image.getHeight())
                << frameName;
            // Each frame is held against those placed before it, which covers every pair once.
            for (auto& other : placed) EXPECT_FALSE(rect->intersectsRect(other)) << frameName;
            placed.push_back(*rect);
        }
        EXPECT_FALSE(placed.empty());
    }
    EXPECT_GE(sheets, 7);
}
