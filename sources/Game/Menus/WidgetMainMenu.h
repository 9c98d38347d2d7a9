#ifndef GAME_MENUS_WIDGETMAINMENU_H
#define GAME_MENUS_WIDGETMAINMENU_H

#include "Game/Menus/MenuWidget.h"

//! The front end's four main buttons (widget 0) with the online-service and "more" buttons.
class WidgetMainMenu : public MenuWidget
{
public:
	static constexpr int kButtonCount = 4;
	//! No button chosen.
	static constexpr int kNoButton = 4;

	//! Also hides the clip's "btnTwitter".
	explicit WidgetMainMenu(RenderFX* movie);

	//! Stores the record and enables (or disables) and shows (or hides) button n's clip.
	void setButton(int n, int textId, bool enabled, bool visible);
	int getChosenButton() const { return chosenButton; }
	bool isButtonEnabled(int n) const { return n >= 0 && n < kButtonCount && buttons[n].enabled; }

	void refresh() override;
	void onEvent(RenderFX::Event& event) override;

private:
	struct SButton
	{
		int textId = -1;
		bool enabled = true;
	};
	SButton buttons[kButtonCount];
	int chosenButton = kNoButton;
};

#endif
