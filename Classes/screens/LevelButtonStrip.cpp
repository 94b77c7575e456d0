/*
 * Fills reusable map cells with level buttons and brings in the marker under the current level.
 * fillCell turns a cell index into level numbers and passes those that exist to showButton, which
 * makes a slot's button on first use and afterwards finds it again through `buttons`. The geometry
 * from slots and levelPosition serves both the buttons and the marker. Two one-shot flags,
 * markerPending and revealPending, keep a refilled cell from replaying the marker and the lock
 * opening, so they have to be set before the current level's cell is filled.
 */
#include "screens/LevelButtonStrip.h"

#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

constexpr float kSegmentWidth = 1811;
constexpr float kSegmentHeight = 720;
// The zig-zag path: first slot, and the rise over the half segment.
constexpr float kPathLeft = 132, kPathBottom = 174;
constexpr float kPathRun = 676, kPathRise = 394;
// Numbers wider than the ball is are shrunk onto it.
constexpr float kNumberMaxWidth = 80;
constexpr float kMarkerDelay = 0.2f;
constexpr float kRevealSeconds = 1.0f;

const char* text(TextId id) { return TextTable::getText(id); }

// A null parent comes back as null, and dynamic_cast of null is null too, so callers can chain the
// calls and test only the final result.
Node* childNamed(Node* parent, TextId name) { return parent ? parent->getChildByName(text(name)) : nullptr; }

int storedStars(uint32_t level)
{
    const auto& stars = LevelResultsStore::getInstance()->levelStars;
    auto it = stars.find(static_cast<int>(level));
    // A level without an entry counts as zero stars, which setStars then hides.
    return it == stars.end() ? 0 : it->second.get();
}
}  // namespace

LevelButtonStrip* LevelButtonStrip::create() { return createAutoreleased<LevelButtonStrip>(); }

bool LevelButtonStrip::init()
{
    if (!CellStrip::init()) return false;
    levelsPerSegment = 10;
    levelCount = 200;
    currentLevel = 0;
    markerPending = true;
    markerShown = nullptr;
    // Marker and particles are both optional: if either cannot be created its pointer stays null,
    // and showMarker skips it.
    marker = Sprite::create(text(text_level_marker_image));
    if (marker) {
        marker->setAnchorPoint(Vec2(0.5f, 0));
        marker->setVisible(false);
        addChild(marker, 10);
    }
    particle = ParticleSystem::create(text(text_level_marker_particles));
    if (particle) {
        particle->setScale(0.52f);
        particle->setVisible(false);
        addChild(particle, 10);
    }
    return true;
}

Node* LevelButtonStrip::createCell()
{
    Node* cell = Node::create();
    cell->setContentSize(Size(kSegmentWidth, kSegmentHeight));
    return cell;
}

const std::vector<Vec2>& LevelButtonStrip::slots()
{
    const uint32_t n = std::max<uint32_t>(levelsPerSegment, 1);
    // The cache is keyed on the slot count alone, so the cell width has to be settled before the
    // first call; a later change of width with the same count keeps the old positions.
    if (path.size() == n) return path;
    // Fewer than four slots would leave no rise to divide by.
    const float steps = static_cast<float>(std::max<uint32_t>(n / 2, 2) - 1);
    const float width = getCellWidth();
    path.clear();
    // The second half mirrors the first. With 10 slots and a width of 1811, steps is 4: slot 0 is
    // at (132, 174), slot 4 at (808, 568), slot 5 at (1003, 568) and slot 9 at (1679, 174).
    for (uint32_t i = 0; i < n; ++i) {
        const bool rising = i < n / 2;
        const float k = static_cast<float>(rising ? i : n - 1 - i);
        const float x = kPathLeft + k * kPathRun / steps;
        path.emplace_back(rising ? x : width - x, kPathBottom + k * kPathRise / steps);
    }
    return path;
}

Vec2 LevelButtonStrip::levelPosition(uint32_t level)
{
    const std::vector<Vec2>& slot = slots();
    const uint32_t n = static_cast<uint32_t>(slot.size());
    // Level 23 with 10 per segment is slot 3 of segment 2: the slot is at (639, 469.5), the
    // segment starts at 2 * 1811 = 3622, and the result is (4261, 469.5).
    const Vec2& p = slot[level % n];
    const uint32_t segmentX = (level / n) * static_cast<uint32_t>(static_cast<int>(getCellWidth()));
    return Vec2(static_cast<float>(segmentX) + p.x, p.y);
}

void LevelButtonStrip::setButtonLevel(ui::Button* button, uint32_t level)
{
    // Unsigned, so the last levels wrap instead of overflowing.
    button->setTag(static_cast<int>(level + static_cast<uint32_t>(kButtonTagBase)));
}

int LevelButtonStrip::getButtonLevel(const ui::Button* button) { return button->getTag() - kButtonTagBase; }

void LevelButtonStrip::fillCell(Node* cell, int index)
{
    const uint32_t n = std::max<uint32_t>(levelsPerSegment, 1);
    // Rounds up so that a partly filled last segment still counts: 195 levels at 10 each give 20
    // segments, the last one holding levels 190 to 194 in slots 0 to 4.
    const uint32_t segments = levelCount / n + (levelCount % n != 0 ? 1 : 0);
    const bool shown = index >= 0 && static_cast<uint32_t>(index) < segments;
    cell->setVisible(shown);
    // Buttons in a hidden cell keep their old tags and flags, so code that walks `buttons` has to
    // check the cell's visibility first, as the map's tap test does.
    if (!shown) return;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t level = static_cast<uint32_t>(index) * n + i;
        if (level < levelCount) {
            showButton(cell, static_cast<int>(i), level);
            continue;
        }
        // No button is made for a slot past the last level, but one left from an earlier fill must
        // be hidden.
        auto& slots = buttons[cell];
        auto it = slots.find(static_cast<int>(i));
        if (it != slots.end()) {
            it->second->setVisible(false);
            setStars(it->second, 0);
        }
    }
}

void LevelButtonStrip::showButton(Node* cell, int slot, uint32_t level)
{
    auto& slots = buttons[cell];
    auto it = slots.find(slot);
    // A reused button still carries the state of its previous level, so everything below is set
    // again on each fill.
    ui::Button* button = it != slots.end() ? it->second : createButton(cell, slot);
    button->setVisible(true);
    setButtonLevel(button, level);
    if (auto* number = dynamic_cast<Label*>(childNamed(button->getRendererNormal(), text_number_node))) {
        number->setString(StringUtils::format(text(text_int_format), static_cast<int>(level + 1)));
        const float width = number->getContentSize().width;
        // The scale goes back to 1 when the number fits, since the label may have been shrunk for
        // an earlier level. A number 100 wide gets 80 / 100 = 0.8.
        number->setScale(width > kNumberMaxWidth ? kNumberMaxWidth / width : 1.0f);
    }
    // Has to come before setStars, which reads the enabled and visible flags to decide whether
    // stars show.
    button->setEnabled(level <= currentLevel);
    setStars(button, storedStars(level));
    // Kept last because a pending reveal disables the button again; run earlier, it would be
    // undone by setEnabled above and the stars would be hidden.
    if (level == currentLevel) selectLevel(button, levelPosition(currentLevel));
}

ui::Button* LevelButtonStrip::createButton(Node* cell, int slot)
{
    ui::Button* button = ui::Button::create(text(text_level_button_image), text(text_default_string),
                                            text(text_level_button_locked_image), ui::TextureResType::LOCAL);
    button->setEnabled(true);
    // Lets the map's own touch listener receive touches that begin on a button; it needs them for
    // both drags and taps.
    button->setSwallowTouches(false);
    // A slot number is below the slot count, so levelPosition treats it as a level of segment 0
    // and returns a position local to the cell.
    button->setPosition(levelPosition(static_cast<uint32_t>(slot)));
    cell->addChild(button);
    buttons[cell][slot] = button;

    const Size size = button->getContentSize();
    if (Label* number = Label::createWithCharMap(text(text_level_digits_image), 48, 60, '0')) {
        number->setName(text(text_number_node));
        number->setPosition(Vec2(size.width / 2, size.height / 2 + 20));
        button->getRendererNormal()->addChild(number);
    }
    // The lock hangs on the disabled renderer, where playSelectAnimation looks it up by this name;
    // star and count are direct children of the button, where setStars looks.
    if (Sprite* lock = Sprite::create(text(text_level_lock_image))) {
        lock->setName(text(text_level_lock_node));
        lock->setPosition(Vec2(49, 54));
        button->getRendererDisabled()->addChild(lock);
    }
    if (Sprite* star = Sprite::create(text(text_level_star_image))) {
        star->setName(text(text_level_star_node));
        star->setPosition(Vec2(20, -5));
        star->setScale(0.5f);
        button->addChild(star);
    }
    if (Label* count = Label::createWithTTF(text(text_level_star_count_start), text(asset_ttf_font), 28)) {
        count->setName(text(text_level_star_count_node));
        count->setTextColor(Color4B(255, 255, 0, 255));
        count->setAnchorPoint(Vec2(0, 0.5f));
        count->setPosition(Vec2(40, -8));
        button->addChild(count);
    }
    return button;
}

void LevelButtonStrip::setStars(ui::Button* button, int stars)
{
    const bool shown = stars > 0 && button->isEnabled() && button->isVisible();
    if (Node* star = childNamed(button, text_level_star_node)) star->setVisible(shown);
    if (auto* count = dynamic_cast<Label*>(childNamed(button, text_level_star_count_node))) {
        count->setVisible(shown);
        if (shown) count->setString(StringUtils::format(text(text_format_level_star_count), stars));
    }
}

void LevelButtonStrip::selectLevel(ui::Button* button, const Vec2& position)
{
    // Cells can be filled many times while the map scrolls; without this check each fill of the
    // current level would restart the marker.
    if (!markerPending) return;
    showMarker(position, playSelectAnimation(button, kMarkerDelay));
    // Called at once, not after the marker's delay. The position is in strip space and is
    // converted so the receiver can map it into its own node.
    if (markerShown) markerShown(convertToWorldSpace(position));
    markerPending = false;
}

float LevelButtonStrip::playSelectAnimation(ui::Button* button, float delay)
{
    // Returns the marker's delay: 0.2 s normally, 1.2 s when the lock opening plays first.
    if (!revealPending) return delay;
    // Disabling brings the lock back for the opening and keeps the map from accepting a tap on the
    // button until the sequence ends.
    button->setEnabled(false);
    FiniteTimeAction* opening = nullptr;
    if (Animation* animation = GameUtils::getFrameAnimation(text(text_anim_lock_opening),
                                                            text(text_format_lock_opening_frame), 1, 7, kRevealSeconds))
        opening = Animate::create(animation);
    // Without the frames the lock still waits its second before it opens.
    if (!opening) opening = DelayTime::create(kRevealSeconds);
    auto* reenable = CallFunc::create([button] { button->setEnabled(true); });
    // Without a lock sprite the button runs the sequence itself, so it is enabled again in either
    // case.
    Node* lock = childNamed(button->getRendererDisabled(), text_level_lock_node);
    (lock ? lock : button)->runAction(Sequence::create(opening, reenable));
    GameUtils::playEffect(text(sfx_level_select), false, 1, 0, 1);
    revealPending = false;
    return delay + kRevealSeconds;
}

void LevelButtonStrip::showMarker(const Vec2& position, float delay)
{
    if (marker) {
        // showMarker can run again when markerPending is re-armed; the endless fade from the last
        // run would otherwise pile up with the new one.
        marker->stopAllActions();
        marker->setPosition(Vec2(position.x, position.y - 30));
        marker->setVisible(false);
        marker->setScale(0.5f);
        marker->setOpacity(255);
        // Appears at half size after the delay and springs to full size within a second.
        marker->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                           EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.6f)));
        // Runs beside the sequence above rather than at its end, because an endless action cannot
        // be a step of a Sequence.
        marker->runAction(
            RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 128), FadeTo::create(1.0f, 255))));
    }
    if (particle) {
        particle->stopAllActions();
        particle->setPosition(Vec2(position.x, position.y - 10));
        particle->setVisible(false);
        particle->runAction(Sequence::create(DelayTime::create(delay), Show::create()));
    }
}
