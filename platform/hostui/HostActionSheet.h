#ifndef PLATFORM_HOSTUI_HOSTACTIONSHEET_H
#define PLATFORM_HOSTUI_HOSTACTIONSHEET_H

#include <memory>
#include <string>
#include <vector>

#include "hostui/HostView.h"
#include "hostui/IHostDialogDelegates.h"

namespace host
{

//! A sheet of titled buttons that rises from the bottom of a view (the phone's action sheet).
//! Buttons keep the index order they were added in. Showing it puts it on top of the view and
//! into the bridge's records; a test chooses a button by index, which takes the sheet off the
//! screen and then tells the delegate. The delegate must outlive the shown sheet.
class HostActionSheet : public HostView
{
public:
	HostActionSheet(std::string sheetTitle, IHostActionSheetDelegate* sheetDelegate);
	const char* kind() const override { return "ActionSheet"; }

	//! Appends a button; answers its index.
	int addButtonWithTitle(const std::string& buttonTitle);
	int numberOfButtons() const { return static_cast<int>(Buttons.size()); }
	//! The button's title, or "" for an index out of range.
	std::string buttonTitleAtIndex(int index) const;
	const std::vector<std::string>& buttonTitles() const { return Buttons; }

	//! Lays the sheet along the bottom of view, on top of its subviews, and records it in the
	//! bridge. A null view is refused with a log line.
	void showInView(HostView* view);
	bool isVisible() const { return Visible; }
	//! The user's choice: the sheet leaves the screen, then the delegate hears the index. An index
	//! out of range or a sheet not shown: a log line and nothing done; answers whether it was taken.
	bool clickButtonAtIndex(int index);
	//! Takes the sheet away without telling the delegate.
	void dismiss();

	std::string title;
	IHostActionSheetDelegate* delegate;
	int cancelButtonIndex = -1;
	int destructiveButtonIndex = -1;

protected:
	void describe(std::string& line) const override;

private:
	std::vector<std::string> Buttons;
	bool Visible = false;
};

} // namespace host

#endif
