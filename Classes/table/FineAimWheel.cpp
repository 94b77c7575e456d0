/*
 * A wheel dragged up or down to turn the aim: each movement scrolls the roller's texture and
 * passes the matching angle to onRotate. A touch inside the bounds calls onBegan and raises
 * dragging; movements count only while it is raised, and endDrag lowers it and calls onEnded. The
 * callbacks are optional and must be set after create, since init clears them.
 */
#include "table/FineAimWheel.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

// Shared by all wheels. The starting -1 differs from step 0, where a new strip begins, so the
// first small drag already ticks.
int g_wheelTickStep = -1;

namespace {

// The roller shows through the frame's window, 5 points short at each end.
constexpr float kStripWidth = 32;
constexpr float kStripInset = 10;
}  // namespace

FineAimWheel* FineAimWheel::create() { return createAutoreleased<FineAimWheel>(); }

FineAimWheel::~FineAimWheel() = default;

bool FineAimWheel::init()
{
    if (!SlidingNode::init()) return false;
    strip = nullptr;
    touchListener = nullptr;
    dragging = false;
    onBegan = nullptr;
    onRotate = nullptr;
    onEnded = nullptr;
    setEdges({SlideEdge::Nearest, SlideEdge::Nearest});
    buildUi();
    initTouchListener();
    return true;
}

void FineAimWheel::buildUi()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(kWidth, kHeight));
    const Vec2 centre(kWidth / 2, kHeight / 2);
    float frameHeight = kHeight;
    if (Sprite* frame = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_wheel))) {
        frame->setPosition(centre);
        addChild(frame, 2);
        frameHeight = frame->getContentSize().height;
    } else {
        log("fine-aim wheel: frame '%s' is missing", TextTable::getText(text_frame_wheel));
    }
    strip = Sprite::create(TextTable::getText(text_image_wheel_roller));
    if (!strip) {
        log("fine-aim wheel: roller '%s' is missing", TextTable::getText(text_image_wheel_roller));
        // strip stays null here: dragging still reports angles, but nothing scrolls or ticks.
        return;
    }
    const Rect window(0, 0, kStripWidth, frameHeight - kStripInset);
    // scrollStrip moves the texture rectangle past the image's edges without bringing it back, so
    // the texture has to repeat.
    strip->getTexture()->setTexParameters({TexFilter::LINEAR, TexFilter::LINEAR, TexWrap::REPEAT, TexWrap::REPEAT});
    strip->setTextureRect(window);
    strip->setPosition(centre);
    addChild(strip, 0);
}

void FineAimWheel::initTouchListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        if (!Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p)) return false;
        if (onBegan) onBegan();
        dragging = true;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (!dragging) return;
        const float dy = touch->getDelta().y;
        scrollStrip(dy);
        if (onRotate) onRotate(dy * kRadiansPerPoint);
    };
    listener->onTouchEnded = [this](Touch*, Event*) { endDrag(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { endDrag(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

void FineAimWheel::scrollStrip(float dy)
{
    if (!strip) return;
    Rect r = strip->getTextureRect();
    r.origin.y += dy;
    strip->setTextureRect(r);
    // The division drops the remainder: were kTickPoints 10, offsets 20 to 29 would all be step 2,
    // and the tick would sound on reaching 30 or falling back to 19.
    const int step = static_cast<int>(r.origin.y) / kTickPoints;
    if (step != g_wheelTickStep) {
        GameUtils::playEffect(sfx_wheel_tick, false, 1, 0, 1);
        g_wheelTickStep = step;
    }
}

void FineAimWheel::endDrag()
{
    if (!dragging) return;
    // Lowered before the callback, so an onEnded that calls setEnabled does not end the drag
    // twice.
    dragging = false;
    if (onEnded) onEnded();
}

void FineAimWheel::setEnabled(bool enabled)
{
    if (touchListener) touchListener->setEnabled(enabled);
    // Runs on enabling as well as disabling: an open drag gets its onEnded, and later movements of
    // that touch are ignored.
    endDrag();
}
