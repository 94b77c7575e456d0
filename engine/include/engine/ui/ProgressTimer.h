#pragma once
// ProgressTimer: shows part of a sprite's image, by percentage (0..100).
//
// - BAR: a rectangle of the image. Per axis, `barChangeRate` 1 lets that axis
//   follow the percentage and 0 keeps it whole; the shown span grows from
//   `midpoint` (0 = from the left / bottom edge, 1 = from the right / top
//   edge, 0.5 = from the middle both ways). So midpoint (0, 0.5) with rate
//   (1, 0) fills from the left; midpoint (0.5, 1) with rate (0, 1) shows the
//   top percentage of the height, growing downwards.
// - RADIAL: a sector around `midpoint`, starting straight up and sweeping
//   clockwise (counter-clockwise when reversed) through percentage x 360
//   degrees.
// - Content size is the sprite's; anchor (0.5, 0.5). The sprite is kept (not
//   a child, not drawn itself): its texture, rect (trimmed and rotated frames
//   too), colour, opacity and blend are used; the timer's own displayed
//   colour and opacity tint it as well.
// - setPercentage clamps into [0, 100].
// ProgressTo / ProgressFromTo animate the percentage (Actions.h timing),
// starting from the timer's percentage when the action starts.

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type)
    {
        _type = type;
        requestRedraw();
    }
    Type getType() const { return _type; }
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _rate; }
    void setReverseDirection(bool reverse)
    {
        _reverse = reverse;
        requestRedraw();
    }
    bool isReverseDirection() const { return _reverse; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _rate{1, 1};
    bool _reverse = false;
    struct Geometry;
    Geometry* _geometry = nullptr;
};

// Percentage from the timer's current value to `percent` over `duration`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool init(float duration, float percent);

protected:
    float _to = 0, _from = 0;
};

// Percentage from `from` to `to` over `duration`.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    ProgressFromTo* clone() const override;
    void startWithTarget(Node* target) override;
    bool init(float duration, float from, float to);

private:
    float _start = 0;
};

}  // namespace engine
