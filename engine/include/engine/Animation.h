#pragma once
// Frame animations: an Animation is a list of sprite frames with a delay per
// frame; Animate plays one on a Sprite; AnimationCache keeps them by name.
//
// - Animate lasts frames x delayPerUnit x loops. Frame i of n shows from
//   t = i / n (of one loop) on, so the first frame shows at the first step and
//   the last one for the last delay.
// - With restoreOriginalFrame, the frame the sprite showed when the action
//   started is put back when the action ends (also when it is stopped early).
// - A target that is not a Sprite is left alone.

#include <string>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/RefMap.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    bool init() { return true; }

    // Null frames are ignored.
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& file);
    const RefVector<SpriteFrame>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay > 0 ? delay : 0; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    // One loop: frames x delay.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

    Animation* clone() const;

private:
    RefVector<SpriteFrame> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

class Animate : public ActionInterval {
public:
    // null for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool init(Animation* animation);

    Animation* getAnimation() const { return _animation; }
    // The frame index shown last (-1 before the first step).
    int getCurrentFrameIndex() const { return _currentFrame; }

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    int _currentFrame = -1;
    unsigned _executedLoops = 0;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Retains; replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // null when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    RefMap<std::string, Animation> _animations;
};

}  // namespace engine
