/*
 * Paints single frames of a sprite sheet and checks both ends of the recorded draw. The
 * destination rectangle is compared with the layout's constants, and the source rectangle is used
 * to look up pixels in a separately decoded copy of the sheet's image. The fixture first writes
 * the pack's files into the test's directory, and only then can a test open the sheet or an image
 * from there. Each sheet has its horizontal offset switched off, as the layout's places hold only
 * without it. The map images have no frames and are probed pixel by pixel.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game/SamplePackFixture.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "samplepack/HudSheetLayout.h"
#include "samplepack/MenuMovieLayout.h"

// The pack's HUD sheet read through the game's sheet reader and painted on the recording 2D
// driver, and its map images read through the image loaders: every id the HUD asks for, the
// probed frames at their design places in their colours.
namespace hudsheetpacktest
{
namespace hs = hud_sheet;
using Rect = lumora::core::rect<std::int32_t>;
using lumora::video::SColor;

struct HudSheetPack : spritesheettest::SpriteSheetTest
{
	HudSheetPack()
	{
		// The files are written without the first two characters of their names, so one like
		// ./huds.png lands as huds.png. EXPECT is used because a fatal assertion returns from its
		// function, which a constructor does not allow.
		for (const char* name : {hs::kSheetFile, hs::kSheetImage, hs::kCityMap.File, hs::kPrisonMap.File})
			EXPECT_TRUE(dir.write(name + 2, samplePackBytes(name))) << name;
	}
	boost::intrusive_ptr<lumora::video::CImage> image(const char* name)
	{
		// An image that cannot be loaded comes back as null, which the tests assert on before they
		// read a pixel.
		const auto loaded = device.getVideoDriver()->getTextureManager()->createImageFromFile(name);
		// Level 0 in one format whatever the loader made of the file (a palette, RGBA).
		return loaded ? new lumora::video::CImage(lumora::video::A8R8G8B8, loaded) : nullptr;
	}
	//! The single draw of painting a frame at (0, 0) with the horizontal offset off.
	capture::Capture2DDriver::SCall paintOnce(ASprite& sheet, int frame, int animation = -1)
	{
		// Takes away whatever was recorded before, since otherwise earlier draws would be counted
		// with this one.
		draws();
		// An animation of 0 or more wins and frame is then ignored, and the first frame of that
		// animation is painted.
		if (animation >= 0)
			sheet.paintAFrame(animation, 0, 0, 0, 0);
		else
			sheet.paintFrame(frame, 0, 0, 0);
		const auto calls = draws();
		EXPECT_EQ(calls.size(), 1u) << "frame " << frame << " animation " << animation;
		// An empty call is returned when nothing was drawn, so the caller's comparisons fail
		// instead of indexing an empty list.
		return calls.empty() ? capture::Capture2DDriver::SCall{} : calls[0];
	}
};

//! within: the map images' loader keeps 5 or 6 bits a channel.
void expectColour(SColor got, const std::uint8_t* want, int channels, const std::string& what, int within = 0)
{
	// The channels are widened to int so that the difference can be negative. The tolerance
	// applies to the colours alone: alpha is compared exactly, and only when four channels are
	// asked for.
	EXPECT_NEAR(int(got.getRed()), want[0], within) << what;
	EXPECT_NEAR(int(got.getGreen()), want[1], within) << what;
	EXPECT_NEAR(int(got.getBlue()), want[2], within) << what;
	if (channels == 4)
	{
		EXPECT_EQ(got.getAlpha(), want[3]) << what;
	}
}

// A channel cut to 5 bits loses its low three, at most 7, so a tolerance of 8 covers it.
constexpr int kLoaderError = 8;

// The right and bottom edges are exclusive: a box at X 10 with width 20 ends at 30, and its last
// column is 29.
Rect rectOf(const hs::SBox& b) { return Rect(b.X, b.Y, b.X + b.Width, b.Y + b.Height); }

TEST_F(HudSheetPack, HasEveryIdAndTheProbedFramesAtTheirPlacesInTheirColours)
{
	ASprite sheet("huds.bsprite");
	sheet.setHorizontalOffset(false);
	ASSERT_TRUE(sheet.hasData());
	ASSERT_NE(sheet.getTexture(), nullptr);
	// The sheet may hold more than the named frames and animations, but not fewer.
	ASSERT_GE(sheet.getFrameCount(), hs::kNamedFrames);
	ASSERT_GE(sheet.getAnimationCount(), hs::kNamedAnimations);
	for (int f = 0; f < hs::kNamedFrames; ++f)
		EXPECT_GE(sheet.getFrameModuleCount(f), 1) << "frame " << f;
	for (int a = 0; a < hs::kNamedAnimations; ++a)
		EXPECT_GE(sheet.getAFrameCount(a), 1) << "animation " << a;
	const auto pixels = image("./huds.png");
	ASSERT_TRUE(pixels);

	for (const hs::SFlatFrame& f : hs::kFlatFrames)
	{
		const auto call = paintOnce(sheet, f.Frame);
		EXPECT_EQ(call.Destination, rectOf(f.Box)) << "frame " << f.Frame;
		const Rect& s = call.Source;
		// Two opposite corners of the source are sampled. The lower right one is exclusive, hence
		// the - 1, without which the probe would read the neighbouring pixel.
		for (const auto& [u, v] : {std::pair{s.UpperLeftCorner.X, s.UpperLeftCorner.Y},
								   std::pair{s.LowerRightCorner.X - 1, s.LowerRightCorner.Y - 1}})
			expectColour(pixels->getPixel(static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(v)), f.Colour, 4,
						 "frame " + std::to_string(f.Frame));
	}

	const hs::SFlatFrame& w = hs::kMinimapWindow;
	const auto window = paintOnce(sheet, w.Frame);
	EXPECT_EQ(window.Destination, rectOf(w.Box));
	// Offsets count from the window's own corner in the sheet, so the probes do not depend on
	// where the frame is stored.
	const auto at = [&](std::int32_t u, std::int32_t v) {
		return pixels->getPixel(static_cast<std::uint32_t>(window.Source.UpperLeftCorner.X + u),
								static_cast<std::uint32_t>(window.Source.UpperLeftCorner.Y + v));
	};
	// With a border e wide, column e - 1 is the last of the border and column e the first of the
	// inside, so the pair fixes the width exactly.
	const std::int32_t e = hs::kMinimapBorder;
	expectColour(at(0, 0), w.Colour, 4, "the border's corner");
	expectColour(at(e - 1, w.Box.Height / 2), w.Colour, 4, "the border's inner edge");
	EXPECT_EQ(at(e, w.Box.Height / 2).getAlpha(), 0u) << "the inside is transparent";
	EXPECT_EQ(at(w.Box.Width / 2, w.Box.Height / 2).getAlpha(), 0u);

	// The animations come in two runs of kStarCount, first the normal stars and then the evading
	// ones. The remainder gives the place in the row: i = kStarCount + 2 is drawn where i = 2 is,
	// but in the other colour.
	for (int i = 0; i < 2 * hs::kStarCount; ++i)
	{
		const int n = i % hs::kStarCount;
		const auto call = paintOnce(sheet, -1, hs::kStarAnimation + i);
		const hs::SBox box = {hs::kStarX + hs::kStarStep * n, hs::kStarY, hs::kStarSize, hs::kStarSize};
		EXPECT_EQ(call.Destination, rectOf(box)) << "star animation " << hs::kStarAnimation + i;
		expectColour(pixels->getPixel(static_cast<std::uint32_t>(call.Source.UpperLeftCorner.X),
									  static_cast<std::uint32_t>(call.Source.UpperLeftCorner.Y)),
					 i < hs::kStarCount ? hs::kStarColour : hs::kEvadingStarColour, 4, "star " + std::to_string(i));
	}
}

TEST_F(HudSheetPack, MoneyGlyphsAreTheFontAtTwiceItsSizeInTheirStylesColours)
{
	ASprite sheet("huds.bsprite");
	sheet.setHorizontalOffset(false);
	const auto pixels = image("./huds.png");
	ASSERT_TRUE(sheet.hasData() && pixels);
	for (const hs::SGlyphSet& set : hs::kGlyphSets)
	{
		// One pixel of the small font within a frame, and whether it must be inked or clear.
		struct Probe
		{
			int Frame;
			std::int32_t U, V; // a font pixel: ink where the glyph has '#'
			bool Ink;
		};
		// '1': ".##.." on row 1 and "..#.." on row 0; ',' ink only low; '$' "..#.." on row 0.
		const Probe probes[] = {{set.Digits + 1, 2, 0, true},    {set.Digits + 1, 0, 0, false}, {set.Digits + 1, 1, 1, true},
								{set.Sign, 2, 0, true},          {set.Sign, 0, 0, false},       {set.Comma, 2, 6, true},
								{set.Comma, 2, 0, false},        {set.FullStop, 1, 5, true},    {set.Digits + 8, 0, 1, true}};
		for (const Probe& p : probes)
		{
			const auto call = paintOnce(sheet, p.Frame);
			EXPECT_EQ(call.Destination, Rect(0, 0, hs::kGlyphWidth, hs::kGlyphHeight)) << "frame " << p.Frame;
			// Each font pixel becomes a square block in the sheet, and every pixel of the block is
			// checked. At twice the size, font pixel (2, 0) covers columns 4 and 5 of rows 0 and
			// 1.
			for (std::int32_t dv = 0; dv < hs::kGlyphScale; ++dv)
				for (std::int32_t du = 0; du < hs::kGlyphScale; ++du)
				{
					const SColor c = pixels->getPixel(
						static_cast<std::uint32_t>(call.Source.UpperLeftCorner.X + p.U * hs::kGlyphScale + du),
						static_cast<std::uint32_t>(call.Source.UpperLeftCorner.Y + p.V * hs::kGlyphScale + dv));
					const std::string what = "frame " + std::to_string(p.Frame) + " font pixel (" + std::to_string(p.U) + ", " +
											 std::to_string(p.V) + ")";
					// A clear pixel is judged by its alpha alone, because its colour cannot be
					// seen.
					if (p.Ink)
						expectColour(c, set.Colour, 4, what);
					else
						EXPECT_EQ(c.getAlpha(), 0u) << what;
				}
		}
		// A negative Icon means that the set has none.
		if (set.Icon >= 0)
		{
			EXPECT_EQ(paintOnce(sheet, set.Icon).Destination, Rect(0, 0, hs::kGlyphWidth, hs::kGlyphHeight));
		}
	}
}

TEST_F(HudSheetPack, OtherFramesStayClearOfTheProbedOnes)
{
	ASprite sheet("huds.bsprite");
	sheet.setHorizontalOffset(false);
	ASSERT_TRUE(sheet.hasData());
	// The places whose colours must not be covered by another frame. The stars are taken as one
	// strip across their whole row.
	Rect probed[] = {rectOf(hs::kJoystickBase.Box), rectOf(hs::kFireButton.Box), rectOf(hs::kAccelerateC.Box),
					 rectOf(hs::kMinimapWindow.Box),
					 Rect(hs::kStarX, hs::kStarY, hs::kStarX + hs::kStarStep * hs::kStarCount, hs::kStarY + hs::kStarSize),
					 // the money total's and the change popup's rows
					 Rect(0, 97, 200, 97 + hs::kGlyphHeight), Rect(0, 115, 200, 115 + hs::kGlyphHeight)};
	for (int f = 0; f < hs::kNamedFrames; ++f)
	{
		bool known = f == hs::kMinimapWindow.Frame;
		for (const hs::SFlatFrame& k : hs::kFlatFrames)
			known = known || k.Frame == f;
		// Relies on each set's frames being numbered in one unbroken run from its sign up to its
		// icon, or up to the full stop when there is no icon. A frame numbered inside that run
		// would be skipped unchecked.
		for (const hs::SGlyphSet& set : hs::kGlyphSets)
			known = known || (f >= set.Sign && f <= (set.Icon >= 0 ? set.Icon : set.FullStop));
		if (known)
			continue;
		const auto call = paintOnce(sheet, f);
		for (const Rect& p : probed)
			EXPECT_FALSE(call.Destination.isRectCollided(p)) << "frame " << f;
	}
}

// The boxes the messages play round their HUD text fields: the last opening frame holds the field
// with the margins, the closing animation runs the same frames back, and the objective's full box
// stays clear of the minimap's border and the stars, which the runs probe while it shows.
TEST_F(HudSheetPack, MessageBoxesGrowRoundTheirFieldsAndShrinkBack)
{
	ASprite sheet("huds.bsprite");
	sheet.setHorizontalOffset(false);
	const auto pixels = image("./huds.png");
	ASSERT_TRUE(sheet.hasData() && pixels);
	for (const hs::SMessageBox& m : hs::kMessageBoxes)
	{
		SCOPED_TRACE("slot " + std::to_string(m.Slot));
		for (const int animation : {m.Open, m.Close})
		{
			ASSERT_EQ(sheet.getAFrameCount(animation), hs::kMessageBoxSteps) << "animation " << animation;
			// The duration counts ticks, with each step held for the same number of them.
			EXPECT_EQ(sheet.getAnimDuration(animation), hs::kMessageBoxSteps * hs::kMessageBoxTicks) << "animation " << animation;
			for (int i = 0; i < hs::kMessageBoxSteps; ++i)
			{
				// Steps run from 1, the smallest box, to kMessageBoxSteps, the full one. Opening
				// frame 0 is step 1, while closing frame 0 is the full box and its last frame is
				// step 1 again.
				const int step = animation == m.Open ? i + 1 : hs::kMessageBoxSteps - i;
				draws();
				sheet.paintAFrame(animation, i, 0, 0, 0);
				const auto calls = draws();
				ASSERT_EQ(calls.size(), 1u) << "animation " << animation << " frame " << i;
				EXPECT_EQ(calls[0].Destination, rectOf(hs::messageBox(m, step))) << "animation " << animation << " frame " << i;
				const Rect& s = calls[0].Source;
				for (const auto& [u, v] : {std::pair{s.UpperLeftCorner.X, s.UpperLeftCorner.Y},
										   std::pair{s.LowerRightCorner.X - 1, s.LowerRightCorner.Y - 1}})
					expectColour(pixels->getPixel(static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(v)), hs::kMessageBoxColour, 4,
								 "animation " + std::to_string(animation));
			}
		}
		// The field comes from the menu movie's layout and the box from the HUD sheet's, so this
		// is where a change to only one of them shows.
		const menu_layout::SRect field = menu_layout::kHudFields[m.Slot].Box;
		const Rect full = rectOf(hs::messageBox(m, hs::kMessageBoxSteps));
		const Rect around(field.X0 - hs::kMessageBoxMarginX, field.Y0 - hs::kMessageBoxMarginY, field.X1 + hs::kMessageBoxMarginX,
						  field.Y1 + hs::kMessageBoxMarginY);
		// A box that is not fitted stays where the sheet puts it and must match the field with its
		// margins exactly. A fitted one is moved sideways at run time, so only its width and its
		// top and bottom can be compared directly.
		if (!m.Fitted)
		{
			EXPECT_EQ(full, around);
			continue;
		}
		// The HUD moves the fitted box to text width + (left - right of the opening's first frame) + 100:
		// at every text width the field holds, the box covers the left-aligned text and ends just past it.
		EXPECT_EQ(full.getWidth(), around.getWidth());
		EXPECT_EQ(full.UpperLeftCorner.Y, around.UpperLeftCorner.Y);
		EXPECT_EQ(full.LowerRightCorner.Y, around.LowerRightCorner.Y);
		EXPECT_EQ(menu_layout::kHudFields[m.Slot].Align, 0) << "the text starts at the field's left";
		const ASprite::SFrameRect first = sheet.getAFrameRect(m.Open, 0);
		// No text, a middling width and the widest that fits. At the widest, the right edge
		// expected below is X0 + (width - margin) + margin, which is the field's own right edge.
		for (const int width : {0, 120, field.width() - hs::kFittedMarginRight})
		{
			// The first frame's left minus its right is its width taken negatively, so a wider
			// first frame moves the origin further left.
			const int origin = width + (first.Left - first.Right) + hs::kFittedHudMargin;
			EXPECT_EQ(origin, hs::fittedOrigin(width));
			// The box may begin left of the text but not right of it, while the right edge must
			// match exactly.
			EXPECT_LE(origin + full.UpperLeftCorner.X, field.X0) << "text width " << width;
			EXPECT_EQ(origin + full.LowerRightCorner.X, field.X0 + width + hs::kFittedMarginRight) << "text width " << width;
		}
	}
	const Rect objective = rectOf(hs::messageBox(hs::kObjectiveBox, hs::kMessageBoxSteps));
	EXPECT_FALSE(objective.isRectCollided(rectOf(hs::kMinimapWindow.Box)));
	EXPECT_FALSE(objective.isRectCollided(Rect(hs::kStarX, hs::kStarY, hs::kStarX + hs::kStarStep * hs::kStarCount, hs::kStarY + hs::kStarSize)));
}

TEST_F(HudSheetPack, MapImagesHaveTheirSizesGridAndStreets)
{
	const auto city = image(hs::kCityMap.File);
	ASSERT_TRUE(city);
	EXPECT_EQ(city->getDimension(), lumora::core::dimension2d<int>(1024, 1024));
	namespace st = sample_town;
	// Half a road's width from the avenue's west side is the middle of the carriageway. Half a
	// road period from it is used as a point inside the block.
	const std::int32_t roadColumn = hs::mapColumn(hs::kCityMap, st::avenueWest(1) + st::kRoadWidth / 2);
	const std::int32_t blockRow = hs::mapRow(hs::kCityMap, st::streetSouth(1) + st::kRoadPeriod / 2);
	const std::int32_t blockColumn = hs::mapColumn(hs::kCityMap, st::avenueWest(1) + st::kRoadPeriod / 2);
	// A probe that fell on a grid line could show the grid's colour instead of the street's or the
	// ground's, so the computed row and column must lie off the grid.
	ASSERT_NE(blockRow % hs::kMapGridStep, 0);
	ASSERT_NE(blockColumn % hs::kMapGridStep, 0);
	// Column 64 and row 960, which is 15 * 64, are expected on grid lines, and 10 and 1023 off
	// them. The last three probes take a street in each direction and the block between.
	struct Case
	{
		std::int32_t X, Y;
		const std::uint8_t* Colour;
	} cases[] = {{10, 10, hs::kMapGround},
				 {64, 10, hs::kMapGrid},
				 {10, 960, hs::kMapGrid},
				 {1023, 1023, hs::kMapGround},
				 {roadColumn, blockRow, hs::kMapStreet},
				 {blockColumn, hs::mapRow(hs::kCityMap, st::streetSouth(2) + st::kRoadWidth / 2), hs::kMapStreet},
				 {blockColumn, blockRow, hs::kMapGround}};
	for (const Case& c : cases)
		expectColour(city->getPixel(static_cast<std::uint32_t>(c.X), static_cast<std::uint32_t>(c.Y)), c.Colour, 3,
					 "city (" + std::to_string(c.X) + ", " + std::to_string(c.Y) + ")", kLoaderError);

	const auto prison = image(hs::kPrisonMap.File);
	ASSERT_TRUE(prison);
	EXPECT_EQ(prison->getDimension(), lumora::core::dimension2d<int>(64, 64));
	// The corner pixel must belong to the wall and the middle of the 64 by 64 image to the floor.
	expectColour(prison->getPixel(0, 0), hs::kPrisonWallColour, 3, "the wall", kLoaderError);
	expectColour(prison->getPixel(32, 32), hs::kPrisonFloor, 3, "the floor", kLoaderError);
}
} // namespace hudsheetpacktest
