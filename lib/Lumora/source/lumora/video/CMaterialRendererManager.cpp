#include "lumora/video/CMaterialRendererManager.h"

#include "lumora/video/IShader.h"

namespace lumora
{
namespace video
{

CMaterialRendererManager::CMaterialRendererManager(IVideoDriver* driver) : Driver(driver) {}

CMaterialRendererManager::~CMaterialRendererManager() = default;

void CMaterialRendererManager::removeAllBatchBaker()
{
	releaseAllBatchBakers();
}

} // namespace video
} // namespace lumora
