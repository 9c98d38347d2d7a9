#ifndef PLATFORM_HOSTUI_HOSTNAVIGATIONBAR_H
#define PLATFORM_HOSTUI_HOSTNAVIGATIONBAR_H

#include <memory>
#include <string>

#include "hostui/HostButton.h"
#include "hostui/HostView.h"

namespace host
{

//! A bar with a title and a left button (the phone's navigation bar with one pushed item).
class HostNavigationBar : public HostView
{
public:
	explicit HostNavigationBar(const SHostRect& frame = SHostRect()) : HostView(frame) {}
	const char* kind() const override { return "NavigationBar"; }

	//! Pushes the item: its title and its left button (placed on the bar).
	void pushItem(const std::string& itemTitle, const std::shared_ptr<HostButton>& left, bool animated)
	{
		title = itemTitle;
		leftButton = left;
		pushAnimated = animated;
		if (left)
			addSubview(left);
	}

	std::string title;
	std::shared_ptr<HostButton> leftButton;
	bool pushAnimated = false;
};

} // namespace host

#endif
