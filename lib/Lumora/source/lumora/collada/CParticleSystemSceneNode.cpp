/*
 * Runs one particle emitter as a scene node: the record's values go into a particle system by
 * parameter name, each animation call advances that system, and rendering draws its particles
 * through a temporary process buffer. initParticleSystem has to come first, because init and
 * attach do nothing without a system; init then binds the colour and texture tracks and the first
 * material and restarts the simulation. Billboard nodes share one quad and one index buffer,
 * counted by user and tied to a driver, while mesh nodes build an index buffer of their own.
 */
#include "lumora/collada/CParticleSystemSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lumora/collada/CAnimationBlock.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CForceSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IVideoDriver.h"
#include "particlesystem/include/IParticleSystem.h"
#include "particlesystem/include/PSManager.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr std::uint32_t kBillboardMask = 0x60003;
constexpr std::uint32_t kMeshMask = 0x20003;
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

//! The shared billboard quad and index buffer, and the driver they were made for.
struct SBillboardShared
{
	// Compared by address to tell whether the buffers belong to the driver at hand; it holds no
	// reference.
	const video::IVideoDriver* Driver = nullptr;
	boost::intrusive_ptr<scene::CMeshBuffer> Quad;
	ps::SRenderData QuadTemplate;
	boost::intrusive_ptr<video::IBuffer> Indices;
	// The number of particles Indices is filled for, which may be more than a given node needs.
	std::int32_t MaxParticles = 0;
	std::uint32_t Users = 0; // billboard nodes alive
};

SBillboardShared& billboardShared()
{
	// Lives until the program exits, when the driver may be long gone, so its buffers are dropped
	// explicitly by the last billboard node or by releaseBillboardBuffers.
	static SBillboardShared shared;
	return shared;
}

//! count floats of an array of the record, or null (logged) when they are not inside a container.
const float* recordFloats(const res::Ptr32<const float>& pointer, std::uint32_t count, const char* uid, const char* what)
{
	const float* values = res::File::record(pointer, count);
	if (values == nullptr)
	{
		os::Printer::logf(ELL_WARNING, "Emitter \"%s\": its %s lie outside its container; they stay 0", uid, what);
		return nullptr;
	}
	// One infinite or NaN value rejects the whole array, so a caller gets either count finite
	// floats or null.
	for (std::uint32_t i = 0; i < count; ++i)
		if (!std::isfinite(values[i]))
		{
			os::Printer::logf(ELL_WARNING, "Emitter \"%s\": its %s are not numbers; they stay 0", uid, what);
			return nullptr;
		}
	return values;
}

void fillIndices(std::uint16_t* out, const std::uint16_t* indices, std::uint32_t indexCount, std::uint32_t vertexCount,
				 std::uint32_t copies)
{
	// Copy k is shifted by k * vertexCount: for the quad, copy 1 becomes 4, 5, 6, 4, 6, 7. The
	// cast keeps only 16 bits, so the callers' particle maximum has to be cut to
	// MaxIndexedVertices beforehand.
	for (std::uint32_t k = 0; k < copies; ++k)
		for (std::uint32_t i = 0; i < indexCount; ++i)
			*out++ = static_cast<std::uint16_t>(indices[i] + k * vertexCount);
}

//! A client buffer owning bytes of its own (zeroed).
boost::intrusive_ptr<video::IBuffer> ownedBuffer(video::IVideoDriver* driver, video::E_BUFFER_TYPE type, std::uint32_t bytes)
{
	// A size of 0 still allocates one byte, so the buffer has a real pointer to own until
	// growBuffer replaces it.
	return driver->createBuffer(type, video::EBU_CLIENT, bytes, new unsigned char[bytes == 0 ? 1 : bytes](), true);
}

//! Grows a buffer to at least bytes of its own (the old contents are not kept).
void growBuffer(video::IBuffer& buffer, std::uint32_t bytes)
{
	if (buffer.getSize() < bytes)
		buffer.reset(bytes, new unsigned char[bytes](), true);
}

ps::SRenderData templateOf(const scene::CMeshBuffer& buffer)
{
	return ps::SRenderData{buffer.getVertexStreams(), buffer.getPrimitiveStream()};
}
} // namespace

CParticleSystemSceneNode::CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter* emitter,
												   const res::vector<const res::String>* forceReferences,
												   CRootSceneNode* root)
	: scene::ISceneNode(-1), collada::IObject(database, emitter != nullptr ? res::File::string(emitter->Id) : nullptr),
	  RelativeBox(-1, -1, -1, 1, 1, 1), Emitter(emitter), ForceReferences(forceReferences), Root(root)
{
	setAutomaticCulling(2);
	if (Root != nullptr)
		Root->addParticleSystem(this);
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
	if (Root != nullptr)
		Root->removeParticleSystem(this);
	// The system goes before the buffers because it was given the shared index buffer and the
	// address of ParticleTemplate, which may both be cleared below.
	delete System;
	// The last billboard node takes the shared buffers with it, while their driver still lives.
	if (Billboard && --billboardShared().Users == 0)
	{
		// This node's own references to the quad are dropped first; while they stood, clearing the
		// shared struct would not free it.
		ParticleMesh = nullptr;
		ParticleTemplate = ps::SRenderData{};
		billboardShared() = SBillboardShared{};
	}
}

bool CParticleSystemSceneNode::initParticleSystem(video::IVideoDriver* driver, bool billboard)
{
	// A second call is refused as well: it would lose the first system and count this node twice
	// among the shared users.
	if (Emitter == nullptr || driver == nullptr || System != nullptr)
	{
		os::Printer::logf(ELL_WARNING, "Emitter \"%s\": no particle system without a record and a driver", Id);
		return false;
	}
	System = billboard ? ps::PSManager::createBillboardParticleSystem() : ps::PSManager::createMeshParticleSystem();
	Billboard = billboard;
	Driver = driver;
	// Reads Billboard to choose the particle limit and sets MaxParticles, which sizes the shared
	// index buffer, so it has to run after the one and before the other.
	copyRecord();
	if (Billboard)
	{
		buildBillboardBuffers(driver);
		// Paired with the decrement in the destructor, which also tests Billboard.
		++billboardShared().Users;
		ParticleMesh = billboardShared().Quad;
		ParticleTemplate = billboardShared().QuadTemplate;
		System->setParameter("OutIndexBuffer", billboardShared().Indices);
		AttributeMask = kBillboardMask;
		// The address is that of the node's own copy, which stays in place when the shared struct
		// is reset.
		System->setParameter("RenderMesh", static_cast<const ps::SRenderData*>(&ParticleTemplate));
	}
	else
		System->setParameter("RenderMesh", static_cast<const ps::SRenderData*>(nullptr));
	// These two point at values inside the system: render writes the camera's matrix through the
	// first, and the bounding box methods read the second. Both are tested for null before use.
	ViewMatrix = System->getParameter<core::CMatrix4<float>>("ViewMatrix");
	Box = System->getParameter<core::aabbox3d<float>>("BBox");
	System->setTransform(&getAbsoluteTransformation());
	return true;
}

void CParticleSystemSceneNode::copyRecord()
{
	const SEmitter& e = *Emitter;
	ps::IParticleSystem& s = *System;
	s.setParameter("EmitterType", e.EmitterType);
	// The count limits how much of the record is checked and read: three floats for type 0, one
	// for type 1, two for type 2. The first goes to RadiusLength in each case, but Height is the
	// third for type 0 and the second for type 2. Other types set no sizes.
	const std::uint32_t sizeCount = e.EmitterType == 0 ? 3 : e.EmitterType == 1 ? 1 : e.EmitterType == 2 ? 2 : 0;
	const float* sizes = sizeCount != 0 ? recordFloats(e.Sizes, sizeCount, Id, "domain sizes") : nullptr;
	if (sizes != nullptr)
	{
		s.setParameter("RadiusLength", sizes[0]);
		if (e.EmitterType == 0)
		{
			s.setParameter("Width", sizes[1]);
			s.setParameter("Height", sizes[2]);
		}
		else if (e.EmitterType == 2)
			s.setParameter("Height", sizes[1]);
	}
	// 16-bit indices reach 65536 vertices: a larger maximum is cut to what fits.
	MaxParticles = std::max(e.MaxParticles, 0);
	// At four vertices a billboard, 65536 vertices hold 16384 of them. Mesh systems are limited
	// later, in setParticleMesh, where the vertex count of the mesh is known.
	if (Billboard && static_cast<std::uint32_t>(MaxParticles) > MaxIndexedVertices / 4)
	{
		os::Printer::logf(ELL_WARNING, "Emitter \"%s\": %d billboards need more than 16-bit indices; cut to %u", Id,
						  MaxParticles, MaxIndexedVertices / 4);
		MaxParticles = static_cast<std::int32_t>(MaxIndexedVertices / 4);
	}
	s.setParameter("MaxParticles", MaxParticles);
	const struct
	{
		const char* Name;
		float Value;
	} floats[] = {{"BirthRate", e.BirthRate},
				  {"Life", e.Life},
				  {"LifeVariation", e.LifeVariation},
				  {"TargetSize", e.TargetSize},
				  {"SizeVariation", e.SizeVariation},
				  {"SizeGrowthTime", e.SizeGrowthTime},
				  {"SizeFadeTime", e.SizeFadeTime},
				  {"Speed", e.Speed},
				  {"SpeedVariation", e.SpeedVariation},
				  {"AnimOffset", e.AnimOffset},
				  {"AnimOffsetVariation", e.AnimOffsetVariation},
				  {"AnimLength", e.AnimLength},
				  {"AnimLengthVariation", e.AnimLengthVariation},
				  {"AnimScaleMultiplier", e.AnimScaleMultiplier},
				  {"AnimScaleMultiplierVariation", e.AnimScaleMultiplierVariation},
				  {"SpinTime", e.SpinTime},
				  {"SpinVariation", e.SpinVariation},
				  {"SpinPhase", e.SpinPhase},
				  {"SpinPhaseVariation", e.SpinPhaseVariation}};
	for (const auto& entry : floats)
		s.setParameter(entry.Name, entry.Value);
	s.setParameter("AnimKeyMappingType", e.AnimKeyMappingType);
	s.setParameter("SpinAxisType", e.SpinAxisType);

	// Kind 0 writes a zero direction. Kind 1 takes four floats, x, y, z and the variation, while
	// kind 2 takes two and uses only the second, as the variation. For other kinds, or when the
	// floats cannot be read, neither parameter is written.
	if (e.DirectionKind == 0)
		s.setParameter("Direction", core::vector3d<float>(0, 0, 0));
	else if (e.DirectionKind == 1 || e.DirectionKind == 2)
	{
		const float* direction = recordFloats(e.Direction, e.DirectionKind == 1 ? 4 : 2, Id, "direction");
		if (direction != nullptr && e.DirectionKind == 1)
		{
			s.setParameter("Direction", core::vector3d<float>(direction[0], direction[1], direction[2]));
			s.setParameter("DirectionVariation", direction[3]);
		}
		else if (direction != nullptr)
			s.setParameter("DirectionVariation", direction[1]);
	}
	// Unlike the direction, the axis and its variation are always written: they become zero when
	// the type is not 1 or the floats cannot be read.
	const float* axis = e.SpinAxisType == 1 ? recordFloats(e.SpinAxis, 4, Id, "spin axis") : nullptr;
	s.setParameter("SpinAxis", axis != nullptr ? core::vector3d<float>(axis[0], axis[1], axis[2])
											   : core::vector3d<float>(0, 0, 0));
	s.setParameter("SpinAxisVariation", axis != nullptr ? axis[3] : 0.0f);
}

void CParticleSystemSceneNode::buildBillboardBuffers(video::IVideoDriver* driver)
{
	SBillboardShared& shared = billboardShared();
	// Buffers of another driver would be released into it after it went: make them again.
	if (shared.Driver != driver)
	{
		// The count survives the reset because nodes made with the former driver are still alive
		// and will each take one off in their destructor.
		const std::uint32_t users = shared.Users;
		shared = SBillboardShared{};
		shared.Driver = driver;
		shared.Users = users;
	}
	if (!shared.Quad)
	{
		boost::intrusive_ptr<video::IBuffer> indices = ownedBuffer(driver, video::EBT_INDEX, sizeof(kQuadIndices));
		if (indices && indices->getData() != nullptr)
			std::memcpy(indices->getData(), kQuadIndices, sizeof(kQuadIndices));
		boost::intrusive_ptr<video::CVertexStreams> streams = video::CVertexStreams::allocate(kBillboardMask);
		boost::intrusive_ptr<video::IBuffer> vertices = ownedBuffer(driver, video::EBT_VERTEX, 4 * 48);
		if (streams && vertices)
		{
			// Only texture coordinates are written below; the other attributes keep the zeros the
			// buffer was allocated with.
			streams->setupStreams(vertices, kBillboardMask);
			streams->setVertexCount(4);
			if (video::SVertexStream* uv = streams->getStream(video::EVA_TEXCOORD0))
			{
				video::CPrimitiveStream::SMapBuffer<std::uint8_t> map(uv->Buffer, video::EBMA_CPU_WRITE);
				// In this corner order the indices 0, 1, 2 and 0, 2, 3 form two triangles that
				// share the diagonal from (0,0) to (1,1).
				const float coords[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
				// Offset and step come from the stream itself, so the writes follow the layout
				// setupStreams chose.
				for (std::uint32_t v = 0; map.get() != nullptr && v < 4; ++v)
					std::memcpy(map.get() + uv->Offset + v * uv->getStep(), coords[v], sizeof(coords[v]));
			}
		}
		const video::CPrimitiveStream primitives(indices, 0, 6, 0, 4, video::EIT_16BIT, video::EPT_TRIANGLES);
		shared.Quad = new scene::CMeshBuffer(streams, primitives);
		shared.QuadTemplate = templateOf(*shared.Quad);
	}
	// Only a node with a larger maximum than before causes a refill, so one buffer serves smaller
	// nodes too. The new maximum is recorded after the indices are written; if mapping fails, the
	// next billboard node tries again.
	if (shared.MaxParticles < MaxParticles)
	{
		const std::uint32_t count = static_cast<std::uint32_t>(MaxParticles);
		// Six 16-bit indices a particle: 100 particles take 100 * 6 * 2 = 1200 bytes.
		const std::uint32_t bytes = count * 6 * 2;
		if (!shared.Indices)
			shared.Indices = ownedBuffer(driver, video::EBT_INDEX, 0);
		if (shared.Indices)
		{
			// Growing replaces the storage, so it has to happen before the map hands out a pointer
			// into it.
			growBuffer(*shared.Indices, bytes);
			video::CPrimitiveStream::SMapBuffer<std::uint16_t> map(shared.Indices, video::EBMA_CPU_WRITE);
			if (map.get() != nullptr)
			{
				fillIndices(map.get(), kQuadIndices, 6, 4, count);
				shared.MaxParticles = MaxParticles;
			}
		}
	}
}

void CParticleSystemSceneNode::setParticleMesh(const boost::intrusive_ptr<scene::CMeshBuffer>& meshBuffer)
{
	ParticleMesh = meshBuffer;
	if (System == nullptr)
		return;
	// A billboard system keeps the shared index buffer and its attribute mask; for it only the
	// template changes, further down.
	if (meshBuffer && !Billboard && Driver != nullptr)
	{
		const video::CPrimitiveStream& primitives = meshBuffer->getPrimitiveStream();
		const std::uint32_t vertexCount = meshBuffer->getVertexStreams() ? meshBuffer->getVertexStreams()->getVertexCount() : 0;
		const std::uint32_t indexCount = primitives.IndexCount;
		// The product is formed in 64 bits because it can pass 32. With room for 65536 vertices,
		// 100 copies of a 1000-vertex mesh are too many, and 65536 / 1000 leaves 65.
		if (vertexCount != 0 && static_cast<std::uint64_t>(MaxParticles) * vertexCount > MaxIndexedVertices)
		{
			const std::int32_t fits = static_cast<std::int32_t>(MaxIndexedVertices / vertexCount);
			os::Printer::logf(ELL_WARNING, "Emitter \"%s\": %d copies of %u vertices need more than 16-bit indices; cut to %d",
							  Id, MaxParticles, vertexCount, fits);
			MaxParticles = fits;
			System->setParameter("MaxParticles", MaxParticles);
		}
		const std::uint32_t copies = static_cast<std::uint32_t>(MaxParticles);
		MeshIndexBuffer = ownedBuffer(Driver, video::EBT_INDEX, 0);
		const std::uint16_t* source = nullptr;
		video::CPrimitiveStream::SMapBuffer<const std::uint8_t> templateMap(primitives.IndexBuffer, video::EBRMA_CPU);
		// IndexOffset counts bytes, and the size test keeps fillIndices from reading past the end
		// of the mesh's index buffer. If any test fails, source stays null and no indices are
		// copied.
		if (templateMap.get() != nullptr && primitives.IndexType == video::EIT_16BIT &&
			primitives.IndexBuffer->getSize() >= primitives.IndexOffset + indexCount * 2)
			source = reinterpret_cast<const std::uint16_t*>(templateMap.get() + primitives.IndexOffset);
		else
			os::Printer::logf(ELL_WARNING, "Emitter \"%s\": the particle mesh has no readable 16-bit indices", Id);
		if (MeshIndexBuffer && source != nullptr && copies * indexCount != 0)
		{
			growBuffer(*MeshIndexBuffer, copies * indexCount * 2);
			video::CPrimitiveStream::SMapBuffer<std::uint16_t> map(MeshIndexBuffer, video::EBMA_CPU_WRITE);
			if (map.get() != nullptr)
				fillIndices(map.get(), source, indexCount, vertexCount, copies);
		}
		System->setParameter("OutIndexBuffer", MeshIndexBuffer);
		AttributeMask = kMeshMask;
	}
	// The template is filled before its address goes to the system. A null mesh empties it and
	// passes null, and render then returns early.
	ParticleTemplate = meshBuffer ? templateOf(*meshBuffer) : ps::SRenderData{};
	System->setParameter("RenderMesh", static_cast<const ps::SRenderData*>(meshBuffer ? &ParticleTemplate : nullptr));
}

void CParticleSystemSceneNode::init()
{
	if (System == nullptr)
		return;
	// Colour tracks are evaluated against the clip's first block. Only data resident in the
	// container is used: it stays valid while the node holds the database, after the block goes.
	if (!Materials.empty() && sourceFileName(Database) == nullptr)
	{
		boost::intrusive_ptr<CAnimationBlock> block;
		std::uint32_t size = 0;
		// Time 0 clamped to the clip is its start when that is positive, limited to its end.
		const std::uint8_t* data = getAnimationData(Database, 0, 0, block, size);
		if (data != nullptr)
			System->setParameter("AnimationDatabase", static_cast<const void*>(data));
	}
	for (const boost::intrusive_ptr<video::CMaterial>& material : Materials)
		bindTracks(*material);
	if (Materials.empty())
		os::Printer::logf(ELL_WARNING, "Emitter \"%s\" has no material; it draws nothing", Id);
	else
	{
		// 0xFFFF means there is no diffuse colour parameter; render tests for it before it writes
		// that colour.
		const boost::intrusive_ptr<video::CMaterialRenderer>& renderer = Materials[0]->getMaterialRenderer();
		DiffuseColorId = renderer ? renderer->getParameterID(video::ESPT_DIFFUSE_COLOR) : 0xFFFF;
		System->setParameter("RenderMaterial", Materials[0]);
	}
	// The reset comes after the parameters are in place, and clearing Started makes the next
	// onAnimate set the clock anew.
	System->reset();
	Started = false;
}

void CParticleSystemSceneNode::bindTracks(const video::CMaterial& material)
{
	constexpr SChannel::Type kParameterColor = 62, kDiffuseColor = 25, kTextureTransform = 256;
	const char* name = material.getName().c_str();
	const boost::intrusive_ptr<video::CMaterialRenderer>& renderer = material.getMaterialRenderer();
	const std::uint16_t diffuse = renderer ? renderer->getParameterID(video::ESPT_DIFFUSE_COLOR) : 0xFFFF;
	const SAnimation* color = nullptr;
	// A track aimed at the renderer's diffuse parameter by name is preferred. The id is checked
	// against the definition count before it is used to fetch that name.
	if (renderer && diffuse != 0xFFFF && diffuse < renderer->getParameterDefinitionCount())
		color = Database.getAnimation(name, kParameterColor, renderer->getParameterDef(diffuse).Name.c_str());
	// Without such a track, one bound to the material's diffuse colour is looked up instead; if
	// that is missing too, null goes to the system.
	if (color == nullptr)
		color = Database.getAnimation(name, kDiffuseColor, static_cast<unsigned char>(255));
	System->setParameter("DiffuseColorTrack", color);
	const SAnimation* texture = Database.getAnimation(name, kTextureTransform, static_cast<unsigned char>(255));
	System->setParameter("TextureTransformTrack", texture);
}

void CParticleSystemSceneNode::attach(CRootSceneNode* root)
{
	// References are resolved through the root, so the nodes they name have to be reachable from
	// it before this is called.
	if (System == nullptr || root == nullptr || ForceReferences == nullptr)
		return;
	const res::String* references = res::File::table(*ForceReferences);
	for (std::int32_t r = 0; references != nullptr && r < ForceReferences->Count; ++r)
	{
		const char* reference = res::File::string(references[r]);
		// The first character is skipped: "#wind" looks up the node "wind". Null and empty
		// references are caught before the + 1 could step past the end, and a name that resolves
		// to nothing is passed over.
		scene::ISceneNode* node = reference != nullptr && reference[0] != '\0' ? root->getSceneNodeFromUID(reference + 1) : nullptr;
		if (node == nullptr)
			continue;
		// Forces are looked for among the direct children only, not deeper. Comparing the type
		// code is what makes the static_cast valid.
		for (scene::ISceneNode* child : node->getChildren())
			if (child->getType() == particle_system::CForceSceneNode::TypeCode)
				static_cast<particle_system::CForceSceneNode*>(child)->attachToParticleSystem(System);
	}
}

void CParticleSystemSceneNode::onAnimate(std::uint32_t timeMs)
{
	scene::ISceneNode::onAnimate(timeMs);
	// Without a system or a material there is nothing to show: no particles are made.
	if (System == nullptr || Materials.empty())
		return;
	// The first step after a reset starts the clock: the whole scene time as one step would bear
	// and kill a whole maximum at once.
	if (!Started || timeMs < Time)
	{
		// This branch also catches time running backwards, which would otherwise give a negative
		// step. Starting at 5000 ms, both clocks become 5.0 and the update below gets 5.0 as well,
		// so no time has passed in that step.
		System->reset();
		System->Time = System->PreviousTime = static_cast<float>(timeMs) / 1000.0f;
		Started = true;
	}
	Time = timeMs;
	System->update(static_cast<float>(timeMs) / 1000.0f);
}

bool CParticleSystemSceneNode::onRegisterSceneNode()
{
	// The result is true whether or not the node is queued. With no live particles it is not
	// queued, so a frame without them costs no draw.
	if (System == nullptr || SceneManager == nullptr || Materials.empty() || getParticleCount() == 0)
		return true;
	SceneManager->registerNodeForRendering(this, Materials[0], nullptr, scene::ESNRP_TRANSPARENT, nullptr, 0x7FFFFFFF);
	return true;
}

void CParticleSystemSceneNode::render(void*)
{
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	// ParticleMesh is null for a mesh system until setParticleMesh has been given a buffer.
	if (System == nullptr || driver == nullptr || ParticleMesh == nullptr || !ParticleTemplate.Streams)
		return;
	const scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
	// With no active camera a default-constructed matrix replaces the one left from an earlier
	// frame.
	if (ViewMatrix != nullptr)
		*ViewMatrix = camera != nullptr ? camera->getViewMatrix() : core::CMatrix4<float>();
	// The node's transformation was already given to the system in initParticleSystem; setting it
	// as the world matrix too would apply it twice.
	driver->setTransform(video::ETS_WORLD, core::CMatrix4<float>());
	const boost::intrusive_ptr<video::CVertexStreams>& streams = System->getVertexStreams();
	// Each live particle needs a full copy of the template's vertices: 50 billboards ask for 50 *
	// 4 = 200.
	const std::uint32_t vertices =
		static_cast<std::uint32_t>(getParticleCount()) * ParticleTemplate.Streams->getVertexCount();
	if (!streams || vertices == 0)
		return;
	// From a ready result on, no path leaves before releaseProcessBuffer at the end; an early
	// return added in between would have to release the buffer itself.
	if (driver->getProcessBuffer(video::EPBT_TEMPORARY, 0, vertices, AttributeMask, streams, nullptr, true) !=
		video::EPBS_READY)
		return;
	streams->updateStates(false);
	const ps::SRenderData& data = System->getRenderData(0);
	// With a colour track the colour comes from the particles, and white leaves it unchanged where
	// the material's diffuse colour is multiplied in.
	if (System->hasColorTrack() && !Materials.empty() && DiffuseColorId != 0xFFFF)
		Materials[0]->setParameter(DiffuseColorId, 0, video::SColor(255, 255, 255, 255));
	const boost::intrusive_ptr<video::CMaterial> material = Materials.empty() ? nullptr : Materials[0];
	driver->setMaterial(material, material ? material->getTechnique() : 255, nullptr);
	driver->draw(data.Streams, data.Primitives, nullptr, nullptr);
	driver->releaseProcessBuffer(video::EPBT_TEMPORARY, streams, 0, AttributeMask, nullptr);
}

const core::aabbox3d<float>& CParticleSystemSceneNode::getBoundingBox() const
{
	if (Box != nullptr)
	{
		// The system's box is in world space, so the node's translation is taken off: 10 to 12 on
		// x, for a node at x = 10, becomes 0 to 2. The result is kept in a member that the next
		// call overwrites, so the returned reference does not preserve an older box.
		const core::vector3d<float> offset = getAbsoluteTransformation().getTranslation();
		RelativeBox = core::aabbox3d<float>(Box->MinEdge - offset, Box->MaxEdge - offset);
	}
	return RelativeBox;
}

const core::aabbox3d<float>& CParticleSystemSceneNode::getTransformedBoundingBox() const
{
	// The system's box needs no transformation, being in world space already; the base class
	// answers only while there is no system box.
	return Box != nullptr ? *Box : scene::ISceneNode::getTransformedBoundingBox();
}

boost::intrusive_ptr<video::CMaterial> CParticleSystemSceneNode::getMaterial(std::uint32_t index) const
{
	// An index past the end gives null rather than an error.
	return index < Materials.size() ? Materials[index] : nullptr;
}

std::int32_t CParticleSystemSceneNode::getParticleCount() const
{
	return System != nullptr ? static_cast<std::int32_t>(System->Particles.size()) : 0;
}

const boost::intrusive_ptr<video::IBuffer>& CParticleSystemSceneNode::getIndexBuffer() const
{
	// Both operands are lvalues of one type, so the returned reference binds to the stored pointer
	// and not to a temporary.
	return Billboard ? billboardShared().Indices : MeshIndexBuffer;
}

const boost::intrusive_ptr<video::IBuffer>& CParticleSystemSceneNode::getBillboardIndexBuffer()
{
	return billboardShared().Indices;
}

std::int32_t CParticleSystemSceneNode::getBillboardMaxParticles() { return billboardShared().MaxParticles; }

void CParticleSystemSceneNode::releaseBillboardBuffers(const video::IVideoDriver* driver)
{
	SBillboardShared& shared = billboardShared();
	// A call for a driver other than the one the buffers were made with leaves them alone.
	if (driver == nullptr || shared.Driver != driver)
		return;
	// Billboard nodes still alive will lower the count later, so it is carried over. Driver is
	// null after the reset, which makes the next billboard node build the buffers again.
	const std::uint32_t users = shared.Users;
	shared = SBillboardShared{};
	shared.Users = users;
}

} // namespace collada
} // namespace lumora
