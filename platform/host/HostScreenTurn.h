#ifndef PLATFORM_HOST_HOSTSCREENTURN_H
#define PLATFORM_HOST_HOSTSCREENTURN_H

#include <cstdint>
#include <vector>

namespace host
{

//! The game holds the phone sideways: it draws its landscape screen into the portrait framebuffer
//! turned by EO_270, so framebuffer pixel (x, y) is seen at (y, width - 1 - x). These turn between
//! the framebuffer and the upright picture the player looks at (the window, a saved frame).
struct SHostScreenTurn
{
	//! RGBA rows from the top, width x height, into the upright picture of height x width.
	static void Upright(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& upright);

	//! A point of the upright picture (uprightWidth x uprightHeight, any unit) as the same point of
	//! the portrait screen (portraitWidth x portraitHeight), and back.
	static void UprightToPortrait(float ux, float uy, float uprightWidth, float uprightHeight, float portraitWidth,
								  float portraitHeight, float& px, float& py);
	static void PortraitToUpright(float px, float py, float portraitWidth, float portraitHeight, float uprightWidth,
								  float uprightHeight, float& ux, float& uy);
};

} // namespace host

#endif
