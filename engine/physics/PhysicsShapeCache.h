#pragma once

#include <map>
#include <string>

#include "engine/physics/ShapeFile.h"

namespace engine {

class PhysicsBody;

// Named bodies read from shape files (format in ShapeFile.h), built on request to fit a sprite of
// the image they were drawn over (the body's origin at the sprite's anchor).
class PhysicsShapeCache {
public:
    static PhysicsShapeCache& getInstance();

    // Adds the file's bodies; a later file's body replaces one of the same name. A missing or
    // malformed file adds nothing, logs why and returns false.
    bool addShapesWithFile(const std::string& path);
    // A new dynamic body with the named shapes and the default material; null (and a log line)
    // for a name no loaded file gave.
    PhysicsBody* createBodyWithName(const std::string& name) const;

    bool hasBody(const std::string& name) const { return bodies_.count(name) != 0; }
    // Forgets every body.
    void removeAllShapes() { bodies_.clear(); }

private:
    PhysicsShapeCache() = default;

    std::map<std::string, ShapeFileBody> bodies_;
};

}  // namespace engine
