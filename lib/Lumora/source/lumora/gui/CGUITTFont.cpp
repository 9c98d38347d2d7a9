/*
 * Measures and draws text with glyphs that are rendered on first use. Text of either character
 * type is walked one character at a time, each character is mapped to a FreeType glyph index, and
 * that index less one selects a slot in two parallel lists, one for plain glyphs and one for their
 * borders. Since measuring looks glyphs up too, even the const queries may create textures through
 * the driver. attach() has to succeed before anything can be drawn, and it sets the size of both
 * lists. Drawing into a texture runs the same passes between beginTexture() and endTexture().
 */
#include "lumora/gui/CGUITTFont.h"

#include <string>

#include "lumora/core/UTF8Iteration.h"
#include "lumora/gui/CGUITTFace.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
// Numbers the fonts, so each names its glyph textures apart from every other font's.
std::uint32_t NextFontNumber = 0;

template <class F>
void forEachCharacter(const wchar_t* text, F&& f)
{
	for (; text != nullptr && *text != 0; ++text)
		f(static_cast<std::uint32_t>(*text));
}

template <class F>
void forEachCharacter(const char* text, F&& f)
{
	// Each step moves past at least one byte and never past the closing zero.
	while (text != nullptr && *text != 0)
		f(core::iterateUTF8String(text));
}
} // namespace

CGUITTFont::CGUITTFont(video::IVideoDriver* driver) : Driver(driver)
{
	if (Driver != nullptr)
		Driver->grab();
	// The fourth font made, number 3, names the picture of glyph 36 "TTFont3Glyph36".
	const std::string number = std::to_string(NextFontNumber++);
	GlyphName = core::stringc("TTFont") + number.c_str() + "Glyph";
	BorderGlyphName = core::stringc("TTFont") + number.c_str() + "BorderGlyph";
}

CGUITTFont::~CGUITTFont()
{
	// The driver goes last because freeing the glyphs still needs it.
	dropAndClear(Face);
	clearGlyphs();
	dropAndClear(Driver);
}

bool CGUITTFont::attach(CGUITTFace* face, std::uint32_t size, std::uint32_t border, video::SColor borderColor)
{
	// A refused face leaves the current one and its glyphs in place.
	if (Driver == nullptr || face == nullptr || face->getFace() == nullptr)
		return false;
	// Taken before the old face is dropped, so attaching the same face again cannot destroy it.
	face->grab();
	dropAndClear(Face);
	Face = face;
	clearGlyphs();
	// One slot for each glyph of the face. Nothing is rendered yet; the slots just learn their
	// size and border.
	const std::size_t count = static_cast<std::size_t>(std::max<long>(0, face->getGlyphCount()));
	Glyphs.resize(count);
	BorderGlyphs.resize(count);
	for (CGUITTGlyph& glyph : Glyphs)
	{
		glyph.Size = size;
		glyph.Cached = false;
	}
	for (CGUITTGlyph& glyph : BorderGlyphs)
	{
		glyph.Size = size;
		glyph.Cached = false;
		glyph.Border = static_cast<std::int32_t>(std::min<std::uint32_t>(border, 0x7FFFFFFF));
		glyph.BorderColor = borderColor;
	}
	return true;
}

// All slots share one size, so the first one answers for the font; 0 means no glyphs.
std::uint32_t CGUITTFont::getPixelSize() const { return Glyphs.empty() ? 0 : Glyphs[0].Size; }

void CGUITTFont::setBorder(std::uint32_t border, video::SColor color)
{
	if (Face == nullptr || Glyphs.empty())
		return;
	// The border is scaled by the pixel size here, 2 at 16 pixels giving 32, whereas attach()
	// stores its value unscaled.
	const std::int32_t strength = detail::clampToInt32(std::int64_t(border) * getPixelSize());
	for (CGUITTGlyph& glyph : BorderGlyphs)
	{
		glyph.Border = strength;
		glyph.BorderColor = color;
	}
}

void CGUITTFont::clearGlyphs()
{
	for (CGUITTGlyph& glyph : Glyphs)
		glyph.free(Driver);
	for (CGUITTGlyph& glyph : BorderGlyphs)
		glyph.free(Driver);
	Glyphs.clear();
	BorderGlyphs.clear();
}

std::uint32_t CGUITTFont::getGlyphByValue(std::uint32_t c) const
{
	if (Face == nullptr || Face->getFace() == nullptr)
		return 0;
	// FreeType answers 0 for a character the face lacks, and callers treat 0 as "no glyph". Other
	// results are one above the slot number, so glyph 36 sits in slot 35.
	const std::uint32_t index = FT_Get_Char_Index(Face->getFace(), c);
	if (index == 0 || index > Glyphs.size())
		return 0;
	CGUITTGlyph& glyph = Glyphs[index - 1];
	if (!glyph.Cached)
		glyph.cache(index, Face->getFace(), Driver, false, GlyphName + std::to_string(index).c_str());
	CGUITTGlyph& border = BorderGlyphs[index - 1];
	// Border pictures are made just for fonts that have a border.
	if (border.Border != 0 && !border.Cached)
		border.cache(index, Face->getFace(), Driver, true, BorderGlyphName + std::to_string(index).c_str());
	return index;
}

const CGUITTGlyph* CGUITTFont::getGlyph(std::uint32_t index) const
{
	return index != 0 && index <= Glyphs.size() ? &Glyphs[index - 1] : nullptr;
}

const CGUITTGlyph* CGUITTFont::getBorderGlyph(std::uint32_t index) const
{
	return index != 0 && index <= BorderGlyphs.size() ? &BorderGlyphs[index - 1] : nullptr;
}

std::int32_t CGUITTFont::getAdvance(std::uint32_t c) const
{
	const std::uint32_t index = getGlyphByValue(c);
	if (index != 0)
	{
		// A glyph without a positive advance falls through to the estimates below.
		const std::int32_t rendered = Glyphs[index - 1].renderedAdvance();
		if (rendered > 0)
			return detail::addClamped(rendered, Tracking);
	}
	// At 16 pixels with tracking 1, a character from 0x2000 up takes 17 and a lower one 9, unless
	// SpaceWidth is set, which then counts alone without tracking. Control characters take
	// nothing.
	const std::int32_t size = static_cast<std::int32_t>(std::min<std::uint32_t>(getPixelSize(), 0x7FFFFFFF));
	if (c >= 0x2000)
		return detail::addClamped(Tracking, size);
	if (c >= 32)
		return SpaceWidth > 0 ? SpaceWidth : detail::addClamped(Tracking, size / 2);
	return 0;
}

core::dimension2d<std::int32_t> CGUITTFont::getDimension(const wchar_t* text) const
{
	std::int64_t width = 0;
	forEachCharacter(text, [&](std::uint32_t c) { width += getAdvance(c); });
	// The sum is 64 bits wide and clamped once at the end. The height is the pixel size, even for
	// an empty text.
	return core::dimension2d<std::int32_t>(detail::clampToInt32(width), static_cast<std::int32_t>(getPixelSize()));
}

core::dimension2d<std::int32_t> CGUITTFont::getDimension(const char* text) const
{
	std::int64_t width = 0;
	forEachCharacter(text, [&](std::uint32_t c) { width += getAdvance(c); });
	return core::dimension2d<std::int32_t>(detail::clampToInt32(width), static_cast<std::int32_t>(getPixelSize()));
}

namespace
{
template <class Text, class Advance>
std::int32_t characterAt(const Text& text, std::int32_t pixelX, Advance&& advance)
{
	std::int64_t sum = 0;
	std::int32_t index = 0;
	std::int32_t found = -1;
	// With three advances of 10, pixel 15 finds character 1 (10 is short, 20 reaches it), pixel 10
	// finds character 0 and pixel 31 finds none, giving -1. The walk cannot stop early, so
	// characters after the hit are ignored. For UTF-8 text the result counts characters, not
	// bytes.
	forEachCharacter(text, [&](std::uint32_t c) {
		if (found >= 0)
			return;
		sum += advance(c);
		if (sum >= pixelX)
			found = index;
		++index;
	});
	return found;
}

template <class Text, class Height>
std::int32_t tallest(const Text& text, Height&& height)
{
	std::int32_t most = 0;
	forEachCharacter(text, [&](std::uint32_t c) { most = std::max(most, height(c)); });
	return most;
}
} // namespace

std::int32_t CGUITTFont::getCharacterFromPos(const wchar_t* text, std::int32_t pixelX) const
{
	return characterAt(text, pixelX, [this](std::uint32_t c) { return getAdvance(c); });
}

std::int32_t CGUITTFont::getCharacterFromPos(const char* text, std::int32_t pixelX) const
{
	return characterAt(text, pixelX, [this](std::uint32_t c) { return getAdvance(c); });
}

std::int32_t CGUITTFont::getHeight(const wchar_t* text) const
{
	return tallest(text, [this](std::uint32_t c) {
		// The glyph's own height counts, not the line's; a character without a glyph counts as the
		// full pixel size, or 0 below 32.
		const std::uint32_t index = getGlyphByValue(c);
		if (index != 0)
			return Glyphs[index - 1].Height;
		return c < 32 ? 0 : static_cast<std::int32_t>(getPixelSize());
	});
}

std::int32_t CGUITTFont::getHeight(const char* text) const
{
	return tallest(text, [this](std::uint32_t c) {
		const std::uint32_t index = getGlyphByValue(c);
		if (index != 0)
			return Glyphs[index - 1].Height;
		return c < 32 ? 0 : static_cast<std::int32_t>(getPixelSize());
	});
}

void CGUITTFont::drawGlyph(const CGUITTGlyph* glyph, core::position2d<std::int32_t> pos,
						   const core::rect<std::int32_t>* clip, video::SColor color) const
{
	if (glyph == nullptr || Driver == nullptr)
		return;
	// Without transparency the colour's alpha is ignored and the glyph is drawn opaque.
	if (!Transparency)
		color.setAlpha(255);
	const std::int32_t size = static_cast<std::int32_t>(glyph->Size);
	// The Tex16 picture is preferred and Tex is the substitute; a glyph with neither draws
	// nothing. Top is measured up from a base line one pixel size below pos: at size 16 and Top
	// 12, a glyph placed at Y 100 starts at 104.
	if (glyph->Tex16)
		video::C2DDriver::draw2DImage(
			Driver, glyph->Tex16,
			core::position2d<std::int32_t>(detail::addClamped(pos.X, glyph->Left16),
										   detail::addClamped(pos.Y, std::int64_t(size) - glyph->Top16)),
			core::rect<std::int32_t>(0, 0, glyph->TexWidth16 - 1, glyph->TexHeight16 - 1), clip, color, true);
	else if (glyph->Tex)
		video::C2DDriver::draw2DImage(
			Driver, glyph->Tex,
			core::position2d<std::int32_t>(detail::addClamped(pos.X, glyph->Left),
										   detail::addClamped(pos.Y, std::int64_t(size) - glyph->Top)),
			core::rect<std::int32_t>(0, 0, glyph->TexWidth - 1, glyph->TexHeight - 1), clip, color, true);
}

// True means a target is bound and a 2D scene is open, so the caller must call endTexture(). On
// false nothing was pushed and endTexture() must not run.
bool CGUITTFont::beginTexture(const boost::intrusive_ptr<video::ITexture>& target) const
{
	if (Driver == nullptr || !target)
		return false;
	boost::intrusive_ptr<video::IRenderTarget> renderTarget = Driver->createRenderTarget(target, 0);
	if (!renderTarget)
		return false;
	Driver->pushRenderTarget(renderTarget);
	Driver->beginScene2D();
	// Without framebuffer objects the target is the screen: its earlier content is drawn back first.
	if ((Driver->getFeatureFlags() & video::EVDF_FRAMEBUFFER_OBJECT) == 0)
	{
		Driver->clearBuffers(1);
		video::C2DDriver::draw2DImage(Driver, target, core::position2d<std::int32_t>(0, 0));
	}
	return true;
}

void CGUITTFont::endTexture() const
{
	// Undoes beginTexture() in reverse order.
	Driver->endScene2D();
	Driver->popRenderTarget();
}

void CGUITTFont::drawGlyphInTexture(const CGUITTGlyph* glyph, const boost::intrusive_ptr<video::ITexture>& target,
									core::position2d<std::int32_t> pos, const core::rect<std::int32_t>* clip,
									video::SColor color) const
{
	if (!beginTexture(target))
		return;
	drawGlyph(glyph, pos, clip, color);
	endTexture();
}

template <class Text>
core::position2d<std::int32_t> CGUITTFont::startOf(const Text& text, const core::rect<std::int32_t>& position,
												   bool hcenter, bool vcenter) const
{
	const core::dimension2d<std::int32_t> size = getDimension(text);
	std::int64_t x = position.UpperLeftCorner.X;
	std::int64_t y = position.UpperLeftCorner.Y;
	// A text 60 wide in an area 100 wide moves right by 20; one 140 wide moves left by 20 and
	// sticks out equally on both sides.
	if (hcenter)
		x += (detail::width64(position) - size.Width) / 2;
	if (vcenter)
		y += (detail::height64(position) - size.Height) / 2;
	return core::position2d<std::int32_t>(detail::clampToInt32(x), detail::clampToInt32(y));
}

template <class Text>
void CGUITTFont::drawPasses(const Text& text, core::position2d<std::int32_t> start,
							const core::rect<std::int32_t>* clip, video::SColor color)
{
	// All borders are drawn before the first plain glyph, otherwise a character's border could
	// cover its left neighbour.
	if (hasBorder())
	{
		std::int64_t x = start.X;
		forEachCharacter(text, [&](std::uint32_t c) {
			const std::uint32_t index = getGlyphByValue(c);
			if (index != 0)
			{
				const CGUITTGlyph& border = BorderGlyphs[index - 1];
				const CGUITTGlyph& glyph = Glyphs[index - 1];
				// The thicker border glyph is centred on the glyph.
				const core::position2d<std::int32_t> at(
					detail::clampToInt32(x - (border.Width - glyph.Width) / 2),
					detail::clampToInt32(std::int64_t(start.Y) - (border.Height - glyph.Height) / 2));
				drawGlyph(&border, at, clip, border.BorderColor);
			}
			// Advances even when there is no glyph, by the same amount as the second pass, which
			// keeps borders and glyphs aligned.
			x += getAdvance(c);
		});
	}
	// The second pass starts again from the same point.
	std::int64_t x = start.X;
	forEachCharacter(text, [&](std::uint32_t c) {
		const std::uint32_t index = getGlyphByValue(c);
		if (index != 0)
			drawGlyph(&Glyphs[index - 1], core::position2d<std::int32_t>(detail::clampToInt32(x), start.Y), clip, color);
		x += getAdvance(c);
	});
}

void CGUITTFont::draw(const wchar_t* text, const core::rect<std::int32_t>& position, video::SColor color, bool hcenter,
					  bool vcenter, const core::rect<std::int32_t>* clip)
{
	if (Driver != nullptr && Face != nullptr)
		drawPasses(text, startOf(text, position, hcenter, vcenter), clip, color);
}

void CGUITTFont::draw(const char* text, const core::rect<std::int32_t>& position, video::SColor color, bool hcenter,
					  bool vcenter, const core::rect<std::int32_t>* clip)
{
	if (Driver != nullptr && Face != nullptr)
		drawPasses(text, startOf(text, position, hcenter, vcenter), clip, color);
}

template <class Text>
void CGUITTFont::drawIntoTexture(const Text& text, const boost::intrusive_ptr<video::ITexture>& target,
								 const core::rect<std::int32_t>& position, video::SColor color, bool hcenter,
								 bool vcenter)
{
	if (Face == nullptr)
		return;
	// Measuring looks up every character, so missing glyph pictures are first made here, before
	// the target is bound.
	const core::position2d<std::int32_t> start = startOf(text, position, hcenter, vcenter);
	if (!beginTexture(target))
		return;
	// Both passes go to the one bound target.
	drawPasses(text, start, nullptr, color);
	endTexture();
}

void CGUITTFont::drawInTexture(const wchar_t* text, const boost::intrusive_ptr<video::ITexture>& target,
							   core::rect<std::int32_t> position, video::SColor color, bool hcenter, bool vcenter)
{
	drawIntoTexture(text, target, position, color, hcenter, vcenter);
}

void CGUITTFont::drawInTexture(const char* text, const boost::intrusive_ptr<video::ITexture>& target,
							   core::rect<std::int32_t> position, video::SColor color, bool hcenter, bool vcenter)
{
	drawIntoTexture(text, target, position, color, hcenter, vcenter);
}

} // namespace gui
} // namespace lumora
