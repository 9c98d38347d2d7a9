/*
 * Keeps a list of button titles and turns it into a visible sheet and, later, a delegate call.
 * Buttons go in first, because showInView sizes the sheet from their number at that moment;
 * clickButtonAtIndex then works only while the sheet is visible. A click and a plain dismiss both
 * detach the view, but only the click tells the delegate.
 */
#include "hostui/HostActionSheet.h"

#include <cstdio>

#include "bridge/HostBridge.h"

namespace host
{
namespace
{
// The sheet's own measures: a title band and one band per button.
constexpr double kTitleHeight = 44;
constexpr double kButtonHeight = 52;
constexpr double kMargin = 8;
} // namespace

HostActionSheet::HostActionSheet(std::string sheetTitle, IHostActionSheetDelegate* sheetDelegate)
	: title(std::move(sheetTitle)), delegate(sheetDelegate)
{
}

int HostActionSheet::addButtonWithTitle(const std::string& buttonTitle)
{
	Buttons.push_back(buttonTitle);
	return static_cast<int>(Buttons.size()) - 1;
}

std::string HostActionSheet::buttonTitleAtIndex(int index) const
{
	return index >= 0 && index < numberOfButtons() ? Buttons[static_cast<std::size_t>(index)] : std::string();
}

void HostActionSheet::showInView(HostView* view)
{
	// Null unless a shared_ptr already owns the sheet; the view tree and the bridge are handed
	// that shared ownership.
	const std::shared_ptr<HostView> self = weak_from_this().lock();
	if (view == nullptr || !self)
	{
		std::fprintf(stderr, "[host] the action sheet \"%s\" has no view to show in\n", title.c_str());
		return;
	}
	// With a title and three buttons the height is 44 + 3 * 52 + 8 = 208, so in a view 480 high
	// the sheet starts at y = 272.
	const double height = (title.empty() ? 0 : kTitleHeight) + kButtonHeight * numberOfButtons() + kMargin;
	setFrame(SHostRect{0, view->frame().height - height, view->frame().width, height});
	view->addSubview(self);
	Visible = true;
	HostBridge::Get().actionSheets.push_back(std::static_pointer_cast<HostActionSheet>(self));
}

void HostActionSheet::dismiss()
{
	Visible = false;
	removeFromSuperview();
}

bool HostActionSheet::clickButtonAtIndex(int index)
{
	if (!Visible || index < 0 || index >= numberOfButtons())
	{
		std::fprintf(stderr, "[host] the action sheet \"%s\" has no button %d to choose\n", title.c_str(), index);
		return false;
	}
	// The delegate may drop the view the sheet was shown in: hold the sheet for the call.
	const std::shared_ptr<HostView> keep = weak_from_this().lock();
	// Comes before the callback, so a delegate that clicks the same sheet again from there is
	// refused.
	dismiss();
	if (delegate != nullptr)
		delegate->actionSheetClickedButtonAtIndex(this, index);
	return true;
}

void HostActionSheet::describe(std::string& line) const
{
	line += " title=\"" + title + "\" buttons=\"";
	for (std::size_t i = 0; i < Buttons.size(); ++i)
		line += (i == 0 ? "" : "|") + Buttons[i];
	line += "\"";
	if (cancelButtonIndex >= 0)
		line += " cancel=" + std::to_string(cancelButtonIndex);
	if (destructiveButtonIndex >= 0)
		line += " destructive=" + std::to_string(destructiveButtonIndex);
	HostView::describe(line);
}

} // namespace host
