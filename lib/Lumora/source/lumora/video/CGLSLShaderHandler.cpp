/*
 * Reads the GLSL version out of the driver's free-form version string and decides from it whether
 * GLSL can be used. doVersionCheck asks GL, parses the text with parseGLSLVersion and, once the
 * version is accepted, logs it with the shader binary formats.
 */
#include "lumora/video/CGLSLShaderHandler.h"

#include <cstring>
#include <string>
#include <vector>

#include "lumora/os/Printer.h"
#include "lumora/video/CProgrammableGLProcSet.h"

namespace lumora
{
namespace video
{

namespace
{
bool isDigit(char c) { return c >= '0' && c <= '9'; }

//! The version text: from the digit before the first '.' to the next blank or the end.
std::string versionText(const char* text)
{
	// In "OpenGL ES GLSL ES 3.20 build" the first dot is the one in "3.20", and the text ends at
	// the blank after it. A dot at the very start has no digit before it and gives an empty text.
	const char* dot = std::strchr(text, '.');
	if (dot == nullptr || dot == text)
		return std::string();
	const char* begin = dot - 1;
	const char* end = dot + 1;
	while (*end != '\0' && *end != ' ')
		++end;
	return std::string(begin, end);
}
} // namespace

std::uint32_t CGLSLShaderHandler::parseGLSLVersion(const char* text)
{
	if (text == nullptr)
		return 0;
	const std::string version = versionText(text);
	if (version.size() < 2 || !isDigit(version[0]))
		return 0;
	// Digits, not a float: "3.20" is 320 and "1.1" is 110, with no rounding on the way.
	std::uint32_t fraction = 0;
	if (version.size() > 2 && isDigit(version[2]))
	{
		// The first fraction digit counts tens and the second ones, so "3.2" and "3.20" both give
		// 320. Further digits are ignored.
		fraction = static_cast<std::uint32_t>(version[2] - '0') * 10;
		if (version.size() > 3 && isDigit(version[3]))
			fraction += static_cast<std::uint32_t>(version[3] - '0');
	}
	return static_cast<std::uint32_t>(version[0] - '0') * 100 + fraction;
}

bool CGLSLShaderHandler::doVersionCheck(unsigned glVersion)
{
	if (glVersion <= 199 || GL == nullptr)
		return false;
	const char* text = reinterpret_cast<const char*>(GL->glGetString(GL_SHADING_LANGUAGE_VERSION));
	if (text == nullptr)
	{
		os::Printer::log("GLSL|ES version not reported", ELL_ERROR);
		return false;
	}
	// Stored before the test, so a version that is too low can still be read after this returns
	// false.
	GLSLVersion = parseGLSLVersion(text);
	if (GLSLVersion <= 99)
	{
		os::Printer::log("GLSL|ES version too low", text, ELL_ERROR);
		return false;
	}
	os::Printer::log("    GLSL|ES version", versionText(text).c_str(), ELL_INFORMATION);
	GLint formats = 0;
	GL->glGetIntegerv(GL_NUM_SHADER_BINARY_FORMATS, &formats);
	os::Printer::logf(ELL_INFORMATION, "    GLSL|ES number of binary shader format supported %d", formats);
	// Skipped for a count of 0, where there is nothing to fetch.
	if (formats > 0)
	{
		std::vector<GLint> values(static_cast<std::size_t>(formats));
		GL->glGetIntegerv(GL_SHADER_BINARY_FORMATS, values.data());
		for (GLint value : values)
			os::Printer::logf(ELL_INFORMATION, "     - Shader binary format %d", value);
	}
	return true;
}

bool CGLSLShaderHandler::initShaderHandler(IShaderManager*) { return true; }

} // namespace video
} // namespace lumora
