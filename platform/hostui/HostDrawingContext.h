#ifndef PLATFORM_HOSTUI_HOSTDRAWINGCONTEXT_H
#define PLATFORM_HOSTUI_HOSTDRAWINGCONTEXT_H

#include <string>
#include <vector>

#include "hostui/HostGeometry.h"
#include "hostui/HostImage.h"

namespace host
{

//! What a view's drawing puts on screen (the phone's current graphics context): pictures and
//! texts in the order drawn. Nothing is rasterised; a test reads the list.
class HostDrawingContext
{
public:
	enum E_ITEM
	{
		EI_IMAGE,
		EI_TEXT
	};
	struct SItem
	{
		E_ITEM kind = EI_IMAGE;
		std::string content;       // the picture's name, or the text
		SHostRect rect;
		SHostColor color{0, 0, 0, 1};   // the fill colour of a text
		double fontSize = 0;
		bool bold = false;
		bool truncatesTail = false;
		bool centred = false;
	};

	void drawImage(const HostImageRef& image, const SHostRect& rect)
	{
		if (image)
			Items.push_back(SItem{EI_IMAGE, image->name, rect});
	}
	//! Text in the fill colour, in the system font of that size.
	void drawText(const std::string& text, const SHostRect& rect, double fontSize, bool bold, bool truncatesTail, bool centred)
	{
		Items.push_back(SItem{EI_TEXT, text, rect, Fill, fontSize, bold, truncatesTail, centred});
	}
	void setFillColor(const SHostColor& color) { Fill = color; }

	const std::vector<SItem>& items() const { return Items; }

private:
	std::vector<SItem> Items;
	SHostColor Fill{0, 0, 0, 1};
};

} // namespace host

#endif
