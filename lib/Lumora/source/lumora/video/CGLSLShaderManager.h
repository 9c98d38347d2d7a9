#ifndef LUMORA_VIDEO_CGLSLSHADERMANAGER_H
#define LUMORA_VIDEO_CGLSLSHADERMANAGER_H

#include <cstdint>
#include <map>
#include <string>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CGLSLShaderCode.h"
#include "lumora/video/IShaderManager.h"

namespace lumora
{
namespace io
{
class IReadFile;
}

namespace video
{
class CGLSLShader;

//! The OpenGL ES 2.0 driver's shader registry: builds GLSL programs from source texts or files,
//! shares identical compiled stages through a cache keyed by their hash (a hit is checked stage
//! by stage), and puts the project-wide "glsl.config" text ('^' read as a line break) and the
//! precision and bias defines of the driver's options in front of every stage.
class CGLSLShaderManager : public IShaderManager
{
public:
	//! Calls GL through the table, which must outlive the manager.
	explicit CGLSLShaderManager(const CProgrammableGLProcSet* gl);
	~CGLSLShaderManager() override;

	//! The registered program of the name whatever the sources, else a new one registered under
	//! the name; null (logged) when a stage does not compile or the program does not link.
	boost::intrusive_ptr<IShader> createShader(const char* name, const char* vertexSource, const char* vertexDefines,
											   const char* fragmentSource, const char* fragmentDefines);
	//! The same with the sources read whole from two opened files.
	boost::intrusive_ptr<IShader> createShader(const char* name, io::IReadFile* vertexFile, const char* vertexDefines,
											   io::IReadFile* fragmentFile, const char* fragmentDefines);
	//! Makes, links and registers a program without looking for the name first.
	boost::intrusive_ptr<IShader> createShaderImpl(const char* name, const char* vertexSource, const char* vertexDefines,
												   const char* fragmentSource, const char* fragmentDefines);
	//! The cached stage of the same type, defines and source, else a new one compiled and cached;
	//! null when it does not compile.
	boost::intrusive_ptr<CGLSLShaderCode> createShaderCode(const char* source, E_SHADER_TYPE type, const char* defines);
	//! Loads "glsl.config" through the device's file system unless loaded already; a missing file is
	//! tried again next time.
	void initAdditionalConfig();
	//! Removes the programs only the registry holds, then the stages only the cache holds; answers
	//! the number of programs removed.
	std::uint16_t removeUnusedShaders() override;
	//! A program without stages, id 0 and an empty name, not registered.
	boost::intrusive_ptr<IShader> createEmptyShader(const char* name) override;
	CGLSLShaderManager* asGLSLShaderManager() override { return this; }

	//! The configuration text, or null while "glsl.config" was not loaded.
	const char* getAdditionalConfig() const { return ConfigLoaded ? Config.c_str() : nullptr; }
	std::size_t getCachedCodeCount() const { return Codes.size(); }

	//! A "glsl.config" longer than this is refused (logged) and counts as empty.
	static constexpr std::size_t MaxConfigSize = 1u << 20;

private:
	const CProgrammableGLProcSet* GL;
	std::multimap<std::uint32_t, boost::intrusive_ptr<CGLSLShaderCode>> Codes;
	std::string Config;
	bool ConfigLoaded = false;
};

} // namespace video
} // namespace lumora

#endif
