/*
 * Gathers the GL functions the programmable driver needs into one table of pointers and describes
 * the API differences the common GL layer has to know. The macro list is the single source: it is
 * expanded once into members here and once into lookups in load, so a function added to the list
 * gets both. Calls go through the members, either directly or by way of the OES-named forwarders,
 * which lets a replacement table see them. The constant arrays translate engine enumeration values
 * by index. Entries start null, so a table must be filled before use.
 */
#ifndef LUMORA_VIDEO_CPROGRAMMABLEGLPROCSET_H
#define LUMORA_VIDEO_CPROGRAMMABLEGLPROCSET_H

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace lumora
{
namespace video
{

// Every OpenGL ES 2.0 entry point the programmable driver calls, as X(result, name, parameters,
// arguments). One list drives the table below, its loader, and the tables tests build over it.
#define LUMORA_PROGRAMMABLE_GL_PROCS(X) \
	X(void, glActiveTexture, (GLenum texture), (texture)) \
	X(void, glAttachShader, (GLuint program, GLuint shader), (program, shader)) \
	X(void, glBindAttribLocation, (GLuint program, GLuint index, const GLchar *name), (program, index, name)) \
	X(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer)) \
	X(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer)) \
	X(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer)) \
	X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture)) \
	X(void, glBlendColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha)) \
	X(void, glBlendEquation, (GLenum mode), (mode)) \
	X(void, glBlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha)) \
	X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor)) \
	X(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha), (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha)) \
	X(void, glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage)) \
	X(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void *data), (target, offset, size, data)) \
	X(GLenum, glCheckFramebufferStatus, (GLenum target), (target)) \
	X(void, glClear, (GLbitfield mask), (mask)) \
	X(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha)) \
	X(void, glClearDepthf, (GLfloat d), (d)) \
	X(void, glClearStencil, (GLint s), (s)) \
	X(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha)) \
	X(void, glCompileShader, (GLuint shader), (shader)) \
	X(void, glCompressedTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void *data), (target, level, internalformat, width, height, border, imageSize, data)) \
	X(void, glCompressedTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize, const void *data), (target, level, xoffset, yoffset, width, height, format, imageSize, data)) \
	X(void, glCopyTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height, GLint border), (target, level, internalformat, x, y, width, height, border)) \
	X(void, glCopyTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height), (target, level, xoffset, yoffset, x, y, width, height)) \
	X(GLuint, glCreateProgram, (void), ()) \
	X(GLuint, glCreateShader, (GLenum type), (type)) \
	X(void, glCullFace, (GLenum mode), (mode)) \
	X(void, glDeleteBuffers, (GLsizei n, const GLuint *buffers), (n, buffers)) \
	X(void, glDeleteFramebuffers, (GLsizei n, const GLuint *framebuffers), (n, framebuffers)) \
	X(void, glDeleteProgram, (GLuint program), (program)) \
	X(void, glDeleteRenderbuffers, (GLsizei n, const GLuint *renderbuffers), (n, renderbuffers)) \
	X(void, glDeleteShader, (GLuint shader), (shader)) \
	X(void, glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures)) \
	X(void, glDepthFunc, (GLenum func), (func)) \
	X(void, glDepthMask, (GLboolean flag), (flag)) \
	X(void, glDepthRangef, (GLfloat n, GLfloat f), (n, f)) \
	X(void, glDetachShader, (GLuint program, GLuint shader), (program, shader)) \
	X(void, glDisable, (GLenum cap), (cap)) \
	X(void, glDisableVertexAttribArray, (GLuint index), (index)) \
	X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count)) \
	X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void *indices), (mode, count, type, indices)) \
	X(void, glEnable, (GLenum cap), (cap)) \
	X(void, glEnableVertexAttribArray, (GLuint index), (index)) \
	X(void, glFinish, (void), ()) \
	X(void, glFlush, (void), ()) \
	X(void, glFramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer), (target, attachment, renderbuffertarget, renderbuffer)) \
	X(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), (target, attachment, textarget, texture, level)) \
	X(void, glFrontFace, (GLenum mode), (mode)) \
	X(void, glGenBuffers, (GLsizei n, GLuint *buffers), (n, buffers)) \
	X(void, glGenerateMipmap, (GLenum target), (target)) \
	X(void, glGenFramebuffers, (GLsizei n, GLuint *framebuffers), (n, framebuffers)) \
	X(void, glGenRenderbuffers, (GLsizei n, GLuint *renderbuffers), (n, renderbuffers)) \
	X(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures)) \
	X(void, glGetActiveAttrib, (GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name), (program, index, bufSize, length, size, type, name)) \
	X(void, glGetActiveUniform, (GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name), (program, index, bufSize, length, size, type, name)) \
	X(void, glGetAttachedShaders, (GLuint program, GLsizei maxCount, GLsizei *count, GLuint *shaders), (program, maxCount, count, shaders)) \
	X(GLint, glGetAttribLocation, (GLuint program, const GLchar *name), (program, name)) \
	X(GLenum, glGetError, (void), ()) \
	X(void, glGetFloatv, (GLenum pname, GLfloat *data), (pname, data)) \
	X(void, glGetIntegerv, (GLenum pname, GLint *data), (pname, data)) \
	X(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (program, bufSize, length, infoLog)) \
	X(void, glGetProgramiv, (GLuint program, GLenum pname, GLint *params), (program, pname, params)) \
	X(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (shader, bufSize, length, infoLog)) \
	X(void, glGetShaderSource, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *source), (shader, bufSize, length, source)) \
	X(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint *params), (shader, pname, params)) \
	X(const GLubyte *, glGetString, (GLenum name), (name)) \
	X(GLint, glGetUniformLocation, (GLuint program, const GLchar *name), (program, name)) \
	X(void, glGetUniformfv, (GLuint program, GLint location, GLfloat *params), (program, location, params)) \
	X(void, glGetUniformiv, (GLuint program, GLint location, GLint *params), (program, location, params)) \
	X(void, glHint, (GLenum target, GLenum mode), (target, mode)) \
	X(GLboolean, glIsProgram, (GLuint program), (program)) \
	X(GLboolean, glIsShader, (GLuint shader), (shader)) \
	X(void, glLineWidth, (GLfloat width), (width)) \
	X(void, glLinkProgram, (GLuint program), (program)) \
	X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param)) \
	X(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units)) \
	X(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels), (x, y, width, height, format, type, pixels)) \
	X(void, glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height), (target, internalformat, width, height)) \
	X(void, glSampleCoverage, (GLfloat value, GLboolean invert), (value, invert)) \
	X(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height)) \
	X(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length), (shader, count, string, length)) \
	X(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask)) \
	X(void, glStencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask), (face, func, ref, mask)) \
	X(void, glStencilMask, (GLuint mask), (mask)) \
	X(void, glStencilMaskSeparate, (GLenum face, GLuint mask), (face, mask)) \
	X(void, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass)) \
	X(void, glStencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass), (face, sfail, dpfail, dppass)) \
	X(void, glTexImage2D, (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels), (target, level, internalformat, width, height, border, format, type, pixels)) \
	X(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param)) \
	X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param)) \
	X(void, glTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels), (target, level, xoffset, yoffset, width, height, format, type, pixels)) \
	X(void, glUniform1f, (GLint location, GLfloat v0), (location, v0)) \
	X(void, glUniform1fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
	X(void, glUniform1i, (GLint location, GLint v0), (location, v0)) \
	X(void, glUniform1iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
	X(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1)) \
	X(void, glUniform2fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
	X(void, glUniform2i, (GLint location, GLint v0, GLint v1), (location, v0, v1)) \
	X(void, glUniform2iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
	X(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2)) \
	X(void, glUniform3fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
	X(void, glUniform3i, (GLint location, GLint v0, GLint v1, GLint v2), (location, v0, v1, v2)) \
	X(void, glUniform3iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
	X(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3)) \
	X(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value)) \
	X(void, glUniform4i, (GLint location, GLint v0, GLint v1, GLint v2, GLint v3), (location, v0, v1, v2, v3)) \
	X(void, glUniform4iv, (GLint location, GLsizei count, const GLint *value), (location, count, value)) \
	X(void, glUniformMatrix2fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value)) \
	X(void, glUniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value)) \
	X(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value)) \
	X(void, glUseProgram, (GLuint program), (program)) \
	X(void, glValidateProgram, (GLuint program), (program)) \
	X(void, glVertexAttrib4f, (GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w), (index, x, y, z, w)) \
	X(void, glVertexAttrib4fv, (GLuint index, const GLfloat *v), (index, v)) \
	X(void, glVertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer), (index, size, type, normalized, stride, pointer)) \
	X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height)) \
	X(void*, glMapBufferOES, (GLenum target, GLenum access), (target, access)) \
	X(GLboolean, glUnmapBufferOES, (GLenum target), (target))


//! The OpenGL ES 2.0 entry points of the programmable driver, core and OES functions alike, looked
//! up with eglGetProcAddress (the OES ones are not exported by the GL library). A driver copies the
//! table it is made with; tests make tables of their own that count or answer calls.
struct CProgrammableGLProcSet
{
// Turns one list entry into one data member: X(void, glClear, (GLbitfield mask), (mask)) becomes a
// pointer named glClear to a void function taking a GLbitfield. The arguments column is not needed
// for this; it serves expansions that forward a call. GL_APIENTRY keeps the platform's calling
// convention in the pointer type.
#define LUMORA_PROGRAMMABLE_GL_PROC_MEMBER(result, name, parameters, arguments)                                       \
	result(GL_APIENTRY* name) parameters = nullptr;
	// Each member has the name of the GL function it points to. Inside this struct the member
	// hides that function, so glClear in a method means the table's pointer. If an entry were
	// dropped from the list, a forwarder below using it could silently bind to the header's
	// prototype and bypass the table.
	LUMORA_PROGRAMMABLE_GL_PROCS(LUMORA_PROGRAMMABLE_GL_PROC_MEMBER)
#undef LUMORA_PROGRAMMABLE_GL_PROC_MEMBER

	//! Looks every entry up; false, with a log line naming the first missing one, when any is absent.
	bool load();

	//! The table of the running GL, loaded on first use (null, logged, when entries are missing).
	static const CProgrammableGLProcSet* getSystem();
	//! The table new drivers are made with: the one installed with setDefault, else getSystem().
	static const CProgrammableGLProcSet* getDefault();
	//! Installs a table for the drivers made from now on (null goes back to the system table). The
	//! table must outlive those drivers.
	static void setDefault(const CProgrammableGLProcSet* procs);

	// The common GL layer calls the framebuffer, render-buffer, mip-map and blend-equation entry
	// points by their OpenGL ES 1.1 extension names; here they are the core ones.
	void glBindFramebufferOES(GLenum target, GLuint name) const { glBindFramebuffer(target, name); }
	// This and the other forwarders call through the table without a null check, so the core entry
	// has to be filled even when a test only uses the OES name. No constant needs translating:
	// GL_RENDERBUFFER_OES and GL_RENDERBUFFER are both 0x8D41.
	void glBindRenderbufferOES(GLenum target, GLuint name) const { glBindRenderbuffer(target, name); }
	// The result can be compared with the OES constants as it stands, since the complete status is
	// 0x8CD5 in both APIs.
	GLenum glCheckFramebufferStatusOES(GLenum target) const { return glCheckFramebufferStatus(target); }
	// The names are passed on untouched. GL skips 0 and unknown names, and deleting the bound
	// framebuffer puts the binding back to 0, so a cached binding has to be reset with it.
	void glDeleteFramebuffersOES(GLsizei n, const GLuint* names) const { glDeleteFramebuffers(n, names); }
	// GL detaches a deleted render buffer only from the framebuffer bound at that moment; others
	// that use it have to be dealt with by the caller.
	void glDeleteRenderbuffersOES(GLsizei n, const GLuint* names) const { glDeleteRenderbuffers(n, names); }
	// Acts on the framebuffer currently bound to the target, so glBindFramebufferOES comes first;
	// a name of 0 removes the attachment.
	void glFramebufferRenderbufferOES(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint name) const
	{
		glFramebufferRenderbuffer(target, attachment, renderbufferTarget, name);
	}
	// Core OpenGL ES 2.0 accepts only level 0 here. For a cube map textureTarget is one face, not
	// GL_TEXTURE_CUBE_MAP, so rendering to all faces takes six calls.
	void glFramebufferTexture2DOES(GLenum target, GLenum attachment, GLenum textureTarget, GLuint name, GLint level) const
	{
		glFramebufferTexture2D(target, attachment, textureTarget, name, level);
	}
	void glGenFramebuffersOES(GLsizei n, GLuint* names) const { glGenFramebuffers(n, names); }
	void glGenRenderbuffersOES(GLsizei n, GLuint* names) const { glGenRenderbuffers(n, names); }
	// Gives storage to the render buffer that is bound, replacing what it had, so its old contents
	// are lost. Formats shared by both APIs have equal values, such as GL_DEPTH_COMPONENT16 at
	// 0x81A5.
	void glRenderbufferStorageOES(GLenum target, GLenum format, GLsizei width, GLsizei height) const
	{
		glRenderbufferStorage(target, format, width, height);
	}
	// Builds the smaller levels from level 0 of the bound texture, so it belongs after the upload
	// of that level. Core OpenGL ES 2.0 refuses sizes that are not powers of two: 256 by 128
	// works, 200 by 128 raises GL_INVALID_OPERATION.
	void glGenerateMipmapOES(GLenum target) const { glGenerateMipmap(target); }
	// Sets the same equation for colour and alpha, so it overwrites what an earlier
	// glBlendEquationSeparate chose for either.
	void glBlendEquationOES(GLenum mode) const { glBlendEquation(mode); }

	// What the common GL layer asks of the GL: programs (no fixed-function point size), a blend
	// colour, polygon offsets for filled polygons only.
	static constexpr bool Programmable = true;
	// The constant-colour factors, values 10 to 13 of BlendFactors, read the colour set with
	// glBlendColor, which is in the list above.
	static constexpr bool HasBlendColor = true;
	// OpenGL ES 2.0 has GL_POLYGON_OFFSET_FILL but no line or point counterpart to enable.
	static constexpr bool HasLineAndPointOffsets = false;

	// GL constants by engine value (index = the enumeration's value).
	static const GLenum CompareFuncs[8];     // E_COMPARE_FUNC
	// For the usual alpha blending, engine values 4 and 5 give GL_SRC_ALPHA and
	// GL_ONE_MINUS_SRC_ALPHA.
	static const GLenum BlendFactors[16];    // E_BLEND_FACTOR, "Separate" (15) as GL_ZERO
	// Values 0 to 2 are core; 3 and 4 are the minimum and maximum of GL_EXT_blend_minmax, and a
	// context without that extension rejects them with GL_INVALID_ENUM.
	static const GLenum BlendEquations[5];   // E_BLEND_EQUATION
	// Each plain step is followed by its wrapping form: at 255 in an 8-bit stencil buffer value 3
	// stays at 255, while value 4 goes on to 0.
	static const GLenum StencilOps[8];       // E_STENCIL_OP, with the wrapping operations
	static const GLenum FaceSides[3];        // E_FACE_SIDE
	static const GLenum FaceWindings[2];     // E_FACE_WINDING
	// Value 7 reuses GL_TRIANGLE_STRIP: 6 vertices make 2 quads and, as a strip, 4 triangles over
	// the same area. Value 8 cannot be drawn by switching the mode alone, because the 4 corners of
	// a quad need 6 triangle indices.
	static const GLenum PrimitiveModes[9];   // E_PRIMITIVE_TYPE; quads are emulated (GL_TRIANGLES)
	// Core OpenGL ES 2.0 has no 32-bit indices, so an indexed draw reaches vertex 65535 at most.
	// EIT_NONE has no element here and must be sorted out before the lookup.
	static const GLenum IndexTypes[2];       // E_INDEX_TYPE 8 and 16 bits
	// The 0 elements are no GL usage; glBufferData would raise GL_INVALID_ENUM for them, so such
	// buffers must not reach it.
	static const GLenum BufferUsages[5];     // E_BUFFER_USAGE; 0 for the client usage and value 3
	// Values 4 and 5 have no vertex type in OpenGL ES 2.0, so test the element for 0 before
	// passing it to glVertexAttribPointer.
	static const GLenum VertexValueTypes[7]; // E_VERTEX_ATTRIBUTE_VALUE_TYPE; 0 where GL has none
	// Only values 0 and 2 are targets of core OpenGL ES 2.0. Uploads to a cube map name a face
	// target instead, while binding and parameters use GL_TEXTURE_CUBE_MAP.
	static const GLenum TextureTargets[4];   // E_TEXTURE_TYPE
	// Values 0 and 1 suit both filters; 2 to 5 choose between mip levels and are valid for
	// minification only.
	static const GLenum TextureFilters[6];   // E_TEXTURE_FILTER_TYPE
	// Values 1, 2 and 3 all become GL_CLAMP_TO_EDGE. Textures whose sides are not powers of two
	// need one of these in core OpenGL ES 2.0; with either repeat mode they are incomplete.
	static const GLenum TextureWraps[5];     // E_TEXTURE_WRAP; no border clamp
};

} // namespace video
} // namespace lumora

#endif
