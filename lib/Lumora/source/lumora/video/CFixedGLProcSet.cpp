/*
 * Defines the tables that turn engine enumeration values into GL constants by plain indexing, and
 * fills the entry-point table at run time through EGL. getSystem loads one shared table once, and
 * getDefault prefers a table installed with setDefault.
 */
#include "lumora/video/CFixedGLProcSet.h"

#include <EGL/egl.h>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

// The order here follows the engine's enumeration, not GL's numbering, so moving or inserting an
// entry changes the meaning of the values after it.
const GLenum CFixedGLProcSet::CompareFuncs[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
												 GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum CFixedGLProcSet::BlendFactors[16] = {GL_ZERO,
												  GL_ONE,
												  GL_SRC_COLOR,
												  GL_ONE_MINUS_SRC_COLOR,
												  GL_SRC_ALPHA,
												  GL_ONE_MINUS_SRC_ALPHA,
												  GL_DST_COLOR,
												  GL_ONE_MINUS_DST_COLOR,
												  GL_DST_ALPHA,
												  GL_ONE_MINUS_DST_ALPHA,
												  0x8001, // constant colour
												  0x8002,
												  0x8003, // constant alpha
												  0x8004,
												  GL_SRC_ALPHA_SATURATE,
												  GL_ZERO};
const GLenum CFixedGLProcSet::BlendEquations[5] = {GL_FUNC_ADD_OES, GL_FUNC_SUBTRACT_OES,
												   GL_FUNC_REVERSE_SUBTRACT_OES, GL_MIN_EXT, GL_MAX_EXT};
const GLenum CFixedGLProcSet::StencilOps[8] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
											   GL_INCR, GL_DECR, GL_DECR,    GL_INVERT};
const GLenum CFixedGLProcSet::FaceSides[3] = {GL_BACK, GL_FRONT, GL_FRONT_AND_BACK};
const GLenum CFixedGLProcSet::FaceWindings[2] = {GL_CCW, GL_CW};
const GLenum CFixedGLProcSet::PrimitiveModes[9] = {GL_POINTS,         GL_LINE_STRIP,   GL_LINE_LOOP,
												   GL_LINES,          GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN,
												   GL_TRIANGLES,      GL_TRIANGLE_STRIP, GL_TRIANGLES};
const GLenum CFixedGLProcSet::IndexTypes[2] = {GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT};
const GLenum CFixedGLProcSet::BufferUsages[5] = {GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW, 0, 0};
const GLenum CFixedGLProcSet::VertexValueTypes[7] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT, 0, 0,
													 GL_FLOAT};

const GLenum CFixedGLProcSet::TextureTargets[4] = {GL_TEXTURE_2D, 0x806F /* 3D */, GL_TEXTURE_CUBE_MAP_OES,
												   0x84F5 /* rectangle */};
const GLenum CFixedGLProcSet::TextureFilters[6] = {GL_NEAREST,
												   GL_LINEAR,
												   GL_NEAREST_MIPMAP_NEAREST,
												   GL_LINEAR_MIPMAP_NEAREST,
												   GL_NEAREST_MIPMAP_LINEAR,
												   GL_LINEAR_MIPMAP_LINEAR};
const GLenum CFixedGLProcSet::TextureWraps[5] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE,
												 GL_MIRRORED_REPEAT_OES};

namespace
{
const CFixedGLProcSet* DefaultProcs = nullptr;
} // namespace

bool CFixedGLProcSet::load()
{
	// Keeps only the first missing name for the log. The lookup still goes through the whole list,
	// so the entries that exist are filled even when the result is false.
	const char* missing = nullptr;
// The lookup string and the member come from the same token, so they cannot drift apart, and
// decltype gives each address the member's own signature.
#define LUMORA_FIXED_GL_PROC_LOAD(result, name, parameters, arguments)                                               \
	name = reinterpret_cast<decltype(name)>(eglGetProcAddress(#name));                                                 \
	if (name == nullptr && missing == nullptr)                                                                         \
		missing = #name;
	LUMORA_FIXED_GL_PROCS(LUMORA_FIXED_GL_PROC_LOAD)
#undef LUMORA_FIXED_GL_PROC_LOAD
	if (missing != nullptr)
	{
		os::Printer::log("OpenGL|ES 1.1 entry point not found", missing, ELL_ERROR);
		return false;
	}
	return true;
}

const CFixedGLProcSet* CFixedGLProcSet::getSystem()
{
	static CFixedGLProcSet procs;
	// Runs once, after procs exists. A failed load is remembered too: later calls return null
	// without another attempt or log line.
	static const bool loaded = procs.load();
	return loaded ? &procs : nullptr;
}

const CFixedGLProcSet* CFixedGLProcSet::getDefault()
{
	// Decided anew on each call, and the system table is not loaded while an installed one is
	// present.
	return DefaultProcs != nullptr ? DefaultProcs : getSystem();
}

void CFixedGLProcSet::setDefault(const CFixedGLProcSet* procs) { DefaultProcs = procs; }

} // namespace video
} // namespace lumora
