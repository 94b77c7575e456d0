// The shipped popup layouts hold every child the popups look up, of the kind
// they need, directly under the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTest.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

// Node asks only that the child exists; the other three also test its class.
enum class Kind { Button, Label, Sprite, Node };

struct Child {
    // The loop takes one getChildByName step per entry, so {star panel, first star} means box,
    // then panel, then star. A path needs at least one name, since the first entry is also read on
    // its own below.
    std::vector<TextId> path;  // the names, from the box down
    Kind kind;
};

struct Layout {
    TextId file;
    std::vector<Child> children;
};

// A dynamic_cast of a null node gives null, so a missing child is false for every kind. Labels are
// tested through LabelProtocol, so the class that implements it does not matter.
bool isKind(Node* node, Kind kind)
{
    switch (kind) {
    case Kind::Button: return dynamic_cast<ui::Button*>(node) != nullptr;
    case Kind::Label: return dynamic_cast<LabelProtocol*>(node) != nullptr;
    case Kind::Sprite: return dynamic_cast<Sprite*>(node) != nullptr;
    case Kind::Node: return node != nullptr;
    }
    return false;
}

class PopupLayouts : public SceneTest {};

TEST_F(PopupLayouts, HoldTheNamedChildren)
{
    // The three stars are first, first + 1 and last, and so are their places. This relies on their
    // text ids staying consecutive.
    const Layout layouts[] = {
        {text_back_confirm_layout,
         {{{text_confirm_node}, Kind::Button}, {{text_close_node}, Kind::Button}, {{text_number_node}, Kind::Label}}},
        {text_options_layout,
         {{{text_music_holder_node}, Kind::Node},
          {{text_sound_holder_node}, Kind::Node},
          {{text_handedness_holder_node}, Kind::Node},
          {{text_close_node}, Kind::Button}}},
        {text_quit_layout,
         {{{text_resume_node}, Kind::Button},
          {{text_quit_restart_node}, Kind::Button},
          {{text_leave_node}, Kind::Button}}},
        {text_result_layout,
         {{{text_exit_node}, Kind::Button},
          {{text_restart_node}, Kind::Button},
          {{text_continue_node}, Kind::Button},
          {{text_title_member}, Kind::Sprite},
          {{text_shine}, Kind::Sprite},
          {{text_star_panel_node, text_star_node_first}, Kind::Sprite},
          {{text_star_panel_node, text_star_node_first + 1}, Kind::Sprite},
          {{text_star_panel_node, text_star_node_last}, Kind::Sprite},
          {{text_star_panel_node, text_star_place_node_first}, Kind::Sprite},
          {{text_star_panel_node, text_star_place_node_first + 1}, Kind::Sprite},
          {{text_star_panel_node, text_star_place_node_last}, Kind::Sprite},
          {{text_score_panel_node, text_badge_node}, Kind::Sprite},
          {{text_score_panel_node, text_score_node}, Kind::Label}}},
        {text_level_intro_layout,
         {{{text_play_node}, Kind::Button},
          {{text_title_member}, Kind::Label},
          {{text_goal_node}, Kind::Label},
          {{text_count_node}, Kind::Label}}},
    };
    for (const Layout& layout : layouts) {
        const std::string file = TextTable::getText(layout.file);
        Node* box = LayoutLoader::load(file);
        // A failed assert leaves the whole test, so the layouts after it are not looked at. It has
        // to stop here because box is dereferenced below.
        ASSERT_NE(box, nullptr) << file;
        for (const Child& child : layout.children) {
            Node* node = box;
            std::string where = file;
            for (TextId name : child.path) {
                where += std::string(" / ") + TextTable::getText(name);
                // Once a name is not found, node stays null for the rest of the path, while the
                // message still gathers the full path.
                node = node ? node->getChildByName(TextTable::getText(name)) : nullptr;
            }
            EXPECT_TRUE(node && isKind(node, child.kind)) << where;
        }
        // Only the first child listed is tried here, and only if it is a Button. The options
        // layout starts with a holder that is asked for as a plain Node, so this step may pass it
        // by.
        auto* button = dynamic_cast<ui::Button*>(box->getChildByName(TextTable::getText(layout.children[0].path[0])));
        if (button) {
            EXPECT_TRUE(button->getRendererNormal()->hasImage()) << file << ": its frames load";
        }
    }
}

}  // namespace
