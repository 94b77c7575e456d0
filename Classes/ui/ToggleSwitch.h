#pragma once
// ToggleSwitch: an on/off switch of two full-size images, one per state,
// cross-faded by the position of a thumb that the player drags along the
// switch or moves with a tap.
//
// The thumb's centre runs on y = h / 2 from h / 2 to w - h / 2 (w, h: the
// switch's size, the on image's size). At position t along that run the on
// image shows at t * 255 and the off image at (1 - t) * 255. The right end
// is true, the left end false.
//
// Touches: a touch that begins on the visible switch (all ancestors visible,
// the point inside the switch's rectangle whatever its transform) is claimed
// and swallowed. The thumb follows the finger; on release a tap (the finger
// never moved more than 5 pixels from where it began) toggles the value and
// a drag snaps to the nearer end (the middle counts as false). Either way
// onValueChanged is called after the 0.1 s move, also when the value stays.
//
// All three images are needed: create gives null (logged) when one does not
// load. Engine thread only.

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

class ToggleSwitch : public engine::Node {
public:
    // Images from files (LOCAL) or sprite-frame names (PLIST).
    static ToggleSwitch* create(const std::string& onImageName, const std::string& offImageName,
                                const std::string& thumbImageName, engine::ui::TextureResType type);

    virtual bool init(const std::string& onImageName, const std::string& offImageName,
                      const std::string& thumbImageName, engine::ui::TextureResType type);
    using engine::Node::init;

    // The value with thumb and images at the matching end at once; no callback.
    void setValueSilently(bool v);
    // The value, thumb and images (over 0.1 s when animated), then onValueChanged.
    void setState(bool v, bool animated);
    // The thumb at x clamped to the run, with the images following; the value stays.
    void setThumbX(float x);
    // Animated setState to the end the thumb is nearer to.
    void snapToNearest();
    void initTouchListener();
    // A disabled switch ignores touches.
    void setEnable(bool enabled);

    std::function<void(bool)> onValueChanged;
    bool value = false;
    engine::Sprite* onImage = nullptr;
    engine::Sprite* offImage = nullptr;
    engine::Sprite* thumb = nullptr;
    bool isTap = true;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;

private:
    float runLeft() const { return getContentSize().height * 0.5f; }
    float runRight() const { return getContentSize().width - getContentSize().height * 0.5f; }
    float runPosition(float x) const;
    void setOpacities(float t);
};
