// Off-screen targets on Mesa: what is drawn at the top of a target's texture shows at the top when
// the texture is drawn to the screen, with framebuffer objects or by copying the back buffer;
// attachments follow their rules for colour, depth and stencil.
#include <GLES/gl.h>
#include <GLES/glext.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/C2DDriver.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;
using Rect = core::rect<std::int32_t>;

namespace
{
using CTargetBase = CCommonGLDriverBase::CRenderTargetBase;

// Holds the steps the tests share: making a texture that can be rendered into, reaching a target's
// attachments, and drawing and checking the red marker. A subclass can repeat the marker test on a
// GL with other extensions.
class RenderTargetTest : public GL2DDriverTest
{
protected:
	// Makes a square texture, or returns null when the driver refuses; callers assert on it before
	// use.
	boost::intrusive_ptr<ITexture> targetTexture(std::int32_t side)
	{
		STextureDesc desc;
		desc.Format = A8R8G8B8;
		desc.Width = side;
		desc.Height = side;
		desc.IsRenderTarget = true;
		boost::intrusive_ptr<ITexture> texture = Driver->createTexture("target", desc);
		if (texture)
		{
			// Nearest filtering keeps the edge between two rows sharp, so neighbouring pixels can
			// be checked for different colours.
			texture->setMinFilter(ETFT_NEAREST);
			texture->setMagFilter(ETFT_NEAREST);
		}
		return texture;
	}

	// Gives access to addTarget, removeTarget and the counts, which the tests reach through the GL
	// base class. The cast is unchecked, so the target must not be null and must come from this
	// driver.
	static CTargetBase& attachments(const boost::intrusive_ptr<IRenderTarget>& target)
	{
		return static_cast<CTargetBase&>(*target);
	}

	// The band fills rows 0 to 3, so row 3 is red and row 4 is black. Upside down it would fill
	// rows 28 to 31 and turn the check at row 30 red.
	void expectMarkerAtTheTop()
	{
		EXPECT_TRUE(nearColor(pixel(10, 1), 255, 0, 0));
		EXPECT_TRUE(nearColor(pixel(10, 3), 255, 0, 0));
		EXPECT_TRUE(nearColor(pixel(10, 4), 0, 0, 0));
		EXPECT_TRUE(nearColor(pixel(10, 30), 0, 0, 0));
		EXPECT_TRUE(nearColor(pixel(40, 10), 0, 0, 255)) << "beside the texture";
	}

	// Renders a red band over the top 4 rows of a 32 x 32 target, then draws the target's
	// texture at the screen's top left.
	void drawMarkerThroughATarget()
	{
		// Captures the driver's messages so that a failed creation reports its reason. The ASSERTs
		// leave just this helper, so the caller still goes on to its pixel checks.
		LogCapture log;
		boost::intrusive_ptr<ITexture> texture = targetTexture(32);
		ASSERT_TRUE(texture) << log.text();
		boost::intrusive_ptr<IRenderTarget> target = Driver->createRenderTarget(texture, 0);
		ASSERT_TRUE(target) << log.text();
		Driver->pushRenderTarget(target);
		clear(SColor(0, 0, 0, 255));
		Driver->beginScene2D();
		Driver2D->draw2DRectangle(SColor(255, 0, 0, 255), Rect(0, 0, 32, 4));
		Driver->endScene2D();
		// The target has to be released before its texture is drawn, because GL leaves sampling a
		// texture that is being rendered into undefined.
		Driver->popRenderTarget();

		// Blue appears in neither part of the target's picture, so it marks the screen the texture
		// does not cover.
		clear(SColor(0, 0, 255, 255));
		Driver->beginScene2D();
		Driver2D->draw2DImage(texture, core::position2d<std::int32_t>(0, 0), Rect(0, 0, 32, 32), nullptr,
							  SColor(0xFFFFFFFFu), false);
		Driver->endScene2D();
	}
};

} // namespace

TEST_F(RenderTargetTest, AMarkerAtTheTopOfTheTargetShowsAtTheTop)
{
	drawMarkerThroughATarget();
	expectMarkerAtTheTop();
}

// Covers both ends of the range: a width of 0 and one of 1 << 20, or 1048576. The 16 by 16 buffer
// at the end shows that the format itself is accepted.
TEST_F(RenderTargetTest, RenderBufferSizesOfNothingOrBeyondTheLimitAreRefused)
{
	LogCapture log;
	EXPECT_FALSE(Driver->createRenderBuffer(core::dimension2d<int>(0, 16), DEPTH16));
	EXPECT_FALSE(Driver->createRenderBuffer(core::dimension2d<int>(1 << 20, 16), DEPTH16));
	EXPECT_TRUE(log.contains("Render buffer size", ELL_ERROR));
	EXPECT_TRUE(Driver->createRenderBuffer(core::dimension2d<int>(16, 16), DEPTH16));
}

// The target has room for a single colour texture, which createRenderTarget has already filled.
// The refused one must not replace it.
TEST_F(RenderTargetTest, ASecondColourTextureOverflowsAndIsRefused)
{
	boost::intrusive_ptr<ITexture> first = targetTexture(16), second = targetTexture(16);
	ASSERT_TRUE(first && second);
	boost::intrusive_ptr<IRenderTarget> target = Driver->createRenderTarget(first, 0);
	ASSERT_TRUE(target);
	LogCapture log;
	EXPECT_FALSE(attachments(target).addTarget(IRenderTarget::EAT_COLOR, second, ETCMF_POSITIVE_X, 0));
	EXPECT_TRUE(log.contains("Color attachment overflow!", ELL_WARNING)) << log.text();
	EXPECT_EQ(attachments(target).getTargetCount(IRenderTarget::EAT_COLOR), 1u);
	EXPECT_EQ(attachments(target).getAttachment(0).texture(), first.get());
}

TEST_F(RenderTargetTest, DepthAndStencilAttachmentsKeepToTheirRules)
{
	using T = IRenderTarget;
	// Makes a square buffer of the given format; the result can be null and is asserted on by the
	// callers.
	auto buffer = [&](int side, E_PIXEL_FORMAT format) {
		return Driver->createRenderBuffer(core::dimension2d<int>(side, side), format);
	};
	{
		SCOPED_TRACE("a depth buffer of another size");
		boost::intrusive_ptr<ITexture> colour = targetTexture(512);
		ASSERT_TRUE(colour);
		boost::intrusive_ptr<IRenderTarget> target = Driver->createRenderTarget(colour, 0);
		ASSERT_TRUE(target);
		auto depth = buffer(256, DEPTH16);
		ASSERT_TRUE(depth);
		LogCapture log;
		// A 256 depth buffer does not fit a 512 colour texture. It is refused with a plain false:
		// nothing is logged and the depth slot stays empty.
		EXPECT_FALSE(attachments(target).addTarget(T::EAT_DEPTH, depth));
		EXPECT_EQ(log.text(), "");
		EXPECT_EQ(attachments(target).getTargetCount(T::EAT_DEPTH), 0u);
	}
	{
		SCOPED_TRACE("one packed depth-stencil buffer");
		// Starts without attachments, so there is no colour size for the buffer to match.
		boost::intrusive_ptr<IRenderTarget> target = Driver->createMultipleRenderTarget();
		auto packed = buffer(16, DEPTH24_STENCIL8);
		ASSERT_TRUE(packed);
		ASSERT_TRUE(attachments(target).addTarget(T::EAT_DEPTH_STENCIL, packed));
		// A packed buffer fills the depth and the stencil slot together, so it counts once under
		// each of the three types.
		for (T::E_ATTACHMENT_TYPE type : {T::EAT_DEPTH, T::EAT_STENCIL, T::EAT_DEPTH_STENCIL})
			EXPECT_EQ(attachments(target).getTargetCount(type), 1u) << type;
		EXPECT_TRUE(attachments(target).removeTarget(T::EAT_DEPTH_STENCIL, 0));
		EXPECT_EQ(attachments(target).getTargetCount(T::EAT_DEPTH), 0u);
		EXPECT_EQ(attachments(target).getTargetCount(T::EAT_STENCIL), 0u);
		// The one reference left is the local `packed`.
		EXPECT_EQ(packed->getReferenceCount(), 1) << "both slots let go of it";
	}
	{
		SCOPED_TRACE("separate depth and stencil buffers");
		boost::intrusive_ptr<IRenderTarget> target = Driver->createMultipleRenderTarget();
		auto depth = buffer(16, DEPTH16), stencil = buffer(16, STENCIL8), another = buffer(16, STENCIL8);
		ASSERT_TRUE(depth && stencil && another);
		ASSERT_TRUE(attachments(target).addTarget(T::EAT_DEPTH, depth));
		ASSERT_TRUE(attachments(target).addTarget(T::EAT_STENCIL, stencil));
		// The combined type counts a buffer shared by both slots, not two separate ones. Removing
		// by that type therefore fails and must leave both in place.
		EXPECT_EQ(attachments(target).getTargetCount(T::EAT_DEPTH_STENCIL), 0u);
		EXPECT_FALSE(attachments(target).removeTarget(T::EAT_DEPTH_STENCIL, 0));
		EXPECT_EQ(attachments(target).getTargetCount(T::EAT_DEPTH), 1u);
		EXPECT_EQ(attachments(target).getTargetCount(T::EAT_STENCIL), 1u);
		LogCapture log;
		// An occupied slot refuses a newcomer and does not swap it in.
		EXPECT_FALSE(attachments(target).addTarget(T::EAT_STENCIL, another));
		EXPECT_TRUE(log.contains("stencil attachment already added", ELL_ERROR)) << log.text();
	}
}

// Draws into a target with a packed buffer, then shows its texture on the screen to read the
// result. The buffer is 32 by 32 like the colour texture, since another size would be refused.
TEST_F(RenderTargetTest, APackedDepthStencilBufferDepthTestsWhatIsDrawnIntoTheTarget)
{
	boost::intrusive_ptr<ITexture> colour = targetTexture(32);
	ASSERT_TRUE(colour);
	boost::intrusive_ptr<IRenderTarget> target = Driver->createRenderTarget(colour, 0);
	ASSERT_TRUE(target);
	auto packed = Driver->createRenderBuffer(core::dimension2d<int>(32, 32), DEPTH24_STENCIL8);
	ASSERT_TRUE(packed);
	ASSERT_TRUE(attachments(target).addTarget(IRenderTarget::EAT_DEPTH_STENCIL, packed));
	LogCapture log;
	Driver->pushRenderTarget(target);
	clear(SColor(0, 0, 0, 255));
	// Near green over the left half, then far red over all of it: depth keeps the green.
	use(flat("near", SColor(0, 255, 0, 255)));
	// The quads are laid out 64 units wide and the target has 32 pixels, so the edge at x = 32
	// lands on pixel 16. That puts pixel 4 in the green half and pixel 28 in the red.
	draw(streams(quad(0, 0, 32, 64, -2.0f), 0), strip(4));
	use(flat("far", SColor(255, 0, 0, 255)));
	// Drawn second and further away: without a working depth test it would paint over the green.
	draw(streams(quad(0, 0, 64, 64, -10.0f), 0), strip(4));
	Driver->popRenderTarget();
	EXPECT_EQ(log.text(), "") << "the framebuffer is complete";

	clear(SColor(0, 0, 255, 255));
	Driver->beginScene2D();
	Driver2D->draw2DImage(colour, core::position2d<std::int32_t>(0, 0), Rect(0, 0, 32, 32), nullptr,
						  SColor(0xFFFFFFFFu), false);
	Driver->endScene2D();
	EXPECT_TRUE(nearColor(pixel(4, 10), 0, 255, 0));
	EXPECT_TRUE(nearColor(pixel(28, 10), 255, 0, 0));
}

// Pushing the bound target again must not repeat the completeness check or the change of winding
// that goes with rendering off-screen.
TEST_F(RenderTargetTest, AnIncompleteFramebufferIsLoggedAndATargetBoundTwiceFlipsOnce)
{
	boost::intrusive_ptr<ITexture> colour = targetTexture(16);
	ASSERT_TRUE(colour);
	boost::intrusive_ptr<IRenderTarget> target = Driver->createRenderTarget(colour, 0);
	ASSERT_TRUE(target);
	// Queues a status for the next check to return, as the target itself has nothing wrong with
	// its sizes.
	gl.FramebufferStatuses.push_back(GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_OES);
	LogCapture log;
	gl.clearCounts();
	Driver->pushRenderTarget(target);
	Driver->pushRenderTarget(target);
	EXPECT_TRUE(log.contains("Dimensions are not the same", ELL_ERROR)) << log.text();
	EXPECT_EQ(gl.count("glFrontFace"), 1u);
	EXPECT_EQ(gl.count("glCheckFramebufferStatusOES"), 1u) << "compiled once";
	// The first pop returns to the same target and changes nothing; the second reaches the screen
	// and turns the winding back.
	Driver->popRenderTarget();
	Driver->popRenderTarget();
	EXPECT_EQ(gl.count("glFrontFace"), 2u) << "and back once on the screen";
}

// A missing depth format is not a failure: the caller gets a usable buffer that reports the format
// it really has, along with a logged error.
TEST_F(RenderTargetTest, ADepth24BufferWithoutTheExtensionBecomesDepth16)
{
	// Stands for a GL without GL_OES_depth24.
	Driver->drop();
	// Replaced before the new driver is made, so that it initialises with this list.
	gl.Strings[GL_EXTENSIONS] = "GL_OES_framebuffer_object GL_OES_packed_depth_stencil GL_OES_rgb8_rgba8 ";
	Driver = new CountingGLDriver(&Device, gl.table());
	ASSERT_TRUE(Driver->initialise(core::dimension2d<int>(W, H), false));
	LogCapture log;
	auto depth = Driver->createRenderBuffer(core::dimension2d<int>(16, 16), DEPTH24);
	ASSERT_TRUE(depth);
	EXPECT_EQ(depth->getPixelFormat(), DEPTH16);
	EXPECT_TRUE(log.contains("Render buffer format not supported", ELL_ERROR)) << log.text();
	EXPECT_TRUE(log.contains("using DEPTH16 instead of DEPTH24")) << log.text();
}

namespace
{
//! The same GL with framebuffer objects hidden from the extension string.
class CopiedRenderTargetTest : public RenderTargetTest
{
protected:
	// Set in the constructor so that it is in place before gtest calls SetUp.
	CopiedRenderTargetTest() { Extensions = "GL_OES_blend_subtract GL_OES_point_sprite GL_OES_rgb8_rgba8 "; }
};
} // namespace

TEST_F(CopiedRenderTargetTest, WithoutFramebufferObjectsTheBackBufferIsCopiedIntoTheTexture)
{
	ASSERT_FALSE(Driver->getFeatureFlags() & EVDF_FRAMEBUFFER_OBJECT);
	gl.clearCounts();
	drawMarkerThroughATarget();
	// One copy and no framebuffer binding prove which route was taken; the picture must come out
	// the same way up as with framebuffer objects.
	EXPECT_EQ(gl.count("glCopyTexImage2D"), 1u);
	EXPECT_EQ(gl.count("glBindFramebufferOES"), 0u);
	expectMarkerAtTheTop();
}

// Render buffers and depth attachments both depend on framebuffer objects. The refused depth
// texture must not stop the colour texture from attaching to the same target.
TEST_F(CopiedRenderTargetTest, WithoutFramebufferObjectsOnlyColourTexturesAttach)
{
	EXPECT_FALSE(Driver->createRenderBuffer(core::dimension2d<int>(16, 16), DEPTH16));
	boost::intrusive_ptr<ITexture> colour = targetTexture(16), other = targetTexture(16);
	ASSERT_TRUE(colour && other);
	boost::intrusive_ptr<IRenderTarget> target = Driver->createMultipleRenderTarget();
	EXPECT_FALSE(attachments(target).addTarget(IRenderTarget::EAT_DEPTH, other, ETCMF_POSITIVE_X, 0));
	EXPECT_TRUE(attachments(target).addTarget(IRenderTarget::EAT_COLOR, colour, ETCMF_POSITIVE_X, 0));
}

// Creating the texture succeeds; the refusal comes when a target is made from it, and the message
// names a format that would work.
TEST_F(NoGLDriverTest, ATextureOfAFormatTheGLCannotRenderIntoMakesNoTarget)
{
	// No GL_OES_rgb8_rgba8: 8-bit RGBA renders as R4G4B4A4 only.
	STextureDesc desc;
	desc.Format = R8G8B8A8;
	desc.Width = 16;
	desc.Height = 16;
	boost::intrusive_ptr<ITexture> texture = Driver->createTexture("rgba", desc);
	ASSERT_TRUE(texture);
	LogCapture log;
	EXPECT_FALSE(Driver->createRenderTarget(texture, 0));
	EXPECT_TRUE(log.contains("Texture has an unsupported render target pixel format", ELL_ERROR)) << log.text();
	EXPECT_TRUE(log.contains("R8G8B8A8 (R4G4B4A4 is suggested instead)")) << log.text();
}

// A target without attachments has no width or height to read, so the screenshot is null and an
// error is logged.
TEST_F(NoGLDriverTest, AScreenshotOfATargetWithoutSizeIsNull)
{
	boost::intrusive_ptr<IRenderTarget> empty = Driver->createMultipleRenderTarget();
	Driver->pushRenderTarget(empty);
	LogCapture log;
	EXPECT_FALSE(Driver->createScreenShot());
	EXPECT_TRUE(log.contains("Screenshot of a render target without size", ELL_ERROR)) << log.text();
	Driver->popRenderTarget();
}
