#ifndef STANDINS_INPUTMODESTANDIN_H
#define STANDINS_INPUTMODESTANDIN_H

// Stands in for the input-mode registry's drawing hooks and the control manager until they are built.
class InputModeManager
{
public:
	static InputModeManager& getInstance();
	void render3D() { ++draws3D; }
	void render2D() { ++draws2D; }
	//! Sees every key event before the game events are sent.
	void handleKey(int key, bool pressed) { ++keysHandled; }
	int draws3D = 0;
	int draws2D = 0;
	int keysHandled = 0;
	//! Translates the framework's other desktop keys for the game (debug input only).
	void translateDesktopInput() { ++desktopTranslations; }
	int desktopTranslations = 0;
};

class CControlManager
{
public:
	bool isReady() const { return false; }
};

#endif
