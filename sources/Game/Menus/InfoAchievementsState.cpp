/*
 * Shows achievements one category at a time, with the arrows' page serving as the category index.
 * Each page report sets the title's text and icon and filters the list, while the movie's
 * "UpdateAchievements" command advances the list through OnFSCommand.
 */
#include "Game/Menus/InfoAchievementsState.h"

#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetAchievements.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetTitle.h"

namespace infoachievementsstate
{
constexpr int kListWidget = 11;
constexpr int kTitleWidget = 15;

struct SCategory
{
	int titleId;
	const char* label;
};
// The position is the page number and also the value given to WidgetAchievements::filter, so the
// order cannot change here alone.
constexpr SCategory kCategories[InfoAchievementsState::kCategoryCount] = {{12458, "story"}, {12471, "discovery"},
	{12478, "performance"}};
} // namespace infoachievementsstate

void InfoAchievementsState::onActivate()
{
	InfoMenuState::onActivate();
	if (auto* arrows = dynamic_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(MenuManager::kArrowsWidget)))
	{
		arrows->setOwner(this);
		arrows->setPageCount(kCategoryCount, 0, !shareQuestion.isPending());
	}
}

void InfoAchievementsState::onDeactivate()
{
	// InfoHelpState uses the same title widget number and sets only its text, so an icon left here
	// could stay beside a help title.
	if (auto* title = dynamic_cast<WidgetTitle*>(MenuManager::getInstance().getWidget(infoachievementsstate::kTitleWidget)))
		title->setIcon(nullptr);
	InfoMenuState::onDeactivate();
}

bool InfoAchievementsState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	// The cast gives null for a null widget or another kind, and both then go to the base class.
	auto* arrows = dynamic_cast<WidgetArrows*>(widget);
	if (arrows == nullptr || widget != manager.getWidget(MenuManager::kArrowsWidget))
		return InfoMenuState::onWidgetEvent(widget, code);
	int titleId = -1;
	const char* label = nullptr;
	if ((code != 1 && code != 2) || !category(arrows->getPage(), titleId, label))
		return true;
	if (auto* title = dynamic_cast<WidgetTitle*>(manager.getWidget(infoachievementsstate::kTitleWidget)))
	{
		title->setTextId(titleId);
		title->setIcon(label);
		title->refresh();
	}
	if (auto* list = dynamic_cast<WidgetAchievements*>(manager.getWidget(infoachievementsstate::kListWidget)))
	{
		list->filter(arrows->getPage());
		// Code 1 also returns the list to its start and redraws it; code 2 changes only the filter
		// and the title.
		if (code == 1)
		{
			list->rewind();
			list->refresh();
		}
	}
	return true;
}

void InfoAchievementsState::OnFSCommand(const char* command, const char* arguments)
{
	InfoMenuState::OnFSCommand(command, arguments);
	if (command == nullptr || std::strcmp(command, "UpdateAchievements") != 0)
		return;
	if (auto* list = dynamic_cast<WidgetAchievements*>(MenuManager::getInstance().getWidget(infoachievementsstate::kListWidget)))
		list->advance(fsCommandPending);
	fsCommandPending = false;
}

bool InfoAchievementsState::category(int page, int& titleId, const char*& label)
{
	// On false both outputs keep the caller's values.
	if (page < 0 || page >= kCategoryCount)
		return false;
	titleId = infoachievementsstate::kCategories[page].titleId;
	label = infoachievementsstate::kCategories[page].label;
	return true;
}
