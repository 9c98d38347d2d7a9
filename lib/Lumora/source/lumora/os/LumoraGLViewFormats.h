#ifndef LUMORA_OS_LUMORAGLVIEWFORMATS_H
#define LUMORA_OS_LUMORAGLVIEWFORMATS_H

namespace lumora
{
namespace os
{

//! Buffer formats the engine's ready-made GL view can attach.
enum E_GLVIEW_BUFFER_FORMAT
{
	EGBF_NONE = 0,
	EGBF_RGB565,
	EGBF_RGBA8,
	EGBF_DEPTH16,
	EGBF_DEPTH24,
	EGBF_DEPTH24_STENCIL8,
	EGBF_STENCIL8,
	EGBF_COUNT
};

extern const char* const GLViewBufferFormatNames[EGBF_COUNT];

//! What the view asks for, with the view's defaults.
struct SGLViewRequest
{
	int requestedScreenBits = 32;
	int requestedDepthBits = 24;
	int requestedStencilBits = 8;
	int desiredMSAA = 0;
	bool activateMSAA = false;
};

//! What the GPU offers.
struct SGLViewCapabilities
{
	bool Stencil8Supported = false;
	bool PackedDepth24Stencil8Supported = false;
	bool Depth24Supported = false;
	int maxSamples = 0;
};

//! The buffers the framebuffer is built with. A packed depth-stencil buffer is both depth and
//! stencil (stencil then says EGBF_DEPTH24_STENCIL8 as well). samples is 0 without multisampling.
struct SGLViewFormats
{
	E_GLVIEW_BUFFER_FORMAT colour = EGBF_NONE;
	E_GLVIEW_BUFFER_FORMAT depth = EGBF_NONE;
	E_GLVIEW_BUFFER_FORMAT stencil = EGBF_NONE;
	int samples = 0;
};

//! Capabilities from the GL extension string (null reads as empty); an OpenGL ES 2.0 context
//! always has 8-bit stencil. Names are matched as whole words, so a longer extension that merely
//! starts with one of them does not count.
SGLViewCapabilities readGLViewCapabilities(const char* extensions, bool es2Context, int maxSamples);

//! The view's framebuffer choice: colour RGB565 for 16 bits or fewer, else RGBA8; packed
//! depth-stencil when offered and 24 + 8 bits are asked; else 24-bit depth when offered and asked,
//! or 16-bit, plus 8-bit stencil when offered and at least 8 bits are asked; samples =
//! min(maxSamples, desiredMSAA) when multisampling is active and that is above 0.
SGLViewFormats chooseGLViewFormats(const SGLViewRequest& request, const SGLViewCapabilities& caps);

} // namespace os
} // namespace lumora

#endif
