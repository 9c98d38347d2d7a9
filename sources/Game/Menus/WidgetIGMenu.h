#ifndef GAME_MENUS_WIDGETIGMENU_H
#define GAME_MENUS_WIDGETIGMENU_H

#include "Game/Menus/MenuWidget.h"

//! The panel of the in-game and option menus (widget 1): a title, up to five tab buttons of which
//! one is selected, and a back button.
class WidgetIGMenu : public MenuWidget
{
public:
	static constexpr int kButtonCount = 5;
	//! No tab selected.
	static constexpr int kNoButton = 5;

	explicit WidgetIGMenu(RenderFX* movie) : MenuWidget(movie, "widgetIGMenu") {}
	~WidgetIGMenu() override = default;

	//! The base, then the five tab clips visible.
	void show() override;
	//! The base, then the back button's text again.
	void disableButtons() override;
	void refresh() override;
	void onEvent(RenderFX::Event& event) override;

	//! Stores the record and enables or disables tab n's clip.
	void setButton(int n, int textId, bool enabled);
	void setTitleId(int id) { titleId = id; }
	void setBackId(int id) { backId = id; }
	int getChosenButton() const { return chosenButton; }
	int getSelectedButton() const { return selectedButton; }
	//! The five tab clips invisible.
	void hideButtons();
	//! The tab group to that label, stopped.
	void setGroupFrame(const char* label);
	//! Highlights tab n (above 4: none); the same tab again only when forced.
	void select(int n, bool force);

private:
	struct SButton
	{
		int textId = -1;
		bool enabled = true;
	};
	void setBackText();

	SButton buttons[kButtonCount];
	int titleId = -1;
	int backId = -1;
	int selectedButton = kNoButton;
	int chosenButton = kNoButton;
};

#endif
