#ifndef STANDINS_TOUCHHANDLERSTANDIN_H
#define STANDINS_TOUCHHANDLERSTANDIN_H

#include "Core/IUpdatable.h"
#include "Core/TouchSlotTable.h"

namespace brix
{
class InputManager;
}

// Stands in for the game's multi-touch handler and tilt handler until the controls are built: the
// touch handler feeds the slot table from the phone's eight touch pads, as the controls' own will.
class TouchHandler : public TouchSlotTable, public IUpdatable
{
public:
	explicit TouchHandler(brix::InputManager& input);
	~TouchHandler() override;

	//! The handler the HUD widgets read, null before one is made.
	static TouchHandler* GetInstance() { return sInstance; }

	//! Pads to slots, their queued events to the slot table, then the expiry step at the engine's
	//! real time (the frame time given by the update list is not used).
	void Update(double dtMs) override;

	int HandlerQuery0() override { return 0; }
	int HandlerQuery1() override { return 0; }
	int HandlerQuery2() override { return 0; }
	int HandlerQuery3() override { return 0; }

private:
	brix::InputManager& inputManager;
	static TouchHandler* sInstance;
};

class TiltInputHandler : public IUpdatable
{
public:
	explicit TiltInputHandler(brix::InputManager& input) {}
	void Update(double dtMs) override { ++updates; }
	int updates = 0;
};

#endif
