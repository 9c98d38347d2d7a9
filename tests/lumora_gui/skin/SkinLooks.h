#ifndef KESTRANE_TESTS_LUMORA_GUI_SKINLOOKS_H
#define KESTRANE_TESTS_LUMORA_GUI_SKINLOOKS_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lumora/gui/EGUISkinTypes.h"

//! The four skin looks as written down for the toolkit, 0xAARRGGBB colours by EGUI_DEFAULT_COLOR,
//! with the expected-line helpers of the pane tests.
namespace skin_looks
{
// "burning" and "unknown".
constexpr std::uint32_t PaletteA[lumora::gui::EGDC_COUNT] = {
	0x60827976, 0x50F1E8E4, 0xC0D9D2CB, 0x40DCCCC7, 0x803A312E, 0x80404040, 0xF0D0D0D0,
	0xC0646464, 0xD0161616, 0x3C141414, 0x6C606060, 0xD0E0E0E0, 0xF0A5A5A5, 0xF0D2D2D2,
	0xF033200F, 0xC0D9D2CB, 0xF0E0E0E0, 0xF0F0F0F0, 0xD0161616, 0xD0161616, 0xD0606060};
// "windowsClassic" and "windowsMetallic".
constexpr std::uint32_t PaletteB[lumora::gui::EGDC_COUNT] = {
	0x65323232, 0x65828282, 0x65D2D2D2, 0x65FFFFFF, 0x65D2D2D2, 0x65730E10, 0xC8FFFFFF,
	0x65646464, 0xF00A0A0A, 0xF0828282, 0x656B2408, 0xF0FFFFFF, 0x65A5A5A5, 0x65D2D2D2,
	0xC8000000, 0xC8E1FFFF, 0x65E6E6E6, 0x65FFFFFF, 0xC80A0A0A, 0xC8FFFFFF, 0xC86B2408};
constexpr std::int32_t SizesA[lumora::gui::EGDS_COUNT] = {14, 48, 15, 18, 500, 200, 80, 30, 3, 2};
constexpr std::int32_t SizesB[lumora::gui::EGDS_COUNT] = {14, 30, 15, 18, 500, 200, 80, 30, 2, 0};

//! One look: its palette, whether it draws gradients, its type.
struct SLook
{
	lumora::gui::EGUI_SKIN_TYPE Type;
	const std::uint32_t* Palette;
	const std::int32_t* Sizes;
	bool Gradients;

	std::uint32_t operator[](lumora::gui::EGUI_DEFAULT_COLOR c) const { return Palette[c]; }
};

constexpr SLook Looks[4] = {{lumora::gui::EGST_WINDOWS_CLASSIC, PaletteB, SizesB, false},
							{lumora::gui::EGST_WINDOWS_METALLIC, PaletteB, SizesB, true},
							{lumora::gui::EGST_BURNING_SKIN, PaletteA, SizesA, true},
							{lumora::gui::EGST_UNKNOWN, PaletteA, SizesA, false}};

//! The mix of two ARGB colours, each channel worked out in single precision and truncated.
inline std::uint32_t mix(std::uint32_t from, std::uint32_t to, float t)
{
	std::uint32_t out = 0;
	for (int shift = 0; shift < 32; shift += 8)
	{
		const float a = float((from >> shift) & 0xFF);
		const float b = float((to >> shift) & 0xFF);
		const float v = std::min(255.0f, std::max(0.0f, a + (b - a) * t));
		out |= std::uint32_t(v) << shift;
	}
	return out;
}

inline std::string hex(std::uint32_t argb)
{
	char text[12];
	std::snprintf(text, sizeof(text), "%08X", argb);
	return text;
}

inline std::string corners(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
	return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b);
}

//! The recorder's line of a one-colour rectangle with the pane tests' clip.
inline std::string fill(std::uint32_t argb, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
	return "rect " + hex(argb) + " " + corners(l, t, r, b) + " clip 0 0 480 320";
}

//! The recorder's line of a gradient, corners upper-left, lower-left, upper-right, lower-right.
inline std::string gradient(std::uint32_t ul, std::uint32_t ll, std::uint32_t ur, std::uint32_t lr, std::int32_t l,
							std::int32_t t, std::int32_t r, std::int32_t b)
{
	return "gradient " + hex(ul) + " " + hex(ll) + " " + hex(ur) + " " + hex(lr) + " " + corners(l, t, r, b) +
		   " clip 0 0 480 320";
}
} // namespace skin_looks

#endif
