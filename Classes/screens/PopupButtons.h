#pragma once
// The two ways the popups turn a laid-out button of their box into an
// effect button. Both give null (logged) when the box has no button of that
// name, so a popup whose layout lacks one fails to be made.

#include <functional>

#include "foundation/TextIds.h"

namespace engine {
class Node;
}

class EffectButton;

// Runs `onClick` at the press, stands still and is shown at once.
EffectButton* wrapBoxButton(engine::Node* box, TextId nameText, std::function<void()> onClick);

// Fades in when shown and goes at once when hidden (0.2 s), runs `onClick`
// after its press animation, takes the button's name and starts hidden.
EffectButton* wrapFadingButton(engine::Node* box, TextId nameText, std::function<void()> onClick);
