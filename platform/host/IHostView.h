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
	//! Keys reach the view only when the host runs with debug input.
	virtual void KeyChanged(int key, bool down) {}
};

} // namespace host

#endif
