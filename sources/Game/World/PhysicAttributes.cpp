/*
 * Owns the single physics world and navigation mesh, and gives moving objects records that track
 * their mesh triangle, floor, ceiling and nearby walls. create() allocates the records,
 * setNavTriangle() puts the first one on the mesh, and setPosition() walks a record from triangle
 * to triangle and works out its height. rebuildWalls() turns wall faces round the current triangle
 * into static Box2D bodies. One Box2D unit is 100 game units, so mesh coordinates are divided by
 * 100 on the way in. Objects must call destroy() before destroyWorld(), which deletes the wall
 * bodies their records point to.
 */
#include "Game/World/PhysicAttributes.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include <memory/TrackedAllocator.h>
#include <physics/Box2D.h>

#include "Game/States/GS3DStuff.h"
#include "Game/World/CollisionMesh.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/PhysicsContactFilter.h"
#include "Game/World/PhysicsContactListener.h"
#include "Game/World/PhysicsDestructionListener.h"
#include "lumora/os/Printer.h"


namespace
{
constexpr const char* kPhysicAttributesTag = "sources/Game/World/PhysicAttributes";
// Spare records for the walls round moving objects, kept while the world runs.
constexpr int kSpareBodyRecords = 256;
// Pairs of a moving object and a static shape it overlaps: a busy street keeps a few hundred.
constexpr int kSpareContactPairs = 256;

struct SPhysicsStatic
{
	physics::b2World* world = nullptr;
	PhysicsContactListener* listener = nullptr;
	PhysicsContactFilter* filter = nullptr;
	PhysicsDestructionListener* destruction = nullptr;
	SContactPair pairs = {&pairs, &pairs, nullptr, nullptr, {}, {}, 0, 0, 0};
	SKnockOffSlot knockOff[PhysicAttributes::kKnockOffSlots] = {};
	NavMesh mesh;
};

SPhysicsStatic& physicsStatic()
{
	static SPhysicsStatic state;
	return state;
}

// The registry: 50 in-use bytes under one plain mutex.
std::mutex sRegistryMutex;
std::uint8_t sRegistry[PhysicAttributes::kSlotCount] = {};
int sWallRebuilds = 0;

bool physicsFinite3(const float p[3])
{
	return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

//! Height at (x, y) of the plane through three corners (x, y, z each), or false when it has no area.
bool supportPlaneHeight(const float c[9], float x, float y, float& height)
{
	// Barycentric weights in double. The point may lie outside the triangle, where the plane is
	// simply extended: for corners (0,0,0), (1,0,10), (0,1,0) the point (0.5,0) gives 5 and (2,0)
	// gives 20. det is zero when the triangle has no area seen from above, as for a vertical one.
	const double x0 = c[0], y0 = c[1], x1 = c[3], y1 = c[4], x2 = c[6], y2 = c[7];
	const double det = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
	if (det == 0.0)
		return false;
	const double l0 = ((y1 - y2) * (x - x2) + (x2 - x1) * (y - y2)) / det;
	const double l1 = ((y2 - y0) * (x - x2) + (x0 - x2) * (y - y2)) / det;
	height = static_cast<float>(l0 * c[2] + l1 * c[5] + (1.0 - l0 - l1) * c[8]);
	return true;
}

void physicsNormalize(float v[3])
{
	const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
	if (length > 0.0f)
		for (int i = 0; i < 3; ++i)
			v[i] /= length;
}

void physicsCross(const float a[3], const float b[3], float out[3])
{
	out[0] = a[1] * b[2] - a[2] * b[1];
	out[1] = a[2] * b[0] - a[0] * b[2];
	out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

physics::b2World* PhysicAttributes::world()
{
	return physicsStatic().world;
}

NavMesh& PhysicAttributes::navMesh()
{
	return physicsStatic().mesh;
}

bool PhysicAttributes::loadNavMesh(const char* name)
{
	return navMesh().load(name);
}

void PhysicAttributes::unloadNavMesh()
{
	navMesh().unload();
}

SContactPair* PhysicAttributes::contactPairs()
{
	return &physicsStatic().pairs;
}

SKnockOffSlot* PhysicAttributes::knockOffSlots()
{
	return physicsStatic().knockOff;
}

int PhysicAttributes::slotsInUse()
{
	std::lock_guard<std::mutex> lock(sRegistryMutex);
	int used = 0;
	for (std::uint8_t flag : sRegistry)
		used += flag != 0;
	return used;
}

void PhysicAttributes::createWorld()
{
	SPhysicsStatic& s = physicsStatic();
	if (s.world != nullptr)
		destroyWorld();
	physics::b2AABB box;
	box.lowerBound.Set(-2000.0f, -2000.0f);
	box.upperBound.Set(2000.0f, 2000.0f);
	// The world reads the profile's broad-phase values as it is made.
	s.world = new physics::b2World(box, physics::b2Vec2(0.0f, 0.0f), true);
	s.world->SetWarmStarting(true);
	// Without continuous collision a fast body can jump a thin shape within one step, so static
	// shapes need depth; the walls made below are 2 or 3 Box2D units thick.
	s.world->SetContinuousPhysics(false);
	s.listener = new PhysicsContactListener;
	s.filter = new PhysicsContactFilter;
	s.destruction = new PhysicsDestructionListener;
	s.world->SetContactListener(s.listener);
	s.world->SetContactFilter(s.filter);
	s.world->SetDestructionListener(s.destruction);
	for (SKnockOffSlot& slot : s.knockOff)
	{
		slot = SKnockOffSlot{};
		slot.segment = -1;
	}
	s.pairs.next = s.pairs.prev = &s.pairs;
	// The walls' records come and go every frame: as many as the world keeps spare bodies for.
	PhysicsBodyData::reserveSpares(kSpareBodyRecords);
	ContactPairList::reserveSpares(kSpareContactPairs);
}

void PhysicAttributes::destroyWorld()
{
	SPhysicsStatic& s = physicsStatic();
	delete s.listener;
	delete s.filter;
	delete s.destruction;
	s.listener = nullptr;
	s.filter = nullptr;
	s.destruction = nullptr;
	if (s.world != nullptr)
	{
		// Wall and level bodies still in the world take their records with them.
		for (physics::b2Body* body = s.world->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			// Box2D does not free user data. The body itself stays valid until the world is
			// deleted, so the loop may still call GetNext().
			delete static_cast<PhysicsBodyData*>(body->GetUserData());
			body->SetUserData(nullptr);
		}
	}
	delete s.world;
	s.world = nullptr;
	PhysicsBodyData::releaseSpares();
	// The world called nobody back as it went: its pairs, slots and queued events go here.
	ContactPairList::clear();
	PhysicsContactListener::dropQueued();
	for (SKnockOffSlot& slot : s.knockOff)
	{
		slot = SKnockOffSlot{};
		slot.segment = -1;
	}
	// Frees every slot at once, so an object that still held one would share its number with a
	// later object.
	std::lock_guard<std::mutex> lock(sRegistryMutex);
	std::memset(sRegistry, 0, sizeof sRegistry);
}

// Puts the record back to standing on no triangle, with no floor, ceiling or support; position and
// minHeight are kept. withWorld is false for records that hold no walls, such as freshly zeroed
// ones or the ray's walker.
void PhysicAttributes::resetRecord(BodyRecord& r, bool withWorld)
{
	r.navGroup = -1;
	r.navTriangle = physics_sentinel::kNoTriangle;
	std::memset(r.target, 0, sizeof r.target);
	std::memset(r.corners, 0, sizeof r.corners);
	std::memset(r.normal, 0, sizeof r.normal);
	r.triangleChanged = 0;
	r.routeEdge = physics_sentinel::kNone;
	r.routeTriangle = physics_sentinel::kNoTriangle;
	r.routeGroup = physics_sentinel::kNone;
	r.lane = 1;
	r.atJunction = 0;
	r.wallsActive = r.wallsWereActive = 1;
	r.floor = physics_sentinel::kNoFloor;
	r.ceiling = physics_sentinel::kNoCeiling;
	r.support[0] = r.support[1] = r.support[2] = 0.0f;
	r.supportIsSlab = 0;
	std::memset(r.ceilingNormal, 0, sizeof r.ceilingNormal);
	if (withWorld)
		destroyWalls(r);
}

void PhysicAttributes::destroyWalls(BodyRecord& r)
{
	physics::b2World* w = world();
	for (physics::b2Body*& wall : r.walls)
	{
		if (wall == nullptr)
			continue;
		// The data is deleted and the pointer cleared before DestroyBody, so a callback made
		// during it finds null, not freed memory.
		delete static_cast<PhysicsBodyData*>(wall->GetUserData());
		wall->SetUserData(nullptr);
		if (w != nullptr)
			w->DestroyBody(wall);
		wall = nullptr;
	}
}

// Allocates the records and sets them to their empty state. Call destroy() before calling it
// again, as the old array's pointer is overwritten here. A count out of range is logged and
// clamped, so 0 gives one record.
void PhysicAttributes::create(int count, physics::b2Body* body, bool takeSlot)
{
	if (count < 1 || count > kMaxRecords)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "PhysicAttributes: refused a record count of %d", count);
		count = count < 1 ? 1 : kMaxRecords;
	}
	waterLevel = 0.0f;
	recordCount = count;
	junctionTimer = -1;
	records = static_cast<BodyRecord*>(MemAlloc(sizeof(BodyRecord) * count, kPhysicAttributesTag, __LINE__, EMK_ARRAY));
	for (int i = 0; i < count; ++i)
	{
		BodyRecord& r = records[i];
		std::memset(&r, 0, sizeof r);
		// This height marks a record whose position was never set; setPosition() tests for it.
		r.position[2] = physics_sentinel::kNoCeiling;
		r.minHeight = physics_sentinel::kNoFloor;
		resetRecord(r, false);
	}
	mainBody = body;
	slot = -1;
	if (takeSlot)
	{
		std::lock_guard<std::mutex> lock(sRegistryMutex);
		// Takes the lowest free slot; when none is left, slot stays -1.
		for (int i = 0; i < kSlotCount; ++i)
			if (sRegistry[i] == 0)
			{
				sRegistry[i] = 1;
				slot = i;
				break;
			}
	}
	floor = physics_sentinel::kNoFloor;
	ceiling = physics_sentinel::kNoCeiling;
	floorNormal[0] = floorNormal[1] = 0.0f;
	floorNormal[2] = 1.0f;
	squeezed = 0;
}

void PhysicAttributes::destroy()
{
	if (slot >= 0)
	{
		std::lock_guard<std::mutex> lock(sRegistryMutex);
		if (slot < kSlotCount)
			sRegistry[slot] = 0;
	}
	// -1 keeps a second call from freeing a slot that another object has taken since.
	slot = -1;
	for (int i = 0; i < recordCount && records != nullptr; ++i)
		destroyWalls(records[i]);
	MemFree(records, EMK_ARRAY);
	records = nullptr;
	recordCount = 0;
}

void PhysicAttributes::resetRecords()
{
	for (int i = 0; i < recordCount; ++i)
	{
		resetRecord(records[i], true);
		records[i].wallsActive = records[i].wallsWereActive = (i == 0);
	}
}

void PhysicAttributes::setBodyActive(int index, std::uint8_t active)
{
	if (index < 0 || index >= recordCount)
		return;
	// Nothing is built or removed here. A record switched off keeps the walls it has, because
	// rebuildWalls() returns before it destroys them.
	records[index].wallsWereActive = records[index].wallsActive;
	records[index].wallsActive = active;
}

void PhysicAttributes::resetState()
{
	for (int i = 0; i < recordCount; ++i)
	{
		records[i].floor = physics_sentinel::kNoFloor;
		records[i].ceiling = physics_sentinel::kNoCeiling;
		records[i].support[0] = records[i].support[1] = records[i].support[2] = 0.0f;
	}
	waterLevel = 0.0f;
	floor = physics_sentinel::kNoFloor;
	ceiling = physics_sentinel::kNoCeiling;
	floorNormal[0] = floorNormal[1] = 0.0f;
	floorNormal[2] = 1.0f;
}

// Places record 0 on a given triangle. triangle is a first-corner position, so 12 means triangle
// number 4 and 13 is refused. A point that is not finite changes nothing; a wrong triangle still
// stores the point but leaves the old triangle and walls.
void PhysicAttributes::setNavTriangle(std::int16_t group, std::uint16_t triangle, const float point[3])
{
	if (recordCount < 1 || !physicsFinite3(point))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "setNavTriangle: refused a point that is not finite");
		return;
	}
	BodyRecord& r = records[0];
	const NavMesh& mesh = navMesh();
	if (group < 0 || group >= mesh.groupCount() || triangle % 3 != 0 || triangle >= mesh.indexCount(group))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "setNavTriangle: no triangle %u in group %d", triangle, group);
		std::memcpy(r.position, point, sizeof r.position);
		std::memcpy(r.target, point, sizeof r.target);
		return;
	}
	// Triangle and target must be set before rebuildWalls(), which gathers faces round the one and
	// keeps those facing the other.
	mesh.placeRecord(r, group, triangle / 3, true);
	std::memcpy(r.position, point, sizeof r.position);
	std::memcpy(r.target, point, sizeof r.target);
	rebuildWalls(0);
	for (int i = 0; i < recordCount; ++i)
	{
		records[i].floor = physics_sentinel::kNoFloor;
		records[i].ceiling = physics_sentinel::kNoCeiling;
		records[i].support[0] = records[i].support[1] = records[i].support[2] = 0.0f;
	}
	floor = physics_sentinel::kNoFloor;
	ceiling = physics_sentinel::kNoCeiling;
	floorNormal[0] = floorNormal[1] = 0.0f;
	floorNormal[2] = 1.0f;
	waterLevel = 0.0f;
	junctionTimer = -1;
}

// Moves a record to point and returns the resulting height: the ground from the mesh walk, raised
// where needed to the support and to minHeight. A walk that finds no ground leaves the position as
// it was before the walk, though target already holds the new point.
float PhysicAttributes::setPosition(const float point[3], float stepHeight, int index, int relocateGuard)
{
	if (index < 0 || index >= recordCount)
		return physics_sentinel::kNoCeiling;
	BodyRecord& r = records[index];
	if (!physicsFinite3(point) || !std::isfinite(stepHeight))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "setPosition: refused a point that is not finite");
		return r.position[2];
	}
	// Without a triangle the answer is the height held before this call: 999999 for a record whose
	// position was never set, though the call sets it.
	const float heldHeight = r.position[2];
	std::memcpy(r.target, point, sizeof r.target);
	if (r.position[2] == physics_sentinel::kNoCeiling)
		std::memcpy(r.position, point, sizeof r.position);
	r.triangleChanged = 0;
	if (r.navTriangle == physics_sentinel::kNoTriangle)
		return heldHeight;
	NavMesh& mesh = navMesh();
	// A new stamp keeps marks from earlier walks from counting as visited.
	mesh.advanceStamp();
	float h = mesh.walkTo(*this, index, point, true, relocateGuard != 0);
	if (h == physics_sentinel::kNoCeiling)
		return r.position[2];
	std::memcpy(r.position, point, sizeof r.position);
	if (r.support[0] != 0.0f || r.support[1] != 0.0f || r.support[2] != 0.0f)
	{
		// A support only raises: ground 100 with a support at 130 gives 130, with one at 80 it
		// stays 100. A slab uses the record's floor; otherwise the plane is evaluated with x and y
		// in Box2D units, hence the 0.01.
		float s = h;
		if (r.supportIsSlab)
			s = r.floor;
		else if (!supportPlaneHeight(r.support, point[0] * 0.01f, point[1] * 0.01f, s))
			s = h;
		if (s > h)
			h = s;
	}
	// The ground is above the ceiling: with ceiling 150, height 170, step 40 and floor 0 the flag
	// is set, since 190 is above 0. It is not cleared here.
	if (r.ceiling < h && r.ceiling + stepHeight > r.floor)
		squeezed = 1;
	r.position[2] = h > r.minHeight ? h : r.minHeight;
	return r.position[2];
}

float PhysicAttributes::setPositionFrom(int source, float stepHeight, const float point[3], int target)
{
	if (source < 0 || source >= recordCount || target < 0 || target >= recordCount)
		return physics_sentinel::kNoCeiling;
	const BodyRecord& s = records[source];
	BodyRecord& t = records[target];
	// The target record starts its walk from the source's triangle instead of its own. Without a
	// source triangle, or for one and the same record, this is a plain setPosition().
	if (s.navTriangle != physics_sentinel::kNoTriangle && source != target)
	{
		t.navGroup = s.navGroup;
		t.navTriangle = s.navTriangle;
		std::memcpy(t.corners, s.corners, sizeof t.corners);
		t.routeEdge = s.routeEdge;
		t.routeTriangle = s.routeTriangle;
		t.routeGroup = s.routeGroup;
		std::memcpy(t.position, s.position, sizeof t.position);
		t.floor = s.floor;
		t.ceiling = s.ceiling;
		std::memcpy(t.support, s.support, sizeof t.support);
		t.supportIsSlab = s.supportIsSlab;
		std::memcpy(t.ceilingNormal, s.ceilingNormal, sizeof t.ceilingNormal);
	}
	return setPosition(point, stepHeight, target, 1);
}

void PhysicAttributes::copyBodyFrom(const PhysicAttributes& source, int sourceIndex, int targetIndex)
{
	if (sourceIndex < 0 || sourceIndex >= source.recordCount || targetIndex < 0 || targetIndex >= recordCount)
		return;
	const BodyRecord& s = source.records[sourceIndex];
	BodyRecord& t = records[targetIndex];
	std::memcpy(t.corners, s.corners, sizeof t.corners);
	t.navGroup = s.navGroup;
	t.navTriangle = s.navTriangle;
	std::memcpy(t.normal, s.normal, sizeof t.normal);
	std::memcpy(t.position, s.position, sizeof t.position);
	t.floor = s.floor;
	t.ceiling = s.ceiling;
	std::memcpy(t.ceilingNormal, s.ceilingNormal, sizeof t.ceilingNormal);
	t.triangleChanged = 1;
	// Walls are not copied: a body belongs to one record, so the target builds its own round the
	// copied triangle.
	rebuildWalls(targetIndex);
	floor = source.floor;
	ceiling = source.ceiling;
	std::memcpy(floorNormal, source.floorNormal, sizeof floorNormal);
}

void PhysicAttributes::updateJunctionTimer(int elapsedMs)
{
	// Stops by itself once below 1: 10 less 33 gives -23 and stays there.
	if (junctionTimer >= 1)
		junctionTimer -= elapsedMs;
}

float PhysicAttributes::getWaterHeight(const float point[3]) const
{
	constexpr double kTwoPi = 6.283185307179586;
	// The clock is taken in milliseconds, modulo 2^32 so that the cast stays in range. The wave
	// repeats every 6 seconds and every 2,500 units of |x|, and swings 15 either way: at 1.5
	// seconds and x = 0 the phase is 625, a quarter wave, giving waterLevel + 15.
	const double clockMs = std::isfinite(gWaveTime) && gWaveTime >= 0.0f ? double(gWaveTime) * 1000.0 : 0.0;
	const double phase = double(static_cast<std::uint32_t>(std::fmod(clockMs, 4294967296.0)) % 6000u) / 6000.0 * 2500.0;
	const double u = std::fmod(std::fabs(double(point[0])) + phase, 2500.0);
	return static_cast<float>(waterLevel + 15.0 * std::sin(u / 2500.0 * kTwoPi));
}

int PhysicAttributes::wallCount(int index) const
{
	if (index < 0 || index >= recordCount)
		return 0;
	int count = 0;
	for (physics::b2Body* wall : records[index].walls)
		count += wall != nullptr;
	return count;
}

bool PhysicAttributes::wallStandsAt(float x, float y) const
{
	for (int i = 0; i < recordCount; ++i)
		for (physics::b2Body* wall : records[i].walls)
			if (wall != nullptr)
			{
				const physics::b2Vec2 p = wall->GetPosition();
				// Exact comparison works because both sides come from the same vertex coordinates
				// divided by 100, and a static body does not move.
				if (p.x == x && p.y == y)
					return true;
			}
	return false;
}

int PhysicAttributes::wallRebuilds()
{
	return sWallRebuilds;
}

bool PhysicAttributes::wallEdgeLongEnough(float ex, float ey)
{
	// Squared length in Box2D units: an edge must be longer than 2 game units. (2,0) gives 0.0004
	// and is refused, (3,0) gives 0.0009 and passes.
	return (ex * ex + ey * ey) / 10000.0f > 0.0004f;
}

// Replaces the record's walls with those round its present triangle: at its own three corners, at
// the far corner of each neighbour and at the outer corners met while circling each corner.
// Vertices may come up several times; wallStandsAt() drops the repeats. With no valid triangle the
// old walls go and none are made.
void PhysicAttributes::rebuildWalls(int index)
{
	if (index < 0 || index >= recordCount)
		return;
	BodyRecord& r = records[index];
	if (!r.wallsActive)
		return;
	destroyWalls(r);
	r.wallsWereActive = r.wallsActive;
	++sWallRebuilds;
	const NavMesh& mesh = navMesh();
	if (r.navGroup < 0 || r.navGroup >= mesh.groupCount() || r.navTriangle % 3 != 0 ||
		r.navTriangle >= mesh.indexCount(r.navGroup))
		return;
	const int group = r.navGroup, tri = r.navTriangle / 3;
	const std::uint16_t* own = mesh.indices(group) + 3 * tri;
	// The groups share one vertex array, so equal indices mean the same corner even across groups.
	const auto isOwn = [own](int v) { return v == own[0] || v == own[1] || v == own[2]; };
	for (int c = 0; c < 3; ++c)
		createWallsAtVertex(index, own[c]);
	for (int e = 0; e < 3; ++e)
	{
		int ng = 0, nt = 0;
		if (!mesh.unpack(mesh.neighbour(group, tri, e), ng, nt))
			continue;
		const std::uint16_t* next = mesh.indices(ng) + 3 * nt;
		for (int c = 0; c < 3; ++c)
			if (!isOwn(next[c]))
			{
				createWallsAtVertex(index, next[c]);
				break;
			}
		// The fan around corner e, from that neighbour on.
		const int pivot = own[e];
		int curG = ng, curT = nt, cameG = group, cameT = tri;
		// The bound ends the walk even if the links form a ring that does not lead back to the
		// start.
		for (int step = 0; step < 64; ++step)
		{
			static const int kFirstOrder[3] = {0, 1, 2};
			static const int kLaterOrder[3] = {1, 2, 0};
			const int* order = step == 0 ? kFirstOrder : kLaterOrder;
			bool moved = false;
			bool ended = false;
			for (int i = 0; i < 3 && !moved && !ended; ++i)
			{
				int fg = 0, ft = 0;
				if (!mesh.unpack(mesh.neighbour(curG, curT, order[i]), fg, ft))
				{
					ended = true;
					break;
				}
				if (fg == cameG && ft == cameT)
					continue;
				const std::uint16_t* fan = mesh.indices(fg) + 3 * ft;
				int corner = -1;
				for (int c = 0; c < 3; ++c)
					if (fan[c] == pivot)
						corner = c;
				if (corner < 0)
					continue;
				// The corner before the pivot in the triangle's order: pivot at 0 gives corner 2.
				// If it belongs to the start triangle, the fan has come full circle.
				const int w = fan[(corner + 2) % 3];
				if (isOwn(w))
				{
					ended = true;
					break;
				}
				createWallsAtVertex(index, w);
				cameG = curG;
				cameT = curT;
				curG = fg;
				curT = ft;
				moved = true;
			}
			if (!moved)
				break;
		}
	}
}

// Makes wall bodies for the wall faces touching vertex v, at most one per face. vertexWalls holds
// a pair per vertex, first entry and count in wallList, and an entry is the position of the face's
// first corner in the wall group.
void PhysicAttributes::createWallsAtVertex(int index, int v)
{
	if (index < 0 || index >= recordCount || world() == nullptr)
		return;
	const NavMesh& mesh = navMesh();
	const int wallGroup = mesh.groupOfKind(NavMesh::ENK_WALL_FACES);
	if (wallGroup < 0 || v < 0 || 2 * v + 1 >= mesh.vertexWallCount())
		return;
	BodyRecord& r = records[index];
	const int first = mesh.vertexWalls()[2 * v];
	const int count = mesh.vertexWalls()[2 * v + 1];
	const std::uint16_t* wallIndices = mesh.indices(wallGroup);
	for (int j = first; j < first + count && j < mesh.wallListCount(); ++j)
	{
		const std::uint16_t entry = mesh.wallList()[j];
		if (entry == physics_sentinel::kNone || entry >= mesh.indexCount(wallGroup))
			continue;
		const std::uint16_t* face = wallIndices + entry;
		int corner = -1;
		for (int c = 0; c < 3; ++c)
			if (face[c] == v)
				corner = c;
		if (corner < 0)
			continue;
		float all[9];
		mesh.corners(wallGroup, entry / 3, all);
		// Turned so that p0 is the vertex v, whichever corner it is in the face; the winding, and
		// so the normal's side, stays the same.
		const float* p0 = all + 3 * corner;
		const float* p1 = all + 3 * ((corner + 1) % 3);
		const float* p2 = all + 3 * ((corner + 2) % 3);
		const float a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
		const float b[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
		float n[3];
		physicsCross(a, b, n);
		physicsNormalize(n);
		// Walls are one-sided: a face whose back is towards the target is skipped.
		if (n[0] * (r.target[0] - p0[0]) + n[1] * (r.target[1] - p0[1]) + n[2] * (r.target[2] - p0[2]) < 0.0f)
			continue;
		if (mainBody != nullptr)
		{
			const physics::b2Vec2 velocity = mainBody->GetLinearVelocity();
			// Moving along the normal means leaving the wall, so no body is needed: normal (1,0)
			// with velocity (3,0) is skipped, with (-3,0) or at rest it is not.
			if (n[0] * velocity.x + n[1] * velocity.y > 0.0f)
				continue;
		}
		const int edges[2] = {corner, (corner + 2) % 3};
		for (int which = 0; which < 2; ++which)
		{
			const float* from = which == 0 ? p1 : p0;
			const float* to = which == 0 ? p0 : p2;
			int ng = 0, nt = 0;
			// An edge shared with another wall face lies inside the wall; only outline edges make
			// a body.
			if (mesh.unpack(mesh.neighbour(wallGroup, entry / 3, edges[which]), ng, nt) && ng == wallGroup)
				continue;
			const float ax = from[0] / 100.0f, ay = from[1] / 100.0f;
			if (wallStandsAt(ax, ay))
				continue;
			const float ex = to[0] - from[0], ey = to[1] - from[1];
			if (!wallEdgeLongEnough(ex, ey))
				continue;
			const float length = std::sqrt(ex * ex + ey * ey);
			// The edge's left side must agree with the face normal. Edge (100,0) gives (0,1),
			// which passes for normal (0,1,0) and fails for (0,-1,0), so an edge run the other way
			// is refused.
			const float nx = -ey / length, ny = ex / length;
			if (!(nx * n[0] + ny * n[1] > 0.0f))
				continue;
			int free = -1;
			for (int s = 0; s < BodyRecord::kWallSlots && free < 0; ++s)
				if (r.walls[s] == nullptr)
					free = s;
			if (free < 0)
			{
				// No thirteenth body: an untracked wall would outlive the record.
				if (!r.wallOverflowLogged)
					lumora::os::Printer::logf(lumora::ELL_WARNING,
						"PhysicAttributes: a record's twelve wall slots are full; further walls are not made");
				r.wallOverflowLogged = 1;
				return;
			}
			const float thickness = recordCount <= 1 ? 200.0f : 300.0f;
			physics::b2BodyDef def;
			def.position.Set(ax, ay);
			physics::b2Body* body = world()->CreateBody(&def);
			if (body == nullptr)
				return;
			// Box2D is flat, so the face's height range travels with the body as its data, freed
			// by destroyWalls() or destroyWorld().
			const float bottom = std::fmin(p0[2], std::fmin(p1[2], p2[2]));
			const float top = std::fmax(p0[2], std::fmax(p1[2], p2[2]));
			body->SetUserData(new PhysicsBodyData(nullptr, bottom, top, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
			physics::b2PolygonDef shape;
			// A box reaching back from the face, counter-clockwise as Box2D requires: ex 100, ey 0
			// and thickness 200 give (0,0), (0,-2), (1,-2), (1,0).
			shape.vertexCount = 4;
			shape.vertices[0].Set(0.0f, 0.0f);
			shape.vertices[1].Set(-nx * thickness / 100.0f, -ny * thickness / 100.0f);
			shape.vertices[2].Set((ex - nx * thickness) / 100.0f, (ey - ny * thickness) / 100.0f);
			shape.vertices[3].Set(ex / 100.0f, ey / 100.0f);
			shape.friction = 0.2f;
			shape.restitution = 0.0f;
			shape.density = 1.0f;
			shape.isSensor = false;
			shape.filter.categoryBits = 0;
			shape.filter.maskBits = 0xFFFF;
			// Slot 0 gives group 1; without a slot the group is 0, Box2D's value for no group.
			shape.filter.groupIndex = static_cast<physics::int16>(slot + 1);
			body->CreateShape(&shape);
			r.walls[free] = body;
			break;
		}
	}
}

// Follows the ray over the mesh from the triangle of the object's first record and returns the
// fraction of s to e at which it hits: 0.25 for a hit 25 units along 100. 1.0 also stands for no
// hit, a refused input or a null hit pointer.
float PhysicAttributes::intersectLineWithNavMesh(PhysicAttributes& object, const float s[3], const float e[3],
	float hit[3], float normal[3])
{
	if (!physicsFinite3(s) || !physicsFinite3(e))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "intersectLineWithNavMesh: refused a segment that is not finite");
		return 1.0f;
	}
	if (object.recordCount < 1 || object.records == nullptr)
		return 1.0f;
	const float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
	// The plane holding the ray and the horizontal line across it. For d = (3,0,-4) this gives
	// (12,0,9), then (0.8,0,0.6), which is at right angles to d; plane[3] makes it pass through s.
	float plane[4] = {-d[0] * d[2], -d[1] * d[2], d[0] * d[0] + d[1] * d[1], 0.0f};
	physicsNormalize(plane);
	plane[3] = -(plane[0] * s[0] + plane[1] * s[1] + plane[2] * s[2]);
	BodyRecord walker;
	// A local copy walks the mesh, so the object's own record is not moved by a ray.
	std::memset(&walker, 0, sizeof walker);
	resetRecord(walker, false);
	const BodyRecord& r = object.records[0];
	walker.navGroup = r.navGroup;
	walker.navTriangle = r.navTriangle;
	std::memcpy(walker.corners, r.corners, sizeof walker.corners);
	walker.routeEdge = r.routeEdge;
	walker.routeTriangle = r.routeTriangle;
	walker.routeGroup = r.routeGroup;
	NavMesh& mesh = navMesh();
	if (walker.navTriangle == physics_sentinel::kNoTriangle || walker.navGroup < 0 || walker.navGroup >= mesh.groupCount() ||
		walker.navTriangle % 3 != 0 || walker.navTriangle >= mesh.indexCount(walker.navGroup))
		return 1.0f;
	mesh.advanceStamp();
	float point[3] = {0.0f, 0.0f, 0.0f};
	float n[3] = {0.0f, 0.0f, 0.0f};
	if (!mesh.rayWalk(walker, plane, s, e, point, n) || hit == nullptr)
		return 1.0f;
	std::memcpy(hit, point, sizeof point);
	if (normal != nullptr)
		std::memcpy(normal, n, sizeof n);
	const double hx = point[0] - s[0], hy = point[1] - s[1], hz = point[2] - s[2];
	const double length = std::sqrt(double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2]);
	if (length == 0.0)
		return 1.0f;
	return static_cast<float>(std::sqrt(hx * hx + hy * hy + hz * hz) / length);
}

// Tests a segment, direction being its full length, against a polygon lifted into space by the
// four heights in data. Corners past the fourth are ignored. On false the outputs are untouched.
bool PhysicAttributes::intersectLineWithShape(const float start[3], const float direction[3], physics::b2Shape* shape,
	const PhysicsBodyData& data, float& fraction, float point[3], float normal[3])
{
	if (shape == nullptr || shape->GetType() != physics::e_polygonShape || !physicsFinite3(start) ||
		!physicsFinite3(direction))
		return false;
	const auto* polygon = static_cast<const physics::b2PolygonShape*>(shape);
	const int count = polygon->GetVertexCount();
	if (count < 3)
		return false;
	const physics::b2Vec2 origin = shape->GetBody()->GetPosition();
	const float heights[4] = {data.height0, data.height1, data.height2, data.height3};
	lumora::core::vector3d<float> c[4];
	for (int i = 0; i < count && i < 4; ++i)
	{
		const physics::b2Vec2& v = polygon->GetVertices()[i];
		// Only the body's position is added, not its angle; times 100 returns to game units.
		c[i] = lumora::core::vector3d<float>((origin.x + v.x) * 100.0f, (origin.y + v.y) * 100.0f, heights[i]);
	}
	const lumora::core::vector3d<float> s(start[0], start[1], start[2]);
	const lumora::core::vector3d<float> d(direction[0], direction[1], direction[2]);
	float t = 0.0f;
	lumora::core::vector3d<float> n;
	// The quad is split into corners 0-1-2 and 0-2-3; t within 0 to 1 keeps the hit on the
	// segment.
	if (CollisionMesh::rayTriangle(s, d, c[0], c[1], c[2], t) && t >= 0.0f && t <= 1.0f)
		n = (c[1] - c[0]).crossProduct(c[2] - c[0]);
	else if (count >= 4 && CollisionMesh::rayTriangle(s, d, c[0], c[2], c[3], t) && t >= 0.0f && t <= 1.0f)
		n = (c[2] - c[0]).crossProduct(c[3] - c[0]);
	else
		return false;
	if (n.getLengthSQ() > 0.0f)
		n.normalize();
	if (data.top == physics_sentinel::kNoCeiling)
		n = -n;
	fraction = t;
	const lumora::core::vector3d<float> p = s + d * t;
	point[0] = p.X;
	point[1] = p.Y;
	point[2] = p.Z;
	normal[0] = n.X;
	normal[1] = n.Y;
	normal[2] = n.Z;
	return true;
}
