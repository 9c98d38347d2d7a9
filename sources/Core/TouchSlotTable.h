#ifndef CORE_TOUCHSLOTTABLE_H
#define CORE_TOUCHSLOTTABLE_H

#include <vector>

#include "Core/TouchPoint.h"
#include "lumora/core/rect.h"

//! Eight finger slots fed by the multi-touch handler, with the queries the HUD, the controls and the
//! menus ask: is a finger inside a rectangle, which slot started there, where is it, how did it move.
//! Only slots that are active and pressed are reported. The rectangle tests look at the slots below
//! the used count and include the edges. Slot indexes outside 0..7 are refused with a log line.
class TouchSlotTable
{
public:
	static constexpr int kSlotCount = 8;
	//! Squared distance from the start at which a move counts as a swipe (12 pixels).
	static constexpr int kSwipeDistanceSquared = 144;
	//! Seconds after which a slot that is active but not pressed is released.
	static constexpr double kExpirySeconds = 0.5;

	struct Slot
	{
		TouchPoint start;       // where the finger came down
		TouchPoint current;     // latest position
		TouchPoint previous;    // position before the latest
		double time = 0.0;      // handler time (s) of the latest began or moved event
		bool pressed = false;   // set by a began event
		int moveCount = 0;      // 1 at the first began event, +1 per moved event
		int swipe = 0;          // 0 none, 2 moved right, 1 moved otherwise
		bool active = false;    // the slot is in use
		int identifier = -1;    // touch identifier of the finger, -1 when free
	};

	TouchSlotTable() = default;
	virtual ~TouchSlotTable() = default;

	//! Sets the handler time, then releases active slots that are not pressed and older than 0.5 s
	//! and raises the used count over the remaining active slots.
	virtual void Update(double now);

	// Four operations of the handler table; the multi-touch handler answers 0 from each.
	virtual int HandlerQuery0() = 0;
	virtual int HandlerQuery1() = 0;
	virtual int HandlerQuery2() = 0;
	virtual int HandlerQuery3() = 0;

	//! The area of an object, sorted: left = min x, top = min y, right = max x, bottom = max y.
	virtual TouchRect GetBoundingRect(const ITouchArea& area);
	//! The same four values unsorted: x1, y1, x2, y2.
	virtual void GetRect(const ITouchArea& area, TouchRect& out);

	virtual void TouchBegan(const TouchPoint& p, int slot);
	//! Only for an active slot.
	virtual void TouchMoved(const TouchPoint& p, int slot);
	//! Same as ReleaseTouch.
	virtual void TouchEnded(const TouchPoint& p, int slot);
	//! Frees the slot (pressed stays as it was); the used count drops when it was the last slot.
	virtual void ReleaseTouch(const TouchPoint& p, int slot);

	//! True when a reported slot's current position lies in the rectangle (edges included).
	virtual bool IsTouchInRect(const lumora::core::rect<float>& r);
	//! Lowest reported slot whose start lies in the rectangle, else -1.
	virtual int FindTouchStartedInRect(const lumora::core::rect<float>& r);
	//! Lowest reported slot whose current position lies in the rectangle, else -1.
	virtual int FindTouchInRect(const lumora::core::rect<float>& r);

	//! Current position of a reported slot, else null.
	virtual const TouchPoint* GetTouchPosition(int slot);
	//! Start position of a reported slot, else null.
	virtual const TouchPoint* GetTouchStartPosition(int slot);
	//! Move count of a reported slot, else 0.
	virtual int GetTouchMoveCount(int slot);
	//! current - previous of a reported slot; (0, 0) when not reported or back at its start.
	virtual TouchPoint GetTouchDelta(int slot);
	//! Swipe value of a reported slot, else 0.
	virtual int GetTouchSwipe(int slot);
	//! Indexes of the active slots, ascending.
	virtual std::vector<int> GetActiveTouchList();

	//! Clears the active flag of every slot (identifiers and used count unchanged).
	void ResetAllTouches();
	//! Clears the active flag of one slot.
	void ResetTouch(int slot);

	const Slot& GetSlot(int slot) const { return slots[slot]; }
	int GetUsedCount() const { return usedCount; }
	double GetHandlerTime() const { return handlerTime; }

protected:
	//! True for 0..7; logs and answers false otherwise.
	static bool IsValidSlot(int slot);
	//! Active and pressed.
	bool IsReported(int slot) const;
	static bool Contains(const lumora::core::rect<float>& r, const TouchPoint& p);

	Slot slots[kSlotCount];
	double handlerTime = 0.0;   // seconds
	unsigned char flag = 0;     // set by the derived handler, read by nothing here
	int usedCount = 0;          // every active slot has an index below it
};

#endif
