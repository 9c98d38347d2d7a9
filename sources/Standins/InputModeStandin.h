#ifndef STANDINS_INPUTMODESTANDIN_H
#define STANDINS_INPUTMODESTANDIN_H

// Stands in for the input-mode registry's drawing hooks and the control manager until they are built.
class InputModeManager
{
public:
	static InputModeManager& getInstance();
	void render3D() { ++draws3D; }
	void render2D() { ++draws2D; }
	int draws3D = 0;
	int draws2D = 0;
};

class CControlManager
{
public:
	bool isReady() const { return false; }
};

#endif
