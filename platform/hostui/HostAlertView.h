#ifndef PLATFORM_HOSTUI_HOSTALERTVIEW_H
#define PLATFORM_HOSTUI_HOSTALERTVIEW_H

#include <string>
#include <vector>

#include "hostui/HostView.h"
#include "hostui/IHostDialogDelegates.h"

namespace host
{

//! A modal alert with a title, a message and titled buttons (the phone's alert view). The cancel
//! button, when there is one, is index 0 and the other buttons follow in the order given. Shown
//! alerts are recorded by the bridge, which holds them until answered; a test answers by index,
//! which takes the alert away and then tells the delegate (which must outlive the shown alert).
class HostAlertView : public HostView
{
public:
	//! cancelButton: "" for none; otherButtons: the rest, in index order.
	HostAlertView(std::string alertTitle, std::string alertMessage, IHostAlertViewDelegate* alertDelegate, const std::string& cancelButton,
				  const std::vector<std::string>& otherButtons);
	const char* kind() const override { return "AlertView"; }

	int addButtonWithTitle(const std::string& buttonTitle);
	int numberOfButtons() const { return static_cast<int>(Buttons.size()); }
	std::string buttonTitleAtIndex(int index) const;
	const std::vector<std::string>& buttonTitles() const { return Buttons; }

	//! Puts the alert up and records it in the bridge.
	void show();
	bool isVisible() const { return Visible; }
	//! The user's answer: as HostActionSheet::clickButtonAtIndex.
	bool clickButtonAtIndex(int index);
	void dismiss();

	std::string title;
	std::string message;
	IHostAlertViewDelegate* delegate;
	int cancelButtonIndex = -1;

protected:
	void describe(std::string& line) const override;

private:
	std::vector<std::string> Buttons;
	bool Visible = false;
};

} // namespace host

#endif
