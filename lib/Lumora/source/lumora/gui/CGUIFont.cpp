/*
 * Measures and draws wide text with a bitmap font whose areas and sprites were filled in by the
 * loading methods. Each character is looked up in the map to get its area, which gives both the
 * spacing and the sprite number for the bank. Drawing centres with the same measurement that
 * callers get from getDimension. Until something is loaded, characters resolve to an empty area
 * and lines have no height.
 */
#include "lumora/gui/CGUIFont.h"

#include <algorithm>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
// Answered for every character of a font that has no areas at all.
const CGUIFont::SFontArea NoArea;

// The pen and the sums run in 64 bits: widths and kerning come from files and callers.
std::int64_t advance(const CGUIFont::SFontArea& area)
{
	// Widening the first operand makes the whole sum 64-bit; 1 + 7 + 2 gives a step of 10.
	return std::int64_t(area.Underhang) + area.Width + area.Overhang;
}
} // namespace

CGUIFont::CGUIFont(IGUIEnvironment* environment, const char* filename) : Environment(environment)
{
	const core::stringc name = filename != nullptr ? filename : "";
	// "fonts/small.xml" leaves "fonts/" in Folder; a bare file name leaves it empty.
	const std::size_t slash = name.find_last_of("/\\");
	if (slash != core::stringc::npos)
		Folder = name.substr(0, slash + 1);
	if (Environment == nullptr)
		return;
	VideoDriver = Environment->getVideoDriver();
	if (VideoDriver != nullptr)
		VideoDriver->grab();
	SpriteBank = Environment->addEmptySpriteBank(filename != nullptr ? filename : "");
	if (SpriteBank != nullptr)
		SpriteBank->grab();
}

CGUIFont::~CGUIFont()
{
	if (VideoDriver != nullptr)
		VideoDriver->drop();
	if (SpriteBank != nullptr)
		SpriteBank->drop();
}

const CGUIFont::SFontArea& CGUIFont::getAreaFromCharacter(wchar_t c) const
{
	const CharacterIndex::const_iterator found = CharacterMap.find(c);
	// The index is tested against the array because FallbackArea is 0 even when no area exists.
	// The returned reference points into FontAreas, so it must not be kept across a load.
	const std::size_t index = found != CharacterMap.end() ? std::size_t(found->second) : FallbackArea;
	return index < FontAreas.size() ? FontAreas[index] : NoArea;
}

std::uint32_t CGUIFont::getSpriteNoFromChar(const wchar_t* c) const
{
	return c != nullptr ? getAreaFromCharacter(*c).SpriteNo : 0;
}

void CGUIFont::draw(const wchar_t* text, const core::rect<std::int32_t>& position, video::SColor color, bool hcenter,
					bool vcenter, const core::rect<std::int32_t>* clip)
{
	if (VideoDriver == nullptr || SpriteBank == nullptr || text == nullptr)
		return;
	std::int64_t x = position.UpperLeftCorner.X;
	std::int64_t y = position.UpperLeftCorner.Y;
	if (hcenter || vcenter)
	{
		// In a box 100 wide, a text of 60 starts 20 to the right, and one of 105 starts 3 to the
		// left, as -5 >> 1 is -3.
		const core::dimension2d<std::int32_t> size = getDimension(text);
		// Halved by shifting, so a text one pixel too wide moves left by one.
		if (hcenter)
			x += (detail::width64(position) - size.Width) >> 1;
		if (vcenter)
			y += (detail::height64(position) - size.Height) >> 1;
	}
	const std::int32_t penY = detail::clampToInt32(y);
	for (const wchar_t* p = text; *p != 0; ++p)
	{
		const SFontArea& area = getAreaFromCharacter(*p);
		// With the pen at 10, underhang 1, width 7, overhang 2 and kerning 1, the sprite is placed
		// at 11 and the next pen position is 21. Only the drawn position is clamped; the pen stays
		// exact.
		x += area.Underhang;
		SpriteBank->draw2DSprite(area.SpriteNo, core::position2d<std::int32_t>(detail::clampToInt32(x), penY), clip,
								 color, 0, 0, true, false);
		x += std::int64_t(area.Width) + area.Overhang + KerningWidth;
	}
}

void CGUIFont::draw(const char*, const core::rect<std::int32_t>&, video::SColor, bool, bool,
					const core::rect<std::int32_t>*)
{
}

void CGUIFont::drawInTexture(const wchar_t*, const boost::intrusive_ptr<video::ITexture>&, core::rect<std::int32_t>,
							 video::SColor, bool, bool)
{
}

void CGUIFont::drawInTexture(const char*, const boost::intrusive_ptr<video::ITexture>&, core::rect<std::int32_t>,
							 video::SColor, bool, bool)
{
}

core::dimension2d<std::int32_t> CGUIFont::getDimension(const wchar_t* text) const
{
	std::int64_t widest = 0;
	std::int64_t line = 0;
	std::int64_t lines = 1;
	for (const wchar_t* p = text; p != nullptr && *p != 0; ++p)
	{
		// Reading p[1] is valid because *p is not the terminator. The pair must count as one line
		// end, or "a\r\nb" would measure three lines.
		const bool crlf = *p == L'\r' && p[1] == L'\n';
		if (*p == L'\r' || *p == L'\n')
		{
			widest = std::max(widest, line);
			line = 0;
			++lines;
			if (crlf)
				++p;
			continue;
		}
		line += advance(getAreaFromCharacter(*p)) + KerningWidth;
	}
	// The last line has no line end to record it. A null text arrives here as one line of width 0.
	widest = std::max(widest, line);
	return core::dimension2d<std::int32_t>(detail::clampToInt32(widest), detail::clampToInt32(lines * MaxHeight));
}

core::dimension2d<std::int32_t> CGUIFont::getDimension(const char*) const { return core::dimension2d<std::int32_t>(0, 0); }

std::int32_t CGUIFont::getCharacterFromPos(const wchar_t* text, std::int32_t pixelX) const
{
	std::int64_t x = 0;
	for (std::int32_t index = 0; text != nullptr && text[index] != 0; ++index)
	{
		x += advance(getAreaFromCharacter(text[index]));
		// With three characters of 10 each, pixel 10 answers 0, pixel 11 answers 1 and pixel 31
		// answers -1.
		if (x >= pixelX)
			return index;
	}
	return -1;
}

std::int32_t CGUIFont::getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const
{
	std::int64_t kerning = KerningWidth;
	if (thisLetter != nullptr)
	{
		kerning += getAreaFromCharacter(*thisLetter).Overhang;
		// A previous letter counts only together with this one: kerning 1, overhang 2 and
		// underhang 1 give 4.
		if (previousLetter != nullptr)
			kerning += getAreaFromCharacter(*previousLetter).Underhang;
	}
	return detail::clampToInt32(kerning);
}

} // namespace gui
} // namespace lumora
