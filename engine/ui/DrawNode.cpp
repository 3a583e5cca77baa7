/*
 * Collects shapes in node space as triangles and line segments, and turns them into renderer
 * vertices when drawn. Fills, dots and bands end in addTriangle, outlines end in line, and both
 * raise revision_. draw applies the node's matrix on the CPU, widens the lines into bands and
 * hands everything over in one call. Triangles go in before lines, so outlines lie over fills
 * whatever the order in which they were added.
 */
#include "engine/ui/DrawNode.h"

#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {

constexpr float kDegToRad = 0.01745329252f;
constexpr float kTwoPi = 6.28318530718f;

// Points run from `angle` degrees in equal steps, and the first is not repeated at the end, so
// callers close the ring. The scale is applied after the turn: `angle` moves the starting point
// along the ellipse but does not tilt it. Around (0, 0), radius 10, angle 0, four segments and
// scale (2, 1) give about (20, 0), (0, 10), (-20, 0) and (0, -10).
std::vector<Vec2> circlePoints(const Vec2& c, float radius, float angle, unsigned int segments, float sx,
                               float sy) {
    std::vector<Vec2> pts;
    if (segments == 0) return pts;
    const float step = kTwoPi / float(segments);
    const float start = angle * kDegToRad;
    for (unsigned int i = 0; i < segments; ++i) {
        // Computed from i rather than by repeated adding, so rounding errors do not pile up around
        // the circle.
        float a = start + step * float(i);
        pts.emplace_back(c.x + radius * std::cos(a) * sx, c.y + radius * std::sin(a) * sy);
    }
    return pts;
}

}  // namespace

DrawNode* DrawNode::create(float lineWidth) {
    auto* node = new (std::nothrow) DrawNode();
    if (node && node->initWithLineWidth(lineWidth)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawNode::initWithLineWidth(float lineWidth) {
    if (!Node::init()) return false;
    lineWidth_ = lineWidth;
    return true;
}

void DrawNode::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    triangles_.push_back({a, b, c});
    ++revision_;
}

void DrawNode::line(const Vec2& from, const Vec2& to, const Color4F& color) {
    // The width is stored with the line, so a later setLineWidth affects just the lines added
    // after it.
    lines_.push_back({{from, color}, {to, color}, lineWidth_});
    ++revision_;
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle({p1, color}, {p2, color}, {p3, color});
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0.f, 24, 1.f, 1.f, color);
}

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color) {
    // pointSize is the full side of a square: size 4 at (10, 10) covers (8, 8) to (12, 12).
    float h = pointSize * 0.5f;
    drawSolidRect(position - Vec2(h, h), position + Vec2(h, h), color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    line(from, to, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 d = (to - from).getNormalized();
    // The direction turned by a quarter and stretched to radius. From (0, 0) to (10, 0) with
    // radius 2 it is (0, 2), so the band spans y from -2 to 2, with flat ends at the two points.
    Vec2 n(-d.y * radius, d.x * radius);
    drawTriangle(from + n, from - n, to - n, color);
    drawTriangle(from + n, to - n, to + n, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, true,
             color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawSolidPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color);
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color) {
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) line(points[i], points[i + 1], color);
    // Two points already share their one line; closing them would draw it again backwards.
    if (closed && points.size() > 2) line(points.back(), points.front(), color);
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
    // A fan from the first point: five points give the triangles 0-1-2, 0-2-3 and 0-3-4. Writing i
    // + 1 < size() keeps an empty list from wrapping an unsigned size() - 1.
    for (size_t i = 1; i + 1 < points.size(); ++i) drawTriangle(points[0], points[i], points[i + 1], color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    drawSolidPoly(points, fillColor);
    if (borderWidth > 0.f && points.size() >= 2) {
        for (size_t i = 0; i < points.size(); ++i) {
            // The band is centred on the edge: a border of 4 reaches 2 outwards and 2 inwards over
            // the fill. The modulo joins the last point to the first.
            drawSegment(points[i], points[(i + 1) % points.size()], borderWidth * 0.5f, borderColor);
        }
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color) {
    auto pts = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    drawPoly(pts, true, color);
    if (drawLineToCenter && !pts.empty()) line(pts.front(), center, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               float scaleX, float scaleY, const Color4F& color) {
    auto pts = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    for (size_t i = 0; i < pts.size(); ++i) drawTriangle(center, pts[i], pts[(i + 1) % pts.size()], color);
}

void DrawNode::clear() {
    triangles_.clear();
    lines_.clear();
    ++revision_;
}

Rect DrawNode::getDrawnBounds() const {
    // Until the first point arrives the limits mean nothing; starting from zero would stretch the
    // box to the origin. Line ends are counted without their width.
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto add = [&](const Vec2& p) {
        if (!any) {
            minX = maxX = p.x, minY = maxY = p.y, any = true;
            return;
        }
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (const auto& t : triangles_)
        for (const auto& v : t) add(v.position);
    for (const auto& l : lines_) add(l.from.position), add(l.to.position);
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& m) {
    if (triangles_.empty() && lines_.empty()) return;
    std::vector<Renderer::Vertex> v;
    // Room for the largest case, six vertices a line; lines of no length add none.
    v.reserve(triangles_.size() * 3 + lines_.size() * 6);
    for (const Triangle& t : triangles_)
        for (const Vertex& p : t)
            v.push_back(Renderer::Vertex{m.apply(p.position), Renderer::tinted(p.color, *this), Vec2()});
    // One output pixel in points: 0.5 at two pixels per point. The lower bound keeps the division
    // from a zero.
    const float minWidth = 1.f / std::max(1e-6f, renderer.getPixelsPerPoint());
    for (const Line& line : lines_) {
        // A band of the line's width, at least one output pixel wide.
        const Vec2 a = m.apply(line.from.position), b = m.apply(line.to.position);
        const Vec2 d(b.x - a.x, b.y - a.y);
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Without a length there is no direction to build the band on, and the division below
        // would be by zero.
        if (len <= 0.f) continue;
        // The width is applied after the transform, so scaling the node does not thicken its
        // lines.
        const float half = std::max(line.width, minWidth) / 2.f;
        const Vec2 n(-d.y / len * half, d.x / len * half);
        const Color4B ca = Renderer::tinted(line.from.color, *this),
                      cb = Renderer::tinted(line.to.color, *this);
        const Renderer::Vertex p0{Vec2(a.x + n.x, a.y + n.y), ca, Vec2()},
            p1{Vec2(a.x - n.x, a.y - n.y), ca, Vec2()};
        const Renderer::Vertex p2{Vec2(b.x + n.x, b.y + n.y), cb, Vec2()},
            p3{Vec2(b.x - n.x, b.y - n.y), cb, Vec2()};
        // p0 and p1 are the corners at the start, p2 and p3 those at the end; the two triangles
        // share the edge p1-p2.
        v.insert(v.end(), {p0, p1, p2, p2, p1, p3});
    }
    renderer.drawTriangles(nullptr, v.data(), v.size());
}

}  // namespace engine
