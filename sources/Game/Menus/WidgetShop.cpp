/*
 * Holds the data of the shop rows and copies it into the movie on refresh. An icon given to setRow
 * reaches the movie at once, while texts, price and flags wait for refresh. A release on a row
 * stores its number before report, so whoever receives the code can read getSelectedRow.
 */
#include "Game/Menus/WidgetShop.h"

#include <cstdio>
#include <cstring>

#include "Game/Menus/MenuManager.h"

void WidgetShop::setRow(int n, int textId, int price, std::uint8_t flags, const char* iconLabel)
{
	if (!validRow(n))
		return;
	rows[n] = SRow{textId, price, flags};
	if (iconLabel != nullptr && movie != nullptr && clip != nullptr)
	{
		char path[64];
		std::snprintf(path, sizeof(path), "widgetShop.btnItem%d.icon", n);
		movie->GotoFrame(path, iconLabel, false);
	}
}

void WidgetShop::clearRows()
{
	// Default rows lack the kRowShown flag, so the next refresh hides them; the selected row is
	// kept.
	for (SRow& row : rows)
		row = SRow();
}

void WidgetShop::refresh()
{
	if (movie == nullptr || clip == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	char path[64];
	for (int n = 0; n < kRowCount; ++n)
	{
		const SRow& row = rows[n];
		std::snprintf(path, sizeof(path), "widgetShop.btnItem%d", n);
		const bool rowShown = (row.flags & kRowShown) != 0;
		movie->SetVisible(path, rowShown);
		if (!rowShown)
			continue;
		std::snprintf(path, sizeof(path), "widgetShop.btnItem%d.txtName", n);
		manager.setFieldText(path, row.textId != -1 ? manager.getString(row.textId) : "", true, false);
		std::snprintf(path, sizeof(path), "widgetShop.btnItem%d.txtPrice", n);
		manager.setFieldText(path, manager.formatNumber(row.price), true, false);
		std::snprintf(path, sizeof(path), "widgetShop.btnItem%d", n);
		movie->SetEnabled(path, (row.flags & kRowEnabled) != 0);
		std::snprintf(path, sizeof(path), "widgetShop.btnItem%d.txtAvailability", n);
		const bool blank = availabilityText == -1 || (row.flags & kRowNoAvailability) != 0;
		manager.setFieldText(path, blank ? "" : manager.getString(availabilityText), true, false);
	}
}

void WidgetShop::onEvent(RenderFX::Event& event)
{
	if (event.type != RenderFX::EVENT_RELEASE || event.targetName == nullptr)
		return;
	const char* item = std::strstr(event.targetName, "btnItem");
	if (item == nullptr)
		return;
	// "btnItem" has seven characters, so index 7 is the row digit, or the end of the string, which
	// fails the range test: "btnItem2" selects row 2.
	const char digit = item[7];
	if (digit < '0' || digit >= '0' + kRowCount)
		return;
	selectedRow = digit - '0';
	event.handled = true;
	report(1);
}
