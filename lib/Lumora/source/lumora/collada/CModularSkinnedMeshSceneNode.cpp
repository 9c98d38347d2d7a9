/*
 * Stores the module choice of the selectable categories as enumeration attributes and restores it.
 * Both directions let the base node run first and then walk the mesh's categories; writing passes
 * a position in a literal list, while reading takes a name and has the mesh turn it into an index.
 */
#include "lumora/collada/CModularSkinnedMeshSceneNode.h"

#include <vector>

#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr const char* kNotUsed = "not used (-1)";
} // namespace

void CModularSkinnedMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	CSkinnedMeshSceneNode::serializeAttributes(out, options);
	const CModularSkinnedMesh* mesh = getModularMesh();
	if (out == nullptr || mesh == nullptr)
		return;
	for (std::int32_t c = 0; c < mesh->getCategoryCount(); ++c)
	{
		std::vector<const char*> literals;
		const std::int32_t modules = mesh->getCategoryModuleCount(c);
		for (std::int32_t m = 0; m < modules; ++m)
			literals.push_back(mesh->getModuleName(c, m) != nullptr ? mesh->getModuleName(c, m) : "");
		// This literal follows the modules, so its position equals the module count: with 3
		// modules and a current index of -1, position 3 is written.
		literals.push_back(kNotUsed);
		literals.push_back(nullptr);
		// No module is written as the "not used" literal, which reads back as none.
		const std::int32_t current = mesh->getCurrentModuleId(c);
		const char* name = mesh->getCategoryName(c);
		out->addEnum(name != nullptr ? name : "", current >= 0 ? current : modules, literals.data(), false);
	}
}

void CModularSkinnedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	CSkinnedMeshSceneNode::deserializeAttributes(in, options);
	CModularSkinnedMesh* mesh = getModularMesh();
	if (in == nullptr || mesh == nullptr)
		return;
	for (std::int32_t c = 0; c < mesh->getCategoryCount(); ++c)
	{
		const char* category = mesh->getCategoryName(c);
		const char* name = category != nullptr ? in->getEnum(category) : nullptr;
		// An unlisted name, the "not used" literal included, gives -1 here and so clears the
		// category.
		if (name != nullptr)
			mesh->setCategoryModule(c, mesh->getModuleId(name), true);
	}
}

} // namespace collada
} // namespace lumora
