/*
 * Logs what the renderer hooks are asked to draw as a list of entries, in execution order, instead
 * of sending it to a GPU. The list is emptied when a frame begins and stays readable after it
 * ends; a target pass run between frames adds to it. Clear colours are kept per target across
 * frames, and images read back from a target are made from them alone.
 */
#include "engine/RecordingRenderer.h"

#include <vector>

#include "engine/Image.h"
#include "engine/Texture2D.h"

namespace engine {

RecordingRenderer::RecordingRenderer() = default;
RecordingRenderer::~RecordingRenderer() = default;

void RecordingRenderer::onBeginFrame()
{
    _entries.clear();
    _batches = 0;
}

void RecordingRenderer::onEndFrame()
{
    ++_frames;
}

void RecordingRenderer::drawTriangles(const TrianglesDraw& d, bool newBatch)
{
    // The count is raised before the index is taken, so the first draw gets batch 0, a draw that
    // joins it gets 0 too, and the next new batch gets 1.
    if (newBatch || _entries.empty()) ++_batches;
    Entry e;
    e.batch = _batches - 1;
    e.kind = Entry::Kind::Draw;
    e.node = d.node;
    e.texture = d.texture;
    e.programState = d.programState;
    // A draw without a state is logged with the default program, while programState stays null.
    e.program = d.programState ? d.programState->getProgram()
                               : ShaderCache::getInstance()->getProgram(ShaderProgram::POSITION_TEXTURE_COLOR_NO_MVP);
    if (d.programState) e.uniforms = d.programState->getUniformValues();
    e.transform = d.transform;
    e.color = d.color;
    e.blend = d.blend;
    e.primitive = d.primitive;
    // Copied, because the renderer's frame arrays behind d.vertices are emptied once the queue has
    // run.
    e.vertices.assign(d.vertices, d.vertices + d.vertexCount);
    e.indexCount = d.indexCount;
    _entries.push_back(std::move(e));
}

void RecordingRenderer::stencilStep(StencilStep step, bool inverted, float)
{
    Entry e;
    e.kind = step == StencilStep::Begin   ? Entry::Kind::StencilBegin
             : step == StencilStep::Apply ? Entry::Kind::StencilApply
                                          : Entry::Kind::StencilEnd;
    e.inverted = inverted;
    _entries.push_back(std::move(e));
}

void RecordingRenderer::beginTargetPass(RenderTarget* target, bool clear, const Color4F& clearColor)
{
    Entry e;
    e.kind = Entry::Kind::TargetBegin;
    e.target = target;
    _entries.push_back(std::move(e));
    if (!clear) return;
    // One pair per target: a repeated clear overwrites the old colour. The pointer serves only as
    // a key here.
    for (auto& [t, c] : _clearColors)
        if (t == target) {
            c = clearColor;
            return;
        }
    _clearColors.emplace_back(target, clearColor);
}

void RecordingRenderer::endTargetPass(RenderTarget* target)
{
    Entry e;
    e.kind = Entry::Kind::TargetEnd;
    e.target = target;
    _entries.push_back(std::move(e));
}

// Fills the image with the target's last clear colour, or transparent black if it never had one;
// logged draws do not show. The flip flag changes nothing in a one-colour image. The caller owns
// the result.
Image* RecordingRenderer::newImageFromTarget(RenderTarget* target, bool)
{
    if (!target || target->width <= 0 || target->height <= 0) return nullptr;
    Color4F c(0, 0, 0, 0);
    for (auto& [t, cc] : _clearColors)
        if (t == target) c = cc;
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
    auto to8 = [](float v) { return static_cast<uint8_t>(clampf(v, 0.f, 1.f) * 255.f + 0.5f); };
    size_t n = static_cast<size_t>(target->width) * static_cast<size_t>(target->height);
    std::vector<uint8_t> px(n * 4);
    for (size_t i = 0; i < n; ++i) {
        px[i * 4] = to8(c.r);
        px[i * 4 + 1] = to8(c.g);
        px[i * 4 + 2] = to8(c.b);
        px[i * 4 + 3] = to8(c.a);
    }
    auto* img = new Image();
    img->initWithRawData(px.data(), px.size(), target->width, target->height);
    return img;
}

std::vector<const RecordingRenderer::Entry*> RecordingRenderer::getDraws() const
{
    std::vector<const Entry*> out;
    for (const auto& e : _entries)
        if (e.kind == Entry::Kind::Draw) out.push_back(&e);
    return out;
}

// The pointers lead into the log itself, so use them before it grows or is cleared.
std::vector<const RecordingRenderer::Entry*> RecordingRenderer::getDrawsOf(const Node* node) const
{
    std::vector<const Entry*> out;
    for (const auto& e : _entries)
        if (e.kind == Entry::Kind::Draw && e.node == node) out.push_back(&e);
    return out;
}

}  // namespace engine
