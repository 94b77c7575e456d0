/*
 * Feeds touches, keys, scrolls and custom events to the event dispatcher and checks who hears
 * them, in what order, and when a claim on a touch ends. The fixture starts the engine afresh with
 * one running scene, and its recorders append to a shared log that the tests compare with an
 * expected list. Listeners tied to a node are ordered by where the node is drawn, those with a
 * fixed priority by their number. A touch runs through began, moved and ended or cancelled under
 * one id, and what follows began goes to the listeners that claimed it there. Tests that loop over
 * unrelated cases clear dispatcher, scene and log before each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class Events : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The director and dispatcher are shared by the whole process, so listeners and scenes of
        // an earlier test have to go first.
        Engine::reset();
        scene = Scene::create();
        director()->runWithScene(scene);
        // The scene becomes the running one in this step. Without it the nodes would sit in a
        // scene that is not running, and their listeners would hear nothing.
        director()->stepFrames(1);
        ASSERT_EQ(director()->getRunningScene(), scene);
    }
    // Runs while log still exists. The recorders hold a pointer to this fixture, so they must not
    // be called after it is gone.
    void TearDown() override { Engine::reset(); }

    static Director* director() { return Director::getInstance(); }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // The pointer returned is borrowed: once the autorelease pool has been cleared, the node lives
    // on its parent's reference alone.
    Node* addNode(Node* parent, int localZ = 0)
    {
        Node* n = Node::create();
        parent->addChild(n, localZ);
        return n;
    }

    // A touch listener that writes "<name>:<stage>" for every call it gets.
    EventListenerTouchOneByOne* touchRecorder(Node* node, const std::string& name, bool claims = true,
                                              bool swallows = true)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The value returned is the claim: with claims false the listener hears began and nothing
        // more of that touch. The name and flag are copied, as the helper has returned by the time
        // a touch arrives.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        // The listener is registered here already, so callers must not add it again;
        // customRecorder leaves that to its caller.
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Gives back a listener that is not registered yet, so that each test can choose between a
    // node and a fixed priority.
    EventListenerCustom* customRecorder(const std::string& event, const std::string& name)
    {
        return EventListenerCustom::create(event, [this, name](EventCustom*) { log.push_back(name); });
    }

    // Sends one whole touch: began at the point, moved by (1, 1), ended at (2, 2) from the start.
    // By default it goes from (10, 10) to (12, 12).
    void tap(int id = 1, Vec2 at = {10, 10})
    {
        dispatcher()->handleTouchesBegin({id}, {at});
        dispatcher()->handleTouchesMove({id}, {at + Vec2(1, 1)});
        dispatcher()->handleTouchesEnd({id}, {at + Vec2(2, 2)});
    }

    Scene* scene = nullptr;
    Log log;
};

// --- scene-graph order ---

struct OrderCase {
    const char* name;
    // Puts `a` and `b` in the scene; both claim and swallow.
    std::function<void(Node* root, Node*& a, Node*& b)> build;
    // Names the node that must win, "a" or "b"; it also decides the order in which the two are
    // registered.
    const char* front;
};

TEST_F(Events, TheNodeDrawnOnTopClaimsAndSwallowsTheTouch)
{
    // Adds a before b in each case, so with equal z the later sibling is b.
    auto plain = [](Node* root, int za, int zb) {
        Node* a = Node::create();
        Node* b = Node::create();
        root->addChild(a, za);
        root->addChild(b, zb);
        return std::pair{a, b};
    };
    const OrderCase cases[] = {
        {"equal z: the later sibling is on top",
         [&](Node* r, Node*& a, Node*& b) { std::tie(a, b) = plain(r, 0, 0); }, "b"},
        {"higher local z wins over arrival",
         [&](Node* r, Node*& a, Node*& b) { std::tie(a, b) = plain(r, 1, 0); }, "a"},
        {"negative local z goes below an earlier sibling",
         [&](Node* r, Node*& a, Node*& b) { std::tie(a, b) = plain(r, 0, -1); }, "a"},
        {"higher global z wins over local z",
         [&](Node* r, Node*& a, Node*& b) {
             // By local z alone b would win, 5 against 0; the global z of 1 has to outweigh that.
             std::tie(a, b) = plain(r, 0, 5);
             a->setGlobalZOrder(1);
         }, "a"},
        {"lower global z goes below everything",
         [&](Node* r, Node*& a, Node*& b) {
             std::tie(a, b) = plain(r, 5, 0);
             a->setGlobalZOrder(-1);
         }, "b"},
        {"a child is drawn above its parent",
         [&](Node* r, Node*& a, Node*& b) {
             b = Node::create();
             r->addChild(b);
             a = Node::create();
             b->addChild(a);
         }, "a"},
        {"a child with negative z is drawn below its parent",
         [&](Node* r, Node*& a, Node*& b) {
             b = Node::create();
             r->addChild(b);
             a = Node::create();
             b->addChild(a, -1);
         }, "b"},
        {"a subtree above goes before a later sibling's subtree of lower z",
         [&](Node* r, Node*& a, Node*& b) {
             // Local z orders siblings only. The parents' 2 and 1 settle it, and the children's
             // -10 and 10 are never weighed against each other.
             Node* high = Node::create();
             Node* low = Node::create();
             r->addChild(high, 2);
             r->addChild(low, 1);
             a = Node::create();
             high->addChild(a, -10);
             b = Node::create();
             low->addChild(b, 10);
         }, "a"},
        {"a re-added child arrives again",
         [&](Node* r, Node*& a, Node*& b) {
             std::tie(a, b) = plain(r, 0, 0);
             // Removal gives up the parent's reference, so this one keeps the node alive until it
             // is added again. With equal z it then counts as the later sibling and lies on top of
             // b.
             a->retain();
             a->removeFromParentAndCleanup(false);
             r->addChild(a, 0);
             a->release();
         }, "a"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Listeners, nodes and log lines of the row before would otherwise mix with this row's.
        dispatcher()->reset();
        scene->removeAllChildren();
        log.clear();
        Node *a = nullptr, *b = nullptr;
        Node* root = addNode(scene);
        c.build(root, a, b);
        // Registered in the opposite order of the expected answer, so that
        // registration order alone cannot give it.
        if (std::string(c.front) == "a") {
            touchRecorder(b, "b");
            touchRecorder(a, "a");
        } else {
            touchRecorder(a, "a");
            touchRecorder(b, "b");
        }
        tap();
        const std::string f = c.front;
        // The loser must not appear at all: the winner swallows the touch at began, before the
        // other is offered it.
        EXPECT_EQ(log, (Log{f + ":began", f + ":moved", f + ":ended"}));
    }
}

TEST_F(Events, TheOrderFollowsEveryChangeOfTheTreeBetweenTouches)
{
    Node* a = addNode(scene);
    Node* b = addNode(scene);
    Node* c = Node::create();
    // c is outside the tree at the start and again after its removal, so the test holds a
    // reference until the end.
    c->retain();
    touchRecorder(a, "a");
    touchRecorder(b, "b");
    // Registering works while the node has no parent; it starts to receive once a step adds it to
    // the scene.
    touchRecorder(c, "c");
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* front;
    };
    // The steps build on one another. When b's global z goes back to 0, a is in front again
    // because its local z is still 1 from an earlier step.
    const Step steps[] = {
        {"as added", [] {}, "b"},
        {"local z raised", [&] { a->setLocalZOrder(1); }, "a"},
        {"global z raised", [&] { b->setGlobalZOrder(2); }, "b"},
        {"global z back", [&] { b->setGlobalZOrder(0); }, "a"},
        {"a node added on top", [&] { scene->addChild(c, 5); }, "c"},
        {"that node removed", [&] { c->removeFromParentAndCleanup(false); }, "a"},
        {"moved under the other", [&] {
             a->retain();
             a->removeFromParentAndCleanup(false);
             // The new z of -1 replaces the 1 that a had, and a child with negative z is drawn
             // below its parent, so b wins.
             b->addChild(a, -1);
             a->release();
         }, "b"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        log.clear();
        dispatcher()->handleTouchesBegin({1}, {Vec2(1, 1)});
        dispatcher()->handleTouchesEnd({1}, {Vec2(1, 1)});
        // Fatal, because front() on an empty log is undefined.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), std::string(s.front) + ":began");
    }
    c->release();
}

TEST_F(Events, ListenersOfOneNodeGoInTheOrderTheyWereAdded)
{
    // All three refuse the touch, so it is offered to each in turn. They share one node, which
    // leaves the order of registration to decide.
    Node* n = addNode(scene);
    touchRecorder(n, "first", false);
    touchRecorder(n, "second", false);
    touchRecorder(n, "third", false);
    dispatcher()->handleTouchesBegin({1}, {{0, 0}});
    EXPECT_EQ(log, (Log{"first:began", "second:began", "third:began"}));
}

// --- claim and swallow ---

TEST_F(Events, ClaimAndSwallowDecideWhoSeesTheTouch)
{
    struct Case {
        bool frontClaims, frontSwallows;
        Log expected;
    } cases[] = {
        {true, true, {"front:began", "front:moved", "front:ended"}},
        // Claimed without swallowing: the touch goes on, and both claimers
        // get the rest of it, front first.
        {true, false,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        // Not claimed: the swallow flag does not matter, the touch goes on.
        {false, true, {"front:began", "back:began", "back:moved", "back:ended"}},
        {false, false, {"front:began", "back:began", "back:moved", "back:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "claims " << c.frontClaims << " swallows " << c.frontSwallows);
        dispatcher()->reset();
        scene->removeAllChildren();
        log.clear();
        Node* back = addNode(scene, 0);
        Node* front = addNode(scene, 1);
        // The back listener is registered first, so the front one comes first in the expected
        // lists by its z and not by arrival.
        touchRecorder(back, "back");
        touchRecorder(front, "front", c.frontClaims, c.frontSwallows);
        tap();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(Events, SeveralTouchesAreTrackedApart)
{
    Node* left = addNode(scene, 1);
    Node* right = addNode(scene, 0);
    // Adds a listener that claims touches on one side of x = 100. Its callbacks copy the name and
    // side, since these parameters are gone when the touches come.
    auto claimSide = [&](Node* node, const std::string& name, bool wantLeft) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [=](Touch* t, Event*) { return (t->getLocation().x < 100) == wantLeft; };
        l->onTouchMoved = [=, this](Touch* t, Event*) { log.push_back(name + ":moved:" + std::to_string(t->getId())); };
        l->onTouchEnded = [=, this](Touch* t, Event*) { log.push_back(name + ":ended:" + std::to_string(t->getId())); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    claimSide(left, "left", true);
    claimSide(right, "right", false);

    // Ids and points are matched by position: 7 is at x = 10 and 9 at x = 200. The left node is in
    // front and asked first; it refuses 9, which then goes on to the right one.
    dispatcher()->handleTouchesBegin({7, 9}, {{10, 0}, {200, 0}});
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 2u);
    // The ids come in the other order here, and the log follows the order of this call, not that
    // of began.
    dispatcher()->handleTouchesMove({9, 7}, {{210, 0}, {20, 0}});
    dispatcher()->handleTouchesEnd({7}, {{20, 0}});
    dispatcher()->handleTouchesMove({9}, {{220, 0}});
    // No cancel callback is set, so this leaves no line in the log; it shows in the count of
    // active touches, which falls to 0.
    dispatcher()->handleTouchesCancel({9}, {{220, 0}});
    dispatcher()->handleTouchesMove({9}, {{230, 0}});  // gone: ignored
    EXPECT_EQ(log, (Log{"right:moved:9", "left:moved:7", "left:ended:7", "right:moved:9"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(Events, TouchCarriesStartPreviousAndDeltaInDesignPoints)
{
    Node* n = addNode(scene);
    std::vector<Vec2> deltas;
    Vec2 start, last, previous;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        // A touch that has just begun has no earlier point, so previous equals current and the
        // delta is zero.
        EXPECT_EQ(t->getPreviousLocation(), t->getLocation());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { deltas.push_back(t->getDelta()); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        // The end may carry movement of its own and has to be counted, or the sum below would fall
        // short by (1, 20).
        deltas.push_back(t->getDelta());
        start = t->getStartLocation();
        last = t->getLocation();
        previous = t->getPreviousLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);

    dispatcher()->handleTouchesBegin({3}, {{100, 50}});
    dispatcher()->handleTouchesMove({3}, {{104, 47}});
    dispatcher()->handleTouchesMove({3}, {{110, 40}});
    dispatcher()->handleTouchesEnd({3}, {{111, 60}});

    EXPECT_EQ(start, Vec2(100, 50));
    EXPECT_EQ(last, Vec2(111, 60));
    EXPECT_EQ(previous, Vec2(110, 40));
    Vec2 sum;
    for (const Vec2& d : deltas) sum += d;
    // The deltas (4, -3), (6, -7) and (1, 20) add up to (11, 10), the way from (100, 50) to (111,
    // 60).
    EXPECT_EQ(sum, last - start);
    EXPECT_EQ(deltas.front(), Vec2(4, -3));
}

TEST_F(Events, ABeganForAnIdStillDownCancelsTheOldTouchFirst)
{
    touchRecorder(addNode(scene), "n");
    dispatcher()->handleTouchesBegin({1}, {{0, 0}});
    // The same id begins again without an end. The claimer hears a cancel for the old touch before
    // the new began, and the count stays at 1 instead of growing to 2.
    dispatcher()->handleTouchesBegin({1}, {{5, 5}});
    EXPECT_EQ(log, (Log{"n:began", "n:cancelled", "n:began"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 1u);
}

// --- who may receive ---

TEST_F(Events, OnlyEnabledListenersOfRunningUnpausedNodesReceive)
{
    struct Case {
        const char* name;
        // Applied after both listeners are registered, so each row tests a change to a working
        // setup.
        std::function<void(Node* front, EventListener* frontListener)> change;
        bool frontReceives;
    } cases[] = {
        {"untouched", [](Node*, EventListener*) {}, true},
        {"listener disabled", [](Node*, EventListener* l) { l->setEnabled(false); }, false},
        {"node paused", [](Node* n, EventListener*) { n->pause(); }, false},
        {"node paused, then resumed", [](Node* n, EventListener*) { n->pause(); n->resume(); }, true},
        {"parent paused: only the node's own pause counts",
         [](Node* n, EventListener*) { n->getParent()->pause(); }, true},
        {"node hidden: visibility does not matter", [](Node* n, EventListener*) { n->setVisible(false); }, true},
        {"node taken out of the scene, kept alive",
         [](Node* n, EventListener*) {
             // Retain and autorelease together leave one reference to the pool: the node survives
             // its removal through the check and needs no release by hand.
             n->retain();
             n->autorelease();
             n->removeFromParent();
         },
         false},
        {"node cleaned up and added back",
         [](Node* n, EventListener*) {
             Node* parent = n->getParent();
             // Keeps the node alive between the two parents. It returns with z 1, above back, and
             // its listener must work again without being added anew.
             n->retain();
             n->removeFromParentAndCleanup(true);
             parent->addChild(n, 1);
             n->release();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dispatcher()->reset();
        scene->removeAllChildren();
        log.clear();
        // A parent between scene and nodes lets a row pause it without pausing the scene.
        Node* holder = addNode(scene);
        Node* back = addNode(holder, 0);
        Node* front = addNode(holder, 1);
        touchRecorder(back, "back");
        auto* frontListener = touchRecorder(front, "front");
        c.change(front, frontListener);
        dispatcher()->handleTouchesBegin({1}, {{0, 0}});
        // One line is expected either way: front takes and swallows the touch, or is passed over
        // and back gets it.
        EXPECT_EQ(log, c.frontReceives ? Log{"front:began"} : Log{"back:began"});
    }
}

TEST_F(Events, ANodeOutsideTheRunningSceneReceivesNothing)
{
    // Neither this node nor the other scene has an owner here, so they live on the autorelease
    // pool; the test must not clear it before the events are sent.
    Node* loose = Node::create();  // never added anywhere
    Scene* other = Scene::create();
    Node* inOther = addNode(other);  // in a scene that is not running
    // Each node gets a touch, a key and a custom listener, as each kind of event has to respect
    // the running scene.
    for (Node* n : {loose, inOther}) {
        touchRecorder(n, "touch");
        auto* key = EventListenerKeyboard::create();
        key->onKeyReleased = [this](KeyCode, Event*) { log.push_back("key"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(key, n);
        dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("ping", "custom"), n);
    }
    tap();
    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty());
}

TEST_F(Events, ADisabledListenerKeepsItsClaimUntilTheFingerLifts)
{
    auto* l = touchRecorder(addNode(scene), "n");
    dispatcher()->handleTouchesBegin({1}, {{0, 0}});
    // The move to (1, 0) is missed and not kept for later, but the claim stays, so the log holds a
    // single moved, the one sent after enabling.
    l->setEnabled(false);
    dispatcher()->handleTouchesMove({1}, {{1, 0}});
    l->setEnabled(true);
    dispatcher()->handleTouchesMove({1}, {{2, 0}});
    dispatcher()->handleTouchesEnd({1}, {{3, 0}});
    EXPECT_EQ(log, (Log{"n:began", "n:moved", "n:ended"}));

    // Disabled when the finger lifts: the claim goes with the touch.
    RefVector<Touch> seen;
    auto* other = EventListenerTouchOneByOne::create();
    other->onTouchBegan = [&](Touch* t, Event*) {
        // RefVector keeps a reference, so the touch can still be asked about after the dispatcher
        // has let it go.
        seen.pushBack(t);
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(other, -1);
    dispatcher()->handleTouchesBegin({2}, {{0, 0}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(other->hasClaimed(seen[0]));
    other->setEnabled(false);
    dispatcher()->handleTouchesEnd({2}, {{0, 0}});
    // Disabled, the listener hears no ended, yet its claim must be dropped, or it would hold on to
    // a touch that is over.
    EXPECT_FALSE(other->hasClaimed(seen[0]));
}

TEST_F(Events, ADisabledDispatcherDeliversNothing)
{
    touchRecorder(addNode(scene), "n");
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("ping", "custom"), 1);
    // Events sent meanwhile are lost, not queued. The listeners stay registered, as the last
    // dispatch shows.
    dispatcher()->setEnabled(false);
    dispatcher()->handleTouchesBegin({1}, {{0, 0}});
    dispatcher()->dispatchCustomEvent("ping");
    dispatcher()->setEnabled(true);
    dispatcher()->handleTouchesMove({1}, {{0, 0}});  // began was never offered: no claim
    dispatcher()->handleTouchesEnd({1}, {{0, 0}});
    EXPECT_TRUE(log.empty());
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log{"custom"}));
}

// --- custom events and priority ---

TEST_F(Events, CustomEventsReachEveryListenerOfTheirNameInPriorityOrderWithTheirData)
{
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 3);
    int payload = 42;
    std::vector<void*> seen;
    auto* withData = EventListenerCustom::create("score", [&](EventCustom* e) {
        log.push_back("data");
        seen.push_back(e->getUserData());
        EXPECT_EQ(e->getEventName(), "score");
        // A fixed-priority listener belongs to no node, so the event has no current target while
        // it runs.
        EXPECT_EQ(e->getCurrentTarget(), nullptr);
    });
    // Registered in mixed order, so the expected order can come only from priority and drawing.
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("score", "fixed+2"), 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("score", "back"), back);
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("score", "fixed-1"), -1);
    dispatcher()->addEventListenerWithFixedPriority(withData, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("score", "front"), front);
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("score", "fixed-5"), -5);
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("other", "other"), 1);

    dispatcher()->dispatchCustomEvent("score", &payload);
    // Negative priorities come first, lowest number leading, then the node listeners from front to
    // back, then the positive ones upwards. The listener for "other" stays silent.
    EXPECT_EQ(log, (Log{"fixed-5", "fixed-1", "front", "back", "data", "fixed+2"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], &payload);

    // Without data, and synchronously: all done when the call returns.
    log.clear();
    dispatcher()->dispatchCustomEvent("score");
    // The six listeners for "score" are called once each before the call returns.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(seen.back(), nullptr);
}

TEST_F(Events, FixedPriorityTiesGoByRegistrationAndZeroIsRefused)
{
    int index = 0;
    for (int p : {3, 1, -2, 3, 1, 0}) {
        // Labels read priority#index, so "1#4" is the fifth listener, with priority 1.
        auto* l = customRecorder("e", std::to_string(p) + "#" + std::to_string(index++));
        dispatcher()->addEventListenerWithFixedPriority(l, p);
        // Priority 0 is refused and the listener stays unregistered, which is why no "0#5" appears
        // below.
        EXPECT_EQ(l->isRegistered(), p != 0);
    }
    dispatcher()->dispatchCustomEvent("e");
    // Ties keep the order of registration: 1#1 before 1#4, and 3#0 before 3#3.
    EXPECT_EQ(log, (Log{"-2#2", "1#1", "1#4", "3#0", "3#3"}));
}

TEST_F(Events, ARegisteredListenerCannotBeAddedTwice)
{
    Node* n = addNode(scene);
    auto* l = customRecorder("e", "once");
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    // The first registration stands. Adding again, to the same node or with a fixed priority,
    // changes nothing, and so does adding a listener for a null node.
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("e", "nobody"), nullptr);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(log, (Log{"once"}));
    EXPECT_EQ(l->getSceneGraphNode(), n);
}

TEST_F(Events, StopPropagationEndsTheDispatch)
{
    auto* stopper = EventListenerCustom::create("e", [this](EventCustom* e) {
        log.push_back("stopper");
        // The rest of the list is skipped for this one event; the listeners after it stay
        // registered.
        e->stopPropagation();
    });
    dispatcher()->addEventListenerWithFixedPriority(stopper, -1);
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("e", "later"), 1);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(log, (Log{"stopper"}));
}

// --- changes during a dispatch ---

TEST_F(Events, AListenerMayRemoveItselfOrOthersFromInsideItsCallback)
{
    EventListenerCustom* later = customRecorder("e", "later");
    EventListenerCustom* self = nullptr;
    // Captures by reference, because self gets its value only after the lambda has been made; a
    // copy would hold null.
    self = EventListenerCustom::create("e", [&](EventCustom*) {
        log.push_back("self");
        dispatcher()->removeEventListener(self);
        dispatcher()->removeEventListener(later);
    });
    dispatcher()->addEventListenerWithFixedPriority(self, 1);
    dispatcher()->addEventListenerWithFixedPriority(later, 2);
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("e", "kept"), 3);
    dispatcher()->dispatchCustomEvent("e");
    dispatcher()->dispatchCustomEvent("e");
    // Removed ones are skipped at once, within the same dispatch.
    EXPECT_EQ(log, (Log{"self", "kept", "kept"}));
    EXPECT_FALSE(later->isRegistered());
}

TEST_F(Events, AListenerAddedDuringADispatchFirstHearsTheNextOne)
{
    int added = 0;
    auto* adder = EventListenerCustom::create("e", [&](EventCustom*) {
        log.push_back("adder");
        // The counter lets only the first call add a listener; otherwise each dispatch would add
        // one more. Priority 5 comes after the adder's 1, so the new one would be reached in the
        // same dispatch if it were let in.
        if (added++ == 0) dispatcher()->addEventListenerWithFixedPriority(customRecorder("e", "new"), 5);
    });
    dispatcher()->addEventListenerWithFixedPriority(adder, 1);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(log, (Log{"adder"}));
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(log, (Log{"adder", "adder", "new"}));
}

TEST_F(Events, ADispatchFromInsideACallbackRunsToTheEndFirst)
{
    auto* outer = EventListenerCustom::create("outer", [this](EventCustom*) {
        log.push_back("outer");
        // Dispatching is synchronous, so the inner listeners finish before the next line of this
        // callback runs.
        dispatcher()->dispatchCustomEvent("inner");
        log.push_back("outer done");
    });
    dispatcher()->addEventListenerWithFixedPriority(outer, 1);
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("inner", "inner"), 1);
    dispatcher()->dispatchCustomEvent("outer");
    EXPECT_EQ(log, (Log{"outer", "inner", "outer done"}));
}

// Counts living instances, so a test can tell that a node was destroyed without touching its
// memory.
struct Tracked : Node {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};
int Tracked::alive = 0;

TEST_F(Events, ATouchHandlerMayDestroyItsOwnNode)
{
    Node* back = addNode(scene, 0);
    Node* front = createAutoreleased<Tracked>();
    scene->addChild(front, 1);
    AutoreleasePool::getInstance()->clear();  // the scene holds the only reference
    // Registered without swallowing, though what matters here is that front does not swallow
    // either, so the touch goes on to this node after front is gone.
    touchRecorder(back, "back", true, false);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event* e) {
        log.push_back("front:began");
        EXPECT_EQ(e->getCurrentTarget(), front);
        front->removeFromParent();  // the last reference: destroyed when the callback returns
        // Reading front here depends on the dispatcher keeping the node alive until the callback
        // returns.
        log.push_back(front->getParent() == nullptr ? "front:detached" : "front:attached");
        // The claim is void once the node is destroyed, so front:ended must not show up in the
        // log.
        return true;
    };
    l->onTouchEnded = [this](Touch*, Event*) { log.push_back("front:ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    // Keeps the listener alive past its node, so that its state can be checked below.
    l->retain();
    tap();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->getSceneGraphNode(), nullptr);
    l->release();
    // Not swallowing: the back listener still had its turn.
    EXPECT_EQ(log, (Log{"front:began", "front:detached", "back:began", "back:moved", "back:ended"}));
}

TEST_F(Events, ADestroyedNodeTakesItsListenersAlong)
{
    Node* n = addNode(scene);
    Node* child = addNode(n);
    auto* own = touchRecorder(n, "n");
    // Lies above its parent and claims without swallowing, so child and parent both hold a claim
    // on the one touch.
    auto* ofChild = touchRecorder(child, "child", true, false);
    AutoreleasePool::getInstance()->clear();  // n lives on its parent's reference only
    // Destroying the node drops its listeners; these references keep both objects readable for the
    // checks that follow.
    own->retain();
    ofChild->retain();
    dispatcher()->handleTouchesBegin({1}, {{0, 0}});
    child->retain();
    n->removeFromParent();  // destroys n; child survives on our reference
    EXPECT_FALSE(own->isRegistered());
    EXPECT_TRUE(ofChild->isRegistered());
    // The child's claim outlives the move to a new parent, so it hears ended. The destroyed node's
    // claim is gone, and no "n:ended" follows.
    scene->addChild(child);
    dispatcher()->handleTouchesEnd({1}, {{0, 0}});
    EXPECT_EQ(log, (Log{"child:began", "n:began", "child:ended"}));
    child->release();
    own->release();
    ofChild->release();
}

// --- removal ---

TEST_F(Events, RemoveForTargetTakesOnlyThatNodesListeners)
{
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("e", "parent 1"), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("e", "parent 2"), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("e", "child"), child);
    dispatcher()->addEventListenerWithFixedPriority(customRecorder("e", "fixed"), 1);
    // Counts what is tied to this very node; the child's listener is not included.
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(parent), 2u);
    dispatcher()->removeEventListenersForTarget(parent);
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(parent), 0u);
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(child), 1u);
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(nullptr), 0u) << "fixed-priority listeners have no node";
    dispatcher()->dispatchCustomEvent("e");
    // Removing by target does not reach down the tree, so the child's listener is still called,
    // and so is the fixed one.
    EXPECT_EQ(log, (Log{"child", "fixed"}));
}

TEST_F(Events, RemoveAllSilencesEverythingButTheRendererRecreatedListeners)
{
    Node* n = addNode(scene);
    touchRecorder(n, "touch");
    auto* key = EventListenerKeyboard::create();
    key->onKeyReleased = [this](KeyCode, Event*) { log.push_back("key"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(key, n);
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("e", "custom"), n);
    // Has to survive removeAllEventListeners, which spares listeners for this one event name;
    // reset, further down, spares none.
    dispatcher()->addEventListenerWithFixedPriority(customRecorder(EVENT_RENDERER_RECREATED, "gl"), 1);

    dispatcher()->removeAllEventListeners();
    tap();
    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    dispatcher()->dispatchCustomEvent("e");
    dispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
    EXPECT_EQ(log, (Log{"gl"}));

    // A later screen's listeners work.
    log.clear();
    // Removing all must not leave the dispatcher unable to take new listeners.
    dispatcher()->addEventListenerWithSceneGraphPriority(customRecorder("e", "later"), addNode(scene));
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(log, (Log{"later"}));

    log.clear();
    dispatcher()->reset();
    dispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
    EXPECT_TRUE(log.empty());
}

TEST_F(Events, RemovingAClaimerMidTouchDropsItsClaim)
{
    Node* n = addNode(scene);
    auto* l = touchRecorder(n, "n");
    dispatcher()->handleTouchesBegin({1}, {{0, 0}});
    // Removal may give up the last reference, so the listener is held until it has been added
    // again.
    l->retain();
    dispatcher()->removeEventListener(l);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    l->release();
    // The same listener on the same node is back, but its claim went with the removal, so it hears
    // no ended for the running touch.
    dispatcher()->handleTouchesEnd({1}, {{0, 0}});
    EXPECT_EQ(log, (Log{"n:began"}));
}

// --- keyboard and mouse ---

static_assert(static_cast<int>(KeyCode::BACK) == 6 && KeyCode::ESCAPE == KeyCode::BACK);
// The numbers are fixed at compile time because tests write them out: 12 for shift stands in "hud
// down 12", for instance.
static_assert(static_cast<int>(KeyCode::RETURN) == 10 && KeyCode::ENTER == KeyCode::RETURN);
static_assert(static_cast<int>(KeyCode::SHIFT) == 12 && static_cast<int>(KeyCode::CTRL) == 14);
static_assert(static_cast<int>(KeyCode::LEFT_ARROW) == 26 && static_cast<int>(KeyCode::RIGHT_ARROW) == 27 &&
              static_cast<int>(KeyCode::UP_ARROW) == 28 && static_cast<int>(KeyCode::DOWN_ARROW) == 29);
// Letters give the same code in either case, and a character without a key gives NONE.
static_assert(keyCodeForCharacter('q') == KeyCode::Q && keyCodeForCharacter('Z') == KeyCode::Z &&
              keyCodeForCharacter('7') == KeyCode::DIGIT_7 && keyCodeForCharacter('#') == KeyCode::NONE);

TEST_F(Events, KeysArriveAsPressAndReleaseWithoutRepeats)
{
    Node* hud = addNode(scene);
    // Builds the same recorder twice; the add argument decides whether it goes to a node or gets a
    // fixed priority.
    auto listen = [&](const std::string& name, auto add) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [=, this](KeyCode k, Event* e) {
            EXPECT_TRUE(static_cast<EventKeyboard*>(e)->isPressed());
            log.push_back(name + " down " + std::to_string(static_cast<int>(k)));
        };
        l->onKeyReleased = [=, this](KeyCode k, Event*) {
            log.push_back(name + " up " + std::to_string(static_cast<int>(k)));
        };
        add(l);
    };
    listen("hud", [&](EventListener* l) { dispatcher()->addEventListenerWithSceneGraphPriority(l, hud); });
    listen("fixed", [&](EventListener* l) { dispatcher()->addEventListenerWithFixedPriority(l, 1); });

    dispatcher()->dispatchKey(KeyCode::SHIFT, true);
    dispatcher()->dispatchKey(KeyCode::SHIFT, true);  // held: the host's repeat
    dispatcher()->dispatchKey(KeyCode::LEFT_ARROW, true);
    EXPECT_TRUE(dispatcher()->isKeyDown(KeyCode::SHIFT));
    dispatcher()->dispatchKey(KeyCode::SHIFT, false);
    dispatcher()->dispatchKey(KeyCode::ESCAPE, false);  // a release without a press still counts
    // NONE stands for no key and is dropped, so it leaves no line in the log.
    dispatcher()->dispatchKey(KeyCode::NONE, true);
    EXPECT_FALSE(dispatcher()->isKeyDown(KeyCode::SHIFT));
    // The second press of shift is missing because the key was already down. For each event the
    // node's listener comes before the one with priority 1.
    EXPECT_EQ(log, (Log{"hud down 12", "fixed down 12", "hud down 26", "fixed down 26", "hud up 12",
                        "fixed up 12", "hud up 6", "fixed up 6"}));
}

TEST_F(Events, MouseScrollReachesMouseListenersOnly)
{
    float got = 0;
    auto* mouse = EventListenerMouse::create();
    // got starts at 0, so -2.5 can come only from this callback; the value is exact in a float and
    // can be compared directly.
    mouse->onMouseScroll = [&](EventMouse* e) { got = e->getScrollY(); };
    dispatcher()->addEventListenerWithSceneGraphPriority(mouse, addNode(scene));
    // Added later and so drawn on top, yet a scroll is not offered to touch listeners.
    touchRecorder(addNode(scene), "touch");
    dispatcher()->dispatchMouseScroll(0, -2.5f);
    EXPECT_EQ(got, -2.5f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
