#ifndef TESTS_GAME_HUD_HUDTESTSHEET_H
#define TESTS_GAME_HUD_HUDTESTSHEET_H

#include <cstdint>
#include <string>

#include "fixtures/BspriteWriter.h"

//! A HUD sheet with every frame (0 to 204) and animation (0 to 61) the HUD asks for. The widgets
//! the routing tests touch sit at the sample town's places; every other frame and animation is a
//! small square above the screen, where no finger lands.
namespace hud_test_sheet
{
inline constexpr int kFrames = 205;
inline constexpr int kAnimations = 62;

struct SPlace
{
	int Id;
	bool Animation;
	std::int16_t Left, Top, Right, Bottom;
};

// The pedal sets A and B, the sliders and the wheel share the band the fixed buttons leave free;
// the sets of one layout never overlap.
inline constexpr SPlace kPlaces[] = {
	{0, false, 16, 208, 112, 304},    // joystick base
	{1, false, 36, 228, 92, 284},     // joystick knob: R = 30 + 48 - 28
	{2, false, 328, 240, 392, 304},   // on-foot button 2
	{3, false, 400, 240, 464, 304},   // fire button
	{5, false, 8, 8, 88, 88},         // minimap window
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

//! Where an id without a place of its own sits: a square above the screen.
inline constexpr SPlace kAway = {-1, false, 0, -40, 8, -32};

inline SPlace placeOf(int id, bool animation)
{
	for (const SPlace& p : kPlaces)
		if (p.Id == id && p.Animation == animation)
			return p;
	return kAway;
}

//! The sheet: frame f (0 to 204) one module at its place; animation a one frame (205 + a) at its
//! place. Each module's source is the image's top left corner in the place's size.
inline std::string build()
{
	BspriteWriter writer;
	const auto frameAt = [&](const SPlace& p) {
		const int m = writer.addModule({0, 0, 0, static_cast<std::int16_t>(p.Right - p.Left),
										static_cast<std::int16_t>(p.Bottom - p.Top)});
		BspriteWriter::SFrame f;
		f.Modules = {{static_cast<std::uint16_t>(m), p.Left, p.Top, 0}};
		return writer.addFrame(f);
	};
	for (int f = 0; f < kFrames; ++f)
		frameAt(placeOf(f, false));
	for (int a = 0; a < kAnimations; ++a)
	{
		const int frame = frameAt(placeOf(a, true));
		writer.addAnimation({{static_cast<std::uint16_t>(frame), 1, 0}});
	}
	return writer.build();
}
} // namespace hud_test_sheet

#endif
