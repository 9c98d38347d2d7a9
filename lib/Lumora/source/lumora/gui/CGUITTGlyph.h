#ifndef LUMORA_GUI_CGUITTGLYPH_H
#define LUMORA_GUI_CGUITTGLYPH_H

#include <cstdint>
#include <vector>

#include <boost/intrusive_ptr.hpp>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "lumora/core/SAllocator.h"
#include "lumora/core/SColor.h"
#include "lumora/core/lumoraString.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}
namespace gui
{
//! One glyph of a TrueType font at one pixel size, rendered on first use into a square
//! power-of-two texture (white, the coverage as alpha). When FreeType cannot render the glyph
//! anti-aliased, a monochrome rendering (A1R5G5B5, colour-keyed) serves in its place. Copies share
//! the textures.
struct CGUITTGlyph
{
	//! Renders glyph index into its texture named name (bold: emboldened by Border for the
	//! border pass). False when FreeType cannot load or render it: it stays uncached and is tried
	//! again on its next use. A glyph larger than the driver's largest texture is cached empty.
	bool cache(std::uint32_t index, FT_Face face, video::IVideoDriver* driver, bool bold, const core::stringc& name);
	//! Forgets the rendering and removes its textures from the driver's texture manager.
	void free(video::IVideoDriver* driver);
	//! The glyph's advance from its rendering: left bearing plus width (0 when it has none).
	std::int32_t renderedAdvance() const;

	bool Cached = false;
	std::uint32_t Size = 0;
	std::int32_t Top = 0, Left = 0, Width = 0, Height = 0;
	std::int32_t TexWidth = 0, TexHeight = 0;
	std::int32_t Top16 = 0, Left16 = 0, Width16 = 0, Height16 = 0;
	std::int32_t TexWidth16 = 0, TexHeight16 = 0;
	std::int32_t Offset = 0;
	boost::intrusive_ptr<video::ITexture> Tex;   // anti-aliased
	boost::intrusive_ptr<video::ITexture> Tex16; // monochrome, only when anti-aliasing failed
	std::vector<std::uint8_t, core::SAllocator<std::uint8_t>> Image; // Width x Height coverage bytes
	std::int32_t Border = 0; // emboldening of border glyphs in 1/64 pixel; 0: no border
	video::SColor BorderColor;

private:
	bool cacheAntiAliased(FT_GlyphSlot slot, video::IVideoDriver* driver, bool bold, const core::stringc& name);
	bool cacheMonochrome(FT_GlyphSlot slot, video::IVideoDriver* driver, bool bold, const core::stringc& name);
};

} // namespace gui
} // namespace lumora

#endif
