/*
 * Registers a static mesh with the scene manager for the passes it needs and draws the matching
 * buffers when each pass calls back. Registration and drawing sort the buffers by the same test,
 * isTransparentMaterial, so a buffer is drawn in a pass the node was registered for. Saving and
 * loading go through the mesh's name in the scene manager's cache, not through its geometry.
 */
#include "lumora/scene/CMeshSceneNode.h"

#include "lumora/io/IAttributes.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/IMeshCache.h"
#include "lumora/scene/MeshBufferDrawing.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// getBoundingBox answers a reference, so the box for a node without a mesh has to outlive the
// call.
const core::aabbox3d<float> kNoMeshBox(0, 0, 0, 0, 0, 0);
} // namespace

CMeshSceneNode::CMeshSceneNode(const boost::intrusive_ptr<IMesh>& mesh, std::int32_t id,
							   const core::vector3d<float>& position, const core::quaternion& rotation,
							   const core::vector3d<float>& scale)
	: IMeshSceneNode(id, position, rotation, scale), Mesh(mesh)
{
	AutomaticCulling = EAC_FRUSTUM_BOX;
}

// Answers true on every path, with or without a mesh or scene manager.
bool CMeshSceneNode::onRegisterSceneNode()
{
	if (!Mesh)
		return true;
	DrawCounter = 0;
	if (SceneManager == nullptr)
		return true;
	// Used as flags more than counts: the loop ends as soon as one buffer of each kind is found.
	// For solid, transparent, solid it stops after the second.
	std::uint32_t solid = 0, transparent = 0;
	for (std::uint32_t i = 0; i < Mesh->getMeshBufferCount() && (solid == 0 || transparent == 0); ++i)
	{
		if (isTransparentMaterial(Mesh->getMaterial(i)))
			++transparent;
		else
			++solid;
	}
	if (solid != 0)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SOLID, nullptr, kOwnRenderingLayer);
	if (transparent != 0)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_TRANSPARENT, nullptr, kOwnRenderingLayer);
	// Independent of the two kinds above, so a flagged caster is registered in addition to its
	// colour passes.
	if (Flags & ESNF_SHADOW_CASTER)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SHADOW_CASTER, nullptr, kOwnRenderingLayer);
	return true;
}

// May run several times for one registration, once for each pass. Nothing is passed through the
// argument, so the pass is asked of the scene manager.
void CMeshSceneNode::render(void*)
{
	if (!Mesh || SceneManager == nullptr || SceneManager->getVideoDriver() == nullptr)
		return;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	// Every pass other than the transparent one counts as not transparent, so a shadow-caster pass
	// draws the solid buffers.
	const bool transparentPass = SceneManager->getCurrentRenderPass() == ESNRP_TRANSPARENT;
	++DrawCounter;
	// Set once before the loop, since all buffers of the mesh share the node's transform.
	driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
	for (std::uint32_t i = 0; i < Mesh->getMeshBufferCount(); ++i)
	{
		// Buffer, material and attribute map are parallel by index; a missing buffer is skipped
		// without shifting the others.
		const boost::intrusive_ptr<CMeshBuffer> buffer = Mesh->getMeshBuffer(i);
		if (!buffer)
			continue;
		const boost::intrusive_ptr<video::CMaterial> material = Mesh->getMaterial(i);
		if (!SceneManager->isCompiling() && isTransparentMaterial(material) != transparentPass)
			continue;
		drawMeshBuffer(driver, buffer, material, Mesh->getMaterialVertexAttributeMap(i));
	}
}

const core::aabbox3d<float>& CMeshSceneNode::getBoundingBox() const
{
	return Mesh ? Mesh->getBoundingBox() : kNoMeshBox;
}

boost::intrusive_ptr<video::CMaterial> CMeshSceneNode::getMaterial(std::uint32_t index) const
{
	return Mesh ? Mesh->getMaterial(index) : nullptr;
}

// One material slot for each buffer, which makes this the bound for getMaterial's index.
std::uint32_t CMeshSceneNode::getMaterialCount() const
{
	return Mesh ? Mesh->getMeshBufferCount() : 0;
}

// The constructor takes the id and the relative transform; cloneMembers then copies the rest from
// this node.
ISceneNode* CMeshSceneNode::clone()
{
	CMeshSceneNode* copy =
		new CMeshSceneNode(Mesh ? Mesh->clone() : nullptr, getID(), getPosition(), getRotation(), getScale());
	copy->cloneMembers(this);
	return copy;
}

// Never answers null: no scene manager, no cache, no mesh and an unknown mesh all give "", so
// callers can compare or store the result directly.
const char* CMeshSceneNode::getMeshName() const
{
	IMeshCache* cache = SceneManager != nullptr ? SceneManager->getMeshCache() : nullptr;
	const char* name = cache != nullptr && Mesh ? cache->getMeshFilename(boost::intrusive_ptr<const IMesh>(Mesh)) : nullptr;
	return name != nullptr ? name : "";
}

void CMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addString("Mesh", getMeshName(), false);
}

void CMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	const core::stringc name = in->getString("Mesh");
	// Comparing with the current name avoids fetching a mesh the node already shows.
	if (!name.empty() && name != getMeshName() && SceneManager != nullptr)
	{
		if (boost::intrusive_ptr<IAnimatedMesh> animated = SceneManager->getMesh(name.c_str()))
		{
			// The mesh is replaced only after both the lookup and the frame succeed, so a failure
			// at either step leaves the old one in place.
			if (boost::intrusive_ptr<IMesh> frame = animated->getMesh(0, 255, -1, -1))
				setMesh(frame);
		}
	}
	ISceneNode::deserializeAttributes(in, options);
}

} // namespace scene
} // namespace lumora
