/*
 * Paints the toolkit's panes, frames, tabs and icons from tables of colours, sizes, texts and
 * sprite numbers, which the constructor fills for the chosen look and which setters or
 * deserializeAttributes replace later. The drawing methods leave early without a driver; the
 * bevelled ones then widen the corners to 64 bits and stack rectangles through fill and gradient.
 * Later rectangles cover parts of earlier ones, so a border is often just the rim left uncovered
 * and the call order matters. The burning look sends button and menu panes through
 * draw3DSunkenPane. Fonts and the sprite bank are held by reference count.
 */
#include "lumora/gui/CGUISkin.h"

#include <algorithm>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IAttributes.h"
#include "lumora/video/C2DDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
// Colour tables as 0xAARRGGBB words, by EGUI_DEFAULT_COLOR. Palette A serves "burning" and
// "unknown", palette B the two windows looks.
const std::uint32_t PaletteA[EGDC_COUNT] = {
	0x60827976, 0x50F1E8E4, 0xC0D9D2CB, 0x40DCCCC7, 0x803A312E, 0x80404040, 0xF0D0D0D0,
	0xC0646464, 0xD0161616, 0x3C141414, 0x6C606060, 0xD0E0E0E0, 0xF0A5A5A5, 0xF0D2D2D2,
	0xF033200F, 0xC0D9D2CB, 0xF0E0E0E0, 0xF0F0F0F0, 0xD0161616, 0xD0161616, 0xD0606060};
const std::uint32_t PaletteB[EGDC_COUNT] = {
	0x65323232, 0x65828282, 0x65D2D2D2, 0x65FFFFFF, 0x65D2D2D2, 0x65730E10, 0xC8FFFFFF,
	0x65646464, 0xF00A0A0A, 0xF0828282, 0x656B2408, 0xF0FFFFFF, 0x65A5A5A5, 0x65D2D2D2,
	0xC8000000, 0xC8E1FFFF, 0x65E6E6E6, 0x65FFFFFF, 0xC80A0A0A, 0xC8FFFFFF, 0xC86B2408};

// Indexed by EGUI_DEFAULT_SIZE, so the order must follow that enumeration. A list that is too
// short still compiles and leaves zeros at its end.
const std::int32_t SizesA[EGDS_COUNT] = {14, 48, 15, 18, 500, 200, 80, 30, 3, 2};
const std::int32_t SizesB[EGDS_COUNT] = {14, 30, 15, 18, 500, 200, 80, 30, 2, 0};

// Here a forgotten entry would be a null pointer, which the constructor would assign to a string.
const wchar_t* const DefaultTexts[EGDT_COUNT] = {L"OK",    L"Cancel",   L"Yes",      L"No",
												 L"Close", L"Maximize", L"Minimize", L"Restore"};

// menuMore shares cursorRight's sprite.
const std::uint32_t DefaultIcons[EGDI_COUNT] = {225, 226, 227, 228, 242, 229, 230, 231, 232, 232, 233, 234,
												235, 236, 237, 238, 239, 240, 241, 243, 244, 245, 246};

const video::SColor White = video::colorFromARGB(0xFFFFFFFFu);
const video::SColor OpaqueBlack = video::colorFromARGB(0xFF000000u);

// The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is above
// any count.
bool inRange(std::int32_t value, std::int32_t count) { return static_cast<std::uint32_t>(value) < std::uint32_t(count); }

// A rectangle from coordinates computed in 64 bits, so edges near the limits saturate.
core::rect<std::int32_t> box(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
	return core::rect<std::int32_t>(detail::clampToInt32(x1), detail::clampToInt32(y1), detail::clampToInt32(x2),
									detail::clampToInt32(y2));
}

std::uint32_t mixChannel(std::uint32_t from, std::uint32_t to, float t)
{
	// Both channels become floats before the subtraction, because an unsigned 100 - 200 would
	// wrap. From 200 to 100 with t = 0.25 gives 175.
	const float value = float(from) + (float(to) - float(from)) * t;
	// A t outside 0..1 can overshoot, for example 100 to 200 with t = 2 gives 300, held at 255.
	// The clamp must come before the cast, since converting a negative float to unsigned is
	// undefined.
	return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f));
}
} // namespace

CGUISkin::CGUISkin(EGUI_SKIN_TYPE type, video::IVideoDriver* driver)
	: Driver(driver), UseGradient(type == EGST_WINDOWS_METALLIC || type == EGST_BURNING_SKIN), Type(type)
{
	const bool paletteA = type == EGST_BURNING_SKIN || type == EGST_UNKNOWN;
	for (std::int32_t i = 0; i < EGDC_COUNT; ++i)
		Colors[i] = video::colorFromARGB(paletteA ? PaletteA[i] : PaletteB[i]);
	for (std::int32_t i = 0; i < EGDS_COUNT; ++i)
		Sizes[i] = getLookSize(type, static_cast<EGUI_DEFAULT_SIZE>(i));
	for (std::int32_t i = 0; i < EGDT_COUNT; ++i)
		Texts[i] = DefaultTexts[i];
	std::copy(DefaultIcons, DefaultIcons + EGDI_COUNT, Icons);
}

std::int32_t CGUISkin::getLookSize(EGUI_SKIN_TYPE type, EGUI_DEFAULT_SIZE size)
{
	// The type is tested although it indexes nothing, so an unknown value gives 0 instead of
	// falling through to SizesB.
	if (!inRange(type, EGST_COUNT) || !inRange(size, EGDS_COUNT))
		return 0;
	return type == EGST_BURNING_SKIN || type == EGST_UNKNOWN ? SizesA[size] : SizesB[size];
}

// Reads the constant table, so setDefaultText does not affect it. Unlike getDefaultText, it
// answers a bad index with an empty text rather than text 0.
const wchar_t* CGUISkin::getStartingText(EGUI_DEFAULT_TEXT text)
{
	return inRange(text, EGDT_COUNT) ? DefaultTexts[text] : L"";
}

CGUISkin::~CGUISkin()
{
	// Each slot holds its own reference, so a font set in two slots is rightly dropped twice.
	for (IGUIFont* font : Fonts)
		if (font != nullptr)
			font->drop();
	if (SpriteBank != nullptr)
		SpriteBank->drop();
}

video::SColor CGUISkin::getColor(EGUI_DEFAULT_COLOR color) const
{
	return inRange(color, EGDC_COUNT) ? Colors[color] : video::SColor();
}

void CGUISkin::setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor)
{
	if (inRange(which, EGDC_COUNT))
		Colors[which] = newColor;
}

std::int32_t CGUISkin::getSize(EGUI_DEFAULT_SIZE size) const { return inRange(size, EGDS_COUNT) ? Sizes[size] : 0; }

const wchar_t* CGUISkin::getDefaultText(EGUI_DEFAULT_TEXT text) const
{
	// The pointer refers to the skin's own string; a later setDefaultText or deserializeAttributes
	// for that text may invalidate it.
	return inRange(text, EGDT_COUNT) ? Texts[text].c_str() : Texts[0].c_str();
}

void CGUISkin::setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText)
{
	if (!inRange(which, EGDT_COUNT))
		return;
	// Null empties the entry and is kept away from the string's assignment.
	if (newText != nullptr)
		Texts[which] = newText;
	else
		Texts[which].clear();
}

void CGUISkin::setSize(EGUI_DEFAULT_SIZE which, std::int32_t size)
{
	if (inRange(which, EGDS_COUNT))
		Sizes[which] = size;
}

IGUIFont* CGUISkin::getFont(EGUI_DEFAULT_FONT which) const
{
	// The range test must come first, as it guards the array read. An empty slot falls back to the
	// default font, which is itself null until one is set, so callers must expect null.
	return inRange(which, EGDF_COUNT) && Fonts[which] != nullptr ? Fonts[which] : Fonts[DefaultFont];
}

void CGUISkin::setFont(IGUIFont* font, EGUI_DEFAULT_FONT which)
{
	if (!inRange(which, EGDF_COUNT))
		return;
	// Grabbing before dropping matters when the same font is set again: a count of 1 goes to 2 and
	// back to 1, whereas the other order would reach 0 and destroy the font. A null font just
	// empties the slot.
	if (font != nullptr)
		font->grab();
	if (Fonts[which] != nullptr)
		Fonts[which]->drop();
	Fonts[which] = font;
}

void CGUISkin::setSpriteBank(IGUISpriteBank* bank)
{
	// Grabbed before the old one is dropped, for the same reason as in setFont.
	if (bank != nullptr)
		bank->grab();
	if (SpriteBank != nullptr)
		SpriteBank->drop();
	SpriteBank = bank;
}

// The fallback 0 can also be a stored sprite number, so the result does not tell a bad icon from a
// valid one.
std::uint32_t CGUISkin::getIcon(EGUI_DEFAULT_ICON icon) const { return inRange(icon, EGDI_COUNT) ? Icons[icon] : 0; }

void CGUISkin::setIcon(EGUI_DEFAULT_ICON icon, std::uint32_t index)
{
	if (inRange(icon, EGDI_COUNT))
		Icons[icon] = index;
}

// Alpha is mixed like the other channels, so blending towards an opaque colour also makes the
// result more opaque: alpha 192 towards White by 0.1f gives 198.3, stored as 198.
video::SColor CGUISkin::blend(video::SColor from, video::SColor to, float t)
{
	return video::SColor(mixChannel(from.getRed(), to.getRed(), t), mixChannel(from.getGreen(), to.getGreen(), t),
						 mixChannel(from.getBlue(), to.getBlue(), t), mixChannel(from.getAlpha(), to.getAlpha(), t));
}

void CGUISkin::fill(const core::rect<std::int32_t>& r, video::SColor color, const core::rect<std::int32_t>* clip)
{
	// Driver is not tested here; each public method that reaches this has already returned when it
	// is null.
	video::C2DDriver::draw2DRectangle(Driver, color, r, clip);
}

// The corners go left side first. Equal first and second colours with equal third and fourth shade
// from left to right; equal first and third with equal second and fourth shade from top to bottom.
void CGUISkin::gradient(const core::rect<std::int32_t>& r, video::SColor upperLeft, video::SColor lowerLeft,
						video::SColor upperRight, video::SColor lowerRight, const core::rect<std::int32_t>* clip)
{
	video::C2DDriver::draw2DRectangle(Driver, r, upperLeft, lowerLeft, upperRight, lowerRight, clip);
}

void CGUISkin::drawButtonFace(const core::rect<std::int32_t>& face, const core::rect<std::int32_t>* clip)
{
	const video::SColor top = Colors[EGDC_3D_FACE];
	if (UseGradient)
	{
		// Despite its name, top colours both left corners, and the mix, 60 % of the way to the
		// dark shadow, both right ones.
		const video::SColor toward = blend(top, Colors[EGDC_3D_DARK_SHADOW], 0.6f);
		gradient(face, top, top, toward, toward, clip);
	}
	else
		fill(face, top, clip);
}

void CGUISkin::drawWindowFrame(const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip)
{
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	// Lower right edges are exclusive, so y1 to y1 + 1 is one row. The dark strips come after the
	// highlights and therefore own the upper right and lower left corner pixels.
	fill(box(x1, y1, x2, y1 + 1), Colors[EGDC_3D_HIGH_LIGHT], clip);
	fill(box(x1, y1, x1 + 1, y2), Colors[EGDC_3D_HIGH_LIGHT], clip);
	fill(box(x2 - 1, y1, x2, y2), Colors[EGDC_3D_DARK_SHADOW], clip);
	fill(box(x2 - 2, y1 + 1, x2 - 1, y2 - 1), Colors[EGDC_3D_SHADOW], clip);
	fill(box(x1, y2 - 1, x2, y2), Colors[EGDC_3D_DARK_SHADOW], clip);
	fill(box(x1 + 1, y2 - 2, x2 - 1, y2 - 1), Colors[EGDC_3D_SHADOW], clip);
}

void CGUISkin::drawFaceToShadow(const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip)
{
	if (UseGradient)
		gradient(r, Colors[EGDC_3D_FACE], Colors[EGDC_3D_FACE], Colors[EGDC_3D_SHADOW], Colors[EGDC_3D_SHADOW], clip);
	else
		fill(r, Colors[EGDC_3D_FACE], clip);
}

void CGUISkin::draw3DButtonPaneStandard(IGUIElement* element, const core::rect<std::int32_t>& r,
										const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	if (Type == EGST_BURNING_SKIN)
	{
		// The pane is grown by one pixel on each side. As draw3DSunkenPane insets its background
		// by two, the background ends up one pixel inside r: for 10..50 the pane is 9..51 and the
		// background 11..49.
		draw3DSunkenPane(element, blend(Colors[EGDC_WINDOW], White, 0.1f), false, true, box(x1 - 1, y1 - 1, x2 + 1, y2 + 1),
						 clip);
		return;
	}
	// Nested from the outside in. For a 20 pixel square, highlight stays visible in column 0, dark
	// shadow in column 19, shadow in column 18, and the face fills columns 1 to 17; rows behave
	// alike.
	fill(r, Colors[EGDC_3D_DARK_SHADOW], clip);
	fill(box(x1, y1, x2 - 1, y2 - 1), Colors[EGDC_3D_HIGH_LIGHT], clip);
	fill(box(x1 + 1, y1 + 1, x2 - 1, y2 - 1), Colors[EGDC_3D_SHADOW], clip);
	drawButtonFace(box(x1 + 1, y1 + 1, x2 - 2, y2 - 2), clip);
}

void CGUISkin::draw3DButtonPanePressed(IGUIElement* element, const core::rect<std::int32_t>& r,
									   const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	// The raised pane's light is reversed: dark shadow at the top and left, highlight at the
	// bottom and right. In a 20 pixel square the face fills columns 2 to 18, one pixel further
	// right and down than when raised, so it seems to sink.
	fill(r, Colors[EGDC_3D_HIGH_LIGHT], clip);
	fill(box(x1, y1, x2 - 1, y2 - 1), Colors[EGDC_3D_DARK_SHADOW], clip);
	fill(box(x1 + 1, y1 + 1, x2 - 1, y2 - 1), Colors[EGDC_3D_SHADOW], clip);
	drawButtonFace(box(x1 + 2, y1 + 2, x2 - 1, y2 - 1), clip);
}

void CGUISkin::draw3DSunkenPane(IGUIElement* element, video::SColor background, bool flat, bool fillBackground,
								const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	if (flat)
	{
		// Without a background the flat pane is just four lines, and what was drawn beneath stays
		// visible.
		if (fillBackground)
			fill(r, background, clip);
		fill(box(x1, y1, x2, y1 + 1), Colors[EGDC_3D_SHADOW], clip);
		fill(box(x1, y1, x1 + 1, y2), Colors[EGDC_3D_SHADOW], clip);
		fill(box(x2 - 1, y1, x2, y2), Colors[EGDC_3D_HIGH_LIGHT], clip);
		fill(box(x1, y2 - 1, x2, y2), Colors[EGDC_3D_HIGH_LIGHT], clip);
		return;
	}
	// Without fillBackground only the outer highlight is missing: the interior is always filled.
	if (fillBackground)
		fill(r, Colors[EGDC_3D_HIGH_LIGHT], clip);
	// In a 20 pixel square these layers leave shadow in column 0, dark shadow in column 1, light
	// in column 18, and the background in columns 2 to 17.
	fill(box(x1, y1, x2 - 1, y2 - 1), Colors[EGDC_3D_SHADOW], clip);
	fill(box(x1 + 1, y1 + 1, x2 - 1, y2 - 1), Colors[EGDC_3D_LIGHT], clip);
	fill(box(x1 + 1, y1 + 1, x2 - 2, y2 - 2), Colors[EGDC_3D_DARK_SHADOW], clip);
	fill(box(x1 + 2, y1 + 2, x2 - 2, y2 - 2), background, clip);
}

core::rect<std::int32_t> CGUISkin::draw3DWindowBackground(IGUIElement* element, bool drawTitleBar,
														  video::SColor titleBarColor, const core::rect<std::int32_t>& r,
														  const core::rect<std::int32_t>* clip)
{
	// Without a driver the caller gets the whole rectangle back, not a title bar's.
	if (Driver == nullptr)
		return r;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	drawWindowFrame(r, clip);

	// Leaves the frame uncovered, which is one pixel thick at the left and top but two at the
	// right and bottom.
	const core::rect<std::int32_t> inside = box(x1 + 1, y1 + 1, x2 - 2, y2 - 2);
	const video::SColor face = Colors[EGDC_3D_FACE];
	// The burning look shades from left to right between two lightened window colours; the other
	// gradient look darkens towards the lower right corner alone.
	if (UseGradient && Type == EGST_BURNING_SKIN)
	{
		const video::SColor left = blend(Colors[EGDC_WINDOW], White, 0.1f);
		const video::SColor right = blend(Colors[EGDC_WINDOW], White, 0.2f);
		gradient(inside, left, left, right, right, clip);
	}
	else if (UseGradient)
		gradient(inside, face, face, face, Colors[EGDC_3D_SHADOW], clip);
	else
		fill(inside, face, clip);

	// The bar is the button width plus two high: with y1 = 0 and a width of 15 it runs from 2 to
	// 19. It is worked out and returned even when drawTitleBar is false, so callers can still lay
	// out by it.
	const core::rect<std::int32_t> titleBar = box(x1 + 2, y1 + 2, x2 - 2, y1 + 4 + std::int64_t(Sizes[EGDS_WINDOW_BUTTON_WIDTH]));
	if (drawTitleBar)
	{
		if (Type == EGST_BURNING_SKIN)
		{
			const video::SColor light = blend(titleBarColor, White, 0.2f);
			gradient(titleBar, titleBarColor, titleBarColor, light, light, clip);
		}
		else
		{
			// Shades from top to bottom, keeping a fifth of each colour channel at the lower edge:
			// 100 becomes 20.
			const video::SColor dark = blend(titleBarColor, OpaqueBlack, 0.8f);
			gradient(titleBar, titleBarColor, dark, titleBarColor, dark, clip);
		}
	}
	return titleBar;
}

void CGUISkin::draw3DMenuPane(IGUIElement* element, const core::rect<std::int32_t>& r,
							  const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	if (Type == EGST_BURNING_SKIN)
	{
		// The pane is raised by three pixels, and the burning branch it enters adds one more on
		// each side, so drawing starts four pixels above r unless clipped.
		draw3DButtonPaneStandard(element, box(x1, y1 - 3, x2, y2), clip);
		return;
	}
	drawWindowFrame(r, clip);
	drawFaceToShadow(box(x1 + 1, y1 + 1, x2 - 2, y2 - 2), clip);
}

void CGUISkin::draw3DToolBar(IGUIElement* element, const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	// The burning gradient below covers this line again, as it fills all of r; the other looks
	// stop one row short and keep it.
	fill(box(x1, y2 - 1, x2, y2), Colors[EGDC_3D_SHADOW], clip);
	if (UseGradient && Type == EGST_BURNING_SKIN)
	{
		// Setting the top four bits lifts alpha to at least 0xF0 and keeps its low bits: 0xC0
		// becomes 0xF0 and 0x65 becomes 0xF5. The bar is thus nearly opaque whatever the palette
		// says.
		const video::SColor top(Colors[EGDC_3D_FACE].color | 0xF0000000u);
		const video::SColor bottom(Colors[EGDC_3D_SHADOW].color | 0xF0000000u);
		gradient(r, top, bottom, top, bottom, clip);
	}
	else
		drawFaceToShadow(box(x1, y1, x2, y2 - 1), clip);
}

void CGUISkin::draw3DTabButton(IGUIElement* element, bool active, const core::rect<std::int32_t>& r,
							   const core::rect<std::int32_t>* clip, EGUI_ALIGNMENT alignment)
{
	if (Driver == nullptr)
		return;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	// Any alignment other than EGUIA_UPPERLEFT is drawn as a tab at the bottom.
	if (alignment == EGUIA_UPPERLEFT)
	{
		fill(box(x1 + 1, y1, x2 - 2, y1 + 1), Colors[EGDC_3D_HIGH_LIGHT], clip);
		fill(box(x1, y1 + 1, x1 + 1, y2), Colors[EGDC_3D_HIGH_LIGHT], clip);
		fill(box(x1 + 1, y1 + 1, x2 - 2, y2), Colors[EGDC_3D_FACE], clip);
		fill(box(x2 - 2, y1 + 1, x2 - 1, y2), Colors[EGDC_3D_SHADOW], clip);
		// Starts one row below the shadow strip beside it, which steps the upper right corner.
		fill(box(x2 - 1, y1 + 2, x2, y2), Colors[EGDC_3D_DARK_SHADOW], clip);
		return;
	}
	// Tabs at the bottom: the body starts one pixel above the rectangle.
	fill(box(x1 + 1, y2 - 1, x2 - 2, y2), Colors[EGDC_3D_HIGH_LIGHT], clip);
	fill(box(x1, y1, x1 + 1, y2 - 1), Colors[EGDC_3D_HIGH_LIGHT], clip);
	fill(box(x1 + 1, y1 - 1, x2 - 2, y2 - 1), Colors[EGDC_3D_FACE], clip);
	fill(box(x2 - 2, y1 - 1, x2 - 1, y2 - 1), Colors[EGDC_3D_SHADOW], clip);
	fill(box(x2 - 1, y1 - 1, x2, y2 - 2), Colors[EGDC_3D_DARK_SHADOW], clip);
}

void CGUISkin::draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<std::int32_t>& r,
							 const core::rect<std::int32_t>* clip, std::int32_t tabHeight, EGUI_ALIGNMENT alignment)
{
	if (Driver == nullptr)
		return;
	const std::int64_t x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
	const std::int64_t x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
	// -1 stands for the skin's button height. Two pixels are added to either value, so a tab
	// height of 30 starts the body 32 pixels below y1. The sum is made in 64 bits and cannot
	// overflow.
	const std::int64_t h = std::int64_t(tabHeight == -1 ? Sizes[EGDS_BUTTON_HEIGHT] : tabHeight) + 2;
	const bool onTop = alignment == EGUIA_UPPERLEFT;
	if (border && onTop)
	{
		// No line is drawn on the side facing the tabs: the top here, the bottom in the other
		// branch.
		fill(box(x1, y1 + h, x1 + 1, y2), Colors[EGDC_3D_HIGH_LIGHT], clip);
		fill(box(x2 - 1, y1 + h, x2, y2), Colors[EGDC_3D_SHADOW], clip);
		fill(box(x1, y2 - 1, x2, y2), Colors[EGDC_3D_SHADOW], clip);
	}
	else if (border)
	{
		fill(box(x1, y1, x1 + 1, y2 - h), Colors[EGDC_3D_HIGH_LIGHT], clip);
		fill(box(x2 - 1, y1, x2, y2 - h), Colors[EGDC_3D_SHADOW], clip);
		fill(box(x1, y1, x2, y1 + 1), Colors[EGDC_3D_HIGH_LIGHT], clip);
	}
	if (background)
		drawFaceToShadow(onTop ? box(x1 + 1, y1 + h, x2 - 1, y2 - 1) : box(x1 + 1, y1 - 1, x2 - 1, y2 - h), clip);
}

void CGUISkin::drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2d<std::int32_t> position,
						std::uint32_t startTime, std::uint32_t currentTime, bool loop,
						const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr || SpriteBank == nullptr || !inRange(icon, EGDI_COUNT))
		return;
	// The icon is only a slot; Icons turns it into the sprite number the bank understands. A bank
	// with another sprite order therefore needs setIcon calls too.
	SpriteBank->draw2DSprite(Icons[icon], position, clip, OpaqueBlack, startTime, currentTime, loop, true);
}

void CGUISkin::draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<std::int32_t>& r,
							   const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	fill(r, color, clip);
}

void CGUISkin::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	// The name tables run parallel to the enumerations, so both must change together. The look
	// itself, the fonts and the sprite bank are not written.
	for (std::int32_t i = 0; i < EGDC_COUNT; ++i)
		out->addColor(GUISkinColorNames[i], Colors[i]);
	for (std::int32_t i = 0; i < EGDS_COUNT; ++i)
		out->addInt(GUISkinSizeNames[i], Sizes[i]);
	for (std::int32_t i = 0; i < EGDT_COUNT; ++i)
		out->addString(GUISkinTextNames[i], Texts[i].c_str());
	for (std::int32_t i = 0; i < EGDI_COUNT; ++i)
		out->addInt(GUISkinIconNames[i], static_cast<std::int32_t>(Icons[i]));
}

void CGUISkin::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	// Every entry is overwritten, so a partial set of attributes does not leave the rest as they
	// were. Type and UseGradient stay: a classic skin that reads burning attributes takes on their
	// colours but keeps its flat classic shapes.
	for (std::int32_t i = 0; i < EGDC_COUNT; ++i)
		Colors[i] = in->getColor(GUISkinColorNames[i]);
	for (std::int32_t i = 0; i < EGDS_COUNT; ++i)
		Sizes[i] = in->getInt(GUISkinSizeNames[i]);
	for (std::int32_t i = 0; i < EGDT_COUNT; ++i)
		Texts[i] = in->getStringW(GUISkinTextNames[i]);
	// Undoes the signed cast made when writing.
	for (std::int32_t i = 0; i < EGDI_COUNT; ++i)
		Icons[i] = static_cast<std::uint32_t>(in->getInt(GUISkinIconNames[i]));
}

} // namespace gui
} // namespace lumora
