#ifndef GAME_MENUS_MAPMENUSTATE_H
#define GAME_MENUS_MAPMENUSTATE_H

#include "Game/Menus/PanelMenuState.h"

//! The pause menu over the city map; its buttons are the map's own.
class MapMenuState : public PanelMenuState
{
public:
	explicit MapMenuState(const char* name = "Map") : PanelMenuState(name)
	{
		addWidget(2);
		addWidget(4);
	}

	const SFamily& getFamily() const override;

protected:
	bool quitPending = false;
	int inputBlock = 0; //!< ms
};

#endif
