#include "lumora/video/GLSLInfoLog.h"

#include "lumora/video/CProgrammableGLProcSet.h"

namespace lumora
{
namespace video
{

std::int32_t readGLSLInfoLog(const CProgrammableGLProcSet& gl, std::uint32_t object, bool program,
							 core::SScopedProcessArray<char>& log)
{
	GLint length = 0;
	if (program)
		gl.glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
	else
		gl.glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
	if (length < 0)
		length = 0;
	char* text = log.allocate(static_cast<std::size_t>(length) + 1);
	if (text == nullptr)
		return length;
	// One byte past what GL was told of, so a log longer than announced still ends.
	text[0] = '\0';
	text[length] = '\0';
	if (length > 0)
	{
		if (program)
			gl.glGetProgramInfoLog(object, length, nullptr, text);
		else
			gl.glGetShaderInfoLog(object, length, nullptr, text);
	}
	return length;
}

} // namespace video
} // namespace lumora
