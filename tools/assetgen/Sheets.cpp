#include "Sheets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

namespace {
constexpr int kGap = 2;
constexpr int kMaxSide = 4096;

bool tryPack(std::vector<Frame*>& order, int maxWidth, int& usedWidth, int& usedHeight) {
    int x = 0, y = 0, shelf = 0;
    usedWidth = usedHeight = 0;
    for (Frame* f : order) {
        if (f->image.width > maxWidth) return false;
        if (x + f->image.width > maxWidth) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += f->image.width + kGap;
        shelf = std::max(shelf, f->image.height);
        usedWidth = std::max(usedWidth, f->x + f->image.width);
        usedHeight = std::max(usedHeight, y + shelf);
    }
    return usedHeight <= kMaxSide;
}
}  // namespace

bool packFrames(std::vector<Frame>& frames, Image& texture) {
    std::vector<Frame*> order;
    long area = 0;
    int widest = 1;
    for (auto& f : frames) {
        order.push_back(&f);
        area += static_cast<long>(f.image.width + kGap) * (f.image.height + kGap);
        widest = std::max(widest, f.image.width);
    }
    std::stable_sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        return a->image.height != b->image.height ? a->image.height > b->image.height : a->name < b->name;
    });
    // Start near a square and widen until the shelves fit.
    int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.1)));
    int usedW = 0, usedH = 0;
    while (!tryPack(order, std::min(width, kMaxSide), usedW, usedH)) {
        if (width >= kMaxSide) return false;
        width = std::min(kMaxSide, width * 5 / 4 + 1);
    }
    texture = Image(std::max(usedW, 1), std::max(usedH, 1));
    for (auto& f : frames) texture.copyFrom(f.image, f.x, f.y);
    return true;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string sheetPlist(const std::vector<Frame>& frames, const std::string& textureFile, int width,
                       int height) {
    std::vector<const Frame*> sorted;
    for (auto& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const Frame* f : sorted) {
        auto w = std::to_string(f->image.width), h = std::to_string(f->image.height);
        s += "        <key>" + xmlEscape(f->name) + "</key>\n        <dict>\n";
        s += "            <key>frame</key>\n            <string>{{" + std::to_string(f->x) + "," +
             std::to_string(f->y) + "},{" + w + "," + h + "}}</string>\n";
        s += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        s += "            <key>rotated</key>\n            <false/>\n";
        s += "            <key>sourceSize</key>\n            <string>{" + w + "," + h + "}</string>\n";
        s += "        </dict>\n";
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    s += "        <key>format</key>\n        <integer>2</integer>\n";
    s += "        <key>size</key>\n        <string>{" + std::to_string(width) + "," + std::to_string(height) +
         "}</string>\n";
    s += "        <key>textureFileName</key>\n        <string>" + xmlEscape(textureFile) + "</string>\n";
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

}  // namespace assetgen
