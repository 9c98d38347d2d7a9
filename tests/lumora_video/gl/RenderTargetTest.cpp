// Off-screen targets on Mesa: what is drawn at the top of a target's texture shows at the top when
// the texture is drawn to the screen.
#include "fixtures/LogCapture.h"
#include "lumora/video/C2DDriver.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;
using Rect = core::rect<std::int32_t>;

namespace
{
class RenderTargetTest : public GL2DDriverTest
{
protected:

	// Renders a red band over the top 4 rows of a 32 x 32 target, then draws the target's
	// texture at the screen's top left.
	void drawMarkerThroughATarget()
	{
		STextureDesc desc;
		desc.Format = A8R8G8B8;
		desc.Width = 32;
		desc.Height = 32;
		desc.IsRenderTarget = true;
		LogCapture log;
		boost::intrusive_ptr<ITexture> texture = Driver->createTexture("target", desc);
		ASSERT_TRUE(texture) << log.text();
		texture->setMinFilter(ETFT_NEAREST);
		texture->setMagFilter(ETFT_NEAREST);
		boost::intrusive_ptr<IRenderTarget> target = Driver->createRenderTarget(texture, 0);
		ASSERT_TRUE(target) << log.text();
		Driver->pushRenderTarget(target);
		clear(SColor(0, 0, 0, 255));
		Driver->beginScene2D();
		Driver2D->draw2DRectangle(SColor(255, 0, 0, 255), Rect(0, 0, 32, 4));
		Driver->endScene2D();
		Driver->popRenderTarget();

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
	EXPECT_TRUE(nearColor(pixel(10, 1), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(10, 3), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(10, 4), 0, 0, 0));
	EXPECT_TRUE(nearColor(pixel(10, 30), 0, 0, 0));
	EXPECT_TRUE(nearColor(pixel(40, 10), 0, 0, 255)) << "beside the texture";
}

TEST_F(RenderTargetTest, RenderBufferSizesOfNothingOrBeyondTheLimitAreRefused)
{
	LogCapture log;
	EXPECT_FALSE(Driver->createRenderBuffer(core::dimension2d<int>(0, 16), DEPTH16));
	EXPECT_FALSE(Driver->createRenderBuffer(core::dimension2d<int>(1 << 20, 16), DEPTH16));
	EXPECT_TRUE(log.contains("Render buffer size", ELL_ERROR));
	EXPECT_TRUE(Driver->createRenderBuffer(core::dimension2d<int>(16, 16), DEPTH16));
}
