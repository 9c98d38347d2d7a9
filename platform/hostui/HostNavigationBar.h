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

	//! Puts the buttons of the top item on the bar: left and right (either may be null), the ones
	//! shown before taken off.
	void setButtons(const std::shared_ptr<HostButton>& left, const std::shared_ptr<HostButton>& right)
	{
		for (const std::shared_ptr<HostButton>& old : {leftButton, rightButton})
			if (old && old != left && old != right)
				old->removeFromSuperview();
		leftButton = left;
		rightButton = right;
		for (const std::shared_ptr<HostButton>& button : {left, right})
			if (button)
				addSubview(button);
	}

	std::string title;
	std::shared_ptr<HostButton> leftButton;
	std::shared_ptr<HostButton> rightButton;
	bool pushAnimated = false;

protected:
	void describe(std::string& line) const override
	{
		if (!title.empty())
			line += " title=\"" + title + "\"";
		HostView::describe(line);
	}
};

} // namespace host

#endif
