/*
 * Fills the shared scroll list with the statistics flagged for listing. Show collects their
 * indices, and refresh turns each visible position into an entry or a blank row; the base class
 * moves first and handles dragging. Collect must run before first is set, because both the start
 * position and the sequence length come from entryCount.
 */
#include "Game/Menus/WidgetStatistics.h"

#include <cstdio>
#include <string>

#include "Game/Achievements/Achievements.h"
#include "Game/Menus/MenuManager.h"
#include "vecta/log.h"

namespace
{
constexpr const char* kStatisticsScroll = "widgetStatistics.anim";
constexpr const char* kStatisticsEntry = "widgetStatistics.anim.btnScroll.entry%d";
} // namespace

WidgetStatistics::WidgetStatistics(RenderFX* movie_) : WidgetScrollList(movie_, "widgetStatistics", "btnScroll", kRowHeight)
{
	for (int& entry : entries)
		entry = -1;
	if (clip != nullptr)
		scrollClip = movie->Find(kStatisticsScroll);
}

void WidgetStatistics::collect()
{
	entryCount = 0;
	const int stats = Achievements::getStatCount();
	for (int i = 0; i < stats; ++i)
	{
		const StatRecord* stat = Achievements::getStat(i);
		if (stat == nullptr || (stat->flags & StatRecord::kListed) == 0)
			continue;
		if (entryCount == kMaxEntries)
		{
			vecta::log_error("WidgetStatistics: more than %d listed statistics, statistic %d and later left out\n",
				kMaxEntries, i);
			break;
		}
		entries[entryCount++] = i;
	}
}

void WidgetStatistics::show()
{
	MenuWidget::show();
	collect();
	// Starts at the first blank position: with 10 entries the length is 14, so the rows show
	// positions 10 to 13 blank and then entries 0 to 2; first then becomes 11 for the next
	// advance.
	first = entryCount;
	refresh();
	first = entryCount > 0 ? (entryCount + 1) % (entryCount + kGap) : 0;
	restartScroll();
}

void WidgetStatistics::enableButtons()
{
	MenuWidget::enableButtons();
	first = entryCount;
	restartScroll();
}

void WidgetStatistics::onEvent(RenderFX::Event& event)
{
	dragEvent(event);
}

void WidgetStatistics::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	char path[64];
	for (int i = 0; i < kVisibleRows; ++i)
	{
		const int p = reduce(first + i);
		const StatRecord* stat = p < entryCount ? Achievements::getStat(entries[p]) : nullptr;
		// Each row owns two fields, the name at 2 * i and the value at 2 * i + 1.
		std::snprintf(path, sizeof path, kStatisticsEntry, 2 * i);
		if (stat == nullptr)
		{
			manager.setFieldText(path, "", false, false);
			std::snprintf(path, sizeof path, kStatisticsEntry, 2 * i + 1);
			manager.setFieldText(path, "", false, false);
			continue;
		}
		manager.setFieldText(path, manager.getString(stat->nameTextId), true, false);
		std::string value;
		Achievements::formatStatValue(*stat, value);
		std::snprintf(path, sizeof path, kStatisticsEntry, 2 * i + 1);
		manager.setFieldText(path, value.c_str(), true, false);
	}
}
