/*
 * Registers two script steps, one that opens a dialog by name with sample contents and one that
 * switches to the computer turn screen. Each step has a check, which judges the argument alone,
 * and a run, which acts on the screen or director of that moment. The dialog step goes through
 * openDialog, which picks the popup class and passes a null pointer back as the sign of failure.
 */
#include "screens/DeveloperScriptSteps.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/ScriptHooks.h"
#include "engine/StringUtils.h"
#include "engine/ui/Text.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "screens/ComputerTurnScreen.h"
#include "screens/ConfirmPopup.h"
#include "screens/GridPopup.h"
#include "screens/ListPopup.h"
#include "screens/MessagePopup.h"
#include "screens/ModeInfoPopup.h"
#include "screens/RatingPopup.h"
#include "screens/WaitPopup.h"
#include "ui/BaseScene.h"

using namespace engine;

namespace {

constexpr const char* kOpenDialog = "open-dialog";
constexpr const char* kComputerTurn = "computer-turn";
constexpr int kDefaultSeed = 1;

// Sample contents of a developer's look, not texts of the game.
constexpr const char* kListTitle = "Choose a level";
constexpr const char* kGridTitle = "Choose a table";
constexpr const char* kListItem = "Level %d";
constexpr const char* kGridItem = "Table %d";
constexpr const char* kMessage = "Your cue is ready to use.";
constexpr const char* kQuestion = "Start this level again? The shots you took are lost.";
constexpr int kListItems = 12;
constexpr int kGridItems = 14;
constexpr int kGridColumns = 3;
// Counted from 0, so the selected cell is the one labelled "Level 3" or "Table 3".
constexpr int kSelected = 2;
const Size kListItemSize(420, 64);
const Size kGridItemSize(210, 64);
const Color3B kItemText(74, 44, 18);

// The format must hold exactly one %d. Indexes start at 0 and labels at 1, so index 0 of the list
// reads "Level 1".
Node* itemLabel(const char* format, int index)
{
    auto* label = ui::Text::create(StringUtils::format(format, index + 1), TextTable::getText(asset_ttf_font), 30);
    label->setTextColor(Color4B(kItemText.r, kItemText.g, kItemText.b, 255));
    return label;
}

// Accepts the null result of a failed create, so callers need not test it first. The cell callback
// keeps the item pointer and not a copy of the text, so it must point to something that outlives
// the popup, as the string constants here do.
PopupLayer* openList(BaseScene* screen, ListPopup* popup, const char* title, const char* item, int count,
                     const Size& size)
{
    if (!popup) return nullptr;
    popup->setTitle(title);
    // The item size comes before the items because it applies only to cells made after it.
    popup->layoutForItemSize(size);
    popup->setItems(
        count, [item](int i) { return itemLabel(item, i); }, kSelected);
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

PopupLayer* openModeInfo(BaseScene* screen)
{
    // The game screen's own, which pauses the game and stays with the screen.
    if (auto* game = dynamic_cast<GameScene*>(screen)) {
        // This panel belongs to the game screen, so it is neither added here nor given an onClosed
        // that would remove it. A null panel is returned as a failure.
        PopupLayer* kept = game->getModePopup();
        if (kept) kept->open();
        return kept;
    }
    ModeInfoPopup* popup = ModeInfoPopup::create();
    if (!popup) return nullptr;
    popup->setName(TextTable::getText(text_mode_popup_name));
    popup->onClosed = [screen, popup] { screen->removePopup(popup); };
    screen->addPopup(popup);
    popup->open();
    return popup;
}

}  // namespace

// This list must match the names openDialog compares with. A name only here passes the check and
// then fails when run; a name only there is refused by the check and can never be reached from a
// script.
const std::vector<std::string>& DeveloperScriptSteps::dialogNames()
{
    static const std::vector<std::string> names = {"mode-info", "rating", "list", "grid", "message", "confirm", "wait"};
    return names;
}

PopupLayer* DeveloperScriptSteps::openDialog(BaseScene* screen, const std::string& name)
{
    if (!screen) return nullptr;
    if (name == "mode-info") return openModeInfo(screen);
    if (name == "rating")
        return RatingPopup::showDialog(screen, TextTable::getText(text_rating_default_title),
                                       TextTable::getText(text_rating_default_message), nullptr, nullptr, false, false);
    if (name == "list") return openList(screen, ListPopup::create(), kListTitle, kListItem, kListItems, kListItemSize);
    if (name == "grid") {
        GridPopup* grid = GridPopup::create();
        // Set before openList makes the cells, since each cell's line and place are worked out
        // from the column count. With 14 items in 3 columns there are five lines, the last holding
        // two cells.
        if (grid) grid->setColumnCount(kGridColumns);
        return openList(screen, grid, kGridTitle, kGridItem, kGridItems, kGridItemSize);
    }
    if (name == "message") return MessagePopup::showDialog(screen, kMessage, nullptr, false);
    if (name == "confirm") return ConfirmPopup::showDialog(screen, kQuestion, nullptr, nullptr, false);
    if (name == "wait") return WaitPopup::showDialog(screen, true);
    return nullptr;
}

namespace {

// A whole number of at most nine digits, or false.
bool readSeed(const std::string& text, unsigned& seed)
{
    // Nine digits give at most 999999999, which fits a 32-bit unsigned, so stoul cannot overflow
    // or throw. The digit test also refuses the signs and leading spaces that stoul would accept.
    // On false the seed is left as it was.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    seed = static_cast<unsigned>(std::stoul(text));
    return true;
}

}  // namespace

void DeveloperScriptSteps::install()
{
    // Both steps are added together below, so finding the first one is enough to know that both
    // are there.
    if (ScriptHooks::findStep(kOpenDialog)) return;
    ScriptStepDef open;
    // Exactly one argument is required, which is what lets the check and the run read args[0]
    // without testing for it.
    open.minArgs = open.maxArgs = 1;
    open.usage = "open-dialog NAME";
    open.check = [](const ScriptStepDef::Args& args) {
        const auto& names = dialogNames();
        if (std::find(names.begin(), names.end(), args[0]) != names.end()) return ScriptResult::pass();
        return ScriptResult::fail("no dialog called " + args[0]);
    };
    open.run = [](const ScriptStepDef::Args& args) {
        // Looked up when the step runs, so the dialog opens over whatever screen earlier steps
        // have led to.
        BaseScene* screen = BaseScene::runningScreen();
        if (!screen) return ScriptResult::fail("no screen to open " + args[0] + " over");
        return openDialog(screen, args[0]) ? ScriptResult::pass() : ScriptResult::fail("could not open " + args[0]);
    };
    ScriptHooks::addStep(kOpenDialog, std::move(open));

    ScriptStepDef turn;
    turn.minArgs = 0;
    turn.maxArgs = 1;
    turn.usage = "computer-turn [SEED]";
    turn.check = [](const ScriptStepDef::Args& args) {
        unsigned seed = 0;
        // The parsed number is thrown away here; only its form matters. An empty argument list is
        // accepted before args[0] is touched.
        return args.empty() || readSeed(args[0], seed) ? ScriptResult::pass()
                                                       : ScriptResult::fail("not a seed: " + args[0]);
    };
    turn.run = [](const ScriptStepDef::Args& args) {
        unsigned seed = kDefaultSeed;
        // The result can be ignored because the check has applied the same test to the same text.
        // Without an argument the default seed stands.
        if (!args.empty()) readSeed(args[0], seed);
        // Seeding comes before the scene is made, so numbers drawn while it is built or entered
        // also follow from the seed.
        std::srand(seed);
        Scene* scene = ComputerTurnScreen::createScene();
        if (!scene) return ScriptResult::fail("no computer turn screen");
        Director::getInstance()->replaceScene(scene);
        return ScriptResult::pass();
    };
    ScriptHooks::addStep(kComputerTurn, std::move(turn));
}
