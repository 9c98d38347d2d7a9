/*
 * Collects button titles, shows the alert by recording it in the bridge, and passes an accepted
 * click to the delegate. Unlike the action sheet it joins no parent view: being shown is just the
 * Visible flag plus the bridge record. That flag gates clickButtonAtIndex, so each show() allows
 * one answer.
 */
#include "hostui/HostAlertView.h"

#include <cstdio>

#include "bridge/HostBridge.h"

namespace host
{

HostAlertView::HostAlertView(std::string alertTitle, std::string alertMessage, IHostAlertViewDelegate* alertDelegate, const std::string& cancelButton,
							 const std::vector<std::string>& otherButtons)
	: HostView(SHostRect{20, 160, 280, 160}), title(std::move(alertTitle)), message(std::move(alertMessage)), delegate(alertDelegate)
{
	// Cancel "No" with others "Yes" and "Later" gives indices 0, 1 and 2; with no cancel text
	// "Yes" becomes 0 and cancelButtonIndex stays -1.
	if (!cancelButton.empty())
		cancelButtonIndex = addButtonWithTitle(cancelButton);
	for (const std::string& button : otherButtons)
		addButtonWithTitle(button);
}

int HostAlertView::addButtonWithTitle(const std::string& buttonTitle)
{
	Buttons.push_back(buttonTitle);
	return static_cast<int>(Buttons.size()) - 1;
}

std::string HostAlertView::buttonTitleAtIndex(int index) const
{
	return index >= 0 && index < numberOfButtons() ? Buttons[static_cast<std::size_t>(index)] : std::string();
}

void HostAlertView::show()
{
	// Null when no shared_ptr owns the alert, as for one built on the stack.
	const std::shared_ptr<HostView> self = weak_from_this().lock();
	if (!self)
	{
		std::fprintf(stderr, "[host] the alert \"%s\" is not held by anyone and cannot be shown\n", message.c_str());
		return;
	}
	Visible = true;
	HostBridge::Get().alertViews.push_back(std::static_pointer_cast<HostAlertView>(self));
}

void HostAlertView::dismiss() { Visible = false; }

bool HostAlertView::clickButtonAtIndex(int index)
{
	if (!Visible || index < 0 || index >= numberOfButtons())
	{
		std::fprintf(stderr, "[host] the alert \"%s\" has no button %d to choose\n", message.c_str(), index);
		return false;
	}
	// The delegate may let go of the last other reference; this one keeps the alert alive until
	// the call returns.
	const std::shared_ptr<HostView> keep = weak_from_this().lock();
	dismiss();
	if (delegate != nullptr)
		delegate->alertViewClickedButtonAtIndex(this, index);
	return true;
}

void HostAlertView::describe(std::string& line) const
{
	line += " title=\"" + title + "\" message=\"" + message + "\" buttons=\"";
	for (std::size_t i = 0; i < Buttons.size(); ++i)
		line += (i == 0 ? "" : "|") + Buttons[i];
	line += "\"";
	if (cancelButtonIndex >= 0)
		line += " cancel=" + std::to_string(cancelButtonIndex);
	HostView::describe(line);
}

} // namespace host
