/*
 * Shows help pages by turning the arrows' page number into a topic title, a text and a picture.
 * onWidgetEvent passes the page to showPage, which finds the ids through pageText and the picture
 * through pictureOf, then updates the title and help widgets.
 */
#include "Game/Menus/InfoHelpState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetHelp.h"
#include "Game/Menus/WidgetTitle.h"

// 0 means not set yet; the constructor tests for it.
int InfoHelpState::helpPageCount = 0;

namespace infohelpstate
{
constexpr int kTitleWidget = 15;
constexpr int kHelpWidget = 13;

struct STopic
{
	int titleId;
	int firstId;
	int endId; //!< excluded
};
// Table order is page order, not id order. The ranges hold 1+3+3+1+1+1+2+1 = 13 texts, which has
// to agree with the count the constructor sets.
constexpr STopic kTopics[] = {{4203, 4204, 4205}, {4206, 4207, 4210}, {4211, 4212, 4215}, {4216, 4217, 4218},
	{4223, 4224, 4225}, {4226, 4227, 4228}, {4219, 4220, 4222}, {4229, 4230, 4231}};

struct SPicture
{
	int textId;
	const char* label;
};
// A text without a picture needs no entry: 4212 is absent and gets "empty".
constexpr SPicture kPictures[] = {{4204, "controle"}, {4207, "getin"}, {4208, "carControlB"}, {4209, "carControlA"},
	{4213, "Attack"}, {4214, "weapon"}, {4217, "shop"}, {4220, "Radio"}, {4221, "CB"}, {4224, "repair"},
	{4227, "rental"}, {4230, "wanted"}};
} // namespace infohelpstate

void InfoHelpState::onActivate()
{
	InfoMenuState::onActivate();
	if (auto* arrows = dynamic_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(MenuManager::kArrowsWidget)))
	{
		arrows->setOwner(this);
		arrows->setPageCount(helpPageCount, 0, !shareQuestion.isPending());
	}
}

bool InfoHelpState::onWidgetEvent(MenuWidget* widget, int code)
{
	auto* arrows = dynamic_cast<WidgetArrows*>(widget);
	if (arrows == nullptr || widget != MenuManager::getInstance().getWidget(MenuManager::kArrowsWidget))
		return InfoMenuState::onWidgetEvent(widget, code);
	if (code == 1 || code == 2)
		showPage(arrows->getPage());
	return true;
}

void InfoHelpState::showPage(int page)
{
	int titleId = -1;
	int textId = -1;
	// An unknown page leaves both widgets as they were.
	if (!pageText(page, titleId, textId))
		return;
	MenuManager& manager = MenuManager::getInstance();
	if (auto* title = dynamic_cast<WidgetTitle*>(manager.getWidget(infohelpstate::kTitleWidget)))
	{
		title->setTextId(titleId);
		title->refresh();
	}
	if (auto* help = dynamic_cast<WidgetHelp*>(manager.getWidget(infohelpstate::kHelpWidget)))
	{
		help->setTextId(textId);
		help->setIcon(pictureOf(textId));
		help->refresh();
	}
}

bool InfoHelpState::pageText(int page, int& titleId, int& textId)
{
	int before = 0;
	for (const infohelpstate::STopic& topic : infohelpstate::kTopics)
	{
		// before counts the pages of earlier topics. Page 5 passes topics of 1 and 3 pages, so
		// before is 4 and the third topic gives 4212 + 1 = 4213 under title 4211.
		const int count = topic.endId - topic.firstId;
		if (page >= before && page < before + count)
		{
			titleId = topic.titleId;
			textId = topic.firstId + (page - before);
			return true;
		}
		before += count;
	}
	return false;
}

const char* InfoHelpState::pictureOf(int textId)
{
	for (const infohelpstate::SPicture& picture : infohelpstate::kPictures)
		if (picture.textId == textId)
			return picture.label;
	return "empty";
}
