#pragma once
// LevelButtonStrip: the cell strip of the level map that holds the level
// buttons. Each cell is one segment of the map (1811 x 720) with
// levelsPerSegment buttons on a zig-zag path: up from the lower left to the
// middle of the segment, and down again to the lower right.
//
// A button shows its 1-based level number, is enabled exactly for levels up
// to currentLevel (the highest unlocked one: the others show the lock), and
// shows its stars when it is enabled and the level has at least one. Its
// level is kept in its tag (level + 10000).
//
// When the current level's button is first filled, the marker (a light cone
// with sparkles) comes in under it 0.2 s later, and markerShown is told
// where. With revealPending the button first plays its lock opening (1 s,
// disabled meanwhile) and the marker waits for it.
//
// Cells that hold no level (negative indices, or beyond the last level) are
// hidden; so are the buttons of a last segment that is not full.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Math.h"
#include "screens/CellStrip.h"

namespace engine {
class ParticleSystem;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class LevelButtonStrip : public CellStrip {
public:
    static constexpr int kButtonTagBase = 10000;

    static LevelButtonStrip* create();
    bool init() override;

    // An empty node of one segment (1811 x 720), whatever the cell width.
    engine::Node* createCell() override;
    void fillCell(engine::Node* cell, int index) override;

    // Where a level's button stands, in strip space.
    engine::Vec2 levelPosition(uint32_t level);
    static void setButtonLevel(engine::ui::Button* button, uint32_t level);
    static int getButtonLevel(const engine::ui::Button* button);

    engine::ui::Button* createButton(engine::Node* cell, int slot);
    // Stars and their count, shown only on an enabled, visible button with at least one.
    void setStars(engine::ui::Button* button, int stars);
    // Places the marker at the current level's button, once per markerPending.
    void selectLevel(engine::ui::Button* button, const engine::Vec2& position);
    // With revealPending, plays the lock opening and returns delay + 1; else delay.
    float playSelectAnimation(engine::ui::Button* button, float delay);
    void showMarker(const engine::Vec2& position, float delay);

    // Called with the marker's place in world space.
    std::function<void(const engine::Vec2&)> markerShown;
    std::vector<engine::Vec2> path;                                       // slot positions in one segment
    std::map<engine::Node*, std::map<int, engine::ui::Button*>> buttons;  // cell -> slot -> button
    engine::Sprite* marker = nullptr;
    engine::ParticleSystem* particle = nullptr;
    uint32_t levelCount = 200;
    uint32_t levelsPerSegment = 10;
    uint32_t currentLevel = 0;
    bool markerPending = true;
    bool revealPending = false;

private:
    const std::vector<engine::Vec2>& slots();
    void showButton(engine::Node* cell, int slot, uint32_t level);
};
