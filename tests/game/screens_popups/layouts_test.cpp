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

enum class Kind { Button, Label, Sprite, Node };

struct Child {
    std::vector<int> path;  // text numbers of the names, from the box down
    Kind kind;
};

struct Layout {
    int file;
    std::vector<Child> children;
};

bool isKind(Node* node, Kind kind)
{
    switch (kind) {
    case Kind::Button:
        return dynamic_cast<ui::Button*>(node) != nullptr;
    case Kind::Label:
        return dynamic_cast<LabelProtocol*>(node) != nullptr;
    case Kind::Sprite:
        return dynamic_cast<Sprite*>(node) != nullptr;
    case Kind::Node:
        return node != nullptr;
    }
    return false;
}

class PopupLayouts : public SceneTest {};

TEST_F(PopupLayouts, HoldTheNamedChildren)
{
    const Layout layouts[] = {
        {635, {{{636}, Kind::Button}, {{637}, Kind::Button}, {{330}, Kind::Label}}},
        {641, {{{642}, Kind::Node}, {{643}, Kind::Node}, {{644}, Kind::Node}, {{637}, Kind::Button}}},
        {680, {{{681}, Kind::Button}, {{682}, Kind::Button}, {{683}, Kind::Button}}},
        {658,
         {{{659}, Kind::Button},
          {{660}, Kind::Button},
          {{661}, Kind::Button},
          {{48}, Kind::Sprite},
          {{24}, Kind::Sprite},
          {{663, 670}, Kind::Sprite},
          {{663, 671}, Kind::Sprite},
          {{663, 672}, Kind::Sprite},
          {{663, 673}, Kind::Sprite},
          {{663, 674}, Kind::Sprite},
          {{663, 675}, Kind::Sprite},
          {{664, 665}, Kind::Sprite},
          {{664, 608}, Kind::Label}}},
        {700, {{{701}, Kind::Button}, {{48}, Kind::Label}, {{703}, Kind::Label}, {{705}, Kind::Label}}},
    };
    for (const Layout& layout : layouts) {
        const std::string file = TextTable::getText(layout.file);
        Node* box = LayoutLoader::load(file);
        ASSERT_NE(box, nullptr) << file;
        for (const Child& child : layout.children) {
            Node* node = box;
            std::string where = file;
            for (int name : child.path) {
                where += std::string(" / ") + TextTable::getText(name);
                node = node ? node->getChildByName(TextTable::getText(name)) : nullptr;
            }
            EXPECT_TRUE(node && isKind(node, child.kind)) << where;
        }
        auto* button = dynamic_cast<ui::Button*>(box->getChildByName(TextTable::getText(layout.children[0].path[0])));
        if (button) {
            EXPECT_TRUE(button->getRendererNormal()->hasImage()) << file << ": its frames load";
        }
    }
}

}  // namespace
