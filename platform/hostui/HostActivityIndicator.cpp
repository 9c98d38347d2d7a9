/*
 * Moves the animation flag and the view's hidden flag together, and reports style and state in the
 * description.
 */
#include "hostui/HostActivityIndicator.h"

namespace host
{

void HostActivityIndicator::startAnimating()
{
	Animating = true;
	hidden = false;
}

void HostActivityIndicator::stopAnimating()
{
	Animating = false;
	hidden = true;
}

void HostActivityIndicator::describe(std::string& line) const
{
	// Indexed by E_STYLE, so the names must keep the enum's order.
	static const char* const kStyles[] = {"white-large", "white", "gray"};
	line += std::string(" ") + kStyles[style] + (Animating ? " spinning" : " stopped");
	HostView::describe(line);
}

} // namespace host
