#pragma once
// The renderer: nodes queue draw commands during the visit, and at the end of
// the frame the renderer sorts them and hands them to its backend.
//
// Draw order: commands are sorted stably by the global z of the node that
// queued them, so equal global z keeps the visit (tree) order. Groups (a
// clipping node's content, a render texture's pass) are one entry in the queue
// around them, sorted by the group's global z, and sorted the same way inside.
//
// Batches: consecutive draws (in that order) that `canBatch` says agree go
// out in one draw call: same texture, program, blend, primitive (and line
// width or point size), uniform values (the same program state, or states of
// one program holding equal values), both placed in world space, 65535
// vertices at most. Stencil steps and render passes end a batch. So sprites,
// labels of one atlas page, nine-slice images and particles that follow each
// other draw together, and draw order never changes.
//
// Backends: GLRenderer (OpenGL ES 2, in a window or offscreen) and
// RecordingRenderer (keeps what was drawn, for tests). Both share this queue
// and its batching. Engine thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class Texture2D;
class ProgramState;
class ShaderProgram;
class Image;

// Dispatched (as a custom event) after the GL context was made anew, so every
// GPU object of the old one is gone. Programs rebuild lazily; listeners re-apply.
inline constexpr const char* EVENT_RENDERER_RECREATED = "engine_renderer_recreated";

// One vertex: position (world space, or node space for MVP programs), colour
// (straight alpha), texture coordinate.
struct Vertex {
    float x = 0, y = 0, z = 0;
    Color4B color;
    float u = 0, v = 0;
};

// An offscreen target: a colour texture (owned by whoever made the target)
// and the backend's framebuffer for it. RenderTexture wraps one.
struct RenderTarget {
    Texture2D* texture = nullptr;
    int width = 0;
    int height = 0;
    uint32_t framebuffer = 0;   // backend handles
    uint32_t depthStencil = 0;
    uint64_t generation = 0;
    ~RenderTarget();
};

enum class Primitive : uint8_t { Triangles, Lines, Points };

// What a node hands to the renderer for one draw.
struct TrianglesDraw {
    Node* node = nullptr;            // for the recording and for debugging only
    Texture2D* texture = nullptr;    // null: a 1x1 white texture
    ProgramState* programState = nullptr;  // null: the default no-MVP program
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Primitive primitive = Primitive::Triangles;
    float lineWidth = 1;             // lines
    float pointSize = 1;             // points
    Mat4 transform;                  // node to world (model-view)
    Color4B color;                   // the node's displayed colour and opacity
    // Vertices and indices; for a non-MVP program the vertices are already
    // in world space (the renderer never transforms them).
    const Vertex* vertices = nullptr;
    size_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    size_t indexCount = 0;
};

// Stencil steps of a clipping node (nested up to 8 deep, one bit a level).
enum class StencilStep : uint8_t {
    Begin,  // start writing the next stencil bit; what follows is the stencil shape
    Apply,  // the shape is done; what follows draws only inside (or outside, inverted)
    End,    // back to the enclosing level
};

class Renderer {
public:
    virtual ~Renderer();

    // Called by the Director around the scene's visit.
    virtual void beginFrame();
    virtual void endFrame();
    bool isInFrame() const { return _inFrame; }

    // --- used by nodes while visiting ---
    // Copies the vertices; the command is sorted by `globalZ`.
    void addTriangles(const TrianglesDraw& draw, float globalZ);
    void addStencilStep(StencilStep step, float globalZ, bool inverted = false, float alphaThreshold = 1);
    // A group: commands until popGroup go as one entry, sorted by global z
    // among themselves (or kept in visit order with sortByZ false).
    void pushGroup(float globalZ, bool sortByZ = true);
    void popGroup();
    // A render pass into a target texture (a group drawn into it). Outside a
    // frame the pass is drawn as soon as it ends.
    void beginTarget(RenderTarget* target, float globalZ, bool clear, const Color4F& clearColor);
    void endTarget();

    // The projection of the design space: (0,0) at the lower left of the
    // visible area, `visibleSize` at the upper right, over the whole frame.
    // Until this is called, beginFrame follows the Director's view each
    // frame: its design size over its viewport (the whole frame for the
    // fixed-width policy; a centred part for SHOW_ALL), or 1280 x 720 over
    // the whole frame without a view.
    void setVisibleSize(const Size& visibleSize);
    const Mat4& getProjection() const { return _projection; }
    const Size& getVisibleSize() const { return _visibleSize; }
    // The target's pixels as an image (top row first, or bottom row first
    // when `flipped` is false); null without pixels. The recording backend
    // gives an image of the target's size in its last clear colour.
    virtual Image* newImageFromTarget(RenderTarget* target, bool flipped = true) = 0;
    // The frame's pixels as an image (top row first); null when the backend has none.
    virtual Image* newImageFromFrame() { return nullptr; }

    // Number of draw commands of the last frame (after sorting).
    size_t getDrawnCommandCount() const { return _lastCommandCount; }
    // Number of batches (draw calls of a GL backend) of the last frame.
    size_t getBatchCount() const { return _lastBatchCount; }
    // Whether `next`, drawn right after `prev`, joins its batch, which holds
    // `batchVertices` vertices so far.
    static bool canBatch(const TrianglesDraw& prev, const TrianglesDraw& next, size_t batchVertices);

    // Clear colour of every frame (default opaque black).
    void setClearColor(const Color4F& c);
    const Color4F& getClearColor() const { return _clearColor; }

protected:
    Renderer();

    struct Command {
        enum class Kind : uint8_t { Triangles, Stencil, Group, Target } kind = Kind::Triangles;
        float globalZ = 0;
        size_t order = 0;          // place in its group's queue: ties in z keep it
        TrianglesDraw draw;        // vertices/indices point into the frame arrays via offsets
        size_t firstVertex = 0;
        size_t firstIndex = 0;
        StencilStep stencil = StencilStep::Begin;
        bool inverted = false;
        float alphaThreshold = 1;
        size_t group = 0;          // Group/Target: index into _groups
        RenderTarget* target = nullptr;
        bool clear = false;
        Color4F clearColor;
    };

    // --- the backend's part ---
    virtual void onBeginFrame() {}
    virtual void onEndFrame() {}
    // Draws one command; vertices and indices are resolved. `newBatch`: it
    // does not join the draws before it (flush them first).
    virtual void drawTriangles(const TrianglesDraw& draw, bool newBatch) = 0;
    virtual void stencilStep(StencilStep step, bool inverted, float alphaThreshold) = 0;
    virtual void beginTargetPass(RenderTarget* target, bool clear, const Color4F& clearColor) = 0;
    virtual void endTargetPass(RenderTarget* target) = 0;
    // Called after each group's commands so a batching backend can flush.
    virtual void flush() {}

    void executeGroup(size_t group);
    // Ends the open batch and lets the backend flush it.
    void breakBatch();

    void applyVisibleSize(const Size& visibleSize);

    Mat4 _projection;
    Size _visibleSize{1280, 720};
    // Where the design area lies in the frame, as fractions of the frame.
    Rect _viewportFraction{0, 0, 1, 1};
    bool _followDirector = true;

private:
    void addCommand(Command&& c);
    void resetQueues();
    size_t newGroup(bool sortByZ);

    // Groups of this frame are the first _groupsUsed; the rest keep their
    // capacity for the next frames.
    std::vector<std::vector<Command>> _groups;
    std::vector<bool> _groupSorted;
    size_t _groupsUsed = 0;
    std::vector<size_t> _groupStack;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    bool _inFrame = false;
    size_t _commandCount = 0;
    size_t _lastCommandCount = 0;
    TrianglesDraw _batchLast;  // the last draw of the open batch
    bool _batchOpen = false;
    size_t _batchVertices = 0;
    size_t _batchCount = 0;
    size_t _lastBatchCount = 0;
    Color4F _clearColor{0, 0, 0, 1};
    std::vector<std::pair<size_t, RenderTarget*>> _targetStack;
};

}  // namespace engine
