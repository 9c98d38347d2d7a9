#ifndef GAME_MENUS_TUTORIALSTATE_H
#define GAME_MENUS_TUTORIALSTATE_H

#include "Game/Menus/MenuState.h"

//! The tutorial text box.
class TutorialState : public MenuState
{
public:
	explicit TutorialState(const char* name = "Tutorial") : MenuState(name)
	{
		addWidget(23);
	}

	//! A release on the box's "btnClose" or "btnOk" closes it.
	void OnEvent(RenderFX::Event& event) override;
};

#endif
