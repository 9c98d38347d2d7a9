#include "TownCityBatch.h"

#include <cstdio>
#include <cstring>

#include "Game/LumoraExtensions/CGameBatchMesh.h"
#include "Game/States/GS3DSegmentCompileCallback.h"
#include "Game/States/GS3DStuff.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriterBatch.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISegmentCompileCallback.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/IShader.h"

namespace
{
using namespace lumora;

//! The effect the batch material of the container is made of.
constexpr const char* kTownEffect = "town";

//! A null shader reading what every vertex of the town has: position, normal and one texture
//! coordinate, so the batches keep those three streams.
class CTownShader : public video::CNullShader
{
public:
	explicit CTownShader(video::IVideoDriver* driver) : CNullShader(1, "town", driver)
	{
		const video::E_VERTEX_ATTRIBUTE kinds[3] = {video::EVA_POSITION, video::EVA_NORMAL, video::EVA_TEXCOORD0};
		const char* names[3] = {"Position", "Normal", "TexCoord0"};
		for (int i = 0; i < 3; ++i)
		{
			Attributes[i].Name = core::SSharedString(names[i]);
			Attributes[i].Type = kinds[i];
		}
		VertexAttributes = Attributes;
		VertexAttributeCount = 3;
		// The bake copies only the attributes in the mask: without it every vertex would keep its
		// position alone, with zero normals and texture coordinates.
		VertexAttributeMask = (1u << video::EVA_POSITION) | (1u << video::EVA_NORMAL) | (1u << video::EVA_TEXCOORD0);
	}
	~CTownShader() override { VertexAttributes = nullptr; }

private:
	video::SShaderVertexAttributeDef Attributes[3];
};

boost::intrusive_ptr<video::IBuffer> ownedBuffer(video::IVideoDriver& driver, video::E_BUFFER_TYPE type,
												 const std::string& bytes)
{
	auto* data = new std::uint8_t[bytes.empty() ? 1 : bytes.size()]();
	std::memcpy(data, bytes.data(), bytes.size());
	return driver.createBuffer(type, video::EBU_CLIENT, static_cast<unsigned>(bytes.size()), data, true);
}

//! One interleaved buffer of stride 32: position, normal, texture coordinate.
boost::intrusive_ptr<scene::CMeshBuffer> meshBuffer(video::IVideoDriver& driver, const town_scene::SMeshData& m)
{
	const std::uint32_t n = m.vertexCount();
	std::string bytes(std::size_t(n) * 32, '\0');
	for (std::uint32_t v = 0; v < n; ++v)
	{
		std::memcpy(&bytes[v * 32], &m.Positions[3 * v], 12);
		std::memcpy(&bytes[v * 32 + 12], &m.Normals[3 * v], 12);
		std::memcpy(&bytes[v * 32 + 24], &m.TexCoords[2 * v], 8);
	}
	const boost::intrusive_ptr<video::IBuffer> vertices = ownedBuffer(driver, video::EBT_VERTEX, bytes);
	auto streams = video::CVertexStreams::allocate((1u << video::EVA_POSITION) | (1u << video::EVA_NORMAL) |
												   (1u << video::EVA_TEXCOORD0));
	const struct
	{
		video::E_VERTEX_ATTRIBUTE Kind;
		std::uint32_t Offset, Components;
	} layout[3] = {{video::EVA_POSITION, 0, 3}, {video::EVA_NORMAL, 12, 3}, {video::EVA_TEXCOORD0, 24, 2}};
	for (const auto& l : layout)
	{
		video::SVertexStream& s = *streams->getStream(l.Kind);
		s.Buffer = vertices;
		s.Offset = l.Offset;
		s.ValueType = video::EVAVT_FLOAT;
		s.ComponentCount = static_cast<std::uint8_t>(l.Components);
		s.Stride = 32;
	}
	streams->setVertexCount(n);
	streams->updateStates(false);
	const std::string indices(reinterpret_cast<const char*>(m.Indices.data()), m.Indices.size() * 2);
	const video::CPrimitiveStream primitives(ownedBuffer(driver, video::EBT_INDEX, indices), 0,
											 static_cast<std::uint32_t>(m.Indices.size()), 0, n, video::EIT_16BIT,
											 video::EPT_TRIANGLES);
	return new scene::CMeshBuffer(streams, primitives);
}

//! A town mesh node registers for the solid pass with its material, as a loaded scene's mesh node
//! does, and tells the list no vertex count, as a loaded mesh whose streams keep no count does. The
//! plain mesh node registers without a material, which the list orders by node address, so the
//! segment order would follow the heap; here every node ties with every other, and the list's sort
//! leaves them in the order it leaves the nodes of the same scene loaded from its collada form: the
//! developer bake of that form gives the same segments, byte for byte.
class CTownMeshNode : public scene::CMeshSceneNode
{
public:
	CTownMeshNode(const boost::intrusive_ptr<scene::IMesh>& mesh, const core::vector3d<float>& at)
		: CMeshSceneNode(mesh, -1, at)
	{
	}
	bool onRegisterSceneNode() override
	{
		if (getSceneManager() != nullptr)
			getSceneManager()->registerNodeForRendering(this, getMaterial(0), nullptr, scene::ESNRP_SOLID, nullptr,
														kOwnRenderingLayer);
		return true;
	}
	std::int32_t getRenderVertexCount(void*) const override { return 0; }
	//! The name, as a loaded scene's node answers its unique id: what segment callbacks read.
	const char* getUID() const override { return getName(); }
};

//! A holder node, named likewise.
class CTownGroupNode : public scene::CEmptySceneNode
{
public:
	CTownGroupNode() : CEmptySceneNode(-1) {}
	const char* getUID() const override { return getName(); }
};

//! The scene node of a description node and its children, under parent.
void addNode(video::IVideoDriver& driver, const town_scene::SNode& node, scene::ISceneNode& parent,
			 const boost::intrusive_ptr<video::CMaterial>& material)
{
	const core::vector3d<float> at(node.Position[0], node.Position[1], node.Position[2]);
	scene::ISceneNode* made = nullptr;
	if (node.Mesh.empty())
	{
		made = new CTownGroupNode();
		made->setPosition(at);
	}
	else
	{
		boost::intrusive_ptr<scene::CMesh> mesh = new scene::CMesh();
		mesh->addMeshBuffer(meshBuffer(driver, node.Mesh), material, nullptr);
		mesh->recalculateBoundingBox();
		made = new CTownMeshNode(mesh, at);
	}
	made->setName(node.Name.c_str());
	parent.addChild(made);
	made->drop();
	for (const town_scene::SNode& child : node.Children)
		addNode(driver, child, *made, material);
}

//! Keeps the name of the node each new segment comes from, then gives the segment its game
//! record as the game's compile does.
struct SSegmentNames : scene::ISegmentCompileCallback
{
	explicit SSegmentNames(scene::CSceneManager* manager) { GS3DStuff::InitSegmentCompileCallback(Game, manager); }
	void onSegment(scene::CBatchMesh& mesh, std::uint32_t segment, const scene::SSegmentRecord& record) override
	{
		const scene::ISceneNode* node = record.SceneManager != nullptr ? record.SceneManager->getCurrentRenderedNode() : nullptr;
		if (Names.size() <= segment)
			Names.resize(segment + 1);
		Names[segment] = node != nullptr ? node->getUID() : "";
		Game.onSegment(mesh, segment, record);
	}
	std::vector<std::string> Names;
	GS3DSegmentCompileCallback Game;
};

//! A driver, its scene manager and the town's material, released in order.
struct STownCompile
{
	STownCompile()
		: Driver(new video::CNullDriver(static_cast<IDevice*>(nullptr))),
		  Manager(new scene::CSceneManager(Driver, nullptr, nullptr, nullptr, nullptr))
	{
		video::CMaterialRendererManager& renderers = *Driver->getMaterialRendererManager();
		renderers.beginMaterialRenderer(kTownEffect, true);
		renderers.beginTechnique("t", true);
		renderers.addRenderPass(new CTownShader(Driver), video::detail::renderpass::SRenderState());
		renderers.endTechnique(true, 0);
		Material = video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()), kTownEffect);
	}
	~STownCompile()
	{
		Material.reset();
		Manager->drop();
		video::releaseAllBatchBakers();
		Driver->drop();
	}
	video::IVideoDriver* Driver;
	scene::CSceneManager* Manager;
	boost::intrusive_ptr<video::CMaterial> Material;
};

} // namespace

bool compileCityBatch(const town_scene::SNode& scene, SCityBatch& out, int endian)
{
	STownCompile town;
	if (!town.Material)
	{
		std::fprintf(stderr, "samplepack: the city's material could not be made\n");
		return false;
	}
	addNode(*town.Driver, scene, *town.Manager->getRootSceneNode(), town.Material);
	scene::ISceneNode* root = town.Manager->getRootSceneNode()->getChildren().empty()
								  ? nullptr
								  : town.Manager->getRootSceneNode()->getChildren().front();
	// The children's places count from their parents' (the compile bakes absolute positions).
	if (root != nullptr)
		root->updateAbsolutePosition(true);
	// The game's compile: each segment's record by its node's name, lamp posts linked to their
	// lights. Names of an earlier compile in this process must not link into this one.
	GS3DStuff::ClearLampMaps();
	SSegmentNames names(town.Manager);
	boost::intrusive_ptr<CGameBatchMesh> mesh = new CGameBatchMesh();
	boost::intrusive_ptr<scene::CBatchSceneNode> compiled(new scene::CBatchSceneNode(-1, mesh), false);
	if (root != nullptr)
		town.Manager->compile(root, compiled.get(), false, &names, nullptr, core::vector3d<float>(0, 0, 0));
	GS3DStuff::LinkLampsToLights(mesh.get());
	io::CMemoryWriteFile file(1u << 20);
	const bool compiledSome = root != nullptr && mesh->getSegmentCount() != 0;
	const bool savedWhole = compiledSome && mesh->save(&file, town.Driver, endian, true, true);
	// The records live as long as the mesh and the level arena: neither outlives the compile.
	compiled.reset();
	mesh.reset();
	GS3DStuff::ResetLevelArena();
	GS3DStuff::ClearLampMaps();
	if (!compiledSome)
	{
		std::fprintf(stderr, "samplepack: the city scene compiled into no segments\n");
		return false;
	}
	if (!savedWhole)
	{
		std::fprintf(stderr, "samplepack: the city's batch mesh could not be saved\n");
		return false;
	}
	const std::string saved(reinterpret_cast<const char*>(file.getBuffer()), file.getBufferSize());
	std::string error;
	if (!batch_materials::addMaterials(saved, {kTownEffect}, out.Bytes, error, {sample_town::kAtlasPage}))
	{
		std::fprintf(stderr, "samplepack: the city's batch materials could not be added: %s\n", error.c_str());
		return false;
	}
	out.SegmentNames = std::move(names.Names);
	town.Manager->getRootSceneNode()->removeAll();
	return true;
}
