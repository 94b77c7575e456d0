#pragma once
// ResultPopup: the end of a level over the game screen: a won or lost title,
// the score counting up (after a win), up to three stars lighting one by one
// with bursts of sparks, and the buttons exit (to the map), restart and,
// after a win, continue (to the map, focused on the next level). After a
// loss the continue button gives way to a rewarded-video button when the
// host has a video ready; a watched video continues as after a win.
//
// The game screen makes it once and, at each end of a level, sets its state
// and opens it again, which rebuilds and replays the content. The buttons
// run their action and close the popup; the popup never closes by a tap
// beside it or the back key, and has no open or close animation.
//
// Rewarded video. The result comes back on the host's thread; it carries only
// the popup's serial number and the opening it was asked from, and its work
// runs on the engine thread. There it continues only when that popup still
// exists, is open in the running scene showing that same loss, and has not
// continued from a video in this opening yet; a failed video then shows a
// message for 3 s. Anything else is dropped. The popup drops its receiver
// from the host bridge when it goes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Widget.h"
#include "foundation/TextIds.h"
#include "ui/PopupLayer.h"

class BaseScene;
class EffectButton;

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class ResultPopup : public PopupLayer {
public:
    static ResultPopup* create();
    static ResultPopup* showDialog(BaseScene* screen, bool won, int score, int stars, const Callback& exit,
                                   const Callback& restart, const Callback& cont, bool modal);
    ~ResultPopup() override;

    bool init() override;
    // Only while closed: opens, shows the content and plays the result sound.
    void open() override;

    void setState(bool won, int score, int stars);
    // Hands the action to actionGate when one is set, else runs it.
    void runGated(const Callback& action);

    void buildContent();
    void showContent();
    void layoutButtons();
    void updateScore();
    void revealStars();
    // A burst of sparks at a world position.
    void burstAt(const engine::Vec2& worldPosition);
    void onRewardedButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // On the engine thread: a video's result for the opening it was asked from.
    void onRewardedResult(uint32_t forOpening, int result);

    Callback onBackToMap;
    Callback onContinue;
    Callback onRestart;
    Callback onShown;
    std::function<void(Callback)> actionGate;
    int32_t stars = 0;
    int32_t score = 0;
    bool won = false;
    std::string resultSound;

    EffectButton* exitButton = nullptr;
    EffectButton* restartButton = nullptr;
    EffectButton* continueButton = nullptr;
    engine::ui::Button* videoButton = nullptr;
    engine::Sprite* pointer = nullptr;

private:
    static void deliverRewardedResult(uint64_t serial, uint32_t forOpening, int result);
    void startPointerHint();
    engine::Node* boxChild(TextId name) const;

    static uint64_t g_nextSerial;
    static std::map<uint64_t, ResultPopup*> g_livePopups;  // engine thread only

    uint64_t serial = 0;
    uint32_t opening = 0;      // counts the openings
    bool rewardTaken = false;  // a video continued in this opening
    uint64_t rewardTicket = 0;
    float starScales[3] = {1, 1, 1};
};
