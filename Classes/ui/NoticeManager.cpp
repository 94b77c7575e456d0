/*
 * Shows short-lived messages as nodes that animate and then remove themselves through an action
 * sequence. Toasts slide up from the bottom of the running scene, prompts rise and fade inside a
 * parent and may send a particle trail to a target, and notices fade in and out at a node's
 * centre. g_toasts and prompts list what is showing, so that new messages are placed clear of it;
 * entries leave when the animation ends, when the node is found gone or on clear. Notices are in
 * neither list, so clear leaves them alone.
 */
#include "ui/NoticeManager.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"

using namespace engine;

// Not owning: the parent keeps a prompt alive, and dropPrompt takes it off this list before the
// pointer could dangle.
std::vector<Node*> NoticeManager::prompts;
std::vector<ToastEntry> g_toasts;

namespace {

constexpr float kToastFontSize = 36.0f;
constexpr float kToastX = 100.0f;
constexpr float kToastSlide = 0.3f;
constexpr float kToastRestShare = 0.6f;
const Size kToastPadding(70.0f, 35.0f);
const Rect kToastCapInsets(16.0f, 16.0f, 5.0f, 5.0f);

constexpr float kPromptXShare = 0.7f;
constexpr float kPromptYShare = 0.618f;
constexpr float kPromptStep = 60.0f;
constexpr float kPromptStagger = 0.5f;
constexpr float kPromptStartScale = 0.3f;
constexpr float kPromptRise = 80.0f;
constexpr float kPromptRiseTime = 1.5f;
constexpr float kPromptFadeDelay = 0.6f;
// Delay and fade together equal the rise time (0.6 + 0.9 = 1.5), so a prompt is fully faded just
// as it stops rising.
constexpr float kPromptFadeTime = 0.9f;
constexpr float kPromptGone = 0.2f;
constexpr float kPromptPop = 0.1f;
constexpr float kAfterPromptsBase = 0.5f;
constexpr float kAfterPromptsEach = 0.6f;

constexpr float kTrailFlight = 0.8f;
constexpr float kTrailLinger = 0.4f;
const Color4F kTrailRed(1, 0, 0, 1);
const Color4F kTrailRedVariance(0, 0.1f, 0.1f, 0.2f);

constexpr float kNoticeFontSize = 36.0f;
const Rect kNoticeCapInsets(15.0f, 15.0f, 3.0f, 3.0f);

// n is the number of prompts already listed, so 2 to 4 means the third to the fifth at once.
const char* promptSound(size_t n) { return n >= 2 && n <= 4 ? sfx_prompt_major : sfx_prompt_minor; }

void dropPrompt(Node* prompt)
{
    // Does nothing for a prompt no longer listed, which is normal: the sequence drops it first and
    // the destructor calls this again.
    auto& list = NoticeManager::prompts;
    list.erase(std::remove(list.begin(), list.end(), prompt), list.end());
}

// A prompt leaves the list when it goes, also when its parent takes it away
// before its rise has ended (a change of screen): the list never holds a
// prompt that no longer exists.
class PromptText : public ui::TextBMFont {
public:
    ~PromptText() override { dropPrompt(this); }
};

Label* toastLabel(const std::string& text, bool ttf)
{
    if (ttf) return Label::createWithTTF(text, TextTable::getText(asset_ttf_font), kToastFontSize);
    return Label::createWithSystemFont(text, TextTable::getText(text_default_string), kToastFontSize);
}

// Drops the entries whose toast is no child of the running scene any more.
void pruneToasts(Scene* scene)
{
    g_toasts.erase(std::remove_if(g_toasts.begin(), g_toasts.end(),
                                  [scene](const ToastEntry& e) {
                                      // Looked up by slot name, not through the view pointer,
                                      // which may be stale after a change of scene.
                                      return !scene->getChildByName(NoticeManager::toastName(e.slot));
                                  }),
                   g_toasts.end());
}

int lowestFreeSlot()
{
    // With slots 0 and 2 taken this gives 1, so a toast fills a gap before the stack grows.
    int slot = 0;
    while (std::any_of(g_toasts.begin(), g_toasts.end(), [slot](const ToastEntry& e) { return e.slot == slot; }))
        ++slot;
    return slot;
}

}  // namespace

std::string NoticeManager::toastName(int slot)
{
    return StringUtils::format(TextTable::getText(text_toast_name_format), slot);
}

void NoticeManager::showToast(const std::string& text, const Color3B& colour, float seconds, bool ttf)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    Label* label = toastLabel(text, ttf);
    if (!label) return;
    label->enableOutline(Color4B(0, 0, 0, 128), 1);
    label->enableShadow(Color4B(0, 0, 0, 64), Size(3, -3), 2);
    label->setTextColor(Color4B(colour.r, colour.g, colour.b, 255));
    const Size size(label->getContentSize().width + kToastPadding.width,
                    label->getContentSize().height + kToastPadding.height);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);

    auto* view = ui::ImageView::create(TextTable::getText(asset_toast_frame));
    view->setCascadeColorEnabled(true);
    view->setCascadeOpacityEnabled(true);
    view->setScale9Enabled(true);
    view->setCapInsets(kToastCapInsets);
    view->setContentSize(size);
    view->setAnchorPoint(Vec2(0, 0.5f));
    view->setEnabled(false);
    view->setLocalZOrder(kNoticeZ);
    // The anchor is at the left middle, so half a height below zero puts the toast's top edge
    // exactly on the scene's bottom edge.
    const Vec2 below(kToastX, -size.height * 0.5f);
    view->setPosition(below);
    view->addChild(label);
    scene->addChild(view);

    pruneToasts(scene);
    const int slot = lowestFreeSlot();
    // The name can be given only now, since the slot depends on the pruned list; pruneToasts and
    // clear find the toast by it.
    view->setName(toastName(slot));
    g_toasts.push_back({view, slot});

    if (!(seconds > 0.0f)) seconds = 0.0f;  // a negative or NaN wait: straight back down
    const float banner = HostBridge::getBannerSize().height;
    // Slot 0 of an 80 high toast with no banner rests at y 48 and covers 8 to 88; slot 1 rests at
    // 128 and starts at 88, so toasts of equal height stack without overlapping.
    const Vec2 rest(kToastX, banner + size.height * (static_cast<float>(slot) + kToastRestShare));
    view->runAction(Sequence::create(MoveTo::create(kToastSlide, rest), DelayTime::create(seconds),
                                     MoveTo::create(kToastSlide, below), CallFunc::create([view] {
                                         g_toasts.erase(
                                             std::remove_if(g_toasts.begin(), g_toasts.end(),
                                                            [view](const ToastEntry& e) { return e.view == view; }),
                                             g_toasts.end());
                                     }),
                                     RemoveSelf::create(true)));
}

void NoticeManager::showPrompt(Node* parent, const Vec2& target, const std::string& text, bool red, Callback onRisen,
                               Callback onArrived)
{
    if (!parent) return;
    // Counted before this prompt is listed, so it serves as its place in the queue. In a 1000 by
    // 1000 parent the third prompt (n = 2) stands at (700, 498) and appears after 1 s.
    const size_t n = prompts.size();
    const Size area = parent->getContentSize();
    const Vec2 point(kPromptXShare * area.width, kPromptYShare * area.height - kPromptStep * static_cast<float>(n));

    auto* prompt = createAutoreleased<PromptText>();
    if (!prompt) return;
    prompt->setString(text);
    prompt->setFntFile(TextTable::getText(asset_prompt_font));
    prompt->setEnabled(false);
    prompt->setPosition(point);
    prompt->setLocalZOrder(NoticeManager::kNoticeZ);
    float endScale = 1.5f;
    if (red) {
        prompt->setColor(Color3B::RED);
        endScale = 1.0f;
    }
    prompt->setScale(kPromptStartScale);
    prompt->setVisible(false);
    parent->addChild(prompt);

    // Start and target are both in the parent's space, and the trail leaves as the prompt appears.
    // Without onArrived no trail is flown.
    auto trail = CallFunc::create([parent, point, target, red, onArrived] {
        if (onArrived) flyParticle(parent, point, target, red, onArrived);
    });
    const char* sound = promptSound(n);
    auto chime = CallFunc::create([sound] { GameUtils::playEffect(sound, false, 1, 0, 1); });
    auto risen = CallFunc::create([onRisen] {
        if (onRisen) onRisen();
    });
    auto unlist = CallFunc::create([prompt] { dropPrompt(prompt); });
    // The first prompt pops for 0.1 s, rises for 1.5 s and is removed 0.2 s later, 1.8 s in all.
    // onRisen runs before the prompt is unlisted, so a showPrompt or runAfterPrompts called from
    // it still counts this one.
    prompt->runAction(Sequence::create(
        DelayTime::create(kPromptStagger * static_cast<float>(n)), Show::create(), trail, chime,
        ScaleTo::create(kPromptPop, endScale),
        Spawn::create(MoveBy::create(kPromptRiseTime, Vec2(0, kPromptRise)),
                      Sequence::create(DelayTime::create(kPromptFadeDelay), FadeOut::create(kPromptFadeTime))),
        risen, unlist, Hide::create(), DelayTime::create(kPromptGone), RemoveSelf::create(true)));
    prompts.push_back(prompt);
}

void NoticeManager::flyParticle(Node* parent, const Vec2& start, const Vec2& end, bool red, Callback onArrived)
{
    GameUtils::playEffect(TextTable::getText(sfx_item_fly), false, 1, 0, 1);
    // The sound has already been started, so a null parent gives the sound without a trail, and
    // onArrived is not called.
    if (!parent) return;
    auto* trail = ParticleSystem::create(TextTable::getText(asset_particle_trail));
    if (!trail) {
        // No trail to see: the arrival still comes when the trail would have arrived.
        parent->runAction(Sequence::create(DelayTime::create(kTrailFlight), CallFunc::create([onArrived] {
                                               if (onArrived) onArrived();
                                           })));
        return;
    }
    // Particles already emitted stay where they are while the emitter moves, which is what draws
    // the tail.
    trail->setPositionType(ParticleSystem::PositionType::FREE);
    trail->setLocalZOrder(NoticeManager::kNoticeZ);
    if (red) {
        trail->setStartColor(kTrailRed);
        trail->setEndColor(kTrailRed);
        trail->setStartColorVar(kTrailRedVariance);
        trail->setEndColorVar(kTrailRedVariance);
    }
    trail->setPosition(start);
    parent->addChild(trail);
    // onArrived comes at 0.8 s, on reaching the end; the emitter stays another 0.4 s so that the
    // tail does not vanish at once.
    trail->runAction(Sequence::create(MoveTo::create(kTrailFlight, end), CallFunc::create([onArrived] {
                                          if (onArrived) onArrived();
                                      }),
                                      DelayTime::create(kTrailLinger), RemoveSelf::create(true)));
}

void NoticeManager::runAfterPrompts(Node* node, Callback callback)
{
    if (!node) return;
    // Fixed at the time of the call: three listed prompts give 0.5 + 3 * 0.6 = 2.3 s, and prompts
    // added later do not lengthen it.
    const float wait = kAfterPromptsBase + kAfterPromptsEach * static_cast<float>(prompts.size());
    node->runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([callback] {
                                         if (callback) callback();
                                     })));
}

void NoticeManager::showNotice(Node* node, bool variant)
{
    if (!node) return;
    const char* text = TextTable::getText(variant ? text_notice_label_variant : text_notice_label);
    const char* iconFile = TextTable::getText(variant ? text_notice_icon_variant : text_notice_icon);
    Label* label = Label::createWithTTF(text, TextTable::getText(asset_ttf_font), kNoticeFontSize);
    Sprite* icon = Sprite::create(iconFile);
    if (!label || !icon) return;
    label->enableOutline(Color4B(0, 0, 0, 192), 1);
    label->enableShadow(Color4B(0, 0, 0, 96), Size(3, -3), 2);
    GameUtils::applySpriteEffect(icon);
    icon->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);

    const Size l = label->getContentSize(), i = icon->getContentSize();
    // Across: 50 margin, label, 25 gap, icon, 50 margin. A label 200 wide and an icon 60 wide give
    // 385, with the label from 50 to 250 and the icon from 275 to 335.
    const Size size(l.width + i.width + 125.0f, l.height + i.height + 50.0f);
    label->setPosition(l.width * 0.5f + 50.0f, size.height * 0.5f);
    icon->setPosition(l.width + 75.0f + i.width * 0.5f, size.height * 0.5f);

    auto* layout = ui::Layout::create();
    layout->setBackGroundImageScale9Enabled(true);
    layout->setBackGroundImage(TextTable::getText(asset_notice_frame));
    layout->setBackGroundImageCapInsets(kNoticeCapInsets);
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::NONE);
    layout->setContentSize(size);
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));
    layout->setEnabled(false);
    layout->setLocalZOrder(kNoticeZ);
    layout->setPosition(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f);
    layout->addChild(label);
    layout->addChild(icon);
    node->addChild(layout);

    // The fade runs on the layout alone; cascading carries it to the label and the icon.
    for (Node* part : {static_cast<Node*>(label), static_cast<Node*>(icon), static_cast<Node*>(layout)})
        part->setCascadeOpacityEnabled(true);
    layout->setOpacity(0);
    layout->runAction(Sequence::create(FadeIn::create(0.3f), DelayTime::create(1.5f), FadeOut::create(0.6f),
                                       RemoveSelf::create(true)));
}

void NoticeManager::clear()
{
    // Removing a prompt may destroy it, which takes it out of the list.
    const std::vector<Node*> rising = prompts;
    for (Node* prompt : rising) {
        // A pointer in the copy may belong to a prompt destroyed by an earlier removal, so only
        // those still listed are touched.
        if (std::find(prompts.begin(), prompts.end(), prompt) == prompts.end()) continue;
        // Ends the sequence, so callbacks still waiting in it do not run; a trail already flying
        // belongs to the parent and goes on.
        prompt->stopAllActions();
        prompt->removeFromParent();
    }
    if (Scene* scene = Director::getInstance()->getRunningScene())
        for (const ToastEntry& entry : g_toasts)
            if (Node* view = scene->getChildByName(toastName(entry.slot))) view->removeFromParent();
    prompts.clear();
    g_toasts.clear();
}
