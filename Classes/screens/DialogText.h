#pragma once
// Two helpers for numbers and words that dialogs show.

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

// The counter (any text node, a character-map label as a rule) shows value
// cut to a whole number (text 693); its actions stop; with sound the counter
// tick (text 269) plays once. A value that is not a number shows 0, and one
// beyond the int range its nearest end.
void setCounterText(engine::Node* counter, bool withSound, float value);

// The node floats up from `position`: placed there fully opaque and shown,
// it rises 100 points over 3 s while it waits 1 s, fades out over 2 s and
// hides. Its earlier actions stop.
void showFloatingText(engine::Node* node, const engine::Vec2& position);
