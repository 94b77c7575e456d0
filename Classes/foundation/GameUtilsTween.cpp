// Named per-frame tweens on a node's schedule, and cached frame animations.
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StringUtils.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

std::map<std::string, int> GameUtils::g_tweenStepCounts;

namespace {

std::string fullTweenKey(const std::string& key, const Node* node)
{
    return TextTable::getText(text_key_tween_prefix) +
           StringUtils::format(TextTable::getText(text_format_tween_key), key.c_str(), static_cast<const void*>(node));
}

// One running tween, owned by the node's timer.
struct TweenTick {
    Node* node;  // not retained: the timer dies with the node
    std::string key;
    std::function<void(float)> onStep;
    std::function<void()> onDone;
    float from;
    float to;
    int steps;

    void operator()(float) const
    {
        int k = ++GameUtils::g_tweenStepCounts[key];
        if (k < steps) {
            if (onStep) onStep(from + ((to - from) * static_cast<float>(k)) / static_cast<float>(steps));
            return;
        }
        if (onStep) onStep(to);
        if (onDone) onDone();
        // After the callbacks: a tween that onDone started under this key ends here too.
        GameUtils::g_tweenStepCounts.erase(key);
        node->unschedule(key);
    }
};

}  // namespace

void GameUtils::tweenValue(Node* node, const std::string& key, std::function<void(float)> onStep,
                           std::function<void()> onDone, float from, float to, float duration, float interval)
{
    if (!node) return;
    std::string full = fullTweenKey(key, node);
    float frame = Director::getInstance()->getAnimationInterval();
    float h = interval > frame ? interval : frame;
    int steps = static_cast<int>(duration / h);
    g_tweenStepCounts[full] = 0;
    node->unschedule(full);
    // N - 1 repeats run the tick N times; for N <= 0 the count wraps to "forever"
    // and the first tick, which finishes the tween, removes it.
    unsigned repeat = static_cast<unsigned>(steps - 1);
    TweenTick tick{node, full, std::move(onStep), std::move(onDone), from, to, steps};
    node->schedule(tick, h, repeat, 0.0f, full);
}

void GameUtils::cancelTween(Node* node, const std::string& key)
{
    if (!node) return;
    node->unschedule(fullTweenKey(key, node));
}

Animation* GameUtils::getFrameAnimation(const char* name, const char* frameFormat, int first, int last,
                                        float duration)
{
    if (!name || !frameFormat) return nullptr;
    AnimationCache* cache = AnimationCache::getInstance();
    if (Animation* cached = cache->getAnimation(name)) return cached;

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    auto frameAt = [&](int i) { return frames->getSpriteFrameByName(StringUtils::format(frameFormat, i)); };
    int i = first;
    SpriteFrame* frame = frameAt(i);
    while (!frame && i <= last) frame = frameAt(++i);
    if (!frame) return nullptr;

    Animation* animation = Animation::create();
    if (!animation) return nullptr;
    while (frame) {
        animation->addSpriteFrame(frame);
        frame = frameAt(++i);
    }
    animation->setDelayPerUnit(duration / static_cast<float>(animation->getFrames().size()));
    animation->setRestoreOriginalFrame(true);
    cache->addAnimation(animation, name);
    return animation;
}
