/*
 * Puts a touch button with click feedback together from a sliding panel and one engine button held
 * as its child. The create forms share make, which creates the panel and lets a lambda fill it in.
 * init and adoptButton call wireButton, so a click reaches onPressed, which takes the scene-wide
 * guard, starts the ghost and leads to onClick. Images and decorations go together: loadTextures
 * records the normal image's name and has setDecorations rebuild the effects from it.
 */
#include "ui/EffectButton.h"

#include <cfloat>
#include <vector>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "ui/ButtonEffects.h"

using namespace engine;

namespace {
// Slightly longer than the ghost, so the button takes touches again at 0.3 s while the guard still
// turns presses away until 0.316 s.
constexpr float kGuardSeconds = 0.316f;
constexpr float kGhostSeconds = 0.3f;

// Calls setUp before returning, so the lambdas may capture the create arguments by reference. A
// failed creation gives null and setUp is not run.
template <class Init>
EffectButton* make(Init&& setUp)
{
    auto* b = createAutoreleased<EffectButton>();
    if (!b)
        return nullptr;
    setUp(b);
    return b;
}
}  // namespace

EffectButton* g_pendingButton = nullptr;
Scene* g_pendingButtonScene = nullptr;

EffectButton* EffectButton::create(Callback callback, const Vec2& homePoint, const SlideEdges& slideEdges,
                                   float slideDuration, const std::string& normal, const std::string& pressed,
                                   const std::string& disabled, ui::TextureResType type)
{
    return make([&](EffectButton* b) {
        b->onClick = std::move(callback);
        b->setHome(homePoint);
        b->setEdges(slideEdges);
        b->duration = slideDuration;
        b->loadTextures(normal, pressed, disabled, type);
    });
}

EffectButton* EffectButton::create(Callback callback, const std::string& normal, const std::string& pressed,
                                   const std::string& disabled, ui::TextureResType type, const Vec2& homePoint,
                                   const SlideEdges& slideEdges, float slideDuration)
{
    return create(std::move(callback), homePoint, slideEdges, slideDuration, normal, pressed, disabled, type);
}

EffectButton* EffectButton::create(Callback callback, const std::string& title, const std::string& fontName,
                                   float fontSize, const Vec2& homePoint, const SlideEdges& slideEdges,
                                   float slideDuration)
{
    return make([&](EffectButton* b) {
        b->onClick = std::move(callback);
        b->setHome(homePoint);
        b->setEdges(slideEdges);
        b->duration = slideDuration;
        // The font goes in before the title, because setTitleText takes the button's size from the
        // laid-out title.
        b->button->setTitleFontName(fontName);
        b->button->setTitleFontSize(fontSize);
        b->setTitleText(title);
        b->fitToButton();
        if (Label* label = b->button->getTitleRenderer()) {
            label->enableOutline(Color4B(0, 0, 0, 192), 2);
            b->setTitleText(title);  // sized again with the outline
        }
    });
}

EffectButton* EffectButton::createFromButton(ui::Button* existing, Callback callback, const SlideEdges& slideEdges,
                                             float slideDuration)
{
    return make([&](EffectButton* b) {
        // Adopting comes first: it sets home from the button's position and puts the panel in the
        // tree. With a null button the panel keeps the empty one init made.
        if (existing)
            b->adoptButton(existing);
        b->onClick = std::move(callback);
        // Applied when the button enters the running scene.
        b->edges = slideEdges;
        b->duration = slideDuration;
    });
}

EffectButton::~EffectButton()
{
    // The action that lifts the guard runs on the engine button and can vanish with it; without
    // this the pointer would dangle and go on blocking the scene's presses.
    if (g_pendingButton == this)
        g_pendingButton = nullptr;
}

bool EffectButton::init()
{
    if (!SlidingNode::init())
        return false;
    onClick = nullptr;
    ghostEnabled = true;
    clickImmediately = false;
    decorations = 0;
    normalImage.clear();
    overlayImage = TextTable::getText(text_button_overlay_image);
    overlayTexture = TextTable::getText(text_button_overlay_texture);
    overlayColor = Vec4(0.64f, 1, 1, 1);
    // setDecorations passes this on when it adds the shine, so a different place must be set
    // before that call.
    shinePosition = Vec2(FLT_MIN, FLT_MIN);
    clickSound = TextTable::getText(sfx_click);
    button = ui::Button::create();
    if (!button)
        return false;
    addChild(button);
    wireButton();
    return true;
}

void EffectButton::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                ui::TextureResType type)
{
    button->loadTextures(normal, pressed, disabled, type);
    fitToButton();
    // Stored before setDecorations runs, since both glows look up their sprite frame under this
    // name.
    normalImage = normal;
    setDecorations(decorations);
    for (Node* r : {static_cast<Node*>(button->getRendererNormal()), static_cast<Node*>(button->getRendererDisabled())}) {
        r->setCascadeColorEnabled(true);
        r->setCascadeOpacityEnabled(true);
    }
}

void EffectButton::setTitleText(const std::string& text)
{
    button->setTitleText(text);
    // Without an image the button would have no size to be touched in:
    // it takes its title's.
    Label* title = button->getTitleRenderer();
    if (title && !button->getRendererNormal()->hasImage())
        button->setContentSize(title->getContentSize());
    fitToButton();
}

void EffectButton::fitToButton()
{
    setContentSize(button->getContentSize());
    button->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
}

// Clears first, because an add does nothing while a child of that name is there. Flags 5, for
// example, give the shine and the second glow. When the cache has no frame called normalImage the
// glows are left out, but their bits stay in `decorations`, so loadTextures tries them again.
void EffectButton::setDecorations(unsigned flags)
{
    decorations = flags;
    Node* renderer = button->getRendererNormal();
    ButtonEffects::removeShine(renderer);
    ButtonEffects::removeGlow(renderer);
    ButtonEffects::removeSecondGlow(renderer);
    ButtonEffects::removeOverlay(renderer);
    if (flags & ButtonDecoration::Shine)
        ButtonEffects::addShine(renderer, shinePosition, 1.5f, 2.0f);
    SpriteFrame* frame = (flags & (ButtonDecoration::Glow | ButtonDecoration::SecondGlow))
                             ? SpriteFrameCache::getInstance()->getSpriteFrameByName(normalImage)
                             : nullptr;
    if ((flags & ButtonDecoration::Glow) && frame)
        ButtonEffects::addGlow(renderer, frame, 0.75f);
    if ((flags & ButtonDecoration::SecondGlow) && frame)
        ButtonEffects::addSecondGlow(renderer, frame, 0.3f);
    if (flags & ButtonDecoration::Overlay)
        ButtonEffects::addOverlay(renderer, overlayImage, overlayTexture, 0.8f, overlayColor);
}

void EffectButton::adoptButton(ui::Button* existing)
{
    // Both stay alive while they change parents.
    const RefPtr<Ref> self(this), adopted(existing);
    // Read before fitToButton moves the button to the middle of the panel. The point is in the old
    // parent's space, where the panel will live.
    home = existing->getPosition();
    Node* oldParent = existing->getParent();
    // The button must leave its old parent before addChild can take it; without cleanup, actions
    // running on it survive the move.
    if (oldParent)
        existing->removeFromParentAndCleanup(false);
    if (button && button != existing)
        removeChild(button, true);
    button = existing;
    // Its glow decorations take the frame the laid-out button shows.
    normalImage = existing->getRendererNormal()->getFrameName();
    addChild(existing);
    wireButton();
    fitToButton();
    if (oldParent) {
        if (getParent())
            removeFromParentAndCleanup(true);
        oldParent->addChild(this);
    }
}

void EffectButton::wireButton()
{
    // Colour and opacity pass from the button to its renderers and on to the decorations hung on
    // the normal one, so they fade and tint together.
    for (Node* n : {static_cast<Node*>(button), static_cast<Node*>(button->getRendererNormal()),
                    static_cast<Node*>(button->getRendererDisabled())}) {
        n->setCascadeColorEnabled(true);
        n->setCascadeOpacityEnabled(true);
    }
    button->setSwallowTouches(true);
    button->addClickEventListener([this](Ref* sender) { onPressed(sender); });
}

void EffectButton::onPressed(Ref* senderRef)
{
    auto* sender = dynamic_cast<ui::Button*>(senderRef);
    if (!sender)
        return;
    const RefPtr<Ref> self(this);  // across callbacks that may remove the button
    Scene* scene = getScene();
    // Checked before anything changes, so a refused press gives no ghost, sound or callback.
    if (g_pendingButton && scene == g_pendingButtonScene)
        return;
    g_pendingButton = this;
    g_pendingButtonScene = scene;
    // Off until the ghost has faded, or until the callback has returned when there is no ghost.
    sender->setTouchEnabled(false);

    Sprite* image = sender->getRendererNormal() ? sender->getRendererNormal()->getSprite() : nullptr;
    Sprite* ghost = ghostEnabled && image ? Sprite::createWithSpriteFrame(image->getSpriteFrame()) : nullptr;
    if (ghost) {
        ghost->setGlobalZOrder(1);
        ghost->setAnchorPoint(sender->getAnchorPoint());
        ghost->setPosition(sender->getPosition());
        ghost->setScale(sender->getScaleX(), sender->getScaleY());
        addChild(ghost);
        // At the press the ghost matches the button; at 0.3 s a button scaled 1.5 has a ghost
        // scaled 3 and fully faded. Then, in order, come the callback (unless it runs at the
        // press), the touches and the ghost's removal.
        std::vector<FiniteTimeAction*> steps{Spawn::create(
            FadeOut::create(kGhostSeconds),
            ScaleTo::create(kGhostSeconds, sender->getScaleX() * 2, sender->getScaleY() * 2))};
        if (!clickImmediately)
            steps.push_back(CallFunc::create([this] { runCallback(); }));
        // Held by the step, in case the button is replaced meanwhile.
        const RefPtr<ui::Button> held(sender);
        steps.push_back(CallFunc::create([held] { held->setTouchEnabled(true); }));
        steps.push_back(RemoveSelf::create());
        ghost->runAction(Sequence::create(steps));
        if (clickImmediately)
            runCallback();
        playClickSound();
    } else {
        runCallback();
        playClickSound();
        sender->setTouchEnabled(true);
    }
    // Runs on the engine button rather than the ghost, so the guard is timed in both branches.
    sender->runAction(Sequence::create(DelayTime::create(kGuardSeconds), CallFunc::create([] { g_pendingButton = nullptr; })));
}

void EffectButton::runCallback()
{
    if (onClick)
        onClick();
}

void EffectButton::playClickSound()
{
    if (!clickSound.empty())
        GameUtils::playEffect(clickSound.c_str(), false, 1.0f, 0.0f, 1.0f);
}
