#pragma once
// RatingPopup: five stars to rate the game, from its layout (text 707): a
// title (child text 48), a caption per star count (child text 708, texts 714
// to 718, hidden at 0 stars), the stars (children text 711 with 1 to 5), a
// submit button (709, which hands the count to onSubmit and closes) and a
// close button (710).
//
// A touch or drag on the row of stars, while the dialog is open, sets the
// count from where the finger is: the star under it and every one before it
// (at least one). Each star
// newly lit grows in with a burst of sparks (more for later stars) and one
// star sound plays per change upwards; submitting needs 1 to 5 stars.
//
// showDialog is how the screen base's rating prompt shows it: made, filled,
// registered with the screen, opened, and taken off the screen once closed.

#include <array>
#include <functional>
#include <string>

#include "ui/PopupLayer.h"

namespace engine {
class Sprite;
}

class BaseScene;
class EffectButton;

class RatingPopup : public PopupLayer {
public:
    static constexpr int kMaxStars = 5;
    static constexpr float kStarScale = 0.75f;

    static RatingPopup* create();
    // Null when the popup cannot be made. modal: neither a tap outside the box
    // nor the back key closes it.
    static RatingPopup* showDialog(BaseScene* screen, const std::string& title, const std::string& submitText,
                                   std::function<void(int)> onSubmit, std::function<void()> onClose, bool queueWhenBusy,
                                   bool modal);

    // False (logged) when the layout does not load or lacks a named child.
    bool init() override;

    void setTitle(const std::string& text);
    void setSubmitText(const std::string& text);
    // n clamped to 0..5 (see above).
    void setStars(int n);
    // The touch form: n clamped to 1..5.
    void pickStars(int n);

    std::function<void(int)> onSubmit;
    int stars = 0;
    std::array<engine::Sprite*, kMaxStars> starSprites{};
    engine::Node* titleLabel = nullptr;
    engine::Node* captionLabel = nullptr;
    EffectButton* submitButton = nullptr;
    EffectButton* closeButton = nullptr;

private:
    bool findStars();
    void listenOnStarRow();
    void burstAt(int starIndex);
};
