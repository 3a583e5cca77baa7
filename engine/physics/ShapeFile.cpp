/*
 * Turns a parsed plist into shape-file bodies, checking each value before it is stored. read()
 * walks the 'bodies' dict and hands each entry to readBody, which checks size, anchor and polygons
 * in that order and uses readPoint for the coordinates. The first failure ends the reading, with a
 * message that is built up from body to polygon to corner.
 */
#include "engine/physics/ShapeFile.h"

#include <cmath>

#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Far beyond any image; keeps the arithmetic finite.
constexpr float kMaxExtent = 1e5f;

// Leaves `point` untouched on failure. Finite values are guaranteed on success, so callers need
// only check ranges.
bool readPoint(const PlistValue& value, Vec2& point) {
    if (value.type() != PlistValue::Type::String) return false;
    const auto parsed = Plist::parsePoint(value.asString());
    if (!parsed || !std::isfinite(parsed->x) || !std::isfinite(parsed->y)) return false;
    point = *parsed;
    return true;
}

bool readBody(const std::string& name, const PlistValue& entry, ShapeFileBody& body, std::string& error) {
    const std::string where = "body '" + name + "'";
    if (!entry.isDict()) {
        error = where + " is not a dict";
        return false;
    }
    const auto size = entry["size"].type() == PlistValue::Type::String
                          ? Plist::parseSize(entry["size"].asString())
                          : std::nullopt;
    // The comparisons are written negated so that NaN fails them too: NaN > 0 is false, which
    // rejects the size. Zero is rejected, and exactly kMaxExtent is accepted.
    if (!size || !(size->width > 0.f) || !(size->height > 0.f) || !(size->width <= kMaxExtent) ||
        !(size->height <= kMaxExtent)) {
        error = where + ": size must be a positive {w,h}";
        return false;
    }
    Vec2 anchor;
    if (!readPoint(entry["anchor"], anchor) || anchor.x < 0.f || anchor.x > 1.f || anchor.y < 0.f ||
        anchor.y > 1.f) {
        error = where + ": anchor must be {x,y} with both in 0..1";
        return false;
    }
    const PlistValue& polygons = entry["polygons"];
    if (!polygons.isArray() || polygons.size() == 0 || polygons.size() > ShapeFile::kMaxPolygons) {
        error = where + ": polygons must be an array of 1 to " + std::to_string(ShapeFile::kMaxPolygons);
        return false;
    }
    // Filling starts before the polygons are checked, so a failure further down leaves `body` half
    // filled; read() then discards it.
    body.name = name;
    body.size = *size;
    body.anchor = anchor;
    body.polygons.clear();
    for (size_t i = 0; i < polygons.size(); ++i) {
        // Indexes in messages count from 0: a bad third corner in the first outline reads "body
        // 'obstacle_7' polygon 0 corner 2: not a finite {x,y}".
        const std::string at = where + " polygon " + std::to_string(i);
        const PlistValue& corners = polygons[i];
        if (!corners.isArray() || corners.size() < 3 || corners.size() > ShapeFile::kMaxCorners) {
            error = at + ": needs 3 to " + std::to_string(ShapeFile::kMaxCorners) + " corners";
            return false;
        }
        std::vector<Vec2> outline(corners.size());
        for (size_t c = 0; c < corners.size(); ++c) {
            // Corners are held to kMaxExtent, not to the image: with size {240,240}, a corner at
            // {-10,300} passes this check.
            if (!readPoint(corners[c], outline[c]) || std::fabs(outline[c].x) > kMaxExtent ||
                std::fabs(outline[c].y) > kMaxExtent) {
                error = at + " corner " + std::to_string(c) + ": not a finite {x,y}";
                return false;
            }
        }
        if (!isConvexPolygon(outline)) {
            error = at + ": not a convex outline with some area";
            return false;
        }
        body.polygons.push_back(std::move(outline));
    }
    return true;
}

}  // namespace

bool ShapeFile::read(const PlistValue& root, std::vector<ShapeFileBody>& bodies, std::string& error) {
    // Emptied here and again on a bad body, so the caller gets either the whole file or nothing.
    // `error` is written only on failure.
    bodies.clear();
    if (!root.isDict() || !root["bodies"].isDict()) {
        error = "no 'bodies' dict";
        return false;
    }
    const PlistValue& entries = root["bodies"];
    if (entries.size() == 0 || entries.size() > kMaxBodies) {
        error = "'bodies' must hold 1 to " + std::to_string(kMaxBodies) + " bodies";
        return false;
    }
    const auto& names = entries.keys();
    for (size_t i = 0; i < names.size(); ++i) {
        ShapeFileBody body;
        // Names and children are matched by index.
        if (!readBody(names[i], entries.children()[i], body, error)) {
            bodies.clear();
            return false;
        }
        bodies.push_back(std::move(body));
    }
    return true;
}

}  // namespace engine
