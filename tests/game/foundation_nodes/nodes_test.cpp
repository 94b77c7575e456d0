/*
 * Exercises the tree-walking, label, visibility, number, overlay, debug-outline and capture
 * helpers of GameUtils on small node trees built by hand. The fixture provides a scene and a
 * director, and a test moves deferred or animated work along by calling stepFrames. A capture runs
 * in stages: the call draws the node, a later frame starts the save, and a thread writes the file,
 * so the tests step first, then wait, then read the image back. Capture numbers depend on the
 * files already on disk, which is why the tests that expect a certain number first delete and
 * recreate the capture folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "SceneTest.h"
#include "TextOverride.h"

using namespace engine;

namespace {

class NodeHelpers : public SceneTest {
protected:
    // Returns the new node so that a tree can be built from the top down. Without a parent it
    // stays a detached root, which is enough for helpers that only walk or look up the tree.
    static Node* named(const std::string& name, Node* parent = nullptr)
    {
        Node* n = Node::create();
        n->setName(name);
        if (parent) parent->addChild(n);
        return n;
    }
};

// Waits until the capture's own saving threads are done.
bool waitForCaptureSaves()
{
    // 500 tries with 10 ms between them give up after about five seconds, so a stuck save fails
    // the caller's assertion instead of hanging the run.
    for (int i = 0; i < 500; ++i) {
        if (GameUtils::pendingCaptureSaves() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// No separator is added here, nor by the callers that append a file name, so the pieces have to
// bring their own slashes.
std::string captureFolder()
{
    return FileUtils::getInstance()->getWritablePath() + TextTable::getText(text_capture_folder);
}

}  // namespace

// A parent is visited before its children, and siblings in the order they were added, so the whole
// branch under "a" comes before "b".
TEST_F(NodeHelpers, WalksPreOrderWithDepth)
{
    Node* root = named("root");
    Node* a = named("a", root);
    named("a1", a);
    named("a2", a);
    Node* b = named("b", root);
    named("b1", b);
    std::vector<std::string> seen;
    GameUtils::forEachNode(root, [&](Node* n) { seen.push_back(n->getName()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "a1", "a2", "b", "b1"}));
    seen.clear();
    // The last argument is the depth given to the root, and each level adds one. The strings are
    // name plus depth: "a1" is node a at depth 1, while "a12" is node a1 at depth 2.
    GameUtils::forEachNode(root, [&](Node* n, int d) { seen.push_back(n->getName() + std::to_string(d)); }, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"root0", "a1", "a12", "a22", "b1", "b12"}));
    // A null root must visit nothing. FAIL() returns from the function it stands in, which works
    // here because the lambda returns void.
    GameUtils::forEachNode(nullptr, [&](Node*) { FAIL(); });
    GameUtils::forEachNode(root, std::function<void(Node*)>());  // no function: a plain walk
}

// The lookup goes by name among direct children, and the text is written only if the match is a
// text node. The tree therefore holds a label at the first level, one a level deeper and a sprite
// that carries no text.
TEST_F(NodeHelpers, LabelTextOnlyOnTextNodesAndDirectChildren)
{
    Node* box = named("box");
    Label* title = Label::createWithSystemFont("old", "", 20);
    title->setName("title");
    box->addChild(title);
    Node* inner = named("inner", box);
    Label* deep = Label::createWithSystemFont("deep", "", 20);
    deep->setName("deep");
    inner->addChild(deep);
    Sprite* sprite = Sprite::create();
    sprite->setName("sprite");
    box->addChild(sprite);

    GameUtils::setChildLabelText(box, "title", "new");
    EXPECT_EQ(title->getString(), "new");
    GameUtils::setChildLabelText(box, "deep", "found?");
    EXPECT_EQ(deep->getString(), "deep") << "only direct children";
    GameUtils::setChildLabelText(box, "sprite", "x");  // not a text node: left alone
    // A name without a match and a null node must both be tolerated. There is nothing to compare
    // afterwards, so getting past these calls is the check.
    GameUtils::setChildLabelText(box, "missing", "x");
    GameUtils::setLabelText(nullptr, "x");
    GameUtils::setLabelText(deep, "set");
    EXPECT_EQ(deep->getString(), "set");
}

// A node counts as visible only if it and its ancestors are, so the leaf's own flag is not enough.
TEST_F(NodeHelpers, VisibilityLooksUpTheTree)
{
    Node* root = named("root");
    Node* mid = named("mid", root);
    Node* leaf = named("leaf", mid);
    struct Case {
        bool root, mid, leaf, expected;
    };
    // Each row after the first hides exactly one level, so a failure points at the level that was
    // not consulted. The flags are printed in a run: 101 means that only mid was hidden.
    const Case cases[] = {
        {true, true, true, true}, {true, false, true, false}, {false, true, true, false}, {true, true, false, false}};
    for (const Case& c : cases) {
        root->setVisible(c.root);
        mid->setVisible(c.mid);
        leaf->setVisible(c.leaf);
        EXPECT_EQ(GameUtils::isVisible(leaf), c.expected) << c.root << c.mid << c.leaf;
    }
    // Null counts as visible, so a true result does not prove that there is a node.
    EXPECT_TRUE(GameUtils::isVisible(nullptr));
}

TEST_F(NodeHelpers, ThousandsSeparatorsAndBallNames)
{
    // The values sit on both sides of the places where a separator appears: 999 has none, 1000 has
    // one, and -999 must not become "-,999". INT_MIN is listed because its magnitude does not fit
    // in an int, so simply negating it would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {7, "7"},
        {999, "999"},       {1000, "1,000"},
        {-1000, "-1,000"},  {-999, "-999"},
        {100000, "100,000"}, {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(GameUtils::formatThousands(value), expected) << value;
    // Zero is tied to the table's text as well as to the "0" in the first row, so the two have to
    // agree.
    EXPECT_EQ(GameUtils::formatThousands(0), TextTable::getText(text_zero));
    EXPECT_EQ(GameUtils::ballTextureName(0), "balls/ball_0.png");
    EXPECT_EQ(GameUtils::ballTextureName(15), "balls/ball_15.png");
}

TEST_F(NodeHelpers, FadeOverlayOnceWhileItFades)
{
    Node* holder = named("holder", scene);
    // Moved off the origin so that the conversion from screen to parent coordinates shows in the
    // overlay's position.
    holder->setPosition(100, 50);
    GameUtils::showFadeOverlay(holder);
    const char* name = TextTable::getText(text_fade_overlay_node);
    auto* overlay = dynamic_cast<Sprite*>(holder->getChildByName(name));
    ASSERT_NE(overlay, nullptr);
    Size visible = director()->getVisibleSize();
    EXPECT_EQ(overlay->getContentSize(), visible);
    EXPECT_EQ(overlay->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(overlay->getGlobalZOrder(), 10000);
    // A child's position is relative to its parent, so the holder's offset is taken off the screen
    // centre. With a visible size of 960 by 640 that gives (480 - 100, 320 - 50) = (380, 270).
    EXPECT_EQ(overlay->getPosition(), Vec2(visible.width / 2 - 100, visible.height / 2 - 50));
    GameUtils::showFadeOverlay(holder);
    EXPECT_EQ(holder->getChildrenCount(), 1u) << "the second call does nothing while the first fades";
    // Partway through the fade the overlay is still a child of the holder, so its pointer may
    // still be read.
    director()->stepFrames(10);
    EXPECT_LT(overlay->getOpacity(), 255);
    // After this step the overlay has left the tree and may have been freed, so the checks below
    // look it up by name and leave the old pointer alone.
    director()->stepFrames(20);
    EXPECT_EQ(holder->getChildByName(name), nullptr) << "removed after 0.3 s";
    GameUtils::showFadeOverlay(holder);
    EXPECT_NE(holder->getChildByName(name), nullptr) << "and can be shown again";
}

TEST_F(NodeHelpers, DebugOutlineIsMadeOnceAndRedrawn)
{
    Node* n = named("n", scene);
    n->setContentSize(Size(40, 30));
    GameUtils::showDebugBounds(n, Color4F(1, 0, 0, 1));
    auto* outline = dynamic_cast<DrawNode*>(n->getChildByName(TextTable::getText(text_debug_bounds_node)));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getGlobalZOrder(), 10);
    // Only the colour differs from the first call. The child count shows that the outline already
    // there is used again rather than a second one being stacked on it.
    GameUtils::showDebugBounds(n, Color4F(0, 1, 0, 1));
    EXPECT_EQ(n->getChildrenCount(), 1u);
}

TEST_F(NodeHelpers, CaptureFileNamesAreBounded)
{
    EXPECT_EQ(GameUtils::captureFileName(TextTable::getText(text_format_capture_name), 3), "capture_003.png");
    // Three digits is the least width, not a limit: 3 is padded to "003", and a ten-digit number
    // is written in full.
    EXPECT_EQ(GameUtils::captureFileName(TextTable::getText(text_format_capture_name), INT_MAX),
              "capture_2147483647.png");
    std::string wide(72, 'x');  // with "%d.png": 79 characters fit, 80 do not
    // 72 letters, three digits and ".png" make 79 characters. A fourth digit makes 80, and the
    // result is then an empty string rather than a name cut short.
    EXPECT_EQ(GameUtils::captureFileName((wide + "%d.png").c_str(), 123), wide + "123.png");
    EXPECT_EQ(GameUtils::captureFileName((wide + "%d.png").c_str(), 1234), "");
    EXPECT_EQ(GameUtils::captureFileName(nullptr, 1), "");
    EXPECT_EQ(GameUtils::captureFileName("", 1), "");
    // The format is a text: one that does not fit its number is refused.
    EXPECT_EQ(GameUtils::captureFileName("capture_%s.png", 1), "");
    // A second %d would read an argument that was not passed, which printf leaves undefined, and
    // %s would take the number for a pointer. Both formats give the empty name.
    EXPECT_EQ(GameUtils::captureFileName("capture_%d_%d.png", 1), "");
}

// The folder and the name are texts: neither may lead out of the writable folder.
TEST_F(NodeHelpers, CaptureNamesThatLeaveTheirFolderAreRefused)
{
    FileUtils* files = FileUtils::getInstance();
    // The regular folder exists, so the cases that replace only the file name cannot fail merely
    // for lack of a folder.
    ASSERT_TRUE(files->createDirectory(captureFolder()));
    const std::string writable = files->getWritablePath();
    const std::string absolute = writable + "absolute_%d.png";  // absolute, so refused, but inside the test's folder
    // Where each refused text would have put the first capture.
    const std::string landings[] = {writable + "../capture_001.png", writable + "capture_001.png",
                                    writable + "escaped_1.png", writable + "absolute_1.png"};
    // 4 by 4 pixels at four bytes each, the raw layout that initWithRawData is given below.
    std::vector<uint8_t> px(4 * 4 * 4, 200);
    const std::pair<TextId, const char*> cases[] = {{text_capture_folder, "../"},
                                                    {text_capture_folder, ""},
                                                    {text_format_capture_name, "../escaped_%d.png"},
                                                    {text_format_capture_name, absolute.c_str()}};
    for (auto [text, value] : cases) {
        TextOverride swapped(text, value);
        auto* image = new Image();
        ASSERT_TRUE(image->initWithRawData(px.data(), px.size(), 4, 4));
        // The image goes over as a raw pointer and is neither used nor deleted here afterwards,
        // although the save is refused.
        EXPECT_FALSE(GameUtils::saveCapturedImage(image)) << textNumber(text) << " = " << value;
        // The whole list is checked for each case, so a file that lands in another case's place is
        // noticed too.
        for (const std::string& path : landings) EXPECT_FALSE(files->isFileExist(path)) << path;
    }
}

// Goes through the life of a capture: no folder, a folder with numbers already taken, a finished
// save, and a node that disappears before its save is due.
TEST_F(NodeHelpers, CaptureSavesUnderTheNextFreeNumberFromItsOwnThread)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = captureFolder();
    // An earlier run may have left the folder behind, and the first save must meet a missing one.
    files->removeDirectory(folder);
    // Nothing creates the folder: without it the save fails quietly.
    auto* image = new Image();
    std::vector<uint8_t> px(8 * 4 * 4, 128);
    ASSERT_TRUE(image->initWithRawData(px.data(), px.size(), 8, 4));
    EXPECT_FALSE(GameUtils::saveCapturedImage(image));

    ASSERT_TRUE(files->createDirectory(folder));
    // The content is not an image on purpose: a file that merely exists under a number makes that
    // number taken. With 1 and 2 occupied, the next capture has to be 3.
    files->writeStringToFile("taken",
                             folder + GameUtils::captureFileName(TextTable::getText(text_format_capture_name), 1));
    files->writeStringToFile("taken",
                             folder + GameUtils::captureFileName(TextTable::getText(text_format_capture_name), 2));
    Node* n = named("n", scene);
    // Not zero, so that a capture which reset the order to zero instead of restoring it would be
    // noticed.
    float z = 7;
    n->setGlobalZOrder(z);
    GameUtils::capture(n, Size(24, 12));
    EXPECT_EQ(n->getGlobalZOrder(), z) << "restored after drawing";
    const std::string third = folder + GameUtils::captureFileName(TextTable::getText(text_format_capture_name), 3);
    EXPECT_FALSE(files->isFileExist(third)) << "saved after the next frame, not within the call";
    // The frame has to come before the wait, because the save is only started after it. The wait
    // then covers the thread that writes the file.
    director()->stepFrames(1);
    ASSERT_TRUE(waitForCaptureSaves());
    ASSERT_TRUE(files->isFileExist(third));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(third));
    // The size is the one passed to capture. The node itself was given no content size.
    EXPECT_EQ(saved.getWidth(), 24);
    EXPECT_EQ(saved.getHeight(), 12);
    EXPECT_TRUE(saved.hasAlpha());

    // A node that goes before the deferred step: no save, nothing left behind.
    Node* gone = named("gone", scene);
    // Number 3 is on disk by now, so a save for this node would take number 4, the name checked
    // below.
    GameUtils::capture(gone, Size(8, 8));
    gone->removeFromParent();
    director()->stepFrames(2);
    EXPECT_FALSE(
        files->isFileExist(folder + GameUtils::captureFileName(TextTable::getText(text_format_capture_name), 4)));
}

TEST_F(NodeHelpers, CaptureDrawsTheNodeWithTheRealRenderer)
{
    auto renderer = GLRenderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    director()->setRenderer(renderer.get());
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = captureFolder();
    files->removeDirectory(folder);
    ASSERT_TRUE(files->createDirectory(folder));

    Sprite* red = Sprite::create();
    red->setTextureRect(Rect(0, 0, 10, 6));
    // Puts the sprite's lower left corner at the origin, so its 10 by 6 pixels fill the lower left
    // quarter of the 20 by 12 capture.
    red->setAnchorPoint(Vec2(0, 0));
    red->setColor(Color3B(255, 0, 0));
    scene->addChild(red);
    GameUtils::capture(red, Size(20, 12));
    director()->stepFrames(1);
    const std::string first = folder + GameUtils::captureFileName(TextTable::getText(text_format_capture_name), 1);
    ASSERT_TRUE(waitForCaptureSaves());
    ASSERT_TRUE(files->isFileExist(first));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(first));
    // Image rows count from the top, so row 10 of 12 lies near the bottom, inside the 6-pixel-high
    // sprite. An upside-down picture would be transparent here. The value holds red in the highest
    // byte and alpha in the lowest.
    EXPECT_EQ(saved.getPixel(2, 10), 0xFF0000FFu) << "the node, bottom left, upright";
    // Column 15 is right of the 10-pixel-wide sprite and row 2 is above it. Only the alpha byte is
    // compared.
    EXPECT_EQ(saved.getPixel(15, 2) & 0xFFu, 0u) << "cleared to transparent around it";
    // The director was given a plain pointer, so it has to let go before the local renderer is
    // destroyed at the end of the test.
    director()->setRenderer(nullptr);
}
