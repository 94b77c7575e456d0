// The game screen's widgets and where they stand.
#include <algorithm>

#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "foundation/GameUtils.h"
#include "foundation/PlacementHooks.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "play/GameScene.h"
#include "table/BallTrayNode.h"
#include "table/FineAimWheel.h"
#include "table/PowerMeter.h"
#include "table/SpinButton.h"
#include "table/Table.h"
#include "table/TargetBallNode.h"
#include "ui/EffectButton.h"
#include "ui/PopupLayer.h"

using namespace engine;

float g_layoutGap = 0;
float g_tableBottomY = 0;
float g_tableScale = 1;
float g_hudScale = 1;
float g_hudCenterY = 0;
float g_trayCenterY = 0;

namespace {

// The tray is added without a z order, so it has 0 and is drawn beneath the table where the two
// overlap.
constexpr int kTableZ = 1;
constexpr int kHudZ = 2;
constexpr int kControlsZ = 10;
constexpr float kTopButtonSlide = 0.3f;
constexpr float kBackButtonX = 45;
constexpr float kOptionsButtonX = 1223;
constexpr float kTopButtonY = 670;

// Side columns: their x by side, the gap between a column's two controls,
// and the mirror gauge's x by side.
constexpr float kLeftColumnX = 92, kRightColumnX = 1228;
constexpr float kColumnGap = 20;
constexpr float kMirrorLeftX = 390, kMirrorRightX = 890;

// A widget that could not be made counts as height 0, so the layout sums still work without it.
float contentHeight(const Node* n) { return n ? n->getContentSize().height : 0; }

void setHomeOf(SlidingNode* node, const Vec2& home)
{
    if (node) node->setHome(home);
}
}  // namespace

bool GameScene::buildUi()
{
    // The table is the one widget the screen can't do without; the others may stay null, and the
    // layout code checks for that.
    table = Table::create();
    if (!table) return false;
    // Anchored at the bottom middle, so g_tableBottomY stays the lower edge whatever the scale.
    table->setAnchorPoint(Vec2(0.5f, 0));
    addChild(table, kTableZ);

    hudNode = Node::create();
    hudNode->setAnchorPoint(Vec2(0.5f, 0.5f));
    hudNode->setContentSize(Size(kHudWidth, kHudHeight));
    addChild(hudNode, kHudZ);

    if ((ballTray = BallTrayNode::create())) {
        addChild(ballTray);
        ballTray->setSide(2);
    }
    if ((powerMeter = PowerMeter::create())) {
        addChild(powerMeter, kControlsZ);
        mirrorGauge = powerMeter->addMirrorGauge(this);
    }
    if ((fineAimWheel = FineAimWheel::create())) addChild(fineAimWheel, kControlsZ);
    if ((targetBallNode = TargetBallNode::create(kPreviewRadius))) addChild(targetBallNode, kControlsZ);
    buildTopButtons();
    if ((spinButton = SpinButton::create())) {
        // Makes the popup now; bindShotController later gets the same one, so button and
        // controller share it.
        spinButton->setSpinPopup(getSpinPopup());
        addChild(spinButton, kControlsZ);
        spinButton->setDecorations(0);
    }
    return true;
}

void GameScene::buildTopButtons()
{
    const std::string none = TextTable::getText(text_default_string);
    const TextId backFrame = GameUtils::g_gameType == kTutorialGame ? text_frame_back_tutorial : text_frame_back;
    // The y given here is only provisional: layoutScreen moves both buttons level with the HUD.
    backButton = getOrCreateButton(
        this, TextTable::getText(text_back_button_name),
        [this] {
            PlacementHooks::onGameBack();
            exit();
        },
        Vec2(kBackButtonX, kTopButtonY), {SlideEdge::Left, SlideEdge::Left}, kTopButtonSlide,
        TextTable::getText(backFrame), none, false, false, false, ui::TextureResType::PLIST);
    if (backButton) backButton->setDecorations(0);
    optionsButton = getOrCreateButton(
        this, TextTable::getText(text_settings_button_node),
        [this] {
            PlacementHooks::onGameOptions();
            if (PopupLayer* options = getOptionsPopup()) options->open();
        },
        Vec2(kOptionsButtonX, kTopButtonY), {SlideEdge::Right, SlideEdge::Right}, kTopButtonSlide,
        TextTable::getText(text_frame_options), none, false, false, false, ui::TextureResType::PLIST);
    if (optionsButton) optionsButton->setDecorations(0);
}

void GameScene::computeVerticalLayout()
{
    const float H = g_visibleSize.height;
    const float hudH = contentHeight(hudNode), tableH = contentHeight(table), trayH = contentHeight(ballTray);
    // The three gaps lie under the tray, between table and HUD, and above the HUD. With H 900, HUD
    // 100, table 650 and tray 60 the gap is 30: the table spans 90 to 740 and the HUD 770 to 870.
    // The tray is raised 5 more, to 35 to 95, so its top edge slips under the table.
    const float gap = (H - hudH - tableH - trayH) / 3;
    g_layoutGap = gap;
    if (gap > 0) {
        g_tableScale = g_hudScale = 1;
        g_tableBottomY = trayH + gap;
        g_trayCenterY = trayH / 2 + gap + 5;
        g_hudCenterY = hudH / 2 + 2 * gap + tableH + trayH;
        return;
    }
    // The tray takes no height here. With H 600, HUD 100 and table 650 the scale is 0.8: the table
    // fills 0 to 520, and the HUD, now 80 high, is centred at 560 in what is left. The scale never
    // exceeds 1, so any spare height goes around the HUD.
    const float s = std::min(1.0f, H / (hudH + tableH));
    g_tableScale = g_hudScale = s;
    g_tableBottomY = 0;
    g_hudCenterY = (H + s * tableH) / 2;
    g_trayCenterY = trayH / 2 - 5;
}

// Reads the globals that computeVerticalLayout wrote, so that must run first. The table is placed
// and scaled before layoutTray, which converts points through the table's transform.
void GameScene::layoutScreen()
{
    const float W = g_visibleSize.width;
    table->setPosition(Vec2(W / 2, g_tableBottomY));
    table->setScale(g_tableScale);
    layoutControls();
    hudNode->setPosition(Vec2(W / 2, g_hudCenterY));
    hudNode->setScale(g_hudScale);
    for (EffectButton* b : {backButton, optionsButton}) {
        if (!b) continue;
        b->setHome(Vec2(b == backButton ? kBackButtonX : kOptionsButtonX, g_hudCenterY));
        b->show();
    }
    layoutTray();
}

void GameScene::layoutTray()
{
    if (!ballTray) return;
    if (g_layoutGap > 0) {
        ballTray->setSide(2);
        const Vec2 at(g_visibleSize.width / 2 + 60, g_trayCenterY);
        ballTray->setPosition(at);
        ballTray->setShownPosition(at);
        ballTray->peekRect = Rect();
        ballTray->setTrayEnabled(false);
        return;
    }
    // Upright against the table's left edge, centred on its height.
    ballTray->setSide(0);
    const float tableH = contentHeight(table);
    const Size tray = ballTray->getContentSize();
    // Leaves 60 of the table's scaled height free: a table 520 high on screen and a tray of 500
    // give 460 / 500 = 0.92. The tray is never enlarged, and one without height keeps scale 1.
    const float h = tray.height > 0 ? std::min(1.0f, (tableH * table->getScaleY() - 60) / tray.height) : 1.0f;
    ballTray->setScale(h);
    // The point is given in the table's own pixels but the tray is the screen's child, so it goes
    // through world space to pick up the table's scale and position.
    const Vec2 at = convertToNodeSpace(table->convertToWorldSpace(Vec2(-h * tray.width / 2, tableH / 2)));
    ballTray->setPosition(at);
    ballTray->setShownPosition(at);
    ballTray->setTrayEnabled(GameUtils::g_gameType != kEditorGame);
    const Vec2 origin = table->convertToWorldSpace(Vec2(0, tableH / 2 - h * tray.height / 2));
    ballTray->peekRect = Rect(origin.x, origin.y, table->getMargins().left, h * tray.height);
}

void GameScene::layoutControls()
{
    const float H = g_visibleSize.height;
    const float spinH = contentHeight(spinButton), wheelH = contentHeight(fineAimWheel);
    // The scale at which wheel, gap and spin button fill the height left by the HUD and a margin
    // of 40. With H 600, wheel 430 and spin button 150 it is 460 / 600, about 0.77, and the gap
    // shrinks to about 15. The column gap also keeps the divisor above zero when both controls are
    // missing.
    float f = (H - kHudHeight - 40) / (spinH + wheelH + kColumnGap);
    float g = kColumnGap * f;
    if (f >= 1) {
        f = 1;
        g = kColumnGap;
    }
    for (Node* n : {static_cast<Node*>(fineAimWheel), static_cast<Node*>(powerMeter), static_cast<Node*>(spinButton),
                    static_cast<Node*>(targetBallNode)})
        if (n) n->setScale(f);
    // The spare height, split evenly below and above the column. It is 40 when the controls were
    // shrunk; with H 840 and the same controls at full size it is 140, so the wheel's centre is at
    // 285 and the spin button's at 595.
    const float e = H - kHudHeight - f * spinH - f * wheelH - g;
    const float yLow = e / 2 + f * wheelH / 2;
    const float yHigh = e / 2 + f * wheelH + g + f * spinH / 2;

    // Read afresh on each call, so the relayout event picks up a changed setting.
    const bool swapped = SettingsStore::getInstance()->controlsSwapped;
    const float near = swapped ? kRightColumnX : kLeftColumnX;
    const float far = swapped ? kLeftColumnX : kRightColumnX;
    setHomeOf(fineAimWheel, Vec2(near, yLow));
    // The far column borrows the heights worked out from the wheel and spin button, so the centres
    // of both columns line up.
    setHomeOf(powerMeter, Vec2(far, yLow));
    setHomeOf(spinButton, Vec2(near, yHigh));
    if (targetBallNode) targetBallNode->setPosition(Vec2(far, yHigh));
    // The table's top edge on the screen, worked out from the globals: 650 x 0.8 + 0 = 520 puts
    // the gauge at 510.
    const float top = contentHeight(table) * g_tableScale + g_tableBottomY;
    if (mirrorGauge) mirrorGauge->setPosition(Vec2(swapped ? kMirrorLeftX : kMirrorRightX, top - 10));
}
