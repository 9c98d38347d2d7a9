/*
 * Feeds touch records into the controller's pads and keeps the newest accelerometer reading.
 * DrainTouchRing pops the records in turn and ApplyTouch finds the pad each one concerns, keeping
 * the active pads at the front of the table. The constructor publishes the object in gImpl and
 * registers it with the accelerometer; the destructor undoes both.
 */
#include "iphone/InputManagerImpl.h"

#include "brix/Console.h"
#include "brix/Globals.h"
#include "host/Host.h"

namespace brix
{

InputManager::Impl* gImpl = nullptr;

InputManager::Impl::Impl(InputManager* manager) : owner(manager)
{
	gImpl = this;
	for (unsigned i = 0; i < IPhoneController::kPadCount; ++i)
		pads[i] = controller.GetPad(i);
	EnableAccelerometer(true, 0.1f);
}

InputManager::Impl::~Impl()
{
	// The host holds a raw pointer to this object until the delegate is cleared.
	EnableAccelerometer(false, 0.0f);
	// A later instance may have taken over gImpl; its pointer must stay.
	if (gImpl == this)
		gImpl = nullptr;
}

void InputManager::Impl::OnAcceleration(void* self, double x, double y, double z)
{
	static_cast<Impl*>(self)->latest = {float(x), float(y), float(z)};
}

void InputManager::Impl::EnableAccelerometer(bool on, float intervalSeconds)
{
	host::HostAccelerometer& accelerometer = host::Host::Get().Accelerometer();
	if (on)
	{
		accelerometer.SetDelegate(&OnAcceleration, this);
		accelerometer.SetUpdateInterval(double(intervalSeconds));
	}
	else
	{
		accelerometer.SetDelegate(nullptr, nullptr);
	}
	accelerometerEnabled = on;
}

void InputManager::Impl::DrainTouchRing()
{
	Globals* globals = gGlobals;
	if (!globals)
		return;
	for (;;)
	{
		TouchRecord record;
		{
			// The mutex covers the pop alone, so it is free again while the pad is updated.
			ScopedLock lock(globals->touchMutex);
			if (!globals->touchRing.Pop(record))
				return;
		}
		ApplyTouch(record);
	}
}

void InputManager::Impl::ApplyTouch(const TouchRecord& record)
{
	if (record.type == TouchPad::EVT_BEGAN)
	{
		// With every pad active the touch is dropped, and its later records then match no active
		// pad and end in the message below.
		if (activeCount >= IPhoneController::kPadCount)
		{
			Console::Println("no more place for new touch");
			return;
		}
		pads[activeCount++]->Start(record.id, record.x, record.y);
		return;
	}
	unsigned entry = 0;
	while (entry < activeCount && pads[entry]->Uid() != record.id)
		++entry;
	if (entry == activeCount)
	{
		Console::Println("didnt find uid %d\n", int(record.id));
		return;
	}
	TouchPad* pad = pads[entry];
	pad->UpdateFrame(TouchPad::Evt(record.type), record.x, record.y);
	if (record.type != TouchPad::EVT_ENDED)
		return;
	// The ended pad leaves the active part: those behind it move forward, it goes last.
	for (unsigned i = entry; i + 1 < IPhoneController::kPadCount; ++i)
		pads[i] = pads[i + 1];
	// With A, B and C active and B ending, the table reads A, C, the idle pads, then B, so no pad
	// is lost and the next touch takes the entry after C.
	pads[IPhoneController::kPadCount - 1] = pad;
	--activeCount;
}

} // namespace brix
