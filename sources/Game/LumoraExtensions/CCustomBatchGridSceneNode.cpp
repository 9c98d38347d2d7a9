#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include <physics/Box2D.h>

#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/Mutex.h"
#include "brix/Thread.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CVertexStreams.h"

using lumora::core::aabbox3df;
using lumora::core::vector3df;
using lumora::scene::CStreamedBatchMesh;

std::atomic<std::uint8_t> CCustomBatchGridSceneNode::streamYield{1};

namespace custom_batch_grid
{
// Process-wide: the loader thread appends, the main thread drains.
struct SCollisionQueues
{
	brix::Mutex CreateMutex;
	brix::Mutex ReleaseMutex;
	std::deque<std::int32_t> Create;  // under CreateMutex
	std::deque<std::int32_t> Ready;   // main thread only
	std::deque<std::int32_t> Release; // under ReleaseMutex
	std::atomic<std::uint32_t> LoadedCalls{0}; // counted by the loader, reset by a level's end
	std::atomic<std::uint32_t> Sleeps{0};
};

SCollisionQueues& queues()
{
	static SCollisionQueues q;
	return q;
}

std::uint32_t perFrameLimit() { return static_cast<std::uint32_t>(std::max(1, g_collisionIterations)); }

std::int32_t segmentOf(void* segment) { return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(segment)); }

bool overlaps(const aabbox3df& box, const aabbox3df& segment)
{
	return box.MinEdge.X <= segment.MaxEdge.X && box.MinEdge.Y <= segment.MaxEdge.Y && box.MinEdge.Z <= segment.MaxEdge.Z &&
		   box.MaxEdge.X >= segment.MinEdge.X && box.MaxEdge.Y >= segment.MinEdge.Y && box.MaxEdge.Z >= segment.MinEdge.Z;
}

//! The segment's record and game data; null record for an unknown id. Records of 44 bytes have
//! no room for a handle, so no game data.
BatchSegmentInfo* gameDataOf(CStreamedBatchMesh& mesh, SegmentGameDataTable& table, std::int32_t id,
							 lumora::scene::CBatchMesh::SSegment*& record)
{
	record = id >= 0 ? mesh.getSegmentById(static_cast<std::uint32_t>(id)) : nullptr;
	if (record == nullptr || mesh.getSegmentRecordSize() < 48)
		return nullptr;
	return table.resolve(SegmentGameDataTable::readHandle(mesh.getSegmentExtension(static_cast<std::uint32_t>(id))));
}

bool segmentInside(const lumora::scene::CBatchMesh::SSegment& record, const aabbox3df& box)
{
	return record.Box != nullptr && overlaps(box, *record.Box);
}

bool needsResidentData(std::uint16_t kind) { return kind >= 2 && kind <= 10 && kind != 7 && kind != 8; }

//! A segment's vertex positions as its batch's vertex block holds them while it is resident.
struct SSegmentVertices
{
	const std::uint8_t* First = nullptr; // the segment's first vertex's position
	std::uint32_t Step = 0;
	std::uint32_t Count = 0;

	vector3df at(std::uint16_t v) const
	{
		float xyz[3];
		std::memcpy(xyz, First + std::size_t(v) * Step, sizeof(xyz));
		return {xyz[0], xyz[1], xyz[2]};
	}
};

bool segmentVertices(CStreamedBatchMesh& mesh, std::int32_t id, SSegmentVertices& out)
{
	const auto segment = static_cast<std::uint32_t>(id);
	if (!mesh.isResident(segment) || segment >= mesh.getSegmentTable().size())
		return false;
	const std::uint32_t batch = mesh.getSegmentTable()[segment].BatchIndex;
	const auto& info = mesh.getBatchStreams()[batch];
	const boost::intrusive_ptr<lumora::scene::CMeshBuffer> buffer = mesh.getMeshBuffer(batch);
	const lumora::video::SVertexStream* position =
		buffer && buffer->getVertexStreams() ? buffer->getVertexStreams()->getStream(lumora::video::EVA_POSITION) : nullptr;
	if (position == nullptr || position->ValueType != lumora::video::EVAVT_FLOAT || position->ComponentCount < 3 ||
		info.Stride == 0 || position->Offset + 12 > info.Stride || info.VertexBlock.Data == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "collision: segment %d has no float positions to build faces from", int(id));
		return false;
	}
	void* key = reinterpret_cast<void*>(std::uintptr_t(segment));
	const std::uint32_t start = mesh.getVertexStart(key);
	const std::uint32_t end = mesh.getVertexEnd(key);
	if (end < start || std::uint64_t(end) * info.Stride > info.VertexBlock.Size)
		return false;
	out.First = info.VertexBlock.Data + std::size_t(start) * info.Stride + position->Offset;
	out.Step = info.Stride;
	out.Count = end - start;
	return true;
}

bool finitePosition(const vector3df& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

//! Corners the physics layer takes: no two closer than its spacing, strictly convex.
bool usablePolygon(const physics::b2Vec2* corners, int count)
{
	for (int i = 0; i < count; ++i)
		for (int j = 0; j < i; ++j)
		{
			const float dx = corners[i].x - corners[j].x, dy = corners[i].y - corners[j].y;
			if (dx * dx + dy * dy < 0.003f * 0.003f)
				return false;
		}
	int sign = 0;
	for (int k = 0; k < count; ++k)
	{
		const physics::b2Vec2& a = corners[k];
		const physics::b2Vec2& b = corners[(k + 1) % count];
		const physics::b2Vec2& c = corners[(k + 2) % count];
		const double turn = double(b.x - a.x) * double(c.y - b.y) - double(b.y - a.y) * double(c.x - b.x);
		const int s = turn > 1e-9 ? 1 : (turn < -1e-9 ? -1 : 0);
		if (s == 0 || (sign != 0 && s != sign))
			return false;
		sign = s;
	}
	return true;
}

//! One face body: a polygon about the mean of its corners, with the face's heights beside it.
void createFaceBody(physics::b2World& world, BatchSegmentInfo& data, std::int32_t id, const SCollisionFace& face,
					const SSegmentVertices& vertices, bool sensor)
{
	const bool quad = face.isQuad();
	const std::uint16_t indices[4] = {face.A, face.B, face.C, face.D};
	const int count = quad ? 4 : 3;
	for (int k = 0; k < count; ++k)
		if (indices[k] >= vertices.Count)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "collision: a face of segment %d names vertex %u of its %u; skipped", int(id),
									  unsigned(indices[k]), unsigned(vertices.Count));
			return;
		}
	vector3df p[4];
	for (int k = 0; k < count; ++k)
		p[k] = vertices.at(indices[k]);
	for (int k = 0; k < count; ++k)
		if (!finitePosition(p[k]))
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "collision: a face of segment %d has a position that is not finite; skipped",
									  int(id));
			return;
		}
	float cx = 0, cy = 0;
	for (int k = 0; k < count; ++k)
		cx += p[k].X, cy += p[k].Y;
	cx /= float(count), cy /= float(count);
	const int order[4] = {face.Up != 0 ? 0 : 2, 1, face.Up != 0 ? 2 : 0, 3};
	physics::b2PolygonDef shape;
	shape.vertexCount = count;
	for (int k = 0; k < count; ++k)
		shape.vertices[k].Set((p[order[k]].X - cx) / 100.0f, (p[order[k]].Y - cy) / 100.0f);
	if (!usablePolygon(shape.vertices, count))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "collision: a face of segment %d is degenerate; skipped", int(id));
		return;
	}
	const float low = std::min(p[0].Z, std::min(p[1].Z, p[2].Z));
	const float high = std::max(p[0].Z, std::max(p[1].Z, p[2].Z));
	auto* heights = new PhysicsBodyData(nullptr, face.Up != 0 ? -999999.0f : low, face.Up != 0 ? high : 999999.0f, p[0].Z,
										p[1].Z, 0, id, p[2].Z, quad ? p[3].Z : 0.0f);
	shape.friction = 0.2f;
	shape.restitution = 0.0f;
	shape.density = 1.0f;
	shape.isSensor = sensor;
	shape.filter.categoryBits = 1;
	shape.filter.maskBits = 0xFFFF;
	shape.filter.groupIndex = 999;
	physics::b2BodyDef definition;
	definition.position.Set(cx / 100.0f, cy / 100.0f);
	definition.angle = 0.0f;
	definition.userData = heights;
	definition.allowSleep = true;
	physics::b2Body* body = world.CreateBody(&definition);
	if (body == nullptr)
	{
		delete heights;
		return;
	}
	if (body->CreateShape(&shape) == nullptr)
	{
		// The physics layer said why; a body without its shape is not kept.
		body->SetUserData(nullptr);
		delete heights;
		world.DestroyBody(body);
		return;
	}
	data.collision->bodies.push_back(body);
}

void createFaceBodies(physics::b2World& world, CStreamedBatchMesh& mesh, BatchSegmentInfo& data, std::int32_t id)
{
	SSegmentVertices vertices;
	if (data.entries.empty() || !segmentVertices(mesh, id, vertices))
		return;
	for (const SCollisionFace& face : data.entries)
		createFaceBody(world, data, id, face, vertices, data.type == 9 || data.type == 10);
}

//! One body from the stored definitions, the object drawn from now on for kinds 2, 3 and 5.
void createStoredBody(physics::b2World& world, BatchSegmentInfo& data, lumora::scene::CBatchMesh::SSegment& record,
					  std::int32_t id)
{
	SegmentCollisionInfo& physicsRecord = *data.collision;
	if (physicsRecord.shape == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "collision: segment %d has a physics record without a shape; skipped",
								  int(id));
		return;
	}
	const physics::b2BodyDef definition = physicsRecord.bodyDefinition();
	physics::b2Body* body = world.CreateBody(&definition);
	if (body == nullptr)
		return;
	if (body->CreateShape(physicsRecord.shape) == nullptr)
	{
		// The record keeps its body data; only the body goes.
		body->SetUserData(nullptr);
		world.DestroyBody(body);
		return;
	}
	physicsRecord.bodies.push_back(body);
	if (data.type == 2 || data.type == 3 || data.type == 5)
	{
		data.flags = static_cast<std::uint16_t>(data.flags & ~0x10u);
		if (data.linkedSegment != nullptr)
			data.linkedSegment->flags = static_cast<std::uint16_t>(data.linkedSegment->flags & ~0x10u);
		record.Enabled = 1;
	}
}

//! The entry's segment when it is waiting for bodies: it has game data with a physics record
//! and no bodies yet.
BatchSegmentInfo* waitingForBodies(CStreamedBatchMesh& mesh, SegmentGameDataTable& table, std::int32_t id,
								   lumora::scene::CBatchMesh::SSegment*& record)
{
	BatchSegmentInfo* data = gameDataOf(mesh, table, id, record);
	return data != nullptr && data->collision != nullptr && data->collision->bodies.empty() ? data : nullptr;
}

void createSegmentBodies(CStreamedBatchMesh& mesh, SegmentGameDataTable& table, std::deque<std::int32_t>& queue,
						 const aabbox3df& box, bool limited)
{
	physics::b2World* world = PhysicAttributes::world();
	std::uint32_t count = static_cast<std::uint32_t>(queue.size());
	if (limited)
		count = std::min(count, perFrameLimit());
	for (std::uint32_t n = 0; n < count && !queue.empty(); ++n)
	{
		const std::int32_t id = queue.front();
		queue.pop_front();
		lumora::scene::CBatchMesh::SSegment* record = nullptr;
		BatchSegmentInfo* data = waitingForBodies(mesh, table, id, record);
		if (!gCreateCollisions || data == nullptr || !segmentInside(*record, box))
			continue;
		const std::uint16_t kind = data->type;
		if (kind == 0 || kind == 7 || kind == 8 || kind > 10)
			continue;
		if (needsResidentData(kind) && !mesh.isResident(static_cast<std::uint32_t>(id)))
		{
			queue.push_back(id);
			continue;
		}
		if (world == nullptr)
			continue;
		if (kind == 6 || kind == 9 || kind == 10)
			createFaceBodies(*world, mesh, *data, id);
		else
			createStoredBody(*world, *data, *record, id);
	}
}

} // namespace custom_batch_grid

void CCustomBatchGridSceneNode::onSegmentLoaded(int, void* segment, void*)
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	if (gCreateCollisions)
	{
		brix::ScopedLock lock(q.CreateMutex);
		q.Create.push_back(custom_batch_grid::segmentOf(segment));
	}
	if (q.LoadedCalls.fetch_add(1, std::memory_order_relaxed) + 1 >= 3 && streamYield.load(std::memory_order_relaxed) != 0)
	{
		q.LoadedCalls.store(0, std::memory_order_relaxed);
		q.Sleeps.fetch_add(1, std::memory_order_relaxed);
		brix::Thread::Sleep(5);
	}
}

void CCustomBatchGridSceneNode::onSegmentReleased(int, void* segment, void*) { queueCollisionRelease(custom_batch_grid::segmentOf(segment)); }

void CCustomBatchGridSceneNode::queueCollisionCreate(std::int32_t segment)
{
	if (!gCreateCollisions)
		return;
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.CreateMutex);
	q.Create.push_back(segment);
}

void CCustomBatchGridSceneNode::queueCollisionRelease(std::int32_t segment)
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.ReleaseMutex);
	q.Release.push_back(segment);
}

void CCustomBatchGridSceneNode::processCollisionCreates(CStreamedBatchMesh& mesh, SegmentGameDataTable& table,
														const vector3df& position, float radius, const aabbox3df& collisionBox)
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.CreateMutex);
	if (!gCreateCollisions)
		return;
	const float half = radius / 2.0f;
	const aabbox3df nearBox(position.X - half, position.Y - half, position.Z - half, position.X + half, position.Y + half,
						 position.Z + half);
	const std::size_t waiting = q.Create.size();
	for (std::size_t n = 0; n < waiting; ++n)
	{
		const std::int32_t id = q.Create.front();
		q.Create.pop_front();
		// Most waiting entries lie outside the near box: that test comes first.
		const lumora::scene::CBatchMesh::SSegment* candidate = id >= 0 ? mesh.getSegmentById(static_cast<std::uint32_t>(id)) : nullptr;
		bool ready = candidate != nullptr && custom_batch_grid::segmentInside(*candidate, nearBox);
		if (ready)
		{
			lumora::scene::CBatchMesh::SSegment* record = nullptr;
			const BatchSegmentInfo* data = custom_batch_grid::waitingForBodies(mesh, table, id, record);
			ready = data != nullptr && (data->type == 1 || (custom_batch_grid::needsResidentData(data->type) &&
															mesh.isResident(static_cast<std::uint32_t>(id))));
		}
		(ready ? q.Ready : q.Create).push_back(id);
	}
	custom_batch_grid::createSegmentBodies(mesh, table, q.Ready, nearBox, false);
	custom_batch_grid::createSegmentBodies(mesh, table, q.Create, collisionBox, true);
}

void CCustomBatchGridSceneNode::processCollisionReleases(CStreamedBatchMesh& mesh, SegmentGameDataTable& table,
														 const aabbox3df& collisionBox)
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.ReleaseMutex);
	physics::b2World* world = PhysicAttributes::world();
	const std::uint32_t count = std::min(static_cast<std::uint32_t>(q.Release.size()), custom_batch_grid::perFrameLimit());
	for (std::uint32_t n = 0; n < count; ++n)
	{
		const std::int32_t id = q.Release.front();
		q.Release.pop_front();
		lumora::scene::CBatchMesh::SSegment* record = nullptr;
		BatchSegmentInfo* data = custom_batch_grid::gameDataOf(mesh, table, id, record);
		if (data == nullptr || data->collision == nullptr || custom_batch_grid::segmentInside(*record, collisionBox))
			continue;
		SegmentCollisionInfo& physicsRecord = *data->collision;
		for (physics::b2Body* body : physicsRecord.bodies)
		{
			// Height records are this code's; the stored body data stays with its record, which
			// makes the next body from it.
			auto* userData = static_cast<PhysicsBodyData*>(body->GetUserData());
			body->SetUserData(nullptr);
			if (userData != physicsRecord.bodyData)
				delete userData;
			if (world != nullptr)
				world->DestroyBody(body);
		}
		physicsRecord.bodies.clear();
	}
}

std::uint32_t CCustomBatchGridSceneNode::createQueueSize()
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.CreateMutex);
	return static_cast<std::uint32_t>(q.Create.size());
}

std::uint32_t CCustomBatchGridSceneNode::readyQueueSize() { return static_cast<std::uint32_t>(custom_batch_grid::queues().Ready.size()); }

std::uint32_t CCustomBatchGridSceneNode::releaseQueueSize()
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.ReleaseMutex);
	return static_cast<std::uint32_t>(q.Release.size());
}

void CCustomBatchGridSceneNode::clearCollisionQueues()
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	{
		brix::ScopedLock lock(q.CreateMutex);
		q.Create.clear();
		q.LoadedCalls = 0;
	}
	q.Ready.clear();
	brix::ScopedLock lock(q.ReleaseMutex);
	q.Release.clear();
}

std::uint32_t CCustomBatchGridSceneNode::throttleSleeps() { return custom_batch_grid::queues().Sleeps.load(std::memory_order_relaxed); }
