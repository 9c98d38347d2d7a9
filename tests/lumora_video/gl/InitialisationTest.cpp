/*
 * Checks what the driver takes from GL as it starts, in three settings: a live Mesa context, a
 * context with a framebuffer object already bound, and scripted answers. On the live context,
 * extension names and limits are read straight from GL, turned into expected values here, and
 * compared with the driver's capability word, pixel format rows and shadow state. The scripted
 * starts are rows of a table, run by one loop that builds a new driver for each row and hands it
 * to the row's own check. Scripted tests share one GLProcRecorder, so they have to reset it when
 * they finish.
 */
#include <set>
#include <sstream>
#include <string>

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <EGL/egl.h>
#include <brix/App.h>

#include "fixtures/LogCapture.h"
#include "lumora/CBrixDevice.h"
#include "lumora/video/DriverCreators.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// Null counts as an empty list, since glGetString may return null. Splitting at white space means
// a trailing blank adds no empty name, and looking up whole words keeps a name from matching a
// longer one that starts with it.
std::set<std::string> words(const char* text)
{
	std::set<std::string> out;
	std::istringstream in(text != nullptr ? text : "");
	for (std::string word; in >> word;)
		out.insert(word);
	return out;
}

// The capability word of the GL driver start-up, from the extension names and two limits.
std::uint32_t expectedFeatures(const std::set<std::string>& e, int units, int stencilBits)
{
	auto has = [&](const char* name) { return e.count(name) != 0; };
	std::uint32_t word = 0x1 | 0x10 | 0x40 | 0x1000 | 0x01000000; // always, non-square, 2D, always, force commit
	if (units > 1)
		word |= 0x2;
	const bool fbo = has("GL_EXT_framebuffer_object") || has("GL_ARB_framebuffer_object") || has("GL_OES_framebuffer_object");
	if (fbo)
		word |= 0x4 | 0x800;
	// Stencil comes from two sources. The OES stencil names count only together with framebuffer
	// objects, while stencil bits of the surface count alone: GL_OES_stencil8 without framebuffer
	// objects and with 0 bits leaves 0x8 clear, and 8 bits without any name set it.
	if ((fbo && (has("GL_OES_stencil1") || has("GL_OES_stencil4") || has("GL_OES_stencil8"))) || stencilBits >= 1)
		word |= 0x8;
	if (has("GL_ARB_texture_non_power_of_two") || has("GL_OES_texture_npot") || has("GL_APPLE_texture_2D_limited_npot"))
		word |= 0x20;
	if (has("GL_EXT_texture3D") || has("GL_OES_texture_3D"))
		word |= 0x80;
	if (has("GL_OES_texture_cube_map"))
		word |= 0x100;
	if (has("GL_ARB_texture_rectangle") || has("GL_NV_texture_rectangle"))
		word |= 0x200;
	if (has("GL_EXT_texture_filter_anisotropic"))
		word |= 0x20000;
	const bool equation = has("GL_OES_blend_subtract") || has("GL_EXT_blend_minmax");
	if (equation)
		word |= 0x40000;
	// Separate functions alone set the bit. Once blend equations exist as well, they must be
	// separate too: GL_OES_blend_func_separate gives 0x80000, adding GL_OES_blend_subtract takes
	// it away, and adding GL_OES_blend_equation_separate brings it back.
	if (has("GL_OES_blend_func_separate") && (!equation || has("GL_OES_blend_equation_separate")))
		word |= 0x80000;
	return word;
}

GLint glInteger(GLenum name)
{
	// A query that GL rejects leaves the value untouched, so -1 keeps a failed query from looking
	// like a real 0.
	GLint value = -1;
	glGetIntegerv(name, &value);
	return value;
}
} // namespace

TEST_F(GLDriverTest, StartsUpOnMesaWithTheLimitsAndCapabilitiesGLReports)
{
	const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
	const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
	const std::set<std::string> extensions = words(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
	// The assertion must come before the std::string comparisons below, as building a string from
	// null is undefined.
	ASSERT_NE(version, nullptr);

	EXPECT_EQ(Driver->getDriverType(), EDT_OGLES1);
	// The version is major x 100 + minor, so 1.1 reads 101.
	EXPECT_EQ(Driver->getGLVersion(), 101u) << version;
	EXPECT_STREQ(Driver->getName().c_str(), version) << "the name is GL_VERSION as it stands";
	EXPECT_NE(std::string(version).find("OpenGL "), std::string::npos);
	EXPECT_STREQ(Driver->getInformation().c_str(), vendor);
	// The driver caps what it uses: a GL with 8 units still gives 4. The light slots are capped at
	// 8 and the clip planes at 6 in the same way, while the hardware light count is passed on
	// uncapped.
	EXPECT_EQ(Driver->getTextureUnitCount(), std::min(4, glInteger(GL_MAX_TEXTURE_UNITS)));
	EXPECT_EQ(Driver->getHardwareLightCount(), glInteger(GL_MAX_LIGHTS));
	EXPECT_EQ(Driver->getDynamicLightSlots(), std::min(8, glInteger(GL_MAX_LIGHTS)));
	EXPECT_EQ(Driver->getMaxUserClipPlanes(), static_cast<unsigned>(std::min(6, glInteger(GL_MAX_CLIP_PLANES))));
	EXPECT_EQ(Driver->getStencilBits(), glInteger(GL_STENCIL_BITS));
	EXPECT_EQ(Driver->getFeatureFlags(),
			  expectedFeatures(extensions, glInteger(GL_MAX_TEXTURE_UNITS), glInteger(GL_STENCIL_BITS)));
	// A literal for one known GL, so that a mistake shared by the driver and expectedFeatures
	// still shows. 0x10E197F holds each bit that function can set except 0x80 and 0x200, the 3D
	// and rectangle textures.
	if (std::string(version) == "OpenGL ES-CM 1.1 Mesa 22.3.6")
	{
		EXPECT_EQ(Driver->getFeatureFlags(), 0x10E197Fu);
	}
	EXPECT_EQ(Driver->getColorAttachmentLimit(), 1);

	// Pixel formats the table derives from the extensions present.
	auto has = [&](const char* name) { return extensions.count(name) != 0; };
	const auto& pvrtc = Driver->getPixelFormatRow(COMPRESSED_RGBA_PVRTC_4BPP);
	EXPECT_EQ(pvrtc.TextureFormat, has("GL_IMG_texture_compression_pvrtc") ? COMPRESSED_RGBA_PVRTC_4BPP : R8G8B8A8);
	// S3TC counts when GL names it and takes a block of it (Mesa's ES 1.1 names it but refuses it).
	auto takesDxt1 = [] {
		GLuint name = 0;
		glGenTextures(1, &name);
		glBindTexture(GL_TEXTURE_2D, name);
		const std::uint8_t block[8] = {};
		// Errors left from earlier calls are drained first; otherwise the check after the upload
		// could blame it for someone else's error.
		while (glGetError() != GL_NO_ERROR)
		{
		}
		glCompressedTexImage2D(GL_TEXTURE_2D, 0, 0x83F0, 4, 4, 0, 8, block);
		const bool taken = glGetError() == GL_NO_ERROR;
		// The trial goes to GL behind the driver's back, so it unbinds and deletes its texture
		// before it returns.
		glBindTexture(GL_TEXTURE_2D, 0);
		glDeleteTextures(1, &name);
		return taken;
	};
	// The trial stands last in the condition, so it runs only when GL names one of the extensions.
	const bool s3tc = (has("GL_EXT_texture_compression_dxt1") || has("GL_EXT_texture_compression_s3tc")) && takesDxt1();
	EXPECT_EQ(Driver->getPixelFormatRow(COMPRESSED_RGB_S3TC_DXT1).TextureFormat, s3tc ? COMPRESSED_RGB_S3TC_DXT1 : R5G6B5);
	const auto& bgra = Driver->getPixelFormatRow(B8G8R8A8);
	// The extensions differ in the internal format expected: with the APPLE or IMG name it stays
	// GL_RGBA, with the EXT name it is GL_BGRA_EXT like the format. The order matters where GL
	// names both kinds, since the first branch wins. With none of them the row falls back to
	// R8G8B8A8.
	if (has("GL_APPLE_texture_format_BGRA8888") || has("GL_IMG_texture_format_BGRA8888"))
	{
		EXPECT_EQ(bgra.InternalFormat, static_cast<std::uint32_t>(GL_RGBA));
	}
	else if (has("GL_EXT_texture_format_BGRA8888"))
	{
		EXPECT_EQ(bgra.TextureFormat, B8G8R8A8);
		EXPECT_EQ(bgra.InternalFormat, static_cast<std::uint32_t>(GL_BGRA_EXT));
		EXPECT_EQ(bgra.Format, static_cast<std::uint32_t>(GL_BGRA_EXT));
	}
	else
	{
		EXPECT_EQ(bgra.TextureFormat, R8G8B8A8);
	}
	const bool d24 = has("GL_OES_depth24"), d32 = has("GL_OES_depth32");
	EXPECT_EQ(Driver->getPixelFormatRow(DEPTH24).RenderTargetFormat, d24 ? DEPTH24 : DEPTH16);
	// Depth falls back to the next smaller size on offer: without 32 bits it is 24 if present,
	// else 16, which needs no extension here.
	EXPECT_EQ(Driver->getPixelFormatRow(DEPTH32).RenderTargetFormat, d32 ? DEPTH32 : (d24 ? DEPTH24 : DEPTH16));
	const bool depthTexture = has("GL_OES_depth_texture");
	// Comparing two booleans tests both directions: the texture format is UNKNOWN without the
	// depth texture extension, and is something else with it.
	for (E_PIXEL_FORMAT depth : {DEPTH16, DEPTH24, DEPTH32})
		EXPECT_EQ(Driver->getPixelFormatRow(depth).TextureFormat == UNKNOWN, !depthTexture);
	const bool s1 = has("GL_OES_stencil1"), s4 = has("GL_OES_stencil4"), s8 = has("GL_OES_stencil8");
	EXPECT_EQ(Driver->getPixelFormatRow(STENCIL1).RenderTargetFormat,
			  s1 ? STENCIL1 : (s4 ? STENCIL4 : (s8 ? STENCIL8 : UNKNOWN)));
	// Stencil looks upwards before it looks down. With only 1 and 8 bits on offer, a request for 4
	// gets 8, which keeps all the bits asked for, and not 1.
	EXPECT_EQ(Driver->getPixelFormatRow(STENCIL4).RenderTargetFormat,
			  s4 ? STENCIL4 : (s8 ? STENCIL8 : (s1 ? STENCIL1 : UNKNOWN)));

	if (std::string(version) == "OpenGL ES-CM 1.1 Mesa 22.3.6")
	{
		EXPECT_EQ(pvrtc.TextureFormat, R8G8B8A8);
		EXPECT_EQ(Driver->getPixelFormatRow(COMPRESSED_RGB_S3TC_DXT1).TextureFormat, R5G6B5) << "decoded";
		EXPECT_EQ(Driver->getPixelFormatRow(DEPTH32).RenderTargetFormat, DEPTH24);
		EXPECT_EQ(Driver->getPixelFormatRow(STENCIL4).RenderTargetFormat, STENCIL8);
	}
}

// The shadow copy has to match GL from the start: wherever a setter skips a value the copy already
// holds, a wrong copy would leave GL in the wrong state.
TEST_F(GLDriverTest, AfterStartUpTheShadowStateIsWhatGLReports)
{
	auto enabled = [](GLenum cap) { return glIsEnabled(cap) == GL_TRUE; };
	auto floats = [](GLenum name, int n) {
		std::vector<GLfloat> v(n);
		glGetFloatv(name, v.data());
		return v;
	};
	EXPECT_EQ(enabled(GL_DEPTH_TEST), Driver->getDepthTestEnable());
	// Agreement alone would also pass if both sides were wrong, so depth testing and dithering are
	// pinned to fixed values as well.
	EXPECT_TRUE(Driver->getDepthTestEnable());
	EXPECT_EQ(enabled(GL_DITHER), Driver->getDitherEnable());
	EXPECT_FALSE(Driver->getDitherEnable());
	EXPECT_EQ(enabled(GL_BLEND), Driver->getBlendEnable());
	EXPECT_EQ(enabled(GL_CULL_FACE), Driver->getCullFaceEnable());
	EXPECT_EQ(enabled(GL_STENCIL_TEST), Driver->getStencilTestEnable());
	EXPECT_EQ(enabled(GL_SCISSOR_TEST), Driver->getScissorEnable());
	EXPECT_EQ(glInteger(GL_DEPTH_FUNC), GL_LEQUAL);
	EXPECT_EQ(floats(GL_POLYGON_OFFSET_UNITS, 1)[0], 1.0f);
	EXPECT_EQ(floats(GL_COLOR_CLEAR_VALUE, 4)[3], 1.0f) << "opaque black clears";
	EXPECT_EQ(glInteger(GL_STENCIL_FUNC), GL_ALWAYS);
	EXPECT_EQ(glInteger(GL_STENCIL_VALUE_MASK), 255);
	EXPECT_EQ(glInteger(GL_STENCIL_WRITEMASK), 255);
	EXPECT_EQ(glInteger(GL_PACK_ALIGNMENT), 1);
	EXPECT_EQ(glInteger(GL_UNPACK_ALIGNMENT), 4);
	EXPECT_TRUE(enabled(GL_VERTEX_ARRAY));

	const auto& shadow = Driver->getShadowState();
	EXPECT_EQ(floats(GL_LIGHT_MODEL_AMBIENT, 4), (std::vector<GLfloat>{0, 0, 0, 0})) << "scene ambient 0";
	EXPECT_EQ(shadow.SceneAmbient[0], 0.0f);
	EXPECT_EQ(enabled(GL_LIGHTING), shadow.LightingEnable);
	EXPECT_EQ(enabled(GL_FOG), shadow.FogEnable);
	EXPECT_EQ(enabled(GL_ALPHA_TEST), shadow.AlphaTestEnable);
	EXPECT_EQ(enabled(GL_COLOR_MATERIAL), shadow.ColorMaterialEnable);
	EXPECT_EQ(enabled(GL_NORMALIZE), shadow.NormalizeEnable);
	EXPECT_EQ(glInteger(GL_SHADE_MODEL), GL_SMOOTH);
	EXPECT_EQ(floats(GL_FOG_DENSITY, 1)[0], shadow.FogDensity);
	EXPECT_EQ(floats(GL_FOG_END, 1)[0], shadow.FogEnd);
	EXPECT_EQ(glInteger(GL_FOG_HINT), GL_DONT_CARE);
	EXPECT_EQ(glInteger(GL_ALPHA_TEST_FUNC), GL_ALWAYS);
	GLfloat material[4];
	glGetMaterialfv(GL_FRONT, GL_DIFFUSE, material);
	// 204 / 255 is 0.8, the value of GL's own default diffuse colour. The tolerance allows for
	// float rounding on the way.
	EXPECT_NEAR(material[0], 204 / 255.0f, 1e-6f);
	GLfloat cutoff = 0, position[4];
	glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
	glGetLightfv(GL_LIGHT0, GL_POSITION, position);
	EXPECT_EQ(cutoff, shadow.Lights[0].SpotCutoff);
	EXPECT_EQ(position[2], shadow.Lights[0].Position[2]);
	// The loop stops at the driver's own count, since asking about a plane GL lacks would raise an
	// error and fail the last check.
	for (unsigned p = 0; p < Driver->getMaxUserClipPlanes(); ++p)
		EXPECT_FALSE(enabled(GL_CLIP_PLANE0 + p));
	// Reading the error last covers start-up and each query above at once.
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Uses no driver fixture, because the framebuffer object has to be bound before the driver starts.
TEST(GLStartUp, ThePlatformFramebufferBecomesTheScreenTarget)
{
	GLTestContext context(32, 32);
	ASSERT_TRUE(context.valid());
	// The OES framebuffer functions belong to an extension, so their addresses are fetched at run
	// time. The assertion below keeps a null one from being called.
	auto gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(eglGetProcAddress("glGenFramebuffersOES"));
	auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(eglGetProcAddress("glBindFramebufferOES"));
	auto genRb = reinterpret_cast<PFNGLGENRENDERBUFFERSOESPROC>(eglGetProcAddress("glGenRenderbuffersOES"));
	auto bindRb = reinterpret_cast<PFNGLBINDRENDERBUFFEROESPROC>(eglGetProcAddress("glBindRenderbufferOES"));
	auto storage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEOESPROC>(eglGetProcAddress("glRenderbufferStorageOES"));
	auto attach = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>(eglGetProcAddress("glFramebufferRenderbufferOES"));
	ASSERT_TRUE(gen && bind && genRb && bindRb && storage && attach);
	GLuint fbo = 0, buffers[2] = {0, 0};
	gen(1, &fbo);
	bind(GL_FRAMEBUFFER_OES, fbo);
	genRb(2, buffers);
	bindRb(GL_RENDERBUFFER_OES, buffers[0]);
	storage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, 32, 32);
	attach(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, buffers[0]);
	bindRb(GL_RENDERBUFFER_OES, buffers[1]);
	// Depth and stencil share this one packed renderbuffer, which is why it is attached twice
	// below, once at each point.
	storage(GL_RENDERBUFFER_OES, GL_DEPTH24_STENCIL8_OES, 32, 32);
	attach(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, buffers[1]);
	attach(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES, buffers[1]);

	GLTestDevice device(32, 32);
	// The new object is still bound here. Start-up has to find it and take it as the screen, where
	// assuming name 0 would draw to the wrong place.
	COpenGLESDriver* driver =
		COpenGLESDriver::create(&device, *CFixedGLProcSet::getSystem(), {32, 32}, false, nullptr, nullptr);
	ASSERT_NE(driver, nullptr);
	auto* screen = static_cast<CCommonGLDriverBase::CFramebufferBase*>(driver->getScreenRenderTarget());
	EXPECT_EQ(screen->getName(), fbo);
	// Binding 0 directly, without telling the driver, means that the query below can return fbo
	// only if the screen's bind really reaches GL.
	bind(GL_FRAMEBUFFER_OES, 0);
	screen->bind();
	GLint bound = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
	EXPECT_EQ(static_cast<GLuint>(bound), fbo);
	driver->drop();
}

// --- start-up over scripted GL answers ---------------------------------------------------------

namespace
{
// One scripted start: the answers GL gives, then what is expected of it. The renderer may be null
// to stand for a GL without an answer, and check may be null when the result and version say
// enough.
struct SStartUpCase
{
	const char* name;
	const char* version;
	const char* extensions;
	const char* renderer;
	const char* vendor;
	GLint textureUnits;
	bool succeeds;
	std::uint32_t glVersion;
	// A plain function pointer is enough because the lambdas in the table capture nothing; all
	// they need comes in as arguments.
	void (*check)(const CountingGLDriver& driver, const LogCapture& log);
};

const char* const kVersion = "OpenGL ES-CM 1.1 Scripted";
// Leaves out GL_OES_blend_equation_separate on purpose; this pair is the combination for which
// separate functions are refused.
const char* const kSubtractAndSeparate = "GL_OES_blend_subtract GL_OES_blend_func_separate ";

const SStartUpCase kStartUps[] = {
	{"a 1.0 GL is warned about and goes on", "OpenGL ES-CM 1.0", "", "r", "v", 2, true, 100,
	 [](const CountingGLDriver&, const LogCapture& log) {
		 EXPECT_TRUE(log.contains("    Warning: OpenGL|ES driver version is not 1.1 or better.", ELL_WARNING));
	 }},
	{"a version without the word gets it in front", "1.1 scripted", "", "r", "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture& log) {
		 EXPECT_STREQ(d.getName().c_str(), "OpenGL 1.1 scripted");
		 EXPECT_TRUE(log.contains("    OpenGL|ES driver version is 1.1 or better."));
	 }},
	{"no digit gives version 0 and goes on", "no number here", "", "r", "v", 2, true, 0, nullptr},
	{"known and unknown names are logged, the known one recorded", kVersion, "GL_OES_rgb8_rgba8 GL_NOT_A_NAME ", "r",
	 "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture& log) {
		 EXPECT_TRUE(d.hasExtension(EGLE_OES_RGB8_RGBA8));
		 // Counting the whole set shows that the unknown name was logged without setting the flag
		 // of some other extension.
		 int set = 0;
		 for (int e = 0; e < EGLE_COUNT; ++e)
			 set += d.hasExtension(static_cast<E_GL_EXTENSION>(e)) ? 1 : 0;
		 EXPECT_EQ(set, 1);
		 EXPECT_TRUE(log.contains("\tGL_OES_rgb8_rgba8"));
		 EXPECT_TRUE(log.contains("\tGL_NOT_A_NAME"));
	 }},
	{"a last name without a blank after it is recorded", kVersion, "GL_OES_texture_npot GL_OES_rgb8_rgba8", "r", "v", 2,
	 true, 101, [](const CountingGLDriver& d, const LogCapture&) { EXPECT_TRUE(d.hasExtension(EGLE_OES_RGB8_RGBA8)); }},
	{"the IMG BGRA name is the APPLE one", kVersion, "GL_IMG_texture_format_BGRA8888 ", "r", "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture&) {
		 // The IMG name is recorded under the APPLE flag and its own flag stays clear, so code
		 // asking about this format has to test the APPLE one.
		 EXPECT_TRUE(d.hasExtension(EGLE_APPLE_TEXTURE_FORMAT_BGRA8888));
		 EXPECT_FALSE(d.hasExtension(EGLE_IMG_TEXTURE_FORMAT_BGRA8888));
		 EXPECT_EQ(d.getPixelFormatRow(B8G8R8A8).InternalFormat, static_cast<std::uint32_t>(GL_RGBA));
	 }},
	{"an old PowerVR MBX driver updates compressed textures whole", "OpenGL ES-CM 1.1 (1.5 build)", "",
	 "PowerVR MBX scripted", "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture&) { EXPECT_TRUE(d.getOldCompressedUpdate()); }},
	{"a newer PowerVR MBX driver does not", "OpenGL ES-CM 1.1 (63 build)", "", "PowerVR MBX scripted", "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture&) { EXPECT_FALSE(d.getOldCompressedUpdate()); }},
	{"separate blend functions need separate equations", kVersion, kSubtractAndSeparate, "r", "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture& log) {
		 EXPECT_TRUE(log.contains("separate blend func without separate blend equation not supported", ELL_ERROR));
		 // Only the separate functions are lost; the blend equations that caused the refusal stay
		 // available.
		 EXPECT_EQ(d.getFeatureFlags() & EVDF_BLEND_FUNC_SEPARATE, 0u);
		 EXPECT_NE(d.getFeatureFlags() & EVDF_BLEND_EQUATION, 0u);
	 }},
	{"one texture unit gives no multitexturing", kVersion, "", "r", "v", 1, true, 101,
	 [](const CountingGLDriver& d, const LogCapture&) {
		 EXPECT_EQ(d.getTextureUnitCount(), 1u);
		 EXPECT_EQ(d.getFeatureFlags() & EVDF_MULTITEXTURE, 0u);
	 }},
	{"without renderer or vendor their lines and the PowerVR test are skipped", "OpenGL ES-CM 1.1 (1.5", "", nullptr,
	 "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture& log) {
		 // The vendor answer is "v" in this row, yet neither its log line nor the information
		 // appears: a null renderer alone skips both. The version has the same "(1.5" as the old
		 // PowerVR row, so it is the missing renderer that keeps the flag clear.
		 EXPECT_FALSE(log.contains("    Renderer "));
		 EXPECT_FALSE(log.contains("    Vendor "));
		 EXPECT_FALSE(d.getOldCompressedUpdate());
		 EXPECT_TRUE(d.getInformation().empty());
	 }},
	{"without an RGBA8 extension RGBA8 targets become RGBA4", kVersion, "", "r", "v", 2, true, 101,
	 [](const CountingGLDriver& d, const LogCapture&) {
		 // The fallback shows in the target format only. The row keeps its place in the table,
		 // with 0 as its own renderbuffer format.
		 EXPECT_EQ(d.getPixelFormatRow(R8G8B8A8).RenderTargetFormat, R4G4B4A4);
		 EXPECT_EQ(d.getPixelFormatRow(R8G8B8A8).RenderBufferFormat, 0u);
	 }},
};
} // namespace

TEST(GLStartUp, ScriptedGLAnswersAsTheStartUpReadsThem)
{
	GLProcRecorder& gl = GLProcRecorder::get();
	for (const SStartUpCase& c : kStartUps)
	{
		SCOPED_TRACE(c.name);
		gl.answerStrings(c.version, c.extensions, c.renderer, c.vendor);
		gl.Integers[GL_MAX_TEXTURE_UNITS] = c.textureUnits;
		gl.Integers[GL_MAX_LIGHTS] = 8;
		// The capture exists before the driver does, so lines logged during start-up reach the
		// row's check.
		LogCapture log;
		GLTestDevice device(16, 16);
		// Built and initialised by hand, which leaves a driver to inspect whatever initialise
		// returns.
		CountingGLDriver* driver = new CountingGLDriver(&device, gl.table());
		EXPECT_EQ(driver->initialise({16, 16}, false), c.succeeds);
		EXPECT_EQ(driver->getGLVersion(), c.glVersion);
		if (c.check != nullptr)
			c.check(*driver, log);
		// The driver goes before the device it points to, which leaves scope at the end of the
		// pass.
		driver->drop();
	}
	// The recorder is shared, so scripted strings left in it would reach later tests. Only EXPECT
	// checks stand in the loop body, so a failure does not skip this line.
	gl.reset();
}

TEST(GLStartUp, AnES2ContextIsRefusedBeforeItsExtensionsAreReadAndTheDeviceSaysSo)
{
	GLProcRecorder& gl = GLProcRecorder::get();
	gl.reset();
	gl.setInner(nullptr);
	gl.Strings[GL_VERSION] = "OpenGL ES 2.0 scripted";
	gl.setRecording(true);
	// The device makes its driver itself and takes no table from the test, so the scripted one is
	// installed as the default.
	CFixedGLProcSet::setDefault(&gl.table());
	LogCapture log;
	brix::App app;
	app.GetCreationSettings().driverType = 1;
	lumora::IDevice* device = lumora::createDeviceEx(&app);
	EXPECT_EQ(device, nullptr);
	EXPECT_TRUE(log.contains("Could not create OpenGL|ES 1.1 driver.", ELL_ERROR));
	// 2.0 passes the comparison with 1.1, so this line is logged even though the start fails. The
	// refusal is a check of its own, made after that and before the extension names are asked for.
	EXPECT_TRUE(log.contains("    OpenGL|ES driver version is 1.1 or better."));
	EXPECT_EQ(gl.countWith("glGetString", GL_EXTENSIONS), 0u);
	// The default outlives this test and must be put back. The checks above are EXPECTs, so a
	// failure still gets here.
	CFixedGLProcSet::setDefault(nullptr);
	gl.reset();
}
