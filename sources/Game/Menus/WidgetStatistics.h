#ifndef GAME_MENUS_WIDGETSTATISTICS_H
#define GAME_MENUS_WIDGETSTATISTICS_H

#include "Game/Menus/WidgetScrollList.h"

//! The statistics list (widget 12): the listed statistics' names and values, seven rows of 36
//! pixels, four blank rows before the list starts again.
class WidgetStatistics : public WidgetScrollList
{
public:
	static constexpr int kRowHeight = 36;
	static constexpr int kVisibleRows = 7;
	static constexpr int kGap = 4;
	static constexpr int kMaxEntries = 64;

	explicit WidgetStatistics(RenderFX* movie);

	//! Collects the listed statistics and starts scrolling from the blank rows before the first.
	void show() override;
	void enableButtons() override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	int getSequenceLength() const override { return entryCount + kGap; }
	int getEntryCount() const { return entryCount; }
	//! The statistic index of entry i, or -1.
	int getEntry(int i) const { return i >= 0 && i < entryCount ? entries[i] : -1; }

protected:
	bool hasEntries() const override { return entryCount > 0; }

private:
	void collect();

	int entryCount = 0;
	int entries[kMaxEntries];
};

#endif
