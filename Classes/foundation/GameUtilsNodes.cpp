// Small helpers over the scene graph: walks, label texts, visibility, names,
// a fade overlay, a debug outline and the screen capture.
#include <atomic>
#include <climits>
#include <thread>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/Texture2D.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

// Gathers stateless helpers over the scene graph, plus a screen capture that spans several steps.
// A capture renders the node into a texture at once, reads the pixels in a scheduled callback, and
// writes the file on a detached thread. The counter declared here is the one piece of state those
// threads share with their callers: it is raised before a thread starts and lowered when its save
// has ended.
std::atomic<int> s_pendingCaptureSaves{0};

// Capture names are formatted into a buffer of this size.
constexpr size_t kCaptureNameBuffer = 80;

const char* text(TextId id) { return TextTable::getText(id); }

}  // namespace

// Visits the node before its children. The child list is copied after the function has run on the
// node, so children it adds to that node are visited as well. An empty function is tolerated and
// does nothing.
void GameUtils::forEachNode(Node* node, const std::function<void(Node*)>& fn)
{
    if (!node) return;
    if (fn) fn(node);
    // A copy: the function may change the tree it walks.
    RefVector<Node> children = node->getChildren();
    for (Node* child : children) forEachNode(child, fn);
}

// The same walk with a depth: the starting node gets the value passed in, and each level below it
// gets one more.
void GameUtils::forEachNode(Node* node, const std::function<void(Node*, int)>& fn, int depth)
{
    if (!node) return;
    if (fn) fn(node, depth);
    RefVector<Node> children = node->getChildren();
    for (Node* child : children) forEachNode(child, fn, depth + 1);
}

void GameUtils::setLabelText(Node* node, const std::string& value)
{
    // Every text node of the engine (labels and the text widgets of every
    // kind) offers the label protocol.
    if (auto* label = dynamic_cast<LabelProtocol*>(node)) label->setString(value);
}

void GameUtils::setChildLabelText(Node* node, const std::string& childName, const std::string& value)
{
    if (!node) return;
    if (Node* child = node->getChildByName(childName)) setLabelText(child, value);
}

// Tells whether the node and all its ancestors are switched on, as one hidden parent hides the
// whole branch. It does not test whether the node lies on the screen. Null gives true, since the
// loop finds nothing hidden.
bool GameUtils::isVisible(Node* node)
{
    for (Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

std::string GameUtils::ballTextureName(int ballNumber)
{
    return StringUtils::format(text(text_ball_texture_format), ballNumber);
}

std::string GameUtils::formatThousands(int value)
{
    if (value == 0) return text(text_zero);
    bool negative = value < 0;
    // Negating in unsigned arithmetic also works for INT_MIN, whose magnitude does not fit in an
    // int.
    uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    std::string out;
    int digits = 0;
    while (true) {
        out.insert(out.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
        // Leaving before the comma is added keeps one from leading the number: 123456 ends as
        // 123,456 and not as ,123,456. With 1234567 the loop goes on after the sixth digit and
        // gives 1,234,567.
        if (magnitude == 0) break;
        if (digits % 3 == 0) out.insert(out.begin(), ',');
    }
    if (negative) out.insert(out.begin(), '-');
    return out;
}

void GameUtils::showFadeOverlay(Node* node)
{
    // The name works as a lock: while one overlay is still fading, further calls on the same node
    // do nothing. The overlay removes itself after 0.3 seconds, which frees the name again.
    if (!node || node->getChildByName(text(text_fade_overlay_node))) return;
    Size visible = Director::getInstance()->getVisibleSize();
    Sprite* overlay = Sprite::create();
    if (!overlay) return;
    overlay->setName(text(text_fade_overlay_node));
    overlay->setTextureRect(Rect(0, 0, visible.width, visible.height));
    overlay->setColor(Color3B(0, 0, 0));
    overlay->setPosition(node->convertToNodeSpace(Vec2(visible.width / 2, visible.height / 2)));
    overlay->setGlobalZOrder(10000);
    node->addChild(overlay);
    overlay->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
}

void GameUtils::showDebugBounds(Node* node, const Color4F& color)
{
    if (!node) return;
    // The outline is found again by its name, so repeated calls redraw one node instead of
    // stacking new ones. Clearing it first drops the rectangle of an earlier size or colour.
    auto* outline = dynamic_cast<DrawNode*>(node->getChildByName(text(text_debug_bounds_node)));
    if (!outline) {
        outline = DrawNode::create(1);
        if (!outline) return;
        outline->setName(text(text_debug_bounds_node));
        outline->setGlobalZOrder(10);
        node->addChild(outline);
    }
    outline->clear();
    const Size& size = node->getContentSize();
    outline->drawRect(Vec2(0, 0), Vec2(size.width, size.height), color);
}

void GameUtils::capture(Node* node, const Size& size)
{
    if (!node) return;
    float globalZ = node->getGlobalZOrder();
    // The global order is set to zero just for the rendering. Both ways out below must restore it,
    // or the node would keep a changed drawing order on screen.
    node->setGlobalZOrder(0);
    // The visible size stands in only when both sides are zero; a size with a single zero side is
    // used as given.
    Size target = (size.width == 0 && size.height == 0) ? Director::getInstance()->getVisibleSize() : size;
    RenderTexture* rt = RenderTexture::create(static_cast<int>(target.width), static_cast<int>(target.height));
    if (!rt) {
        node->setGlobalZOrder(globalZ);
        logMessage(LogLevel::Warning, "capture: no render target of %g x %g", target.width, target.height);
        return;
    }
    rt->beginWithClear(1, 1, 1, 0);
    rt->renderNode(node);
    rt->end();
    node->setGlobalZOrder(globalZ);
    // The deferred step holds the render texture; it is let go with the step,
    // also when the node goes before the step runs.
    const RefPtr<RenderTexture> held(rt);
    node->scheduleOnce(
        [held](float) {
            held->getSprite()->getTexture()->setAntiAliasTexParameters();
            Image* image = held->newImage(true);
            if (!image) return;
            // Counted before the thread exists, so a caller polling pendingCaptureSaves cannot
            // read zero between this step and the start of the save. Nothing joins the thread,
            // which makes the counter the way to learn that it is done.
            ++s_pendingCaptureSaves;
            std::thread([image] {
                saveCapturedImage(image);
                --s_pendingCaptureSaves;
            }).detach();
        },
        0, text(text_key_capture));
}

// Zero means that no save thread is running. A capture whose scheduled step has not run yet is not
// counted.
int GameUtils::pendingCaptureSaves() { return s_pendingCaptureSaves; }

std::string GameUtils::captureFileName(const char* format, int n)
{
    std::string name = StringUtils::formatBounded(kCaptureNameBuffer, format, n);
    // A name that does not fit would be cut: refuse it rather than save under
    // a mangled name.
    if (name.size() >= kCaptureNameBuffer) return {};
    return name;
}

// Takes over the caller's reference to the image and releases it at the end, whatever the outcome.
// That is why the loop leaves with break and not with return. It runs on a worker thread during a
// capture, so it must not touch the scene graph.
bool GameUtils::saveCapturedImage(Image* image)
{
    if (!image) return false;
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = FileUtils::pathInside(files->getWritablePath(), text(text_capture_folder));
    if (folder.empty()) logMessage(LogLevel::Warning, "capture: the folder text names no folder in the writable path");
    const char* format = text(text_format_capture_name);
    bool saved = false;
    // Takes the first free number: with files for 1 and 2 present, the image is saved as 3. An
    // empty folder skips the loop but still reaches the release. A failed save ends the search
    // instead of trying the next number.
    for (int n = 1; n < INT_MAX && !folder.empty(); ++n) {
        std::string name = captureFileName(format, n);
        if (name.empty()) {
            logMessage(LogLevel::Warning, "capture: the file name for %d does not fit in %zu characters", n,
                       kCaptureNameBuffer - 1);
            break;
        }
        std::string path = FileUtils::pathInside(folder, name);
        if (path.empty()) {
            logMessage(LogLevel::Warning, "capture: the name \"%s\" leads out of the capture folder", name.c_str());
            break;
        }
        if (files->isFileExist(path)) continue;
        saved = image->saveToFile(path, false);
        if (!saved) logMessage(LogLevel::Warning, "capture: cannot save %s", path.c_str());
        break;
    }
    image->release();
    return saved;
}
