/*
 * Checks how buffer formats for a GL view are chosen from what is requested and what the GPU
 * offers. Each table row gives an extension string, the ES version and a sample limit; these are
 * read into capabilities, which are then combined with the request. The results are the colour,
 * depth and stencil formats and the sample count.
 */
#include <gtest/gtest.h>

#include "lumora/os/LumoraGLViewFormats.h"

using namespace lumora::os;

namespace
{

struct FormatCase
{
	const char* name;
	const char* extensions;
	bool es2;
	int maxSamples;
	SGLViewRequest request;
	// A packed depth and stencil buffer appears as the same format in both fields.
	E_GLVIEW_BUFFER_FORMAT colour, depth, stencil;
	// The smaller of the wanted count and the GPU's limit, so 4 on a GPU of 2 gives 2; 0 if MSAA
	// is not activated.
	int samples;
};

SGLViewRequest Request(int screen, int depth, int stencil, int msaa, bool active)
{
	SGLViewRequest r;
	r.requestedScreenBits = screen;
	r.requestedDepthBits = depth;
	r.requestedStencilBits = stencil;
	r.desiredMSAA = msaa;
	r.activateMSAA = active;
	return r;
}

const char* const kAll = "GL_OES_depth24 GL_OES_packed_depth_stencil GL_OES_stencil8";

// Most rows take away one condition: without depth24 the depth falls back to 16 bits, and without
// stencil8 or packed support the stencil is dropped. The last row needs whole-name matching, since
// a plain substring search would find GL_OES_depth24 inside the longer name.
const FormatCase kCases[] = {
	{"16-bit screen gives RGB565", kAll, false, 0, Request(16, 24, 8, 0, false), EGBF_RGB565,
	 EGBF_DEPTH24_STENCIL8, EGBF_DEPTH24_STENCIL8, 0},
	{"24-bit screen gives RGBA8", "", false, 0, Request(24, 16, 0, 0, false), EGBF_RGBA8, EGBF_DEPTH16, EGBF_NONE,
	 0},
	{"no packed, no depth24: 16-bit depth", "GL_OES_stencil8", false, 0, Request(32, 24, 8, 0, false), EGBF_RGBA8,
	 EGBF_DEPTH16, EGBF_STENCIL8, 0},
	{"depth24 without packed", "GL_OES_depth24", false, 0, Request(32, 24, 8, 0, false), EGBF_RGBA8, EGBF_DEPTH24,
	 EGBF_NONE, 0},
	{"ES 2.0 always has stencil8", "", true, 0, Request(32, 24, 8, 0, false), EGBF_RGBA8, EGBF_DEPTH16,
	 EGBF_STENCIL8, 0},
	{"packed needs exactly 24 + 8", kAll, false, 0, Request(32, 24, 4, 0, false), EGBF_RGBA8, EGBF_DEPTH24,
	 EGBF_NONE, 0},
	{"MSAA 4 on a GPU of 2 uses 2", "", false, 2, Request(32, 16, 0, 4, true), EGBF_RGBA8, EGBF_DEPTH16, EGBF_NONE,
	 2},
	{"MSAA 4 not activated uses none", "", false, 4, Request(32, 16, 0, 4, false), EGBF_RGBA8, EGBF_DEPTH16,
	 EGBF_NONE, 0},
	{"a longer extension name does not count", "GL_OES_depth24_extra GL_OES_stencil8x", false, 0,
	 Request(32, 24, 8, 0, false), EGBF_RGBA8, EGBF_DEPTH16, EGBF_NONE, 0},
};

} // namespace

TEST(LumoraGLViewFormats, ChoosesBuffersFromRequestAndGpu)
{
	for (const FormatCase& c : kCases)
	{
		SGLViewFormats f = chooseGLViewFormats(c.request, readGLViewCapabilities(c.extensions, c.es2, c.maxSamples));
		// Comparing names instead of enum values makes a failure show which format was chosen.
		EXPECT_STREQ(GLViewBufferFormatNames[f.colour], GLViewBufferFormatNames[c.colour]) << c.name;
		EXPECT_STREQ(GLViewBufferFormatNames[f.depth], GLViewBufferFormatNames[c.depth]) << c.name;
		EXPECT_STREQ(GLViewBufferFormatNames[f.stencil], GLViewBufferFormatNames[c.stencil]) << c.name;
		EXPECT_EQ(f.samples, c.samples) << c.name;
	}
}

TEST(LumoraGLViewFormats, NullExtensionsReadAsNone)
{
	// A null extension string counts as no extensions, and a negative sample limit is raised to 0.
	SGLViewCapabilities caps = readGLViewCapabilities(nullptr, false, -3);
	EXPECT_FALSE(caps.Stencil8Supported);
	EXPECT_FALSE(caps.PackedDepth24Stencil8Supported);
	EXPECT_FALSE(caps.Depth24Supported);
	EXPECT_EQ(caps.maxSamples, 0);
}
