#include "Hub/BadgeNumber.h"

BadgeNumber::BadgeNumber(const host::SHostRect& frame) : host::HostView(frame) { setBackgroundColor({0, 0, 0, 0}); }

void BadgeNumber::drawWithCount(int number)
{
	count = number;
	setNeedsDisplay();
}

void BadgeNumber::describe(std::string& line) const
{
	line += " count=" + std::to_string(count) + (bRed ? " red" : " blue") + " right=" + std::to_string(topRightX);
	host::HostView::describe(line);
}
