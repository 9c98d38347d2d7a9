#ifndef GAME_CONTROLHANDLERS_MULTITOUCHHANDLER_H
#define GAME_CONTROLHANDLERS_MULTITOUCHHANDLER_H

#include "Core/IUpdatable.h"
#include "Core/TouchSlotTable.h"

namespace brix
{
class InputManager;
}

//! Stands in for the game's multi-touch handler until the controls are built: it feeds the slot
//! table from the phone's eight touch pads, as the real one will, without its swipe and query set.
class MultiTouchHandler : public TouchSlotTable, public IUpdatable
{
public:
	explicit MultiTouchHandler(brix::InputManager& input);
	~MultiTouchHandler() override;

	//! The handler the HUD widgets read, null before one is made.
	static MultiTouchHandler* GetInstance() { return sInstance; }

	//! Pads to slots, their queued events to the slot table, then the expiry step at the engine's
	//! real time (the frame time given by the update list is not used).
	void Update(double dtMs) override;

	int HandlerQuery0() override { return 0; }
	int HandlerQuery1() override { return 0; }
	int HandlerQuery2() override { return 0; }
	int HandlerQuery3() override { return 0; }

private:
	//! The slot that follows the pad's touch: the one with its identifier, else the first free one
	//! (which takes the identifier); -1 when all are busy.
	int SlotForPad(int identifier);

	brix::InputManager& inputManager;
	static MultiTouchHandler* sInstance;
};

#endif
