#pragma once

#include <array>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Shapes kept as coloured triangles (every filled shape) and coloured line segments (outlines),
// in node space, drawn in the order they were added. Colours are per vertex.
class DrawNode : public Node {
public:
    struct Vertex {
        Vec2 position;
        Color4F color;
    };
    using Triangle = std::array<Vertex, 3>;
    struct Line {
        Vertex from;
        Vertex to;
        float width = 1.f;
    };

    static DrawNode* create(float lineWidth = 1.f);
    bool initWithLineWidth(float lineWidth);

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawPoint(const Vec2& position, float pointSize, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A filled band of half-width `radius`.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color);
    // A convex polygon filled from its first point, with an optional border band.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color);
    // Circles of `segments` steps, the first point turned by `angle` degrees; scaled per axis.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color) {
        drawCircle(center, radius, angle, segments, drawLineToCenter, 1.f, 1.f, color);
    }
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color) {
        drawSolidCircle(center, radius, angle, segments, 1.f, 1.f, color);
    }
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    // One triangle with a colour per vertex.
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    void clear();
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    const std::vector<Triangle>& getTriangles() const { return triangles_; }
    const std::vector<Line>& getLines() const { return lines_; }
    // Bumped at every change, so a renderer knows when to rebuild its buffers.
    unsigned int getRevision() const { return revision_; }
    // The box around everything drawn (zero when empty).
    Rect getDrawnBounds() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;

private:
    void line(const Vec2& from, const Vec2& to, const Color4F& color);

    float lineWidth_ = 1.f;
    std::vector<Triangle> triangles_;
    std::vector<Line> lines_;
    unsigned int revision_ = 0;
};

}  // namespace engine
