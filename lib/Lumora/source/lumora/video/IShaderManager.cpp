/*
 * Keeps a driver's shaders registered by name, together with the search paths and working
 * directory. Passes over all shaders go through the name entries and fetch each shader by the id
 * stored there. init has to run before the manager knows its driver.
 */
#include "lumora/video/IShaderManager.h"

#include <algorithm>
#include <cstring>

#include "lumora/IDevice.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

IShaderManager::~IShaderManager()
{
	// A shader held beyond its manager (by a material the game keeps) must not call back into the
	// driver that owns this manager.
	for (auto it = Shaders.begin(); it != Shaders.end(); ++it)
		if (const boost::intrusive_ptr<IShader>& shader = Shaders.getValue(it->second.ID))
			shader->detachDriver();
}

void IShaderManager::init(IVideoDriver* driver, bool addWorkingDirectory)
{
	Driver = driver;
	IDevice* device = driver != nullptr ? driver->getDevice() : nullptr;
	boost::intrusive_ptr<io::IFileSystem> fileSystem(device != nullptr ? device->getFileSystem() : nullptr);
	if (fileSystem)
	{
		const char* directory = fileSystem->getWorkingDirectory();
		if (directory != nullptr)
			WorkingDirectory = directory;
	}
	// Runs after the directory lookup so that the real directory is appended; without a driver,
	// device, file system or directory it is the default ".".
	if (addWorkingDirectory)
		SearchPaths.push_back(WorkingDirectory);
}

void IShaderManager::addSearchPath(const char* path, bool atFront)
{
	const core::stringc entry(path != nullptr ? path : "");
	// A path already listed keeps its place, even when atFront is set. A null path counts as the
	// empty string.
	if (std::find(SearchPaths.begin(), SearchPaths.end(), entry) != SearchPaths.end())
		return;
	if (atFront)
		SearchPaths.insert(SearchPaths.begin(), entry);
	else
		SearchPaths.push_back(entry);
}

std::uint16_t IShaderManager::removeUnusedShaders()
{
	return Shaders.removeAll(false);
}

void IShaderManager::clearDriverSpecificResources()
{
	for (auto it = Shaders.begin(); it != Shaders.end(); ++it)
	{
		const boost::intrusive_ptr<IShader>& shader = Shaders.getValue(it->second.ID);
		if (shader)
			shader->releaseDriverSpecificResources();
	}
}

std::uint16_t IShaderManager::registerShader(const boost::intrusive_ptr<IShader>& shader)
{
	const core::stringc& name = shader->getName();
	// The extra byte holds the terminator, so "sky" takes 4 bytes. The array goes to the
	// collection with the insert and is not deleted here.
	char* key = new char[name.size() + 1];
	std::memcpy(key, name.c_str(), name.size() + 1);
	return Shaders.insert(key, shader, true);
}

} // namespace video
} // namespace lumora
