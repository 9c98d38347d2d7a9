#include "Hub/BadgeNumber.h"

#include <cmath>

#include "Hub/tandryViewController.h"

BadgeNumber::BadgeNumber(const host::SHostRect& frame) : host::HostView(frame) { setBackgroundColor({0, 0, 0, 0}); }

void BadgeNumber::drawWithCount(int number)
{
	count = number;
	setNeedsDisplay();
}

const char* BadgeNumber::pictureName() const
{
	if (count == 0)
		return nullptr;
	if (count <= 9)
		return bRed ? "badge1.png" : "badge1_blue.png";
	if (count <= 99)
		return bRed ? "badge2.png" : "badge2_blue.png";
	return bRed ? "badge3.png" : "badge3_blue.png";
}

void BadgeNumber::drawRect(host::HostDrawingContext& context) const
{
	const char* name = pictureName();
	if (name == nullptr)
		return;
	const host::HostImageRef picture = tandryViewController::loadImageFromRes(name);
	if (!picture)
		return;   // the number would go into a zero-sized rectangle
	const double w = std::floor(picture->width);
	const double h = std::floor(picture->height);
	context.drawImage(picture, {topRightX - w, 0, w, h});
	context.setFillColor({1, 1, 1, 1});
	context.drawText(std::to_string(count), {topRightX - w, 1, w, h}, 14, true, true, true);
}

void BadgeNumber::touchesBegan()
{
	if (onButton)
		onButton->sendActions();
}

void BadgeNumber::describe(std::string& line) const
{
	line += " count=" + std::to_string(count) + (bRed ? " red" : " blue") + " right=" + std::to_string(topRightX);
	host::HostView::describe(line);
}
