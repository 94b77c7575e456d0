/*
 * Draws guide lines and tinted circles from image nodes that are hidden and shown again rather
 * than freed. The owner calls clear() and then repeats its draws; a draw takes a hidden image from
 * its pool and sets it anew, or makes one, adds it as a child and remembers it. The visible flag
 * is the only mark that an image is in use, so hiding one elsewhere hands it to the next draw.
 */
#include "table/GuideShapesNode.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ImageView.h"
#include "foundation/TextTable.h"

using namespace engine;
using engine::ui::ImageView;

namespace {

constexpr float kLineImageHeight = 17;
constexpr float kMinLineLength = 8;
// Of a frame 28 wide, x from 8 to 20 stretches, which leaves 8 for the cap at either end.
const Rect kLineCapInsets(8, 0, 12, 16);

// A radius of 18 gives scale 0.51, so a 72-px frame is drawn 36.72 wide, slightly more than the
// diameter.
float circleScale(float radius) { return radius * 0.51f / 18; }

ImageView* firstHidden(const std::vector<ImageView*>& pool)
{
    for (ImageView* v : pool)
        if (!v->isVisible()) return v;
    return nullptr;
}

}  // namespace

GuideShapesNode* GuideShapesNode::create()
{
    return createAutoreleased<GuideShapesNode>();
}

bool GuideShapesNode::init()
{
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    lineFrame = TextTable::getText(text_frame_guide_line);
    circleFrame = TextTable::getText(text_frame_guide_circle);
    return true;
}

// A reused image is only placed again and keeps its old frame, so a new look has to be set before
// the first draw.
void GuideShapesNode::setFrames(const std::string& line, const std::string& circle)
{
    lineFrame = line;
    circleFrame = circle;
}

void GuideShapesNode::drawLine(const Vec2& from, const Vec2& to, float width, int z)
{
    if (from.distance(to) < 1) return;
    ImageView* image = firstHidden(lines);
    if (!image) {
        addLine(from, to, width, z);
        return;
    }
    placeLine(image, from, to, width, z);
    image->setVisible(true);
}

void GuideShapesNode::addLine(const Vec2& from, const Vec2& to, float width, int z)
{
    ImageView* image = ImageView::create(lineFrame, ui::TextureResType::PLIST);
    if (!image) return;
    image->setLocalZOrder(z);
    image->setScale9Enabled(true);
    image->setCapInsets(kLineCapInsets);
    image->setAnchorPoint(Vec2(0, 0.5f));
    image->setCascadeOpacityEnabled(true);
    image->setTouchEnabled(false);
    placeLine(image, from, to, width, z);
    addChild(image);
    lines.push_back(image);
}

void GuideShapesNode::placeLine(ImageView* image, const Vec2& from, const Vec2& to, float width, int z)
{
    image->setPosition(from);
    image->setLocalZOrder(z);
    // A line from 1 to 8 long is drawn 8 long and so runs past its end point.
    const float length = std::max((to - from).length(), kMinLineLength);
    const float s = width > 0 ? width / kLineImageHeight : 1 / kLineImageHeight;
    image->setContentSize(Size(length / s, kLineImageHeight));
    image->setScale(s);
    // atan2 counts counter-clockwise and node rotation clockwise, hence the minus.
    image->setRotation(-radiansToDegrees(std::atan2(to.y - from.y, to.x - from.x)));
}

void GuideShapesNode::drawCircle(const Vec2& centre, float radius, const Color3B& colour, int z)
{
    ImageView* image = firstHidden(circles);
    if (!image) {
        addCircle(centre, radius, colour, z);
        return;
    }
    image->setPosition(centre);
    image->setScale(circleScale(radius));
    image->setColor(colour);
    image->setLocalZOrder(z);
    image->setVisible(true);
}

void GuideShapesNode::addCircle(const Vec2& centre, float radius, const Color3B& colour, int z)
{
    ImageView* image = ImageView::create(circleFrame, ui::TextureResType::PLIST);
    if (!image) return;
    image->setLocalZOrder(z);
    image->setColor(colour);
    image->setAnchorPoint(Vec2(0.5f, 0.5f));
    image->setPosition(centre);
    image->setScale(circleScale(radius));
    image->setCascadeOpacityEnabled(true);
    image->setTouchEnabled(false);
    addChild(image);
    circles.push_back(image);
}

void GuideShapesNode::clear()
{
    for (ImageView* v : lines) v->setVisible(false);
    for (ImageView* v : circles) v->setVisible(false);
}
