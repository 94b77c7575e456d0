// The message, confirm and wait popups: each opening's one answer, however
// the popup goes; their label and font; the closable wait; and the dialogs'
// removal from their screen once closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "screens/ConfirmPopup.h"
#include "screens/MessagePopup.h"
#include "screens/WaitPopup.h"

using namespace engine;

namespace {

// The popup's effect buttons in the box, left to right.
std::vector<EffectButton*> buttonsOf(PopupLayer* popup)
{
    std::vector<EffectButton*> out;
    for (Node* child : popup->box->getChildren())
        if (auto* b = dynamic_cast<EffectButton*>(child)) out.push_back(b);
    // Ordering by x makes front() the leftmost button and back() the rightmost, whatever order the
    // popup added its children in.
    std::sort(out.begin(), out.end(), [](Node* a, Node* b) { return a->getPositionX() < b->getPositionX(); });
    return out;
}

class TextPopups : public DialogTest {
protected:
    enum class Way { Ok, Cancel, BackKey, TapOutside };

    // Closes the popup in one of four ways. Both waits matter: the first lets the popup come in
    // before it is touched, the second lets a pressed button finish its animation, because the
    // answer comes only after that.
    void dismiss(PopupLayer* popup, Way way)
    {
        frames(framesFor(0.6));
        // front() and back() below need at least one button in the box. With a single button both
        // name the same one, so Ok and Cancel would then press the same thing.
        const std::vector<EffectButton*> buttons = buttonsOf(popup);
        switch (way) {
        case Way::Ok: pressButton(buttons.front()); break;
        case Way::Cancel: pressButton(buttons.back()); break;
        case Way::BackKey: screen->closePopups(false, false); break;  // what the back key closes
        case Way::TapOutside: tap(Vec2(10, 10)); break;
        }
        frames(framesFor(0.3));  // a button answers after its press animation
    }
};

TEST_F(TextPopups, ConfirmGivesOneAnswerPerOpening)
{
    struct Case {
        Way way;
        const char* answer;
    };
    // Only the left button may answer "ok". The right button, the back key and a tap outside the
    // box all have to end in "cancel".
    const Case cases[] = {
        {Way::Ok, "ok"}, {Way::Cancel, "cancel"}, {Way::BackKey, "cancel"}, {Way::TapOutside, "cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new list for each case, captured by reference in both callbacks, so an answer left
        // from the previous case cannot be counted here.
        std::vector<std::string> answers;
        ConfirmPopup* popup = ConfirmPopup::showDialog(
            screen, "Sure?", [&answers] { answers.push_back("ok"); }, [&answers] { answers.push_back("cancel"); },
            false);
        ASSERT_NE(popup, nullptr);
        // Closing takes the popup off its screen, which could free it. This extra reference keeps
        // it readable for the checks on closed and getParent() below, and the release() at the end
        // of the case balances it.
        popup->retain();
        ASSERT_EQ(buttonsOf(popup).size(), 2u);
        EXPECT_TRUE(listed(popup));
        dismiss(popup, c.way);
        // Comparing the whole list catches a missing answer, a doubled one and the wrong one in a
        // single check.
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        EXPECT_TRUE(popup->closed);
        popup->close();
        frames(framesFor(0.5));
        EXPECT_EQ(answers.size(), 1u) << "closing again answers nothing";
        EXPECT_FALSE(listed(popup)) << "taken off its screen once closed";
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
    }
}

TEST_F(TextPopups, ConfirmWithoutCallbacksJustCloses)
{
    // Both callbacks are null, so pressing Ok has to close the popup without trying to call either
    // of them.
    ConfirmPopup* popup = ConfirmPopup::showDialog(screen, "Sure?", nullptr, nullptr, false);
    ASSERT_NE(popup, nullptr);
    dismiss(popup, Way::Ok);
    EXPECT_TRUE(popup->closed);
    EXPECT_EQ(ConfirmPopup::showDialog(nullptr, "Sure?", nullptr, nullptr, false), nullptr) << "no screen";
}

TEST_F(TextPopups, MessageCallsBackOnceHoweverItGoes)
{
    // Cancel is left out because this popup has one button, so it would repeat Ok.
    for (Way way : {Way::Ok, Way::BackKey, Way::TapOutside}) {
        int acknowledged = 0;
        MessagePopup* popup = MessagePopup::showDialog(
            screen, "Done", [&acknowledged] { ++acknowledged; }, false);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(buttonsOf(popup).size(), 1u);
        EXPECT_EQ(popup->messageLabel->getString(), "Done");
        dismiss(popup, way);
        EXPECT_EQ(acknowledged, 1);
        // Another half second runs so that a second call arriving late, while the popup goes away,
        // would still be counted.
        frames(framesFor(0.5));
        EXPECT_EQ(acknowledged, 1);
    }
}

TEST_F(TextPopups, LabelFitsItsAreaInEitherFont)
{
    MessagePopup* popup = MessagePopup::showDialog(screen, "short", nullptr, false);
    ASSERT_NE(popup, nullptr);
    Label* label = popup->messageLabel;
    EXPECT_EQ(label->getLabelType(), Label::Type::TTF);
    EXPECT_EQ(label->getRenderFontSize(), TextPopup::kFontSize);
    EXPECT_EQ(label->getPosition(), Vec2(400, 245));
    // 400 wide letters cannot fit on a line at the normal size, so the drawn size has to drop
    // below kFontSize while the width stays within kLineWidth.
    popup->setText(std::string(400, 'w'));
    EXPECT_LT(label->getRenderFontSize(), TextPopup::kFontSize) << "a long text shrinks to fit";
    EXPECT_LE(label->getContentSize().width, TextPopup::kLineWidth);

    // The long text is still set here, so the label has to carry its width limit and shrink mode
    // over to the other font type.
    popup->setUseSystemFont(true);
    EXPECT_EQ(label->getLabelType(), Label::Type::SYSTEM);
    EXPECT_EQ(label->getMaxLineWidth(), TextPopup::kLineWidth);
    EXPECT_EQ(label->getOverflow(), Label::Overflow::SHRINK);
    popup->setUseSystemFont(false);
    EXPECT_EQ(label->getLabelType(), Label::Type::TTF);
    // This reads the nominal size, not the drawn one: it is back at kFontSize even though the long
    // text is still being shrunk.
    EXPECT_EQ(label->getFontSize(), TextPopup::kFontSize);
}

TEST_F(TextPopups, WaitClosesOnlyWhenClosable)
{
    for (bool closable : {false, true}) {
        SCOPED_TRACE(closable);
        WaitPopup* popup = WaitPopup::showDialog(screen, closable);
        ASSERT_NE(popup, nullptr);
        popup->retain();
        frames(framesFor(0.6));
        ASSERT_NE(popup->picture, nullptr);
        EXPECT_FALSE(popup->picture->button->isTouchEnabled()) << "a picture, not a button";
        // The angle is sampled twice, 1.3 seconds apart, and only has to differ; neither speed nor
        // direction is fixed here.
        const float turned = popup->picture->button->getRotation();
        frames(framesFor(1.3));
        EXPECT_NE(popup->picture->button->getRotation(), turned) << "it shows the game at work";
        screen->closePopups(false, false);  // what the back key closes
        // With closable false the popup has to survive both the back key and the tap; with
        // closable true the back key has already closed it before the tap comes.
        EXPECT_EQ(popup->closed, closable);
        tap(Vec2(10, 10));
        EXPECT_EQ(popup->closed, closable);
        // This runs only for the popup that the player cannot close: a direct close() still works
        // on it, so both cases reach the same removal check.
        if (!popup->closed) popup->close();
        frames(framesFor(0.5));
        EXPECT_FALSE(listed(popup));
        popup->release();
    }
}

}  // namespace
