/*
 * Writes the label's part of its dump line: text, colour, font and alignment, then what any view
 * adds.
 */
#include "hostui/HostLabel.h"

namespace host
{

void HostLabel::describe(std::string& line) const
{
	// Indexed by textAlignment, so the order follows E_ALIGNMENT.
	static const char* const kAlignments[] = {"left", "centred", "right"};
	line += " text=\"" + text + "\" color=" + colorText(textColor) + (bold ? " bold " : " ") + numberText(fontSize);
	if (adjustsFontSizeToFitWidth)
		line += " shrinks";
	line += std::string(" ") + kAlignments[textAlignment];
	HostView::describe(line);
}

} // namespace host
