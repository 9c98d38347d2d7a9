#ifndef GAME_MENUS_DIALOGSTATE_H
#define GAME_MENUS_DIALOGSTATE_H

#include "Game/Menus/MenuState.h"

//! A yes/no dialog over the screen it interrupts: that screen stays shown with its buttons off;
//! the answer pops the dialog silently and stays for its opener to read.
class DialogState : public MenuState
{
public:
	explicit DialogState(const char* name) : MenuState(name) {}

	bool keepsOtherWidgets() const override { return true; }
	//! Takes the dialog widget, clears the focus and the answer.
	void onActivate() override;
	//! Releases the dialog widget.
	void onDeactivate() override;
	//! Code 1 of the dialog widget: "yes" exactly when its pressed button is the yes button.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
};

#endif
