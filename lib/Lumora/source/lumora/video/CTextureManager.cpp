#include "lumora/video/CTextureManager.h"

namespace lumora
{
namespace video
{

CTextureManager::CTextureManager(IVideoDriver* driver) : Driver(driver) {}

CTextureManager::~CTextureManager() = default;

} // namespace video
} // namespace lumora
