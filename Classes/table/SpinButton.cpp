/*
 * Builds the button from its image and marker frame, forwards the click to the linked popup and
 * places the marker for the spin it is given.
 */
#include "table/SpinButton.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "foundation/TextTable.h"
#include "table/SpinPopup.h"

using namespace engine;

namespace {
constexpr int kMarkerZ = 10;
}  // namespace

SpinButton* SpinButton::create() { return createAutoreleased<SpinButton>(); }

bool SpinButton::init()
{
    if (!EffectButton::init()) return false;
    spinPopup = nullptr;
    setEdges({SlideEdge::Nearest, SlideEdge::Nearest});
    loadTextures(TextTable::getText(text_frame_spin_button), "", "", ui::TextureResType::PLIST);
    if (!button->getRendererNormal()->getSprite()) {
        log("spin button: image '%s' is missing", TextTable::getText(text_frame_spin_button));
        return false;
    }
    clickImmediately = true;
    // The popup is looked up at the click, so it can be linked or replaced after init().
    onClick = [this] {
        if (spinPopup) spinPopup->open();
    };
    marker = Sprite::createWithSpriteFrameName(TextTable::getText(text_frame_spin_button_marker));
    if (!marker) return false;
    marker->setPosition(Vec2(kCentreX, kCentreY));
    addChild(marker, kMarkerZ);
    return true;
}

void SpinButton::setSpin(const Vec2& spin)
{
    Vec2 s = spin;
    // Scaling to length 1 keeps the direction: (0, 2) becomes (0, 1) and the marker sits at (41.5,
    // 77.5).
    if (s.length() > 1) s.normalize();
    marker->setPosition(Vec2(kCentreX + kMarkerReach * s.x, kCentreY + kMarkerReach * s.y));
}
