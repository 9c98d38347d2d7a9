/*
 * Draws a collada mesh one buffer at a time. Registration asks the mesh to prepare each buffer and
 * gives the scene manager an entry carrying the buffer's index plus one; render and
 * getRenderVertexCount turn that number back into the buffer. A mesh may skin its vertices at
 * registration or only at drawing, and its process buffer mask tells render which of the two
 * applies.
 */
#include "lumora/collada/CMeshSceneNode.h"

#include <typeinfo>

#include "lumora/collada/CMesh.h"

#include "lumora/collada/SColladaScene.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/scene/RenderListOrder.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
const core::aabbox3d<float> kNoMeshBox(0, 0, 0, 0, 0, 0);

// The render data is a number in pointer form, not an address. It is the index plus one, so
// callers subtract one.
std::uint32_t bufferOf(void* renderData) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(renderData)); }
} // namespace

CMeshSceneNode::CMeshSceneNode(const boost::intrusive_ptr<IMesh>& mesh, SNode* node, std::int32_t id,
							   const core::vector3d<float>& position, const core::quaternion& rotation,
							   const core::vector3d<float>& scale)
	: IMeshSceneNode(id, position, rotation, scale), Node(node), Mesh(mesh), SceneMesh(mesh.get())
{
	AutomaticCulling = scene::EAC_FRUSTUM_BOX;
}

const char* CMeshSceneNode::getUID() const
{
	const char* uid = Node != nullptr ? res::File::string(Node->Uid) : nullptr;
	if (uid != nullptr)
		return uid;
	return Mesh ? Mesh->getId() : "";
}

std::uint32_t CMeshSceneNode::getMaterialCount() const { return Mesh ? Mesh->getMeshBufferCount() : 0; }

boost::intrusive_ptr<video::CMaterial> CMeshSceneNode::getMaterial(std::uint32_t index) const
{
	return Mesh ? Mesh->getMaterial(index) : nullptr;
}

const core::aabbox3d<float>& CMeshSceneNode::getBoundingBox() const { return Mesh ? Mesh->getBoundingBox() : kNoMeshBox; }

bool CMeshSceneNode::animatesAsBase() const
{
	// Compares exact types, so a class derived from this node, or a mesh other than plain CMesh,
	// does not count as the base case.
	if (typeid(*this) != typeid(CMeshSceneNode))
		return false;
	if (!Mesh)
		return true;
	const auto& mesh = *Mesh;
	return typeid(mesh) == typeid(CMesh);
}

void CMeshSceneNode::onAnimate(std::uint32_t timeMs)
{
	if (!isVisible())
		return;
	IMeshSceneNode::onAnimate(timeMs);
	if (Mesh)
		Mesh->onAnimate(timeMs);
}

bool CMeshSceneNode::onRegisterSceneNode()
{
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	if (!Mesh || driver == nullptr || Mesh->getMeshBufferCount() == 0)
		return true;
	for (std::uint32_t i = 0; i < Mesh->getMeshBufferCount(); ++i)
	{
		if (!Mesh->getMeshBuffer(i))
			continue;
		const boost::intrusive_ptr<video::CMaterial> material = Mesh->getMaterial(i);
		const std::uint32_t ready = Mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, driver, i);
		if (ready == EPBR_IN_BATCH)
		{
			// The returned box is not used. The call lets a mesh with a lazily computed box bring
			// it up to date, as CModularSkinnedMesh does after animation.
			Mesh->getBoundingBox();
			continue;
		}
		if (ready != EPBR_IN_PROCESS_BUFFER && ready != EPBR_READY)
			continue;
		// Buffer 0 is passed as 1, because null render data means that only the transform is to be
		// set.
		void* data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(i + 1));
		const bool transparent = material && scene::isTransparent(*material);
		SceneManager->registerNodeForRendering(this, material, data, transparent ? scene::ESNRP_TRANSPARENT : scene::ESNRP_SOLID,
											   nullptr, kOwnRenderingLayer);
		// The shadow entry comes on top of the solid or transparent one and carries the same
		// buffer number.
		if (Flags & ESNF_SHADOW_CASTER)
			SceneManager->registerNodeForRendering(this, material, data, scene::ESNRP_SHADOW_CASTER, nullptr,
												   kOwnRenderingLayer);
	}
	return true;
}

void CMeshSceneNode::render(void* renderData)
{
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	if (!Mesh || driver == nullptr)
		return;
	Mesh->setTransform(driver, getAbsoluteTransformation());
	if (renderData == nullptr)
		return;
	const std::uint32_t index = bufferOf(renderData) - 1;
	const boost::intrusive_ptr<scene::CMeshBuffer> buffer = Mesh->getMeshBuffer(index);
	if (!buffer)
		return;
	// The material first: the driver keeps its copy of it on the scratch heap, and taken after the
	// vertices' scratch block it would sit above it and keep the heap's top from coming down,
	// until a run of skinned draws fills the heap.
	const boost::intrusive_ptr<video::CMaterial> material = Mesh->getMaterial(index);
	const boost::intrusive_ptr<video::CMaterialVertexAttributeMap> maps = Mesh->getMaterialVertexAttributeMap(index);
	const std::uint8_t technique = material ? material->getTechnique() : 0;
	driver->setMaterial(material, technique, material && maps ? &maps->get(technique, 0) : nullptr);
	bool release = false;
	// A clear bit means that the buffer holds no process buffer from registration, so it is
	// prepared now and given back after the draw. The mask has 32 bits and the index wraps: buffer
	// 33 uses bit 1.
	if ((Mesh->getProcessBufferMask() & (1u << (index & 31))) == 0)
		release = (Mesh->onPrepareBufferForRendering(EPBS_DRAWING, driver, index) & EPBR_IN_PROCESS_BUFFER) != 0;
	driver->draw(buffer->getVertexStreams(), buffer->getPrimitiveStream(), buffer->getDriverBindingSlot(), buffer);
	if (release)
		Mesh->releaseProcessBuffer(driver, index);
}

std::int32_t CMeshSceneNode::getRenderVertexCount(void* renderData) const
{
	const boost::intrusive_ptr<scene::CMeshBuffer> buffer =
		Mesh && renderData != nullptr ? Mesh->getMeshBuffer(bufferOf(renderData) - 1) : nullptr;
	// -1 stands for no buffer, as opposed to a buffer whose streams report 0 vertices.
	if (!buffer || !buffer->getVertexStreams())
		return -1;
	return static_cast<std::int32_t>(buffer->getVertexStreams()->getVertexCount());
}

} // namespace collada
} // namespace lumora
