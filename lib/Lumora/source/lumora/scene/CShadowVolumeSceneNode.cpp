/*
 * Builds shadow volumes on the CPU, one for a light and a mesh buffer, and draws them in two
 * passes. updateShadowVolumes() brings the lights into the parent's space and has
 * createShadowVolume() fill one slot after another; updateDriverObjects() then wraps the slot's
 * arrays for drawing. Slots stay allocated between updates, and ShadowVolumesUsed tells how many
 * hold current data. render() draws just those, so an update has to come before it.
 */
#include "lumora/scene/CShadowVolumeSceneNode.h"

#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/video/CLight.h"
#include "lumora/video/ELightType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr std::int32_t kShadowLayer = 0x7FFFFFFF;
// Render data of the two registrations: the first pass of every node draws before any second.
void* const kFirstPass = reinterpret_cast<void*>(1);
void* const kSecondPass = reinterpret_cast<void*>(2);

const core::CMatrix4<float>& lightTransformation(const video::CLight& light)
{
	static const core::CMatrix4<float> identity;
	return light.transformationSource.matrix != nullptr ? *light.transformationSource.matrix : identity;
}
} // namespace

// Any of the low four type bits makes the mesh static; the same choice of method is repeated in
// the next four. Type 0x08 is static, z-fail and silhouette; 0x20 is not static, z-fail and
// without silhouette. Members initialise in declaration order, so Static has to be declared before
// Dirty.
CShadowVolumeSceneNode::CShadowVolumeSceneNode(video::IVideoDriver* driver, const boost::intrusive_ptr<IMesh>& shadowMesh,
											   std::int32_t id, std::uint32_t type, float infinity)
	: IShadowVolumeSceneNode(id), ShadowMesh(shadowMesh), Box(core::vector3d<float>(-1, -1, -1), core::vector3d<float>(1, 1, 1)),
	  Infinity(infinity), Static((type & 0x0Fu) != 0), Dirty(Static), ZFail((type & 0xAAu) != 0),
	  Silhouette((type & 0xCCu) != 0)
{
	// The box is a fixed cube that does not follow the volumes, so culling by it could drop
	// shadows still in view.
	setAutomaticCulling(EAC_OFF);
	setupMaterials(driver);
}

CShadowVolumeSceneNode::~CShadowVolumeSceneNode()
{
	ShadowVolumes.clear();
	unSetupMaterials();
}

// Dirty makes the next update copy the positions again, and the silhouette data goes because it
// was made for the old mesh. The slots keep their arrays, which are reused if the new mesh fits.
void CShadowVolumeSceneNode::setShadowMesh(const boost::intrusive_ptr<IMesh>& mesh)
{
	ShadowMesh = mesh;
	Dirty = true;
	for (SShadowVolume& volume : ShadowVolumes)
		volume.silhouette.reset();
}

void CShadowVolumeSceneNode::updateShadowVolumes()
{
	// Reset before the checks, so an update that cannot build leaves nothing to draw.
	ShadowVolumesUsed = 0;
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	if (!ShadowMesh || Parent == nullptr || driver == nullptr)
		return;
	const std::uint32_t buffers = ShadowMesh->getMeshBufferCount();
	core::CMatrix4<float> toLocal = Parent->getAbsoluteTransformation();
	// Read before the matrix is inverted, since the light distance below is measured in world
	// space.
	const core::vector3d<float> parentPosition = toLocal.getTranslation();
	if (!toLocal.isIdentity())
	{
		core::CMatrix4<float> inverse;
		if (toLocal.getInverse(inverse))
			toLocal = inverse;
	}
	for (unsigned short i = 0; i < driver->getDynamicLightCount(); ++i)
	{
		const boost::intrusive_ptr<video::CLight>& light = driver->getDynamicLight(i);
		if (!light)
			continue;
		const core::CMatrix4<float>& transformation = lightTransformation(*light);
		core::vector3d<float> local;
		if (light->type == video::ELT_POINT || light->type == video::ELT_SPOT)
		{
			const core::vector3d<float> position = transformation.getTranslation();
			// Within twice the radius, inclusive; an unbounded radius reaches everywhere.
			const double reach = 2.0 * static_cast<double>(light->radius);
			// With radius 50 the reach is 100, and a squared distance of 10000 still counts.
			// Doubles keep the square of a huge radius from overflowing.
			if (!light->castShadows || static_cast<double>(position.getDistanceFromSQ(parentPosition)) > reach * reach)
				continue;
			toLocal.transformVect(local, position);
		}
		else if (light->type == video::ELT_DIRECTIONAL)
			toLocal.rotateVect(local, core::vector3d<float>(transformation[8], transformation[9], transformation[10]));
		else
			continue;
		// A zero vector gives a directional light no direction; a point or spot light exactly at
		// the parent's origin is left out by the same test.
		if (local.X == 0.0f && local.Y == 0.0f && local.Z == 0.0f)
			continue;
		for (std::uint32_t b = 0; b < buffers; ++b)
			createShadowVolume(ShadowMesh->getMeshBuffer(b), local, light->type);
	}
	// Cleared only after the builds, so the positions are copied for every slot of this run and an
	// early return keeps the request pending.
	Dirty = false;
}

void CShadowVolumeSceneNode::createShadowVolume(const boost::intrusive_ptr<CMeshBuffer>& meshBuffer,
												const core::vector3d<float>& light, std::uint16_t lightType)
{
	if (!meshBuffer || !meshBuffer->getVertexStreams())
		return;
	const std::uint32_t vertexCount = meshBuffer->getVertexStreams()->getVertexCount();
	const bool exists = ShadowVolumesUsed < ShadowVolumes.size();
	SShadowVolume* slot = exists ? &ShadowVolumes[ShadowVolumesUsed] : nullptr;
	// 32768 mesh vertices make 65536 entries, whose highest index, 65535, still fits 16 bits; one
	// vertex more needs 32.
	const bool wide = 2ull * vertexCount > 0x10000ull;
	// Indices are read every build; positions only when the slot's copies may be stale.
	const bool fitsVertices = slot != nullptr && slot->vertexCapacity >= 2 * vertexCount && slot->wideIndices == wide;
	const bool copyPositions = !Static || Dirty || !fitsVertices;
	if (!readShadowMeshData(*meshBuffer, copyPositions, MeshData))
		return;
	const std::uint32_t triangles = static_cast<std::uint32_t>(MeshData.Indices.size() / 3);
	// The triangle count is known only after a read, which may have skipped the positions. If the
	// slot now proves too small, its arrays are cleared below, so the mesh is read again with
	// positions. 24 indices are eight triangles, as many as two caps and three four-cornered sides
	// take.
	const bool fresh = !fitsVertices || slot->getIndexRoom() < 24ull * triangles;
	if (fresh && !copyPositions && !readShadowMeshData(*meshBuffer, true, MeshData))
		return;
	if (slot == nullptr)
	{
		ShadowVolumes.emplace_back();
		// Growing the list may move the slots, so the pointer is taken afterwards.
		slot = &ShadowVolumes.back();
	}
	SShadowVolume& volume = *slot;
	if (fresh)
	{
		volume.vertexCapacity = 2 * vertexCount;
		volume.vertices.assign(volume.vertexCapacity, core::vector3d<float>(0, 0, 0));
		volume.meshPositions.assign(vertexCount, core::vector3d<float>(0, 0, 0));
		volume.wideIndices = wide;
		volume.indices16.clear();
		volume.indices32.clear();
		if (wide)
			volume.indices32.assign(24ull * triangles, 0);
		else
			volume.indices16.assign(24ull * triangles, 0);
		volume.minIndex = 0xFFFFFFFFu;
		volume.maxIndexBound = 0;
		volume.reallocated = true;
	}
	volume.indexCount = 0;
	// Counted only once the data has been read, so a buffer that fails uses up no slot.
	++ShadowVolumesUsed;
	if (copyPositions || fresh)
	{
		// Entries come in pairs: mesh vertex 3 goes to entry 6, and entry 7 is not written here.
		for (std::uint32_t i = 0; i < vertexCount; ++i)
		{
			volume.meshPositions[i] = MeshData.Positions[i];
			volume.vertices[2 * i] = MeshData.Positions[i];
		}
	}
	if (Silhouette)
		createSilhouetteVolume(volume, meshBuffer, light, lightType, ZFail);
	else
		createFacingTriangleVolume(volume, light, lightType, ZFail);
	updateDriverObjects(volume, SceneManager->getVideoDriver());
}

void CShadowVolumeSceneNode::updateDriverObjects(SShadowVolume& volume, video::IVideoDriver* driver)
{
	void* indexData = volume.wideIndices ? static_cast<void*>(volume.indices32.data()) : volume.indices16.data();
	const auto indexBytes = static_cast<std::uint32_t>(volume.getIndexRoom() * (volume.wideIndices ? 4 : 2));
	const auto vertexBytes = static_cast<std::uint32_t>(volume.vertexCapacity * sizeof(core::vector3d<float>));
	if (!volume.vertexStreams)
	{
		volume.vertexStreams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
		volume.vertexBuffer = driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, vertexBytes,
												   volume.vertices.data(), false);
		if (volume.vertexStreams && volume.vertexBuffer)
			volume.vertexStreams->setupStreams(volume.vertexBuffer, 0xFFFFFFFFu);
		volume.indexBuffer = driver->createBuffer(video::EBT_INDEX, video::EBU_CLIENT, indexBytes, indexData, false);
	}
	else if (volume.reallocated)
	{
		// New arrays may have new addresses and sizes, so the buffers are given them; arrays
		// refilled in place skip this.
		if (volume.vertexBuffer)
			volume.vertexBuffer->reset(vertexBytes, volume.vertices.data(), false);
		if (volume.indexBuffer)
			volume.indexBuffer->reset(indexBytes, indexData, false);
	}
	volume.reallocated = false;
	if (volume.vertexStreams && volume.vertexStreams->getVertexCount() != volume.vertexCapacity)
		volume.vertexStreams->setVertexCount(volume.vertexCapacity);
	// A fresh slot without indices has minimum 0xFFFFFFFF and bound 0; taking the smaller one
	// makes the range start at 0.
	const std::uint32_t first = volume.minIndex < volume.maxIndexBound ? volume.minIndex : volume.maxIndexBound;
	volume.primitiveStream =
		video::CPrimitiveStream(volume.indexBuffer, 0, volume.indexCount, first, volume.maxIndexBound,
								volume.wideIndices ? video::EIT_32BIT : video::EIT_16BIT, video::EPT_TRIANGLES);
}

bool CShadowVolumeSceneNode::onRegisterSceneNode()
{
	if (SceneManager != nullptr)
	{
		SceneManager->registerNodeForRendering(this, nullptr, kFirstPass, ESNRP_SHADOW_VOLUME, nullptr, kShadowLayer);
		SceneManager->registerNodeForRendering(this, nullptr, kSecondPass, ESNRP_SHADOW_VOLUME, nullptr, kShadowLayer);
	}
	return true;
}

void CShadowVolumeSceneNode::render(void* renderData)
{
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	// Without the shadow material the volumes would land in the colour buffer.
	if (ShadowVolumesUsed == 0 || Parent == nullptr || driver == nullptr || !Material)
		return;
	const int pass = renderData == kSecondPass ? 1 : 0;
	const std::uint8_t technique = ZFail ? TechniqueZFail[pass] : TechniqueZPass[pass];
	// An effect without that technique (logged when it was read) draws nothing.
	if (technique >= Material->getMaterialRenderer()->getTechniqueCount())
		return;
	// The volumes were built in the parent's space, so the parent's matrix applies here, not this
	// node's own.
	driver->setTransform(video::ETS_WORLD, Parent->getAbsoluteTransformation());
	Material->setTechnique(technique);
	driver->setMaterial(Material, Material->getTechnique(), nullptr);
	for (std::uint32_t k = 0; k < ShadowVolumesUsed; ++k)
		if (ShadowVolumes[k].vertexStreams)
			driver->draw(ShadowVolumes[k].vertexStreams, ShadowVolumes[k].primitiveStream, nullptr, nullptr);
}

std::int32_t CShadowVolumeSceneNode::load(io::IReadFile*) { return 0; }

} // namespace scene
} // namespace lumora
