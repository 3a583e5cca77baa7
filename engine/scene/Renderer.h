#pragma once

namespace engine {

// Where a frame is drawn. The director visits the running scene with it once per frame; each
// node's draw() asks it for what it needs. Backends derive from it and add the drawing calls.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
};

}  // namespace engine
