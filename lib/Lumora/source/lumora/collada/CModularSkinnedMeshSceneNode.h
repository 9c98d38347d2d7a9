#ifndef LUMORA_COLLADA_CMODULARSKINNEDMESHSCENENODE_H
#define LUMORA_COLLADA_CMODULARSKINNEDMESHSCENENODE_H

#include "lumora/collada/CModularSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"

namespace lumora
{
namespace collada
{

//! Draws a modular skinned mesh; each selectable category is an enumeration attribute named after
//! it whose literals are the category's modules and "not used (-1)".
class CModularSkinnedMeshSceneNode : public CSkinnedMeshSceneNode
{
public:
	//! The mesh must be a CModularSkinnedMesh.
	using CSkinnedMeshSceneNode::CSkinnedMeshSceneNode;

	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! A category without an attribute keeps its module; a name no category lists removes it.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	std::uint32_t getType() const override { return scene::ESNT_COLLADA_MODULAR_SKINNED_MESH; }

	CModularSkinnedMesh* getModularMesh() const { return static_cast<CModularSkinnedMesh*>(Mesh.get()); }
};

} // namespace collada
} // namespace lumora

#endif
