#ifndef GAME_MENUS_PANELMENUSTATE_H
#define GAME_MENUS_PANELMENUSTATE_H

#include "Game/Menus/MenuState.h"

//! A menu on the panel (widget 1) over the black backdrop (widget 29): its family gives the tab
//! texts, title, back text, the tab group's frame and the states the tabs lead to.
class PanelMenuState : public MenuState
{
public:
	static constexpr int kPanelWidget = 1;
	static constexpr int kBackdropWidget = 29;
	static constexpr int kTabCount = 4;

	struct SFamily
	{
		int buttonTexts[kTabCount];
		int titleId;
		int backId;
		const char* frameLabel;
		const char* targets[kTabCount]; //!< null: the tab's state handles it itself
		int backdropForm; //!< 0 thin, 1 wide
	};

	explicit PanelMenuState(const char* name) : MenuState(name)
	{
		addWidget(kBackdropWidget);
		addWidget(kPanelWidget);
	}

	virtual const SFamily& getFamily() const = 0;
	//! The tab of its family this state selects; -1 none.
	virtual int getTabIndex() const { return -1; }

	//! Takes the panel, clears the fonts, fills the panel from the family and selects its tab.
	void onActivate() override;
	//! Releases the widgets it owns.
	void onDeactivate() override;
	//! Tabs (code 2) switch within the family; back (code 1) pops.
	bool onWidgetEvent(MenuWidget* widget, int code) override;

	//! Set by every widget event of a service tab; a back button's sound clears it.
	static bool serviceNote;

protected:
	void onBack();
};

#endif
