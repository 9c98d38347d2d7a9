#include "lumora/collada/SColladaScene.h"

#include "resFile.h"

namespace lumora
{
namespace collada
{

SCollada* getRoot(const res::File& file)
{
	auto* root = static_cast<SCollada*>(file.getRoot());
	return root != nullptr && res::File::isReadable(root, sizeof(SCollada)) ? root : nullptr;
}

} // namespace collada
} // namespace lumora
