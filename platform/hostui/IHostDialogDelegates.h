#ifndef PLATFORM_HOSTUI_IHOSTDIALOGDELEGATES_H
#define PLATFORM_HOSTUI_IHOSTDIALOGDELEGATES_H

namespace host
{

class HostActionSheet;
class HostAlertView;

//! Told which button of an action sheet was chosen, after the sheet has left the screen.
class IHostActionSheetDelegate
{
public:
	virtual ~IHostActionSheetDelegate() = default;
	virtual void actionSheetClickedButtonAtIndex(HostActionSheet* sheet, int buttonIndex) = 0;
};

//! Told which button of an alert was chosen, after the alert has gone.
class IHostAlertViewDelegate
{
public:
	virtual ~IHostAlertViewDelegate() = default;
	virtual void alertViewClickedButtonAtIndex(HostAlertView* alert, int buttonIndex) = 0;
};

} // namespace host

#endif
