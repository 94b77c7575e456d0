/*
 * Queues draw commands and runs them in Z order, joining neighbouring triangle draws into batches
 * where their state allows. Commands sit in numbered groups: group 0 is the root, a Group or
 * Target command names a nested one, and the top of _groupStack receives the next command. Between
 * beginFrame() and endFrame() commands only pile up; endFrame() walks the groups through
 * executeGroup(), which calls the drawing hooks. A target pass opened outside a frame runs as soon
 * as its outermost endTarget() is reached.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/ShaderProgram.h"
#include "engine/View.h"
#include "renderer/GLDevice.h"

namespace engine {

Renderer::Renderer()
{
    applyVisibleSize(_visibleSize);
    resetQueues();
}

Renderer::~Renderer() = default;

RenderTarget::~RenderTarget()
{
    gldevice::deleteTarget(framebuffer, depthStencil, generation);
}

void Renderer::setClearColor(const Color4F& c)
{
    if (c == _clearColor) return;
    _clearColor = c;
    Director::getInstance()->requestRedraw();
}

// Stops following the director: later frames keep this size and the full viewport instead of
// reading the view.
void Renderer::setVisibleSize(const Size& visibleSize)
{
    Director::getInstance()->requestRedraw();
    _followDirector = false;
    _viewportFraction = Rect(0, 0, 1, 1);
    applyVisibleSize(visibleSize);
}

void Renderer::applyVisibleSize(const Size& visibleSize)
{
    _visibleSize = visibleSize;
    // The world point (0, 0) lies at the bottom left and (width, height) at the top right.
    _projection = Mat4::createOrthographic(0, visibleSize.width, 0, visibleSize.height, -1024, 1024);
}

void Renderer::resetQueues()
{
    // Keep the frame arrays, groups included, with their capacity: a steady
    // frame allocates nothing.
    if (_groups.empty()) {
        _groups.emplace_back();
        _groupSorted.push_back(true);
    }
    // Only the root is cleared here; newGroup() clears the others when it hands them out again.
    _groups[0].clear();
    _groupsUsed = 1;
    // Group 0 stays at the bottom of the stack, so addCommand() can read back() without a check.
    _groupStack.assign(1, 0);
    _targetStack.clear();
    _vertices.clear();
    _indices.clear();
    _commandCount = 0;
}

void Renderer::beginFrame()
{
    resetQueues();
    if (_followDirector) {
        const View* view = Director::getInstance()->getView();
        const Size frame = view ? view->getFrameSize() : Size();
        // An empty frame size would divide by zero below, so it takes the full viewport instead.
        if (view && frame.width > 0 && frame.height > 0) {
            const Rect vp = view->getViewportRect();
            // Stored as shares of the frame: a viewport 800 wide at x 100 in a frame 1000 wide
            // gives 0.8 and 0.1.
            _viewportFraction = Rect(vp.origin.x / frame.width, vp.origin.y / frame.height, vp.size.width / frame.width,
                                     vp.size.height / frame.height);
            applyVisibleSize(view->getDesignResolutionSize());
        } else {
            _viewportFraction = Rect(0, 0, 1, 1);
            applyVisibleSize(Director::getInstance()->getVisibleSize());
        }
    }
    _inFrame = true;
    onBeginFrame();
}

void Renderer::endFrame()
{
    if (!_inFrame) return;
    _commandCount = 0;
    // Passes run between frames also raise this count and resetQueues() leaves it alone, so it
    // must restart here.
    _batchCount = 0;
    executeGroup(0);
    // Flushes the last open batch before the frame is closed.
    breakBatch();
    onEndFrame();
    _lastCommandCount = _commandCount;
    _lastBatchCount = _batchCount;
    _inFrame = false;
    resetQueues();
}

void Renderer::addCommand(Command&& c)
{
    if (std::isnan(c.globalZ)) c.globalZ = 0;  // would break the sort's ordering
    auto& group = _groups[_groupStack.back()];
    // The position in the group breaks ties between equal Z values when executeGroup() sorts.
    c.order = group.size();
    group.push_back(std::move(c));
}

// Hands out the next free slot, reusing one from an earlier frame when there is one. _groupSorted
// runs parallel to _groups, so both must grow together.
size_t Renderer::newGroup(bool sortByZ)
{
    if (_groupsUsed == _groups.size()) {
        _groups.emplace_back();
        _groupSorted.push_back(sortByZ);
    } else {
        _groups[_groupsUsed].clear();
        _groupSorted[_groupsUsed] = sortByZ;
    }
    return _groupsUsed++;
}

void Renderer::addTriangles(const TrianglesDraw& draw, float globalZ)
{
    if (!draw.vertices || draw.vertexCount == 0) return;
    Command c;
    c.kind = Command::Kind::Triangles;
    c.globalZ = globalZ;
    c.draw = draw;
    // Offsets, not pointers, are kept, because the shared arrays may move as later draws append to
    // them.
    c.firstVertex = _vertices.size();
    c.firstIndex = _indices.size();
    _vertices.insert(_vertices.end(), draw.vertices, draw.vertices + draw.vertexCount);
    if (draw.indices && draw.indexCount)
        _indices.insert(_indices.end(), draw.indices, draw.indices + draw.indexCount);
    else
        c.draw.indexCount = 0;
    // The caller's arrays need not outlive this call; executeGroup() sets both pointers again from
    // the offsets.
    c.draw.vertices = nullptr;
    c.draw.indices = nullptr;
    addCommand(std::move(c));
}

void Renderer::addStencilStep(StencilStep step, float globalZ, bool inverted, float alphaThreshold)
{
    Command c;
    c.kind = Command::Kind::Stencil;
    c.globalZ = globalZ;
    c.stencil = step;
    c.inverted = inverted;
    c.alphaThreshold = alphaThreshold;
    addCommand(std::move(c));
}

// The group sorts within itself and takes one place in its parent: a command with Z 100 in a group
// at Z 0 still runs before the parent's command at Z 1.
void Renderer::pushGroup(float globalZ, bool sortByZ)
{
    Command c;
    c.kind = Command::Kind::Group;
    c.globalZ = globalZ;
    c.group = newGroup(sortByZ);
    // Read before c is moved into the queue. The group is pushed only afterwards, so the command
    // lands in the parent and not in its own group.
    size_t g = c.group;
    addCommand(std::move(c));
    _groupStack.push_back(g);
}

void Renderer::popGroup()
{
    // The root is never popped; a surplus call does nothing.
    if (_groupStack.size() > 1) _groupStack.pop_back();
}

void Renderer::beginTarget(RenderTarget* target, float globalZ, bool clear, const Color4F& clearColor)
{
    // The outermost pass outside a frame starts from empty queues, which drops whatever was queued
    // there before it.
    if (!_inFrame && _groupStack.size() == 1) resetQueues();
    Command c;
    c.kind = Command::Kind::Target;
    c.globalZ = globalZ;
    c.group = newGroup(true);
    c.target = target;
    c.clear = clear;
    c.clearColor = clearColor;
    size_t g = c.group;
    addCommand(std::move(c));
    _groupStack.push_back(g);
    _targetStack.emplace_back(g, target);
}

void Renderer::endTarget()
{
    if (_targetStack.empty()) return;
    // Groups still open inside the pass are closed with it: with stack 0, 3, 4 and g 3, the loop
    // pops 4 and popGroup() pops 3.
    size_t g = _targetStack.back().first;
    _targetStack.pop_back();
    while (_groupStack.size() > 1 && _groupStack.back() != g) _groupStack.pop_back();
    popGroup();
    // A nested pass leaves the stack deeper than one and so waits for the outer pass to end.
    if (!_inFrame && _groupStack.size() == 1) {
        // Drawn at once, so the caller can read the target back right away.
        executeGroup(0);
        breakBatch();
        resetQueues();
    }
}

void Renderer::breakBatch()
{
    // With the batch marked closed, the next triangles start a new one even if their state
    // matches.
    _batchOpen = false;
    flush();
}

namespace {

ShaderProgram* programOf(const TrianglesDraw& d) { return d.programState ? d.programState->getProgram() : nullptr; }

// States are compared by value, so two separate states with the same program and equal uniforms
// can share a batch. A null state matches only another null.
bool sameUniforms(const ProgramState* a, const ProgramState* b)
{
    if (a == b) return true;
    return a && b && a->getProgram() == b->getProgram() && a->getUniformValues() == b->getUniformValues();
}

}  // namespace

bool Renderer::canBatch(const TrianglesDraw& prev, const TrianglesDraw& next, size_t batchVertices)
{
    // A batch holds at most 65535 vertices: 65530 plus 5 still fits, plus 6 starts a new one.
    if (batchVertices + next.vertexCount > 65535) return false;
    if (prev.texture != next.texture || prev.blend != next.blend || prev.primitive != next.primitive) return false;
    // Width and size count only for the primitive they shape, so a difference in them does not
    // split triangles.
    if (next.primitive == Primitive::Lines && prev.lineWidth != next.lineWidth) return false;
    if (next.primitive == Primitive::Points && prev.pointSize != next.pointSize) return false;
    ShaderProgram* program = programOf(next);
    if (programOf(prev) != program) return false;
    // Node-space vertices need their own transform: one draw each.
    if (program && program->usesMVP()) return false;
    return sameUniforms(prev.programState, next.programState);
}

void Renderer::executeGroup(size_t group)
{
    auto& cmds = _groups[group];
    // Stable by the queue order, without the buffer std::stable_sort would allocate each frame.
    auto byZ = [](const Command& a, const Command& b) {
        return a.globalZ < b.globalZ || (a.globalZ == b.globalZ && a.order < b.order);
    };
    // Commands with Z 0, -1, 0 run as second, first, third. A group already in order skips the
    // sort.
    if (_groupSorted[group] && !std::is_sorted(cmds.begin(), cmds.end(), byZ)) std::sort(cmds.begin(), cmds.end(), byZ);
    for (size_t i = 0; i < _groups[group].size(); ++i) {
        const Command& c = _groups[group][i];
        switch (c.kind) {
        case Command::Kind::Triangles: {
            TrianglesDraw d = c.draw;
            d.vertices = _vertices.data() + c.firstVertex;
            d.indices = d.indexCount ? _indices.data() + c.firstIndex : nullptr;
            ++_commandCount;
            // Only the last draw is compared, since each draw in the batch has already matched the
            // one before it. Three joinable quads give one batch of 12 vertices, with newBatch
            // true for the first alone.
            const bool joins = _batchOpen && canBatch(_batchLast, d, _batchVertices);
            if (!joins) {
                ++_batchCount;
                _batchVertices = 0;
            }
            _batchOpen = true;
            _batchLast = d;
            _batchVertices += d.vertexCount;
            drawTriangles(d, !joins);
            break;
        }
        case Command::Kind::Stencil:
            // Pending triangles belong to the old stencil state and must go out before it changes.
            breakBatch();
            stencilStep(c.stencil, c.inverted, c.alphaThreshold);
            break;
        case Command::Kind::Group:
            // No break here: the group's first triangles may join the batch that was open before
            // it.
            executeGroup(c.group);
            break;
        case Command::Kind::Target: {
            RenderTarget* t = c.target;
            // What is pending belongs to the outer target and must be flushed before the switch;
            // the second break does the same for the inner draws.
            breakBatch();
            beginTargetPass(t, c.clear, c.clearColor);
            executeGroup(c.group);
            breakBatch();
            endTargetPass(t);
            break;
        }
        }
    }
}

}  // namespace engine
