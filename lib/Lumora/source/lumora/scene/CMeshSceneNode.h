#ifndef LUMORA_SCENE_CMESHSCENENODE_H
#define LUMORA_SCENE_CMESHSCENENODE_H

#include <cstdint>

#include "lumora/scene/IMeshSceneNode.h"

namespace lumora
{
namespace scene
{

//! Places one static mesh: each frame it registers for the solid pass, the transparent pass or
//! both, by whether the first pass of each buffer's material technique blends (a buffer without
//! a material counts as solid), and for the shadow-caster pass when flagged; drawing a pass sends
//! exactly the buffers of that pass's kind (every buffer while the scene manager compiles). A
//! node without a mesh registers and draws nothing, and answers an all-zero box. One reference at
//! construction; it holds one on its mesh.
class CMeshSceneNode : public IMeshSceneNode
{
public:
	//! Culling: frustum box and six planes.
	CMeshSceneNode(const boost::intrusive_ptr<IMesh>& mesh, std::int32_t id = -1,
				   const core::vector3d<float>& position = core::vector3d<float>(0, 0, 0),
				   const core::quaternion& rotation = core::quaternion(),
				   const core::vector3d<float>& scale = core::vector3d<float>(1, 1, 1));

	//! The base attributes, then "Mesh": the name the scene manager's mesh cache knows the mesh by.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! A non-empty "Mesh" other than the current mesh's name takes that mesh from the scene manager
	//! (frame 0); an unknown name keeps the mesh. Then the base attributes.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	bool onRegisterSceneNode() override;
	void render(void* renderData) override;
	const core::aabbox3d<float>& getBoundingBox() const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	std::uint32_t getMaterialCount() const override;
	std::uint32_t getType() const override { return ESNT_MESH; }
	//! A node over a clone of the mesh (sharing its buffers) with this node's transform and members.
	ISceneNode* clone() override;

	void setMesh(const boost::intrusive_ptr<IMesh>& mesh) override { Mesh = mesh; }
	const boost::intrusive_ptr<IMesh>& getMesh() const override { return Mesh; }

	//! render calls since the last registration.
	std::uint32_t getDrawCounter() const { return DrawCounter; }

private:
	//! The name the mesh cache knows the mesh by, or "".
	const char* getMeshName() const;

	boost::intrusive_ptr<IMesh> Mesh;
	std::uint32_t DrawCounter = 0;
};

} // namespace scene
} // namespace lumora

#endif
