/*
 * Lists the achievements of one category in a window of four rows that scrolls in a cycle. filter
 * collects the matching indices, and refresh maps each visible row through the scroll position to
 * an entry or to one of the blank positions that follow the last entry. After filter, call rewind
 * or refresh, since filter itself does not redraw.
 */
#include "Game/Menus/WidgetAchievements.h"

#include <cstdio>
#include <string>

#include "Game/Achievements/Achievements.h"
#include "Game/Menus/MenuManager.h"
#include "vecta/log.h"

namespace
{
constexpr const char* kAchievementsScroll = "widgetAchievements.content.anim";
constexpr const char* kAchievementsRow = "widgetAchievements.content.anim.btnScroll.entry%d";
constexpr const char* kUnlockedOpen = "<font color=\"#FFFF99\">";
constexpr const char* kUnlockedClose = "</font>";
} // namespace

WidgetAchievements::WidgetAchievements(RenderFX* movie_)
	: WidgetScrollList(movie_, "widgetAchievements", "btnScroll", kRowHeight)
{
	// The array has no initialiser of its own, so every slot starts as "no achievement".
	for (int& entry : entries)
		entry = -1;
	if (clip != nullptr)
		scrollClip = movie->Find(kAchievementsScroll);
}

void WidgetAchievements::show()
{
	MenuWidget::show();
	// Position entryCount is the first blank one: with 5 entries the cycle has 7 positions, and 5
	// and 6 are blank.
	first = entryCount;
	refresh();
	// Starts one position further than the refresh above: 5 entries give (5 + 1) % 7 = 6, a single
	// blank row before entry 0. An empty list starts at 0.
	first = entryCount > 0 ? (entryCount + 1) % (entryCount + kGap) : 0;
	restartScroll();
}

void WidgetAchievements::enableButtons()
{
	MenuWidget::enableButtons();
	first = entryCount;
	restartScroll();
}

void WidgetAchievements::filter(int category_)
{
	category = category_;
	entryCount = 0;
	const int count = Achievements::getAchievementCount();
	for (int i = 0; i < count; ++i)
	{
		const AchievementRecord* record = Achievements::getAchievement(i);
		if (record == nullptr || record->category != category)
			continue;
		// Tested only after a match, so exactly 24 achievements fit without an error and the 25th
		// ends the search.
		if (entryCount == kMaxEntries)
		{
			vecta::log_error("WidgetAchievements: category %d has more than %d achievements, %d and later left out\n",
				category, kMaxEntries, i);
			break;
		}
		// Stores the achievement's index, not its record; refresh looks the record up again and so
		// sees its current unlocked flag.
		entries[entryCount++] = i;
	}
	first = entryCount;
}

void WidgetAchievements::rewind()
{
	first = entryCount;
	restartScroll();
}

void WidgetAchievements::onEvent(RenderFX::Event& event)
{
	dragEvent(event);
}

void WidgetAchievements::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	char row[80];
	for (int i = 0; i < kVisibleRows; ++i)
	{
		const int p = reduce(first + i);
		// With 5 entries and first at 5, the rows take positions 5, 6, 0 and 1: two blanks, then
		// entries 0 and 1. With no entries every position is blank.
		const AchievementRecord* record = p < entryCount ? Achievements::getAchievement(entries[p]) : nullptr;
		std::snprintf(row, sizeof row, kAchievementsRow, i);
		const std::string prefix = row;
		const std::string title = prefix + ".txtTitle";
		const std::string description = prefix + ".txtDescription";
		const std::string icon = prefix + ".icon";
		if (record == nullptr)
		{
			// Rows are reused while scrolling, so a blank one must lose the texts and icon of the
			// entry it showed before.
			manager.setFieldText(title.c_str(), "", false, false);
			manager.setFieldText(description.c_str(), "", false, false);
			if (movie != nullptr)
				movie->SetVisible(icon.c_str(), false);
			continue;
		}
		const bool unlocked = (record->flags & AchievementRecord::kUnlocked) != 0;
		manager.setFieldText(title.c_str(), manager.getString(record->titleTextId), true, false);
		const char* text = manager.getString(record->descriptionTextId);
		if (unlocked)
		{
			const std::string coloured = std::string(kUnlockedOpen) + text + kUnlockedClose;
			manager.setFieldText(description.c_str(), coloured.c_str(), true, false);
		}
		else
			manager.setFieldText(description.c_str(), text, true, false);
		if (movie == nullptr)
			continue;
		movie->SetVisible(icon.c_str(), true);
		movie->GotoFrame(icon.c_str(), unlocked ? "unlock" : "lock", false);
		// Called last, when the row already has its new texts and icon frame.
		movie->InvokeASCallback(prefix.c_str(), "updateLayout", nullptr, 0);
	}
}
