/*
 * Polls the touch pads of gamepad 0 and hands their queued events to the slot table as began,
 * moved or ended touches. SlotForPad ties a pad's id to a slot, so that events of one pad reach
 * the same slot. The table is updated last and thus sees the events of this frame.
 */
#include "Game/ControlHandlers/MultiTouchHandler.h"

#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "lumora/os/Timer.h"

MultiTouchHandler* MultiTouchHandler::sInstance = nullptr;

MultiTouchHandler::MultiTouchHandler(brix::InputManager& input) : inputManager(input)
{
	sInstance = this;
}

MultiTouchHandler::~MultiTouchHandler()
{
	if (sInstance == this)
		sInstance = nullptr;
}

int MultiTouchHandler::SlotForPad(int identifier)
{
	// The whole table is searched for the id before a free slot is taken. With slot 0 free and id
	// 7 in slot 1, a single pass would move id 7 to slot 0 in mid-touch.
	for (int i = 0; i < kSlotCount; ++i)
	{
		if (GetSlot(i).identifier == identifier)
			return i;
	}
	for (int i = 0; i < kSlotCount; ++i)
	{
		if (!GetSlot(i).active)
		{
			slots[i].identifier = identifier;
			return i;
		}
	}
	return -1;
}

void MultiTouchHandler::Update(double)
{
	// The update list hands out the frame time; the slot table wants the clock in seconds.
	const double now = lumora::os::Timer::getRealTime() / 1000.0;
	brix::IPhoneController* phone = inputManager.GetGamepad(0);
	for (unsigned p = 0; phone != nullptr && p < brix::IPhoneController::kPadCount; ++p)
	{
		brix::TouchPad* pad = phone->GetPad(p);
		if (pad == nullptr || pad->PendingEvents() == 0)
			continue;
		const int slot = SlotForPad(static_cast<int>(pad->Uid()));
		// With all slots active the pad is skipped and its events are not consumed.
		if (slot < 0)
			continue;
		brix::TouchPad::TpEvent e;
		while (pad->ConsumeEvent(e))
		{
			const TouchPoint point(e.x, e.y);
			if (e.type == brix::TouchPad::EVT_BEGAN)
				TouchBegan(point, slot);
			else if (e.type == brix::TouchPad::EVT_ENDED)
				TouchEnded(point, slot);
			else if (static_cast<int>(e.type) <= 2)
				TouchMoved(point, slot);
		}
	}
	TouchSlotTable::Update(now);
}
