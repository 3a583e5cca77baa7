#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Parses "#RRGGBB" or "#RRGGBBAA".
bool parseColor(const std::string& text, Rgba& out);

// An RGBA image with straight alpha, rows top first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    // Source-over of one colour with a coverage of 0..1.
    void blend(int x, int y, Rgba c, float coverage);
    void copyFrom(const Image& src, int x, int y);
};

bool isKnownShape(const std::string& shape);

struct ShapeStyle {
    std::string shape = "rect";
    Rgba fill;
    Rgba fill2;
    bool gradient = false;
    Rgba border;
    float borderWidth = 0.f;
    float radius = -1.f;     // < 0: a fifth of the shorter side
    float ringWidth = -1.f;  // < 0: a tenth of the shorter side
};

// Paints a shape into the box (x, y, w, h) of the image, anti-aliased.
void paintShape(Image& image, float x, float y, float w, float h, const ShapeStyle& style);

}  // namespace assetgen
