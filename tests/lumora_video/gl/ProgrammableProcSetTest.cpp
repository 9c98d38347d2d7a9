#include <cstring>

#include <gtest/gtest.h>

#include "fixtures/GLTestContext.h"
#include "lumora/video/CProgrammableGLProcSet.h"

using lumora::video::CProgrammableGLProcSet;

namespace
{

GLuint compile(const CProgrammableGLProcSet& gl, GLenum type, const char* source)
{
	const GLuint shader = gl.glCreateShader(type);
	gl.glShaderSource(shader, 1, &source, nullptr);
	gl.glCompileShader(shader);
	GLint ok = 0;
	gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
	if (!ok)
	{
		char log[512] = {};
		gl.glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
		ADD_FAILURE() << log;
	}
	return shader;
}

} // namespace

// The table is filled on an ES 2.0 context, and a default installed for tests is handed out
// in its place until it is taken back.
TEST(ProgrammableProcSet, LoadsOnTheES2ContextAndHonoursAnInstalledDefault)
{
	GLTestContext context(8, 8, 2);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	const CProgrammableGLProcSet* system = CProgrammableGLProcSet::getSystem();
	ASSERT_NE(system, nullptr);
	EXPECT_EQ(CProgrammableGLProcSet::getDefault(), system);

	const char* version = reinterpret_cast<const char*>(system->glGetString(GL_VERSION));
	ASSERT_NE(version, nullptr);
	EXPECT_EQ(std::strncmp(version, "OpenGL ES ", 10), 0) << version;
	EXPECT_EQ(std::strstr(version, "-CM"), nullptr) << version; // not the 1.1 profile
	EXPECT_NE(system->glGetString(GL_SHADING_LANGUAGE_VERSION), nullptr);
	EXPECT_NE(system->glMapBufferOES, nullptr);

	CProgrammableGLProcSet scripted;
	CProgrammableGLProcSet::setDefault(&scripted);
	EXPECT_EQ(CProgrammableGLProcSet::getDefault(), &scripted);
	CProgrammableGLProcSet::setDefault(nullptr);
	EXPECT_EQ(CProgrammableGLProcSet::getDefault(), system);
}

// A program built and drawn through the table paints what its uniform says: the entries with many
// arguments (sources, attribute pointers, uniforms) reach GL in the right order.
TEST(ProgrammableProcSet, DrawsAProgramThroughTheTable)
{
	GLTestContext context(8, 8, 2);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	const CProgrammableGLProcSet* gl = CProgrammableGLProcSet::getSystem();
	ASSERT_NE(gl, nullptr);

	const GLuint vertex = compile(*gl, GL_VERTEX_SHADER,
								  "attribute vec2 Vertex;\n"
								  "void main() { gl_Position = vec4(Vertex, 0.0, 1.0); }\n");
	const GLuint fragment = compile(*gl, GL_FRAGMENT_SHADER,
									"precision mediump float;\n"
									"uniform vec4 Tint;\n"
									"void main() { gl_FragColor = Tint; }\n");
	const GLuint program = gl->glCreateProgram();
	gl->glAttachShader(program, vertex);
	gl->glAttachShader(program, fragment);
	gl->glBindAttribLocation(program, 3, "Vertex");
	gl->glLinkProgram(program);
	GLint linked = 0;
	gl->glGetProgramiv(program, GL_LINK_STATUS, &linked);
	ASSERT_EQ(linked, GL_TRUE);
	EXPECT_EQ(gl->glGetAttribLocation(program, "Vertex"), 3);

	gl->glViewport(0, 0, 8, 8);
	gl->glClearColor(0, 0, 0, 1);
	gl->glClear(GL_COLOR_BUFFER_BIT);
	gl->glUseProgram(program);
	gl->glUniform4f(gl->glGetUniformLocation(program, "Tint"), 0.2f, 0.4f, 0.6f, 1.0f);
	// The left half of the screen only.
	const float quad[] = {-1, -1, 0, -1, -1, 1, 0, 1};
	gl->glEnableVertexAttribArray(3);
	gl->glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, quad);
	gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	gl->glFinish();
	EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	const auto left = context.pixel(1, 4);
	const auto right = context.pixel(6, 4);
	// 0.2, 0.4 and 0.6 of 255, within rounding.
	EXPECT_NEAR(left[0], 51, 1);
	EXPECT_NEAR(left[1], 102, 1);
	EXPECT_NEAR(left[2], 153, 1);
	EXPECT_EQ(right[0], 0);
	EXPECT_EQ(right[2], 0);

	gl->glDeleteProgram(program);
	gl->glDeleteShader(vertex);
	gl->glDeleteShader(fragment);
}
