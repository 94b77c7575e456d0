/*
 * Every change ends in setNum, which rebuilds text, width and positions together: create and the
 * setters store their value and then call it. The layout derives from baseSize, which init takes
 * from the image, so init has to come first.
 */
#include "ui/BadgeNode.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "engine/ui/ImageView.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {}  // namespace

BadgeNode* BadgeNode::create(const std::string& imageFile, int value, int maximum, ui::TextureResType type)
{
    auto* badge = createAutoreleased<BadgeNode>(imageFile, type);
    if (!badge)
        return nullptr;
    // Stored before setNum so that the first layout already uses this cap.
    badge->maxShown = maximum;
    badge->setNum(value);
    return badge;
}

bool BadgeNode::init(const std::string& imageFile, ui::TextureResType type)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);

    image = ui::ImageView::create(imageFile, type);
    // With no image, baseSize stays 10 x 10, so the label gets font size 7.7 and setNum still has
    // a size to work from.
    if (image) {
        baseSize = image->getContentSize();
        image->setCascadeOpacityEnabled(true);
        image->setScale9Enabled(true);
        image->setCapInsets(Rect(baseSize.width * 0.5f - 1, baseSize.height * 0.5f - 1, 2, 2));
        addChild(image);
    }
    label = Label::createWithTTF(TextTable::getText(text_zero), TextTable::getText(asset_ttf_font),
                                 baseSize.height * 0.77f, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (label) {
        label->setCascadeOpacityEnabled(true);
        addChild(label);
    }
    return true;
}

void BadgeNode::setNum(int value)
{
    number = value;
    if (!label)
        return;
    // Hiding keeps the old text and content size. The number is already stored, so
    // setHideAtZero(false) can bring the badge back.
    if (hideAtZero && value <= 0) {
        label->setVisible(false);
        if (image)
            image->setVisible(false);
        return;
    }
    label->setVisible(true);
    label->setString(value > maxShown ? StringUtils::format(TextTable::getText(text_format_badge_capped), maxShown)
                                      : StringUtils::format(TextTable::getText(text_int_format), value));
    // Read after setString, as the label's width follows its text. For an image 40 wide, a label
    // of 12 gives 32, so 40 stays; a label of 30 gives 50.
    const float width = std::max(baseSize.width, label->getContentSize().width + baseSize.width * 0.5f);
    setContentSize(Size(width, baseSize.height));
    if (image) {
        image->setVisible(true);
        image->setContentSize(getContentSize());
        image->setPosition(Vec2(width / 2, baseSize.height / 2));
    }
    label->setPosition(Vec2(width * 0.5f - baseSize.width * 0.04f, baseSize.height * 0.5f));
}

void BadgeNode::setMax(int value)
{
    maxShown = value;
    setNum(number);
}

void BadgeNode::setHideAtZero(bool hide)
{
    hideAtZero = hide;
    setNum(number);
}
