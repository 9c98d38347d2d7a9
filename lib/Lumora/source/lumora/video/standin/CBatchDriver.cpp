#include "lumora/video/CBatchDriver.h"

#include "lumora/IDevice.h"
#include "lumora/SCreationParameters.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

CBatchDriver::CBatchDriver(std::uint32_t vertexCapacity, std::uint32_t indexCapacity, IVideoDriver* driver)
	: VertexCapacity(vertexCapacity), IndexCapacity(indexCapacity), Driver(driver)
{
}

void CBatchDriver::getAppendBufferSizes(const IVideoDriver* driver, std::uint32_t& vertexBytes,
										std::uint32_t& indexBytes)
{
	// The driver sizes its append buffers from these same settings.
	const SCreationParameters defaults;
	const SCreationParameters& settings =
		driver != nullptr && driver->getDevice() != nullptr ? driver->getDevice()->getCreationParameters() : defaults;
	vertexBytes = static_cast<std::uint32_t>(settings.Sizes[0]);
	indexBytes = static_cast<std::uint32_t>(settings.Sizes[1]);
}

} // namespace video
} // namespace lumora
