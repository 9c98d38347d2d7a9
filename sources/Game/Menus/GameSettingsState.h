#ifndef GAME_MENUS_GAMESETTINGSSTATE_H
#define GAME_MENUS_GAMESETTINGSSTATE_H

#include <cstdint>

#include "Game/Menus/ChapterScriptTable.h"
#include "Game/Menus/OptionMenuState.h"

class WidgetArrows;
class WidgetGameSetting;

//! The game settings tab: one setting a page on the page widget (28) under the page arrows (18).
//! Two pages normally; eight, with the cheat pages, once the hidden tap sequence was entered and
//! while the world is loaded outside the front end.
class GameSettingsState : public OptionMenuState
{
public:
	static constexpr int kArrowsWidget = 18;
	static constexpr int kPageWidget = 28;
	static constexpr int kPageCount = 8;
	static constexpr int kPlainPages = 2;
	static constexpr int kSettingCount = 9;

	enum EKind
	{
		E_KIND_TOGGLE = 0, //!< applied as soon as it changes
		E_KIND_CHOICE = 1, //!< applied by the page's OK button
		E_KIND_BUTTON = 2  //!< the page widget's button instead of value arrows (no row uses it)
	};

	struct SRow
	{
		std::int32_t setting;
		std::int32_t kind;
		std::int32_t titleId; //!< -1: the label is the title
		const char* label;
		std::int32_t choices; //!< -1: set at run time
	};
	static const SRow kRows[kPageCount];

	explicit GameSettingsState(const char* name = "OptionGameSettings");

	int getTabIndex() const override { return 3; }
	void onActivate() override;
	void onDeactivate() override;
	//! The page count again (the tap sequence may have completed), then the widgets.
	void refresh() override;
	bool onWidgetEvent(MenuWidget* widget, int code) override;

	//! Reads the jump-to groups again, as many as the script manager has chapter start-up entries.
	void loadJumpTable();
	const ChapterScriptTable& getJumpTable() const { return jumpTable; }
	//! The pages the tab offers now.
	static int currentPageCount();

	int getValue(int setting) const { return setting >= 0 && setting < kSettingCount ? values[setting] : 0; }
	int getChosenGroup() const { return chosenGroup; }
	int getChosenEntry() const { return chosenEntry; }
	int getChoices() const { return choices; }

private:
	WidgetArrows* arrows() const;
	WidgetGameSetting* page() const;
	const SRow* currentRow() const;
	void showPage();
	//! The value text of the row for its value; toggles are applied when apply is set.
	void showValue(const SRow& row, bool apply);
	void applyChoice(const SRow& row);
	void step(int delta);
	static void savePreferences();

	std::int32_t values[kSettingCount] = {};
	ChapterScriptTable jumpTable;
	std::int32_t chosenGroup = -1;
	std::int32_t chosenEntry = 0;
	std::int32_t choices = 0; //!< of the page shown
};

#endif
