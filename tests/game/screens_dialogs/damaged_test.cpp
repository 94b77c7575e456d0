// Dialogs whose layout or pictures are missing or lack a named child (a
// damaged text table or asset) are not made: creation gives null, logged,
// and nothing is left on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TextOverride.h"
#include "dialog_fixture.h"
#include "screens/ConfirmPopup.h"
#include "screens/GridPopup.h"
#include "screens/ListPopup.h"
#include "screens/MessagePopup.h"
#include "screens/ModeInfoPopup.h"
#include "screens/RatingPopup.h"
#include "screens/WaitPopup.h"

namespace {

using DamagedDialogs = DialogTest;

// Each case replaces one text-table entry with a value that breaks a single dialog, then calls
// that dialog's maker and expects null. The override and the maker share one loop pass, so a case
// damages one entry at a time.
TEST_F(DamagedDialogs, AreNotMadeWithoutTheirLayoutsPicturesOrChildren)
{
    struct Case {
        const char* name;
        TextId text;
        const char* value;
        // Takes the screen because the showDialog makers attach their popup to it; the create
        // makers ignore it.
        std::function<PopupLayer*(BaseScene*)> make;
    };
    const Case cases[] = {
        {"mode info without its layout", text_mode_info_layout, "layouts/none.json",
         [](BaseScene*) { return ModeInfoPopup::create(); }},
        {"rating from a layout without stars", text_rating_layout, "layouts/mode_info.json",
         [](BaseScene* s) { return RatingPopup::showDialog(s, "t", "s", nullptr, nullptr, false, false); }},
        {"rating with a star name that finds nothing", text_format_rating_star_node, "star_%d_missing",
         [](BaseScene*) { return RatingPopup::create(); }},
        {"list from a layout without a list view", text_list_layout, "layouts/rating.json",
         [](BaseScene*) { return ListPopup::create(); }},
        {"grid from a file that is not JSON", text_list_layout, "ui/list_frame.png",
         [](BaseScene*) { return GridPopup::create(); }},
        {"message without its box", asset_toast_frame, "ui/none.png",
         [](BaseScene* s) { return MessagePopup::showDialog(s, "m", nullptr, false); }},
        {"confirm without its OK button", text_confirm_ok_image, "ui/none.png",
         [](BaseScene* s) { return ConfirmPopup::showDialog(s, "q", nullptr, nullptr, false); }},
        {"wait without its picture", text_wait_image, "ui/none.png",
         [](BaseScene* s) { return WaitPopup::showDialog(s, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The override has a name so that it lasts until the end of the pass; an unnamed temporary
        // would be destroyed before the maker ran.
        TextOverride damaged(c.text, c.value);
        EXPECT_EQ(c.make(screen), nullptr);
        // Matters most for the showDialog makers, which are given the screen and could have listed
        // a half-made popup before failing.
        EXPECT_TRUE(screen->popups.empty());
        // Two frames run with the override still in place, so anything the failed maker left
        // running would be stepped here.
        frames(2);
    }
}

}  // namespace
