/*
 * Shows a placeholder screen whose words and destinations come from one table row. createScene()
 * makes the screen and wraps it in a scene; init() finds the row for the kind, then adds the title
 * and the button. goBack() finds the row again from the stored kind, so the row stays the single
 * source for both ways out.
 */
#include "screens/StandInScreen.h"

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "foundation/TextTable.h"
#include "ui/EffectButton.h"
#include "ui/SlidingNode.h"

using namespace engine;

namespace {

struct StandIn {
    ScreenKind kind;
    const char* title;
    const char* button;
    ScreenId next;
    ScreenId back;
};
// Words of the stand-ins only; the real screens bring their own texts.
constexpr StandIn kStandIns[] = {
    {ScreenKind::LevelMap, "Level map", "Level 1", ScreenId::Game, ScreenId::MainMenu},
};

constexpr const char* kButtonFrame = "button_green.png";
constexpr const char* kButtonPressedFrame = "button_green_pressed.png";
constexpr float kTitleSize = 72.0f;
constexpr float kButtonTitleSize = 30.0f;
constexpr float kButtonWidth = 320.0f;
const Rect kButtonInsets(44, 20, 152, 40);

const StandIn& standInFor(ScreenKind kind)
{
    for (const StandIn& s : kStandIns)
        if (s.kind == kind) return s;
    // An unlisted kind gets the first row, so the table must keep at least one entry. The
    // reference stays valid because the table is constant data at file scope.
    return kStandIns[0];
}

}  // namespace

Scene* StandInScreen::createScene(ScreenKind kind)
{
    auto* screen = createWith<StandInScreen>([kind](StandInScreen* s) { return s->init(kind); });
    // A screen whose init() failed gives no scene at all, rather than an empty one.
    if (!screen) return nullptr;
    auto* scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

bool StandInScreen::init(ScreenKind standInKind)
{
    if (!BaseScene::init()) return false;
    const StandIn& standIn = standInFor(standInKind);
    // Taken from the row found, not from the argument: after a fallback the screen reports the
    // kind it really shows, and goBack() lands on the same row.
    kind = standIn.kind;
    const Size size = getContentSize();

    auto* title = Label::createWithTTF(standIn.title, TextTable::getText(asset_ttf_font), kTitleSize);
    title->enableOutline(Color4B(0, 0, 0, 192), 3);
    title->setPosition(size.width * 0.5f, size.height * 0.65f);
    addChild(title);

    // Copied out so that the button's lambda holds the plain value.
    const ScreenId next = standIn.next;
    EffectButton* button = getOrCreateButton(
        this, kButtonName, [next] { switchScreen(next); }, Vec2(size.width * 0.5f, size.height * 0.35f),
        SlideEdges{SlideEdge::None, SlideEdge::None}, 0.2f, kButtonFrame, kButtonPressedFrame, true, false, true,
        ui::TextureResType::PLIST);
    if (button) {
        button->button->setScale9Enabled(true);
        button->button->setCapInsets(kButtonInsets);
        // Only the width is set; the height stays that of the button picture, so the nine-slice
        // stretches sideways alone.
        button->button->setContentSize(Size(kButtonWidth, button->button->getContentSize().height));
        button->button->setTitleFontName(TextTable::getText(asset_ttf_font));
        button->button->setTitleFontSize(kButtonTitleSize);
        button->setTitleText(standIn.button);
    }
    return true;
}

void StandInScreen::goBack() { switchScreen(standInFor(kind).back); }
