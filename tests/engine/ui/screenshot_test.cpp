// The sample layout with every widget kind, drawn by the GL backend offscreen
// (EGL on Mesa) and compared with its reference screenshot; its buttons
// answer taps given through the dispatcher's touch entry points.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/ShaderProgram.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "support.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kWidth = 480, kHeight = 320;
const char* kReference = BILLIARDS_TEST_DATA "/sample_layout_reference.png";

class SampleScreen : public uitest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        renderer = offscreenRenderer(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        Director::getInstance()->setRenderer(renderer.get());
        root = LayoutLoader::load(BILLIARDS_TEST_DATA "/sample_layout.json");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        auto* sparks = dynamic_cast<ParticleSystem*>(Widget::seekByName(root, "sparks"));
        ASSERT_NE(sparks, nullptr);
        sparks->setRandomSeed(1);
        sparks->resetSystem();
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        renderer.reset();
    }
    Button* button(const std::string& name) { return dynamic_cast<Button*>(Widget::seekByName(root, name)); }
    static Vec2 centreOf(Node* n) { return n->convertToWorldSpace(Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2)); }

    std::unique_ptr<GLRenderer> renderer;
    Node* root = nullptr;
};

TEST_F(SampleScreen, DrawsLikeItsReference)
{
    frames(30);  // half a second: the particles are under way
    Image* shot = renderer->newImageFromFrame();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(matchesReference(*shot, kReference));
    shot->release();
}

TEST_F(SampleScreen, ButtonsAnswerTaps)
{
    frames(1);
    std::vector<std::string> clicks;
    for (const char* name : {"play", "locked", "star", "wide", "item0", "item2", "item3"}) {
        Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        b->addClickEventListener([&clicks, name](Ref*) { clicks.push_back(name); });
    }
    tap(centreOf(button("play")));
    tap(centreOf(button("locked")));  // disabled: no click
    tap(centreOf(button("star")));
    tap(centreOf(button("wide")));
    tap(centreOf(button("item0")));
    tap(centreOf(button("item3")));  // below the list's visible area: clipped away
    EXPECT_EQ(clicks, (std::vector<std::string>{"play", "star", "wide", "item0"}));

    // Pressed while held, then a release elsewhere does not click.
    clicks.clear();
    Button* play = button("play");
    down(centreOf(play));
    EXPECT_TRUE(play->getRendererClicked()->isVisible());
    move(Vec2(5, 5));
    up(Vec2(5, 5));
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(play->getRendererNormal()->isVisible());

    // Scrolled to its end, the list shows item 3 and it takes taps.
    auto* list = dynamic_cast<ListView*>(Widget::seekByName(root, "list"));
    ASSERT_NE(list, nullptr);
    list->jumpToBottom();
    tap(centreOf(button("item3")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"item3"}));
}

}  // namespace
