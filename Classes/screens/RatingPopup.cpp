/*
 * Shows a row of stars, turns touches on it into a count and hands that count over on submit.
 * init() finds the children, sets the empty state and then attaches the touch listener. Touches go
 * through pickStars(), which cannot go below one star, while setStars() also accepts zero.
 * setStars() keeps the star frames, caption, submit button and effects in step with the stored
 * count.
 */
#include "screens/RatingPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "screens/PopupButtons.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

constexpr float kGrowSeconds = 1.8f;
// Indexed by star, from 0: the first star gets no burst, the fifth gets 50 particles.
constexpr int kBurstParticles[RatingPopup::kMaxStars] = {0, 10, 20, 30, 50};

}  // namespace

RatingPopup* RatingPopup::create() { return createAutoreleased<RatingPopup>(); }

RatingPopup* RatingPopup::showDialog(BaseScene* screen, const std::string& title, const std::string& submitText,
                                     std::function<void(int)> submit, std::function<void()> closing, bool queueWhenBusy,
                                     bool modal)
{
    RatingPopup* popup = create();
    // A missing screen also gives null, since nothing could then show the popup or remove it
    // later.
    if (!popup || !screen) return nullptr;
    popup->setTitle(title);
    popup->setSubmitText(submitText);
    popup->onSubmit = std::move(submit);
    popup->onClose = std::move(closing);
    popup->queueWhenBusy = queueWhenBusy;
    popup->tapOutsideCloses = popup->backClosable = !modal;
    // Set before open(), so the screen drops its entry however the popup is closed.
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

bool RatingPopup::init()
{
    if (!PopupLayer::init()) return false;
    onSubmit = nullptr;
    // Must be zero before setStars(0) below, which compares the new count with this one to choose
    // the stars to animate.
    stars = 0;
    const char* file = TextTable::getText(text_rating_layout);
    Node* layout = LayoutLoader::load(file);
    if (!layout) {
        logMessage(LogLevel::Error, "rating: no layout %s", file);
        return false;
    }
    setBox(layout);
    titleLabel = box->getChildByName(TextTable::getText(text_title_member));
    captionLabel = box->getChildByName(TextTable::getText(text_caption_node));
    submitButton = wrapBoxButton(box, text_submit_node, [this] {
        // The count is read at the press, so it is the latest one picked. The submit callback runs
        // before the popup closes.
        if (onSubmit) onSubmit(stars);
        close();
    });
    closeButton = wrapBoxButton(box, text_rating_close_node, [this] { close(); });
    // findStars() comes last and runs only when the other children exist. Past this check the
    // other methods use these pointers without testing them.
    if (!titleLabel || !captionLabel || !submitButton || !closeButton || !findStars()) {
        logMessage(LogLevel::Error, "rating: %s lacks a title, caption, button or star", file);
        return false;
    }
    setStars(0);
    listenOnStarRow();
    return true;
}

bool RatingPopup::findStars()
{
    for (int i = 0; i < kMaxStars; ++i) {
        // The layout numbers its stars from 1 while the array starts at 0, so index 0 holds star
        // 1.
        const std::string name = StringUtils::format(TextTable::getText(text_format_rating_star_node), i + 1);
        starSprites[i] = dynamic_cast<Sprite*>(box->getChildByName(name));
        if (!starSprites[i]) return false;
    }
    return true;
}

// Covers the row with one invisible node, from the lower left corner of the first star to the
// upper right corner of the last, and listens there. The size is measured once, while the stars
// still have their laid-out scale. setStars() later shrinks stars to 0 and regrows them, so
// measuring at each touch would give a changing area.
void RatingPopup::listenOnStarRow()
{
    const Rect first = starSprites.front()->getBoundingBox(), last = starSprites.back()->getBoundingBox();
    auto* area = Node::create();
    area->setPosition(first.origin);
    area->setContentSize(Size(last.getMaxX() - first.getMinX(), last.getMaxY() - first.getMinY()));
    box->addChild(area);

    auto* listener = EventListenerTouchOneByOne::create();
    // Not swallowed: the buttons beside the row still take their touches.
    auto pick = [this, area](Touch* touch) {
        // In the area's own space x runs from 0 to its width. With a width of 500, x = 230 gives
        // 2.3, rounded up to 3 stars; x = 0 gives 0, which pickStars() raises to 1. A point
        // outside the area leaves the count alone.
        const Vec2 p = area->convertToNodeSpace(touch->getLocation());
        const Size size = area->getContentSize();
        if (size.width > 0 && Rect(0, 0, size.width, size.height).containsPoint(p))
            pickStars(static_cast<int>(std::ceil(p.x / size.width * kMaxStars)));
    };
    // A closed dialog (hidden, still on its screen a moment) takes no touch.
    listener->onTouchBegan = [this, pick](Touch* touch, Event*) {
        if (closed) return false;
        pick(touch);
        // Accepted even when the touch starts off the row, so a drag that enters the row later
        // still picks stars.
        return true;
    };
    listener->onTouchMoved = [pick](Touch* touch, Event*) { pick(touch); };
    listener->onTouchEnded = [pick](Touch* touch, Event*) { pick(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, area);
}

void RatingPopup::setTitle(const std::string& text) { GameUtils::setLabelText(titleLabel, text); }

void RatingPopup::setSubmitText(const std::string& text)
{
    submitButton->setTitleText(text);
    if (Label* title = submitButton->button->getTitleRenderer())
        title->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
}

// Redraws every star but animates only the newly lit ones. Going from 2 to 4 stars animates
// indices 2 and 3; going down or staying level animates none and plays no sound.
void RatingPopup::setStars(int n)
{
    const int count = std::clamp(n, 0, kMaxStars);
    const int previous = stars;
    stars = count;
    for (int i = 0; i < kMaxStars; ++i)
        starSprites[i]->setSpriteFrame(
            TextTable::getText(i < count ? text_frame_rating_star_on : text_frame_rating_star_off));
    for (int i = previous; i < count; ++i) {
        Sprite* star = starSprites[i];
        // A star lit again while still growing would otherwise have two scale actions running on
        // it.
        star->stopAllActions();
        star->setScale(0);
        star->runAction(EaseElasticOut::create(ScaleTo::create(kGrowSeconds, kStarScale)));
        burstAt(i);
    }
    if (count > previous) GameUtils::playEffect(TextTable::getText(sfx_star), false, 1.0f, 0.0f, 1.0f);
    const bool rated = count >= 1;
    submitButton->button->setEnabled(rated);
    submitButton->button->setBright(rated);
    captionLabel->setVisible(rated);
    // One star uses the first caption text and five the fifth. At zero the caption keeps its old
    // text but is hidden.
    if (rated) GameUtils::setLabelText(captionLabel, TextTable::getText(text_rating_caption_first + (count - 1)));
}

void RatingPopup::pickStars(int n) { setStars(std::clamp(n, 1, kMaxStars)); }

void RatingPopup::burstAt(int starIndex)
{
    const int particles = kBurstParticles[starIndex];
    if (particles == 0) return;
    ParticleSystem* burst = ParticleSystem::createExplosion(particles);
    if (!burst) return;
    // Without the image the burst still plays, with whatever texture it already has.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(TextTable::getText(text_spark_image)))
        burst->setTexture(texture);
    burst->setSpeed(500);
    burst->setSpeedVar(100);
    burst->setGravity(Vec2(0, -300));
    burst->setStartColor(Color4F(1, 0.8f, 0.2f, 1));
    burst->setStartColorVar(Color4F(0.1f, 0.8f, 0.2f, 0.2f));
    burst->setAutoRemoveOnFinish(true);
    Sprite* star = starSprites[starIndex];
    // The star's position is in its parent's space, so it goes through world space into the box,
    // where the burst is added.
    burst->setPosition(box->convertToNodeSpace(star->getParent()->convertToWorldSpace(star->getPosition())));
    box->addChild(burst);
}
