/*
 * Shows a turning picture and ties the popup's life to a screen: showDialog() makes it, registers
 * it, opens it and has it removed once closed.
 */
#include "screens/WaitPopup.h"

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "foundation/TextTable.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {
constexpr float kPressSeconds = 0.2f;
constexpr float kRest = 0.6f;
constexpr float kTurn = 0.6f;
const SlideEdges kStill{SlideEdge::None, SlideEdge::None};
}  // namespace

WaitPopup* WaitPopup::create() { return createAutoreleased<WaitPopup>(); }

WaitPopup* WaitPopup::showDialog(BaseScene* screen, bool closable)
{
    WaitPopup* popup = screen ? create() : nullptr;
    if (!popup) return nullptr;
    popup->tapOutsideCloses = popup->backClosable = closable;
    // Set before open(), so no close can be missed. It holds plain pointers: the screen must still
    // exist when the popup closes.
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

bool WaitPopup::init()
{
    if (!PopupLayer::init()) return false;
    const char* image = TextTable::getText(text_wait_image);
    picture = EffectButton::create(nullptr, Vec2::ZERO, kStill, kPressSeconds, image, image,
                                   TextTable::getText(text_default_string), ui::TextureResType::LOCAL);
    // A zero width means the image did not load, even though the button object exists.
    if (!picture || picture->getContentSize().width <= 0) {
        logMessage(LogLevel::Error, "wait popup: no picture %s", image);
        return false;
    }
    // The picture only looks like a button; it must not react to presses.
    picture->button->setTouchEnabled(false);
    auto* content = Node::create();
    content->setContentSize(picture->getContentSize());
    // The box is exactly as large as the picture, so half its size centres it.
    picture->setHome(Vec2(content->getContentSize().width * 0.5f, content->getContentSize().height * 0.5f));
    // A rest of 0.6 s plus a turn of 0.6 s makes one round of 1.2 s. RotateBy is relative, so each
    // round adds 180 degrees to the last. The inner button turns, not the picture node that holds
    // it.
    picture->button->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kRest), EaseSineInOut::create(RotateBy::create(kTurn, 180)))));
    content->addChild(picture);
    picture->show();
    setBox(content);
    return true;
}
