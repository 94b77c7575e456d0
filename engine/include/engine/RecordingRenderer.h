#pragma once
// The recording backend: draws nothing and keeps, in order, what each command
// of the last frame would have drawn. Tests assert on it; the queue, sorting
// and grouping are the same as the GL backend's.

#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/ShaderProgram.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    RecordingRenderer();
    ~RecordingRenderer() override;

    struct Entry {
        enum class Kind { Draw, StencilBegin, StencilApply, StencilEnd, TargetBegin, TargetEnd } kind = Kind::Draw;
        Node* node = nullptr;             // not retained: compare, don't dereference after the frame
        Texture2D* texture = nullptr;
        ShaderProgram* program = nullptr;  // the program drawn with (the default one when the node has none)
        ProgramState* programState = nullptr;
        std::vector<std::pair<std::string, UniformValue>> uniforms;  // copied at draw time
        Mat4 transform;
        Color4B color;
        BlendFunc blend;
        Primitive primitive = Primitive::Triangles;
        std::vector<Vertex> vertices;
        size_t indexCount = 0;
        bool inverted = false;            // stencil steps
        RenderTarget* target = nullptr;   // target steps
        size_t batch = 0;                 // draws: which batch of the frame (from 0); equal ones share a draw call
    };

    // What the last finished frame drew (the current one while drawing).
    const std::vector<Entry>& getEntries() const { return _entries; }
    // Only the draw entries.
    std::vector<const Entry*> getDraws() const;
    // The draws of one node, in order.
    std::vector<const Entry*> getDrawsOf(const Node* node) const;
    size_t getFrameCount() const { return _frames; }
    // Passes drawn outside a frame (render textures) are added to the list
    // and stay until the next frame begins or clear() is called.
    void clear() { _entries.clear(); }

    Image* newImageFromTarget(RenderTarget* target, bool flipped = true) override;

protected:
    void onBeginFrame() override;
    void onEndFrame() override;
    void drawTriangles(const TrianglesDraw& draw, bool newBatch) override;
    void stencilStep(StencilStep step, bool inverted, float alphaThreshold) override;
    void beginTargetPass(RenderTarget* target, bool clear, const Color4F& clearColor) override;
    void endTargetPass(RenderTarget* target) override;

private:
    std::vector<Entry> _entries;
    std::vector<std::pair<RenderTarget*, Color4F>> _clearColors;
    size_t _frames = 0;
    size_t _batches = 0;
};

}  // namespace engine
