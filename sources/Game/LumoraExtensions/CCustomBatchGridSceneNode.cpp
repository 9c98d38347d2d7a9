/*
 * Streams the city's collision bodies and keeps the world node's window of cells up to date.
 * Segment ids enter shared queues from the mesh's load and release callbacks and from the node's
 * own streamability checks; once a frame, update drains them under the render lock, turning game
 * data and vertex positions into Box2D bodies or destroying bodies outside the collision box. It
 * then releases that lock and moves the window, which refills the queues and the lists of entered
 * and left cells that drive atlas page selection. Separately, registration rotates camera-facing
 * segments directly in their vertex buffers.
 */
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include <physics/Box2D.h>

#include "Game/LumoraExtensions/IAtlasPage.h"
#include "Game/LumoraExtensions/IAtlasPageList.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/Mutex.h"
#include "brix/Thread.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/ITexture.h"

using lumora::core::aabbox3df;
using lumora::core::vector3df;
using lumora::scene::CStreamedBatchMesh;

std::atomic<std::uint8_t> CCustomBatchGridSceneNode::streamYield{1};

namespace custom_batch_grid
{
// Process-wide: the loader thread appends, the main thread drains.
struct SCollisionQueues
{
	// Nothing here holds both queue mutexes at once, so they need no order between them. During
	// update each is taken while the render lock is already held, so code holding one must not
	// wait for the render lock.
	brix::Mutex CreateMutex;
	brix::Mutex ReleaseMutex;
	std::deque<std::int32_t> Create;  // under CreateMutex
	std::deque<std::int32_t> Ready;   // main thread only
	std::deque<std::int32_t> Release; // under ReleaseMutex
	std::atomic<std::uint32_t> LoadedCalls{0}; // counted by the loader, reset by a level's end
	// Not reset when the queues are cleared, so it adds up over all levels of the process.
	std::atomic<std::uint32_t> Sleeps{0};
};

SCollisionQueues& queues()
{
	// A function-local static is built on first use, and that is thread-safe, so the loader and
	// the main thread may both get here first.
	static SCollisionQueues q;
	return q;
}

// A setting of 0 or below still yields 1, so the queues keep draining: -3 gives 1, 8 gives 8.
std::uint32_t perFrameLimit() { return static_cast<std::uint32_t>(std::max(1, g_collisionIterations)); }

// The callback's pointer is the segment id itself cast to a pointer, so it must not be
// dereferenced. segmentKey does the opposite cast.
std::int32_t segmentOf(void* segment) { return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(segment)); }

bool overlaps(const aabbox3df& box, const aabbox3df& segment)
{
	// Inclusive on all axes: boxes that merely touch count as overlapping, so a segment ending
	// exactly on the window's edge is inside.
	return box.MinEdge.X <= segment.MaxEdge.X && box.MinEdge.Y <= segment.MaxEdge.Y && box.MinEdge.Z <= segment.MaxEdge.Z &&
		   box.MaxEdge.X >= segment.MinEdge.X && box.MaxEdge.Y >= segment.MinEdge.Y && box.MaxEdge.Z >= segment.MinEdge.Z;
}

//! The segment's record and game data; null record for an unknown id. Records of 44 bytes have
//! no room for a handle, so no game data.
BatchSegmentInfo* gameDataOf(CStreamedBatchMesh& mesh, SegmentGameDataTable& table, std::int32_t id,
							 lumora::scene::CBatchMesh::SSegment*& record)
{
	// The record is set even when the result is null, and a non-null result implies a non-null
	// record. Callers rely on that when they dereference the record after testing only the game
	// data.
	record = id >= 0 ? mesh.getSegmentById(static_cast<std::uint32_t>(id)) : nullptr;
	if (record == nullptr || mesh.getSegmentRecordSize() < 48)
		return nullptr;
	return table.resolve(SegmentGameDataTable::readHandle(mesh.getSegmentExtension(static_cast<std::uint32_t>(id))));
}

bool segmentInside(const lumora::scene::CBatchMesh::SSegment& record, const aabbox3df& box)
{
	return record.Box != nullptr && overlaps(box, *record.Box);
}

// True for kinds 2 to 6, 9 and 10. Kind 1 is absent because its body comes from stored definitions
// and may be made before any vertices are loaded.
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
		// Copied bytewise because a position may start at any offset in an interleaved vertex,
		// where reading through a float pointer need not be aligned.
		std::memcpy(xyz, First + std::size_t(v) * Step, sizeof(xyz));
		return {xyz[0], xyz[1], xyz[2]};
	}
};

// Points out at the segment's positions inside the batch's block without copying them. The pointer
// holds only while the segment stays resident, so the caller must keep the render lock until it
// has finished reading.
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
	// Three 4-byte floats must fit inside one vertex, hence offset plus 12 against the stride:
	// offset 24 with stride 32 is refused, since 36 exceeds 32.
	if (position == nullptr || position->ValueType != lumora::video::EVAVT_FLOAT || position->ComponentCount < 3 ||
		info.Stride == 0 || position->Offset + 12 > info.Stride || info.VertexBlock.Data == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "collision: segment %d has no float positions to build faces from", int(id));
		return false;
	}
	void* key = reinterpret_cast<void*>(std::uintptr_t(segment));
	const std::uint32_t start = mesh.getVertexStart(key);
	const std::uint32_t end = mesh.getVertexEnd(key);
	// The product is taken in 64 bits so that a large vertex index cannot wrap and pass the size
	// test.
	if (end < start || std::uint64_t(end) * info.Stride > info.VertexBlock.Size)
		return false;
	// Start counts vertices within the batch, so start 10 with stride 32 and offset 0 gives byte
	// 320. Face indices then count from here.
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
			// Compared as squares to avoid a root. The corners are already in physics units, so
			// 0.003 is 0.3 world units.
			const float dx = corners[i].x - corners[j].x, dy = corners[i].y - corners[j].y;
			if (dx * dx + dy * dy < 0.003f * 0.003f)
				return false;
		}
	// Each corner's turn is the cross product of its two edges, and all must share one sign. The
	// square (0,0), (1,0), (1,1), (0,1) gives 1 four times and passes; three corners in a line
	// give 0 and fail; a crossed quad mixes signs. For three or four corners, equal signs are
	// enough to prove convexity.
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
	// Indices are checked before any vertex is read, because at does no range check of its own.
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
	// Must come before the polygon test: comparisons with NaN are false, so the spacing check
	// alone would let such a corner through.
	for (int k = 0; k < count; ++k)
		if (!finitePosition(p[k]))
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "collision: a face of segment %d has a position that is not finite; skipped",
									  int(id));
			return;
		}
	// The body sits at the mean of the corners and the shape holds offsets from it. This keeps the
	// shape's coordinates small however far the face is from the world's origin.
	float cx = 0, cy = 0;
	for (int k = 0; k < count; ++k)
		cx += p[k].X, cy += p[k].Y;
	cx /= float(count), cy /= float(count);
	// A face looking down is walked backwards, C, B, A, then D, so its outline seen from above
	// turns the same way as that of a face looking up. For a quad, 2, 1, 0, 3 is the same loop
	// reversed.
	const int order[4] = {face.Up != 0 ? 0 : 2, 1, face.Up != 0 ? 2 : 0, 3};
	physics::b2PolygonDef shape;
	shape.vertexCount = count;
	// World units become physics units at 100 to 1: a corner 250 units from the mean lands at 2.5.
	// The heights below stay in world units.
	for (int k = 0; k < count; ++k)
		shape.vertices[k].Set((p[order[k]].X - cx) / 100.0f, (p[order[k]].Y - cy) / 100.0f);
	if (!usablePolygon(shape.vertices, count))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "collision: a face of segment %d is degenerate; skipped", int(id));
		return;
	}
	const float low = std::min(p[0].Z, std::min(p[1].Z, p[2].Z));
	const float high = std::max(p[0].Z, std::max(p[1].Z, p[2].Z));
	// The height range is open on the side behind the face. A triangle with corner heights 200,
	// 210 and 205 gets -999999 to 210 when it looks up and 200 to 999999 when it looks down. The
	// record belongs to the body's user data from here on, and processCollisionReleases deletes
	// it.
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
		// No body took the record over, so it has to be freed here.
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
	// Registering the body marks the segment as served, since waitingForBodies accepts only an
	// empty list. It is also how the release step finds the body again.
	data.collision->bodies.push_back(body);
}

void createFaceBodies(physics::b2World& world, CStreamedBatchMesh& mesh, BatchSegmentInfo& data, std::int32_t id)
{
	SSegmentVertices vertices;
	if (data.entries.empty() || !segmentVertices(mesh, id, vertices))
		return;
	// The faces share one vertex view, and a bad face is skipped on its own without stopping the
	// rest. Kinds 9 and 10 become sensors, which report contacts but do not block movement.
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
	// The definition is rebuilt from the stored record each time, so a segment that lost its body
	// can get an equal one when it comes near again.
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
		// Clears one bit and leaves the others, so 0x13 becomes 0x03. The linked segment is
		// changed with it to keep the pair in step. The release step does not undo this or the
		// Enabled byte, so both outlast the body.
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
	// The test for an empty body list is what makes duplicate requests harmless: the first entry
	// builds the bodies and later ones are dropped.
	return data != nullptr && data->collision != nullptr && data->collision->bodies.empty() ? data : nullptr;
}

void createSegmentBodies(CStreamedBatchMesh& mesh, SegmentGameDataTable& table, std::deque<std::int32_t>& queue,
						 const aabbox3df& box, bool limited)
{
	physics::b2World* world = PhysicAttributes::world();
	// The count is fixed before the loop, so an entry put back at the end is not looked at twice
	// in one pass. With 12 entries and a limit of 5, five are handled and seven wait for the next
	// frame.
	std::uint32_t count = static_cast<std::uint32_t>(queue.size());
	if (limited)
		count = std::min(count, perFrameLimit());
	for (std::uint32_t n = 0; n < count && !queue.empty(); ++n)
	{
		const std::int32_t id = queue.front();
		queue.pop_front();
		lumora::scene::CBatchMesh::SSegment* record = nullptr;
		BatchSegmentInfo* data = waitingForBodies(mesh, table, id, record);
		// An entry that fails here is dropped, not put back. A segment outside the box therefore
		// needs a fresh request before it can get bodies later.
		if (!gCreateCollisions || data == nullptr || !segmentInside(*record, box))
			continue;
		const std::uint16_t kind = data->type;
		if (kind == 0 || kind == 7 || kind == 8 || kind > 10)
			continue;
		// Vertices may arrive after the request, so the entry goes to the back of the same queue
		// and is tried again in a later pass.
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
		// The lock ends with this block, before the sleep below, so the main thread can drain the
		// queue while the loader pauses.
		brix::ScopedLock lock(q.CreateMutex);
		q.Create.push_back(custom_batch_grid::segmentOf(segment));
	}
	// fetch_add returns the old count, hence the added 1: calls count 1, 2, 3, and the third
	// resets the counter and sleeps. While the throttle is off the count keeps growing, so the
	// first call after turning it on may sleep at once. Relaxed order is enough because no other
	// data depends on these counters.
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
	// Not tied to gCreateCollisions: bodies made while collisions were on must still go after they
	// are switched off.
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.ReleaseMutex);
	q.Release.push_back(segment);
}

void CCustomBatchGridSceneNode::processCollisionCreates(CStreamedBatchMesh& mesh, SegmentGameDataTable& table,
														const vector3df& position, float radius, const aabbox3df& collisionBox)
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	// Held for the whole step, body creation included, because both passes below take from and
	// append to Create. A loaded callback arriving meanwhile waits here, so long work in this step
	// also delays the loader.
	brix::ScopedLock lock(q.CreateMutex);
	if (!gCreateCollisions)
		return;
	// A radius of 2000 gives a cube reaching 1000 either way from the position, height included.
	const float half = radius / 2.0f;
	const aabbox3df nearBox(position.X - half, position.Y - half, position.Z - half, position.X + half, position.Y + half,
						 position.Z + half);
	// One full turn of the queue: each entry is popped once and pushed to one of the two queues,
	// so order is kept. With 4, 9, 7 waiting and only 9 ready, Create ends as 4, 7 and Ready gets
	// 9.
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
			// Kind 1 is ready without resident vertices; the other kinds with bodies must have
			// theirs loaded, otherwise they stay in Create.
			ready = data != nullptr && (data->type == 1 || (custom_batch_grid::needsResidentData(data->type) &&
															mesh.isResident(static_cast<std::uint32_t>(id))));
		}
		(ready ? q.Ready : q.Create).push_back(id);
	}
	// Near segments go first and without a limit, so the ground around the position does not wait
	// behind distant entries.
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
		// A segment that is back inside the box keeps its bodies and its entry is used up; it
		// takes another release request to remove them later.
		if (data == nullptr || data->collision == nullptr || custom_batch_grid::segmentInside(*record, collisionBox))
			continue;
		SegmentCollisionInfo& physicsRecord = *data->collision;
		for (physics::b2Body* body : physicsRecord.bodies)
		{
			// Height records are this code's; the stored body data stays with its record, which
			// makes the next body from it.
			auto* userData = static_cast<PhysicsBodyData*>(body->GetUserData());
			// Cleared before the record is freed, so the body does not point at deleted memory
			// while the world destroys it.
			body->SetUserData(nullptr);
			if (userData != physicsRecord.bodyData)
				delete userData;
			if (world != nullptr)
				world->DestroyBody(body);
		}
		// An empty list makes the segment eligible for bodies again in waitingForBodies.
		physicsRecord.bodies.clear();
	}
}

std::uint32_t CCustomBatchGridSceneNode::createQueueSize()
{
	custom_batch_grid::SCollisionQueues& q = custom_batch_grid::queues();
	brix::ScopedLock lock(q.CreateMutex);
	return static_cast<std::uint32_t>(q.Create.size());
}

// Needs no lock, because Ready is touched by the main thread alone; call it from there only.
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
	// Cleared between the two locked parts because it has no mutex, so this function belongs on
	// the main thread.
	q.Ready.clear();
	brix::ScopedLock lock(q.ReleaseMutex);
	q.Release.clear();
}

std::uint32_t CCustomBatchGridSceneNode::throttleSleeps() { return custom_batch_grid::queues().Sleeps.load(std::memory_order_relaxed); }


// The world node's window.

namespace custom_batch_grid
{
// Marks that no cell is being entered. It must match the initial value of CurrentCell in the
// class.
constexpr std::int32_t kNoCell = 0xFFFF;

// Lets update pass a table by reference even when the level has set none.
SegmentGameDataTable& emptyTable()
{
	static SegmentGameDataTable table;
	return table;
}

void* segmentKey(std::uint32_t id) { return reinterpret_cast<void*>(std::uintptr_t(id)); }

//! The batch of a segment id, or -1.
std::int64_t batchOf(const lumora::scene::CBatchMesh& mesh, std::uint32_t id)
{
	// The signed 64-bit result leaves room for -1 beside every 32-bit batch index.
	return id < mesh.getSegmentTable().size() ? std::int64_t(mesh.getSegmentTable()[id].BatchIndex) : -1;
}
} // namespace custom_batch_grid

CCustomBatchGridSceneNode::CCustomBatchGridSceneNode(lumora::core::dimension2d<std::uint32_t> gridSize, std::int32_t upAxis,
													 std::int32_t id,
													 const boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh>& mesh)
	: CStreamedBatchGridSceneNode(gridSize, upAxis, id, mesh), FacingSegments(std::size_t(GridWidth) * GridHeight)
{
}

CCustomBatchGridSceneNode::~CCustomBatchGridSceneNode()
{
	EnteredCells.clear();
	LeftCells.clear();
	AtlasCells.clear();
	FacingSegments.clear();
}

BatchSegmentInfo* CCustomBatchGridSceneNode::gameDataOf(std::uint32_t segmentId)
{
	CStreamedBatchMesh* mesh = getStreamedMesh();
	// Records shorter than 48 bytes end before the handle, so reading one would go past the
	// record.
	if (GameData == nullptr || mesh == nullptr || mesh->getSegmentRecordSize() < 48 || segmentId >= mesh->getSegmentCount())
		return nullptr;
	return GameData->resolve(SegmentGameDataTable::readHandle(mesh->getSegmentExtension(segmentId)));
}

bool CCustomBatchGridSceneNode::isSegmentStreamable(lumora::scene::CBatchMesh::SSegment& segment)
{
	BatchSegmentInfo* data = gameDataOf(segment.Id);
	if (data == nullptr)
		return segment.Enabled != 0;
	if (data->type == 2 && CurrentCell.X != custom_batch_grid::kNoCell && CurrentCell.Y != custom_batch_grid::kNoCell)
	{
		// Lists run row by row: cell 5, 2 in a grid 48 wide is list 5 + 2 * 48 = 101. This relies
		// on onCellEntered having set CurrentCell before the cell's segments are asked about.
		const std::size_t list = std::size_t(CurrentCell.X) + std::size_t(CurrentCell.Y) * GridWidth;
		if (list < FacingSegments.size())
			FacingSegments[list].push_back(&segment);
	}
	// Bit n of the mask stands for kind n, with bits 3 and 5 to 10 set. Shifting by 5 leaves 0x3F,
	// whose low bit is 1, so kind 5 streams; shifting by 4 leaves 0x7E, so kind 4 falls through to
	// its Enabled byte. The range test keeps the shift within the width of the number.
	if (data->type < 16 && ((0x7E8u >> data->type) & 1u) != 0)
		return true;
	// Kind 1 keeps its vertex data when its bodies go, so new bodies are asked for here instead of
	// depending on another load.
	if (data->type == 1 && gCreateCollisions && data->collision != nullptr && data->collision->bodies.empty())
		queueCollisionCreate(std::int32_t(segment.Id));
	return segment.Enabled != 0;
}

bool CCustomBatchGridSceneNode::canReleaseSegment(std::uint32_t segmentId)
{
	const BatchSegmentInfo* data = gameDataOf(segmentId);
	if (data == nullptr || data->type != 1)
		return true;
	// Only a request: the release step checks the collision box first and may leave the bodies in
	// place.
	queueCollisionRelease(std::int32_t(segmentId));
	return false;
}

void CCustomBatchGridSceneNode::onCellEntered(std::int32_t x, std::int32_t y)
{
	EnteredCells.push_back({x, y});
	CurrentCell = {x, y};
}

void CCustomBatchGridSceneNode::onCellLeft(std::int32_t x, std::int32_t y)
{
	LeftCells.push_back({x, y});
	const std::size_t list = std::size_t(x) + std::size_t(y) * GridWidth;
	// Emptying the list on leaving keeps a segment from being listed twice when the cell is
	// entered again. A negative coordinate wraps to a huge index above, but the sign test stops it
	// from being used.
	if (x >= 0 && y >= 0 && list < FacingSegments.size())
		FacingSegments[list].clear();
}

const std::vector<lumora::scene::CBatchMesh::SSegment*>& CCustomBatchGridSceneNode::getFacingSegments(std::int32_t x,
																										std::int32_t y) const
{
	static const std::vector<lumora::scene::CBatchMesh::SSegment*> none;
	const std::size_t list = std::size_t(x) + std::size_t(y) * GridWidth;
	// The width test on x is needed besides the index test: in a grid 48 wide, x 50 in row 0 would
	// otherwise read the list of cell 2, 1.
	return x >= 0 && y >= 0 && std::uint32_t(x) < GridWidth && list < FacingSegments.size() ? FacingSegments[list] : none;
}

bool CCustomBatchGridSceneNode::update(const lumora::scene::SViewVolume& frustum, const vector3df& position, float radius,
									   float margin)
{
	CStreamedBatchMesh* mesh = getStreamedMesh();
	// Tries the lock instead of waiting, so a busy loader costs a skipped step and not a stalled
	// frame. The queues keep their entries for the next call.
	if (mesh == nullptr || !mesh->getRenderMutex().TryLock())
		return false;
	// The collision box: the release window snapped outward to whole cells.
	const float reach = radius + margin;
	aabbox3df box(position.X - reach, position.Y - reach, -999999.0f, position.X + reach, position.Y + reach, 999999.0f);
	if (ExtentA > 0 && ExtentB > 0 && GridWidth != 0 && GridHeight != 0)
	{
		const float w = float(GridWidth), h = float(GridHeight);
		// With origin 0, extent 4800 and 48 cells, a cell is 100 wide. Position 1230 with reach
		// 300 spans 930 to 1530, which snaps to 900 and 1600. Whole cells keep bodies from coming
		// and going at a line inside a cell.
		box.MinEdge.X = OriginA + ExtentA * std::floor((position.X - reach - OriginA) * w / ExtentA) / w;
		box.MaxEdge.X = OriginA + ExtentA * std::ceil((position.X + reach - OriginA) * w / ExtentA) / w;
		box.MinEdge.Y = OriginB + ExtentB * std::floor((position.Y - reach - OriginB) * h / ExtentB) / h;
		box.MaxEdge.Y = OriginB + ExtentB * std::ceil((position.Y + reach - OriginB) * h / ExtentB) / h;
	}
	SegmentGameDataTable& table = GameData != nullptr ? *GameData : custom_batch_grid::emptyTable();
	processCollisionCreates(*mesh, table, position, radius, box);
	processCollisionReleases(*mesh, table, box);
	// The bodies are made from vertex data, hence the render lock; the window's cycle takes the
	// stream lock, which the loader takes before the render lock, so the render lock goes first.
	mesh->getRenderMutex().Unlock();

	// Emptied before the window moves, because the cell callbacks fill both lists during
	// updateStreaming and they must describe this frame alone.
	EnteredCells.clear();
	LeftCells.clear();
	CurrentCell = {custom_batch_grid::kNoCell, custom_batch_grid::kNoCell};
	updateStreaming(frustum, position, radius, margin, this, onSegmentLoaded, this, onSegmentReleased, this);
	beginRegistration();
	// The set of pages in use depends on which cells are active, so an unchanged window needs no
	// new selection.
	if (!EnteredCells.empty() || !LeftCells.empty())
		selectAtlasPages();
	return true;
}

void CCustomBatchGridSceneNode::selectAtlasPages()
{
	if (AtlasPages == nullptr)
		return;
	// All three arrays are indexed by batch, so indices outside 0 to 255 are skipped throughout.
	// If two pages name the same batch, the later one wins.
	IAtlasPage* byBatch[256] = {};
	IAtlasPage* requested[256] = {};
	IAtlasPage* used[256] = {};
	const std::uint32_t pages = AtlasPages->getPageCount();
	for (std::uint32_t k = 0; k < pages; ++k)
	{
		IAtlasPage* page = AtlasPages->getPage(k);
		if (page != nullptr && page->getBatchIndex() >= 0 && page->getBatchIndex() < 256)
			byBatch[page->getBatchIndex()] = page;
	}
	for (const SCell& cell : EnteredCells)
	{
		const std::size_t list = std::size_t(cell.X) + std::size_t(cell.Y) * GridWidth;
		if (list >= AtlasCells.size())
			continue;
		for (const SAtlasBatch& entry : AtlasCells[list])
		{
			if (entry.BatchIndex < 0 || entry.BatchIndex >= 256)
				continue;
			IAtlasPage* page = byBatch[entry.BatchIndex];
			// The requested entry limits each batch to one request per selection, even when
			// several entered cells share it.
			if (page != nullptr && !page->isLoaded() && requested[entry.BatchIndex] == nullptr)
			{
				AtlasPages->requestPage(page);
				requested[entry.BatchIndex] = used[entry.BatchIndex] = page;
			}
		}
	}
	for (std::uint32_t y = 0; y < GridHeight; ++y)
		for (std::uint32_t x = 0; x < GridWidth; ++x)
		{
			const std::size_t list = std::size_t(x) + std::size_t(y) * GridWidth;
			// Covers all active cells, not just the entered ones, so a page shared with a cell
			// that stays in the window survives when another cell leaves.
			if (!isCellActive(std::int32_t(x), std::int32_t(y)) || list >= AtlasCells.size())
				continue;
			for (const SAtlasBatch& entry : AtlasCells[list])
				if (entry.BatchIndex >= 0 && entry.BatchIndex < 256 && used[entry.BatchIndex] == nullptr)
					used[entry.BatchIndex] = byBatch[entry.BatchIndex];
		}
	for (std::uint32_t k = 0; k < pages; ++k)
	{
		IAtlasPage* page = AtlasPages->getPage(k);
		if (page == nullptr || !page->isLoaded())
			continue;
		const std::int32_t batch = page->getBatchIndex();
		// Runs last, when the needs of every active cell are known. A loaded page whose batch is
		// out of range counts as unwanted and is unloaded.
		const bool wanted = batch >= 0 && batch < 256 && (used[batch] != nullptr || requested[batch] != nullptr);
		if (!wanted)
			page->unload(true);
	}
}

void CCustomBatchGridSceneNode::collectAtlasMaterials()
{
	AtlasCells.clear();
	CStreamedBatchMesh* mesh = getStreamedMesh();
	if (mesh == nullptr)
		return;
	AtlasCells.reserve(std::size_t(GridWidth) * GridHeight);
	std::vector<std::int64_t> seen;
	for (std::uint32_t y = 0; y < GridHeight; ++y)
		for (std::uint32_t x = 0; x < GridWidth; ++x)
		{
			// Added before the null test, so cells without segments still take a place and the
			// index x + y * GridWidth stays right.
			AtlasCells.emplace_back();
			seen.clear();
			const auto* cell = getCell(x, y);
			if (cell == nullptr)
				continue;
			for (const lumora::scene::CBatchMesh::SSegment* s : *cell)
			{
				const std::int64_t batch = custom_batch_grid::batchOf(*mesh, s->Id);
				if (batch < 0 || batch >= mesh->getMeshBufferCount() || std::find(seen.begin(), seen.end(), batch) != seen.end())
					continue;
				// Noted before the material is examined, so a batch that turns out not to use an
				// atlas is also checked just once per cell.
				seen.push_back(batch);
				const boost::intrusive_ptr<lumora::video::CMaterial> material = mesh->getMaterial(std::uint32_t(batch));
				if (!material || !material->getMaterialRenderer())
					continue;
				const std::uint16_t id = material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE, 0);
				boost::intrusive_ptr<lumora::video::ITexture> texture;
				// The texture counts as an atlas page when its name contains this lower-case word;
				// the match is case-sensitive.
				if (id == 0xFFFF || !material->getParameter(id, 0, texture) || !texture ||
					std::strstr(texture->getName().c_str(), "atlas") == nullptr)
					continue;
				AtlasCells.back().push_back({std::int32_t(batch), material});
			}
		}
}

bool CCustomBatchGridSceneNode::onRegisterSceneNode()
{
	if (gCreateCollisions)
		orientFacingSegments();
	return CStreamedBatchGridSceneNode::onRegisterSceneNode();
}

void CCustomBatchGridSceneNode::orientFacingSegments()
{
	lumora::scene::CSceneManager* manager = getSceneManager();
	const lumora::scene::ICameraSceneNode* camera = manager != nullptr ? manager->getActiveCamera() : nullptr;
	CStreamedBatchMesh* mesh = getStreamedMesh();
	if (camera == nullptr || mesh == nullptr)
		return;
	const vector3df& eye = camera->getPosition();
	const vector3df& target = camera->getTarget();
	float vx = target.X - eye.X, vy = target.Y - eye.Y;
	const float length = std::sqrt(vx * vx + vy * vy);
	if (length > 0)
		vx /= length, vy /= length;
	else
		vx = vy = 0;
	// Kept squared to match the squared distance below: a far value of 1000 gives 1500000, a
	// distance of about 1225.
	const float limit = 1.5f * camera->getFarValue() * camera->getFarValue();
	for (const auto& list : FacingSegments)
		for (const lumora::scene::CBatchMesh::SSegment* s : list)
		{
			// Locked per segment and not around the whole loop, so the loader can get in between.
			// Residency is tested under the lock because it may change as soon as the lock is
			// free.
			brix::ScopedLock lock(mesh->getRenderMutex());
			++FacingLockPairs;
			if (!mesh->isResident(s->Id) || s->Box == nullptr)
				continue;
			const vector3df c = s->Box->getCenter();
			const float dx = c.X - eye.X, dy = c.Y - eye.Y;
			// Written as a negated less-than so that a NaN distance is skipped too. The second
			// test drops segments behind the eye, judged on the ground plane.
			if (!(dx * dx + dy * dy < limit) || vx * dx + vy * dy < 0)
				continue;
			orientSegment(*s, c.X, c.Y, vx, vy);
		}
}

void CCustomBatchGridSceneNode::orientSegment(const lumora::scene::CBatchMesh::SSegment& segment, float cx, float cy, float vx,
											  float vy)
{
	CStreamedBatchMesh& mesh = *getStreamedMesh();
	const std::int64_t batch = custom_batch_grid::batchOf(mesh, segment.Id);
	if (batch < 0 || batch >= mesh.getMeshBufferCount() || std::size_t(batch) >= mesh.getBatchStreams().size())
		return;
	const boost::intrusive_ptr<lumora::scene::CMeshBuffer> buffer = mesh.getMeshBuffer(std::uint32_t(batch));
	lumora::video::SVertexStream* position =
		buffer && buffer->getVertexStreams() ? buffer->getVertexStreams()->getStream(lumora::video::EVA_POSITION) : nullptr;
	const std::uint32_t stride = mesh.getBatchStreams()[std::size_t(batch)].Stride;
	if (position == nullptr || !position->Buffer || position->ValueType != lumora::video::EVAVT_FLOAT ||
		position->ComponentCount < 3 || stride == 0 || position->Offset + 12 > stride)
		return;
	void* key = custom_batch_grid::segmentKey(segment.Id);
	const std::uint32_t start = mesh.getVertexStart(key), end = mesh.getVertexEnd(key);
	// At least three vertices are needed, as the first three define the facing direction.
	if (end < start + 3 || std::uint64_t(end) * stride > position->Buffer->getSize())
		return;
	auto* data = static_cast<std::uint8_t*>(position->Buffer->map(lumora::video::EBMA_READ_WRITE));
	if (data == nullptr)
		return;
	auto at = [&](std::uint32_t v) { return data + std::size_t(v) * stride + position->Offset; };
	float a[3], b[3], c[3];
	std::memcpy(a, at(start), sizeof(a));
	std::memcpy(b, at(start + 1), sizeof(b));
	std::memcpy(c, at(start + 2), sizeof(c));
	const float e1[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
	const float e2[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
	// The cross product of the edges from the second vertex, without its z part, because the
	// segment turns only about the vertical axis. It is read from the current positions, so it
	// already includes turns from earlier frames.
	float nx = e1[1] * e2[2] - e1[2] * e2[1], ny = e1[2] * e2[0] - e1[0] * e2[2];
	const float length = std::sqrt(nx * nx + ny * ny);
	if (length > 0)
		nx /= length, ny /= length;
	else
		nx = ny = 0;
	float angle = std::acos(std::clamp(vx * nx + vy * ny, -1.0f, 1.0f));
	// Under 0.01 radians, about 0.57 degrees, the turn is not worth rewriting the vertices. The
	// buffer is mapped by now, so this exit has to unmap it.
	if (std::fabs(angle) < 0.01f)
	{
		position->Buffer->unmap();
		return;
	}
	// acos gives no direction, so the sign comes from the cross product of normal and view. Normal
	// (1, 0) with view (0, 1) gives 1, so the turn stays at plus 90 degrees and carries the normal
	// onto the view direction.
	if (vy * nx - vx * ny < 0)
		angle = -angle;
	const float cs = std::cos(angle), sn = std::sin(angle);
	// Folds the move to the centre and back into one offset. For centre (10, 0) and 90 degrees it
	// is (10, -10), so the point (12, 0) goes to (10, 2), still 2 from the centre.
	const float ox = cx - cx * cs + cy * sn, oy = cy - cx * sn - cy * cs;
	for (std::uint32_t v = start; v < end; ++v)
	{
		float xy[2];
		std::memcpy(xy, at(v), sizeof(xy));
		// Both results are computed from the old x and y before either is written. Only these two
		// floats are stored back, leaving the height and the rest of the vertex alone.
		const float rotated[2] = {xy[0] * cs - xy[1] * sn + ox, xy[1] * cs + xy[0] * sn + oy};
		std::memcpy(at(v), rotated, sizeof(rotated));
	}
	position->Buffer->unmap();
	++FacingCommits;
}
