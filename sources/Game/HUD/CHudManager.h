#ifndef GAME_HUD_CHUDMANAGER_H
#define GAME_HUD_CHUDMANAGER_H

#include <cstdint>

#include "Core/IUpdatable.h"
#include "Game/HUD/Message.h"

class MiniMap;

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

	//! Re-applies the current layout to the widgets.
	void refreshLayout();
	//! Shows (1) or hides (0) the marker widget.
	void setMarkerVisible(int visible);
	bool isMarkerVisible() const { return markerVisible; }
	//! The HUD's in-game flag: the world is up.
	void setInGame(bool value);
	bool isInGame() const { return inGame; }
	//! Registers every widget for drawing and touch.
	void registerWidgets();
	//! Hides every widget.
	void hideAll();
	//! The minimap, or null when the HUD has none (the stand-in has none unless a test sets one).
	MiniMap* getMiniMap() const { return miniMap; }
	//! The full-screen touch zone's per-frame update, and whether it takes touches.
	void updateFullScreenTouchZone();
	void setFullScreenTouchZoneEnabled(bool enabled);
	bool isFullScreenTouchZoneEnabled() const { return fullScreenTouchZone; }

	// Buttons by widget number (72 enter, 76, 108 and the others below kButtonCount).
	static constexpr int kButtonCount = 128;
	void showButton(int button);
	void hideButton(int button);
	bool isButtonShown(int button) const;
	bool isButtonPressed(int button) const;
	void setButtonPressed(int button, bool pressed);

	//! The message box of a HUD text slot (9, 10 and 11 have one), else null.
	Message* getMessage(int slot);

	// What the widgets would set; tests set them directly.
	bool minimapPressed = false;
	bool menuInput = false;
	int currentLayout = 0;
	MiniMap* miniMap = nullptr;

private:
	static constexpr int kFirstMessageSlot = 9;
	static constexpr int kMessageCount = 3;

	bool markerVisible = false;
	bool inGame = false;
	bool fullScreenTouchZone = false;
	bool buttonShown[kButtonCount] = {};
	bool buttonPressed[kButtonCount] = {};
	Message messages[kMessageCount];
};

#endif
