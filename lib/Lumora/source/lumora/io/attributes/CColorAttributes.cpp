/*
 * Two four-float colours that share the number list's storage and packing and differ in how they
 * treat text. The 8-bit kind scales its channels to fractions on the way in and uses hexadecimal
 * text, while the float kind keeps the list's own text.
 */
#include "lumora/io/attributes/CColorAttributes.h"

#include <cstdio>

namespace lumora
{
namespace io
{

CColorAttribute::CColorAttribute(const char* name, video::SColor color, bool readOnly)
	: CNumberListAttribute(name, static_cast<float>(color.getRed()) * video::COLOR_CHANNEL_SCALE,
	                       static_cast<float>(color.getGreen()) * video::COLOR_CHANNEL_SCALE,
	                       static_cast<float>(color.getBlue()) * video::COLOR_CHANNEL_SCALE,
	                       static_cast<float>(color.getAlpha()) * video::COLOR_CHANNEL_SCALE, readOnly)
{
}

// Blue sits in the top byte, so a blue of 128 or more makes the packed int negative; the unsigned
// step keeps the float positive.
float CColorAttribute::getFloat() const { return static_cast<float>(static_cast<std::uint32_t>(getPackedColor())); }

core::stringc CColorAttribute::getString() const { return CNumberListAttribute::getString(); }

core::stringw CColorAttribute::getStringW() const
{
	const video::SColor color = getColor();
	// Eight digits and the ending zero.
	char text[9];
	std::snprintf(text, sizeof(text), "%02x%02x%02x%02x", color.getAlpha(), color.getRed(), color.getGreen(),
	              color.getBlue());
	core::stringw wide;
	for (const char* p = text; *p; ++p)
		wide += static_cast<wchar_t>(*p);
	return wide;
}

void CColorAttribute::setString(const char* text)
{
	// Channels the text does not reach are 0 rather than whatever the scan left behind.
	unsigned int alpha = 0, red = 0, green = 0, blue = 0;
	// The scan stops at the first pair it cannot read: "ff80" gives alpha 255 and red 128.
	if (text)
		std::sscanf(text, "%02x%02x%02x%02x", &alpha, &red, &green, &blue);
	setColor(video::SColor(red, green, blue, alpha));
}

CColorfAttribute::CColorfAttribute(const char* name, video::SColorf color, bool readOnly)
	: CNumberListAttribute(name, color.r, color.g, color.b, color.a, readOnly)
{
}

float CColorfAttribute::getFloat() const { return static_cast<float>(static_cast<std::uint32_t>(getPackedColor())); }

} // namespace io
} // namespace lumora
