#pragma once
// TextPopup: what the message and confirm popups share: an 800 x 350
// nine-slice box and a message label in its upper part (size 38, lines at
// most 650 wide, shrunk to fit its area), in the TTF font (text 18) or the
// system font (text 40).
//
// Each opening ends in exactly one answer, given once the popup is closing:
// a button sets it and closes; any other close (the back key, a tap outside
// the box) gives the popup's dismissal answer.

#include <string>

#include "ui/PopupLayer.h"

namespace engine {
class Label;
}

class TextPopup : public PopupLayer {
public:
    static constexpr float kBoxWidth = 800;
    static constexpr float kBoxHeight = 350;
    static constexpr float kFontSize = 38;
    static constexpr float kLineWidth = 650;

    void setText(const std::string& text);
    void setUseSystemFont(bool system);

    void open() override;
    void close() override;

    engine::Label* messageLabel = nullptr;

protected:
    // Base set-up, the box from the nine-slice image (insets in its pixels)
    // and the label; false (logged) when the image does not load.
    bool initWithFrame(const char* image, const engine::Rect& insets);
    // A button of `image` at (x, y) of the box that answers `answer`.
    bool addAnswerButton(const char* image, float x, float y, int answer);
    // Runs the answer's callback.
    virtual void deliver(int answer) = 0;

    int dismissalAnswer = 0;

private:
    int pendingAnswer = 0;
};
