// The shape-file reader on arbitrary bytes, and every body it accepts built into a world and stepped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeFile.h"
#include "engine/scene/Scene.h"

// Turns accepted input into physics bodies, puts them on nodes in one scene and runs a single step
// of 1/30 second. The scene is entered, left and cleaned up by hand, because no director runs it
// here. A polygon that the reader accepted but the body refuses is a trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    static bool quiet = (setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::vector<ShapeFileBody> bodies;
    std::string error;
    if (!ShapeFile::read(Plist::parse(reinterpret_cast<const char*>(data), size), bodies, error)) return 0;
    RefPtr<Scene> scene = Scene::createWithPhysics();
    scene->onEnter();
    for (const auto& entry : bodies) {
        // The anchor is a share of the size: (0.5, 0.5) on a 100 by 40 body gives the origin (50,
        // 20), and the offset -origin moves that point to (0, 0).
        const Vec2 origin(entry.anchor.x * entry.size.width, entry.anchor.y * entry.size.height);
        PhysicsBody* body = PhysicsBody::create();
        for (const auto& polygon : entry.polygons) {
            if (!body->addPolygon(polygon, PhysicsMaterial{}, -origin))
                __builtin_trap();  // read() vouched for it
        }
        Node* node = Node::create();
        node->setPhysicsBody(body);
        scene->addChild(node);
    }
    scene->getPhysicsWorld()->update(1.f / 30.f);
    scene->onExit();
    scene->cleanup();
    // No main loop drains the pool here, so autoreleased objects would pile up from input to
    // input.
    AutoreleasePool::getInstance().clear();
    return 0;
}
