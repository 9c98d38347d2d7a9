#include "lumora/collada/CAnimationStreamingManager.h"

namespace lumora
{
namespace collada
{

void CAnimationStreamingManager::release(const CColladaDatabase&) {}

} // namespace collada
} // namespace lumora
