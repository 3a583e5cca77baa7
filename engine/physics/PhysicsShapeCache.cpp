/*
 * Loads named outlines from shape files into a map and builds a fresh body from an entry on each
 * request. Files are read into a local list first, so one that is refused leaves the loaded bodies
 * untouched.
 */
#include "engine/physics/PhysicsShapeCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "Physics";
}  // namespace

namespace engine {

PhysicsShapeCache& PhysicsShapeCache::getInstance() {
    static PhysicsShapeCache instance;
    // A static initialiser runs once, so the reset hook is added on the first call and not again.
    static const bool registered = [] {
        ResetRegistry::add("PhysicsShapeCache", [] { instance.removeAllShapes(); });
        return true;
    }();
    (void)registered;
    return instance;
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& path) {
    if (!FileUtils::getInstance().isFileExist(path)) {
        logAt(LogLevel::Warning, kLogTag, "PHYSICS: shape file '%s' not found", path.c_str());
        return false;
    }
    std::vector<ShapeFileBody> bodies;
    std::string error;
    if (!ShapeFile::read(Plist::readFile(path), bodies, error)) {
        logAt(LogLevel::Warning, kLogTag, "PHYSICS: shape file '%s' refused: %s", path.c_str(),
              error.c_str());
        return false;
    }
    for (auto& body : bodies) {
        // Copied before the move, which may leave body.name empty.
        std::string name = body.name;
        bodies_[name] = std::move(body);
    }
    return true;
}

PhysicsBody* PhysicsShapeCache::createBodyWithName(const std::string& name) const {
    auto it = bodies_.find(name);
    if (it == bodies_.end()) {
        logAt(LogLevel::Warning, kLogTag, "PHYSICS: no body named '%s' in the loaded shape files",
              name.c_str());
        return nullptr;
    }
    const ShapeFileBody& entry = it->second;
    // The anchor is a fraction of the size: (0.5, 0.5) of 100 by 60 gives (50, 30). Subtracting
    // that from the points puts the outline point (50, 30) at the body's origin.
    const Vec2 origin(entry.anchor.x * entry.size.width, entry.anchor.y * entry.size.height);
    PhysicsBody* body = PhysicsBody::create();
    for (const auto& polygon : entry.polygons) body->addPolygon(polygon, PhysicsMaterial{}, -origin);
    return body;
}

}  // namespace engine
