// Body creation of the segment collision streaming: 1,500 resident capping segments of one quad
// face each, all inside the collision box and outside the near box, drained at 15 and at 1,500
// entries a frame, beside making the same polygon bodies straight through the physics layer.
// Counters: ratio (streaming time over the plain one; aim: at most 1.5), worst_frame_us (the
// longest creation step of a run), frames (creation steps a run takes).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <physics/Box2D.h>

#include "BenchRatio.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "fixtures/ContainerMembers.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

namespace
{
using namespace lumora;

// 1,500 segments in 40 columns fill 37 rows and half of another, so the quads reach x = 39200 and
// y = 37300, inside the collision box of 1e5. Their 6,000 vertices still fit 16-bit indices; a
// count above 16,384 segments would not.
constexpr std::uint32_t kBenchSegments = 1500;
constexpr std::uint32_t kBenchColumns = 40;
constexpr float kBenchSpacing = 1000.0f;

// Global because the material source opener is a plain function with no user data. It is set
// before the mesh loads and cleared while the level's driver still exists.
boost::intrusive_ptr<video::CMaterial> BenchMaterial;

struct SBenchMaterials : scene::CBatchMesh::IMaterialSource
{
	boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver*, std::uint32_t) override { return BenchMaterial; }
};
scene::CBatchMesh::IMaterialSource* openBenchMaterials(io::IReadFile*, collada::CColladaFactory*, collada::CRootSceneNode*)
{
	return new SBenchMaterials;
}

//! The level: a resident world mesh of quads, their game data and the physics world.
struct SCollisionBenchLevel
{
	// Declared first and therefore destroyed last, after the mesh whose buffers and materials were
	// made with it.
	video::CNullDriver Driver{static_cast<IDevice*>(nullptr)};
	std::vector<std::uint8_t> Container;
	boost::intrusive_ptr<scene::CStreamedBatchMesh> Mesh;
	SegmentGameDataTable Table;
	// The table is handed raw pointers to these records, and each record points at its collision
	// info. Holding them by unique_ptr keeps the addresses fixed while the vectors grow.
	std::vector<std::unique_ptr<BatchSegmentInfo>> Records;
	std::vector<std::unique_ptr<SegmentCollisionInfo>> PhysicsRecords;
	// Twelve floats a segment, four corners of x, y, z. The boxes and the plain bodies are both
	// made from it, so both sides describe the same quads.
	std::vector<float> Xyz;

	SCollisionBenchLevel()
	{
		video::CMaterialRendererManager& manager = *Driver.getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(1, "bench", &Driver);
		manager.beginMaterialRenderer("collision bench", true);
		manager.beginTechnique("t", true);
		manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
		manager.endTechnique(true, 0);
		BenchMaterial = video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
		scene::CBatchMesh::setMaterialSourceOpener(openBenchMaterials);

		// A plain batch mesh is built and saved to memory only to obtain a container, which the
		// streamed mesh then loads.
		boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh(48);
		mesh->addBatch();
		auto* xyz = new float[kBenchSegments * 12];
		auto* indices = new std::uint16_t[kBenchSegments * 6];
		for (std::uint32_t s = 0; s < kBenchSegments; ++s)
		{
			mesh->addSegment(4, 6, 0);
			// Segment 41 is in column 1 of row 1, so its quad runs from (1000, 1000) to (1200,
			// 1300), with corner heights 50, 60, 70 and 80.
			const float x = float(s % kBenchColumns) * kBenchSpacing, y = float(s / kBenchColumns) * kBenchSpacing;
			const float corners[12] = {x, y, 50, x + 200, y, 60, x + 200, y + 300, 70, x, y + 300, 80};
			std::copy(corners, corners + 12, xyz + s * 12);
			const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
			// Indices count through the one shared vertex buffer: segment 2 gets 8, 9, 10, 8, 10,
			// 11.
			for (std::uint32_t i = 0; i < 6; ++i)
				indices[s * 6 + i] = static_cast<std::uint16_t>(4 * s + quad[i]);
		}
		// Copied before the array goes to the driver's buffer, since it is not used directly after
		// that.
		Xyz.assign(xyz, xyz + kBenchSegments * 12);
		auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
		video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
		p.Buffer = Driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, kBenchSegments * 48, xyz, true);
		p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
		streams->setVertexCount(kBenchSegments * 4);
		video::CPrimitiveStream ps(Driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, kBenchSegments * 12, indices, true), 0,
								   kBenchSegments * 6, 0, kBenchSegments * 4, video::EIT_16BIT, video::EPT_TRIANGLES);
		mesh->setBuffer(0, new scene::CMeshBuffer(streams, ps), BenchMaterial);
		io::CMemoryWriteFile saved(4096);
		mesh->save(&saved, &Driver, 0, true, true);
		Container = batchtest::withEmptyMaterials(std::vector<std::uint8_t>(saved.getBuffer(), saved.getBuffer() + saved.getBufferSize()));
		Mesh = new scene::CStreamedBatchMesh(48, 1u << 20, 4, 1u << 18, 2);
		io::CMemoryReadFile file(Container.data(), int(Container.size()), "city.bdae", false);
		Mesh->load(&file, &Driver, nullptr, nullptr, nullptr);
		std::uint32_t c1 = 0, c2 = 0;
		Mesh->begin(c1, c2);
		// Every segment is requested between begin and end to make it resident before its record
		// is used below. The pointer argument carries the segment's number, not an address.
		for (std::uint32_t s = 0; s < kBenchSegments; ++s)
			Mesh->prefetch(reinterpret_cast<void*>(std::uintptr_t(s)));
		Mesh->end(0, c1, c2, false, nullptr, nullptr, nullptr, nullptr);
		for (std::uint32_t s = 0; s < kBenchSegments; ++s)
		{
			scene::CBatchMesh::SSegment* record = Mesh->getSegmentById(s);
			// The record may come without a box, so one is taken and marked as owned before it is
			// written through.
			if (record->Box == nullptr)
			{
				record->Box = scene::CBatchMesh::takeBox();
				record->OwnsBox = 1;
			}
			*record->Box = core::aabbox3df(Xyz[s * 12], Xyz[s * 12 + 1], 50, Xyz[s * 12] + 200, Xyz[s * 12 + 1] + 300, 80);
			Records.push_back(std::make_unique<BatchSegmentInfo>());
			PhysicsRecords.push_back(std::make_unique<SegmentCollisionInfo>());
			Records.back()->type = 6;
			Records.back()->collision = PhysicsRecords.back().get();
			SCollisionFace face;
			// Corner numbers are local to the segment, so they are 0 to 3 for each one, unlike the
			// indices in the mesh buffer.
			face.A = 0, face.B = 1, face.C = 2, face.D = 3;
			Records.back()->entries.push_back(face);
			// The handle stored in the segment's extension ties the mesh's segment to its game
			// data in the table.
			SegmentGameDataTable::writeHandle(Mesh->getSegmentExtension(s), Table.add(Records.back().get()));
		}
		PhysicAttributes::createWorld();
		// The queues are static and shared between levels, so each level starts and ends with them
		// empty.
		CCustomBatchGridSceneNode::clearCollisionQueues();
	}
	~SCollisionBenchLevel()
	{
		PhysicAttributes::destroyWorld();
		CCustomBatchGridSceneNode::clearCollisionQueues();
		Mesh = nullptr;
		scene::CBatchMesh::setMaterialSourceOpener(nullptr);
		BenchMaterial = nullptr;
	}

	//! Every segment's bodies go, as far from the box as the world allows.
	void releaseAll()
	{
		const core::aabbox3df far(-1e9f, -1e9f, -1e9f, -1e9f + 1, -1e9f + 1, -1e9f + 1);
		// The limit is raised so that one call can take the whole queue; at 15 it would leave
		// 1,485 segments waiting. It is put back so that creation keeps running at the benchmark's
		// own rate.
		const int saved = g_collisionIterations;
		g_collisionIterations = int(kBenchSegments);
		for (std::uint32_t s = 0; s < kBenchSegments; ++s)
			CCustomBatchGridSceneNode::queueCollisionRelease(std::int32_t(s));
		CCustomBatchGridSceneNode::processCollisionReleases(*Mesh, Table, far);
		g_collisionIterations = saved;
	}

	//! The same bodies, straight through the physics layer; destroyed untimed.
	double plainCreate()
	{
		physics::b2World* world = PhysicAttributes::world();
		std::vector<physics::b2Body*> made;
		// Keeps the vector's growth out of the timed loop.
		made.reserve(kBenchSegments);
		const auto start = std::chrono::steady_clock::now();
		for (std::uint32_t s = 0; s < kBenchSegments; ++s)
		{
			const float* q = &Xyz[s * 12];
			// The body sits at the mean of the corners and its vertices are relative to that, in
			// units of 100. Segment 0 has its centre at (100, 150), so the body is at (1, 1.5) and
			// the first vertex at (-1, -1.5). The corners run counter-clockwise, as Box2D requires
			// of polygons.
			const float cx = (q[0] + q[3] + q[6] + q[9]) / 4, cy = (q[1] + q[4] + q[7] + q[10]) / 4;
			physics::b2BodyDef definition;
			definition.position.Set(cx / 100, cy / 100);
			definition.userData = new PhysicsBodyData(nullptr, -999999.0f, 70.0f, q[2], q[5], 0, std::int32_t(s), q[8], q[11]);
			physics::b2Body* body = world->CreateBody(&definition);
			physics::b2PolygonDef shape;
			shape.vertexCount = 4;
			for (int k = 0; k < 4; ++k)
				shape.vertices[k].Set((q[3 * k] - cx) / 100, (q[3 * k + 1] - cy) / 100);
			shape.friction = 0.2f;
			// Density alone does not make the body move: no mass is set on it, so it stays static.
			shape.density = 1.0f;
			shape.filter.categoryBits = 1;
			shape.filter.maskBits = 0xFFFF;
			shape.filter.groupIndex = 999;
			body->CreateShape(&shape);
			made.push_back(body);
		}
		const double ns = elapsedNs(start, std::chrono::steady_clock::now());
		for (physics::b2Body* body : made)
		{
			// The user data is a separate heap block that the body does not free. The pointer is
			// cleared so that nothing run by DestroyBody can reach the deleted block.
			delete static_cast<PhysicsBodyData*>(body->GetUserData());
			body->SetUserData(nullptr);
			world->DestroyBody(body);
		}
		return ns;
	}
};

void BM_CollisionBodyCreation(benchmark::State& state)
{
	SCollisionBenchLevel level;
	const int saved = g_collisionIterations;
	g_collisionIterations = int(state.range(0));
	const core::aabbox3df collisionBox(-1000, -1000, -1000, 1e5f, 1e5f, 1000);
	const core::vector3df position(-50000, -50000, 0); // the near box holds none of them
	double engineNs = 0, plainNs = 0, worstNs = 0, frames = 0;
	for (auto _ : state)
	{
		for (std::uint32_t s = 0; s < kBenchSegments; ++s)
			CCustomBatchGridSceneNode::queueCollisionCreate(std::int32_t(s));
		// Each pass stands for one frame. At 15 entries a frame the queue takes 100 passes, at
		// 1,500 a single one. The limit has to be positive, or the queue would never empty.
		while (CCustomBatchGridSceneNode::createQueueSize() != 0)
		{
			const auto start = std::chrono::steady_clock::now();
			CCustomBatchGridSceneNode::processCollisionCreates(*level.Mesh, level.Table, position, 100.0f, collisionBox);
			const double ns = elapsedNs(start, std::chrono::steady_clock::now());
			engineNs += ns;
			worstNs = std::max(worstNs, ns);
			++frames;
		}
		// Releasing first means both sides create their bodies in a world without the other's, and
		// the next iteration has bodies to create again.
		level.releaseAll();
		plainNs += level.plainCreate();
	}
	g_collisionIterations = saved;
	reportRatio(state, engineNs, plainNs, double(kBenchSegments), "bodies");
	// The worst frame is the maximum over all iterations, while frames is an average per
	// iteration.
	state.counters["worst_frame_us"] = worstNs / 1000.0;
	state.counters["frames"] = state.iterations() > 0 ? frames / double(state.iterations()) : 0;
}
// The benchmark's own time column also includes the releases and the plain bodies, so the
// streaming cost is to be read from the counters.
BENCHMARK(BM_CollisionBodyCreation)->Arg(15)->Arg(1500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
