/*
 * Builds the popup that introduces a level and wires its play button to the caller. showDialog is
 * the full path: create loads the layout through init, setLevel fills the texts, then callbacks
 * and closing rules are set, and only then is the popup opened. init fails without a box or play
 * button, so the later steps can rely on both, while the pointing hand may be missing.
 */
#include "screens/LevelIntroPopup.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "play/LevelCatalog.h"
#include "screens/PopupButtons.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {
// The box rests a little above the middle of the screen.
constexpr float kBoxHeightShare = 0.6f;

const char* text(TextId id) { return TextTable::getText(id); }
}  // namespace

LevelIntroPopup* LevelIntroPopup::create() { return createAutoreleased<LevelIntroPopup>(); }

LevelIntroPopup* LevelIntroPopup::showDialog(BaseScene* screen, int level, const Callback& play,
                                             const Callback& onOpenCallback, const Callback& onCloseCallback,
                                             bool queue, bool modal)
{
    LevelIntroPopup* popup = create();
    if (!popup) return nullptr;
    popup->setLevel(level);
    popup->onPlay = play;
    popup->onOpen = onOpenCallback;
    popup->onClose = onCloseCallback;
    popup->queueWhenBusy = queue;
    popup->tapOutsideCloses = !modal;
    // A modal popup closes neither by a tap outside nor by the back key.
    popup->backClosable = !modal;
    if (screen) {
        // The callback holds plain pointers to screen and popup, so the screen must still exist
        // when the popup finishes closing. Without a screen the popup is opened but not added to
        // any.
        popup->onClosed = [screen, popup] { screen->removePopup(popup); };
        screen->addPopup(popup);
    }
    popup->open();
    return popup;
}

bool LevelIntroPopup::init()
{
    if (!PopupLayer::init()) return false;
    onPlay = nullptr;
    setBox(LayoutLoader::load(text(text_level_intro_layout)));
    if (!box) return false;
    const Size size = getContentSize();
    boxRestPosition = Vec2(size.width * 0.5f, size.height * kBoxHeightShare);
    // onPlay is read at the press, not here, which lets showDialog assign it after init has run.
    playButton = wrapBoxButton(box, text_play_node, [this] {
        if (onPlay) onPlay();
    });
    if (!playButton) return false;
    pointer = Sprite::create(text(text_pointer_image));
    if (pointer) {
        pointer->setAnchorPoint(Vec2(0, 1));
        const Vec2 at = playButton->home + Vec2(80, -16);
        pointer->setPosition(at);
        box->addChild(pointer, 5);
        // Each MoveBy is answered by a MoveTo to the fixed point, so rounding cannot make the hand
        // drift over many rounds. One round takes 4 * 0.3 + 1 = 2.2 s.
        auto* bounce =
            Sequence::create(MoveBy::create(0.3f, Vec2(-20, 15)), MoveTo::create(0.3f, at),
                             MoveBy::create(0.3f, Vec2(-20, 15)), MoveTo::create(0.3f, at), DelayTime::create(1.0f));
        pointer->runAction(RepeatForever::create(bounce));
    }
    return true;
}

void LevelIntroPopup::setLevel(int level)
{
    const LevelRecord& record = LevelCatalog::getLevel(static_cast<unsigned>(level));
    // One number feeds both the goal and the count text: the size of the level's object ball list.
    // The title adds 1, so level 0 reads as 1.
    const int balls = static_cast<int>(record.objectBalls.size());
    GameUtils::setChildLabelText(box, text(text_title_member),
                                 StringUtils::format(text(text_format_level_title), level + 1));
    GameUtils::setChildLabelText(box, text(text_goal_node), StringUtils::format(text(text_format_goal), balls));
    GameUtils::setChildLabelText(box, text(text_count_node), StringUtils::format(text(text_format_ball_count), balls));
}
