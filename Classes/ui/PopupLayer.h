#pragma once
// PopupLayer: the base of every popup. A full-screen layer that its screen
// (BaseScene.h) holds as a registered child, with:
//
// - a black dim layer (z -2) that fades to dimFraction x 255 while the popup
//   is open, and a touch blocker on it that claims and swallows every touch
//   the box's controls leave; a touch that ends outside the box closes the
//   popup when tapOutsideCloses is set;
// - one box node (z 100) with the content, set by the concrete popup
//   (setBox), scaled down to fit the layer's height and animated in and out.
//
// Opening: queued instead (g_popupQueue, first in first out, shared by every
// screen) when queueWhenBusy is set and the screen shows another popup;
// nothing when it is already open; else marked open, shown, raised above
// every popup opened before it (g_topPopupZ), onOpen, the open animation
// (onOpened at its end), the dim. A popup without a parent is only marked
// open.
//
// Closing (once per opening): marked closed, the dim fades, onClose, the
// close animation, the layer hides 0.3 s later, and the closed event (text
// 634) goes out. At the end of the close animation the box hides, one
// waiting popup of a screen with no popup left open is released, onClosed
// runs, and with removeAfterClose the popup leaves its screen removalDelay
// seconds later (BaseScene::removePopup). onClosed may itself remove the
// popup from its screen (the concrete dialogs do): the base does nothing with
// the popup after calling it unless the popup is still on its screen, whose
// removal also stops the rest of the sequence.
//
// Without a box, open and close stop after their synchronous steps: no
// onOpened or onClosed, no queue release, no removal.
//
// A popup leaves g_popupQueue when it is destroyed, every entry of it, so a
// popup queued twice and then destroyed never opens. Engine thread only.

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// How the box comes in and goes out.
enum class PopupAnimStyle : int32_t {
    Pop = 0,    // scale and fade
    Slide = 1,  // up from below the screen
};

class PopupLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;

    // Z order of a popup after initialisation, and of a raised popup when no
    // registered popup of its screen is open.
    static constexpr int kPopupBaseZ = 8888;

    PopupLayer() = default;
    ~PopupLayer() override;

    bool init() override;
    void onEnter() override;

    virtual void open();
    virtual void close();
    // The touch's location lies inside the visible box (false without one).
    virtual bool isTouchInBox(engine::Touch* touch);
    virtual void attachTouchBlocker(engine::Node* node);
    virtual void detachTouchBlocker();
    // The node becomes the box (anchor centre, z 100, at the layer's centre,
    // hidden), replacing the old one; null leaves the popup without a box.
    virtual void setBox(engine::Node* node);
    // Box scale := layer height / (box height + 20), never above 1.
    virtual void fitBox();

    // The box's spinner (node name text 633), made on first use; null without a box.
    engine::Node* getLoading();
    // The spinner picture (text 632), turning once a second for ever.
    engine::Sprite* createSpinner();
    engine::LayerColor* getDimLayer();
    void removeDimLayer();

    // The steps of opening and closing.
    void showDim();
    void hideDim();
    void playOpenAnimation();
    void playCloseAnimation();
    void raiseToTop();
    bool tryQueue();
    void openNextQueued();

    Callback onOpen;
    Callback onClose;
    Callback onOpened;
    Callback onClosed;
    bool closed = false;
    bool auxFlag = false;  // some concrete popups set it; nothing reads it
    int32_t variant = 0;   // the concrete popup's own mode or number
    engine::Vec2 boxRestPosition;
    engine::Size boxSize;
    engine::Node* box = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::EventListenerTouchOneByOne* touchBlocker = nullptr;
    bool tapOutsideCloses = false;
    bool backClosable = false;
    bool animated = false;
    bool removeAfterClose = false;
    float removalDelay = 0;
    int32_t groupId = 0;
    PopupAnimStyle animStyle = PopupAnimStyle::Pop;
    float baseScale = 0;
    float dimFraction = 0;
    bool queueWhenBusy = false;

private:
    void removeFromScreen();
};

// Popups waiting to open, first in first out; no references held.
extern std::deque<PopupLayer*> g_popupQueue;
// The z order given to the popup raised last.
extern int g_topPopupZ;
