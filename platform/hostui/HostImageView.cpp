/*
 * Sizes the view from its picture and adds the picture's name to the description.
 */
#include "hostui/HostImageView.h"

namespace host
{

HostImageView::HostImageView(const HostImageRef& picture)
	: HostView(SHostRect{0, 0, picture ? picture->width : 0, picture ? picture->height : 0}), image(picture)
{
}

void HostImageView::describe(std::string& line) const
{
	// Without a picture the line reads image=none.
	line += " image=" + (image ? image->name : std::string("none"));
	HostView::describe(line);
}

} // namespace host
