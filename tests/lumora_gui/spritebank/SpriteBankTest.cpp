/*
 * Checks how a sprite bank chooses and draws a sprite's frame, and how it holds its textures.
 * Sprites refer to textures and rectangles by index, so a draw passes from sprite to frame to both
 * tables, and a gap at any stage must end it quietly. The fixture's recorder catches what reaches
 * the driver, and the tests read the chosen frame back from the source rectangle of the last
 * record.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GUIDrawingRecorder.h"
#include "fixtures/GUITestEnvironment.h"
#include "lumora/gui/CGUISpriteBank.h"
#include "lumora/video/CTextureManager.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;
using Point = core::position2d<std::int32_t>;

namespace
{
struct BankTest : ::testing::Test
{
	// The members below are initialised in order of declaration, and each of them needs the
	// driver, directly or through the environment, so it has to stay first.
	GUIRecordingDriver* Driver = new GUIRecordingDriver();
	GUITestEnvironment Environment{Driver};
	GUIDrawingRecorder Recorder{*Driver};
	// A test may replace the bank; the destructor drops whichever one is current.
	CGUISpriteBank* Bank = new CGUISpriteBank(&Environment);

	~BankTest() override
	{
		Bank->drop();
		Driver->drop();
	}

	boost::intrusive_ptr<video::ITexture> texture(const char* name)
	{
		return Driver->getTextureManager()->addTexture(core::dimension2d<int>(16, 16), name, video::A8R8G8B8);
	}

	// A sprite of the given frames, each frame its own rectangle (i, 0, i + 1, 1).
	std::uint32_t addSprite(std::uint32_t frames, std::uint32_t frameTime, std::uint32_t textureIndex = 0)
	{
		SGUISprite sprite;
		sprite.FrameTime = frameTime;
		for (std::uint32_t i = 0; i < frames; ++i)
		{
			Bank->getPositions().push_back(Rect(std::int32_t(i), 0, std::int32_t(i) + 1, 1));
			// The index is taken after the push. A sprite of 3 frames added after one of 4 uses
			// rectangles 4 to 6, yet their left edges are still 0 to 2.
			sprite.Frames.push_back(SGUISpriteFrame{textureIndex, std::uint32_t(Bank->getPositions().size() - 1)});
		}
		Bank->getSprites().push_back(sprite);
		return std::uint32_t(Bank->getSprites().size() - 1);
	}

	// The left edge of the source rectangle drawn last: the frame number of addSprite's sprites.
	std::int32_t drawnFrame()
	{
		// With nothing recorded the answer is -1, which cannot be mistaken for frame 0.
		return Recorder.Records.empty() ? -1 : Recorder.Records.back().Call.Source.UpperLeftCorner.X;
	}
};
} // namespace

TEST_F(BankTest, FramesFollowTheElapsedTimeWithAndWithoutLoop)
{
	Bank->addTexture(texture("frames"));
	const std::uint32_t sprite = addSprite(4, 100);
	struct FrameCase
	{
		std::uint32_t now;
		bool loop;
		std::int32_t frame;
	};
	// All cases start at 1000 with 4 frames of 100 each. At 1250 the frame is 250 / 100 = 2. Past
	// the end a loop takes the remainder, so 1750 gives 7 mod 4 = 3, while without a loop the last
	// frame, 3, stays. The wrapped quotient leaves 2 when looping.
	const FrameCase cases[] = {
		{1000, false, 0}, {1250, false, 2}, {1250, true, 2}, {1300, false, 3}, {1399, false, 3},
		{900000, false, 3}, {1400, true, 0}, {1750, true, 3},
		// Before the start the difference wraps: (800 - 1000) mod 2^32 / 100 = 42949670.
		{800, true, 2}, {800, false, 3},
	};
	for (const FrameCase& c : cases)
	{
		Bank->draw2DSprite(sprite, Point(0, 0), nullptr, video::SColor(0xFFFFFFFFu), 1000, c.now, c.loop, false);
		EXPECT_EQ(drawnFrame(), c.frame) << "at " << c.now << (c.loop ? " looping" : "");
	}

	// A frame time of 0 must not be used as a divisor, whatever time has passed.
	const std::uint32_t still = addSprite(3, 0);
	Bank->draw2DSprite(still, Point(0, 0), nullptr, video::SColor(0xFFFFFFFFu), 0, 123456, true, false);
	EXPECT_EQ(drawnFrame(), 0) << "a frame time of 0 always shows the first frame";
}

TEST_F(BankTest, ASpriteDrawsItsFrameThroughThe2DDriverWithAlpha)
{
	Bank->addTexture(texture("glyphs"));
	Bank->getPositions().push_back(Rect(2, 3, 12, 10));
	SGUISprite sprite;
	sprite.Frames.push_back(SGUISpriteFrame{0, 0});
	Bank->getSprites().push_back(sprite);
	const Rect clip(0, 0, 50, 50);

	// Not centred, so the point is the upper left corner of the image.
	Bank->draw2DSprite(0, Point(100, 100), &clip, video::colorFromARGB(0x80102030), 0, 0, false, false);
	Bank->draw2DSprite(0, Point(100, 100), nullptr, video::colorFromARGB(0xFFFFFFFF), 0, 0, false, true);
	EXPECT_EQ(Recorder.lines(), (std::vector<std::string>{
									"image glyphs at 100 100 from 2 3 12 10 80102030 alpha clip 0 0 50 50",
									// Centred: half of 10 x 7 up and left.
									"image glyphs at 95 97 from 2 3 12 10 FFFFFFFF alpha",
								}));
}

TEST_F(BankTest, MissingSpritesFramesTexturesAndRectanglesDrawNothing)
{
	// Setting entry 3 of an empty bank grows it to four entries, and the three before it stay
	// empty.
	Bank->setTexture(3, texture("late"));
	EXPECT_EQ(Bank->getTextureCount(), 4u);
	for (std::uint32_t i = 0; i < 3; ++i)
		EXPECT_FALSE(Bank->getTexture(i)) << "entry " << i;
	ASSERT_TRUE(Bank->getTexture(3));
	EXPECT_EQ(Bank->getTexture(3)->getName(), "late");
	EXPECT_FALSE(Bank->getTexture(4));

	const std::uint32_t onEmptyEntry = addSprite(1, 0, 1);
	const std::uint32_t pastTheTextures = addSprite(1, 0, 9);
	const std::uint32_t onLateEntry = addSprite(1, 0, 3);
	SGUISprite noRectangle;
	// Only three rectangles exist at this point, so index 99 is past the end although texture 3 is
	// there.
	noRectangle.Frames.push_back(SGUISpriteFrame{3, 99});
	Bank->getSprites().push_back(noRectangle);
	Bank->getSprites().push_back(SGUISprite()); // no frames
	const std::uint32_t count = std::uint32_t(Bank->getSprites().size());

	// count - 2 is the sprite without a rectangle, count - 1 the one without frames, and count is
	// the first index past the end.
	for (std::uint32_t sprite : {onEmptyEntry, pastTheTextures, count - 2, count - 1, count, 0xFFFFFFFFu})
		Bank->draw2DSprite(sprite, Point(0, 0), nullptr, video::SColor(0xFFFFFFFFu), 0, 0, true, false);
	EXPECT_TRUE(Recorder.Records.empty());
	// The counterpart: a complete sprite does draw, so the silence above comes from the gaps and
	// not from the setup.
	Bank->draw2DSprite(onLateEntry, Point(0, 0), nullptr, video::SColor(0xFFFFFFFFu), 0, 0, true, false);
	EXPECT_EQ(Recorder.Records.size(), 1u);
}

TEST_F(BankTest, TheBankHoldsOneReferenceOnEachTextureUntilItGoes)
{
	boost::intrusive_ptr<video::ITexture> first = texture("first");
	boost::intrusive_ptr<video::ITexture> second = texture("second");
	// Both textures are made and held alike, so this one count serves as the baseline for second
	// too.
	const std::int32_t before = first->getReferenceCount();
	Bank->addTexture(first);
	EXPECT_EQ(first->getReferenceCount(), before + 1);
	Bank->setTexture(0, second);
	EXPECT_EQ(first->getReferenceCount(), before);
	EXPECT_EQ(second->getReferenceCount(), before + 1);
	Bank->drop();
	// The fixture's destructor drops Bank, so a new one has to replace the bank just released.
	Bank = new CGUISpriteBank(&Environment);
	EXPECT_EQ(second->getReferenceCount(), before);
}

TEST(SpriteBank, WithoutAnEnvironmentThereIsNoDriverAndNothingIsDrawn)
{
	RecordingDriver journal;
	GUIDrawingRecorder recorder(journal);
	CGUISpriteBank* bank = new CGUISpriteBank(nullptr);
	bank->addTexture(nullptr);
	bank->getPositions().push_back(Rect(0, 0, 1, 1));
	bank->getSprites().push_back(SGUISprite());
	bank->getSprites().back().Frames.push_back(SGUISpriteFrame{0, 0});
	bank->draw2DSprite(0, Point(0, 0), nullptr, video::SColor(0xFFFFFFFFu), 0, 0, true, false);
	EXPECT_TRUE(recorder.Records.empty());
	bank->drop();
}
