#ifndef PLATFORM_HOSTUI_HOSTSCROLLVIEW_H
#define PLATFORM_HOSTUI_HOSTSCROLLVIEW_H

#include "hostui/HostView.h"

namespace host
{

//! A scrolling view: while the user drags it, its content scrolls and a touch that ends belongs to
//! the drag.
class HostScrollView : public HostView
{
public:
	explicit HostScrollView(const SHostRect& frame = SHostRect()) : HostView(frame) {}

	const char* kind() const override { return "ScrollView"; }

	//! The end of a touch on the view; the plain scroll view has nothing to do with it.
	virtual void touchesEnded() {}

	//! A drag is in progress.
	bool dragging = false;
};

} // namespace host

#endif
