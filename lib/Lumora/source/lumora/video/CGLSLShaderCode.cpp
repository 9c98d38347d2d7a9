/*
 * Builds a stage's full text, hands it to a GL shader object and compiles it on request. The
 * constructor fixes the header first, because both the hash and submit read it. Compilation is a
 * separate step, so a stage can be compared by text with others before that cost is paid.
 */
#include "lumora/video/CGLSLShaderCode.h"

#include <cstring>

#include "lumora/os/Printer.h"
#include "lumora/video/CProgrammableGLProcSet.h"
#include "lumora/video/GLSLInfoLog.h"

namespace lumora
{
namespace video
{

CGLSLShaderCode::CGLSLShaderCode(const char* source, E_SHADER_TYPE type, const char* defines,
								 const CProgrammableGLProcSet* gl, bool compile)
	: GL(gl), Source(source != nullptr ? source : ""), Type(type)
{
	ReferenceCounter = 0;
	Header = defines != nullptr ? defines : "";
	Header += Prologue;
	updateHashValue();
	submit();
	if (compile)
		compileShader();
}

CGLSLShaderCode::~CGLSLShaderCode()
{
	if (GLName != 0 && GL != nullptr)
		GL->glDeleteShader(GLName);
}

void CGLSLShaderCode::submit()
{
	if (GL == nullptr)
		return;
	if (GLName == 0)
		GLName = GL->glCreateShader(Type == EST_VERTEX ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
	// GL joins the two strings in this order, so the defines are in force for the whole source.
	// The null length array makes GL read each one up to its NUL.
	const GLchar* texts[2] = {Header.c_str(), Source.c_str()};
	GL->glShaderSource(GLName, 2, texts, nullptr);
}

void CGLSLShaderCode::deserializeAttributes(io::IAttributes*)
{
	updateHashValue();
	submit();
}

void CGLSLShaderCode::updateHashValue() const
{
	Size = static_cast<std::uint32_t>(Header.size() + Source.size());
	// Starting from the type keeps equal texts of different stages apart: for a vertex stage (4)
	// whose header begins with '#' (35) the first step gives 4 * 13 + 35 = 87.
	std::uint32_t h = static_cast<std::uint32_t>(Type);
	for (unsigned char c : Header)
		h = h * 13u + c;
	for (unsigned char c : Source)
		h = h * 13u + c;
	Hash = h;
	HashDirty = 0;
}

std::uint32_t CGLSLShaderCode::getHashValue() const
{
	if (HashDirty)
		updateHashValue();
	return Hash;
}

std::uint32_t CGLSLShaderCode::getSize() const
{
	if (HashDirty)
		updateHashValue();
	return Size;
}

bool CGLSLShaderCode::isSameStage(const CGLSLShaderCode& other) const
{
	return Type == other.Type && Header == other.Header && Source == other.Source;
}

const char* CGLSLShaderCode::stageWord() const { return Type == EST_VERTEX ? "vertex" : "fargment"; }

bool CGLSLShaderCode::compileShader() const
{
	if (Compiled || GL == nullptr || GLName == 0)
		return false;
	GL->glCompileShader(GLName);
	GLint status = GL_FALSE;
	GL->glGetShaderiv(GLName, GL_COMPILE_STATUS, &status);
	core::SScopedProcessArray<char> log;
	if (status != GL_TRUE)
	{
		readGLSLInfoLog(*GL, GLName, false, log);
		os::Printer::logf(ELL_ERROR, "GLSL %s shader failed to compile\n%s", stageWord(), log ? log.get() : "");
		return false;
	}
	// Some text in the log is not enough: it is passed on only if it contains the upper-case word
	// WARNING.
	if (readGLSLInfoLog(*GL, GLName, false, log) > 1 && log && std::strstr(log.get(), "WARNING") != nullptr)
		os::Printer::logf(ELL_WARNING, "GLSL %s shader program have warnings\n%s", stageWord(), log.get());
	// Set only on success, so a stage GL refused can be tried again.
	Compiled = 1;
	return true;
}

} // namespace video
} // namespace lumora
