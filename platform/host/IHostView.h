#ifndef PLATFORM_HOST_IHOSTVIEW_H
#define PLATFORM_HOST_IHOSTVIEW_H

#include "host/HostTouch.h"

namespace host
{

//! What the host calls on the application's main view: layout once the window is shown, and the
//! touch phases (each with every touch that changed in that phase). Main thread only.
class IHostView
{
public:
	virtual ~IHostView() = default;

	virtual void LayoutSubviews() = 0;
	virtual void TouchesBegan(const SHostTouch* touches, int count) = 0;
	virtual void TouchesMoved(const SHostTouch* touches, int count) = 0;
	virtual void TouchesEnded(const SHostTouch* touches, int count) = 0;
	virtual void TouchesCancelled(const SHostTouch* touches, int count) = 0;
	//! A window's keys (and a script's key lines), as the framework's virtual codes
	//! (HostKeyCodes.h).
	virtual void KeyChanged(int key, bool down) {}
	//! A window's mouse, in points of the view, and its buttons (0 left, 1 right, 2 middle, 3 and
	//! 4 a wheel step up or down, held for one tick).
	virtual void MouseMoved(float x, float y) {}
	virtual void MouseButtonChanged(int button, bool down) {}
};

} // namespace host

#endif
