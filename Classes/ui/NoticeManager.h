#pragma once
// NoticeManager: short messages over the game that block nothing.
//
// Toasts. A text on a nine-slice frame (text 694), added to the running scene
// itself at z 22 (above the screen and its popups), slides up from below the
// bottom edge at x 100 into the lowest free slot, waits, and slides back down
// and goes. Slot i rests with its centre at the banner height + (i + 0.6)
// toast heights. A toast frees its own slot when it has slid out; toasts of a
// scene that no longer runs hold none (their names, text 761 with the slot,
// are no children of the running scene).
//
// Prompts. A bitmap-font text (text 759) that pops up on a parent at (0.7 w,
// 0.618 h - 60 n), n the prompts already on screen: each waits 0.5 n s, plays
// its sound (minor for n < 2 and n > 4, else major), optionally sends a
// particle trail (text 760) to a target point, rises 80 points while it
// fades, calls its risen callback and goes. A prompt is listed from its
// creation until its rise ends, it is cleared, or it is destroyed with its
// parent, so the list never holds a prompt that is gone.
//
// runAfterPrompts waits 0.5 + 0.6 n s on the node's actions; clear takes
// every toast and prompt away (their remaining steps never run).
//
// Static operations over two process-wide lists; engine thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine

// A toast on screen and the slot it holds; the view is not retained.
struct ToastEntry {
    engine::ui::ImageView* view = nullptr;
    int32_t slot = 0;
};

class NoticeManager {
public:
    using Callback = std::function<void()>;

    static constexpr int kNoticeZ = 22;

    // A toast of `text` in `colour` for `seconds` (TTF font text 18 when
    // `ttf`, else the system font); nothing while no scene runs.
    static void showToast(const std::string& text, const engine::Color3B& colour, float seconds, bool ttf);
    // A floating prompt on `parent`; with an arrival callback, a trail from
    // the prompt to `target` (in the parent's space) that calls it on arrival.
    static void showPrompt(engine::Node* parent, const engine::Vec2& target, const std::string& text, bool red,
                           Callback onRisen, Callback onArrived);
    // A particle trail from `start` to `end` on the parent over 0.8 s, then
    // the callback; it plays the item-flight sound at once.
    static void flyParticle(engine::Node* parent, const engine::Vec2& start, const engine::Vec2& end, bool red,
                            Callback onArrived);
    static void runAfterPrompts(engine::Node* node, Callback callback);
    // A small notice (a label and an icon on a frame) centred on the node,
    // fading in and out over 2.4 s.
    static void showNotice(engine::Node* node, bool variant);
    static void clear();

    // The node name of the toast in `slot`.
    static std::string toastName(int slot);

    static std::vector<engine::Node*> prompts;  // not retained
};

extern std::vector<ToastEntry> g_toasts;
