/*
 * Pairs calls on a skin's pane routines with the recorder lines each must produce, so that tests
 * can loop over one table for every look. An entry's draw function paints kPane through a
 * CGUISkin, and its expected function builds the line list from the palette, type and gradient
 * flag of an SLook. The helper functions hold the parts that several panes share, and join puts
 * them together in drawing order. That order is part of the expectation, because later rectangles
 * cover earlier ones. The helpers with literal coordinates fit kPane only, so a change to kPane
 * means working those numbers out again.
 */
#ifndef KESTRANE_TESTS_LUMORA_GUI_SKINPANECASES_H
#define KESTRANE_TESTS_LUMORA_GUI_SKINPANECASES_H

#include <functional>
#include <string>
#include <vector>

#include "lumora/gui/CGUISkin.h"
#include "lumora_gui/skin/SkinLooks.h"

//! Each pane routine of the skin with the recorder lines it must give for every look, worked out
//! by hand; the recording tests compare the lines, the pixel checks composite them.
namespace skin_panes
{
using namespace lumora;
using namespace lumora::gui;
using namespace skin_looks;
using Rect = core::rect<std::int32_t>;
using Lines = std::vector<std::string>;

// Every pane is drawn on r = (10, 20, 110, 70), clipped to (0, 0, 480, 320). The expected lines
// are the pane's rectangles in drawing order, worked out by hand for that rectangle.
inline const Rect kPane(10, 20, 110, 70);
inline const Rect kClip(0, 0, 480, 320);
// The alpha of 0x80 makes this fill translucent, unlike the opaque title colour, so what is drawn
// beneath it matters when the lines are composited.
constexpr std::uint32_t kBackground = 0x80112233;
constexpr std::uint32_t kTitle = 0xFF3366CC;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

inline Lines buttonFace(const SLook& k, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
	if (!k.Gradients)
		return {fill(k[EGDC_3D_FACE], l, t, r, b)};
	// With gradients the face runs from its plain colour, given twice, to one mixed with factor
	// 0.6 towards the dark shadow, also given twice.
	const std::uint32_t toward = mix(k[EGDC_3D_FACE], k[EGDC_3D_DARK_SHADOW], 0.6f);
	return {gradient(k[EGDC_3D_FACE], k[EGDC_3D_FACE], toward, toward, l, t, r, b)};
}

// The first list is taken by value, so a caller's named list stays as it was. The lines of b come
// after those of a and therefore count as drawn later.
inline Lines join(Lines a, const Lines& b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

// The raised pane of a burning button: a sunken pane one pixel larger, lightened from "Window".
inline Lines burningButton(const SLook& k, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
	const std::uint32_t bg = mix(k[EGDC_WINDOW], kWhite, 0.1f);
	// For (10, 20, 110, 70) the nested fills are (9, 19, 111, 71), (9, 19, 110, 70), (10, 20, 110,
	// 70), (10, 20, 109, 69) and (11, 21, 109, 69). Each covers most of the one before, and only
	// the edges left uncovered form the bevel.
	return {fill(k[EGDC_3D_HIGH_LIGHT], l - 1, t - 1, r + 1, b + 1), fill(k[EGDC_3D_SHADOW], l - 1, t - 1, r, b),
			fill(k[EGDC_3D_LIGHT], l, t, r, b), fill(k[EGDC_3D_DARK_SHADOW], l, t, r - 1, b - 1),
			fill(bg, l + 1, t + 1, r - 1, b - 1)};
}

// The frame for kPane alone: one pixel of high light at the top and left, two pixels of shadow at
// the right and bottom. That is why the interiors drawn after it are (11, 21, 108, 68).
inline Lines windowFrame(const SLook& k)
{
	return {fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 110, 21), fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 11, 70),
			fill(k[EGDC_3D_DARK_SHADOW], 109, 20, 110, 70), fill(k[EGDC_3D_SHADOW], 108, 21, 109, 69),
			fill(k[EGDC_3D_DARK_SHADOW], 10, 69, 110, 70), fill(k[EGDC_3D_SHADOW], 11, 68, 109, 69)};
}

inline Lines faceToShadow(const SLook& k, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
	if (!k.Gradients)
		return {fill(k[EGDC_3D_FACE], l, t, r, b)};
	return {gradient(k[EGDC_3D_FACE], k[EGDC_3D_FACE], k[EGDC_3D_SHADOW], k[EGDC_3D_SHADOW], l, t, r, b)};
}

inline Lines windowBackground(const SLook& k, bool titleBar)
{
	Lines lines = windowFrame(k);
	// The type is tested before the gradient flag, because this look has its own window gradient,
	// mixed from the window colour instead of the face colour.
	if (k.Type == EGST_BURNING_SKIN)
	{
		const std::uint32_t a = mix(k[EGDC_WINDOW], kWhite, 0.1f), b = mix(k[EGDC_WINDOW], kWhite, 0.2f);
		lines.push_back(gradient(a, a, b, b, 11, 21, 108, 68));
	}
	else if (k.Gradients)
		lines.push_back(gradient(k[EGDC_3D_FACE], k[EGDC_3D_FACE], k[EGDC_3D_FACE], k[EGDC_3D_SHADOW], 11, 21, 108, 68));
	else
		lines.push_back(fill(k[EGDC_3D_FACE], 11, 21, 108, 68));
	if (!titleBar)
		return lines;
	// The title bar: (x1 + 2, y1 + 2, x2 - 2, y1 + 4 + "WindowButtonWidth" 15).
	if (k.Type == EGST_BURNING_SKIN)
	{
		// This look passes its two title colours in pairs, while the others alternate them. The
		// bottom edge is 20 + 4 + 15 = 39 in both.
		const std::uint32_t light = mix(kTitle, kWhite, 0.2f);
		lines.push_back(gradient(kTitle, kTitle, light, light, 12, 22, 108, 39));
	}
	else
	{
		const std::uint32_t dark = mix(kTitle, 0xFF000000, 0.8f);
		lines.push_back(gradient(kTitle, dark, kTitle, dark, 12, 22, 108, 39));
	}
	return lines;
}

// One call on a skin and the lines it must give. The expectation is a function of the look, so a
// single entry serves every palette and type.
struct PaneCase
{
	const char* name;
	std::function<void(CGUISkin&)> draw;
	std::function<Lines(const SLook&)> expected;
};

inline const PaneCase kPaneCases[] = {
	{"button pane, standard", [](CGUISkin& s) { s.draw3DButtonPaneStandard(nullptr, kPane, &kClip); },
	 [](const SLook& k) {
		 // Both branches must return Lines, since the lambda's return type is deduced from them.
		 if (k.Type == EGST_BURNING_SKIN)
			 return burningButton(k, 10, 20, 110, 70);
		 return join({fill(k[EGDC_3D_DARK_SHADOW], 10, 20, 110, 70), fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 109, 69),
					  fill(k[EGDC_3D_SHADOW], 11, 21, 109, 69)},
					 buttonFace(k, 11, 21, 108, 68));
	 }},
	{"button pane, pressed", [](CGUISkin& s) { s.draw3DButtonPanePressed(nullptr, kPane, &kClip); },
	 [](const SLook& k) {
		 // The high light and dark shadow swap places compared with the standard pane, and the
		 // face moves one pixel right and down, from (11, 21, 108, 68) to (12, 22, 109, 69). There
		 // is no branch for the burning type here.
		 return join({fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 110, 70), fill(k[EGDC_3D_DARK_SHADOW], 10, 20, 109, 69),
					  fill(k[EGDC_3D_SHADOW], 11, 21, 109, 69)},
					 buttonFace(k, 12, 22, 109, 69));
	 }},
	{"sunken pane, flat, filled",
	 [](CGUISkin& s) { s.draw3DSunkenPane(nullptr, video::colorFromARGB(kBackground), true, true, kPane, &kClip); },
	 [](const SLook& k) {
		 // The background goes first, or it would cover the edges. The high light strips come last
		 // and so own the top right and bottom left corner pixels. Lines is spelled out because a
		 // lambda cannot deduce its return type from a bare braced list.
		 return Lines{fill(kBackground, 10, 20, 110, 70), fill(k[EGDC_3D_SHADOW], 10, 20, 110, 21),
					  fill(k[EGDC_3D_SHADOW], 10, 20, 11, 70), fill(k[EGDC_3D_HIGH_LIGHT], 109, 20, 110, 70),
					  fill(k[EGDC_3D_HIGH_LIGHT], 10, 69, 110, 70)};
	 }},
	{"sunken pane, flat, not filled",
	 [](CGUISkin& s) { s.draw3DSunkenPane(nullptr, video::colorFromARGB(kBackground), true, false, kPane, &kClip); },
	 [](const SLook& k) {
		 return Lines{fill(k[EGDC_3D_SHADOW], 10, 20, 110, 21), fill(k[EGDC_3D_SHADOW], 10, 20, 11, 70),
					  fill(k[EGDC_3D_HIGH_LIGHT], 109, 20, 110, 70), fill(k[EGDC_3D_HIGH_LIGHT], 10, 69, 110, 70)};
	 }},
	{"sunken pane, filled",
	 [](CGUISkin& s) { s.draw3DSunkenPane(nullptr, video::colorFromARGB(kBackground), false, true, kPane, &kClip); },
	 [](const SLook& k) {
		 // Five nested fills make a two pixel bevel, leaving (12, 22, 108, 68) for the background.
		 return Lines{fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 110, 70), fill(k[EGDC_3D_SHADOW], 10, 20, 109, 69),
					  fill(k[EGDC_3D_LIGHT], 11, 21, 109, 69), fill(k[EGDC_3D_DARK_SHADOW], 11, 21, 108, 68),
					  fill(kBackground, 12, 22, 108, 68)};
	 }},
	{"sunken pane, not filled: the interior still is",
	 [](CGUISkin& s) { s.draw3DSunkenPane(nullptr, video::colorFromARGB(kBackground), false, false, kPane, &kClip); },
	 [](const SLook& k) {
		 // Without filling, only the outermost high light is left out, so column 109 and row 69 of
		 // the pane stay untouched.
		 return Lines{fill(k[EGDC_3D_SHADOW], 10, 20, 109, 69), fill(k[EGDC_3D_LIGHT], 11, 21, 109, 69),
					  fill(k[EGDC_3D_DARK_SHADOW], 11, 21, 108, 68), fill(kBackground, 12, 22, 108, 68)};
	 }},
	{"window background with a title bar",
	 [](CGUISkin& s) { s.draw3DWindowBackground(nullptr, true, video::colorFromARGB(kTitle), kPane, &kClip); },
	 [](const SLook& k) { return windowBackground(k, true); }},
	{"window background without a title bar",
	 [](CGUISkin& s) { s.draw3DWindowBackground(nullptr, false, video::colorFromARGB(kTitle), kPane, &kClip); },
	 [](const SLook& k) { return windowBackground(k, false); }},
	{"menu pane", [](CGUISkin& s) { s.draw3DMenuPane(nullptr, kPane, &kClip); },
	 [](const SLook& k) {
		 // Burning raises a button pane from three pixels above.
		 if (k.Type == EGST_BURNING_SKIN)
			 return burningButton(k, 10, 17, 110, 70);
		 // The interior is the same rectangle as that of the window background, inside the same
		 // frame.
		 return join(windowFrame(k), faceToShadow(k, 11, 21, 108, 68));
	 }},
	{"tool bar", [](CGUISkin& s) { s.draw3DToolBar(nullptr, kPane, &kClip); },
	 [](const SLook& k) {
		 // The shadow line along the bottom row comes first in every look.
		 Lines lines{fill(k[EGDC_3D_SHADOW], 10, 69, 110, 70)};
		 if (k.Type == EGST_BURNING_SKIN)
		 {
			 // The OR sets the upper four alpha bits and keeps the lower four, so an alpha of 0x65
			 // becomes 0xF5. This gradient spans the full pane, over the bottom line as well.
			 const std::uint32_t p = k[EGDC_3D_FACE] | 0xF0000000u, q = k[EGDC_3D_SHADOW] | 0xF0000000u;
			 lines.push_back(gradient(p, q, p, q, 10, 20, 110, 70));
			 return lines;
		 }
		 // The background stops at 69, so the shadow line in the bottom row stays visible.
		 return join(lines, faceToShadow(k, 10, 20, 110, 69));
	 }},
	{"tab button, tabs on top", [](CGUISkin& s) { s.draw3DTabButton(nullptr, true, kPane, &kClip, EGUIA_UPPERLEFT); },
	 [](const SLook& k) {
		 // The strips start at different heights, 20, 21 and 22, which leaves the corner pixels
		 // undrawn and makes the tab look rounded. All vertical parts run down to 70, with no line
		 // at the bottom.
		 return Lines{fill(k[EGDC_3D_HIGH_LIGHT], 11, 20, 108, 21), fill(k[EGDC_3D_HIGH_LIGHT], 10, 21, 11, 70),
					  fill(k[EGDC_3D_FACE], 11, 21, 108, 70), fill(k[EGDC_3D_SHADOW], 108, 21, 109, 70),
					  fill(k[EGDC_3D_DARK_SHADOW], 109, 22, 110, 70)};
	 }},
	{"tab button, tabs at the bottom, from one pixel above",
	 [](CGUISkin& s) { s.draw3DTabButton(nullptr, false, kPane, &kClip, EGUIA_LOWERRIGHT); },
	 [](const SLook& k) {
		 // The face and both right hand strips start at 19, while the left high light starts at
		 // 20. The dark shadow ends at 68, one pixel before the shadow, for the rounded lower
		 // corner.
		 return Lines{fill(k[EGDC_3D_HIGH_LIGHT], 11, 69, 108, 70), fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 11, 69),
					  fill(k[EGDC_3D_FACE], 11, 19, 108, 69), fill(k[EGDC_3D_SHADOW], 108, 19, 109, 69),
					  fill(k[EGDC_3D_DARK_SHADOW], 109, 19, 110, 68)};
	 }},
	{"tab body, tabs on top", [](CGUISkin& s) { s.draw3DTabBody(nullptr, true, true, kPane, &kClip, -1, EGUIA_UPPERLEFT); },
	 [](const SLook& k) {
		 // A tab height of -1 is "ButtonHeight" 30, so the body starts 32 pixels down.
		 return join({fill(k[EGDC_3D_HIGH_LIGHT], 10, 52, 11, 70), fill(k[EGDC_3D_SHADOW], 109, 52, 110, 70),
					  fill(k[EGDC_3D_SHADOW], 10, 69, 110, 70)},
					 faceToShadow(k, 11, 52, 109, 69));
	 }},
	{"tab body, tabs at the bottom",
	 [](CGUISkin& s) { s.draw3DTabBody(nullptr, true, true, kPane, &kClip, 8, EGUIA_LOWERRIGHT); },
	 [](const SLook& k) {
		 // The tab height of 8 and two more pixels come off the bottom: 70 - 8 - 2 = 60. The
		 // background starts at 19 and is drawn last, so it covers the top high light between x 11
		 // and 109.
		 return join({fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 11, 60), fill(k[EGDC_3D_SHADOW], 109, 20, 110, 60),
					  fill(k[EGDC_3D_HIGH_LIGHT], 10, 20, 110, 21)},
					 faceToShadow(k, 11, 19, 109, 60));
	 }},
	{"tab body, background only", [](CGUISkin& s) { s.draw3DTabBody(nullptr, false, true, kPane, &kClip, 8); },
	 [](const SLook& k) { return faceToShadow(k, 11, 30, 109, 69); }},
};
} // namespace skin_panes

#endif
