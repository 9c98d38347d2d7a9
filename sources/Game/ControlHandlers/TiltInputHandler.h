#ifndef GAME_CONTROLHANDLERS_TILTINPUTHANDLER_H
#define GAME_CONTROLHANDLERS_TILTINPUTHANDLER_H

#include "Core/IUpdatable.h"
#include "Game/ControlHandlers/TiltInput.h"

namespace brix
{
class InputManager;
}

namespace lumora
{
namespace video
{
class IVideoDriver;
}
} // namespace lumora

//! Sends the device's tilt as one tilt event per frame: the accelerometer's axes with their signs
//! turned, while the framework has it switched on. On a desktop, holding Z tilts with the mouse
//! instead (the centre of the screen is level) and letting go sends one level event.
class TiltInputHandler : public TiltInput, public IUpdatable
{
public:
	//! The framework's virtual code of the key that tilts with the mouse.
	static constexpr unsigned kTiltKey = 90;

	explicit TiltInputHandler(brix::InputManager& input) : inputManager(input) {}

	void Update(double dtMs) override { update(dtMs); }
	void update(double frameArgument) override;
	//! The arguments are not used: the axes come from the accelerometer.
	void setAxes(float, float, float) override { readAccelerometer(); }
	//! Does nothing while the accelerometer is off; else axes = minus its reading, and sends them.
	void readAccelerometer();

	//! The driver whose render target scales the mouse; by default the application's.
	void SetVideoDriver(lumora::video::IVideoDriver* driver)
	{
		videoDriver = driver;
		hasOwnDriver = true;
	}

private:
	lumora::video::IVideoDriver* CurrentDriver() const;

	brix::InputManager& inputManager;
	lumora::video::IVideoDriver* videoDriver = nullptr;
	bool hasOwnDriver = false;
	bool keyWasHeld = false;
};

#endif
