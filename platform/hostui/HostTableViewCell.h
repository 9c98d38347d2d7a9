#ifndef PLATFORM_HOSTUI_HOSTTABLEVIEWCELL_H
#define PLATFORM_HOSTUI_HOSTTABLEVIEWCELL_H

#include <string>

#include "hostui/HostImage.h"
#include "hostui/HostView.h"

namespace host
{

//! One row of a table (the phone's table cell): its reuse identifier, style, text, picture and
//! whether a touch highlights it.
class HostTableViewCell : public HostView
{
public:
	enum E_STYLE
	{
		ES_DEFAULT,
		ES_SUBTITLE
	};
	HostTableViewCell(E_STYLE cellStyle, std::string identifier, const SHostRect& frame = SHostRect())
		: HostView(frame), style(cellStyle), reuseIdentifier(std::move(identifier))
	{
	}
	const char* kind() const override { return "TableViewCell"; }

	E_STYLE style;
	std::string reuseIdentifier;
	std::string text;
	HostImageRef image;
	bool selectionHighlights = true;
};

} // namespace host

#endif
