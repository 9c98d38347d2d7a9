#ifndef LUMORA_VIDEO_ISHADERMANAGER_H
#define LUMORA_VIDEO_ISHADERMANAGER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/lumoraString.h"
#include "lumora/video/IShader.h"
#include "lumora/video/SIDedCollection.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
class CFixedGLShaderManager;
class CGLSLShaderManager;

//! The driver's registry of shaders by name and 16-bit id. Each driver owns one of its kind.
class IShaderManager
{
public:
	using ShaderCollection = core::detail::SIDedCollection<boost::intrusive_ptr<IShader>>;

	//! Empty, no driver, working directory ".".
	IShaderManager() = default;
	virtual ~IShaderManager();

	//! Binds the manager to its driver and takes the working directory of the driver's device's
	//! file system (appended to the search paths with the flag).
	virtual void init(IVideoDriver* driver, bool addWorkingDirectory);
	//! Removes, in name order, every shader only the registry still holds; answers how many.
	virtual std::uint16_t removeUnusedShaders();
	//! Drops every shader's driver objects (the driver's context goes away).
	virtual void clearDriverSpecificResources();
	//! A new shader of the manager's kind that is not registered.
	virtual boost::intrusive_ptr<IShader> createEmptyShader(const char* name) = 0;
	//! This manager as the fixed-function one, or null for the other kinds.
	virtual CFixedGLShaderManager* asFixedGLShaderManager() { return nullptr; }
	//! This manager as the GLSL one, or null for the other kinds.
	virtual CGLSLShaderManager* asGLSLShaderManager() { return nullptr; }

	//! Adds a search path at the front or back unless it is listed already.
	void addSearchPath(const char* path, bool atFront);

	const ShaderCollection& getShaders() const { return Shaders; }
	IVideoDriver* getDriver() const { return Driver; }
	const std::vector<core::stringc>& getSearchPaths() const { return SearchPaths; }
	const core::stringc& getWorkingDirectory() const { return WorkingDirectory; }

protected:
	//! Registers the shader under a copy of its name (renaming the shader later keeps the key valid).
	std::uint16_t registerShader(const boost::intrusive_ptr<IShader>& shader);

	ShaderCollection Shaders;
	IVideoDriver* Driver = nullptr;
	std::vector<core::stringc> SearchPaths;
	core::stringc WorkingDirectory = ".";
};

} // namespace video
} // namespace lumora

#endif
