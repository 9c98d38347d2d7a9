#ifndef PLATFORM_HOSTUI_HOSTTABLEVIEW_H
#define PLATFORM_HOSTUI_HOSTTABLEVIEW_H

#include "hostui/HostView.h"

namespace host
{

//! A list of rows in sections (the phone's table view). Its owner answers for the contents; the
//! headless view keeps whether it scrolls and how often it was asked to reload.
class HostTableView : public HostView
{
public:
	explicit HostTableView(const SHostRect& frame = SHostRect()) : HostView(frame) {}
	const char* kind() const override { return "TableView"; }

	void reloadData() { ++reloads; }

	bool scrollEnabled = true;
	int reloads = 0;
};

} // namespace host

#endif
