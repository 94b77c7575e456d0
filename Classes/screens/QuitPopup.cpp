/*
 * Builds a three-button menu and staggers the buttons each time it opens. init() loads the box and
 * ties each button to a callback slot that is read at the press, so a caller can fill or change
 * the slots after creation. open() lets the base class open first, then hides the buttons and
 * queues their delayed shows.
 */
#include "screens/QuitPopup.h"

#include "engine/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "foundation/TextTable.h"
#include "screens/PopupButtons.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {
constexpr TextId kButtons[] = {text_resume_node, text_quit_restart_node, text_leave_node};
constexpr float kStagger = 0.1f;
}  // namespace

QuitPopup* QuitPopup::create() { return createAutoreleased<QuitPopup>(); }

QuitPopup* QuitPopup::showDialog(BaseScene* screen, const Callback& resume, const Callback& restart,
                                 const Callback& leave, bool modal)
{
    QuitPopup* popup = create();
    // With no screen the popup is returned unopened and its callbacks stay empty; a failed
    // create() comes back as null.
    if (!popup || !screen) return popup;
    popup->onResume = resume;
    popup->onRestart = restart;
    popup->onLeave = leave;
    popup->tapOutsideCloses = !modal;
    popup->backClosable = !modal;
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

bool QuitPopup::init()
{
    if (!PopupLayer::init()) return false;
    // The screen keeps it and opens it again.
    removeAfterClose = false;
    onResume = onRestart = onLeave = nullptr;
    setBox(LayoutLoader::load(TextTable::getText(text_quit_layout)));
    if (!box) return false;
    // Paired by index with kButtons, so both lists must keep the same order.
    Callback QuitPopup::*actions[] = {&QuitPopup::onResume, &QuitPopup::onRestart, &QuitPopup::onLeave};
    for (int i = 0; i < 3; ++i) {
        Callback QuitPopup::*action = actions[i];
        if (!wrapFadingButton(box, kButtons[i], [this, action] {
                // An empty slot is skipped, and the press still closes the popup.
                if (this->*action) (this->*action)();
                close();
            }))
            return false;
    }
    return true;
}

void QuitPopup::open()
{
    PopupLayer::open();
    float delay = 0;
    for (TextId name : kButtons) {
        auto* button = dynamic_cast<EffectButton*>(box->getChildByName(TextTable::getText(name)));
        if (!button) continue;
        button->stopAllActions();  // a stagger left from the last opening
        button->hide();
        delay += kStagger;
        button->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([button] { button->show(); })));
    }
}
