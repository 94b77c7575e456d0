#pragma once
// The items lying in the pockets of the level challenge, and those taken
// during the shot that is rolling.
//
// Between shots: clearPockets() takes away what was not taken, then
// chooseItems() says what to lay for the next shot (at most one bonus, in
// the pocket of a suggested direct pot, and at most one penalty, never in
// the same pocket) and place() lays each with its sprite. During the shot,
// take() hands over the item of the pocket a ball dropped into: an extra
// shot and a penalty act at once (appliesAtOnce), the others wait in the
// pending list for the judging of the shot, which takes them out by kind
// (takePending) in the order they were taken.
//
// Bonus options, by the streak s of pocketing shots, the level's flags and
// the suggestions (best first):
//   s >= 2, one suggestion, flag 1        extra shot, suggestion 0
//   s >= 3, two suggestions:
//     flag 2 and at most 2 balls left     nothing more (no kind 2 nor 4)
//     flag 2                              ball removed, suggestion 1
//     flag 4 and more than 2 balls left   aim hint, suggestion 1
// One option is drawn (rand() % count); it is laid only when its suggestion
// is a direct pot into a pocket. Then, with flag 8, a penalty with chance
// one half (rand() / 2^31 < 0.5) in a free pocket (rand() % free count).
// The draws come from the C library's rand(), so a test seeds srand().
//
// Items keep their sprites (RefPtr) until they are dropped; a sprite taken
// off the HUD stays alive for a step still flying it. Engine thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "play/PocketItemKind.h"
#include "play/ShotCandidate.h"

struct PocketItem {
    PocketItemKind kind = PocketItemKind::ExtraShot;
    engine::RefPtr<engine::Sprite> sprite;  // on the HUD while it lies in its pocket
    int pocket = 0;                         // 0..5
};

struct ItemChoice {
    PocketItemKind kind = PocketItemKind::ExtraShot;
    int pocket = 0;
};

class PocketItems {
public:
    static constexpr int kPockets = 6;
    static constexpr int kBonusStreak = 2;
    static constexpr int kBigBonusStreak = 3;
    static constexpr int kFewBalls = 2;

    static std::vector<ItemChoice> chooseItems(int streak, uint32_t flags, const std::vector<ShotCandidate>& suggestions,
                                               int ballsLeft);
    // Extra shots and penalties act when they are taken.
    static bool appliesAtOnce(PocketItemKind kind);
    // The item's picture (frames 440 to 443 by kind) over the pocket mark
    // (444), pulsing up to 1.2 and back each second; an extra shot trails
    // sparks from its particle child (named text 295), restarted when it
    // acts. Null when the frame is missing.
    static engine::Sprite* createItemSprite(PocketItemKind kind);
    static constexpr float kPulseScale = 1.2f;

    // Lays an item; false (nothing changed) for a pocket outside 0..5 or
    // one that holds an item.
    bool place(PocketItemKind kind, int pocket, engine::Sprite* sprite);
    // The item of that pocket leaves it into `out`; false when it holds none.
    bool take(int pocket, PocketItem& out);
    void addPending(PocketItem item);
    // The pending items whose kind shares a bit with `mask`, in the order
    // they were taken; the others stay, in order.
    std::vector<PocketItem> takePending(uint32_t mask);
    std::vector<PocketItem> takeAllPending() { return takePending(kAllPocketItemBits); }

    // Every item in a pocket off the HUD and forgotten.
    void clearPockets();
    // clearPockets, and the pending items too.
    void clear();

    const std::map<int, PocketItem>& getPocketItems() const { return pocketItems; }
    const std::vector<PocketItem>& getPendingItems() const { return pendingItems; }

private:
    std::map<int, PocketItem> pocketItems;  // by pocket
    std::vector<PocketItem> pendingItems;
};
