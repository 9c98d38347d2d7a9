#ifndef GAME_CONTROLHANDLERS_CHELICOPTERCONTROLHANDLER_H
#define GAME_CONTROLHANDLERS_CHELICOPTERCONTROLHANDLER_H

#include <cstdint>

#include "Game/ControlHandlers/CControlHandler.h"

class ButtonEvent;
class Vehicle;

//! Flies a helicopter (handler type 2): the HUD's stick, steering widgets, pedals and buttons and
//! the device's tilt. While shown it keeps the HUD in tilt steering and gives the mode in force
//! before back when hidden.
class CHelicopterControlHandler : public CControlHandler
{
public:
	explicit CHelicopterControlHandler(CControlManager& owner) : CControlHandler(owner) {}
	~CHelicopterControlHandler() override;

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
	//! Mode 2 camera on the vehicle when the manager switches the camera with the handler.
	void activate(float blend) override;
	void show() override;
	void hide() override;
	void setTarget(LevelObject* object) override { target = object; }

	//! The tilt (x, y, z): steering from y, throttle from x around 2/3, and the camera's roll.
	void applyTilt(float x, float y, float z);
	float getCameraRoll() const { return cameraRoll; }
	//! The HUD's control mode before the handler was shown.
	std::int32_t getSavedControlMode() const { return savedControlMode; }

private:
	void onButton(const ButtonEvent& event, Vehicle& vehicle);
	//! Gives the saved control mode back once after a show.
	void restoreControlMode();

	float filter[3] = {0.0f, 0.0f, 0.0f};
	std::int32_t savedControlMode = 0;
	float cameraRoll = 0.0f;
	bool shown = false;
};

#endif
