#include <gtest/gtest.h>

#include <brix/Clock.h>

#include "lumora_video/driver/HeadlessDevice.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CVideoModeList.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
CPrimitiveStream triangles(std::uint32_t count)
{
	return CPrimitiveStream(nullptr, 0, count, 0, count, EIT_NONE, EPT_TRIANGLES);
}
} // namespace

TEST(NullDriver, FramesPerSecondAreMeasuredOverIntervalsOf1500Milliseconds)
{
	brix::ManualClock clock(10000);
	HeadlessDevice device;
	ProbeDriver driver(&device);
	// The interval starts at 0 on the counter's clock, so the first frame closes one at once:
	// start a fresh interval at a known time.
	driver.beginScene();
	driver.endScene();
	const std::int32_t afterFirst = driver.getFPS();
	EXPECT_EQ(afterFirst, 1) << "one frame over the 10 s since the counter's start";

	for (int frame = 0; frame < 29; ++frame)
	{
		clock.AdvanceMilliseconds(50);
		driver.beginScene();
		driver.draw(nullptr, triangles(6), nullptr, nullptr);
		driver.endScene();
	}
	clock.SetMilliseconds(10000 + 1499);
	driver.beginScene();
	driver.endScene();
	EXPECT_EQ(driver.getFPS(), afterFirst) << "1499 ms do not close the interval";
	EXPECT_EQ(driver.getPrimitiveCountDrawn(0), 0u);
	EXPECT_EQ(driver.getPrimitiveCountDrawn(7), 58u) << "the total counts every frame";

	clock.SetMilliseconds(10000 + 1500);
	driver.beginScene();
	driver.endScene();
	// 31 frames in 1500 ms: ceil(31 x 1000 / 1500) = 21; 58 primitives: ceil(38.67) = 39.
	EXPECT_EQ(driver.getFPS(), 21);
	EXPECT_EQ(driver.getPrimitiveCountDrawn(1), 39u);
}

TEST(NullDriver, ReportsSixtyFramesPerSecondBeforeTheFirstInterval)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	EXPECT_EQ(driver.getFPS(), 60);
	EXPECT_EQ(driver.getPrimitiveCountDrawn(1), 0u);
	CFPSCounter counter;
	counter.registerFrame(1499, 10, 1, 1, 0);
	EXPECT_EQ(counter.getFPS(), 60);
	EXPECT_EQ(counter.getPrimitiveAverage(), 0u);
	EXPECT_EQ(counter.getPrimitiveTotal(), 10u);
}

TEST(NullDriver, ADrawOfNothingNeitherDrawsNorCounts)
{
	brix::ManualClock clock(0);
	HeadlessDevice device;
	ProbeDriver driver(&device);
	driver.beginScene();
	EXPECT_FALSE(driver.draw(nullptr, triangles(0), nullptr, nullptr));
	EXPECT_TRUE(driver.draw(nullptr, triangles(3), nullptr, nullptr));
	driver.endScene();
	EXPECT_EQ(driver.Draws, 1);
	EXPECT_EQ(driver.getDrawCallCount(), 1u);
	EXPECT_EQ(driver.getPrimitiveCountDrawn(0), 1u);
}

TEST(NullDriver, SwitchingBatchingOffAlwaysFlushesAndSwitchingItOnNever)
{
	HeadlessDevice device;
	ProbeDriver driver(&device);
	driver.setOption(EVDO_BATCHING, true);
	EXPECT_EQ(driver.Flushes, 0);
	EXPECT_TRUE(driver.getOption(EVDO_BATCHING));
	driver.setOption(EVDO_BATCHING, false);
	driver.setOption(EVDO_BATCHING | EVDO_CREATE_MIP_MAPS, false);
	EXPECT_EQ(driver.Flushes, 2) << "also when batching was already off";
	driver.setOption(EVDO_FORCE_COMMIT_TEXTURE, false);
	EXPECT_EQ(driver.Flushes, 2);
	EXPECT_EQ(driver.getOptions(), 0u);
}

TEST(NullDriver, ReportsTheFixedDefaults)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	EXPECT_EQ(driver.getName(), "NullDriver");
	EXPECT_EQ(driver.getInformation(), "Not available on this driver.");
	EXPECT_EQ(driver.getDriverType(), EDT_NULL);
	EXPECT_EQ(driver.getColorFormat(), R5G6B5);
	EXPECT_EQ(driver.getMaxUserClipPlanes(), 0u);
	EXPECT_EQ(driver.getMaximalPrimitiveCount(), 0xFFFFFFFFu);
	EXPECT_FALSE(driver.checkDriverReset());
	EXPECT_EQ(driver.getOptions(), static_cast<unsigned>(EVDO_CREATE_MIP_MAPS));
	EXPECT_EQ(driver.getFeatureFlags(), static_cast<std::uint32_t>(EVDF_TEXTURE_2D));
	EXPECT_EQ(driver.getTextureUnitCount(), 4u);
	EXPECT_EQ(driver.getHardwareLightCount(), 1);
	EXPECT_EQ(driver.getDynamicLightSlots(), 1);
	EXPECT_EQ(driver.getStencilBits(), 0);
	EXPECT_EQ(driver.getCurrentRenderTargetSize(), (core::dimension2d<std::int32_t>(480, 320)));
	EXPECT_EQ(driver.getInternalFlags(), 0x30u) << "owns its material renderers, textures and globals";

	E_BLEND_FACTOR source, destination;
	driver.getBlendFunc(source, destination);
	EXPECT_EQ(source, EBF_ONE);
	EXPECT_EQ(destination, EBF_ZERO);
	bool r = false, g = false, b = false, a = false;
	driver.getColorMask(r, g, b, a);
	EXPECT_TRUE(r && g && b && a);
	float nearValue, farValue, factor, units;
	driver.getDepthRange(nearValue, farValue);
	driver.getPolygonOffset(factor, units);
	EXPECT_EQ(nearValue, 0.0f);
	EXPECT_EQ(farValue, 1.0f);
	EXPECT_EQ(factor, 0.0f);
	EXPECT_EQ(units, 1.0f);
	EXPECT_FALSE(driver.getBlendEnable());
	EXPECT_EQ(driver.getBlendEquation(), EBE_ADD);
	EXPECT_EQ(driver.getCullFace(), EFS_BACK);
	EXPECT_EQ(driver.getFrontFace(), EFW_CCW);
	EXPECT_EQ(driver.getDepthFunc(), ECF_LESS);
	EXPECT_TRUE(driver.getDepthMask());
	EXPECT_EQ(driver.getLineWidth(), 1.0f);
	EXPECT_EQ(driver.getPolygonModeBack(), EPM_FILL);
	EXPECT_EQ(driver.getStencilFunc(), ECF_ALWAYS);
	EXPECT_EQ(driver.getStencilFuncMask(nullptr), 0xFF);
	EXPECT_EQ(driver.getStencilWriteMask(nullptr), 0xFF);
	EXPECT_EQ(driver.getStencilDepthPass(), ESO_KEEP);
	// Setters change nothing on the null driver.
	driver.setDepthFunc(ECF_ALWAYS);
	driver.setClearColor(SColor(0xFFFFFFFFu));
	EXPECT_EQ(driver.getDepthFunc(), ECF_LESS);
	EXPECT_EQ(driver.getClearColor(), SColor(0));
}

TEST(NullDriver, TransformsStartAsFlaggedIdentityAndAreCopiedWithTheirFlag)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	EXPECT_TRUE(driver.getTransform(ETS_PROJECTION).getIdentityFlag());
	core::CMatrix4<float> m;
	m[12] = 5.0f;
	m.setIdentityFlag(false);
	driver.setTransform(ETS_PROJECTION, m);
	EXPECT_FALSE(driver.getTransform(ETS_PROJECTION).getIdentityFlag());
	EXPECT_EQ(driver.getTransform(ETS_PROJECTION)[12], 5.0f);
	EXPECT_TRUE(driver.getTransform(ETS_WORLD).getIdentityFlag());
}

TEST(NullDriver, BuffersKeepTheirCpuCopyAndClonesOwnTheirs)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	std::uint8_t data[16] = {1, 2, 3};
	boost::intrusive_ptr<IBuffer> buffer = driver.createBuffer(EBT_VERTEX, EBU_STATIC, 16, data, false);
	EXPECT_TRUE(buffer->hasFlag(EBUF_DIRTY));
	EXPECT_FALSE(buffer->bind());
	EXPECT_TRUE(buffer->hasFlag(EBUF_DIRTY)) << "nothing is ever uploaded";
	EXPECT_EQ(buffer->map(EBMA_CPU_WRITE), data);
	buffer->unmap();

	boost::intrusive_ptr<IBuffer> clone = buffer->clone();
	buffer.reset();
	ASSERT_TRUE(clone);
	EXPECT_NE(clone->getData(), static_cast<void*>(data));
	EXPECT_EQ(static_cast<const std::uint8_t*>(clone->getData())[2], 3);
}

TEST(NullDriver, ScissorIsTheViewportOfTheTopTarget)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	EXPECT_EQ(driver.getScissor(), (core::rect<int>(0, 0, 480, 320)));
	boost::intrusive_ptr<IRenderTarget> offscreen = new CNullDriver::CFramebuffer(&driver, {64, 32});
	driver.pushRenderTarget(offscreen);
	offscreen->setViewport(core::rect<int>(4, 4, 100, 100));
	EXPECT_EQ(driver.getScissor(), (core::rect<int>(4, 4, 64, 32)));
}

TEST(NullDriver, ASharingDriverDestroyedFirstLeavesTheSourcesManagersIntact)
{
	HeadlessDevice device;
	CNullDriver source(&device);
	CGlobalMaterialParameterManager* globals = source.getGlobalMaterialParameterManager();
	{
		CNullDriver sharing(static_cast<IVideoDriver*>(&source));
		EXPECT_EQ(sharing.getTextureManager(), source.getTextureManager());
		EXPECT_EQ(sharing.getMaterialRendererManager(), source.getMaterialRendererManager());
		EXPECT_EQ(sharing.getGlobalMaterialParameterManager(), globals);
		EXPECT_EQ(sharing.getDefaultLight(), source.getDefaultLight());
		EXPECT_NE(sharing.getShaderManager(), source.getShaderManager());
		EXPECT_EQ(sharing.getInternalFlags(), 0u) << "owns nothing";
		EXPECT_EQ(sharing.getFirstDynamicLightId(), source.getFirstDynamicLightId());
		EXPECT_EQ(sharing.getFogColorId(3), source.getFogColorId(3));
		EXPECT_EQ(sharing.getSceneAmbientLightId(), source.getSceneAmbientLightId());
		EXPECT_TRUE(sharing.getName().empty());
		EXPECT_EQ(sharing.getCurrentRenderTargetSize(), (core::dimension2d<std::int32_t>(480, 320)));
	}
	// Reading through the source's managers after the sharer is gone (ASan watches this).
	boost::intrusive_ptr<CLight> light;
	EXPECT_TRUE(globals->getParameter(source.getFirstDynamicLightId(), 0, light));
	EXPECT_EQ(light, source.getDefaultLight());
	EXPECT_EQ(globals->getId("FogColor0"), source.getFogColorId(0));
}

TEST(VideoModeList, IsEmptyAndAnswersZeroPastTheEnd)
{
	CVideoModeList list;
	EXPECT_EQ(list.getVideoModeCount(), 0);
	EXPECT_EQ(list.getVideoModeResolution(0), (core::dimension2d<std::int32_t>(0, 0)));
	EXPECT_EQ(list.getVideoModeDepth(-1), 0);
	EXPECT_EQ(list.getDesktopResolution(), (core::dimension2d<std::int32_t>(0, 0)));
	list.addMode({320, 480}, 16);
	EXPECT_EQ(list.getVideoModeResolution(0), (core::dimension2d<std::int32_t>(320, 480)));
	EXPECT_EQ(list.getVideoModeDepth(0), 16);
	EXPECT_EQ(list.getVideoModeDepth(1), 0);
}
