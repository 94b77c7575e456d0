#pragma once
// Lines and tinted circles drawn from two pools of images that are reused:
// clear() hides every image, and a draw takes the first hidden one, so that
// redrawing on every aim change makes no new node once the pools are large
// enough. The pools only grow.
//
// Lines use the nine-slice guide line frame (round caps keep their size, the
// middle stretches); a line is `width` thick (1 when width <= 0) and at
// least 8 long, and nothing is drawn for one shorter than 1. Circles use the
// guide circle frame at scale radius * 0.51 / 18. A guide with a look of its
// own names other frames of the same geometry (setFrames).

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine::ui {
class ImageView;
}

class GuideShapesNode : public engine::Node {
public:
    static GuideShapesNode* create();
    bool init() override;

    void drawLine(const engine::Vec2& from, const engine::Vec2& to, float width, int z);
    void drawCircle(const engine::Vec2& centre, float radius, const engine::Color3B& colour, int z);
    void clear();
    // Sprite frames for the images made from now on: a line frame cut like
    // the guide line's (28 x 17, 8-px caps) and a 72-px circle frame.
    void setFrames(const std::string& lineFrame, const std::string& circleFrame);

    void addLine(const engine::Vec2& from, const engine::Vec2& to, float width, int z);
    void placeLine(engine::ui::ImageView* image, const engine::Vec2& from, const engine::Vec2& to, float width,
                   int z);
    void addCircle(const engine::Vec2& centre, float radius, const engine::Color3B& colour, int z);

    const std::vector<engine::ui::ImageView*>& getLines() const { return lines; }
    const std::vector<engine::ui::ImageView*>& getCircles() const { return circles; }

protected:
    std::string lineFrame;
    std::string circleFrame;
    std::vector<engine::ui::ImageView*> lines;    // children of this node
    std::vector<engine::ui::ImageView*> circles;  // children of this node
};
