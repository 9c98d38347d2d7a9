#ifndef LUMORA_VIDEO_CGLSLSHADERHANDLER_H
#define LUMORA_VIDEO_CGLSLSHADERHANDLER_H

#include <cstdint>

namespace lumora
{
namespace video
{

struct CProgrammableGLProcSet;
class IShaderManager;

//! Decides at driver initialisation whether the context can run GLSL programs, and keeps the
//! GLSL version it found.
class CGLSLShaderHandler
{
public:
	//! Asks GL through the given table, which must outlive the handler.
	explicit CGLSLShaderHandler(const CProgrammableGLProcSet* gl) : GL(gl) {}

	//! glVersion is major x 100 + minor of the GL version. False below GL 2.0 (GLSL is then never
	//! asked) and below GLSL 1.00; else the version is kept, logged with the binary formats, true.
	bool doVersionCheck(unsigned glVersion);
	bool initShaderHandler(IShaderManager* manager);

	//! Major x 100 + the first two fraction digits of the GLSL version ("3.20" 320); 0 before the check.
	std::uint32_t getGLSLVersion() const { return GLSLVersion; }

	//! The version number of a GLSL version string: the text from the digit before the first '.'
	//! up to the next blank; 0 when there is none.
	static std::uint32_t parseGLSLVersion(const char* text);

private:
	const CProgrammableGLProcSet* GL;
	std::uint32_t GLSLVersion = 0;
};

} // namespace video
} // namespace lumora

#endif
