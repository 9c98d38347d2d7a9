/*
 * Fills and hands out the table of GL function pointers, and holds the arrays that turn engine
 * enumeration values into GL constants. getDefault prefers the table given to setDefault and
 * otherwise falls back to getSystem, which loads its own table once through eglGetProcAddress.
 * Array order is the contract: each element must stay at its enumeration value.
 */
#include "lumora/video/CProgrammableGLProcSet.h"

#include <EGL/egl.h>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

const GLenum CProgrammableGLProcSet::CompareFuncs[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
														GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Value 15 repeats GL_ZERO, so a GL constant cannot be mapped back to one engine value.
const GLenum CProgrammableGLProcSet::BlendFactors[16] = {
	GL_ZERO,          GL_ONE,           GL_SRC_COLOR,     GL_ONE_MINUS_SRC_COLOR,     GL_SRC_ALPHA,   GL_ONE_MINUS_SRC_ALPHA,
	GL_DST_COLOR,     GL_ONE_MINUS_DST_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_CONSTANT_COLOR,
	GL_ONE_MINUS_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ZERO};
const GLenum CProgrammableGLProcSet::BlendEquations[5] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT,
														  GL_MIN_EXT, GL_MAX_EXT};
const GLenum CProgrammableGLProcSet::StencilOps[8] = {GL_KEEP, GL_ZERO, GL_REPLACE,   GL_INCR,
													  GL_INCR_WRAP, GL_DECR, GL_DECR_WRAP, GL_INVERT};
const GLenum CProgrammableGLProcSet::FaceSides[3] = {GL_BACK, GL_FRONT, GL_FRONT_AND_BACK};
const GLenum CProgrammableGLProcSet::FaceWindings[2] = {GL_CCW, GL_CW};
// The last two are the quad types: a strip's vertices already run in triangle-strip order, while
// separate quads need their corners re-indexed as triangles.
const GLenum CProgrammableGLProcSet::PrimitiveModes[9] = {GL_POINTS,         GL_LINE_STRIP,   GL_LINE_LOOP,
														  GL_LINES,          GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN,
														  GL_TRIANGLES,      GL_TRIANGLE_STRIP, GL_TRIANGLES};
const GLenum CProgrammableGLProcSet::IndexTypes[2] = {GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT};
const GLenum CProgrammableGLProcSet::BufferUsages[5] = {GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW, 0, 0};
const GLenum CProgrammableGLProcSet::VertexValueTypes[7] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT,
															0,       0,                GL_FLOAT};
const GLenum CProgrammableGLProcSet::TextureTargets[4] = {GL_TEXTURE_2D, 0x806F /* 3D */, GL_TEXTURE_CUBE_MAP,
														  0x84F5 /* rectangle */};
const GLenum CProgrammableGLProcSet::TextureFilters[6] = {GL_NEAREST,
														  GL_LINEAR,
														  GL_NEAREST_MIPMAP_NEAREST,
														  GL_LINEAR_MIPMAP_NEAREST,
														  GL_NEAREST_MIPMAP_LINEAR,
														  GL_LINEAR_MIPMAP_LINEAR};
const GLenum CProgrammableGLProcSet::TextureWraps[5] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE,
														GL_MIRRORED_REPEAT};

namespace
{
// Null means that no table is installed; the pointer is borrowed.
const CProgrammableGLProcSet* DefaultProgrammableProcs = nullptr;
} // namespace

bool CProgrammableGLProcSet::load()
{
	// Holds the first name not found; the lookups continue, so the later members are still filled.
	const char* missing = nullptr;
#define LUMORA_PROGRAMMABLE_GL_PROC_LOAD(result, name, parameters, arguments)                                         \
	name = reinterpret_cast<decltype(name)>(eglGetProcAddress(#name));                                                 \
	if (name == nullptr && missing == nullptr)                                                                         \
		missing = #name;
	LUMORA_PROGRAMMABLE_GL_PROCS(LUMORA_PROGRAMMABLE_GL_PROC_LOAD)
#undef LUMORA_PROGRAMMABLE_GL_PROC_LOAD
	if (missing != nullptr)
	{
		os::Printer::log("OpenGL|ES 2.0 entry point not found", missing, ELL_ERROR);
		return false;
	}
	return true;
}

const CProgrammableGLProcSet* CProgrammableGLProcSet::getSystem()
{
	static CProgrammableGLProcSet procs;
	// Runs the load once; a failure is remembered too, so later calls return null without a retry
	// or a second log line.
	static const bool loaded = procs.load();
	return loaded ? &procs : nullptr;
}

const CProgrammableGLProcSet* CProgrammableGLProcSet::getDefault()
{
	// With a table installed getSystem is not called, so no EGL lookup happens here; otherwise the
	// result can be null.
	return DefaultProgrammableProcs != nullptr ? DefaultProgrammableProcs : getSystem();
}

void CProgrammableGLProcSet::setDefault(const CProgrammableGLProcSet* procs) { DefaultProgrammableProcs = procs; }

} // namespace video
} // namespace lumora
