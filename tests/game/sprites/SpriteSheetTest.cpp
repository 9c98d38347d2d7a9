/*
 * Exercises ASprite from the sheet file to the recorded 2D draw calls. Most tests start from
 * threeModules(), add the frames or animations they need, write the result to the test folder and
 * construct a sprite from it by name. Because draws() hands over the recorded calls and empties
 * the list, each check sees just the paints made since the previous one. A LogCapture has to exist
 * before the sprite is constructed, or messages logged while loading would be missed.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"

// Sheets made by the writer, painted on the recording 2D driver: where modules land, how flips
// and nesting combine, clipping, finding the sheet and its image, and faulty files.
namespace spritesheettest
{
using Rect = lumora::core::rect<std::int32_t>;

//! One sheet of three 20 x 10 modules (the middle one of kind 5) and a 64 x 16 one.
BspriteWriter threeModules()
{
	// Frame 0 is the row of the three small modules; frames that a test adds are numbered from 1.
	BspriteWriter sheet;
	sheet.addModule({0, 0, 0, 20, 10});
	sheet.addModule({5, 20, 0, 20, 10});
	sheet.addModule({0, 40, 0, 20, 10});
	sheet.addModule({0, 0, 16, 64, 16});
	BspriteWriter::SFrame row;
	row.Modules = {{0, 0, 0, 0}, {1, 20, 0, 0}, {2, 40, 0, 0}};
	sheet.addFrame(row);
	return sheet;
}

TEST_F(SpriteSheetTest, ModulesLandAtTheirOffsetsFlippedNestedAndClipped)
{
	BspriteWriter sheet = threeModules();
	BspriteWriter::SFrame shifted; // frame 1: module 0 at (5, 0)
	shifted.Modules = {{0, 5, 0, 0}};
	sheet.addFrame(shifted);
	BspriteWriter::SFrame nested; // frame 2: frame 1 through (10, 0), its flip toggled
	// With the nested flag set, the first number is a frame index and no longer a module index, so
	// this entry paints frame 1.
	nested.Modules = {{1, 10, 0, ASprite::kNestedFrameFlag | 0x01}};
	sheet.addFrame(nested);
	write("t", sheet);
	ASprite sprite("t.bsprite");
	sprite.setHorizontalOffset(false);
	ASSERT_TRUE(sprite.hasData());
	ASSERT_NE(sprite.getTexture(), nullptr);

	sprite.paintFrame(0, 100, 50, 0);
	auto calls = draws();
	ASSERT_EQ(calls.size(), 2u) << "the kind-5 module is skipped";
	EXPECT_EQ(calls[0].Destination, Rect(100, 50, 120, 60));
	EXPECT_EQ(calls[1].Destination, Rect(140, 50, 160, 60));
	EXPECT_EQ(calls[1].Source, Rect(40, 0, 60, 10));
	EXPECT_FALSE(calls[0].UseAlphaChannel);

	// Under the flip the module's own offset counts leftwards and its width is taken off as well:
	// 100 - 5 - 20 = 75.
	sprite.paintFrame(1, 100, 0, ASprite::kFlipX);
	calls = draws();
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].Destination, Rect(75, 0, 95, 10)) << "x - offset - width";
	EXPECT_EQ(calls[0].Source, Rect(20, 0, 0, 10)) << "mirrored: left and right exchanged";

	// The caller's flip and the entry's flip cancel out, so frame 1 is painted unflipped. The
	// entry's offset of 10 is still added and not mirrored: 100 + 10 + 5 = 115.
	sprite.paintFrame(2, 100, 0, ASprite::kFlipX);
	calls = draws();
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].Destination, Rect(115, 0, 135, 10)) << "the nested frame at x + 10, its flip undone";
	EXPECT_EQ(calls[0].Source, Rect(0, 0, 20, 10));

	// The limit counts from the module's left edge, not from the screen's: 10 + 30 = 40. The
	// destination keeps its full width of 64 and only the clip rectangle is narrower.
	sprite.clipRight = 30;
	sprite.paintModule(3, 10, 20, 0);
	sprite.clipRight = -1;
	calls = draws();
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].Destination, Rect(10, 20, 74, 36));
	EXPECT_TRUE(calls[0].Clipped);
	EXPECT_EQ(calls[0].Clip, Rect(10, 20, 40, 36)) << "only the module's left 30 pixels";

	// Painted at x 0, the module's left edge is the offset itself. The other paints switch the
	// offset off so that their expected coordinates are plain sums.
	sprite.setHorizontalOffset(true);
	sprite.paintModule(0, 0, 0, 0);
	calls = draws();
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].Destination.UpperLeftCorner.X, ASprite::kHorizontalOffset);
}

TEST_F(SpriteSheetTest, TheSheetAndItsImageAreFoundByTheirNames)
{
	write("t", threeModules());
	{
		ASprite sprite("t.bsprite");
		ASSERT_NE(sprite.getTexture(), nullptr) << "t.png after t.bmp was asked for";
		EXPECT_NE(std::string(sprite.getTexture()->getName().c_str()).find("t.png"), std::string::npos);
	}
	// Only the _hi sheet exists, while the image has the plain stem. Both must be found from the
	// name "h.bsprite".
	ASSERT_TRUE(dir.write("h_hi.bsprite", threeModules().build()));
	ASSERT_TRUE(dir.write("h.png", sheetPng()));
	{
		ASprite sprite("h.bsprite");
		EXPECT_TRUE(sprite.hasData()) << "the _hi variant";
		EXPECT_EQ(sprite.getModuleCount(), 4);
		ASSERT_NE(sprite.getTexture(), nullptr) << "the stem stays \"h.\"";
	}
	LogCapture log;
	ASprite none("n.bsprite");
	EXPECT_FALSE(none.hasData());
	// A sprite without data must still accept its setters and paints, and draw nothing.
	none.setHorizontalOffset(false);
	none.paintFrame(0, 0, 0, 0);
	none.paintModule(0, 0, 0, 0);
	EXPECT_TRUE(draws().empty());
	EXPECT_TRUE(log.contains("n.bsprite")) << log.text();
}

TEST_F(SpriteSheetTest, TheDestructorTakesTheSheetTextureOutOfTheManager)
{
	write("t", threeModules());
	lumora::video::CTextureManager& textures = *device.getVideoDriver()->getTextureManager();
	std::string name;
	{
		ASprite sprite("t.bsprite");
		ASSERT_NE(sprite.getTexture(), nullptr);
		// A copy of the text is kept because the texture may be gone once the sprite's block ends.
		name = sprite.getTexture()->getName().c_str();
		EXPECT_NE(textures.getId(name.c_str()), lumora::video::INVALID_ID);
	}
	EXPECT_EQ(textures.getId(name.c_str()), lumora::video::INVALID_ID);
}

TEST_F(SpriteSheetTest, FaultyFilesAreLoggedOnceAndDrawNothingOutsideThem)
{
	struct Case
	{
		const char* what;
		std::function<std::string()> bytes;
		int frame;
		const char* logged;
		//! Draws the two paints may make before the fault stops them.
		std::size_t maxDraws = 0;
	};
	// Overwrites four bytes at the given position with the value, lowest byte first: 1 << 20
	// becomes 00 00 10 00, and -8 becomes F8 FF FF FF.
	const auto patched = [](int at, std::int32_t value) {
		std::string s = threeModules().build();
		for (int i = 0; i < 4; ++i)
			s[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
		return s;
	};
	// Every threeModules() sheet is built alike, so this layout gives the right byte positions for
	// the sheets built inside the cases.
	const BspriteWriter::SLayout layout = threeModules().layout();
	const Case cases[] = {
		{"shorter than its header", [] { return std::string(40, '\0'); }, 0, "shorter than its header"},
		{"frame table past the end", [&] { return patched(40, 1 << 20); }, 0, "outside the file"},
		{"negative offset", [&] { return patched(44, -8); }, 0, "outside the file"},
		{"frame id past its table", [] { return threeModules().build(); }, 7, "frame index"},
		{"module id past its table",
		 [] {
			 BspriteWriter s = threeModules();
			 BspriteWriter::SFrame f;
			 f.Modules = {{40, 0, 0, 0}};
			 s.addFrame(f);
			 return s.build();
		 },
		 1, "module index"},
		{"frame-module range past its table",
		 [&] {
			 std::string s = threeModules().build();
			 s[static_cast<std::size_t>(layout.Frames)] = 9; // nine frame-modules of three
			 return s;
		 },
		 0, "run past"},
		{"a frame naming itself beside a module",
		 [] {
			 // Module 0 is valid and comes before the faulty entry, yet no draw is allowed: the
			 // fault has to be found before anything of the frame is painted.
			 BspriteWriter s = threeModules();
			 BspriteWriter::SFrame f;
			 f.Modules = {{0, 0, 0, 0}, {1, 10, 0, ASprite::kNestedFrameFlag}};
			 s.addFrame(f);
			 return s.build();
		 },
		 1, "names itself"},
		{"frames nesting nine deep",
		 [] {
			 BspriteWriter s = threeModules();
			 // Frames 1 to 10 form a chain in which each names the next, nine steps from frame 1
			 // to frame 10. The last one drops its nested entry, since frame 11 does not exist and
			 // would be a second fault.
			 for (int f = 1; f <= 10; ++f)
			 {
				 BspriteWriter::SFrame nest;
				 nest.Modules = {{0, 0, 0, 0}, {static_cast<std::uint16_t>(f + 1), 0, 0, ASprite::kNestedFrameFlag}};
				 if (f == 10)
					 nest.Modules.pop_back();
				 s.addFrame(nest);
			 }
			 return s.build();
		 },
		 1, "nest deeper than 8"},
		{"a frame painting 70 frames of 70 modules",
		 [] {
			 BspriteWriter s = threeModules();
			 BspriteWriter::SFrame wide, nest;
			 // Frame 2 paints frame 1 seventy times, 70 * 70 = 4900 modules, which passes the
			 // limit although the nesting is shallow. This fault shows up only while painting, so
			 // each of the two paints may draw up to the limit.
			 wide.Modules.assign(70, {3, 0, 0, 0});
			 nest.Modules.assign(70, {1, 0, 0, ASprite::kNestedFrameFlag});
			 s.addFrame(wide);
			 s.addFrame(nest);
			 return s.build();
		 },
		 2, "more than 4096", 2 * ASprite::kMaxFrameModuleVisits},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(dir.write("f.bsprite", c.bytes()));
		ASSERT_TRUE(dir.write("f.png", sheetPng()));
		LogCapture log(lumora::ELL_ERROR);
		ASprite sprite("f.bsprite");
		sprite.setHorizontalOffset(false);
		sprite.paintFrame(c.frame, 0, 0, 0);
		// The second paint meets the same fault again; the single log line expected below shows
		// that it is not reported twice.
		sprite.paintFrame(c.frame, 0, 0, 0);
		EXPECT_LE(draws().size(), c.maxDraws);
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
		EXPECT_EQ(log.lines().size(), 1u) << "once per sheet: " << log.text();
	}
	// A sheet without its image still loads its data, but has nothing to draw from.
	LogCapture log;
	ASSERT_TRUE(dir.write("i.bsprite", threeModules().build()));
	ASprite imageless("i.bsprite");
	EXPECT_TRUE(imageless.hasData());
	EXPECT_EQ(imageless.getTexture(), nullptr);
	imageless.paintFrame(0, 0, 0, 0);
	EXPECT_TRUE(draws().empty());
	EXPECT_TRUE(log.contains("no sheet image")) << log.text();
}

TEST_F(SpriteSheetTest, AnimationTimesPickTheirFrames)
{
	BspriteWriter sheet = threeModules();
	// The middle numbers are durations, 3 + 2 + 5 = 10, so the entries begin at times 0, 3 and 5.
	// From time 10 on, the last entry is held instead of starting over.
	sheet.addAnimation({{0, 3, 0}, {0, 2, 0}, {0, 5, 0}});
	sheet.addAnimation({});
	write("a", sheet);
	ASprite sprite("a.bsprite");
	EXPECT_EQ(sprite.getAnimDuration(0), 10);
	EXPECT_EQ(sprite.getAnimDuration(1), 0);
	EXPECT_EQ(sprite.getAFrameAt(1, 0), -1);
	const int expected[] = {0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2};
	for (int t = 0; t < 12; ++t)
		EXPECT_EQ(sprite.getAFrameAt(0, t), expected[t]) << "t " << t;
	EXPECT_EQ(sprite.getAFrameAt(0, 1000), 2);
	// All three entries show frame 0, which sets the entry's index (2) apart from the frame it
	// shows (0). An index past the last entry gives -1.
	EXPECT_EQ(sprite.getAFrameFrame(0, 2), 0);
	EXPECT_EQ(sprite.getAFrameFrame(0, 3), -1);
}
} // namespace spritesheettest
