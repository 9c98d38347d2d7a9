#ifndef GAME_CONTROLHANDLERS_CCARCONTROLHANDLER_H
#define GAME_CONTROLHANDLERS_CCARCONTROLHANDLER_H

#include <cstdint>

#include "Game/ControlHandlers/CControlHandler.h"

class ButtonEvent;
class Character;
class Player;
class Vehicle;

//! Drives every vehicle that is not a helicopter (handler type 1: cars, motorbikes, boats): the
//! HUD's steering widgets, pedals and buttons and the device's tilt become the driver's inputs.
//! With tilt steering it writes the vehicle's tilt steer and throttle itself and rolls the camera
//! with the low-pass filtered tilt.
class CCarControlHandler : public CControlHandler
{
public:
	static constexpr std::int32_t kFireButton = 0;
	static constexpr std::int32_t kLeaveButton = 2;
	static constexpr std::int32_t kAccelerateButton = 4;
	static constexpr std::int32_t kBrakeButton = 5;
	static constexpr std::int32_t kNextWeaponButton = 7;
	static constexpr std::int32_t kPreviousWeaponButton = 8;
	static constexpr std::int32_t kPauseButton = 9;
	static constexpr std::int32_t kRadioButton = 10;
	static constexpr std::int32_t kSideMissionButton = 13;
	static constexpr std::int32_t kCheckpointButton = 16;
	//! The HUD's tilt steering mode.
	static constexpr std::int32_t kTiltControlMode = 0x800000;

	explicit CCarControlHandler(CControlManager& owner) : CControlHandler(owner) {}
	~CCarControlHandler() override;

	//! Whether the radio plays: the radio button switches it, entering a vehicle shows it.
	static bool radioOn;

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
	//! Mode 1 camera on the vehicle when the manager switches the camera with the handler.
	void activate(float blend) override;
	//! Levels the camera's roll again.
	void deactivate() override;
	//! Clears the filter, takes the car layout, subscribes and marks the player at the controls.
	void show() override;
	void hide() override;
	void setTarget(LevelObject* object) override { target = object; }

	//! The tilt (x, y, z) in the tilt handler's axes: steering from y (tilt mode only), throttle
	//! from x with a dead band, and the camera's roll.
	void applyTilt(float x, float y, float z);
	//! The roll last handed to the camera (radians).
	float getCameraRoll() const { return cameraRoll; }

	//! The vehicle the handler is bound to; none while it is bound to nothing else.
	Vehicle* getVehicle() const;
	//! The character at the wheel of the bound vehicle; none without one.
	static Character* driverOf(Vehicle* vehicle);
	//! The leaving steps of the leave button, shared with the helicopter: both doors blocked put
	//! the driver beside the vehicle at once.
	static void leaveVehicle(Vehicle& vehicle);
	//! The buttons both vehicle handlers answer alike; false for the others.
	static bool onCommonButton(const ButtonEvent& event, Vehicle& vehicle);
	//! Sets the camera's roll and remembers it.
	static void rollCamera(float roll, float& remembered);
	//! The low-pass filter of the tilt and the roll it gives (radians, mirrored under o1).
	static float filteredRoll(float (&filter)[3], float s, float x, float z);
	//! Switches the desktop keyboard's "Driving" input mode on or off with the vehicle controls.
	static void toggleDrivingInputMode();

protected:
	void onButton(const ButtonEvent& event, Vehicle& vehicle);

	float filter[3] = {0.0f, 0.0f, 0.0f};
	float cameraRoll = 0.0f;
	bool shown = false;
};

#endif
