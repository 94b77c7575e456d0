/*
 * Carries an answer from a button press to the subclass. A subclass first calls initWithFrame(),
 * then addAnswerButton() for its buttons, and receives the result in deliver(). open() presets the
 * pending answer to the dismissal, a button overwrites it, and close() reads it, so a close by any
 * other route needs no code of its own.
 */
#include "screens/TextPopup.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/ui/ImageView.h"
#include "foundation/TextTable.h"
#include "ui/EffectButton.h"
#include "ui/SlidingNode.h"

using namespace engine;

namespace {
constexpr float kPressSeconds = 0.2f;
constexpr float kLabelY = 0.7f;  // of the box height
constexpr float kLabelHeight = 170;
const SlideEdges kStill{SlideEdge::None, SlideEdge::None};
}  // namespace

bool TextPopup::initWithFrame(const char* image, const Rect& insets)
{
    if (!PopupLayer::init()) return false;
    auto* frame = ui::ImageView::create(image);
    // Checks the picture's width as well as the pointer, since a widget can exist without its
    // image having loaded.
    if (!frame || frame->getVirtualRendererSize().width <= 0) {
        logMessage(LogLevel::Error, "dialog: no box image %s", image);
        return false;
    }
    frame->setScale9Enabled(true);
    frame->setCapInsets(insets);
    frame->setContentSize(Size(kBoxWidth, kBoxHeight));

    messageLabel = Label::createWithTTF("", TextTable::getText(asset_ttf_font), kFontSize,
                                        Size(kLineWidth, kLabelHeight), TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!messageLabel) return false;
    messageLabel->setOverflow(Label::Overflow::SHRINK);
    messageLabel->setMaxLineWidth(kLineWidth);
    messageLabel->enableOutline(Color4B(0, 0, 0, 160), 2);
    messageLabel->setPosition(kBoxWidth * 0.5f, kBoxHeight * kLabelY);
    frame->addChild(messageLabel);
    setBox(frame);
    return true;
}

bool TextPopup::addAnswerButton(const char* image, float x, float y, int answer)
{
    auto* button = EffectButton::create(
        [this, answer] {
            // Must come before close(), which reads the pending answer at once.
            pendingAnswer = answer;
            close();
        },
        Vec2(x, y), kStill, kPressSeconds, image, image, TextTable::getText(text_default_string),
        ui::TextureResType::LOCAL);
    if (!button || button->getContentSize().width <= 0) {
        logMessage(LogLevel::Error, "dialog: no button image %s", image);
        return false;
    }
    // The box exists only after initWithFrame() has succeeded, so buttons cannot be added earlier.
    box->addChild(button);
    button->show();
    return true;
}

void TextPopup::setText(const std::string& text) { messageLabel->setString(text); }

void TextPopup::setUseSystemFont(bool system)
{
    if (system) {
        messageLabel->setSystemFont(TextTable::getText(text_default_string), kFontSize);
    } else {
        messageLabel->setTTFFont(TextTable::getText(asset_ttf_font), kFontSize);
    }
    // Width limit and shrinking are applied again after either font change, so both fonts lay the
    // text out alike.
    messageLabel->setMaxLineWidth(kLineWidth);
    messageLabel->setOverflow(Label::Overflow::SHRINK);
}

void TextPopup::open()
{
    // Only a closed popup is reset; a repeated open() leaves an answer already pending alone. A
    // dismissalAnswer set after init() is picked up here too.
    if (closed) pendingAnswer = dismissalAnswer;
    PopupLayer::open();
}

void TextPopup::close()
{
    // A second close(), say from a double tap, stops here and gives no second answer.
    if (closed) return;
    const RefPtr<Ref> alive(this);  // the answer may take the popup off its screen
    const int answer = pendingAnswer;
    // Reset before the callback runs, which may open this same popup again.
    pendingAnswer = dismissalAnswer;
    PopupLayer::close();
    // Comes after the base close, so a popup reopened by the callback is not closed again by this
    // call.
    deliver(answer);
}
