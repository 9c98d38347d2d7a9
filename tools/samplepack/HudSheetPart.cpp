// The HUD area: the touch HUD's sheet "huds.bsprite" over "huds.png" and the map images the
// minimap and the full map draw, as HudSheetLayout.h lays them out.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "HudSheetLayout.h"
#include "PackParts.h"
#include "builtinfont/FontGlyphs.h"
#include "fixtures/BmpWriter.h"
#include "fixtures/BspriteWriter.h"
#include "fixtures/ImageFixtures.h"

// Named after the file: the pack's sources share unity batches.
namespace hudsheetpart
{
namespace hs = hud_sheet;

// Paints one 512-pixel-square picture for the touch HUD, records which rectangles of it make up
// which frames and animations, and draws two palette maps beside it. buildSheet drives a
// SheetBuilder: each piece is painted as a module, its id goes into a numbered frame, and
// animations refer to frames by number. Frames wait in the builder until sheetBytes hands them
// over, so an animation may name a frame that is filled in later. addHudSheetPart builds first,
// checks the picture's height, and only then adds the four files to the pack.
constexpr const char* kPart = "HUD";
constexpr std::int32_t kImageWidth = 512;
constexpr std::int32_t kGutter = 2; // transparent pixels between modules, so filtering never bleeds

using Rgba = std::vector<std::vector<std::uint8_t>>;

//! The sheet image and its modules, placed left to right in rows as they are added.
class SheetBuilder
{
public:
	//! A module of the given size whose pixels paint fills; answers its id.
	template <typename Paint>
	int add(std::int32_t width, std::int32_t height, Paint paint)
	{
		// Starts a new row when the module and its right gutter would pass the edge. From x = 2 a
		// width of 508 just fits, since 2 + 508 + 2 = 512, so that is the widest module a row can
		// hold.
		if (x + width + kGutter > kImageWidth)
		{
			x = kGutter;
			y += rowHeight + kGutter;
			rowHeight = 0;
		}
		// The rows must exist before the loop copies into them. The gutter below the module is
		// counted too, so fits() also demands that margin at the bottom.
		grow(y + height + kGutter);
		for (std::int32_t v = 0; v < height; ++v)
			for (std::int32_t u = 0; u < width; ++u)
			{
				// Starts transparent, so a paint function only has to write where it wants ink.
				std::uint8_t c[4] = {0, 0, 0, 0};
				paint(u, v, c);
				std::memcpy(&pixels[static_cast<std::size_t>(y + v)][static_cast<std::size_t>(x + u) * 4], c, 4);
			}
		const int id = sheet.addModule({0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
										static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)});
		x += width + kGutter;
		rowHeight = std::max(rowHeight, height);
		return id;
	}
	int addFlat(std::int32_t width, std::int32_t height, const std::uint8_t (&colour)[4])
	{
		return add(width, height, [&](std::int32_t, std::int32_t, std::uint8_t(&c)[4]) { std::memcpy(c, colour, 4); });
	}
	//! A frame of one module at (x, y).
	void frame(int id, int module, std::int32_t atX, std::int32_t atY)
	{
		// Frames can be filled in any order: the list grows up to the id, and ids that are never
		// filled stay empty frames. A second call with the same id adds another module to that
		// frame.
		while (static_cast<int>(frames.size()) <= id)
			frames.emplace_back();
		frames[static_cast<std::size_t>(id)].Modules.push_back(
			{static_cast<std::uint16_t>(module), static_cast<std::int16_t>(atX), static_cast<std::int16_t>(atY), 0});
	}
	std::string sheetBytes()
	{
		// Index order matters, because the animations name a frame by its place in this list.
		// Clearing afterwards keeps a second call from adding the same frames twice.
		for (const BspriteWriter::SFrame& f : frames)
			sheet.addFrame(f);
		frames.clear();
		return sheet.build();
	}
	std::string imageBytes() const
	{
		// Square: the texture manager takes no other shape.
		const std::int32_t height = kImageWidth;
		// Pads a copy with transparent rows up to 512. The resize would cut off anything taller,
		// so fits() has to hold before this is called.
		Rgba rows = pixels;
		rows.resize(static_cast<std::size_t>(height), std::vector<std::uint8_t>(kImageWidth * 4, 0));
		const auto bytes = image_fixtures::png(kImageWidth, static_cast<std::uint32_t>(height), 8, 6, rows);
		return std::string(bytes.begin(), bytes.end());
	}
	//! Whether every module lies inside the square image.
	bool fits() const { return static_cast<std::int32_t>(pixels.size()) <= kImageWidth; }
	BspriteWriter sheet;
	std::vector<BspriteWriter::SFrame> frames;

private:
	void grow(std::int32_t rows)
	{
		if (static_cast<std::int32_t>(pixels.size()) < rows)
			pixels.resize(static_cast<std::size_t>(rows), std::vector<std::uint8_t>(kImageWidth * 4, 0));
	}
	Rgba pixels;
	// Top left corner of the next module, and the height of the tallest one in the current row,
	// which decides where the next row starts.
	std::int32_t x = kGutter, y = kGutter, rowHeight = 0;
};

//! A glyph of the builtin font at the sheet's glyph scale, ink in the colour on transparency.
int addGlyph(SheetBuilder& b, char code, const std::uint8_t (&colour)[4])
{
	const char* const* glyph = font_glyphs::kGlyphs[code - font_glyphs::kFirstCode];
	return b.add(hs::kGlyphWidth, hs::kGlyphHeight, [&](std::int32_t u, std::int32_t v, std::uint8_t(&c)[4]) {
		// Each font cell becomes a square of kGlyphScale pixels: at a scale of 3, u = 7 falls in
		// column 2. A font row that is null or too short reads as blank.
		const int row = v / hs::kGlyphScale, column = u / hs::kGlyphScale;
		const char* line = glyph[row];
		if (line != nullptr && static_cast<int>(std::strlen(line)) > column && line[column] == '#')
			std::memcpy(c, colour, 4);
	});
}

//! A message box's opening animation runs its frames up, the closing one down.
void addMessageAnimation(SheetBuilder& b, int animation)
{
	for (const hs::SMessageBox& m : hs::kMessageBoxes)
		if (animation == m.Open || animation == m.Close)
		{
			std::vector<BspriteWriter::SAnimationFrame> frames;
			for (int i = 0; i < hs::kMessageBoxSteps; ++i)
			{
				// Closing mirrors the step: with 4 steps, i = 0, 1, 2, 3 picks 3, 2, 1, 0, so both
				// animations share one run of frames.
				const int step = animation == m.Open ? i : hs::kMessageBoxSteps - 1 - i;
				frames.push_back({static_cast<std::uint16_t>(m.FirstFrame + step), hs::kMessageBoxTicks, 0});
			}
			b.sheet.addAnimation(frames);
			return;
		}
}

void buildSheet(SheetBuilder& b)
{
	for (const hs::SFlatFrame& f : hs::kFlatFrames)
		b.frame(f.Frame, b.addFlat(f.Box.Width, f.Box.Height, f.Colour), f.Box.X, f.Box.Y);
	const hs::SFlatFrame& w = hs::kMinimapWindow;
	const int window = b.add(w.Box.Width, w.Box.Height, [&](std::int32_t u, std::int32_t v, std::uint8_t(&c)[4]) {
		const std::int32_t e = hs::kMinimapBorder;
		if (u < e || v < e || u >= w.Box.Width - e || v >= w.Box.Height - e)
			std::memcpy(c, w.Colour, 4);
	});
	b.frame(w.Frame, window, w.Box.X, w.Box.Y);

	static const char kDigits[] = "0123456789";
	for (const hs::SGlyphSet& set : hs::kGlyphSets)
	{
		// The colour is baked into the pixels, so each set needs its own modules for the same
		// characters.
		const auto put = [&](int frame, char code) { b.frame(frame, addGlyph(b, code, set.Colour), 0, 0); };
		put(set.Sign, '$');
		for (int d = 0; d < 10; ++d)
			put(set.Digits + d, kDigits[d]);
		put(set.Comma, ',');
		put(set.FullStop, '.');
		if (set.Icon >= 0)
			put(set.Icon, set.IconGlyph);
	}

	for (int frame = 0; frame < hs::kNamedFrames; ++frame)
		if (!hs::drawnApart(frame))
		{
			const std::uint8_t colour[4] = {hs::fillerChannel(frame, 37), hs::fillerChannel(frame, 91), hs::fillerChannel(frame, 53), 255};
			const hs::SBox box = hs::fillerFrameBox(frame);
			b.frame(frame, b.addFlat(box.Width, box.Height, colour), box.X, box.Y);
		}

	// The stars' frames, then one frame for each other animation.
	const int star = b.addFlat(hs::kStarSize, hs::kStarSize, hs::kStarColour);
	// All stars of a set share one module; only the x offset of their frames differs.
	const int evading = b.addFlat(hs::kStarSize, hs::kStarSize, hs::kEvadingStarColour);
	for (int set = 0; set < 2; ++set)
		for (int i = 0; i < hs::kStarCount; ++i)
			b.frame(hs::kStarFrame + set * hs::kStarCount + i, set == 0 ? star : evading, hs::kStarX + hs::kStarStep * i, hs::kStarY);
	// Advances only for animations that reach the end of the loop; star and message animations
	// have frames of their own and take none from here.
	int next = hs::kAnimationFrame;
	// Adds the animations in number order, since addAnimation is given no number: leaving one out
	// would shift those that follow.
	for (int animation = 0; animation < hs::kNamedAnimations; ++animation)
	{
		if (animation >= hs::kStarAnimation && animation < hs::kEvadingStarAnimation + hs::kStarCount)
		{
			// One subtraction serves both star sets, which relies on the evading animations
			// following the plain ones directly, just as their frames do.
			const int frame = hs::kStarFrame + (animation - hs::kStarAnimation);
			b.sheet.addAnimation({{static_cast<std::uint16_t>(frame), 1, 0}});
			continue;
		}
		if (hs::isMessageAnimation(animation))
		{
			addMessageAnimation(b, animation);
			continue;
		}
		if (animation == hs::kRestartButtonAnimation)
		{
			const hs::SBox& box = hs::kRestartButtonBox;
			b.frame(next, b.addFlat(box.Width, box.Height, hs::kRestartButtonColour), box.X, box.Y);
		}
		else
		{
			const std::uint8_t colour[4] = {hs::fillerChannel(animation, 29), hs::fillerChannel(animation, 71),
											hs::fillerChannel(animation, 113), 255};
			b.frame(next, b.addFlat(hs::kFillerSize, hs::kFillerSize, colour), -hs::kFillerSize / 2, -hs::kFillerSize / 2);
		}
		b.sheet.addAnimation({{static_cast<std::uint16_t>(next), 1, 0}});
		++next;
	}
	// The message animations already name these frames. Step counts from 1 here and from 0 there,
	// so FirstFrame + 0 shows the box at step 1.
	for (const hs::SMessageBox& m : hs::kMessageBoxes)
		for (int step = 1; step <= hs::kMessageBoxSteps; ++step)
		{
			const hs::SBox box = hs::messageBox(m, step);
			b.frame(m.FirstFrame + step - 1, b.addFlat(box.Width, box.Height, hs::kMessageBoxColour), box.X, box.Y);
		}
}

std::uint32_t rgb(const std::uint8_t (&c)[3])
{
	return (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
}

std::string rle8(bmp_writer::Picture rows, std::vector<std::uint32_t> palette)
{
	bmp_writer::SBmp bmp;
	bmp.Bits = 8;
	// Compression 1 is run-length coding for 8-bit BMPs, so the pixels are palette indices and not
	// colours.
	bmp.Compression = 1;
	bmp.Palette = std::move(palette);
	bmp.Pixels = std::move(rows);
	const auto bytes = bmp_writer::write(bmp);
	return std::string(bytes.begin(), bytes.end());
}

std::string cityMap()
{
	const std::int32_t side = hs::kCityMap.Side;
	bmp_writer::Picture rows(static_cast<std::size_t>(side), std::vector<std::uint32_t>(static_cast<std::size_t>(side), 0));
	for (std::int32_t row = 0; row < side; ++row)
		for (std::int32_t column = 0; column < side; ++column)
		{
			// The ink is an index into the palette passed below: 0 ground, 1 grid, 2 street. The
			// road test comes last, so a road covers any grid line under it.
			std::uint32_t ink = row % hs::kMapGridStep == 0 || column % hs::kMapGridStep == 0 ? 1u : 0u;
			if (hs::onTownRoad(column, row))
				ink = 2;
			rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ink;
		}
	return rle8(std::move(rows), {rgb(hs::kMapGround), rgb(hs::kMapGrid), rgb(hs::kMapStreet)});
}

std::string prisonMap()
{
	const std::int32_t side = hs::kPrisonMap.Side, e = hs::kPrisonWall;
	bmp_writer::Picture rows(static_cast<std::size_t>(side), std::vector<std::uint32_t>(static_cast<std::size_t>(side), 0));
	for (std::int32_t row = 0; row < side; ++row)
		for (std::int32_t column = 0; column < side; ++column)
			rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
				row < e || column < e || row >= side - e || column >= side - e ? 1u : 0u;
	return rle8(std::move(rows), {rgb(hs::kPrisonFloor), rgb(hs::kPrisonWallColour)});
}
} // namespace hudsheetpart

bool addHudSheetPart(SPackParts& parts)
{
	using namespace hudsheetpart;
	SheetBuilder builder;
	buildSheet(builder);
	if (!builder.fits())
	{
		std::fprintf(stderr, "samplepack: %s outgrows its %d-pixel image\n", hs::kSheetImage + 2, kImageWidth);
		return false;
	}
	// The + 2 leaves the first two characters of the constant out of the name stored in the pack.
	bool ok = parts.Pack.addPackFile(hs::kSheetFile + 2, builder.sheetBytes(), kPart);
	// The call stands left of "&& ok", so an earlier failure does not keep the later files from
	// being added, yet the result stays false.
	ok = parts.Pack.addPackFile(hs::kSheetImage + 2, builder.imageBytes(), kPart) && ok;
	ok = parts.Pack.addPackFile(hs::kCityMap.File + 2, cityMap(), kPart) && ok;
	ok = parts.Pack.addPackFile(hs::kPrisonMap.File + 2, prisonMap(), kPart) && ok;
	return ok;
}
