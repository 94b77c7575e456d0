#pragma once
// The renderer interface the Director draws through. The drawing module
// provides the real backends (GL and a recording one for tests); this header
// only fixes what the frame loop needs.
//
// Each frame with a renderer set: beginFrame(), then the running scene's
// visit(), then endFrame(). Draw commands are queued during the visit and the
// renderer sorts them stably by global z when the frame ends.

namespace engine {

// Custom event raised after the GL context was lost and rebuilt: listeners
// re-create their GL objects (programs, textures).
inline constexpr const char* EVENT_RENDERER_RECREATED = "engine_renderer_recreated";

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
