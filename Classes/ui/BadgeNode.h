#pragma once
// BadgeNode: a small counter badge. A nine-slice image (only its central
// 2 x 2 pixels stretch) widens to fit a centred number; numbers above the
// maximum show the maximum through a format of their own (text 19), and a
// badge can hide itself when its number drops to zero or below.
//
// Width: the image's own width, or the label's width plus half the image's
// width when that is more; the height is always the image's.

#include <string>

#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
namespace ui {
class ImageView;
}
}  // namespace engine

class BadgeNode : public engine::Node {
public:
    static BadgeNode* create(const std::string& imageFile, int number, int maxShown,
                             engine::ui::TextureResType type = engine::ui::TextureResType::LOCAL);

    // False only when the node's own init fails; an image or font that does
    // not load leaves the badge without it (logged by the engine).
    virtual bool init(const std::string& imageFile, engine::ui::TextureResType type);
    using engine::Node::init;

    void setNum(int value);
    void setMax(int value);
    void setHideAtZero(bool hide);

    int maxShown = 99;
    int number = 0;
    engine::Size baseSize{10, 10};
    engine::ui::ImageView* image = nullptr;
    engine::Label* label = nullptr;
    bool hideAtZero = true;
};
