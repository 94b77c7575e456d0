#pragma once
// One finger (or the left mouse button) on the screen.
//
// Every location is in design coordinates: world points of the running
// scene, origin at the lower left, y up. The host converts window pixels
// before it hands touches to the EventDispatcher.
//
// - getStartLocation(): where the touch began; never changes.
// - getLocation(): the latest point; getPreviousLocation(): the one before
//   (equal to the start at "began").
// - getDelta() = location - previous location, so the deltas of a drag add up
//   to location - start.
//
// The dispatcher makes one Touch per active id at "began" and lets it go
// after "ended" or "cancelled"; a listener that wants it longer retains it.

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    // Autoreleased; starts at `location`.
    static Touch* create(int id, const Vec2& location);
    Touch(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // The touch has moved to `location`: the old location becomes the
    // previous one.
    void moveTo(const Vec2& location);

private:
    int _id;
    Vec2 _startLocation;
    Vec2 _previousLocation;
    Vec2 _location;
};

}  // namespace engine
