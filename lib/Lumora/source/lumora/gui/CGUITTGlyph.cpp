/*
 * Renders a single glyph of a FreeType face into a square texture the driver can draw. Control
 * enters through cache, which loads the outline, checks that it fits a texture and takes the
 * anti-aliased path, or the monochrome path when that rendering fails. Both paths record the
 * bitmap's metrics, copy it into a zeroed pixel buffer and hand that to addGlyphTexture. Size, and
 * Border for a bold glyph, must be set before cache is called; free undoes the rendering but
 * leaves the metrics.
 */
#include "lumora/gui/CGUITTGlyph.h"

#include <algorithm>
#include <cstdlib>

#include FT_BITMAP_H

#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
// When the driver names no limit, glyph textures stay within this side.
constexpr std::int32_t kFallbackTextureSide = 4096;

// Glyph textures are square, so the smaller of the two limits counts.
std::int32_t largestSide(const video::IVideoDriver* driver)
{
	const core::dimension2d<int>& most = driver->getMaxTextureSize();
	const std::int32_t side = std::min(most.Width, most.Height);
	return side > 0 ? side : kFallbackTextureSide;
}

// The smallest power of two above n (strictly), 1 for 0.
std::int32_t powerAbove(std::int32_t n)
{
	// The 64-bit side cannot overflow while doubling, whatever n is; the result is capped at 2^30.
	// 15 gives 16, and 16 gives 32.
	std::int64_t side = 1;
	while (side <= n)
		side *= 2;
	return static_cast<std::int32_t>(std::min<std::int64_t>(side, 0x40000000));
}

// The smallest power of two not below n, 1 below 2.
std::int32_t powerNotBelow(std::int32_t n)
{
	// An exact power is kept here: 16 stays 16, 17 gives 32.
	std::int64_t side = 1;
	while (side < n)
		side *= 2;
	return static_cast<std::int32_t>(std::min<std::int64_t>(side, 0x40000000));
}

// Registers side x side pixels under the name; null when the driver has no texture manager or the
// image or texture cannot be made.
boost::intrusive_ptr<video::ITexture> addGlyphTexture(video::IVideoDriver* driver, const core::stringc& name,
													  video::E_PIXEL_FORMAT format, std::int32_t side, void* pixels)
{
	video::CTextureManager* textures = driver->getTextureManager();
	if (textures == nullptr)
		return nullptr;
	boost::intrusive_ptr<video::CImage> image =
		textures->createImageFromData(format, core::dimension2d<int>(side, side), pixels, false, false);
	if (!image)
		return nullptr;
	// Glyphs are drawn texel for pixel: no mip-maps, no blending of neighbouring texels.
	const bool mipMaps = driver->getOption(video::EVDO_CREATE_MIP_MAPS);
	// The option belongs to the driver, not to this texture, so the former value is put back right
	// after the call.
	driver->setOption(video::EVDO_CREATE_MIP_MAPS, false);
	boost::intrusive_ptr<video::ITexture> texture = textures->addTexture(name.c_str(), image);
	driver->setOption(video::EVDO_CREATE_MIP_MAPS, mipMaps);
	if (texture)
	{
		texture->setMinFilter(video::ETFT_NEAREST);
		texture->setMagFilter(video::ETFT_NEAREST);
	}
	return texture;
}

// Whether the outline in the slot, thickened by border (1/64 pixel), fits a texture side.
bool fitsTexture(FT_GlyphSlot slot, std::int64_t border, std::int32_t side)
{
	// FreeType metrics are in 1/64 pixel and the border counts on both sides; the 2 extra pixels
	// cover rounding. A width of 640 with a border of 64 gives 768 / 64 + 2 = 14 pixels. The
	// comparison is strict because powerAbove needs a side larger than the bitmap.
	const std::int64_t width = (std::int64_t(slot->metrics.width) + 2 * border) / 64 + 2;
	const std::int64_t height = (std::int64_t(slot->metrics.height) + 2 * border) / 64 + 2;
	return width < side && height < side;
}

// Leaves the caller's pointer null, so a repeated call does nothing.
void removeTexture(video::IVideoDriver* driver, boost::intrusive_ptr<video::ITexture>& texture)
{
	if (!texture)
		return;
	video::ITexture* raw = texture.get();
	texture.reset();
	// The registry still holds it, so it lives until the manager lets it go.
	if (driver != nullptr && driver->getTextureManager() != nullptr)
		driver->getTextureManager()->removeTexture(raw);
}
} // namespace

// The monochrome metrics count only when that texture is the sole one; a Left of 1 and a Width of
// 9 advance by 10.
std::int32_t CGUITTGlyph::renderedAdvance() const
{
	if (Tex16 && !Tex)
		return Left16 + Width16;
	return Left + Width;
}

bool CGUITTGlyph::cache(std::uint32_t index, FT_Face face, video::IVideoDriver* driver, bool bold,
						const core::stringc& name)
{
	if (face == nullptr || driver == nullptr)
		return false;
	// The pixel size is state of the face, which other sizes may have changed since, so it is set
	// before each load. A width of 0 means the same as the height.
	if (FT_Set_Pixel_Sizes(face, 0, Size) != 0)
		return false;
	FT_GlyphSlot slot = face->glyph;
	// The monochrome rendering is tried only when the anti-aliased one failed, so a glyph whose
	// anti-aliasing works is always drawn from its anti-aliased texture.
	if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
		slot->format == FT_GLYPH_FORMAT_OUTLINE)
	{
		if (!fitsTexture(slot, bold ? Border : 0, largestSide(driver)))
		{
			// Too large for any texture: an empty glyph, not rendered again.
			os::Printer::logf(ELL_WARNING, "TrueType glyph %u at %u pixels is larger than the largest texture", index,
							  Size);
			Cached = true;
			return true;
		}
		if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0)
			return cacheAntiAliased(slot, driver, bold, name);
	}
	// This load replaces what the slot held and renders at once. The pixel mode is checked because
	// cacheMonochrome reads one bit per pixel.
	const FT_Int32 mono = FT_LOAD_NO_HINTING | FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_MONOCHROME;
	if (FT_Load_Glyph(face, index, mono) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
		return false;
	// The 8 matches the strength cacheMonochrome emboldens with, not Border.
	if (!fitsTexture(slot, bold ? 8 : 0, largestSide(driver)))
		return false;
	return cacheMonochrome(slot, driver, bold, name);
}

bool CGUITTGlyph::cacheAntiAliased(FT_GlyphSlot slot, video::IVideoDriver* driver, bool bold, const core::stringc& name)
{
	if (bold)
	{
		// The slot must own its bitmap before emboldening, which may reallocate the buffer.
		FT_GlyphSlot_Own_Bitmap(slot);
		FT_Bitmap_Embolden(slot->library, &slot->bitmap, Border, Border);
	}
	const FT_Bitmap& bitmap = slot->bitmap;
	if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
		return false;
	Width = static_cast<std::int32_t>(bitmap.width);
	Height = static_cast<std::int32_t>(bitmap.rows);
	Top = slot->bitmap_top;
	Left = slot->bitmap_left;
	TexWidth = powerAbove(Width);
	TexHeight = powerAbove(Height);
	// A 9 x 20 bitmap gives sides 16 and 32, hence a 32 x 32 texture. As each power is strictly
	// larger, at least one blank column and row remain beside the glyph.
	TexWidth = TexHeight = std::max(TexWidth, TexHeight);
	// Size 16 with a bitmap 11 rows high gives 5; a bitmap taller than the size gives a negative
	// offset.
	Offset = static_cast<std::int32_t>(Size) - Height;

	// Rows may be padded, so they are stepped by pitch and not by Width.
	const std::size_t pitch = static_cast<std::size_t>(std::abs(bitmap.pitch));
	// Image keeps the coverage tightly packed, Width bytes a row, while pixels has the texture's
	// row length.
	Image.assign(std::size_t(Width) * std::size_t(Height), 0);
	std::vector<std::uint8_t, core::SAllocator<std::uint8_t>> pixels(std::size_t(TexWidth) * std::size_t(TexHeight) * 4,
																	   0);
	for (std::int32_t y = 0; y < Height; ++y)
		for (std::int32_t x = 0; x < Width; ++x)
		{
			const std::uint8_t v = bitmap.buffer[std::size_t(y) * pitch + std::size_t(x)];
			Image[std::size_t(y) * std::size_t(Width) + std::size_t(x)] = v;
			if (v == 0)
				continue;
			// A8R8G8B8 holds its bytes in that order: the coverage as alpha over white.
			std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(TexWidth) + std::size_t(x)) * 4];
			p[0] = v;
			p[1] = p[2] = p[3] = 255;
		}
	Tex = addGlyphTexture(driver, name, video::A8R8G8B8, TexWidth, pixels.data());
	// Without a texture the glyph stays uncached although its metrics are already filled in.
	Cached = static_cast<bool>(Tex);
	return Cached;
}

bool CGUITTGlyph::cacheMonochrome(FT_GlyphSlot slot, video::IVideoDriver* driver, bool bold, const core::stringc& name)
{
	if (bold)
	{
		FT_GlyphSlot_Own_Bitmap(slot);
		FT_Bitmap_Embolden(slot->library, &slot->bitmap, 8, 8);
	}
	const FT_Bitmap& bitmap = slot->bitmap;
	Width16 = static_cast<std::int32_t>(bitmap.width);
	Height16 = static_cast<std::int32_t>(bitmap.rows);
	Top16 = slot->bitmap_top;
	Left16 = slot->bitmap_left;
	TexWidth16 = powerNotBelow(Width16);
	TexHeight16 = powerNotBelow(Height16);
	TexWidth16 = TexHeight16 = std::max(TexWidth16, TexHeight16);
	Offset = static_cast<std::int32_t>(Size) - Height16;

	const std::size_t pitch = static_cast<std::size_t>(std::abs(bitmap.pitch));
	std::vector<std::uint16_t, core::SAllocator<std::uint16_t>> pixels(
		std::size_t(TexWidth16) * std::size_t(TexHeight16), 0);
	// Each byte holds eight pixels, the leftmost in the highest bit: x = 10 reads byte 1 with mask
	// 0x20.
	for (std::int32_t y = 0; y < Height16; ++y)
		for (std::int32_t x = 0; x < Width16; ++x)
			if (bitmap.buffer[std::size_t(y) * pitch + std::size_t(x) / 8] & (0x80 >> (x % 8)))
				pixels[std::size_t(y) * std::size_t(TexWidth16) + std::size_t(x)] = 0xFFFF;
	// The suffix keeps this texture's name apart from the anti-aliased one.
	Tex16 = addGlyphTexture(driver, name + "_16", video::A1R5G5B5, TexWidth16, pixels.data());
	if (!Tex16)
		return false;
	// Pixels without a bit were left 0, the key colour, so the background drops out.
	driver->getTextureManager()->makeColorKeyTexture(Tex16, video::SColor(0));
	Cached = true;
	return true;
}

void CGUITTGlyph::free(video::IVideoDriver* driver)
{
	Image.clear();
	Image.shrink_to_fit();
	Cached = false;
	removeTexture(driver, Tex);
	removeTexture(driver, Tex16);
}

} // namespace gui
} // namespace lumora
