/*
 * Creates null shaders, either anonymous and unregistered or named and shared through the
 * collection.
 */
#include "lumora/video/CNullShaderManager.h"

#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

namespace lumora
{
namespace video
{

boost::intrusive_ptr<IShader> CNullShaderManager::createEmptyShader(const char* name)
{
	return new CNullShader(Driver);
}

boost::intrusive_ptr<IShader> CNullShaderManager::createShader(const char* name)
{
	// A null name is looked up and registered as the empty string.
	const char* text = name != nullptr ? name : "";
	const std::uint16_t existing = Shaders.getId(text);
	// A known name returns the registered shader, so repeated calls share one object.
	if (existing != ShaderCollection::InvalidId)
		return Shaders.getValue(existing);
	boost::intrusive_ptr<IShader> shader =
		new CNullShader(Shaders.getNextFreeId(), text, Driver);
	if (registerShader(shader) == ShaderCollection::InvalidId)
		return nullptr;
	return shader;
}

} // namespace video
} // namespace lumora
