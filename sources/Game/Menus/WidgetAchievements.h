#ifndef GAME_MENUS_WIDGETACHIEVEMENTS_H
#define GAME_MENUS_WIDGETACHIEVEMENTS_H

#include "Game/Menus/WidgetScrollList.h"

//! The achievement list of one category (widget 11): title, description and a lock icon in
//! four rows of 70 pixels, two blank rows before the list starts again.
class WidgetAchievements : public WidgetScrollList
{
public:
	static constexpr int kRowHeight = 70;
	static constexpr int kVisibleRows = 4;
	static constexpr int kGap = 2;
	static constexpr int kMaxEntries = 24;

	explicit WidgetAchievements(RenderFX* movie);

	void show() override;
	void enableButtons() override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	//! The achievements of that category, in index order, become the entries.
	void filter(int category);
	//! Back to the blank rows before the first entry, scrolling from frame 0.
	void rewind();

	int getCategory() const { return category; }
	int getSequenceLength() const override { return entryCount + kGap; }
	int getEntryCount() const { return entryCount; }
	int getEntry(int i) const { return i >= 0 && i < entryCount ? entries[i] : -1; }

protected:
	bool hasEntries() const override { return entryCount > 0; }

private:
	int category = -1;
	int entries[kMaxEntries];
	int entryCount = 0;
};

#endif
