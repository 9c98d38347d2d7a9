/*
 * Drains the touch pads' event queues into the slot table once per Update. Each pad with queued
 * events is matched to a slot by its identifier, each event position is turned to the screen's
 * orientation, and the event type picks the began, moved or ended step of the table. The expiry
 * step and the new slot bound come after all pads, so they see this frame's touches.
 */
#include "Game/ControlHandlers/MultiTouchHandler.h"

#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "Core/Application.h"
#include "lumora/os/Timer.h"
#include "lumora/video/IVideoDriver.h"

MultiTouchHandler* MultiTouchHandler::sInstance = nullptr;

MultiTouchHandler::MultiTouchHandler(brix::InputManager& input) : inputManager(input)
{
	flag = 1;
	sInstance = this;
}

MultiTouchHandler::~MultiTouchHandler()
{
	// Only the handler that registered last clears the pointer; an older one going away leaves the
	// newer in place.
	if (sInstance == this)
		sInstance = nullptr;
}

TouchRect MultiTouchHandler::GetWidgetRectRaw(const ITouchArea& widget)
{
	TouchRect r;
	GetRect(widget, r);
	return r;
}

// All slots are searched for the identifier before a free one is taken, so a pad remembered in
// slot 3 gets slot 3 again even when slot 0 is free.
int MultiTouchHandler::SlotForPad(int identifier)
{
	for (int i = 0; i < kSlotCount; ++i)
	{
		if (slots[i].identifier == identifier)
			return i;
	}
	for (int i = 0; i < kSlotCount; ++i)
	{
		if (!slots[i].active)
		{
			slots[i].identifier = identifier;
			return i;
		}
	}
	return -1;
}

lumora::video::IVideoDriver* MultiTouchHandler::CurrentDriver() const
{
	// A driver set as null still counts as set: positions then stay unturned instead of using the
	// application's driver.
	if (hasOwnDriver)
		return videoDriver;
	Application* app = Application::GetInstance();
	return app != nullptr ? app->GetVideoDriver() : nullptr;
}

TouchPoint MultiTouchHandler::TurnToScreen(const TouchPoint& p, const lumora::video::IVideoDriver* driver)
{
	// An off-screen target has no orientation of its own.
	if (driver == nullptr || driver->getRenderTargetCount() > 1 || driver->getCurrentRenderTarget() == nullptr)
		return p;
	const lumora::core::rect<std::int32_t>& viewport = driver->getCurrentRenderTarget()->getViewport();
	const int w = viewport.getWidth();
	const int h = viewport.getHeight();
	// With a 320 x 480 viewport and EO_90, the point (10, 20) becomes (320 - 20, 10) = (300, 10).
	switch (driver->getOrientation())
	{
	case lumora::video::EO_90: return TouchPoint(static_cast<std::int16_t>(w - p.y), p.x);
	case lumora::video::EO_180: return TouchPoint(static_cast<std::int16_t>(w - p.x), static_cast<std::int16_t>(h - p.y));
	case lumora::video::EO_270: return TouchPoint(p.y, static_cast<std::int16_t>(h - p.x));
	default: return p;
	}
}

void MultiTouchHandler::Update(double argument)
{
	brix::IPhoneController* phone = inputManager.GetGamepad(0);
	for (unsigned p = 0; phone != nullptr && p < brix::IPhoneController::kPadCount; ++p)
	{
		brix::TouchPad* pad = phone->GetPad(p);
		// A pad with nothing queued has nothing to say; it must not take a slot's identifier.
		if (pad == nullptr || pad->PendingEvents() == 0)
			continue;
		const int slot = SlotForPad(static_cast<int>(pad->Uid()));
		brix::TouchPad::TpEvent e;
		// The queue is emptied even without a slot, so old events cannot reach a slot that frees
		// up later.
		while (pad->ConsumeEvent(e))
		{
			if (slot < 0)
				continue;
			const TouchPoint point = ToScreenOrientation(TouchPoint(e.x, e.y));
			switch (static_cast<int>(e.type))
			{
			case 0: OnTouchBegan(point, slot); break;
			case 1:
			case 2: OnTouchMoved(point, slot); break;
			case 3: OnTouchEnded(point, slot); break;
			default: break;
			}
		}
	}
	lastArgument = argument;
	// The update list hands out the frame time; the expiry step wants the clock in seconds. It
	// never fires for slots begun here: a began event sets pressed and nothing clears it.
	TouchSlotTable::Update(lumora::os::Timer::getRealTime() / 1000.0);
	// With slots 0 and 3 active the bound is 4, so slots below it may still be inactive; with none
	// active it is 0.
	usedCount = 0;
	for (int i = kSlotCount - 1; i >= 0; --i)
	{
		if (slots[i].active)
		{
			usedCount = i + 1;
			break;
		}
	}
}

int MultiTouchHandler::GetActiveTouches(int* buffer, int count) const
{
	if (buffer == nullptr || count <= 0)
		return 0;
	int written = 0;
	for (int i = 0; i < kSlotCount && written < count; ++i)
	{
		if (slots[i].active)
			buffer[written++] = i;
	}
	return written;
}
