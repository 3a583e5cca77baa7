#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// Text drawn from an image of equal cells: the cell of a character c is number c - first
// character, counted left to right and wrapping by the rows of the image (or of the frame's
// rectangle). The content size is (length x cell width, cell height). Anchor: the centre.
class CharMapLabel : public Node {
public:
    // One character's cell: where it is drawn (node space, y up) and the texture rectangle
    // (pixels, y down). `drawn` is false for a character outside the image: it keeps its place
    // but shows nothing.
    struct Cell {
        Rect rect;
        Rect textureRect;
        bool drawn = false;
    };

    static CharMapLabel* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startChar);
    static CharMapLabel* createWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                           int itemHeight, int startChar);
    // The cells lie inside the frame's rectangle.
    static CharMapLabel* createWithSpriteFrame(const std::string& text, SpriteFrame* frame, int itemWidth,
                                               int itemHeight, int startChar);
    // A cached frame of that name when there is one, else the image file.
    static CharMapLabel* createWithName(const std::string& text, const std::string& frameOrFile,
                                        int itemWidth, int itemHeight, int startChar);

    bool initWithTexture(const std::string& text, Texture2D* texture, const Rect& atlasRect, int itemWidth,
                         int itemHeight, int startChar);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getAtlasRect() const { return atlasRect_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    const std::vector<Cell>& getCells() const { return cells_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    CharMapLabel();

private:
    void relayout();

    std::string text_;
    RefPtr<Texture2D> texture_;
    Rect atlasRect_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace engine
