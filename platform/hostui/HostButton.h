#ifndef PLATFORM_HOSTUI_HOSTBUTTON_H
#define PLATFORM_HOSTUI_HOSTBUTTON_H

#include <functional>
#include <string>
#include <vector>

#include "hostui/HostImage.h"
#include "hostui/HostView.h"

namespace host
{

//! A push button (the phone's button): a picture for the normal and for the highlighted state, a
//! title, and the actions bound to a touch that goes up inside it.
class HostButton : public HostView
{
public:
	typedef std::function<void(HostButton*)> Action;

	explicit HostButton(const SHostRect& frame = SHostRect()) : HostView(frame) {}

	const char* kind() const override { return "Button"; }

	HostImageRef image;              // normal state
	HostImageRef highlightedImage;   // while pressed
	std::string title;
	bool enabled = true;

	//! Binds an action to touch-up-inside; actions run in the order bound.
	void addTarget(Action action) { Actions.push_back(std::move(action)); }
	//! Runs the touch-up-inside actions, as the platform does when asked to send them.
	void sendActions();
	//! A user's tap: the actions run only when the button is enabled, takes touches and is not
	//! hidden itself; answers whether they ran.
	bool press();

protected:
	void describe(std::string& line) const override;

private:
	std::vector<Action> Actions;
};

} // namespace host

#endif
