/*
 * Runs the cycle the shop tabs share. A derived state builds the rows of the arrows' page, a press
 * on a row stores its entry and pushes "Confirm", and onUpdate reads the answer and either buys or
 * plays the refusal sound. chosenEntry carries the choice between those steps, with -1 meaning
 * that nothing waits for an answer.
 */
#include "Game/Menus/ShopMenuState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetShop.h"
#include "menufx/RenderFX.h"

namespace shopmenustate
{
constexpr int kSoundNo = 93;

WidgetArrows* shopArrows()
{
	return dynamic_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(MenuManager::kArrowsWidget));
}
} // namespace shopmenustate

void ShopMenuState::takeShopWidgets(int entryCount)
{
	using namespace shopmenustate;
	MenuManager& manager = MenuManager::getInstance();
	if (MenuWidget* shop = manager.getWidget(kShopWidget))
		shop->setOwner(this);
	if (WidgetArrows* pages = shopArrows())
	{
		// The owner is set first, because setPageCount reports a changed count only to an owner.
		pages->setOwner(this);
		// Rounds up to whole pages: 12 entries give (12 - 1) / 4 + 1 = 3. A chosen entry 6 asks
		// for page 6 / 4 = 1, used only if the count changes while the arrows are on page 0.
		pages->setPageCount(entryCount > 0 ? (entryCount - 1) / kRowsPerPage + 1 : 0,
							chosenEntry >= 0 ? chosenEntry / kRowsPerPage : 0, false);
	}
	RenderFX::ClearFonts(nullptr);
	buildRows();
}

int ShopMenuState::currentPage()
{
	const WidgetArrows* pages = shopmenustate::shopArrows();
	return pages != nullptr ? pages->getPage() : 0;
}

void ShopMenuState::refreshMoneyAndPages()
{
	MenuManager& manager = MenuManager::getInstance();
	if (MenuWidget* money = manager.getWidget(kMoneyWidget))
		money->refresh();
	if (WidgetArrows* pages = shopmenustate::shopArrows())
		pages->refresh();
}

void ShopMenuState::onDeactivate()
{
	MenuManager& manager = MenuManager::getInstance();
	// A widget that another state has taken meanwhile keeps its new owner.
	for (int index : {kPanelWidget, MenuManager::kArrowsWidget})
		if (MenuWidget* widget = manager.getWidget(index); widget != nullptr && widget->getOwner() == this)
			widget->setOwner(nullptr);
}

bool ShopMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	if (ServiceMenuState::onWidgetEvent(widget, code))
		return true;
	MenuManager& manager = MenuManager::getInstance();
	if (widget != nullptr && widget == manager.getWidget(MenuManager::kArrowsWidget) && (code == 1 || code == 2))
	{
		buildRows();
		return true;
	}
	auto* shop = dynamic_cast<WidgetShop*>(manager.getWidget(kShopWidget));
	if (widget != nullptr && widget == shop && code == 1)
	{
		if (manager.isSwipeInProgress())
			return true;
		// Row 2 on page 1 is entry 2 + 4 * 1 = 6.
		chosenEntry = shop->getSelectedRow() + kRowsPerPage * currentPage();
		if (MenuState* confirm = manager.getState("Confirm"))
			confirm->setDialogText(confirmQuestion());
		manager.pushMenu("Confirm", false);
		return true;
	}
	return false;
}

void ShopMenuState::onUpdate()
{
	if (chosenEntry < 0)
		return;
	const int chosen = chosenEntry;
	// Cleared before acting, so a further update cannot buy the same entry again.
	chosenEntry = -1;
	MenuManager& manager = MenuManager::getInstance();
	const MenuState* confirm = manager.getState("Confirm");
	if (confirm != nullptr && confirm->getAnswer())
		purchase(chosen);
	else
		manager.playUISound(shopmenustate::kSoundNo);
}
