#ifndef GAME_MENUS_BLOCKINGTUTORIALSTATE_H
#define GAME_MENUS_BLOCKINGTUTORIALSTATE_H

#include "Game/Menus/TutorialState.h"

//! The tutorial box that holds the game.
class BlockingTutorialState : public TutorialState
{
public:
	explicit BlockingTutorialState(const char* name = "BlockingTutorial") : TutorialState(name)
	{
		removeWidget(23);
		addWidget(24);
	}
};

#endif
