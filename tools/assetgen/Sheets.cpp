/*
 * Packs frames into one texture and writes the plist that tells where each frame lies. packFrames
 * tries a range of widths with tryPack, keeps the best one, stores the positions in the caller's
 * frames and copies their pixels into the texture. sheetPlist then reads those positions, so it
 * must run after packFrames has succeeded, with the size of the texture that came out. Both sort
 * pointers and leave the caller's vector in its order.
 */
#include "Sheets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

namespace {
constexpr int kGap = 2;
constexpr int kMaxSide = 4096;

// Lays the frames out in rows for one width and stores each position in its frame, even when the
// result is later rejected. With maxWidth 100 and frames of 60x40, 50x30 and 40x20, the first goes
// to (0,0), the second would reach 112 and opens a row at y = 40 + 2, and the third lands at
// (52,42); the used size is 92x72.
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
        // Since the frames come tallest first, the first one in a row sets the row's height.
        f->x = x;
        f->y = y;
        x += f->image.width + kGap;
        shelf = std::max(shelf, f->image.height);
        usedWidth = std::max(usedWidth, f->x + f->image.width);
        usedHeight = std::max(usedHeight, y + shelf);
    }
    // Only the height is checked here; the caller's loop keeps the width within the limit.
    return usedHeight <= kMaxSide;
}
}  // namespace

bool packFrames(std::vector<Frame>& frames, Image& texture) {
    std::vector<Frame*> order;
    int widest = 1;
    for (auto& f : frames) {
        order.push_back(&f);
        widest = std::max(widest, f.image.width);
    }
    // Names break ties in height, so the layout does not depend on the order in which the frames
    // were listed.
    std::stable_sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        return a->image.height != b->image.height ? a->image.height > b->image.height : a->name < b->name;
    });
    // Try widths from the widest frame up; keep the texture with the shortest longer side (what a
    // phone's texture limit cares about), then the smallest area.
    long bestArea = -1;
    int bestSide = 0, bestWidth = 0;
    // Below 128 the width grows by 16, above that by an eighth: 64 goes to 80, 256 to 288. A frame
    // wider than the limit means no trial runs, and bestArea stays -1.
    for (int width = widest; width <= kMaxSide; width = std::max(width + 16, width * 9 / 8)) {
        int w = 0, h = 0;
        if (!tryPack(order, width, w, h)) continue;
        long a = static_cast<long>(w) * h;
        int side = std::max(w, h);
        if (bestArea < 0 || side < bestSide || (side == bestSide && a < bestArea)) {
            bestArea = a;
            bestSide = side;
            bestWidth = width;
        }
    }
    if (bestArea < 0) return false;
    int usedW = 0, usedH = 0;
    // Later trials have overwritten the positions, so the best width is packed once more before
    // copying.
    tryPack(order, bestWidth, usedW, usedH);
    // An empty frame list packs to 0x0 and still yields a 1x1 image.
    texture = Image(std::max(usedW, 1), std::max(usedH, 1));
    for (auto& f : frames) texture.copyFrom(f.image, f.x, f.y);
    return true;
}

// Works in one pass over the input, so the ampersands of the entities it adds are not escaped
// again.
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
    // Sorting by name keeps the plist's text the same for the same frames, whatever order they
    // arrive in.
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
        // Frames are packed untrimmed and unrotated, so the offset is zero and the source size
        // equals the frame's size.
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
