#ifndef LUMORA_COLLADA_CMESHSCENENODE_H
#define LUMORA_COLLADA_CMESHSCENENODE_H

#include "lumora/collada/CSceneNode.h"
#include "lumora/collada/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"

namespace lumora
{
namespace collada
{

//! Draws a collada mesh buffer by buffer: each buffer is prepared by the mesh while the node
//! registers (and registered in the solid or the transparent pass by its material) and again just
//! before it is drawn, unless the mesh keeps it in a process buffer of its own. Culling: box and
//! planes.
class CMeshSceneNode : public scene::IMeshSceneNode
{
public:
	CMeshSceneNode(const boost::intrusive_ptr<IMesh>& mesh, SNode* node, std::int32_t id,
				   const core::vector3d<float>& position, const core::quaternion& rotation,
				   const core::vector3d<float>& scale);

	//! The node record's id, else the mesh's.
	const char* getUID() const override;
	std::uint32_t getMaterialCount() const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	const core::aabbox3d<float>& getBoundingBox() const override;
	std::uint32_t getType() const override { return ESNT_COLLADA_MESH; }

	//! Visible nodes only: the node's animation, then the mesh's.
	void onAnimate(std::uint32_t timeMs) override;
	//! One entry per buffer the mesh has ready (render data: index + 1).
	bool onRegisterSceneNode() override;
	//! Draws the buffer of the render data, releasing a process buffer the drawing step made.
	void render(void* renderData) override;
	std::int32_t getRenderVertexCount(void* renderData) const override;

	//! Does nothing: the node draws collada meshes only.
	void setMesh(const boost::intrusive_ptr<scene::IMesh>& mesh) override {}
	const boost::intrusive_ptr<scene::IMesh>& getMesh() const override { return SceneMesh; }
	const boost::intrusive_ptr<IMesh>& getColladaMesh() const { return Mesh; }

protected:
	//! Only this kind over a geometry's mesh, which has nothing to animate (skins and morphs do).
	bool animatesAsBase() const override;

	SNode* Node;
	boost::intrusive_ptr<IMesh> Mesh;
	boost::intrusive_ptr<scene::IMesh> SceneMesh; // the same mesh, for getMesh
};

} // namespace collada
} // namespace lumora

#endif
