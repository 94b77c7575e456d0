/*
 * Presents the end of a level: title, score, stars and the buttons that fit the outcome.
 * setState() stores the result and resets the box to its starting look, then open() starts a timed
 * sequence of delayed actions that reveal the parts. The buttons pass through an optional gate
 * before they act and close the popup. A rewarded video reports back by serial and opening number,
 * so a late result cannot reach a destroyed popup or count for another opening.
 */
#include "screens/ResultPopup.h"

#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"
#include "screens/PopupButtons.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

constexpr int kRewardedPlacement = 0;
const Size kBoxSize(720, 600);
constexpr float kButtonsY = 150;
// Height kept free around the box when it is scaled to fit.
constexpr float kFitMargin = 20;

const char* text(TextId id) { return TextTable::getText(id); }

// The delay belongs to the node that runs the action, so stopAllActions() on that node also
// cancels the pending call.
FiniteTimeAction* after(float delay, std::function<void()> fn)
{
    return Sequence::create(DelayTime::create(delay), CallFunc::create(std::move(fn)));
}
}  // namespace

// Serials count up and are not reused, so an old one cannot match a newer popup.
uint64_t ResultPopup::g_nextSerial = 1;
// Lets a video result find its popup by serial; init() adds the entry and the destructor removes
// it.
std::map<uint64_t, ResultPopup*> ResultPopup::g_livePopups;

ResultPopup* ResultPopup::create() { return createAutoreleased<ResultPopup>(); }

ResultPopup* ResultPopup::showDialog(BaseScene* screen, bool hasWon, int finalScore, int starCount,
                                     const Callback& exit, const Callback& restart, const Callback& cont, bool modal)
{
    ResultPopup* popup = create();
    if (!popup) return nullptr;
    popup->onBackToMap = exit;
    popup->onRestart = restart;
    popup->onContinue = cont;
    // Must come before open(): it hides the buttons and stops their actions, which would cancel
    // the delayed shows that open() queues.
    popup->setState(hasWon, finalScore, starCount);
    popup->tapOutsideCloses = !modal;
    popup->backClosable = !modal;
    if (screen) {
        popup->onClosed = [screen, popup] { screen->removePopup(popup); };
        screen->addPopup(popup);
    }
    popup->open();
    return popup;
}

ResultPopup::~ResultPopup()
{
    g_livePopups.erase(serial);
    // A nonzero ticket means a video was requested, so its receiver is withdrawn along with the
    // popup.
    if (rewardTicket) HostBridge::dropRewardedReceiver(rewardTicket);
}

Node* ResultPopup::boxChild(TextId name) const { return box ? box->getChildByName(text(name)) : nullptr; }

bool ResultPopup::init()
{
    if (!PopupLayer::init()) return false;
    serial = g_nextSerial++;
    g_livePopups[serial] = this;
    // The game screen keeps it and opens it again.
    removeAfterClose = false;
    onBackToMap = onContinue = onRestart = onShown = nullptr;
    actionGate = nullptr;
    stars = 0;
    resultSound = text(text_default_string);

    setBox(LayoutLoader::load(text(text_result_layout)));
    if (!box) return false;
    boxSize = kBoxSize;
    // Shrinks the box on low screens but does not enlarge it. A height of 558 gives 558 / (600 +
    // 20) = 0.9; 620 or more gives 1.
    baseScale = std::min(1.0f, getContentSize().height / (boxSize.height + kFitMargin));
    box->setScale(baseScale);

    // The slot is read when the action runs, so callbacks set after init() are used. close() sits
    // inside the gated part: a gate that holds the action back also keeps the popup open.
    auto button = [this](TextId name, Callback ResultPopup::*action) {
        return wrapFadingButton(box, name, [this, action] {
            runGated([this, action] {
                if (this->*action) (this->*action)();
                close();
            });
        });
    };
    exitButton = button(text_exit_node, &ResultPopup::onBackToMap);
    restartButton = button(text_restart_node, &ResultPopup::onRestart);
    continueButton = button(text_continue_node, &ResultPopup::onContinue);
    if (!exitButton || !restartButton || !continueButton) return false;
    continueButton->setDecorations(ButtonDecoration::Glow);

    // One video button, shown only after a loss with a video ready.
    videoButton = ui::Button::create(text(text_video_button_image), text(text_default_string),
                                     text(text_default_string), ui::TextureResType::LOCAL);
    // Optional, unlike the three buttons above: without it a loss falls back to the two-button
    // layout.
    if (videoButton) {
        videoButton->setName(text(text_video_button_node));
        videoButton->setVisible(false);
        videoButton->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onRewardedButton(sender, type); });
        // Shares the restart button's parent so that both are placed in the same coordinates.
        restartButton->getParent()->addChild(videoButton);
    }

    pointer = Sprite::create(text(text_pointer_image));
    if (pointer) {
        pointer->setName(text(text_pointer_node));
        // The position set later is thus the image's top left corner.
        pointer->setAnchorPoint(Vec2(0, 1));
        pointer->setVisible(false);
        box->addChild(pointer, 50);
    }

    // Each reveal grows the stars back to their laid-out sizes.
    if (Node* panel = boxChild(text_star_panel_node))
        for (int i = 0; i < 3; ++i)
            if (Node* star = panel->getChildByName(text(text_star_node_first + i))) starScales[i] = star->getScale();

    // Defaults for a popup made through create(); showDialog() sets both again from its modal
    // argument.
    tapOutsideCloses = false;
    backClosable = false;
    animated = false;
    return true;
}

void ResultPopup::setState(bool hasWon, int finalScore, int starCount)
{
    won = hasWon;
    score = finalScore;
    stars = starCount;
    resultSound = text(won ? sfx_result_won : sfx_result_lost);
    buildContent();
}

// With a gate set, the gate decides whether and when the action runs; without one it runs at once.
void ResultPopup::runGated(const Callback& action)
{
    if (actionGate)
        actionGate(action);
    else if (action)
        action();
}

// Puts the box into its state before the reveal and stops what an earlier showing left running, so
// the same popup can be filled again with another result.
void ResultPopup::buildContent()
{
    if (auto* title = dynamic_cast<Sprite*>(boxChild(text_title_member)))
        title->setSpriteFrame(text(won ? text_frame_title_won : text_frame_title_lost));
    if (Node* shine = boxChild(text_shine)) {
        shine->stopAllActions();
        shine->setVisible(won);
        // One full turn every 10 seconds.
        if (won) shine->runAction(RepeatForever::create(RotateBy::create(10.0f, 360.0f)));
    }
    if (Node* starPanel = boxChild(text_star_panel_node)) starPanel->setVisible(false);
    if (Node* scorePanel = boxChild(text_score_panel_node)) {
        scorePanel->setVisible(true);
        if (auto* badge = dynamic_cast<Sprite*>(scorePanel->getChildByName(text(text_badge_node))))
            badge->setSpriteFrame(text(won ? text_frame_badge_won : text_frame_badge_lost));
        if (Node* label = scorePanel->getChildByName(text(text_score_node))) {
            label->stopAllActions();
            // Only a win counts up from here; after a loss this text stays.
            GameUtils::setLabelText(label, text(text_zero));
        }
        scorePanel->stopAllActions();
        scorePanel->setPosition(Vec2(200, 280));
        scorePanel->runAction(EaseOut::create(MoveTo::create(0.3f, Vec2(640, 280)), 2.0f));
    }
    for (EffectButton* b : {exitButton, continueButton, restartButton}) {
        b->stopAllActions();
        b->hide();
    }
    if (videoButton) videoButton->setVisible(false);
    if (pointer) {
        // The hint is a scheduled call, not an action, so stopAllActions() alone would not cancel
        // it.
        unschedule(text(text_key_pointer_hint));
        pointer->stopAllActions();
        pointer->setVisible(false);
    }
}

void ResultPopup::open()
{
    // A second call while open is ignored; it would restart the reveal and change the opening
    // number under a running video.
    if (!closed) return;
    // Makes results of videos started in earlier openings stale; see onRewardedResult().
    ++opening;
    rewardTaken = false;
    PopupLayer::open();
    showContent();
    if (!resultSound.empty()) GameUtils::playEffect(resultSound.c_str(), false, 1, 0, 1);
}

void ResultPopup::showContent()
{
    layoutButtons();
    if (won) updateScore();
    if (Node* starPanel = boxChild(text_star_panel_node)) {
        starPanel->stopAllActions();
        // The delay runs on the panel itself, and the stop just before it keeps a reopening from
        // revealing the stars twice.
        starPanel->runAction(after(1.0f, [this] { revealStars(); }));
    }
    if (Node* title = boxChild(text_title_member)) {
        title->stopAllActions();
        title->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(1.0f, Vec2(640, 410)), MoveTo::create(1.0f, Vec2(640, 424)))));
    }
    // Three stars give 3 * 0.4 + 1.7 = 2.9 s. The third star appears at 1.0 + 1.2 = 2.2 s, so the
    // callback comes 0.7 s after the last star starts to grow, whatever the count.
    runAction(after(static_cast<float>(stars) * 0.4f + 1.7f, [this] {
        if (onShown) onShown();
    }));
}

// Places the buttons for one of three cases. A win uses x = 330, 640 and 950 with continue on the
// right; a loss with a video ready puts the video button in that right slot; any other loss
// spreads two buttons to 430 and 850, still centred on 640.
void ResultPopup::layoutButtons()
{
    exitButton->setHome(Vec2(330, kButtonsY));
    restartButton->setHome(Vec2(640, kButtonsY));
    if (won) {
        continueButton->setHome(Vec2(950, kButtonsY));
        continueButton->runAction(after(0.6f, [this] { continueButton->show(); }));
        // Starts 0.4 s after the continue button begins to show, so the pointer has something to
        // point at.
        scheduleOnce([this](float) { startPointerHint(); }, 1.0f, text(text_key_pointer_hint));
    } else if (videoButton && HostBridge::isRewardedReady(kRewardedPlacement) != 0) {
        videoButton->setContentSize(restartButton->button->getContentSize());
        videoButton->setPosition(Vec2(950, kButtonsY));
        videoButton->setVisible(true);
    } else {
        exitButton->setHome(Vec2(430, kButtonsY));
        restartButton->setHome(Vec2(850, kButtonsY));
    }
    // Shows run left to right at 0.2, 0.4 and, after a win, 0.6 s; the video button is visible at
    // once.
    exitButton->runAction(after(0.2f, [this] { exitButton->show(); }));
    restartButton->runAction(after(0.4f, [this] { restartButton->show(); }));
}

void ResultPopup::startPointerHint()
{
    if (!pointer) return;
    pointer->setVisible(true);
    pointer->stopAllActions();
    const Vec2 home = continueButton->home;
    const Size size = continueButton->getContentSize();
    // Right of and below the button's centre. For a home of (950, 150) and a size of 200 by 100
    // this is (950 + 60 + 20, 150 - 20 - 15) = (1030, 115).
    const Vec2 at(home.x + 0.3f * size.width + 20, home.y - 0.2f * size.height - 15);
    pointer->setPosition(at);
    // Two nudges up and to the left, then a one-second rest, 2.2 s a round. Each return moves to
    // the fixed point, so repeated rounds do not drift.
    auto* bounce =
        Sequence::create(MoveBy::create(0.3f, Vec2(-20, 15)), MoveTo::create(0.3f, at),
                         MoveBy::create(0.3f, Vec2(-20, 15)), MoveTo::create(0.3f, at), DelayTime::create(1.0f));
    pointer->runAction(RepeatForever::create(bounce));
}

void ResultPopup::updateScore()
{
    Node* panel = boxChild(text_score_panel_node);
    Node* label = panel ? panel->getChildByName(text(text_score_node)) : nullptr;
    if (!label) return;
    label->stopAllActions();
    // Counts from 0 to the score in two seconds; the cast drops the fraction so whole numbers are
    // shown.
    label->runAction(ActionFloat::create(2.0f, 0, static_cast<float>(score), [label](float v) {
        GameUtils::setLabelText(label, StringUtils::format(text(text_int_format), static_cast<int>(v)));
    }));
}

void ResultPopup::revealStars()
{
    Node* panel = boxChild(text_star_panel_node);
    Node* title = boxChild(text_title_member);
    if (!panel) return;
    panel->stopAllActions();
    // The panel starts at the title and slides up from there; both are children of the box, so
    // their positions compare directly.
    if (title) panel->setPosition(title->getPosition());
    panel->setVisible(true);
    panel->runAction(MoveTo::create(0.3f, Vec2(640, 550)));
    for (int i = 0; i < 3; ++i) {
        Node* star = panel->getChildByName(text(text_star_node_first + i));
        Node* place = panel->getChildByName(text(text_star_place_node_first + i));
        if (!star || !place) continue;
        const float s = starScales[i];
        star->stopAllActions();
        place->stopAllActions();
        star->setVisible(false);
        // Restores the laid-out sizes first, because an earlier reveal may have shrunk the places
        // to 0 or stopped a star partway.
        star->setScale(s);
        place->setScale(s);
        // An unearned star stays hidden and its place stays at full size.
        if (i >= stars) continue;
        // Stars follow at 0.4, 0.8 and 1.2 s, so even the first waits until the panel's 0.3 s
        // slide has ended.
        const float delay = 0.4f * static_cast<float>(i) + 0.4f;
        star->setScale(0.2f * s);
        // The burst position is worked out when the star appears, not now, because the panel is
        // still about to move.
        star->runAction(Sequence::create(DelayTime::create(delay), Show::create(), CallFunc::create([this, star] {
                                             burstAt(star->getParent()->convertToWorldSpace(star->getPosition()));
                                         }),
                                         EaseElasticOut::create(ScaleTo::create(1.8f, s))));
        // The empty place shrinks away as the earned star grows over it.
        place->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.5f, 0)));
    }
}

void ResultPopup::burstAt(const Vec2& worldPosition)
{
    ParticleSystem* burst = ParticleSystem::createExplosion(50);
    if (!burst) return;
    if (Texture2D* texture = TextureCache::getInstance()->addImage(text(text_spark_image))) burst->setTexture(texture);
    burst->setSpeed(500);
    burst->setSpeedVar(100);
    burst->setGravity(Vec2(0, -300));
    burst->setStartColor(Color4F(1, 0.8f, 0.2f, 1));
    burst->setStartColorVar(Color4F(0.1f, 0.8f, 0.2f, 0.2f));
    // Without this, finished bursts would pile up in the box with each reveal.
    burst->setAutoRemoveOnFinish(true);
    // Into the box's own space, wherever the screen puts the box.
    burst->setPosition(box->convertToNodeSpace(worldPosition));
    box->addChild(burst);
}

void ResultPopup::onRewardedButton(Ref*, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) return;
    // Only plain values go into the callback, since the popup may be gone when the video ends.
    const uint64_t popup = serial;
    const uint32_t forOpening = opening;
    rewardTicket = HostBridge::showRewarded(kRewardedPlacement, [popup, forOpening](int result) {
        // Moves the result to the engine thread before the popup map or any node is touched.
        Director::getInstance()->getScheduler()->runOnEngineThread(
            [popup, forOpening, result] { deliverRewardedResult(popup, forOpening, result); });
    });
}

void ResultPopup::deliverRewardedResult(uint64_t popupSerial, uint32_t forOpening, int result)
{
    auto it = g_livePopups.find(popupSerial);
    // A serial that is no longer in the map means the popup was destroyed, and its result is
    // dropped.
    if (it != g_livePopups.end()) it->second->onRewardedResult(forOpening, result);
}

void ResultPopup::onRewardedResult(uint32_t forOpening, int result)
{
    // Example: a video started in opening 1 ends after the popup was closed and opened again as 2;
    // 1 differs from 2, so the result is ignored. The popup must also still show a loss, in the
    // running scene, with no reward taken in this opening.
    const bool current = forOpening == opening && !closed && !won && !rewardTaken && getScene() &&
                         getScene() == Director::getInstance()->getRunningScene();
    if (!current) return;
    // Zero means success. A failure leaves rewardTaken false, so another video in the same opening
    // can still count.
    if (result != 0) {
        HostBridge::postMessage(text(text_video_failed_message), 3.0f);
        return;
    }
    // Set before the callback, so a further result in this opening is refused even if it arrives
    // while onContinue runs. This path skips the gate and does not call close() itself.
    rewardTaken = true;
    if (onContinue) onContinue();
}
