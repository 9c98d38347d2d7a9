#ifndef GAME_HUD_CHUDMANAGER_H
#define GAME_HUD_CHUDMANAGER_H

#include <cstdint>

#include "Core/IUpdatable.h"

//! Stands in for the HUD manager until the HUD is built: it holds the state the shell reads and
//! draws nothing.
class CHudManager : public IUpdatable
{
public:
	//! The one instance; null until made.
	static CHudManager* getInstance();
	//! Makes the instance once and answers it.
	static CHudManager* create();
	//! Deletes the instance (the shut-down of a test).
	static void destroy();

	//! Loads the HUD's sprite sheet and widgets; the stand-in loads nothing.
	void init();
	void Update(double dtMs) override {}
	//! Shows the full-screen multiply overlay with the value as its first parameter (the day/night
	//! cycle passes a float's bits); the stand-in only reports the call.
	void showMarkerWithValue(std::uint32_t value);

	bool isMinimapPressed() const { return minimapPressed; }
	//! The byte set while a menu screen is up; the HUD then takes no touches.
	void setMenuInput() { menuInput = true; }
	void clearMenuInput() { menuInput = false; }
	bool isMenuInput() const { return menuInput; }
	//! Index of the current layout (3 and 4 are the fourth and fifth).
	int getCurrentLayout() const { return currentLayout; }

	// What the widgets would set; tests set them directly.
	bool minimapPressed = false;
	bool menuInput = false;
	int currentLayout = 0;
};

#endif
