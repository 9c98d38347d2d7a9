#ifndef GAME_MENUS_INFOMENUSTATE_H
#define GAME_MENUS_INFOMENUSTATE_H

#include "Game/Menus/DialogQuestion.h"
#include "Game/Menus/PanelMenuState.h"

//! The information menus: achievements, statistics, help and about. Their fifth button offers to
//! share the game's link while the world is loaded.
class InfoMenuState : public PanelMenuState
{
public:
	static constexpr int kShareButton = 4;

	explicit InfoMenuState(const char* name) : PanelMenuState(name)
	{
		addWidget(17);
		addWidget(19);
	}

	const SFamily& getFamily() const override;
	//! The share button clears the focus and, in play, asks first; the tabs as the panel's.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! Reads the answer to the share question once the tab is back on top.
	void update(int milliseconds) override;

protected:
	//! Pushes "Confirm" through question with the leaving question of the moment (4133 while a
	//! mission runs).
	static void askBeforeLeaving(DialogQuestion& question);

	//! The share question (its answer comes on the next update on top).
	DialogQuestion shareQuestion;
};

#endif
