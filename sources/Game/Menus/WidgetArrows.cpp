/*
 * Keeps a page number that wraps within a page count and tells the owner about changes: code 1
 * after an arrow is released, code 2 when the count is set anew. Pages count from 0 inside and
 * from 1 in the displayed text.
 */
#include "Game/Menus/WidgetArrows.h"

#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "vecta/character.h"

void WidgetArrows::setPageCount(int count, int page, bool force)
{
	const bool changed = count != pageCount;
	pageCount = count;
	if (force || changed)
	{
		if (currentPage > 0)
		{
			// Page 2 falls to page 1 when the count drops to 2, and to 0 when no pages are left.
			if (currentPage > count - 1)
				currentPage = count - 1 > 0 ? count - 1 : 0;
		}
		else
			currentPage = force || page < 0 || page > count - 1 ? 0 : page;
		// An unforced call with the same count stays silent, so repeating it does not trigger the
		// owner again.
		if (owner != nullptr)
			report(2);
	}
	if (clip != nullptr)
		clip->set_visible(pageCount > 1);
}

void WidgetArrows::step(bool backwards)
{
	if (pageCount > 1)
		MenuManager::getInstance().playUISound(kSoundRollOver);
	// Without pages, wrapping backwards would give page -1.
	if (pageCount < 1)
		return;
	if (backwards)
		currentPage = currentPage <= 0 ? pageCount - 1 : currentPage - 1;
	else
		currentPage = currentPage >= pageCount - 1 ? 0 : currentPage + 1;
}

void WidgetArrows::onEvent(RenderFX::Event& event)
{
	MenuManager& manager = MenuManager::getInstance();
	if (event.type != RenderFX::EVENT_RELEASE || manager.isSwipeInProgress() || event.targetName == nullptr)
		return;
	const bool left = std::strcmp(event.targetName, "btnArrowLeft") == 0;
	if (!left && std::strcmp(event.targetName, "btnArrowRight") != 0)
		return;
	manager.playUISound(kSoundRollOver);
	if (pageCount > 0)
	{
		if (left)
			currentPage = currentPage <= 0 ? pageCount - 1 : currentPage - 1;
		else
			currentPage = currentPage >= pageCount - 1 ? 0 : currentPage + 1;
	}
	event.handled = true;
	refresh();
	report(1);
}

void WidgetArrows::refresh()
{
	if (movie != nullptr && clip != nullptr)
		movie->FormatText("widgetArrows.text", "%d/%d", currentPage + 1, pageCount);
}
