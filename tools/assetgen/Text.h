#pragma once

#include <memory>
#include <string>

#include "Raster.h"

namespace assetgen {

// Draws captions and digit glyphs with a real TrueType face (FreeType).
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False (with a message) when a face cannot be opened.
    bool open(const std::string& boldFont, const std::string& regularFont, std::string& error);

    // Width and height (ascent + descent) of a UTF-8 text at a pixel size.
    void measure(const std::string& text, int pixelSize, bool bold, int& width, int& height);
    // Largest pixel size at which the text fits the box (at most maxSize).
    int fitSize(const std::string& text, int boxWidth, int boxHeight, int maxSize, bool bold);
    // Draws the text centred on (cx, cy).
    void drawCentered(Image& image, const std::string& text, float cx, float cy, int pixelSize, bool bold,
                      Rgba color);

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace assetgen
