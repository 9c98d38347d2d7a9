#include "lumora/video/CProgrammableGLProcSet.h"

#include <EGL/egl.h>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

namespace
{
const CProgrammableGLProcSet* DefaultProcs = nullptr;
} // namespace

bool CProgrammableGLProcSet::load()
{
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
	static const bool loaded = procs.load();
	return loaded ? &procs : nullptr;
}

const CProgrammableGLProcSet* CProgrammableGLProcSet::getDefault()
{
	return DefaultProcs != nullptr ? DefaultProcs : getSystem();
}

void CProgrammableGLProcSet::setDefault(const CProgrammableGLProcSet* procs) { DefaultProcs = procs; }

} // namespace video
} // namespace lumora
