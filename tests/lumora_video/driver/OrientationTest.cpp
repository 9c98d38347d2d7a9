/*
 * Checks the driver's screen geometry: turning rectangles and projection matrices between device
 * and screen orientation, keeping viewports inside their targets, binding through the render
 * target stack, and clipping a rectangle with its texture source and corner colours. Device
 * rectangles go through device2Screen and come back through screen2Device, and several tests use
 * one to check the other. The stack tests rely on the screen target staying at the bottom,
 * whatever is pushed or popped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora_video/driver/HeadlessDevice.h"

using namespace lumora;
using namespace lumora::video;
using Rect = core::rect<int>;

namespace
{
// A target that records its binds into a shared journal.
class JournalTarget : public IRenderTarget
{
public:
	JournalTarget(IVideoDriver* driver, std::string name, std::vector<std::string>& journal)
		: IRenderTarget(driver, {64, 64}), Name(std::move(name)), Journal(journal)
	{
	}
	bool bind() override
	{
		Journal.push_back("bind " + Name);
		return true;
	}
	void unbind() override { Journal.push_back("unbind " + Name); }

	std::string Name;
	// Held by reference, so that several targets write into one list and the order of their binds
	// can be compared. The vector must outlive them; the test declares it first.
	std::vector<std::string>& Journal;
};

// The screen of a landscape game on a portrait device: window 320 x 480 in device orientation.
struct Portrait
{
	HeadlessDevice device{320, 480};
	// Declared after device, because members are built in this order and destroyed in reverse: the
	// driver gets a finished device and is gone before it.
	CNullDriver driver{&device};
};
} // namespace

TEST(Orientation, TurnsDeviceRectanglesIntoScreenRectangles)
{
	Portrait p;
	p.driver.setOrientation(EO_90);
	EXPECT_EQ(p.driver.getCurrentRenderTargetSize(), (core::dimension2d<std::int32_t>(480, 320)));
	Rect r(0, 0, 10, 20);
	p.driver.device2Screen(r);
	// A device point (x, y) lands at (480 - y, x). The y range 0 to 20 becomes x from 460 to 480,
	// and the x range 0 to 10 becomes y from 0 to 10.
	EXPECT_EQ(r, Rect(460, 0, 480, 10));
}

TEST(Orientation, ScreenToDeviceUndoesDeviceToScreenInEveryOrientation)
{
	const Rect samples[] = {Rect(0, 0, 10, 20), Rect(5, 7, 300, 100), Rect(0, 0, 320, 480)};
	for (E_ORIENTATION o : {EO_0, EO_90, EO_180, EO_270})
	{
		for (bool margins : {false, true})
		{
			SCOPED_TRACE(std::to_string(o) + (margins ? " with margins" : ""));
			// Built anew for each combination, so no margin or orientation carries over.
			Portrait p;
			if (margins)
			{
				IScreenRenderTarget* screen = p.driver.getScreenRenderTarget();
				screen->LeftMargin = 3;
				screen->TopMargin = 5;
				screen->HorizontalMargin = 10;
				screen->VerticalMargin = 20;
				// The area the margins leave: 320 - 10 = 310 wide and 480 - 20 = 460 high.
				screen->setViewport(Rect(0, 0, 310, 460));
			}
			p.driver.setOrientation(o);
			for (const Rect& sample : samples)
			{
				Rect r = sample;
				p.driver.device2Screen(r);
				// Turning changes which corner is the upper left one, so the corners must be put
				// back in order. The round trip alone could miss this, as a second swap would undo
				// the first.
				EXPECT_LE(r.UpperLeftCorner.X, r.LowerRightCorner.X);
				EXPECT_LE(r.UpperLeftCorner.Y, r.LowerRightCorner.Y);
				p.driver.screen2Device(r);
				EXPECT_EQ(r, sample);
			}
		}
	}
}

TEST(Orientation, TurningKeepsTheViewportOnTheSamePlaceOfThePhysicalScreen)
{
	Portrait p;
	p.driver.setOrientation(EO_90);
	IScreenRenderTarget* screen = p.driver.getScreenRenderTarget();
	screen->setViewport(Rect(10, 20, 110, 70));
	// In device coordinates the rectangle names a physical place, so the values before and after
	// the turn can be compared directly.
	Rect device = screen->getViewport();
	p.driver.screen2Device(device);

	p.driver.setOrientation(EO_270);
	EXPECT_EQ(p.driver.getCurrentRenderTargetSize(), (core::dimension2d<std::int32_t>(480, 320))) << "same parity";
	Rect after = screen->getViewport();
	p.driver.screen2Device(after);
	EXPECT_EQ(after, device);
	// From EO_90 to EO_270 is half a turn on a 480 x 320 screen: x runs from 480 - 110 = 370 to
	// 480 - 10 = 470, y from 320 - 70 = 250 to 320 - 20 = 300.
	EXPECT_EQ(screen->getViewport(), Rect(370, 250, 470, 300));
}

TEST(Orientation, ProjectionIsTurnedOnlyWhileDrawingToTheScreen)
{
	Portrait p;
	p.driver.setOrientation(EO_90);
	core::CMatrix4<float> m;
	for (unsigned i = 0; i < 16; ++i)
		m[i] = static_cast<float>(i + 1);
	// The matrix is not an identity; the flag serves as a marker. Turning must clear it, while the
	// offscreen case must leave it set.
	m.setIdentityFlag(true);
	core::CMatrix4<float> turnedMatrix = m;
	p.driver.fixUpProjectionMatrixOrientation(turnedMatrix);
	const core::CMatrix4<float>& turned = turnedMatrix; // const reads keep the flag
	// EO_90: x and y rows swapped, then the new x row negated.
	EXPECT_EQ(turned[0], -2.0f);
	// Elements 0 and 1 go from (1, 2) to (-2, 1), and elements 12 and 13 from (13, 14) to (-14,
	// 13). Element 2 keeps its 3.
	EXPECT_EQ(turned[1], 1.0f);
	EXPECT_EQ(turned[12], -14.0f);
	EXPECT_EQ(turned[13], 13.0f);
	EXPECT_EQ(turned[2], 3.0f);
	EXPECT_FALSE(turned.getIdentityFlag());

	p.driver.pushRenderTarget(new CNullDriver::CFramebuffer(&p.driver, {64, 64}));
	core::CMatrix4<float> offscreenMatrix = m;
	p.driver.fixUpProjectionMatrixOrientation(offscreenMatrix);
	const core::CMatrix4<float>& offscreen = offscreenMatrix;
	const core::CMatrix4<float>& original = m;
	for (unsigned i = 0; i < 16; ++i)
		EXPECT_EQ(offscreen[i], original[i]);
	EXPECT_TRUE(offscreen.getIdentityFlag());
}

TEST(Orientation, ResizingAWholeViewportKeepsItWhole)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	driver.onResize({800, 600});
	EXPECT_EQ(driver.getScreenRenderTarget()->getViewport(), Rect(0, 0, 800, 600));
	// This no longer covers the whole 800 x 600, so the next resize does not stretch it: the right
	// edge drops from 700 to 640 and the bottom from 500 to 480, while the corner at 10, 10 stays.
	driver.getScreenRenderTarget()->setViewport(Rect(10, 10, 700, 500));
	driver.onResize({640, 480});
	EXPECT_EQ(driver.getScreenRenderTarget()->getViewport(), Rect(10, 10, 640, 480)) << "a part viewport is clamped";
}

TEST(RenderTargetStack, PopNeverRemovesTheScreenTarget)
{
	std::vector<std::string> journal;
	HeadlessDevice device;
	CNullDriver driver(&device);
	IRenderTarget* screen = driver.getCurrentRenderTarget();
	boost::intrusive_ptr<IRenderTarget> a = new JournalTarget(&driver, "a", journal);
	boost::intrusive_ptr<IRenderTarget> b = new JournalTarget(&driver, "b", journal);
	driver.pushRenderTarget(a);
	driver.pushRenderTarget(b);
	EXPECT_EQ(journal, (std::vector<std::string>{"bind a", "bind b"})) << "the previous top is not unbound";
	EXPECT_EQ(driver.popRenderTarget(), b);
	EXPECT_EQ(driver.popRenderTarget(), a);
	// Popping b unbinds it and binds a again as the new top. After a is popped the screen is on
	// top, and it writes nothing to this journal.
	EXPECT_EQ(journal, (std::vector<std::string>{"bind a", "bind b", "unbind b", "bind a", "unbind a"}));
	EXPECT_EQ(driver.popRenderTarget().get(), screen);
	EXPECT_EQ(driver.popRenderTarget().get(), screen);
	EXPECT_EQ(driver.getRenderTargetCount(), 1u);
	EXPECT_NE(driver.getScreenRenderTarget(), nullptr);
	// The pointers returned by the pops were temporaries and are gone, so the one reference left
	// is the test's own.
	EXPECT_EQ(a->getReferenceCount(), 1) << "the stack released the popped target";
}

TEST(RenderTargetStack, ViewportsAreClampedToTheirTarget)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	boost::intrusive_ptr<IRenderTarget> offscreen = new CNullDriver::CFramebuffer(&driver, {64, 32});
	driver.pushRenderTarget(offscreen);
	// Clamped to the screen's 480 x 320, although the 64 x 32 target is on top. The left edge goes
	// from -5 to 0, the right from 1000 to 480, and the top from 10 to the bottom's 5, which
	// leaves a viewport of no height.
	driver.getScreenRenderTarget()->setViewport(Rect(-5, 10, 1000, 5));
	EXPECT_EQ(driver.getScreenRenderTarget()->getViewport(), Rect(0, 5, 480, 5)) << "clamped: top not below bottom";
}

struct ClipCase
{
	const char* name;
	Rect dest, clip;
	bool overlaps;
	Rect clippedDest;
	core::rect<float> clippedSource;
};

// The source is cut by the same share as the destination: 25 of 100 off the top moves its top from
// 0 to 0.25. Rectangles that are apart return false and stay unchanged, but a shared edge counts
// as overlap and leaves zero width, with the source running from 1 to 1.
const ClipCase kClips[] = {
	{"inside", Rect(10, 10, 20, 20), Rect(0, 0, 100, 100), true, Rect(10, 10, 20, 20), {0, 0, 1, 1}},
	{"apart", Rect(10, 10, 20, 20), Rect(30, 0, 100, 100), false, Rect(10, 10, 20, 20), {0, 0, 1, 1}},
	{"touching the right edge", Rect(10, 10, 20, 20), Rect(20, 0, 100, 100), true, Rect(20, 10, 20, 20), {1, 0, 1, 1}},
	{"right half cut", Rect(0, 0, 100, 10), Rect(0, 0, 50, 10), true, Rect(0, 0, 50, 10), {0, 0, 0.5f, 1}},
	{"top quarter cut", Rect(0, 0, 10, 100), Rect(0, 25, 10, 100), true, Rect(0, 25, 10, 100), {0, 0.25f, 1, 1}},
};

TEST(Clip, ClipsDestinationSourceAndCornerColours)
{
	for (const ClipCase& c : kClips)
	{
		SCOPED_TRACE(c.name);
		Rect dest = c.dest;
		core::rect<float> source(0, 0, 1, 1);
		EXPECT_EQ(IVideoDriver::clip(dest, source, c.clip, nullptr), c.overlaps);
		EXPECT_EQ(dest, c.clippedDest);
		EXPECT_FLOAT_EQ(source.UpperLeftCorner.X, c.clippedSource.UpperLeftCorner.X);
		EXPECT_FLOAT_EQ(source.UpperLeftCorner.Y, c.clippedSource.UpperLeftCorner.Y);
		EXPECT_FLOAT_EQ(source.LowerRightCorner.X, c.clippedSource.LowerRightCorner.X);
		EXPECT_FLOAT_EQ(source.LowerRightCorner.Y, c.clippedSource.LowerRightCorner.Y);
	}

	// Cutting the right half moves the right colours halfway towards the left ones.
	Rect dest(0, 0, 100, 10);
	core::rect<float> source(0, 0, 1, 1);
	// The corners run top left, bottom left, bottom right, top right, with red in the lowest byte:
	// 0, 200, 255 and 100. The left corners are not cut and keep their values.
	SColor colors[4] = {SColor(0xFF000000u), SColor(0xFF0000C8u), SColor(0xFF0000FFu), SColor(0xFF000064u)};
	ASSERT_TRUE(IVideoDriver::clip(dest, source, Rect(0, 0, 50, 10), colors));
	EXPECT_EQ(colors[0].getRed(), 0u);
	EXPECT_EQ(colors[3].getRed(), 50u) << "top-right: 0 + (100 - 0) x 0.5";
	EXPECT_EQ(colors[2].getRed(), 227u) << "bottom-right: 200 + (255 - 200) x 0.5, truncated";
	EXPECT_EQ(colors[1].getRed(), 200u);
	EXPECT_EQ(colors[2].getAlpha(), 255u);
}
