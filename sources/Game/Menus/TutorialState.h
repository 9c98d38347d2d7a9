#ifndef GAME_MENUS_TUTORIALSTATE_H
#define GAME_MENUS_TUTORIALSTATE_H

#include "Game/Menus/MenuState.h"

//! The tutorial text box over play.
class TutorialState : public MenuState
{
public:
	static constexpr int kBoxWidget = 23;

	explicit TutorialState(const char* name = "Tutorial") : MenuState(name)
	{
		addWidget(kBoxWidget);
	}

	//! Sound 106.
	void onPush() override;
	//! Takes its box.
	void onActivate() override;
	void onDeactivate() override;
	//! The tutorial box closed by the player takes every menu down to and with "Tutorial".
	bool onWidgetEvent(MenuWidget* widget, int code) override;

protected:
	//! The box this state shows.
	virtual int boxWidget() const { return kBoxWidget; }
};

#endif
