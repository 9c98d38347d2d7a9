/*
 * Builds a small streamed world in memory for the collision streaming tests and runs its cycles by
 * hand. buildMesh must come first, since the other mesh helpers reach into Mesh; gameData then
 * ties a record to a segment through the handle table, makeResident loads vertex data and fires
 * the callbacks that fill the static queues, and frame serves those queues. The tunables, the
 * queues and the material opener are process-wide, so SetUp and TearDown reset them around each
 * test.
 */
#include "CollisionStreamingFixture.h"
#include "fixtures/ContainerMembers.h"

#include <new>
#include <string>
#include <utility>

#include <physics/Box2D.h>

#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"

using namespace lumora;

namespace collision_fixture
{
// Global because the material opener is a plain function without access to the fixture. It is set
// in SetUp, handed out for each material id asked for, and released in TearDown.
boost::intrusive_ptr<video::CMaterial> CurrentMaterial;

struct SCollisionMaterials : scene::CBatchMesh::IMaterialSource
{
	boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver*, std::uint32_t) override
	{
		return CurrentMaterial;
	}
};
scene::CBatchMesh::IMaterialSource* openCollisionMaterials(io::IReadFile*, collada::CColladaFactory*, collada::CRootSceneNode*)
{
	return new SCollisionMaterials;
}
} // namespace collision_fixture

void CollisionStreamingTest::SetUp()
{
	// The tunables are global, so their values are kept here and put back in TearDown; otherwise
	// later tests in the same process would run with these settings.
	SavedCreate = gCreateCollisions;
	SavedIterations = g_collisionIterations;
	SavedYield = CCustomBatchGridSceneNode::streamYield.load();
	gCreateCollisions = true;
	g_collisionIterations = 15;
	// With the throttle off, loading segments does not sleep; a test that wants the sleeps turns
	// it on itself.
	CCustomBatchGridSceneNode::streamYield = 0;
	CCustomBatchGridSceneNode::clearCollisionQueues();
	video::CMaterialRendererManager& manager = *Driver.getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(1, "collision", &Driver);
	manager.beginMaterialRenderer("collision streaming", true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
	manager.endTechnique(true, 0);
	// endMaterialRenderer returns the id under which the finished renderer is looked up, so the
	// technique and its pass must be complete by then.
	collision_fixture::CurrentMaterial = video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
	scene::CBatchMesh::setMaterialSourceOpener(collision_fixture::openCollisionMaterials);
	PhysicAttributes::createWorld();
}

void CollisionStreamingTest::TearDown()
{
	// Bodies made from stored definitions carry the records' data: take it off before the world
	// goes, which releases whatever user data its bodies still carry.
	if (physics::b2World* world = PhysicAttributes::world())
		for (physics::b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
			for (const auto& record : PhysicsRecords)
				if (body->GetUserData() != nullptr && body->GetUserData() == record->bodyData)
					body->SetUserData(nullptr);
	PhysicAttributes::destroyWorld();
	CCustomBatchGridSceneNode::clearCollisionQueues();
	// The mesh goes while the material and its opener are still in place.
	Mesh = nullptr;
	scene::CBatchMesh::setMaterialSourceOpener(nullptr);
	collision_fixture::CurrentMaterial = nullptr;
	// The bodies were stripped of this data above, so the world did not release it and it is freed
	// here. For a record that stored none, the delete of null does nothing.
	for (const auto& record : PhysicsRecords)
		delete record->bodyData;
	gCreateCollisions = SavedCreate;
	g_collisionIterations = SavedIterations;
	CCustomBatchGridSceneNode::streamYield = SavedYield;
}

// Goes the long way round: an ordinary batch mesh is filled, saved to bytes and loaded again as a
// streamed mesh, so the tests run on data that went through the real save and load.
void CollisionStreamingTest::buildMesh(const std::vector<Quad>& segments)
{
	boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh(48);
	mesh->addBatch();
	const auto count = static_cast<std::uint32_t>(segments.size());
	// The extra element keeps both arrays from having zero length when there are no segments. They
	// are not deleted here but passed to createBuffer below.
	auto* xyz = new float[std::size_t(count) * 12 + 1];
	auto* indices = new std::uint16_t[std::size_t(count) * 6 + 1];
	for (std::uint32_t s = 0; s < count; ++s)
	{
		mesh->addSegment(4, 6, 0);
		for (std::uint32_t v = 0; v < 4; ++v)
			for (std::uint32_t c = 0; c < 3; ++c)
				xyz[s * 12 + v * 3 + c] = segments[s][v][c];
		// Indices run through the whole batch: segment 2 starts at vertex 8 and gets 8, 9, 10, 8,
		// 10, 11. With 16 bits this holds for up to 16384 segments.
		const std::uint16_t first = static_cast<std::uint16_t>(4 * s);
		const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
		for (std::uint32_t i = 0; i < 6; ++i)
			indices[s * 6 + i] = static_cast<std::uint16_t>(first + quad[i]);
	}
	auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
	video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
	// 48 bytes are four positions of three 4-byte floats; the 12 bytes a segment in the index
	// buffer are six 16-bit indices.
	p.Buffer = Driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, count * 48, xyz, true);
	p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
	streams->setVertexCount(count * 4);
	video::CPrimitiveStream ps(Driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, count * 12, indices, true), 0, count * 6,
							   0, count * 4, video::EIT_16BIT, video::EPT_TRIANGLES);
	mesh->setBuffer(0, new scene::CMeshBuffer(streams, ps), collision_fixture::CurrentMaterial);

	io::CMemoryWriteFile saved(256);
	ASSERT_TRUE(mesh->save(&saved, &Driver, 0, true, true));
	Container = batchtest::withEmptyMaterials(std::vector<std::uint8_t>(saved.getBuffer(), saved.getBuffer() + saved.getBufferSize()));
	Mesh = new scene::CStreamedBatchMesh(48, 65536, 4, 65536, 2);
	io::CMemoryReadFile file(Container.data(), int(Container.size()), "city.bdae", false);
	ASSERT_TRUE(Mesh->load(&file, &Driver, nullptr, nullptr, nullptr));
	for (std::uint32_t s = 0; s < count; ++s)
	{
		scene::CBatchMesh::SSegment* record = Mesh->getSegmentById(s);
		ASSERT_NE(record, nullptr);
		if (record->Box == nullptr)
		{
			record->Box = scene::CBatchMesh::takeBox();
			record->OwnsBox = 1;
		}
		// The box of the segment's own vertices, as the compile gives it.
		*record->Box = core::aabbox3df(core::vector3df(segments[s][0][0], segments[s][0][1], segments[s][0][2]));
		// The box starts as the first vertex and grows from there, so no default point gets into
		// it. A quad of heights 50 to 80 ends with exactly that z range.
		for (const auto& v : segments[s])
			record->Box->addInternalPoint(core::vector3df(v[0], v[1], v[2]));
		// Handle 0 stands until gameData writes a real one for the segment.
		SegmentGameDataTable::writeHandle(Mesh->getSegmentExtension(s), 0);
	}
}

// The records are held by unique_ptr because the table and data.collision keep raw pointers, which
// must survive growth of the vectors. Records is filled in call order, so a test that reads
// Records[s] has to call this for segments 0, 1, 2 and so on in turn.
BatchSegmentInfo& CollisionStreamingTest::gameData(std::uint32_t id, std::uint16_t kind)
{
	Records.push_back(std::make_unique<BatchSegmentInfo>());
	PhysicsRecords.push_back(std::make_unique<SegmentCollisionInfo>());
	BatchSegmentInfo& data = *Records.back();
	data.type = kind;
	data.collision = PhysicsRecords.back().get();
	SegmentGameDataTable::writeHandle(Mesh->getSegmentExtension(id), Table.add(&data));
	return data;
}

void CollisionStreamingTest::storeCircle(BatchSegmentInfo& data, float x, float y)
{
	// Stored positions are already in physics units: y = 2 puts the body at 2, whereas face
	// vertices are divided by 100.
	data.collision->x = x;
	data.collision->y = y;
	// The shape is built inside the record's own storage, so it lives as long as the record and
	// must not be deleted through the pointer.
	auto* circle = new (data.collision->shapeStorage) physics::b2CircleDef;
	circle->radius = 0.5f;
	data.collision->shape = circle;
}

void CollisionStreamingTest::setBox(std::uint32_t id, float minX, float minY, float maxX, float maxY)
{
	*Mesh->getSegmentById(id)->Box = core::aabbox3df(minX, minY, 0, maxX, maxY, 10);
}

void CollisionStreamingTest::makeResident(const std::vector<std::uint32_t>& ids)
{
	std::uint32_t c1 = 0, c2 = 0;
	Mesh->begin(c1, c2);
	for (std::uint32_t id : ids)
		Mesh->prefetch(reinterpret_cast<void*>(std::uintptr_t(id)));
	ASSERT_TRUE(Mesh->end(0, c1, c2, false, CCustomBatchGridSceneNode::onSegmentLoaded, nullptr,
						  CCustomBatchGridSceneNode::onSegmentReleased, nullptr));
	for (std::uint32_t id : ids)
		ASSERT_TRUE(Mesh->isResident(id)) << id;
}

void CollisionStreamingTest::frame(float x, float y, float radius, float boxHalf)
{
	// One cube around (x, y, 0) serves both steps. Creations run before releases, so a segment
	// queued for both is created first.
	const core::aabbox3df box(x - boxHalf, y - boxHalf, -boxHalf, x + boxHalf, y + boxHalf, boxHalf);
	CCustomBatchGridSceneNode::processCollisionCreates(*Mesh, Table, core::vector3df(x, y, 0), radius, box);
	CCustomBatchGridSceneNode::processCollisionReleases(*Mesh, Table, box);
}

int CollisionStreamingTest::worldBodies()
{
	physics::b2World* world = PhysicAttributes::world();
	// The count covers every body in the world, so tests compare it with a value taken earlier.
	// Without a world it is -1, which no real count can be.
	return world != nullptr ? int(world->GetBodyCount()) : -1;
}

physics::b2Body* CollisionStreamingTest::firstBody(std::uint32_t id)
{
	// The lookup goes through the handle stored in the mesh, as the streaming does, and gives null
	// when any link on the way is absent.
	const BatchSegmentInfo* data = Table.resolve(SegmentGameDataTable::readHandle(Mesh->getSegmentExtension(id)));
	return data != nullptr && data->collision != nullptr && !data->collision->bodies.empty() ? data->collision->bodies[0]
																							   : nullptr;
}
