// The challenge's timed queue on the manual clock: one step a frame, each
// step's delay held after it, steps queued by a step go to the back, and a
// cleared queue (a restarted level) plays nothing of what was queued and
// lets go of the nodes its steps kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTest.h"
#include "engine/Node.h"
#include "play/ActionQueue.h"

using engine::Node;

namespace {

class ActionQueueTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        host = Node::create();
        scene->addChild(host);
        queue.setHost(host, "queue");
    }
    // The frame (counted from the run) on which each step ran.
    std::function<void()> mark(const std::string& name)
    {
        return [this, name] { ran.push_back(name + "@" + std::to_string(frame)); };
    }
    void play(int n)
    {
        for (int i = 0; i < n; ++i) {
            ++frame;
            frames(1);
        }
    }

    Node* host = nullptr;
    ActionQueue queue;
    std::vector<std::string> ran;
    int frame = 0;
};

}  // namespace

TEST_F(ActionQueueTest, StepsRunInOrderEachAfterThePreviousOnesDelay)
{
    struct Case {
        std::vector<float> delays;
        std::vector<std::string> expected;
    } cases[] = {
        {{0, 0, 0}, {"a@1", "b@2", "c@3"}},  // one a frame, the first at once
        // 0.8 s: 48 frames of 1/60 s fall a hair short on the float clock
        {{0.8f, 0}, {"a@1", "b@50"}},
        {{0.1f, 0.5f, 0}, {"a@1", "b@7", "c@37"}},
    };
    for (const Case& c : cases) {
        ran.clear();
        frame = 0;
        const char* names[] = {"a", "b", "c"};
        for (size_t i = 0; i < c.delays.size(); ++i) queue.addAction(mark(names[i]), c.delays[i]);
        queue.runActionQueue();
        queue.runActionQueue();  // a second start changes nothing
        play(60);
        EXPECT_EQ(ran, c.expected);
        EXPECT_FALSE(queue.isRunning()) << "an empty queue stops its tick";
        EXPECT_EQ(queue.getQueueClock(), 0);
        EXPECT_EQ(queue.getNextActionAt(), 0);
    }
}

TEST_F(ActionQueueTest, AStepsOwnStepsGoBehindTheOnesAlreadyQueued)
{
    queue.addAction([this] { queue.addAction(mark("late"), 0); ran.push_back("first@" + std::to_string(frame)); }, 0);
    queue.addAction(mark("second"), 0);
    queue.addAction({}, 0);  // an empty step still takes its frame
    queue.addAction(mark("third"), 0);
    queue.runActionQueue();
    play(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "second@2", "third@4", "late@5"}));
}

TEST_F(ActionQueueTest, ClearedQueuePlaysNothingOfTheLastAttemptAndLetsItsNodesGo)
{
    Node* flying = Node::create();
    flying->retain();
    scene->addChild(flying);
    queue.addAction(mark("counter"), 0.8f);
    queue.addAction([flying] { flying->setPositionX(99); }, 0, {flying});
    queue.addAction(mark("result"), 0);
    queue.runActionQueue();
    play(2);
    flying->removeFromParent();
    EXPECT_EQ(flying->getReferenceCount(), 2u) << "the waiting step keeps the node it animates";
    queue.clear();  // the level restarts mid-queue
    EXPECT_EQ(flying->getReferenceCount(), 1u);
    EXPECT_FALSE(queue.isRunning());
    queue.addAction(mark("new"), 0);
    queue.runActionQueue();
    play(120);
    EXPECT_EQ(ran, (std::vector<std::string>{"counter@1", "new@3"})) << "only the new attempt's step ran";
    EXPECT_EQ(flying->getPositionX(), 0);
    flying->release();
}

TEST_F(ActionQueueTest, AStepMayClearTheQueueAndStartAnother)
{
    queue.addAction(
        [this] {
            queue.clear();  // a restart from inside a step
            queue.addAction(mark("after"), 0);
            queue.runActionQueue();
        },
        5);
    queue.addAction(mark("dropped"), 0);
    queue.runActionQueue();
    play(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"after@2"})) << "the cleared step's delay no longer holds";
}

TEST_F(ActionQueueTest, QueueGoingAwayStopsItsTick)
{
    {
        ActionQueue shortLived;
        shortLived.setHost(host, "short");
        shortLived.addAction(mark("never"), 0);
        shortLived.addAction(mark("never"), 0);
        shortLived.runActionQueue();
        play(1);
    }
    EXPECT_FALSE(host->isScheduled("short"));
    play(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"never@1"}));
}
