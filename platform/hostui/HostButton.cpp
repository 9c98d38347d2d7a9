#include "hostui/HostButton.h"

namespace host
{

void HostButton::sendActions()
{
	// An action may rebind the button's actions, or let go of the button: run the ones bound when
	// the touch ended, with the button held.
	const std::shared_ptr<HostView> keep = weak_from_this().lock();
	const std::vector<Action> actions = Actions;
	for (const Action& action : actions)
		action(this);
}

bool HostButton::press()
{
	if (!enabled || hidden || !userInteractionEnabled)
		return false;
	sendActions();
	return true;
}

void HostButton::describe(std::string& line) const
{
	if (image)
		line += " image=" + image->name;
	if (highlightedImage)
		line += " pressed=" + highlightedImage->name;
	if (!title.empty())
		line += " title=\"" + title + "\"";
	if (!enabled)
		line += " disabled";
	HostView::describe(line);
}

} // namespace host
