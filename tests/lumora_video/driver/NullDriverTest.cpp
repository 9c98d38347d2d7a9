/*
 * Pins down what the null driver reports and does: frame and draw counts, option flags, fixed
 * render state, transforms, buffers held in CPU memory, the scissor, and which managers a driver
 * owns or shares. The tests that count frames create a manual clock before the device and driver,
 * so time moves only by the steps they set. Where flushes or calls of drawImpl must be seen, a
 * ProbeDriver takes the place of the plain driver. The video mode list is checked last and needs
 * no device.
 */
#include <gtest/gtest.h>

#include <brix/Clock.h>

#include "lumora_video/driver/HeadlessDevice.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/CVideoModeList.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// The count is in vertices, not triangles: 6 gives two primitives, 3 gives one and 0 gives an
// empty stream. No index data is passed.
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
	// ceil(1 x 1000 / 10000) = ceil(0.1) = 1; without rounding up, the rate would read 0.
	const std::int32_t afterFirst = driver.getFPS();
	EXPECT_EQ(afterFirst, 1) << "one frame over the 10 s since the counter's start";

	// These frames take the clock to 10000 + 1450, still inside the interval, and draw 29 x 2 = 58
	// primitives. With the empty frames at 1499 and 1500 ms, the interval holds 31 frames.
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
	// The argument selects the figure: 0 gives the last frame alone, which drew nothing, 1 the
	// average per second, and 7 the running total.
	EXPECT_EQ(driver.getPrimitiveCountDrawn(0), 0u);
	EXPECT_EQ(driver.getPrimitiveCountDrawn(7), 58u) << "the total counts every frame";

	// The limit itself closes the interval: 1500 ms is enough, 1499 was not. The frame that closes
	// it is counted in it.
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
	// A new counter's interval starts at 0, so a frame at 1499 is 1 ms too early to close it. The
	// rate keeps its starting value of 60 and the average stays 0, but the total takes the 10
	// primitives at once.
	counter.registerFrame(1499, 10, 1, 1, 0);
	EXPECT_EQ(counter.getFPS(), 60);
	EXPECT_EQ(counter.getPrimitiveAverage(), 0u);
	EXPECT_EQ(counter.getPrimitiveTotal(), 10u);
}

TEST(NullDriver, ThePlainDriverCountsTheDrawsItIsGiven)
{
	// A frame measured on the null driver names its draw calls as a real driver's would.
	brix::ManualClock clock(0);
	HeadlessDevice device;
	CNullDriver driver(&device);
	driver.beginScene();
	driver.draw(nullptr, triangles(3), nullptr, nullptr);
	driver.draw(nullptr, triangles(6), nullptr, nullptr);
	driver.endScene();
	// Two calls with 3 and 6 vertices: the call count goes up by one per draw, while the primitive
	// count adds 1 + 2 = 3.
	EXPECT_EQ(driver.getDrawCallCount(), 2u);
	EXPECT_EQ(driver.getPrimitiveCountDrawn(0), 3u);
}

TEST(NullDriver, ADrawOfNothingNeitherDrawsNorCounts)
{
	brix::ManualClock clock(0);
	HeadlessDevice device;
	ProbeDriver driver(&device);
	driver.beginScene();
	// The empty stream is turned away before drawImpl, which would have returned true and raised
	// Draws. The draw that follows shows that the refusal does not disturb later counting.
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
	// The mask carries a second bit, and batching is already off from the line above; the flush
	// depends only on the batching bit being in the mask of a switch-off.
	driver.setOption(EVDO_BATCHING | EVDO_CREATE_MIP_MAPS, false);
	EXPECT_EQ(driver.Flushes, 2) << "also when batching was already off";
	driver.setOption(EVDO_FORCE_COMMIT_TEXTURE, false);
	EXPECT_EQ(driver.Flushes, 2);
	// Zero shows that a call acts on each bit of its mask: the mixed call left neither batching
	// nor mip-maps on.
	EXPECT_EQ(driver.getOptions(), 0u);
}

namespace
{
// The null driver's render-state getters and what they report: the fixed defaults.
struct SDefaultCase
{
	const char* getter;
	// A plain function pointer. The lambdas in the table convert to it only while they capture
	// nothing, so a check can work with nothing but the driver it receives.
	bool (*holds)(const CNullDriver&);
};

const SDefaultCase kDefaults[] = {
	{"blend enable false", [](const CNullDriver& d) { return !d.getBlendEnable(); }},
	{"blend colour 0", [](const CNullDriver& d) { return d.getBlendColor() == SColor(0); }},
	{"blend equation add", [](const CNullDriver& d) { return d.getBlendEquation() == EBE_ADD; }},
	{"blend function one, zero",
	 [](const CNullDriver& d) {
		 // The outputs start at the opposite of what is expected, so a getter that writes nothing
		 // fails the check. The colour mask, depth range and polygon offset checks below start
		 // from wrong values for the same reason.
		 E_BLEND_FACTOR s = EBF_ZERO, t = EBF_ONE;
		 d.getBlendFunc(s, t);
		 return s == EBF_ONE && t == EBF_ZERO;
	 }},
	{"colour mask all true",
	 [](const CNullDriver& d) {
		 bool r = false, g = false, b = false, a = false;
		 d.getColorMask(r, g, b, a);
		 return r && g && b && a;
	 }},
	{"clear colour 0", [](const CNullDriver& d) { return d.getClearColor() == SColor(0); }},
	{"cull-face enable false", [](const CNullDriver& d) { return !d.getCullFaceEnable(); }},
	{"cull face back", [](const CNullDriver& d) { return d.getCullFace() == EFS_BACK; }},
	{"front face counter-clockwise", [](const CNullDriver& d) { return d.getFrontFace() == EFW_CCW; }},
	{"depth test false", [](const CNullDriver& d) { return !d.getDepthTestEnable(); }},
	{"depth function less", [](const CNullDriver& d) { return d.getDepthFunc() == ECF_LESS; }},
	{"depth mask true", [](const CNullDriver& d) { return d.getDepthMask(); }},
	{"clear depth 0", [](const CNullDriver& d) { return d.getClearDepth() == 0.0f; }},
	{"depth range 0 to 1",
	 [](const CNullDriver& d) {
		 float n = -1, f = -1;
		 d.getDepthRange(n, f);
		 return n == 0.0f && f == 1.0f;
	 }},
	{"dither false", [](const CNullDriver& d) { return !d.getDitherEnable(); }},
	{"line width 1", [](const CNullDriver& d) { return d.getLineWidth() == 1.0f; }},
	{"point size 1", [](const CNullDriver& d) { return d.getPointSize() == 1.0f; }},
	{"polygon modes fill",
	 [](const CNullDriver& d) { return d.getPolygonModeFront() == EPM_FILL && d.getPolygonModeBack() == EPM_FILL; }},
	{"polygon-offset enables false",
	 [](const CNullDriver& d) {
		 return !d.getPolygonOffsetFillEnable() && !d.getPolygonOffsetLineEnable() && !d.getPolygonOffsetPointEnable();
	 }},
	{"polygon offset factor 0, units 1",
	 [](const CNullDriver& d) {
		 float factor = -1, units = -1;
		 d.getPolygonOffset(factor, units);
		 return factor == 0.0f && units == 1.0f;
	 }},
	{"alpha-to-coverage, sample coverage and its invert false",
	 [](const CNullDriver& d) {
		 return !d.getSampleAlphaToCoverageEnable() && !d.getSampleCoverageEnable() && !d.getSampleCoverageInvert();
	 }},
	{"sample-coverage value 0", [](const CNullDriver& d) { return d.getSampleCoverageValue() == 0.0f; }},
	{"scissor enable false", [](const CNullDriver& d) { return !d.getScissorEnable(); }},
	{"stencil test false", [](const CNullDriver& d) { return !d.getStencilTestEnable(); }},
	{"stencil function always", [](const CNullDriver& d) { return d.getStencilFunc() == ECF_ALWAYS; }},
	{"stencil reference 0", [](const CNullDriver& d) { return d.getStencilRef(nullptr) == 0; }},
	{"stencil function mask 0xFF", [](const CNullDriver& d) { return d.getStencilFuncMask(nullptr) == 0xFF; }},
	{"stencil operations keep",
	 [](const CNullDriver& d) {
		 return d.getStencilFail() == ESO_KEEP && d.getStencilDepthFail() == ESO_KEEP && d.getStencilDepthPass() == ESO_KEEP;
	 }},
	{"stencil write mask 0xFF", [](const CNullDriver& d) { return d.getStencilWriteMask(nullptr) == 0xFF; }},
	{"clear stencil 0", [](const CNullDriver& d) { return d.getClearStencil() == 0; }},
};
} // namespace

TEST(NullDriver, ReportsTheFixedDefaults)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	EXPECT_STREQ(driver.getName().c_str(), "NullDriver");
	EXPECT_STREQ(driver.getInformation().c_str(), "Not available on this driver.");
	EXPECT_EQ(driver.getDriverType(), 0);
	EXPECT_EQ(driver.getColorFormat(), 5) << "R5G6B5";
	EXPECT_EQ(driver.getMaxUserClipPlanes(), 0u);
	EXPECT_EQ(driver.getMaximalPrimitiveCount(), 0xFFFFFFFFu);
	EXPECT_FALSE(driver.checkDriverReset());
	EXPECT_EQ(driver.getOptions(), 0x10u) << "mip-maps on";
	EXPECT_EQ(driver.getFeatureFlags(), 0x40u) << "2D textures";
	EXPECT_EQ(driver.getTextureUnitCount(), 4u);
	// init(1, 1, 0): one hardware light, one dynamic-light slot, no stencil bits.
	EXPECT_EQ(driver.getHardwareLightCount(), 1);
	EXPECT_EQ(driver.getDynamicLightSlots(), 1);
	EXPECT_EQ(driver.getStencilBits(), 0);
	// The size comes from the window parameters that HeadlessDevice passes by default.
	EXPECT_EQ(driver.getCurrentRenderTargetSize(), (core::dimension2d<std::int32_t>(480, 320)));
	EXPECT_EQ(driver.getInternalFlags(), 0x10u | 0x20u) << "owns its material renderers, textures and globals";
	for (const SDefaultCase& c : kDefaults)
		EXPECT_TRUE(c.holds(driver)) << c.getter;
	// Every setter leaves the defaults as they are.
	driver.setDepthFunc(ECF_ALWAYS);
	driver.setClearColor(SColor(0xFFFFFFFFu));
	driver.setStencilWriteMask(1);
	driver.setPointSize(9.0f);
	// Each value just set differs from its default (always against less, white against 0, 1
	// against 0xFF, 9 against 1), so a setter that stored its argument would show up in this
	// second pass.
	for (const SDefaultCase& c : kDefaults)
		EXPECT_TRUE(c.holds(driver)) << c.getter << " after the setters";
	detail::driver::SRenderState state;
	// 7 is a marker. A getRenderState that filled in the driver's own stencil mask, 0xFF, would
	// overwrite it.
	state.StencilMask = 7;
	driver.getRenderState(state);
	EXPECT_EQ(state.StencilMask, 7u) << "the record is not written";
}

TEST(NullDriver, AGivenManagerStaysItsOwnersAndOnlyTheMadeOnesAreOwned)
{
	// A texture manager given without global parameters: the driver makes and owns the
	// globals only, so the given manager outlives it untouched.
	HeadlessDevice device;
	CNullDriver source(&device);
	CTextureManager* textures = source.getTextureManager();
	{
		// Null is passed for the two other arguments, and the inequality checks show that the
		// driver does not fall back on the source's objects. The enclosing block destroys this
		// driver before the source's manager is used again.
		struct SDriverOverATextureManager : CNullDriver
		{
			SDriverOverATextureManager(IDevice* d, CTextureManager* t) : CNullDriver(d, nullptr, t, nullptr) {}
		} driver(&device, textures);
		EXPECT_EQ(driver.getTextureManager(), textures);
		EXPECT_NE(driver.getGlobalMaterialParameterManager(), source.getGlobalMaterialParameterManager());
		EXPECT_NE(driver.getMaterialRendererManager(), source.getMaterialRendererManager());
		EXPECT_EQ(driver.getInternalFlags(), 0x10u | 0x20u);
	}
	// The given manager is still alive (the address sanitizer watches): it answers.
	EXPECT_EQ(textures->getDriver(), &source);
	// The manager must also go on naming source as its driver. Had the second driver put itself
	// there, the manager would now hold a pointer to a destroyed object.
	EXPECT_EQ(source.getTextureManager(), textures);
}

TEST(NullDriver, TransformsStartAsFlaggedIdentityAndAreCopiedWithTheirFlag)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	EXPECT_TRUE(driver.getTransform(ETS_PROJECTION).getIdentityFlag());
	core::CMatrix4<float> m;
	m[12] = 5.0f;
	// The matrix is no longer an identity, so the flag must be down before it is handed over; the
	// driver has to store the flag along with the elements.
	m.setIdentityFlag(false);
	driver.setTransform(ETS_PROJECTION, m);
	EXPECT_FALSE(driver.getTransform(ETS_PROJECTION).getIdentityFlag());
	EXPECT_EQ(driver.getTransform(ETS_PROJECTION)[12], 5.0f);
	// Setting one transform leaves the others alone: the world slot still has its flagged
	// identity.
	EXPECT_TRUE(driver.getTransform(ETS_WORLD).getIdentityFlag());
}

TEST(NullDriver, BuffersKeepTheirCpuCopyAndClonesOwnTheirs)
{
	HeadlessDevice device;
	CNullDriver driver(&device);
	std::uint8_t data[16] = {1, 2, 3};
	// The buffer works on the test's own array, as map returning data shows, so the array has to
	// outlive the buffer.
	boost::intrusive_ptr<IBuffer> buffer = driver.createBuffer(EBT_VERTEX, EBU_STATIC, 16, data, false);
	EXPECT_TRUE(buffer->hasFlag(EBUF_DIRTY));
	EXPECT_FALSE(buffer->bind());
	EXPECT_TRUE(buffer->hasFlag(EBUF_DIRTY)) << "nothing is ever uploaded";
	EXPECT_EQ(buffer->map(EBMA_CPU_WRITE), data);
	buffer->unmap();

	boost::intrusive_ptr<IBuffer> clone = buffer->clone();
	// The original goes first, so the clone cannot lean on it. The array is still alive, though,
	// and the right bytes alone would not prove a copy: the address check does that, and the byte
	// check shows that the contents came along.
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
	// The target is 64 x 32, so the right edge is cut from 100 to 64 and the bottom from 100 to
	// 32. The scissor below follows this clamped viewport and no longer the screen's 480 x 320.
	offscreen->setViewport(core::rect<int>(4, 4, 100, 100));
	EXPECT_EQ(driver.getScissor(), (core::rect<int>(4, 4, 64, 32)));
}

TEST(NullDriver, ASharingDriverDestroyedFirstLeavesTheSourcesManagersIntact)
{
	HeadlessDevice device;
	CNullDriver source(&device);
	CGlobalMaterialParameterManager* globals = source.getGlobalMaterialParameterManager();
	{
		// Passing the source as an IVideoDriver pointer selects the constructor that shares its
		// managers instead of making new ones.
		CNullDriver sharing(static_cast<IVideoDriver*>(&source));
		EXPECT_EQ(sharing.getTextureManager(), source.getTextureManager());
		EXPECT_EQ(sharing.getMaterialRendererManager(), source.getMaterialRendererManager());
		EXPECT_EQ(sharing.getGlobalMaterialParameterManager(), globals);
		EXPECT_EQ(sharing.getDefaultLight(), source.getDefaultLight());
		// Of the four managers compared, this is the one that is not shared.
		EXPECT_NE(sharing.getShaderManager(), source.getShaderManager());
		EXPECT_EQ(sharing.getInternalFlags(), 0u) << "owns nothing";
		// The ids refer to entries in the shared globals, so the sharer must use the source's
		// numbers. Ids of its own would point at other parameters or at none.
		EXPECT_EQ(sharing.getFirstDynamicLightId(), source.getFirstDynamicLightId());
		EXPECT_EQ(sharing.getFogColorId(3), source.getFogColorId(3));
		EXPECT_EQ(sharing.getSceneAmbientLightId(), source.getSceneAmbientLightId());
		// The name is not taken over: a plain driver answers NullDriver, a sharing one an empty
		// string.
		EXPECT_TRUE(sharing.getName().empty());
		EXPECT_EQ(sharing.getCurrentRenderTargetSize(), (core::dimension2d<std::int32_t>(480, 320)));
	}
	// Reading through the source's managers after the sharer is gone (ASan watches this).
	boost::intrusive_ptr<CLight> light;
	// The first dynamic light's entry must still hold the source's default light. A sharer that
	// cleared the globals or released the light as it was destroyed would fail here.
	EXPECT_TRUE(globals->getParameter(source.getFirstDynamicLightId(), 0, light));
	EXPECT_EQ(light, source.getDefaultLight());
	EXPECT_EQ(globals->getId("FogColor0"), source.getFogColorId(0));
}

TEST(VideoModeList, IsEmptyAndAnswersZeroPastTheEnd)
{
	CVideoModeList list;
	EXPECT_EQ(list.getVideoModeCount(), 0);
	EXPECT_EQ(list.getVideoModeResolution(0), (core::dimension2d<std::int32_t>(0, 0)));
	// A negative index is answered like one past the end, with zero and no read outside the list.
	// Further down, index 1 is the first one past the end, since one mode has been added.
	EXPECT_EQ(list.getVideoModeDepth(-1), 0);
	EXPECT_EQ(list.getDesktopResolution(), (core::dimension2d<std::int32_t>(0, 0)));
	list.addMode({320, 480}, 16);
	EXPECT_EQ(list.getVideoModeResolution(0), (core::dimension2d<std::int32_t>(320, 480)));
	EXPECT_EQ(list.getVideoModeDepth(0), 16);
	EXPECT_EQ(list.getVideoModeDepth(1), 0);
}
