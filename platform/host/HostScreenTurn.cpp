/*
 * Turns pixels and points between the sideways framebuffer and the upright picture. The two point
 * functions undo each other and also rescale, so the two sides may use different units.
 */
#include "host/HostScreenTurn.h"

#include <cstring>

namespace host
{

void SHostScreenTurn::Upright(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& upright)
{
	upright.resize(size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0) * 4);
	if (width < 1 || height < 1)
		return;
	// Upright row uy is framebuffer column width - 1 - uy read from the top.
	for (int uy = 0; uy < width; ++uy)
	{
		// An upright row is height pixels long, as the sides are swapped.
		uint8_t* out = &upright[size_t(uy) * size_t(height) * 4];
		const int x = width - 1 - uy;
		for (int ux = 0; ux < height; ++ux)
			std::memcpy(out + size_t(ux) * 4, rgba + (size_t(ux) * size_t(width) + size_t(x)) * 4, 4);
	}
}

void SHostScreenTurn::UprightToPortrait(float ux, float uy, float uprightWidth, float uprightHeight,
										float portraitWidth, float portraitHeight, float& px, float& py)
{
	// With a 960 x 640 picture and a 320 x 480 screen, (240, 160) becomes px = 480 * 320 / 640 =
	// 240 and py = 240 * 480 / 960 = 120.
	px = uprightHeight > 0 ? (uprightHeight - uy) * portraitWidth / uprightHeight : 0.0f;
	py = uprightWidth > 0 ? ux * portraitHeight / uprightWidth : 0.0f;
}

void SHostScreenTurn::PortraitToUpright(float px, float py, float portraitWidth, float portraitHeight,
										float uprightWidth, float uprightHeight, float& ux, float& uy)
{
	ux = portraitHeight > 0 ? py * uprightWidth / portraitHeight : 0.0f;
	uy = portraitWidth > 0 ? (portraitWidth - px) * uprightHeight / portraitWidth : 0.0f;
}

} // namespace host
