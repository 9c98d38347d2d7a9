#include "standin/HudPlaces.h"

namespace hudplacetable
{
struct SPlace
{
	int id;
	bool animation;
	float left, top, right, bottom;
};

// First modules of the frames (and of the animations' first frames) that the widgets take their
// rectangles from. The pedal sets A and B, the sliders and the wheel share the band the fixed
// buttons leave free; the sets of one layout never overlap.
constexpr SPlace kPlaces[] = {
	{0, false, 16, 208, 112, 304},   // joystick base
	{1, false, 36, 228, 92, 284},    // joystick knob: R = 30 + 48 - 28
	{2, false, 328, 240, 392, 304},  // on-foot button 2
	{3, false, 400, 240, 464, 304},  // fire button
	{5, false, 8, 8, 88, 88},        // minimap window
	{106, false, 344, 132, 400, 160}, // button B2
	{107, false, 344, 104, 400, 130}, // fire B
	{108, false, 312, 104, 324, 160}, // vertical slider track
	{109, false, 312, 126, 324, 138}, // its knob
	{110, false, 144, 124, 222, 140}, // horizontal slider track
	{111, false, 175, 124, 191, 140}, // its knob
	{112, false, 344, 104, 400, 130}, // fire A
	{113, false, 344, 132, 400, 160}, // button A2
	{114, false, 296, 104, 340, 160}, // accelerate A
	{115, false, 88, 104, 140, 160},  // brake A
	{119, false, 328, 168, 392, 232}, // button 3
	{123, false, 144, 104, 222, 160}, // steering wheel
	{140, false, 256, 168, 320, 232}, // aim fire button
	{141, false, 200, 48, 264, 96},   // aim button 12
	{152, false, 168, 8, 200, 40},    // radio
	{153, false, 104, 8, 168, 40},    // radio toggle
	{180, false, 408, 96, 472, 152},  // fire C
	{181, false, 296, 8, 360, 40},    // button C2
	{182, false, 408, 160, 472, 224}, // accelerate C
	{183, false, 8, 112, 72, 176},    // brake C
	{185, false, 256, 240, 320, 304}, // button 14
	{186, false, 256, 240, 320, 304}, // button 14, second look
	{204, false, 184, 256, 240, 304}, // button 15
	{0, true, 401, 52, 447, 68},      // weapon selector (its touch area grows by 25 and 20)
	{42, true, 206, 56, 254, 104},    // side-mission toggle
	{54, true, 200, 8, 264, 40},      // button 16
};
} // namespace hudplacetable


namespace hudplaces
{
bool placeOf(int id, bool animation, SHudRect& out)
{
	for (const hudplacetable::SPlace& place : hudplacetable::kPlaces)
	{
		if (place.id == id && place.animation == animation)
		{
			out = {place.left, place.top, place.right, place.bottom};
			return true;
		}
	}
	out = {};
	return false;
}
} // namespace hudplaces
