#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/GLTestContext.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/CGLSLShaderHandler.h"
#include "lumora/video/CProgrammableGLProcSet.h"

using lumora::video::CGLSLShaderHandler;
using lumora::video::CProgrammableGLProcSet;

namespace
{

// A table answering only the GLSL version string (as scripted) and the binary format queries.
const char* ScriptedVersion = nullptr;
int StringCalls = 0;
const GLubyte* GL_APIENTRY scriptedString(GLenum name)
{
	++StringCalls;
	return name == GL_SHADING_LANGUAGE_VERSION ? reinterpret_cast<const GLubyte*>(ScriptedVersion) : nullptr;
}
void GL_APIENTRY scriptedIntegers(GLenum name, GLint* data)
{
	if (name == GL_NUM_SHADER_BINARY_FORMATS)
		*data = 2;
	else if (name == GL_SHADER_BINARY_FORMATS)
	{
		data[0] = 0x1234;
		data[1] = 0x5678;
	}
}

CProgrammableGLProcSet scriptedTable()
{
	CProgrammableGLProcSet gl;
	gl.glGetString = &scriptedString;
	gl.glGetIntegerv = &scriptedIntegers;
	return gl;
}

} // namespace

// The version is read from its digits, so "3.20" is 320 (a float with a rounded-up tenth gave 303)
// and a trailing blank or a bare number reads the same as the full string.
TEST(GLSLVersionCheck, ReadsTheVersionDigitsAndRefusesBelowOneZero)
{
	struct SCase
	{
		const char* text;
		bool passes;
		unsigned version;
	};
	const SCase cases[] = {
		{"OpenGL ES GLSL ES 1.00", true, 100}, {"OpenGL ES GLSL ES 1.00 ", true, 100},
		{"1.00", true, 100},                   {"1.00 ", true, 100},
		{"0.90", false, 90},                   {"OpenGL ES GLSL ES 3.20", true, 320},
		{"1.10", true, 110},                   {"1.1", true, 110},
		{"no version", false, 0},              {".5", false, 0},
	};
	const CProgrammableGLProcSet gl = scriptedTable();
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.text);
		ScriptedVersion = c.text;
		CGLSLShaderHandler handler(&gl);
		EXPECT_EQ(handler.doVersionCheck(200), c.passes);
		EXPECT_EQ(handler.getGLSLVersion(), c.version);
	}
}

// Below GL 2.0 the GLSL string is never asked for; a GL without one fails with a log line.
TEST(GLSLVersionCheck, FailsEarlyForOldGLAndForAMissingString)
{
	const CProgrammableGLProcSet gl = scriptedTable();
	ScriptedVersion = "1.00";
	StringCalls = 0;
	CGLSLShaderHandler old(&gl);
	EXPECT_FALSE(old.doVersionCheck(101));
	EXPECT_FALSE(old.doVersionCheck(199));
	EXPECT_EQ(StringCalls, 0);
	EXPECT_EQ(old.getGLSLVersion(), 0u);

	LogCapture log;
	ScriptedVersion = nullptr;
	CGLSLShaderHandler none(&gl);
	EXPECT_FALSE(none.doVersionCheck(200));
	EXPECT_EQ(StringCalls, 1);
	EXPECT_TRUE(log.contains("GLSL|ES version", lumora::ELL_ERROR));
}

// A passing check logs the version text and the binary formats, one line each.
TEST(GLSLVersionCheck, LogsTheVersionAndTheBinaryFormats)
{
	const CProgrammableGLProcSet gl = scriptedTable();
	ScriptedVersion = "OpenGL ES GLSL ES 3.20 extra";
	LogCapture log;
	CGLSLShaderHandler handler(&gl);
	ASSERT_TRUE(handler.doVersionCheck(320));
	EXPECT_TRUE(log.contains("    GLSL|ES version: 3.20")) << log.text();
	EXPECT_TRUE(log.contains("    GLSL|ES number of binary shader format supported 2")) << log.text();
	EXPECT_TRUE(log.contains("     - Shader binary format 4660")) << log.text();  // 0x1234
	EXPECT_TRUE(log.contains("     - Shader binary format 22136")) << log.text(); // 0x5678
}

// On Mesa's ES 2.0 context the version comes from GL's own string, computed here from its digits.
TEST(GLSLVersionCheck, PassesOnMesa)
{
	GLTestContext context(4, 4, 2);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	const CProgrammableGLProcSet* gl = CProgrammableGLProcSet::getSystem();
	ASSERT_NE(gl, nullptr);
	const std::string text = reinterpret_cast<const char*>(gl->glGetString(GL_SHADING_LANGUAGE_VERSION));
	const std::size_t dot = text.find('.');
	ASSERT_NE(dot, std::string::npos);
	ASSERT_GE(dot, 1u);
	const unsigned expected =
		(text[dot - 1] - '0') * 100u + (text[dot + 1] - '0') * 10u + (text[dot + 2] - '0');
	CGLSLShaderHandler handler(gl);
	EXPECT_TRUE(handler.doVersionCheck(200));
	EXPECT_EQ(handler.getGLSLVersion(), expected) << text;
}
