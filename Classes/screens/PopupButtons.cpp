/*
 * Turns named buttons of a loaded popup layout into effect buttons, either shown at once or left
 * for the caller to show with a fade.
 */
#include "screens/PopupButtons.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "foundation/TextTable.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {
constexpr float kPressSeconds = 0.2f;
const SlideEdges kStill{SlideEdge::None, SlideEdge::None};
const SlideEdges kFadeIn{SlideEdge::Fade, SlideEdge::None};

EffectButton* wrap(Node* box, TextId nameText, std::function<void()> onClick, const SlideEdges& edges)
{
    const char* name = TextTable::getText(nameText);
    // A null box, a missing child and a child that is not a button all end in the same logged
    // error and a null result.
    auto* button = box ? dynamic_cast<ui::Button*>(box->getChildByName(name)) : nullptr;
    if (!button) {
        logMessage(LogLevel::Error, "popup: the layout has no button '%s'", name);
        return nullptr;
    }
    return EffectButton::createFromButton(button, std::move(onClick), edges, kPressSeconds);
}
}  // namespace

EffectButton* wrapBoxButton(Node* box, TextId nameText, std::function<void()> onClick)
{
    EffectButton* b = wrap(box, nameText, std::move(onClick), kStill);
    if (b) {
        b->clickImmediately = true;
        // Shown here because the button has no entrance to wait for; wrapFadingButton leaves this
        // call to its caller.
        b->show();
    }
    return b;
}

EffectButton* wrapFadingButton(Node* box, TextId nameText, std::function<void()> onClick)
{
    EffectButton* b = wrap(box, nameText, std::move(onClick), kFadeIn);
    // Lets the wrapper be looked up by the same name as the layout's button.
    if (b) b->setName(TextTable::getText(nameText));
    return b;
}
