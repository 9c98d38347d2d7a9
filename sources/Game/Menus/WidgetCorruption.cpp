/*
 * Fills the bribe panel from the stored wanted level and turns a release of its button into report
 * code 1. The level decides which texts show and, together with the player's money, whether the
 * button is enabled. The level setter only stores the number, so refresh() has to follow it before
 * the panel changes. Nothing here takes the money or lowers the level.
 */
#include "Game/Menus/WidgetCorruption.h"

#include <cstring>

#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"

namespace corruption
{
constexpr int kTitleText = 4182;
constexpr int kLevelZeroText = 4183;
constexpr int kPriceText = 4184;
constexpr int kPerBadgeText = 4185;
constexpr int kButtonText = 4186;
constexpr const char* kLevelZeroField = "widgetCorruption.badges.txtWantedLevel0";
constexpr const char* kButton = "widgetCorruption.btnCorrupt";
constexpr const char* const kPriceLines[] = {"widgetCorruption.txtTitle", "widgetCorruption.txtSlash",
	"widgetCorruption.txtPrice", "widgetCorruption.txtValue", "widgetCorruption.txtPerBadge"};

// With no current player the answer is false, which keeps the button off; unlimited money passes
// whatever the balance. The limit is inclusive: 5000 pays for a badge, 4999 does not.
bool canPayOneBadge()
{
	const Player* player = Player::currentPlayer;
	return player != nullptr && (player->isMoneyUnlimited() || player->getMoney() >= WidgetCorruption::kPricePerBadge);
}
} // namespace corruption

void WidgetCorruption::refresh()
{
	if (clip == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	const bool wanted = wantedLevel != 0;
	// The level itself is the frame number, so level 3 puts the badges on frame 3.
	movie->GotoFrame("widgetCorruption.badges", wantedLevel, false);
	for (const char* line : corruption::kPriceLines)
		movie->SetVisible(line, wanted);
	applyButtonRule();
	manager.setFieldText("widgetCorruption.btnCorrupt.text", manager.getString(corruption::kButtonText), true, false);
	movie->SetVisible(corruption::kLevelZeroField, !wanted);
	if (!wanted)
	{
		manager.setFieldText(corruption::kLevelZeroField, manager.getString(corruption::kLevelZeroText), true, false);
		return;
	}
	manager.setFieldText("widgetCorruption.txtTitle", manager.getString(corruption::kTitleText), true, false);
	manager.setFieldText("widgetCorruption.txtSlash", "/", true, false);
	manager.setFieldText("widgetCorruption.txtPrice", manager.getString(corruption::kPriceText), true, false);
	manager.setFieldText("widgetCorruption.txtPerBadge", manager.getString(corruption::kPerBadgeText), true, false);
	// The shown price comes from the same constant that canPayOneBadge() compares with, so the two
	// cannot drift apart.
	manager.setFieldText("widgetCorruption.txtValue", manager.formatNumber(kPricePerBadge), true, false);
}

void WidgetCorruption::enableButtons()
{
	MenuWidget::enableButtons();
	// Runs after the base call so that this rule has the last word on btnCorrupt.
	applyButtonRule();
}

void WidgetCorruption::applyButtonRule()
{
	if (clip != nullptr)
		movie->SetEnabled(corruption::kButton, wantedLevel != 0 && corruption::canPayOneBadge());
}

void WidgetCorruption::onEvent(RenderFX::Event& event)
{
	if (event.type != RenderFX::EVENT_RELEASE || event.targetName == nullptr
		|| std::strcmp(event.targetName, "btnCorrupt") != 0)
		return;
	event.handled = true;
	report(1);
}
