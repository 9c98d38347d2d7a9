/*
 * Supplies the light type names, indexed by E_LIGHT_TYPE value and closed by null.
 */
#include "lumora/video/ELightType.h"

namespace lumora
{
namespace video
{
namespace
{
const char* const LightTypeNames[ELT_COUNT + 1] = {"Point", "Spot", "Directional", "Ambient", nullptr};
}

const char* const* getStringsInternal(E_LIGHT_TYPE*) { return LightTypeNames; }

} // namespace video
} // namespace lumora
