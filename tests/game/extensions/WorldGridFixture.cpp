/*
 * Builds a small streamed world for the tests, drives it and checks it. SetUp writes a city into
 * memory, loads it back as a mesh, ties game records to four added segments and hangs the grid
 * node over it in the scene. A test moves the window with step, which also completes the page
 * requests, and expectWorldAgrees recounts the active cells to compare residency, counters and
 * pages with them. The collision switch, yield setting and queues are static state, so SetUp saves
 * or empties them and TearDown restores or empties them again.
 */
#include "WorldGridFixture.h"

#include <cmath>
#include <cstring>

#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"

using namespace lumora;

namespace world_grid_fixture
{
//! A null shader with one 2D texture parameter.
class TextureShader : public video::CNullShader
{
public:
	TextureShader(video::IVideoDriver* driver, unsigned short id) : CNullShader(id, "textured", driver)
	{
		Definition.Name = core::SSharedString("texture0");
		Definition.Type = video::ESPT_TEXTURE;
		Definition.ValueType = video::ESPVT_SAMPLER2D;
		Definition.SubID = 0;
		// The stage points into this same object, so the definition is a member and lives as long
		// as the shader.
		Stages[0].Parameters = &Definition;
		Stages[0].Count = 1;
		LowestLightIndex = 0;
	}

private:
	video::SShaderParameterDef Definition;
};

boost::intrusive_ptr<video::CMaterial> texturedMaterial(video::IVideoDriver& driver, const char* texture, unsigned short id)
{
	video::CMaterialRendererManager& manager = *driver.getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = new TextureShader(&driver, id);
	manager.beginMaterialRenderer((std::string("world grid ") + texture).c_str(), true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
	manager.endTechnique(true, 0);
	boost::intrusive_ptr<video::CMaterial> material =
		video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()), texture);
	// 0xFFFF means the renderer has no such parameter. EXPECT is used because ASSERT cannot return
	// from a function with a result.
	const std::uint16_t parameter = material->getMaterialRenderer()->getParameterID(video::ESPT_TEXTURE, 0);
	EXPECT_NE(parameter, 0xFFFF);
	material->setParameter(parameter, 0,
						   driver.getTextureManager()->addTexture(core::dimension2d<int>(4, 4), texture, video::R8G8B8A8));
	return material;
}

//! A wall of 40 x 40 across x at (cx, cy): its face normal points along +y.
gridcity::SCitySegment wall(float cx, float cy)
{
	gridcity::SCitySegment s;
	s.Box = core::aabbox3df(cx - 20, cy - 1, 0, cx + 20, cy + 1, 40);
	// Order matters to faceNormal: (v0 - v1) x (v2 - v1) = (-40, 0, 0) x (-40, 0, 40) = (0, 1600,
	// 0), so the wall faces +y. Vertices 0 and 3 are opposite corners, and their midpoint is the
	// box centre.
	s.Vertices = {core::vector3df(cx - 20, cy, 0), core::vector3df(cx + 20, cy, 0), core::vector3df(cx - 20, cy, 40),
				  core::vector3df(cx + 20, cy, 40)};
	return s;
}
} // namespace world_grid_fixture

void WorldGridTest::SetUp()
{
	SavedCreate = gCreateCollisions;
	SavedYield = CCustomBatchGridSceneNode::streamYield.load();
	gCreateCollisions = true;
	CCustomBatchGridSceneNode::streamYield = 0;
	CCustomBatchGridSceneNode::clearCollisionQueues();

	Driver = new RecordingDriver({480, 320}, video::EDT_NULL, 8);
	Manager = new scene::CSceneManager(Driver, nullptr, nullptr, nullptr, nullptr);
	Manager->drawAll();
	Camera = new scene::CCameraSceneNode(-1, {0, 0, 50}, {1, 0, 50});
	Manager->getRootSceneNode()->addChild(Camera);
	Camera->drop();
	Camera->setUpVector({0, 0, 1});
	Manager->setActiveCamera(Camera);

	// A material's place in this list is its batch index.
	Materials.emplace(std::vector<boost::intrusive_ptr<video::CMaterial>>{
		world_grid_fixture::texturedMaterial(*Driver, "atlas0_town.tga", 11),
		world_grid_fixture::texturedMaterial(*Driver, "Bitmap_roof.tga", 12),
		world_grid_fixture::texturedMaterial(*Driver, "atlas1_town.tga", 13)});
	// The order must match kFacing to kHiddenProp, whose ids follow the grid's own segments. Cells
	// are 100 units wide, so x = 1250, y = 1050 falls in cell (12, 10).
	std::vector<gridcity::SCitySegment> added = {world_grid_fixture::wall(1250, 1050), world_grid_fixture::wall(850, 1050),
												 gridcity::spanSegment(20, 10, 21, 11), gridcity::spanSegment(22, 10, 23, 11)};
	added[3].Enabled = 0;
	Bytes = gridcity::writeCity(*Driver, 3, 48, added, Materials->get());
	Mesh = gridcity::loadCity(Bytes, *Driver, 48);
	ASSERT_TRUE(Mesh);
	// Clearing every handle first leaves game data on just the four segments below.
	for (std::uint32_t id = 0; id < Mesh->getSegmentCount(); ++id)
		SegmentGameDataTable::writeHandle(Mesh->getSegmentExtension(id), 0);
	for (auto [id, kind] : {std::pair{kFacing, 2}, {kFacingBehind, 2}, {kPlane, 1}, {kHiddenProp, 3}})
	{
		// The table and the records keep raw pointers, so each record has its own allocation and
		// stays put when the vectors grow.
		Records.push_back(std::make_unique<BatchSegmentInfo>());
		PhysicsRecords.push_back(std::make_unique<SegmentCollisionInfo>());
		Records.back()->type = static_cast<std::uint16_t>(kind);
		Records.back()->collision = PhysicsRecords.back().get();
		SegmentGameDataTable::writeHandle(Mesh->getSegmentExtension(id), Table.add(Records.back().get()));
	}

	Node = new CCustomBatchGridSceneNode(core::dimension2d<std::uint32_t>(48, 48), 2, -1, Mesh);
	Manager->getRootSceneNode()->addChild(Node);
	Node->drop();
	Node->postCompile();
	Node->setGameDataTable(&Table);
	Node->setAtlasPages(&Pages);
	Node->collectAtlasMaterials();
	// Inline loading makes a step's results visible when it returns; the threaded tests switch the
	// worker on themselves.
	Node->setThreadedLoading(false);
	// List positions differ from batches: page 1 serves batch 2, while pages 2 and 3 match no
	// batch of the city.
	for (std::int32_t batch : {0, 2, -1, 300})
		Pages.Pages.push_back(std::make_unique<FakeAtlasPage>(batch));
}

void WorldGridTest::TearDown()
{
	// References go before the driver they were made with, which is dropped last.
	Mesh = nullptr;
	if (Manager != nullptr)
		Manager->drop();
	Materials.reset();
	if (Driver != nullptr)
		Driver->drop();
	CCustomBatchGridSceneNode::clearCollisionQueues();
	gCreateCollisions = SavedCreate;
	CCustomBatchGridSceneNode::streamYield = SavedYield;
}

bool WorldGridTest::step(float x, float y)
{
	const bool ran = Node->update(Frustum, core::vector3df(x, y, 0), Radius, Margin);
	// Served after the update, so a page requested in this step is loaded on return.
	Pages.serve();
	return ran;
}

void WorldGridTest::look(float x, float y, float tx, float ty, float far)
{
	Camera->setPosition({x, y, 50});
	Camera->setTarget({tx, ty, 50});
	Camera->setFarValue(far);
	Camera->updateAbsolutePosition(false);
	Camera->onRegisterSceneNode();
}

std::uint16_t WorldGridTest::kindOf(std::uint32_t id) const
{
	const BatchSegmentInfo* data = Table.resolve(SegmentGameDataTable::readHandle(Mesh->getSegmentExtension(id)));
	return data != nullptr ? data->type : 0;
}

std::vector<core::vector3df> WorldGridTest::vertices(std::uint32_t id) const
{
	std::vector<core::vector3df> out;
	const auto* stream = Mesh->getSegmentStream(id);
	// A segment that is not resident has no vertex allocation and gives an empty list.
	if (stream == nullptr || stream->VertexAlloc == nullptr)
		return out;
	const auto& block = Mesh->getBatchStreams()[Mesh->getSegmentTable()[id].BatchIndex].VertexBlock;
	for (std::uint32_t v = 0; v < 4; ++v)
	{
		float xyz[3];
		// Positions are packed as three floats, 12 bytes each: vertex 2 starts 24 bytes into the
		// allocation.
		std::memcpy(xyz, block.Data + stream->VertexAlloc->Offset + 12 * v, sizeof(xyz));
		out.emplace_back(xyz[0], xyz[1], xyz[2]);
	}
	return out;
}

std::pair<float, float> WorldGridTest::faceNormal(std::uint32_t id) const
{
	const std::vector<core::vector3df> v = vertices(id);
	if (v.size() < 3)
		return {0, 0};
	const core::vector3df n = (v[0] - v[1]).crossProduct(v[2] - v[1]);
	const float length = std::sqrt(n.X * n.X + n.Y * n.Y);
	// Z is ignored; a face with no horizontal normal gives (0, 0) instead of dividing by zero.
	return length > 0 ? std::pair{n.X / length, n.Y / length} : std::pair{0.0f, 0.0f};
}

void WorldGridTest::expectWorldAgrees()
{
	std::vector<std::uint32_t> listing(Mesh->getSegmentCount(), 0);
	std::vector<bool> batchUsed(3, false);
	for (std::int32_t y = 0; y < 48; ++y)
		for (std::int32_t x = 0; x < 48; ++x)
			if (Node->isCellActive(x, y))
				for (const auto* s : *Node->getCell(std::uint32_t(x), std::uint32_t(y)))
				{
					// A segment listed in two active cells counts twice, as the node's own counter
					// must.
					++listing[s->Id];
					batchUsed[Mesh->getSegmentTable()[s->Id].BatchIndex] = true;
				}
	for (std::uint32_t id = 0; id < Mesh->getSegmentCount(); ++id)
	{
		const std::uint16_t kind = kindOf(id);
		// Kinds 2 and 3 stream whatever their Enabled byte says; other segments need it set.
		const bool streams = kind == 3 || kind == 2 || Mesh->getSegmentById(id)->Enabled != 0;
		if (kind == 1)
		{
			// Checked one way only: a plane outside the window may be resident or never loaded.
			if (listing[id] > 0)
			{
				ASSERT_TRUE(Mesh->isResident(id)) << "the plane is in an active cell";
			}
			continue; // stays resident once loaded
		}
		ASSERT_EQ(Mesh->isResident(id), streams && listing[id] > 0) << "segment " << id;
		ASSERT_EQ(Node->getActiveCount(id), streams ? listing[id] : 0) << "segment " << id;
	}
	for (const auto& page : Pages.Pages)
	{
		// The range test comes first, so batches -1 and 300 never index the vector and their pages
		// must be unloaded.
		const bool used = page->Batch >= 0 && page->Batch < 3 && batchUsed[std::size_t(page->Batch)];
		EXPECT_EQ(page->Loaded, used) << "the page of batch " << page->Batch;
	}
}
