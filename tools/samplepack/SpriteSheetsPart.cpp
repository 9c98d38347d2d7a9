// The sprite sheets area: the splash picture as "splash.bsprite" over an RLE8 "splash.bmp" and at
// twice the pixels as "splash960.bsprite" over "splash960.bmp", and the script HUD's
// "cinematics_hud.bsprite" over "cinematics_hud.png" (letterbox bars, failure bands, skip button).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "builtinfont/FontGlyphs.h"
#include "fixtures/BmpWriter.h"
#include "fixtures/BspriteWriter.h"
#include "fixtures/ImageFixtures.h"

// Named after the file: the pack's sources share unity batches.
namespace spritesheetspart
{
namespace st = sample_town;

constexpr const char* kPart = "sprite sheets";
constexpr std::int32_t kDesignWidth = 480;
constexpr std::int32_t kDesignHeight = 320;

std::uint32_t rgb(const std::uint8_t (&c)[3])
{
	return (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
}

std::string text(const std::vector<std::uint8_t>& bytes)
{
	return std::string(bytes.begin(), bytes.end());
}

//! Palette indices of the splash picture.
enum E_SPLASH_INK : std::uint32_t
{
	ESI_OUTSIDE,
	ESI_SKY,
	ESI_GROUND,
	ESI_TITLE,
	ESI_TEXT,
	ESI_MARK
};

//! The splash picture k pixels to the design unit in the top left of a square image.
std::string splashImage(std::int32_t k, std::int32_t side)
{
	bmp_writer::Picture rows(static_cast<std::size_t>(side), std::vector<std::uint32_t>(static_cast<std::size_t>(side), ESI_OUTSIDE));
	const auto fill = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint32_t ink) {
		for (std::int32_t y = y0; y < y1; ++y)
			for (std::int32_t x = x0; x < x1; ++x)
				rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = ink;
	};
	fill(0, 0, kDesignWidth * k, st::kSplashHorizon * k, ESI_SKY);
	fill(0, st::kSplashHorizon * k, kDesignWidth * k, kDesignHeight * k, ESI_GROUND);
	const st::SSheetRect& t = st::kSplashTitle;
	fill(t.X0 * k, t.Y0 * k, t.X1 * k, t.Y1 * k, ESI_TITLE);
	// The name in the 5 x 7 font, centred in the block, each font pixel a square of units.
	const std::int32_t unit = st::kSplashTextScale * k;
	const auto letters = static_cast<std::int32_t>(std::strlen(st::kSplashTitleText));
	const std::int32_t cell = font_glyphs::kGlyphWidth + 1;
	const std::int32_t x0 = (t.X0 + t.X1) * k / 2 - (letters * cell - 1) * unit / 2;
	const std::int32_t y0 = (t.Y0 + t.Y1) * k / 2 - 7 * unit / 2;
	for (std::int32_t i = 0; i < letters; ++i)
	{
		const char* const* glyph = font_glyphs::kGlyphs[st::kSplashTitleText[i] - font_glyphs::kFirstCode];
		for (int row = 0; row < font_glyphs::kGlyphRows; ++row)
			for (int column = 0; glyph[row] != nullptr && column < font_glyphs::kGlyphWidth && glyph[row][column] != 0; ++column)
				if (glyph[row][column] == '#')
				{
					const std::int32_t x = x0 + (i * cell + column) * unit, y = y0 + row * unit;
					fill(x, y, x + unit, y + unit, ESI_TEXT);
				}
	}
	fill(0, 0, st::kSplashMarkSize * k, st::kSplashMarkSize * k, ESI_MARK);
	bmp_writer::SBmp bmp;
	bmp.Bits = 8;
	bmp.Compression = 1;
	bmp.Palette = {0, rgb(st::kSplashSkyColour), rgb(st::kSplashGroundColour), rgb(st::kSplashTitleColour),
				   rgb(st::kSplashTextColour), rgb(st::kSplashMarkColour)};
	bmp.Pixels = std::move(rows);
	return text(bmp_writer::write(bmp));
}

//! Frame 0 paints the sky, the ground, the title block and the mark, each a module of the picture
//! at its own place (offsets in the sheet's pixels, which its scale turns into design units).
std::string splashSheet(std::int32_t k)
{
	BspriteWriter sheet;
	const st::SSheetRect& t = st::kSplashTitle;
	const auto i16 = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
	const BspriteWriter::SModule parts[] = {
		{0, 0, 0, i16(kDesignWidth * k), i16(st::kSplashHorizon * k)},
		{0, 0, i16(st::kSplashHorizon * k), i16(kDesignWidth * k), i16((kDesignHeight - st::kSplashHorizon) * k)},
		{0, i16(t.X0 * k), i16(t.Y0 * k), i16((t.X1 - t.X0) * k), i16((t.Y1 - t.Y0) * k)},
		{0, 0, 0, i16(st::kSplashMarkSize * k), i16(st::kSplashMarkSize * k)}};
	BspriteWriter::SFrame frame;
	for (const BspriteWriter::SModule& m : parts)
		frame.Modules.push_back({static_cast<std::uint16_t>(sheet.addModule(m)), m.X, m.Y, 0});
	sheet.addFrame(frame);
	return sheet.build();
}

//! Module columns of the script HUD's image (x, width); each band and bar stands at y 0.
constexpr std::int32_t kSliceWidth = 16;
enum E_HUD_MODULE
{
	EHM_BAR,
	EHM_TALL_BAR,
	EHM_BAND_0,
	EHM_SKIP = EHM_BAND_0 + 3
};

std::string cinematicsImage()
{
	const std::int32_t w = st::kCinematicsImageWidth, h = st::kCinematicsImageHeight;
	std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(h), std::vector<std::uint8_t>(static_cast<std::size_t>(w) * 3, 0));
	const auto fill = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, const std::uint8_t (&c)[3]) {
		for (std::int32_t y = y0; y < y1; ++y)
			for (std::int32_t x = x0; x < x1; ++x)
				std::memcpy(&rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x) * 3], c, 3);
	};
	fill(0, 0, kSliceWidth, st::kCinematicsTallBarHeight, st::kCinematicsBarColour);
	const std::int32_t band = st::kFailureBandBottom - st::kFailureBandTop;
	for (int c = 0; c < 3; ++c)
		fill(kSliceWidth * (1 + c), 0, kSliceWidth * (2 + c), band, st::kFailureBandColours[c]);
	const st::SSheetRect& b = st::kSkipButtonRect;
	fill(kSliceWidth * 4, 0, kSliceWidth * 4 + (b.X1 - b.X0), b.Y1 - b.Y0, st::kSkipButtonColour);
	return text(image_fixtures::png(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), 8, 2, rows));
}

//! A full-width row of one module at height y.
void addRow(BspriteWriter::SFrame& frame, int module, std::int32_t y)
{
	for (std::int32_t x = 0; x < kDesignWidth; x += kSliceWidth)
		frame.Modules.push_back({static_cast<std::uint16_t>(module), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0});
}

std::string cinematicsSheet()
{
	BspriteWriter sheet;
	const std::int32_t band = st::kFailureBandBottom - st::kFailureBandTop;
	const st::SSheetRect& b = st::kSkipButtonRect;
	sheet.addModule({0, 0, 0, kSliceWidth, static_cast<std::int16_t>(st::kCinematicsBarHeight)});
	sheet.addModule({0, 0, 0, kSliceWidth, static_cast<std::int16_t>(st::kCinematicsTallBarHeight)});
	for (int c = 0; c < 3; ++c)
		sheet.addModule({0, static_cast<std::int16_t>(kSliceWidth * (1 + c)), 0, kSliceWidth, static_cast<std::int16_t>(band)});
	sheet.addModule({0, kSliceWidth * 4, 0, static_cast<std::int16_t>(b.X1 - b.X0), static_cast<std::int16_t>(b.Y1 - b.Y0)});
	// Frames 0-3 the letterbox bars a quarter, half, three quarters and wholly in; 4-7 the tall
	// ones; 8-10 the failure bands; 23 the skip button; the frames between are empty.
	constexpr int kSteps = 4;
	for (int tall = 0; tall < 2; ++tall)
		for (int step = 1; step <= kSteps; ++step)
		{
			const std::int32_t height = tall ? st::kCinematicsTallBarHeight : st::kCinematicsBarHeight;
			const std::int32_t shown = height * step / kSteps;
			BspriteWriter::SFrame frame;
			addRow(frame, tall ? EHM_TALL_BAR : EHM_BAR, shown - height);
			addRow(frame, tall ? EHM_TALL_BAR : EHM_BAR, kDesignHeight - shown);
			sheet.addFrame(frame);
		}
	for (int c = 0; c < 3; ++c)
	{
		BspriteWriter::SFrame frame;
		addRow(frame, EHM_BAND_0 + c, st::kFailureBandTop);
		sheet.addFrame(frame);
	}
	while (sheet.addFrame({}) < st::kSkipButtonId - 1)
	{
	}
	BspriteWriter::SFrame skip;
	skip.Modules.push_back({EHM_SKIP, static_cast<std::int16_t>(b.X0), static_cast<std::int16_t>(b.Y0), 0});
	sheet.addFrame(skip);
	const auto slide = [](int first, bool in) {
		std::vector<BspriteWriter::SAnimationFrame> frames;
		for (int s = 0; s < kSteps; ++s)
			frames.push_back({static_cast<std::uint16_t>(first + (in ? s : kSteps - 1 - s)), 2, 0});
		return frames;
	};
	const auto band4 = [](int frame) {
		return std::vector<BspriteWriter::SAnimationFrame>(
			st::kFailureFrames, {static_cast<std::uint16_t>(frame), static_cast<std::uint16_t>(st::kFailureFrameTicks), 0});
	};
	sheet.addAnimation(slide(0, true));  // 0 bars in
	sheet.addAnimation(slide(0, false)); // 1 bars out
	sheet.addAnimation({{kSteps - 1, 1, 0}}); // 2 bars held
	for (int c = 0; c < 3; ++c)
		sheet.addAnimation(band4(2 * kSteps + c)); // 3, 4, 5 the failure bands
	sheet.addAnimation(slide(kSteps, true));  // 6 tall bars in
	sheet.addAnimation(slide(kSteps, false)); // 7 tall bars out
	return sheet.build();
}
} // namespace spritesheetspart

bool addSpriteSheetsPart(SPackParts& parts)
{
	using namespace spritesheetspart;
	bool ok = true;
	for (int i = 0; i < 2; ++i)
	{
		ok = parts.Pack.addPackFile(st::kSplashSheets[i] + 2, splashSheet(st::kSplashPixelScale[i]), kPart) && ok;
		ok = parts.Pack.addPackFile(st::kSplashImages[i] + 2, splashImage(st::kSplashPixelScale[i], st::kSplashImageSide[i]), kPart) &&
			 ok;
	}
	ok = parts.Pack.addPackFile(st::kCinematicsSheet + 2, cinematicsSheet(), kPart) && ok;
	ok = parts.Pack.addPackFile(st::kCinematicsImage + 2, cinematicsImage(), kPart) && ok;
	return ok;
}
