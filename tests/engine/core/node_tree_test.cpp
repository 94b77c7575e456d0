// Node tree: children, names, tags, order, running state.
#include <gtest/gtest.h>

#include "core_fixture.h"

using namespace engine;

using NodeTree = CoreTest;

// Small trees are built by hand and checked for child order, lookup by name or tag, parent links,
// and the enter, exit, cleanup and destroy steps of a node. Nodes start out held by the
// autorelease pool, so a test that wants to see one destroyed clears the pool first and leaves the
// parent as its owner. Logging and drawing nodes write into the fixture's log, which is compared
// as a whole, so the order of events counts as much as the events. Tests that need running nodes
// start from runScene(); the others use loose trees.
TEST_F(NodeTree, ChildrenKeepInsertionOrderAndDrawOrderSortsByZThenArrival)
{
    auto* parent = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    auto* d = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    parent->addChild(d, 0);
    ASSERT_EQ(parent->getChildrenCount(), 4u);
    EXPECT_EQ(parent->getChildren()[0], a);
    EXPECT_EQ(parent->getChildren()[3], d);
    // Sorted by z this is b (-1), d (0), then the two 5s, where a precedes c because it was added
    // first.
    EXPECT_EQ(parent->getSortedChildren(), (std::vector<Node*>{b, d, a, c}));

    // A z change gives a new arrival: a now comes after c among the 5s.
    a->setLocalZOrder(4);
    // The detour through 4 is what makes this a change; setting 5 on a node that already has 5
    // would leave its arrival alone.
    a->setLocalZOrder(5);
    EXPECT_EQ(parent->getSortedChildren(), (std::vector<Node*>{b, d, c, a}));
    // The same value again changes nothing.
    const auto arrival = c->getOrderOfArrival();
    c->setLocalZOrder(5);
    EXPECT_EQ(c->getOrderOfArrival(), arrival);
    EXPECT_EQ(parent->getChildren()[0], a);  // insertion order untouched

    // Re-added: new arrival.
    c->retain();
    // The parent gives up its reference here, so the retain before and the release after the
    // re-add carry c across the gap whether or not the pool still holds it.
    c->removeFromParent();
    parent->addChild(c, 5);
    c->release();
    EXPECT_EQ(parent->getSortedChildren(), (std::vector<Node*>{b, d, a, c}));
}

TEST_F(NodeTree, AddChildWithoutZKeepsTheChildsOwnZ)
{
    auto* parent = Node::create();
    auto* ball = Node::create();
    ball->setLocalZOrder(13);
    // The overload without a z must not fall back to 0 and wipe out the 13 set before.
    parent->addChild(ball);
    EXPECT_EQ(ball->getLocalZOrder(), 13);
    EXPECT_EQ(ball->getParent(), parent);
}

TEST_F(NodeTree, GetChildByNameAndTagLookAtDirectChildrenOnly)
{
    auto* root = Node::create();
    auto* child = Node::create();
    auto* grandchild = Node::create();
    auto* second = Node::create();
    root->addChild(child, 0, "box");
    child->addChild(grandchild, 0, "title");
    root->addChild(second, 0, "box");
    grandchild->setTag(7);
    EXPECT_EQ(root->getChildByName("box"), child);  // the first match
    EXPECT_EQ(root->getChildByName("title"), nullptr);
    EXPECT_EQ(child->getChildByName("title"), grandchild);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(child->getChildByTag(7), grandchild);
    auto* tagged = Node::create();
    root->addChild(tagged, 0, 99981);
    EXPECT_EQ(root->getChildByTag(99981), tagged);
    // Two children are called "box"; one call takes away the first match and leaves the other to
    // be found next.
    root->removeChildByName("box");
    EXPECT_EQ(root->getChildByName("box"), second);
}

TEST_F(NodeTree, RefusesASecondParentAndCycles)
{
    auto* p1 = Node::create();
    auto* p2 = Node::create();
    auto* child = Node::create();
    p1->addChild(child);
    // A child that already has a parent is refused quietly: it stays under p1 and p2 stays empty.
    p2->addChild(child);
    EXPECT_EQ(child->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    // p1 is the parent of child, so this would close a loop; p1 must stay a root.
    child->addChild(p1);
    EXPECT_EQ(p1->getParent(), nullptr);
    p1->addChild(p1);
    // The one child left is the one added at the start; p1 did not become its own child.
    EXPECT_EQ(p1->getChildrenCount(), 1u);
}

TEST_F(NodeTree, RemovingAChildReleasesItAtOnce)
{
    auto* parent = Node::create();
    auto* child = LoggingNode::create(&log, "c");
    parent->addChild(child);
    // The parent sits in the pool too, and without this reference the clear below would destroy it
    // along with its hold on the child.
    parent->retain();
    AutoreleasePool::getInstance()->clear();  // only the parent holds the child now
    parent->removeChild(child);
    // Both entries are there as soon as removeChild returns, cleanup before destruction. There is
    // no exit entry because this tree never ran.
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup c", "destroyed c"}));
    parent->release();
}

TEST_F(NodeTree, GetSceneFindsTheNearestSceneAncestor)
{
    auto* scene = Scene::create();
    auto* layer = Node::create();
    auto* leaf = Node::create();
    scene->addChild(layer);
    layer->addChild(leaf);
    EXPECT_EQ(leaf->getScene(), scene);
    EXPECT_EQ(scene->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

TEST_F(NodeTree, EnterAndExitWalkTheTreeAndAddingToARunningParentEntersAtOnce)
{
    auto* scene = runScene();
    auto* box = LoggingNode::create(&log, "box");
    auto* button = LoggingNode::create(&log, "button");
    box->addChild(button);
    EXPECT_FALSE(box->isRunning());
    scene->addChild(box);
    EXPECT_TRUE(box->isRunning());
    EXPECT_TRUE(button->isRunning());
    // The base enters the children, so their hooks finish first.
    EXPECT_EQ(log, (std::vector<std::string>{"enter button", "enter box"}));
    log.clear();
    box->retain();
    // Passing false leaves out the cleanup step, so the log holds exits alone; the extra retain
    // keeps box, and button under it, alive to be asked afterwards.
    box->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit box", "exit button"}));
    EXPECT_FALSE(button->isRunning());
    box->release();
}

TEST_F(NodeTree, EnterHookMayAddSiblings)
{
    // A child that adds nodes to its parent while the parent enters its children.
    class Adder : public Node {
    public:
        void onEnter() override
        {
            Node::onEnter();
            // The name check makes the hook add one overlay at most. The add changes the parent's
            // child list while the parent may still be walking it, which is the case under test.
            if (!getParent()->getChildByName("overlay")) getParent()->addChild(Node::create(), 0, "overlay");
        }
    };
    auto* scene = runScene();
    auto* parent = Node::create();
    auto* adder = new Adder();
    adder->autorelease();
    parent->addChild(adder);
    scene->addChild(parent);
    Node* overlay = parent->getChildByName("overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isRunning());
    // The adder and a single overlay.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTree, RemoveAllChildrenExitsAndCleansEach)
{
    auto* scene = runScene();
    auto* a = LoggingNode::create(&log, "a");
    auto* b = LoggingNode::create(&log, "b");
    scene->addChild(a);
    scene->addChild(b);
    // From here the scene alone holds a and b, so their removal can show up as destruction in the
    // log.
    AutoreleasePool::getInstance()->clear();
    log.clear();
    scene->removeAllChildren();
    // One child is finished completely, down to its destruction, before the next one is touched.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "cleanup a", "destroyed a", "exit b", "cleanup b",
                                             "destroyed b"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

namespace {
// A node whose draw writes its name to a log and leaves the renderer alone, which lets a visit be
// checked without any graphics.
class DrawNamed : public Node {
public:
    static DrawNamed* make(std::vector<std::string>* log, const std::string& name, int z)
    {
        auto* n = new DrawNamed();
        n->_log = log;
        n->setName(name);
        n->setLocalZOrder(z);
        n->autorelease();
        return n;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { _log->push_back(getName()); }
    std::vector<std::string>* _log = nullptr;
};
}  // namespace

TEST_F(NodeTree, VisitDrawsNegativeZFirstThenSelfThenTheRestAndSkipsInvisibleSubtrees)
{
    auto* root = DrawNamed::make(&log, "root", 0);
    auto* hidden = DrawNamed::make(&log, "hidden", 1);
    hidden->addChild(DrawNamed::make(&log, "under hidden", 0));
    hidden->setVisible(false);
    root->addChild(DrawNamed::make(&log, "front", 5));
    root->addChild(DrawNamed::make(&log, "back", -100));
    root->addChild(hidden);
    root->addChild(DrawNamed::make(&log, "zero", 0));
    root->addChild(DrawNamed::make(&log, "dim", -2));
    root->visit(nullptr, Mat4::IDENTITY, 0);
    // The z values give -100, -2, then root itself, then 0 and 5. The hidden node with z 1 would
    // fall between zero and front, but it and its child are passed over.
    EXPECT_EQ(log, (std::vector<std::string>{"back", "dim", "root", "zero", "front"}));
}
