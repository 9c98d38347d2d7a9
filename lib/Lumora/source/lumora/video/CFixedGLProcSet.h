/*
 * Holds a table of OpenGL ES 1.1 function pointers together with constant tables that translate
 * engine enumeration values into GL numbers. The macro list is the single source: expanded in the
 * struct it declares the pointers, expanded in load it fills them, so an entry point is added in
 * one place. A table starts with null pointers and has to be loaded or filled by hand before calls
 * go through it. The constant tables are static, so they are shared by all instances and do not
 * depend on loading.
 */
#ifndef LUMORA_VIDEO_CFIXEDGLPROCSET_H
#define LUMORA_VIDEO_CFIXEDGLPROCSET_H

#include <cstdint>

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace lumora
{
namespace video
{

// Every OpenGL ES 1.1 entry point the fixed-function driver calls, as X(result, name, parameters,
// arguments). One list drives the table below, its loader, and the tables tests build over it.
#define LUMORA_FIXED_GL_PROCS(X)                                                                                      \
	X(void, glActiveTexture, (GLenum texture), (texture))                                                              \
	X(void, glAlphaFunc, (GLenum func, GLfloat ref), (func, ref))                                                      \
	X(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                            \
	X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))                                         \
	X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                                         \
	X(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage)) \
	X(void, glClear, (GLbitfield mask), (mask))                                                                        \
	X(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))        \
	X(void, glClearDepthf, (GLfloat depth), (depth))                                                                   \
	X(void, glClearStencil, (GLint s), (s))                                                                            \
	X(void, glClientActiveTexture, (GLenum texture), (texture))                                                        \
	X(void, glClipPlanef, (GLenum plane, const GLfloat* equation), (plane, equation))                                  \
	X(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))           \
	X(void, glColor4ub, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha), (red, green, blue, alpha))          \
	X(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha))  \
	X(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer)) \
	X(void, glCullFace, (GLenum mode), (mode))                                                                         \
	X(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                         \
	X(void, glDepthFunc, (GLenum func), (func))                                                                        \
	X(void, glDepthMask, (GLboolean flag), (flag))                                                                     \
	X(void, glDepthRangef, (GLfloat n, GLfloat f), (n, f))                                                             \
	X(void, glDisable, (GLenum cap), (cap))                                                                            \
	X(void, glDisableClientState, (GLenum array), (array))                                                             \
	X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                             \
	X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices)) \
	X(void, glEnable, (GLenum cap), (cap))                                                                             \
	X(void, glEnableClientState, (GLenum array), (array))                                                              \
	X(void, glFinish, (void), ())                                                                                      \
	X(void, glFlush, (void), ())                                                                                       \
	X(void, glFogf, (GLenum pname, GLfloat param), (pname, param))                                                     \
	X(void, glFogfv, (GLenum pname, const GLfloat* params), (pname, params))                                           \
	X(void, glFrontFace, (GLenum mode), (mode))                                                                        \
	X(void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))                                                  \
	X(GLenum, glGetError, (void), ())                                                                                  \
	X(void, glGetFloatv, (GLenum pname, GLfloat* data), (pname, data))                                                 \
	X(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))                                                 \
	X(const GLubyte*, glGetString, (GLenum name), (name))                                                              \
	X(void, glHint, (GLenum target, GLenum mode), (target, mode))                                                      \
	X(void, glLightModelf, (GLenum pname, GLfloat param), (pname, param))                                              \
	X(void, glLightModelfv, (GLenum pname, const GLfloat* params), (pname, params))                                    \
	X(void, glLightf, (GLenum light, GLenum pname, GLfloat param), (light, pname, param))                              \
	X(void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params))                    \
	X(void, glLineWidth, (GLfloat width), (width))                                                                     \
	X(void, glLoadIdentity, (void), ())                                                                                \
	X(void, glLoadMatrixf, (const GLfloat* m), (m))                                                                    \
	X(void, glMaterialf, (GLenum face, GLenum pname, GLfloat param), (face, pname, param))                             \
	X(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params))                   \
	X(void, glMatrixMode, (GLenum mode), (mode))                                                                       \
	X(void, glMultMatrixf, (const GLfloat* m), (m))                                                                    \
	X(void, glMultiTexCoord4f, (GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q), (target, s, t, r, q))      \
	X(void, glNormal3f, (GLfloat nx, GLfloat ny, GLfloat nz), (nx, ny, nz))                                            \
	X(void, glNormalPointer, (GLenum type, GLsizei stride, const void* pointer), (type, stride, pointer))               \
	X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))                                                \
	X(void, glPointParameterf, (GLenum pname, GLfloat param), (pname, param))                                          \
	X(void, glPointParameterfv, (GLenum pname, const GLfloat* params), (pname, params))                                \
	X(void, glPointSize, (GLfloat size), (size))                                                                       \
	X(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                         \
	X(void, glPopMatrix, (void), ())                                                                                   \
	X(void, glPushMatrix, (void), ())                                                                                  \
	X(void, glSampleCoverage, (GLfloat value, GLboolean invert), (value, invert))                                      \
	X(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                       \
	X(void, glShadeModel, (GLenum mode), (mode))                                                                       \
	X(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                                   \
	X(void, glStencilMask, (GLuint mask), (mask))                                                                      \
	X(void, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                              \
	X(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer)) \
	X(void, glTexEnvf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))                           \
	X(void, glTexEnvfv, (GLenum target, GLenum pname, const GLfloat* params), (target, pname, params))                 \
	X(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))                             \
	X(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer)) \
	X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                      \
	X(void, glBlendEquationOES, (GLenum mode), (mode))                                                                 \
	X(void, glBindFramebufferOES, (GLenum target, GLuint framebuffer), (target, framebuffer))                          \
	X(void*, glMapBufferOES, (GLenum target, GLenum access), (target, access))                                         \
	X(GLboolean, glUnmapBufferOES, (GLenum target), (target))                                                          \
	X(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))                                               \
	X(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                      \
	X(void, glTexImage2D,                                                                                              \
	  (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,   \
	   GLenum type, const void* pixels),                                                                              \
	  (target, level, internalformat, width, height, border, format, type, pixels))                                   \
	X(void, glTexSubImage2D,                                                                                           \
	  (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,         \
	   GLenum type, const void* pixels),                                                                              \
	  (target, level, xoffset, yoffset, width, height, format, type, pixels))                                         \
	X(void, glCompressedTexImage2D,                                                                                    \
	  (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,                 \
	   GLsizei imageSize, const void* data),                                                                          \
	  (target, level, internalformat, width, height, border, imageSize, data))                                        \
	X(void, glCompressedTexSubImage2D,                                                                                 \
	  (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,         \
	   GLsizei imageSize, const void* data),                                                                          \
	  (target, level, xoffset, yoffset, width, height, format, imageSize, data))                                      \
	X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))                       \
	X(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))                     \
	X(void, glCopyTexImage2D,                                                                                          \
	  (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height,             \
	   GLint border),                                                                                                 \
	  (target, level, internalformat, x, y, width, height, border))                                                   \
	X(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels), \
	  (x, y, width, height, format, type, pixels))                                                                    \
	X(void, glGenerateMipmapOES, (GLenum target), (target))                                                            \
	X(void, glGenFramebuffersOES, (GLsizei n, GLuint* framebuffers), (n, framebuffers))                                \
	X(void, glDeleteFramebuffersOES, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                       \
	X(void, glFramebufferTexture2DOES,                                                                                 \
	  (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),                              \
	  (target, attachment, textarget, texture, level))                                                                \
	X(void, glFramebufferRenderbufferOES,                                                                              \
	  (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                             \
	  (target, attachment, renderbuffertarget, renderbuffer))                                                         \
	X(GLenum, glCheckFramebufferStatusOES, (GLenum target), (target))                                                  \
	X(void, glGenRenderbuffersOES, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))                             \
	X(void, glDeleteRenderbuffersOES, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))                    \
	X(void, glBindRenderbufferOES, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                       \
	X(void, glRenderbufferStorageOES, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),           \
	  (target, internalformat, width, height))

//! The OpenGL ES 1.1 entry points of the fixed-function driver, core and OES functions alike,
//! looked up with eglGetProcAddress (the OES ones are not exported by the GL library), plus the
//! tables that turn the engine's enumerations into the constants this GL takes. A driver copies
//! the table it is made with; tests make tables of their own that count or answer calls.
struct CFixedGLProcSet
{
// The entry for glCullFace becomes void(GL_APIENTRY* glCullFace) (GLenum mode) = nullptr, a data
// member that carries the GL function's name. A call such as procs.glCullFace(mode) therefore
// reads like plain GL but goes through the pointer. GL_APIENTRY puts the platform's calling
// convention into the pointer type, which has to match the function behind it. The arguments
// column is ignored here; it lets an expansion forward a call.
#define LUMORA_FIXED_GL_PROC_MEMBER(result, name, parameters, arguments) result(GL_APIENTRY* name) parameters = nullptr;
	// The members are plain pointers, so copying the struct copies addresses and both copies call
	// the same functions. A later change to one table does not reach copies already made. The
	// member macro is undefined right after use to keep its name out of including files, while the
	// list macro stays defined so that other code can expand it.
	LUMORA_FIXED_GL_PROCS(LUMORA_FIXED_GL_PROC_MEMBER)
#undef LUMORA_FIXED_GL_PROC_MEMBER

	//! Looks every entry up; false, with a log line naming the first missing one, when any is absent.
	bool load();

	//! The table of the running GL, loaded on first use (null, logged, when entries are missing).
	static const CFixedGLProcSet* getSystem();
	//! The table new drivers are made with: the one installed with setDefault, else getSystem().
	static const CFixedGLProcSet* getDefault();
	//! Installs a table for the drivers made from now on (null goes back to the system table). The
	//! table must outlive those drivers.
	static void setDefault(const CFixedGLProcSet* procs);

	// What OpenGL ES 1.1 lacks: a blend colour, and polygon offsets for lines and points.
	static constexpr bool HasBlendColor = false;
	// This flag and the one above are compile-time constants of the type, so a template that takes
	// the procedure set as a parameter can branch on them without a run-time test. That matters
	// where a branch names an entry point that is not in the list, such as glBlendColor: the
	// struct has no such member, so the branch must be discarded during compilation, not merely
	// skipped while running.
	static constexpr bool HasLineAndPointOffsets = false;

	// GL constants by engine value (index = the enumeration's value).
	static const GLenum CompareFuncs[8];     // E_COMPARE_FUNC
	// Indices 10 to 13 are the constant colour and constant alpha factors. HasBlendColor is false,
	// so there is no blend colour to set for them; their entries keep the later ones in place,
	// with GL_SRC_ALPHA_SATURATE at 14. GL takes that one as a source factor only, so a nonzero
	// entry is not automatically usable on both sides of glBlendFunc.
	static const GLenum BlendFactors[16];    // E_BLEND_FACTOR, "Separate" (15) as GL_ZERO
	// These are modes for glBlendEquationOES, which sets colour and alpha together. Minimum and
	// maximum, at 3 and 4, come from a separate extension to the three before them, so a GL may
	// accept the first three and refuse these. With source 0.3, destination 0.5 and both factors
	// one, index 0 gives 0.8, index 1 gives 0 after clamping, and index 2 gives 0.2.
	static const GLenum BlendEquations[5];   // E_BLEND_EQUATION
	// Values 3 and 4 share GL_INCR, and 5 and 6 share GL_DECR, so the mapping cannot be turned
	// back into an engine value. Both GL operations clamp: in an 8-bit stencil buffer,
	// incrementing 255 leaves 255 and decrementing 0 leaves 0, where wrapping would give 0 and
	// 255. Effects that count overlaps get saturated counts here.
	static const GLenum StencilOps[8];       // E_STENCIL_OP: no wrapping operations in ES 1.1
	// Value 0 is the back side, the same as GL's initial cull face. Value 2 culls both sides,
	// which removes all triangles while lines and points are still drawn. Which side counts as the
	// front depends on the winding chosen through FaceWindings, so the two settings have to be
	// considered together.
	static const GLenum FaceSides[3];        // E_FACE_SIDE
	// Value 0 is counter-clockwise, GL's initial setting. GL judges the winding after projection,
	// so a matrix that mirrors the image swaps front and back; for a winding w, entry 1 - w is the
	// opposite one that makes up for this.
	static const GLenum FaceWindings[2];     // E_FACE_WINDING
	// An engine value cannot be handed to GL directly: engine value 1 is a line strip, while the
	// number 1 means GL_LINES in GL. Values 4 and 7 both give strips, and 6 and 8 both give
	// triangle lists. A quad drawn as triangles needs more indices than it has corners: corners 0,
	// 1, 2, 3 become for instance 0, 1, 2, 0, 2, 3, so the count passed to GL is 6 instead of 4.
	static const GLenum PrimitiveModes[9];   // E_PRIMITIVE_TYPE; quads are emulated (GL_TRIANGLES)
	// Core ES 1.1 has no 32-bit index type, so the table ends at 16 bits. An unsigned short
	// reaches vertex 65535 at most, and a mesh with higher vertex numbers has to be drawn in parts
	// whose arrays start further on. Plain indexing does no range check, so the value must be 0 or
	// 1.
	static const GLenum IndexTypes[2];       // E_INDEX_TYPE 8 and 16 bits
	// Zero is not a usage glBufferData accepts, so the entry has to be tested before a GL buffer
	// is filled with it. Values 1 and 2 share GL_DYNAMIC_DRAW because ES 1.1 knows just the static
	// and the dynamic usage.
	static const GLenum BufferUsages[5];     // E_BUFFER_USAGE; 0 for the client usage and value 3
	// Values 4 and 5 give 0 and have to be caught before an array is set. A nonzero entry is still
	// not valid for every array: positions, normals and texture coordinates take the signed byte,
	// signed short and float types, while colours take unsigned byte or float. GL_UNSIGNED_SHORT,
	// at 3, fits none of the four, so such data has to be converted first.
	static const GLenum VertexValueTypes[7]; // E_VERTEX_ATTRIBUTE_VALUE_TYPE; 0 where GL has none
	// Only the 2D target belongs to core ES 1.1; the cube map target comes from an OES extension.
	// The 3D and rectangle entries are written as numbers and hold the places of engine values 1
	// and 3. For a cube map the entry is the target for binding and parameters, while its images
	// are uploaded to the separate face targets.
	static const GLenum TextureTargets[4];   // E_TEXTURE_TYPE
	// Values 0 and 1 ignore mipmaps and are the only ones GL accepts for magnification. From 2 on,
	// the index is 2, plus 1 for linear filtering within a level, plus 2 for blending between
	// levels: 2 + 1 + 2 = 5 is GL_LINEAR_MIPMAP_LINEAR. These need a complete mipmap chain,
	// without which GL treats the unit as if texturing were off.
	static const GLenum TextureFilters[6];   // E_TEXTURE_FILTER_TYPE
	// Values 1, 2 and 3 all become GL_CLAMP_TO_EDGE, so a border colour has no effect. For a
	// coordinate of 1.2, value 0 samples at 0.2, values 1 to 3 sample the edge texel, and value 4
	// mirrors to 0.8. The mirrored mode comes from an OES extension.
	static const GLenum TextureWraps[5];     // E_TEXTURE_WRAP; no border clamp in ES 1.1
};

} // namespace video
} // namespace lumora

#endif
