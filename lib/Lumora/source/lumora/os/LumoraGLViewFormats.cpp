/*
 * Picks the colour, depth and stencil buffers of a GL view. readGLViewCapabilities turns the
 * extension string into flags, and chooseGLViewFormats weighs a request against them without
 * making GL calls, so both work without a context.
 */
#include "lumora/os/LumoraGLViewFormats.h"

#include <algorithm>
#include <cstring>

namespace lumora
{
namespace os
{

// Indexed by E_GLVIEW_BUFFER_FORMAT, so the order must follow that enum.
const char* const GLViewBufferFormatNames[EGBF_COUNT] = {"none",   "RGB565",           "RGBA8",   "DEPTH16",
														  "DEPTH24", "DEPTH24_STENCIL8", "STENCIL8"};

namespace
{

bool hasExtension(const char* extensions, const char* name)
{
	const size_t length = std::strlen(name);
	// A partial match does not end the search: in "GL_OES_depth24_x GL_OES_depth24" the first hit
	// fails the word test and the second succeeds.
	for (const char* p = extensions; p && (p = std::strstr(p, name)) != nullptr; p += length)
	{
		const bool startsWord = p == extensions || p[-1] == ' ';
		const bool endsWord = p[length] == '\0' || p[length] == ' ';
		if (startsWord && endsWord)
			return true;
	}
	return false;
}

} // namespace

SGLViewCapabilities readGLViewCapabilities(const char* extensions, bool es2Context, int maxSamples)
{
	SGLViewCapabilities caps;
	caps.Stencil8Supported = es2Context || hasExtension(extensions, "GL_OES_stencil8");
	caps.PackedDepth24Stencil8Supported = hasExtension(extensions, "GL_OES_packed_depth_stencil");
	caps.Depth24Supported = hasExtension(extensions, "GL_OES_depth24");
	caps.maxSamples = std::max(maxSamples, 0);
	return caps;
}

SGLViewFormats chooseGLViewFormats(const SGLViewRequest& request, const SGLViewCapabilities& caps)
{
	SGLViewFormats f;
	f.colour = request.requestedScreenBits <= 16 ? EGBF_RGB565 : EGBF_RGBA8;
	const int samples = std::min(caps.maxSamples, request.desiredMSAA);
	// With a maximum of 4 and a wish for 8 this gives 4; a zero or negative wish gives 0.
	f.samples = request.activateMSAA && samples > 0 ? samples : 0;
	if (caps.PackedDepth24Stencil8Supported && request.requestedDepthBits == 24 && request.requestedStencilBits == 8)
	{
		f.depth = EGBF_DEPTH24_STENCIL8;
		f.stencil = EGBF_DEPTH24_STENCIL8;
		// Leaves before the separate depth and stencil choices below can overwrite the packed
		// pair.
		return f;
	}
	// Only a request for exactly 24 bits can give DEPTH24; 32 gives DEPTH16.
	f.depth = caps.Depth24Supported && request.requestedDepthBits == 24 ? EGBF_DEPTH24 : EGBF_DEPTH16;
	if (caps.Stencil8Supported && request.requestedStencilBits >= 8)
		f.stencil = EGBF_STENCIL8;
	return f;
}

} // namespace os
} // namespace lumora
