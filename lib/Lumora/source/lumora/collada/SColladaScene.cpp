/*
 * Turns the root address a loaded file reports into a typed record pointer, by way of 32 bits.
 */
#include "lumora/collada/SColladaScene.h"

#include "resFile.h"

namespace lumora
{
namespace collada
{

SCollada* getRoot(const res::File& file)
{
	const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(file.getRoot()));
	return res::File::record(res::Ptr32<SCollada>{address});
}

} // namespace collada
} // namespace lumora
