#ifndef GAME_CONTROLHANDLERS_INPUTMODEMANAGER_H
#define GAME_CONTROLHANDLERS_INPUTMODEMANAGER_H

//! Stands in for the registry of input modes until the controls are built: its drawing hooks and
//! key handling do nothing.
class InputModeManager
{
public:
	static InputModeManager& getInstance();

	//! The current mode's drawing in the 3D and in the 2D pass.
	void render3D();
	void render2D();
	//! Sees every key event before the game events are sent; true when a mode took the key.
	bool handleKey(int key, bool pressed);
	//! Translates the framework's desktop keys and mouse for the game (debug input only).
	void translateDesktopInput();
};

#endif
