/*
 * Draws anti-aliased shapes into RGBA images. paintShape sets up a ShapeField for the box and asks
 * it, at each pixel centre, for a distance to the outline: negative inside, positive outside. That
 * distance becomes a coverage from 0 to 1, and Image::blend composites the colour with it.
 * Coordinates passed to the field are relative to the box centre, with y growing downwards.
 * Polygon and polyline points are kept in a unit box and scaled to the half-width and half-height.
 */
#include "Raster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace assetgen {

// Takes #rrggbb or #rrggbbaa; without the last pair alpha is 255. The digits are checked first, so
// out is untouched on failure.
bool parseColor(const std::string& text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    auto byte = [&](size_t i) {
        return static_cast<uint8_t>(std::strtol(text.substr(i, 2).c_str(), nullptr, 16));
    };
    out.r = byte(1);
    out.g = byte(3);
    out.b = byte(5);
    out.a = text.size() == 9 ? byte(7) : 255;
    return true;
}

// Source-over compositing with straight alpha, where coverage scales the source's alpha. Opaque
// red at coverage 0.5 over opaque black gives red 127.5, rounded to 128, and alpha 255; over a
// fully transparent pixel it gives red 255 and alpha 128.
void Image::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.f) return;
    float sa = std::min(coverage, 1.f) * c.a / 255.f;
    // Leaving here keeps oa above zero, which the division in mix depends on.
    if (sa <= 0.f) return;
    uint8_t* d = at(x, y);
    float da = d[3] / 255.f;
    float oa = sa + da * (1.f - sa);
    auto mix = [&](float s, float dc) { return (s * sa + dc * da * (1.f - sa)) / oa; };
    d[0] = static_cast<uint8_t>(std::lround(mix(c.r, d[0])));
    d[1] = static_cast<uint8_t>(std::lround(mix(c.g, d[1])));
    d[2] = static_cast<uint8_t>(std::lround(mix(c.b, d[2])));
    d[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
}

// Replaces pixels, alpha included, instead of blending them. Parts of src that fall outside this
// image are skipped, so x and y may be negative.
void Image::copyFrom(const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        if (y + row < 0 || y + row >= height) continue;
        for (int col = 0; col < src.width; ++col) {
            if (x + col < 0 || x + col >= width) continue;
            std::copy_n(src.at(col, row), 4, at(x + col, y + row));
        }
    }
}

namespace {

struct P {
    float x, y;
};

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// bx and by are half sizes. With a 10 by 5 box, (13, 9) lies 3 and 4 beyond the sides, so the
// distance is 5; the centre gives -5, the way to the nearest side.
float sdBox(float px, float py, float bx, float by) {
    float qx = std::fabs(px) - bx, qy = std::fabs(py) - by;
    return length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
}

// Shrinks the box by r and then grows the result by r, which rounds the corners without changing
// the outer size. The radius is capped so that the inner box cannot turn negative.
float sdRoundBox(float px, float py, float bx, float by, float r) {
    r = std::min({r, bx, by});
    return sdBox(px, py, bx - r, by - r) - r;
}

// Exact for a circle but an approximation for other ellipses: with half-axes 20 and 10, the point
// (30, 0) gives (1.5 - 1) * 10 = 5, though it is 10 away. The outline itself is still exactly at
// zero.
float sdEllipse(float px, float py, float a, float b) {
    if (a <= 0.f || b <= 0.f) return 1e9f;
    float k = length(px / a, py / b);
    return (k - 1.f) * std::min(a, b);
}

float sdSegment(float px, float py, P a, P b) {
    float bax = b.x - a.x, bay = b.y - a.y;
    float pax = px - a.x, pay = py - a.y;
    // h is how far along the segment the nearest point lies; clamping makes points past an end
    // measure to that end.
    float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.f, 1.f);
    return length(pax - bax * h, pay - bay * h);
}

// Keeps the smallest squared distance to an edge and takes one root at the end. j trails i and
// starts at the last point, so the outline closes itself. v must not be empty.
float sdPolygon(float px, float py, const std::vector<P>& v) {
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        // Flips the sign for each edge that a horizontal ray from the point crosses. An odd number
        // of crossings means inside, whichever way round the points run.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Unlike sdPolygon this leaves the line open and gives an unsigned distance; the caller subtracts
// the stroke's half-width.
float sdPolyline(float px, float py, const std::vector<P>& v) {
    float d = 1e9f;
    for (size_t i = 1; i < v.size(); ++i) d = std::min(d, sdSegment(px, py, v[i - 1], v[i]));
    return d;
}

// Works on its own copy, so the shared unit points stay as they are for the next shape.
std::vector<P> scaled(std::vector<P> v, float hw, float hh) {
    for (auto& p : v) {
        p.x *= hw;
        p.y *= hh;
    }
    return v;
}

const std::vector<P>& starPoints() {
    static const std::vector<P> pts = [] {
        std::vector<P> v;
        for (int i = 0; i < 10; ++i) {
            // Starts at the top and turns 36 degrees a step, with odd points on the inner radius.
            float a = -static_cast<float>(M_PI) / 2.f + i * static_cast<float>(M_PI) / 5.f;
            float r = i % 2 ? 0.45f : 1.f;
            // The shift of 0.08 centres the star better, because its lower tips reach only 0.81
            // down while the top one reaches 1 up.
            v.push_back({r * std::cos(a), r * std::sin(a) + 0.08f});
        }
        return v;
    }();
    return pts;
}

const std::vector<P>& heartPoints() {
    static const std::vector<P> pts = [] {
        std::vector<P> v;
        for (int i = 0; i < 72; ++i) {
            float t = i * 2.f * static_cast<float>(M_PI) / 72.f;
            float x = 16.f * std::pow(std::sin(t), 3.f);
            float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
            // The minus sign turns the curve over, as y grows downwards here. At i = 36 the
            // curve's y is -17, which gives (0, 1), the tip at the bottom of the box.
            v.push_back({x / 16.5f, -(y + 2.5f) / 14.5f});
        }
        return v;
    }();
    return pts;
}

// Keep this in step with the table in ShapeField: apart from "none", a name listed here but absent
// there passes isKnownShape and draws nothing.
const std::set<std::string> kShapes = {"rect",      "round",        "pill",          "circle",   "ring",
                                       "star",      "diamond",      "tri-up",        "tri-down", "tri-left",
                                       "tri-right", "chevron-left", "chevron-right", "plus",     "cross",
                                       "check",     "heart",        "none"};

}  // namespace

bool isKnownShape(const std::string& shape) {
    return kShapes.count(shape) != 0;
}

namespace {

// The distance field of one shape in one box, set up once and asked per pixel.
class ShapeField {
public:
    ShapeField(const std::string& shape, float hw, float hh, float radius, float ringWidth)
        : hw_(hw), hh_(hh), m_(std::min(hw, hh)) {
        // A negative radius or ring width asks for a share of the smaller half size. In a field
        // with half sizes 20 and 10 the defaults are a radius of 4 and a ring of 2, and the
        // stroke's half-width is 1.6.
        radius_ = radius < 0 ? m_ * 0.4f : radius;
        ring_ = ringWidth < 0 ? m_ * 0.2f : ringWidth;
        stroke_ = m_ * 0.16f;  // half-width of the stroked shapes
        static const std::map<std::string, std::pair<Kind, std::vector<P>>> table = {
            {"rect", {Kind::Rect, {}}},
            {"round", {Kind::Round, {}}},
            {"pill", {Kind::Pill, {}}},
            {"circle", {Kind::Circle, {}}},
            {"ring", {Kind::Ring, {}}},
            {"plus", {Kind::Plus, {}}},
            {"cross", {Kind::Cross, {}}},
            {"star", {Kind::Polygon, starPoints()}},
            {"heart", {Kind::Polygon, heartPoints()}},
            {"diamond", {Kind::Polygon, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}}},
            {"tri-up", {Kind::Polygon, {{0, -1}, {1, 1}, {-1, 1}}}},
            {"tri-down", {Kind::Polygon, {{-1, -1}, {1, -1}, {0, 1}}}},
            {"tri-left", {Kind::Polygon, {{1, -1}, {1, 1}, {-1, 0}}}},
            {"tri-right", {Kind::Polygon, {{-1, -1}, {1, 0}, {-1, 1}}}},
            {"chevron-left", {Kind::Polyline, {{0.4f, -0.8f}, {-0.4f, 0}, {0.4f, 0.8f}}}},
            {"chevron-right", {Kind::Polyline, {{-0.4f, -0.8f}, {0.4f, 0}, {-0.4f, 0.8f}}}},
            {"check", {Kind::Polyline, {{-0.75f, 0.f}, {-0.2f, 0.55f}, {0.8f, -0.6f}}}},
        };
        auto it = table.find(shape);
        // kind_ stays None for a name outside the table, so the field reports a huge distance and
        // nothing is painted.
        if (it == table.end()) return;
        kind_ = it->second.first;
        points_ = scaled(it->second.second, hw, hh);
    }

    float operator()(float px, float py) const {
        switch (kind_) {
            case Kind::None:
                return 1e9f;
            case Kind::Rect:
                return sdBox(px, py, hw_, hh_);
            case Kind::Round:
                return sdRoundBox(px, py, hw_, hh_, radius_);
            case Kind::Pill:
                return sdRoundBox(px, py, hw_, hh_, m_);
            case Kind::Circle:
                return sdEllipse(px, py, hw_, hh_);
            case Kind::Ring:
                // Folds the ellipse's distance around the middle of the band, so the ring lies
                // inside the outer edge. With a width of 4, distances 0 and -4 both become 0, and
                // -2 becomes -2.
                return std::fabs(sdEllipse(px, py, hw_, hh_) + ring_ / 2.f) - ring_ / 2.f;
            case Kind::Polygon:
                return sdPolygon(px, py, points_);
            case Kind::Polyline:
                return sdPolyline(px, py, points_) - stroke_;
            case Kind::Plus:
                // The smaller of two distances joins the two bars into one shape.
                return std::min(sdBox(px, py, hw_, stroke_), sdBox(px, py, stroke_, hh_));
            case Kind::Cross: {
                float c = std::sqrt(0.5f);
                // Turns the point by 45 degrees and measures it against an upright plus. A bar's
                // corner, at 1.25 and 0.16 of m_, turns back to (1.25 + 0.16) * 0.707, about 0.997
                // of m_, so the arms just fit the box.
                float rx = (px + py) * c, ry = (py - px) * c, arm = m_ * 1.25f;
                return std::min(sdBox(rx, ry, arm, stroke_), sdBox(rx, ry, stroke_, arm));
            }
        }
        return 1e9f;
    }

private:
    enum class Kind { None, Rect, Round, Pill, Circle, Ring, Polygon, Polyline, Plus, Cross };
    Kind kind_ = Kind::None;
    float hw_, hh_, m_, radius_ = 0.f, ring_ = 0.f, stroke_ = 0.f;
    std::vector<P> points_;
};

}  // namespace

void paintShape(Image& image, float x, float y, float w, float h, const ShapeStyle& style) {
    if (style.shape == "none") return;
    float hw = w / 2.f, hh = h / 2.f, cx = x + hw, cy = y + hh;
    // Inset by half a pixel so that the edge's anti-aliasing stays inside the box.
    ShapeField field(style.shape, hw - 0.5f, hh - 0.5f, style.radius, style.ringWidth);
    // The loops cover just the pixels that the box and the image share, so a box partly or wholly
    // outside the image is allowed.
    int x0 = std::max(0, static_cast<int>(std::floor(x))),
        x1 = std::min(image.width, static_cast<int>(std::ceil(x + w)));
    int y0 = std::max(0, static_cast<int>(std::floor(y))),
        y1 = std::min(image.height, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        // Gradients run from top to bottom and are sampled at pixel centres: a box 4 high starting
        // at y = 0 gets 0.125, 0.375, 0.625 and 0.875. A box at most 1 high takes the first
        // colour.
        float t = h > 1.f ? std::clamp((py + 0.5f - y) / h, 0.f, 1.f) : 0.f;
        Rgba fill = style.fill;
        if (style.gradient) {
            auto lerp = [t](uint8_t a, uint8_t b) {
                return static_cast<uint8_t>(std::lround(a + (b - a) * t));
            };
            fill = {lerp(style.fill.r, style.fill2.r), lerp(style.fill.g, style.fill2.g),
                    lerp(style.fill.b, style.fill2.b), lerp(style.fill.a, style.fill2.a)};
        }
        for (int px = x0; px < x1; ++px) {
            float d = field(px + 0.5f - cx, py + 0.5f - cy);
            // A pixel whose centre lies on the outline is half covered; half a pixel inside it is
            // full, and half a pixel outside it is skipped.
            float outer = std::clamp(0.5f - d, 0.f, 1.f);
            if (outer <= 0.f) continue;
            if (style.borderWidth <= 0.f) {
                image.blend(px, py, fill, outer);
                continue;
            }
            // The border lies inside the outline. With a width of 3, a pixel at d = -1 is pure
            // border, one at -3 is an even mix, and from -3.5 inwards it is pure fill.
            float inner = std::clamp(0.5f - (d + style.borderWidth), 0.f, 1.f);
            float k = inner / outer;
            auto mix = [k](uint8_t a, uint8_t b) {
                return static_cast<uint8_t>(std::lround(a + (b - a) * k));
            };
            Rgba c{mix(style.border.r, fill.r), mix(style.border.g, fill.g), mix(style.border.b, fill.b),
                   mix(style.border.a, fill.a)};
            // Border and fill are mixed first and blended once with the outer coverage, so the
            // background does not show through where they meet.
            image.blend(px, py, c, outer);
        }
    }
}

}  // namespace assetgen
