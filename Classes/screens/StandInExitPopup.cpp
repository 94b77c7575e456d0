/*
 * Builds a framed question with a confirm and a close button. The mode chooses nothing but the
 * wording. The caller's callback is kept in the popup and read when confirm is pressed, while the
 * close button goes straight to the popup's close(). Both buttons come from one helper, and the
 * finished frame becomes the popup's box as the last step of init().
 */
#include "screens/StandInExitPopup.h"

#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "foundation/TextTable.h"
#include "ui/EffectButton.h"
#include "ui/SlidingNode.h"

using namespace engine;

namespace {

// Words of the stand-in only; the real dialog brings its own pictures.
constexpr const char* kQuitQuestion = "Quit the game?";
constexpr const char* kLeaveGameQuestion = "Leave this game?";
constexpr const char* kLeaveQuestion = "Leave this screen?";
constexpr const char* kConfirmTitle = "Yes";

constexpr int kGameMode = 0;
constexpr int kQuitMode = 1;
constexpr int kOtherGameMode = 2;

// Has an answer for any number: 1 asks about quitting, 0 and 2 about the game, and an unlisted
// mode such as 3 or -1 falls through to the screen question.
const char* questionFor(int mode)
{
    if (mode == kQuitMode) return kQuitQuestion;
    if (mode == kGameMode || mode == kOtherGameMode) return kLeaveGameQuestion;
    return kLeaveQuestion;
}

const Size kBoxSize(640, 360);
const Rect kFrameInsets(64, 64, 72, 72);
const Rect kButtonInsets(44, 20, 152, 40);
constexpr float kQuestionSize = 40.0f;
constexpr float kButtonTitleSize = 30.0f;
// No edge to slide in from or out to: the buttons stay at their home position.
const SlideEdges kStill{SlideEdge::None, SlideEdge::None};

EffectButton* addButton(Node* box, const char* name, std::function<void()> onClick, const Vec2& home,
                        const char* normal, const char* pressed)
{
    auto* button = EffectButton::create(std::move(onClick), home, kStill, 0.2f, normal, pressed,
                                        TextTable::getText(text_default_string), ui::TextureResType::PLIST);
    // The helper may return null, so a caller that styles the button further must test for it
    // first.
    if (!button) return nullptr;
    button->setName(name);
    box->addChild(button);
    button->show();
    return button;
}

}  // namespace

StandInExitPopup* StandInExitPopup::create(int mode, std::function<void()> onConfirm)
{
    // The lambda borrows onConfirm by reference and moves it on, so it may run only once and only
    // before create() returns.
    return createWith<StandInExitPopup>([&](StandInExitPopup* p) { return p->init(mode, std::move(onConfirm)); });
}

bool StandInExitPopup::init(int mode, std::function<void()> onConfirm)
{
    if (!PopupLayer::init()) return false;
    variant = mode;
    confirm = std::move(onConfirm);

    auto* frame = ui::ImageView::create("popup_frame.png", ui::TextureResType::PLIST);
    frame->setScale9Enabled(true);
    frame->setCapInsets(kFrameInsets);
    frame->setContentSize(kBoxSize);

    // The font has to be one that holds the letters of these fixed English questions, as they
    // bypass the text table.
    auto* question = Label::createWithTTF(questionFor(mode), TextTable::getText(asset_ttf_font), kQuestionSize);
    question->enableOutline(Color4B(0, 0, 0, 160), 2);
    question->setPosition(kBoxSize.width * 0.5f, kBoxSize.height * 0.62f);
    frame->addChild(question);

    EffectButton* yes = addButton(
        frame, kConfirmName,
        [this] {
            // An empty callback makes the press do nothing. Nothing is closed here, so closing is
            // up to the callback.
            if (confirm) confirm();
        },
        Vec2(kBoxSize.width * 0.5f, kBoxSize.height * 0.26f), "button_green.png", "button_green_pressed.png");
    if (yes) {
        yes->button->setScale9Enabled(true);
        yes->button->setCapInsets(kButtonInsets);
        yes->button->setTitleFontName(TextTable::getText(asset_ttf_font));
        yes->button->setTitleFontSize(kButtonTitleSize);
        yes->setTitleText(kConfirmTitle);
    }
    // The centre lies 48 in from the right and top edges, at (592, 312) in the 640 x 360 box.
    addButton(
        frame, kCloseName, [this] { close(); }, Vec2(kBoxSize.width - 48.0f, kBoxSize.height - 48.0f),
        "button_close.png", "button_close_pressed.png");
    setBox(frame);
    return true;
}
