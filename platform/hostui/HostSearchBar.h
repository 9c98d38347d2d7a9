#ifndef PLATFORM_HOSTUI_HOSTSEARCHBAR_H
#define PLATFORM_HOSTUI_HOSTSEARCHBAR_H

#include <string>

#include "hostui/HostView.h"

namespace host
{

//! A search field (the phone's search bar): its text, whether it shows a cancel button, whether it
//! corrects typing and whether it holds the keyboard. Tests type into it through its owner.
class HostSearchBar : public HostView
{
public:
	explicit HostSearchBar(const SHostRect& frame = SHostRect()) : HostView(frame) {}
	const char* kind() const override { return "SearchBar"; }

	void resignFirstResponder() { isFirstResponder = false; }

	std::string text;
	bool showsCancelButton = false;
	bool autocorrection = true;
	bool isFirstResponder = false;
};

} // namespace host

#endif
