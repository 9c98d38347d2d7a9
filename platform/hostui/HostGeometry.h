#ifndef PLATFORM_HOSTUI_HOSTGEOMETRY_H
#define PLATFORM_HOSTUI_HOSTGEOMETRY_H

namespace host
{

//! A rectangle in points: origin (upper-left corner) and size.
struct SHostRect
{
	double x = 0;
	double y = 0;
	double width = 0;
	double height = 0;
};

struct SHostPoint
{
	double x = 0;
	double y = 0;
};

//! A colour with red, green, blue and alpha from 0 to 1.
struct SHostColor
{
	double red = 0;
	double green = 0;
	double blue = 0;
	double alpha = 0;

	bool operator==(const SHostColor& other) const
	{
		return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
	}
};

} // namespace host

#endif
