/*
 * Plays a list of sprite frames on a Sprite over time. An Animation holds the frames, the delay
 * and the loop count; Animate is the interval action that turns its progress from 0 to 1 into a
 * loop and a frame index, and AnimationCache keeps animations by name.
 */
#include "engine/Animation.h"

#include <cmath>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerUnit, unsigned loops)
{
    Animation* a = create();
    if (!a) return nullptr;
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    _frames.pushBack(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file)
{
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    // A file that does not load adds no frame, so the animation just gets shorter.
    if (t) addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(Vec2::ZERO, t->getContentSize())));
}

Animation* Animation::clone() const
{
    Animation* a = createWithSpriteFrames(_frames, _delayPerUnit, _loops);
    if (a) a->setRestoreOriginalFrame(_restoreOriginalFrame);
    return a;
}

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

Animate::~Animate() = default;

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    _animation = animation;
    // Zero loops count as one. A getDuration() of 0.5 with 3 loops gives 1.5 seconds, fixed here
    // even if the loop count changes later.
    return initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
}

Animate* Animate::clone() const
{
    // The copy gets its own Animation, so changing its delay or loops leaves this one alone. The
    // frames themselves are shared.
    return create(_animation->clone());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalFrame = nullptr;
    _currentFrame = -1;
    _executedLoops = 0;
    if (auto* s = dynamic_cast<Sprite*>(target); s && _animation->getRestoreOriginalFrame()) {
        // getSpriteFrame builds a frame if the sprite has none, so a sprite showing a plain
        // texture can be restored too.
        _originalFrame = s->getSpriteFrame();
    }
}

void Animate::stop()
{
    if (auto* s = dynamic_cast<Sprite*>(_target); s && _originalFrame && _animation->getRestoreOriginalFrame())
        s->setSpriteFrame(_originalFrame);
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned loops = std::max(1u, _animation->getLoops());
    float loopT = t * static_cast<float>(loops);
    unsigned loop = static_cast<unsigned>(std::floor(loopT));
    // At t = 1 with 2 loops, loopT is 2, which would start a third loop. The clamp keeps it in
    // loop 1.
    if (loop >= loops) loop = loops - 1;
    if (loop > _executedLoops) {
        _executedLoops = loop;
        _currentFrame = -1;
    }
    float within = loopT - static_cast<float>(loop);
    int n = static_cast<int>(frames.size());
    // With 4 frames, 2 loops and t = 0.625, loopT is 1.25 and within is 0.25, which gives index 1.
    // The small addend keeps a product rounded to just below 1 from showing frame 0 again.
    int idx = std::min(n - 1, static_cast<int>(std::floor(within * static_cast<float>(n) + 1e-4f)));
    if (t >= 1.0f) idx = n - 1;
    if (idx != _currentFrame) {
        _currentFrame = idx;
        sprite->setSpriteFrame(frames[static_cast<size_t>(idx)]);
    }
}

AnimationCache* AnimationCache::getInstance()
{
    static auto* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) { _animations.insert(name, animation); }

Animation* AnimationCache::getAnimation(const std::string& name) const { return _animations.find(name); }

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

void AnimationCache::removeAllAnimations() { _animations.clear(); }

}  // namespace engine
