#ifndef BRIX_IPHONE_INPUTMANAGERIMPL_H
#define BRIX_IPHONE_INPUTMANAGERIMPL_H

#include "brix/InputManager.h"
#include "brix/TouchRing.h"

namespace brix
{

//! The platform half of the input manager: the three devices, the accelerometer's latest raw
//! reading (written by the host's accelerometer delegate) and the controller's pad table in
//! activity order. Invariant: the table holds each of the 8 pads exactly once; entries 0 to
//! count - 1 are the active pads in the order their touches began.
class InputManager::Impl
{
public:
	explicit Impl(InputManager* owner);
	virtual ~Impl();

	//! On: the host's accelerometer reports to this part at the interval; off: it stops.
	virtual void EnableAccelerometer(bool on, float intervalSeconds);

	//! Moves every waiting touch record onto the pads (one locking of the touch mutex per record).
	void DrainTouchRing();
	void ApplyTouch(const TouchRecord& record);

	InputManager* owner;
	bool accelerometerEnabled = false;
	Keyboard keyboard;
	Mouse mouse;
	IPhoneController controller;
	IPhoneController::Acceleration latest = {};
	TouchPad* pads[IPhoneController::kPadCount] = {};
	unsigned activeCount = 0;

private:
	static void OnAcceleration(void* self, double x, double y, double z);
};

//! The input manager's platform part, or null.
extern InputManager::Impl* gImpl;

} // namespace brix

#endif
