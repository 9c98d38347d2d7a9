#ifndef PLATFORM_HOSTUI_HOSTSCROLLVIEW_H
#define PLATFORM_HOSTUI_HOSTSCROLLVIEW_H

#include "hostui/HostTextMetric.h"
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
	//! The user may scroll it.
	bool scrollEnabled = true;
	//! The size of the content it scrolls over.
	SHostSize contentSize;

protected:
	void describe(std::string& line) const override
	{
		line += " content=" + numberText(contentSize.width) + "x" + numberText(contentSize.height) + (scrollEnabled ? " scrolls" : " fixed");
		HostView::describe(line);
	}
};

} // namespace host

#endif
