#ifndef GAME_CONTROLHANDLERS_MULTITOUCHHANDLER_H
#define GAME_CONTROLHANDLERS_MULTITOUCHHANDLER_H

#include "Core/IUpdatable.h"
#include "Core/TouchSlotTable.h"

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

//! Turns the framework's eight touch pads into the eight touch slots the HUD, the cameras and the
//! menus poll during the frame. Positions reach the slots turned into the screen's orientation.
//! One instance, made in the deferred start-up; main thread only.
class MultiTouchHandler : public TouchSlotTable, public IUpdatable
{
public:
	explicit MultiTouchHandler(brix::InputManager& input);
	~MultiTouchHandler() override;

	//! The handler the HUD widgets read, null before one is made.
	static MultiTouchHandler* GetInstance() { return sInstance; }

	//! Each pad's queued events to its slot (a pad that finds no slot has them consumed and
	//! dropped), then the table's expiry step at the engine's real time, then the slot bound
	//! becomes one past the highest active slot. The argument is only kept.
	void Update(double argument) override;

	int HandlerQuery0() override { return 0; }
	int HandlerQuery1() override { return 0; }
	int HandlerQuery2() override { return 0; }
	int HandlerQuery3() override { return 0; }

	//! The widget's area, sorted so that left <= right and top <= bottom.
	TouchRect GetWidgetRect(const ITouchArea& widget) { return GetBoundingRect(widget); }
	//! The widget's four edges as it answers them.
	TouchRect GetWidgetRectRaw(const ITouchArea& widget);

	void OnTouchBegan(const TouchPoint& p, int slot) { TouchBegan(p, slot); }
	void OnTouchMoved(const TouchPoint& p, int slot) { TouchMoved(p, slot); }
	void OnTouchEnded(const TouchPoint& p, int slot) { TouchEnded(p, slot); }

	//! 0 none, 1 left, 2 right; 0 for a slot not in use.
	int GetSwipeDirection(int slot) { return GetTouchSwipe(slot); }
	//! Writes the indexes of the active slots, ascending, at most count of them; answers how many.
	int GetActiveTouches(int* buffer, int count) const;

	//! A pad position turned into the screen's orientation, over the current render target's
	//! viewport (W x H): code 1 (W - y, x), 2 (W - x, H - y), 3 (y, H - x). Unchanged for other
	//! codes, without a driver, or while more than one render target is pushed.
	TouchPoint ToScreenOrientation(const TouchPoint& p) const { return TurnToScreen(p, CurrentDriver()); }
	//! The same turn over a given driver (null leaves the position as it is).
	static TouchPoint TurnToScreen(const TouchPoint& p, const lumora::video::IVideoDriver* driver);

	//! The driver whose orientation and target turn the positions; by default the application's.
	void SetVideoDriver(lumora::video::IVideoDriver* driver)
	{
		videoDriver = driver;
		hasOwnDriver = true;
	}
	double GetLastUpdateArgument() const { return lastArgument; }

private:
	//! The slot that follows the pad: the one with its identifier, else the lowest inactive one
	//! (which takes the identifier); -1 when all eight are active.
	int SlotForPad(int identifier);
	lumora::video::IVideoDriver* CurrentDriver() const;

	double lastArgument = 0.0;
	brix::InputManager& inputManager;
	lumora::video::IVideoDriver* videoDriver = nullptr;
	bool hasOwnDriver = false;
	static MultiTouchHandler* sInstance;
};

#endif
