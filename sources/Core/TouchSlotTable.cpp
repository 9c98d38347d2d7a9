/*
 * Tracks fingers in a fixed table of slots and answers questions about them. Began and moved
 * events write positions, a move count and a swipe value into a slot, and a release frees it.
 * Events carry no time of their own: they are stamped with the handler time of the latest Update.
 * The queries read the same slots, and usedCount limits how far the rectangle searches look.
 */
#include "Core/TouchSlotTable.h"

#include <algorithm>

#include "lumora/os/Printer.h"

bool TouchSlotTable::IsValidSlot(int slot)
{
	if (slot >= 0 && slot < kSlotCount)
		return true;
	lumora::os::Printer::logf(lumora::ELL_ERROR, "TouchSlotTable: touch slot %d is outside 0..7", slot);
	return false;
}

bool TouchSlotTable::IsReported(int slot) const
{
	// Tests the range itself instead of calling IsValidSlot, so queries with a bad index answer
	// quietly, without a log line.
	return slot >= 0 && slot < kSlotCount && slots[slot].active && slots[slot].pressed;
}

bool TouchSlotTable::Contains(const lumora::core::rect<float>& r, const TouchPoint& p)
{
	const float x = static_cast<float>(p.x);
	const float y = static_cast<float>(p.y);
	return r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y &&
		   y <= r.LowerRightCorner.Y;
}

void TouchSlotTable::Update(double now)
{
	handlerTime = now;
	for (int i = 0; i < kSlotCount; ++i)
	{
		Slot& s = slots[i];
		if (!s.pressed && s.time + kExpirySeconds < now && s.active)
			ReleaseTouch(s.current, i);
		else if (s.active)
			usedCount = i + 1;
	}
}

TouchRect TouchSlotTable::GetBoundingRect(const ITouchArea& area)
{
	const int x1 = area.GetX1(), x2 = area.GetX2(), y1 = area.GetY1(), y2 = area.GetY2();
	// With x1 = 100 and x2 = 40 the left edge is 40 and the right edge 100. The edges are cut to
	// 16 bits.
	return TouchRect(static_cast<std::int16_t>(std::min(x1, x2)), static_cast<std::int16_t>(std::min(y1, y2)),
					 static_cast<std::int16_t>(std::max(x1, x2)), static_cast<std::int16_t>(std::max(y1, y2)));
}

void TouchSlotTable::GetRect(const ITouchArea& area, TouchRect& out)
{
	out = TouchRect(static_cast<std::int16_t>(area.GetX1()), static_cast<std::int16_t>(area.GetY1()),
					static_cast<std::int16_t>(area.GetX2()), static_cast<std::int16_t>(area.GetY2()));
}

void TouchSlotTable::TouchBegan(const TouchPoint& p, int slot)
{
	if (!IsValidSlot(slot))
		return;
	usedCount = std::max(usedCount, slot + 1);
	Slot& s = slots[slot];
	// A slot reused while still active keeps its start and move count.
	if (!s.active)
	{
		s.start = p;
		s.moveCount = 1;
		s.swipe = 0;
	}
	// On a fresh touch this still copies the position the slot's last finger left behind;
	// GetTouchDelta hides it by answering zero while current equals start.
	s.previous = s.current;
	s.current = p;
	s.pressed = true;
	s.active = true;
	s.time = handlerTime;
}

void TouchSlotTable::TouchMoved(const TouchPoint& p, int slot)
{
	if (!IsValidSlot(slot) || !slots[slot].active)
		return;
	Slot& s = slots[slot];
	s.previous = s.current;
	s.current = p;
	s.time = handlerTime;
	++s.moveCount;
	// The first swipe found stays until the slot begins anew, even if the finger turns back.
	if (s.swipe != 0)
		return;
	const int dx = s.start.x - p.x;
	const int dy = s.start.y - p.y;
	// From (100, 100) a move to (112, 100) gives 144 and swipe 2. A move to (100, 112) also gives
	// 144, but x did not grow, so the swipe is 1.
	if (dx * dx + dy * dy >= kSwipeDistanceSquared)
		s.swipe = s.start.x < p.x ? 2 : 1;
}

void TouchSlotTable::TouchEnded(const TouchPoint& p, int slot)
{
	ReleaseTouch(p, slot);
}

void TouchSlotTable::ReleaseTouch(const TouchPoint& p, int slot)
{
	if (!IsValidSlot(slot))
		return;
	slots[slot].active = false;
	slots[slot].identifier = -1;
	// Drops by one only: with slots 0 and 2 active, releasing 2 takes the count from 3 to 2
	// although slot 1 is free. The searches skip free slots, so a count that is too high does no
	// harm.
	if (slot + 1 == usedCount)
		usedCount = slot;
}

bool TouchSlotTable::IsTouchInRect(const lumora::core::rect<float>& r)
{
	return FindTouchInRect(r) >= 0;
}

int TouchSlotTable::FindTouchStartedInRect(const lumora::core::rect<float>& r)
{
	for (int i = 0; i < usedCount && i < kSlotCount; ++i)
	{
		if (IsReported(i) && Contains(r, slots[i].start))
			return i;
	}
	return -1;
}

int TouchSlotTable::FindTouchInRect(const lumora::core::rect<float>& r)
{
	for (int i = 0; i < usedCount && i < kSlotCount; ++i)
	{
		if (IsReported(i) && Contains(r, slots[i].current))
			return i;
	}
	return -1;
}

const TouchPoint* TouchSlotTable::GetTouchPosition(int slot)
{
	// Points into the slot itself, so later events change what the caller sees through it.
	return IsReported(slot) ? &slots[slot].current : nullptr;
}

const TouchPoint* TouchSlotTable::GetTouchStartPosition(int slot)
{
	return IsReported(slot) ? &slots[slot].start : nullptr;
}

int TouchSlotTable::GetTouchMoveCount(int slot)
{
	return IsReported(slot) ? slots[slot].moveCount : 0;
}

TouchPoint TouchSlotTable::GetTouchDelta(int slot)
{
	if (!IsReported(slot))
		return TouchPoint();
	const Slot& s = slots[slot];
	if (s.current == s.start)
		return TouchPoint();
	return TouchPoint(static_cast<std::int16_t>(s.current.x - s.previous.x),
					  static_cast<std::int16_t>(s.current.y - s.previous.y));
}

int TouchSlotTable::GetTouchSwipe(int slot)
{
	return IsReported(slot) ? slots[slot].swipe : 0;
}

std::vector<int> TouchSlotTable::GetActiveTouchList()
{
	std::vector<int> list;
	for (int i = 0; i < kSlotCount; ++i)
	{
		if (slots[i].active)
			list.push_back(i);
	}
	return list;
}

void TouchSlotTable::ResetAllTouches()
{
	// The next began event on a cleared slot counts as a fresh touch, with a new start and move
	// count.
	for (Slot& s : slots)
		s.active = false;
}

void TouchSlotTable::ResetTouch(int slot)
{
	if (IsValidSlot(slot))
		slots[slot].active = false;
}
