/*
 * Animates props knocked loose by a hit, writing their moved and turned vertices straight into the
 * batch mesh and putting them back afterwards. A slot is free while its segment is -1, holds a
 * waiting hit while hitterShape is set, and flies once that is null. sync drives a slot through
 * startFlight, moveProp and endFlight under the mesh's lock. The slots live in PhysicAttributes,
 * and the flights array here holds further data under the same index. forgetShape cuts a hit or
 * flight short when one of its shapes goes.
 */
#include "Game/World/KnockOffProps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <physics/Box2D.h>

#include "Game/World/IKnockOffMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"

static_assert(KnockOffProps::kMaxVertices == SKnockOffSlot::kMaxVertices, "a flight saves what its slot holds");

namespace knock_off_props
{
//! What a flight keeps beside its slot.
struct SFlight
{
	// How many of the slot's savedVertices are valid; 0 when the mesh could not be mapped, and
	// then moving and restoring write no vertices.
	std::uint32_t savedCount;
	lumora::core::aabbox3df savedBox; //!< the box before the flight, given back exactly
	lumora::core::aabbox3df flightBox;
	// When false, savedBox serves as the source of the turning centre and is not written to the
	// mesh.
	bool hasBox;
};

//! A slot flies once its flight started: taken, and its hitter handled.
bool flying(const SKnockOffSlot& slot) { return slot.segment != -1 && slot.hitterShape == nullptr; }

SFlight flights[PhysicAttributes::kKnockOffSlots];

//! Segments already reported as too large, so each is said once.
std::vector<std::int32_t>& reportedSegments()
{
	static std::vector<std::int32_t> segments;
	return segments;
}

void reportTooLarge(std::int32_t segment, std::uint32_t count)
{
	std::vector<std::int32_t>& said = reportedSegments();
	if (std::find(said.begin(), said.end(), segment) != said.end())
		return;
	said.push_back(segment);
	lumora::os::Printer::logf(lumora::ELL_WARNING, "knock-off: segment %d has %u vertices, more than %u; it stays in place",
		int(segment), unsigned(count), unsigned(KnockOffProps::kMaxVertices));
}

bool finite(const float* values, int count)
{
	for (int i = 0; i < count; ++i)
		if (!std::isfinite(values[i]))
			return false;
	return true;
}

} // namespace knock_off_props

// Clears the bookkeeping alone. Mesh and collision filter must be restored first, because the
// segment and propShape needed for that are lost here.
void KnockOffProps::freeSlot(int slot)
{
	SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[slot];
	knock_off_props::SFlight& f = knock_off_props::flights[slot];
	s.propShape = nullptr;
	s.hitterShape = nullptr;
	s.segment = -1;
	s.timeLeft = 0;
	s.offset[0] = s.offset[1] = s.offset[2] = 0.0f;
	f.savedCount = 0;
}

// Counts waiting hits as well as flights.
int KnockOffProps::slotsInUse()
{
	int used = 0;
	const SKnockOffSlot* slots = PhysicAttributes::knockOffSlots();
	for (int i = 0; i < PhysicAttributes::kKnockOffSlots; ++i)
		if (slots[i].segment != -1)
			++used;
	return used;
}

// Call it once per update for a slot. The call that starts a flight also makes its first move, and
// time is tested before moving: timeLeft 100 with dt 40 gives three moves (60, 20, -20), and the
// fourth call ends the flight.
void KnockOffProps::sync(int slot, std::uint32_t dt, IKnockOffMesh& mesh, physics::b2World* world)
{
	if (slot < 0 || slot >= PhysicAttributes::kKnockOffSlots)
		return;
	SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[slot];
	if (s.segment == -1)
	{
		s.hitterShape = nullptr;
		return;
	}
	// The streaming may move or drop the segment's data while it is not held off.
	mesh.lock();
	// While the segment is not resident the slot waits: timeLeft does not run down and a hit stays
	// unhandled.
	if (!mesh.isResident(s.segment))
	{
		mesh.unlock();
		return;
	}
	// On false, startFlight has already freed the slot, so nothing may follow but the unlock.
	if (s.hitterShape != nullptr && !startFlight(slot, mesh, world))
	{
		mesh.unlock();
		return;
	}
	if (s.timeLeft <= 0)
		endFlight(slot, mesh, world);
	else
		moveProp(slot, dt, mesh);
	mesh.unlock();
}

bool KnockOffProps::startFlight(int slot, IKnockOffMesh& mesh, physics::b2World* world)
{
	using namespace knock_off_props;
	SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[slot];
	SFlight& f = flights[slot];
	const std::uint32_t count = mesh.vertexCount(s.segment);
	if (count > kMaxVertices || s.propShape == nullptr)
	{
		if (count > kMaxVertices)
			reportTooLarge(s.segment, count);
		// Must come before freeSlot, which resets the segment to -1.
		mesh.markRestored(s.segment);
		freeSlot(slot);
		return false;
	}
	// Taken before the velocities are zeroed, so that a hitter whose given velocity was not finite
	// keeps the one its body has.
	const bool hitterUsable = finite(s.hitterVelocity, 2);
	if (!hitterUsable || !finite(s.launchVelocity, 3))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "knock-off: a hit of segment %d with a velocity that is not finite; it flies still",
			int(s.segment));
		// Zeros give moveProp no step, lift or axis, so the prop stands until its time is up; a
		// NaN would spread into the vertices and the box.
		s.hitterVelocity[0] = s.hitterVelocity[1] = 0.0f;
		s.launchVelocity[0] = s.launchVelocity[1] = s.launchVelocity[2] = 0.0f;
	}

	const physics::b2FilterData own = s.propShape->GetFilterData();
	s.savedCategory = own.categoryBits;
	s.savedMask = own.maskBits;
	s.savedGroup = own.groupIndex;
	physics::b2FilterData none;
	none.categoryBits = 0;
	none.maskBits = 0;
	// The group must be cleared too: in Box2D two shapes sharing a positive group collide whatever
	// their masks say.
	none.groupIndex = 0;
	s.propShape->SetFilterData(none);
	if (world != nullptr)
		world->Refilter(s.propShape);
	if (physics::b2Body* hitter = hitterUsable ? s.hitterShape->GetBody() : nullptr)
		hitter->SetLinearVelocity(physics::b2Vec2(s.hitterVelocity[0], s.hitterVelocity[1]));
	// This marks the slot as flying, so it has to follow the last use of the hitter.
	s.hitterShape = nullptr;

	f.savedCount = 0;
	std::uint32_t stride = 0;
	if (std::uint8_t* data = mesh.mapPositions(s.segment, stride))
	{
		// Positions are copied one by one because other vertex data may lie between them, stride
		// bytes apart.
		for (std::uint32_t v = 0; v < count; ++v)
			std::memcpy(s.savedVertices[v], data + std::size_t(v) * stride, sizeof(float) * 3);
		f.savedCount = count;
		mesh.unmapPositions(s.segment);
	}
	const lumora::core::aabbox3df* box = mesh.box(s.segment);
	f.hasBox = box != nullptr;
	if (box != nullptr)
		f.savedBox = *box;
	else
	{
		// Without a box of its own the prop turns about the middle of its vertices.
		f.savedBox = lumora::core::aabbox3df();
		for (std::uint32_t v = 0; v < f.savedCount; ++v)
		{
			const lumora::core::vector3df p(s.savedVertices[v][0], s.savedVertices[v][1], s.savedVertices[v][2]);
			if (v == 0)
				f.savedBox.MinEdge = f.savedBox.MaxEdge = p;
			else
				f.savedBox.addInternalPoint(p);
		}
	}
	f.flightBox = f.savedBox;
	s.offset[0] = s.offset[1] = s.offset[2] = 0.0f;
	return true;
}

void KnockOffProps::moveProp(int slot, std::uint32_t dt, IKnockOffMesh& mesh)
{
	using namespace knock_off_props;
	SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[slot];
	SFlight& f = flights[slot];
	const float ms = float(dt);
	// Whole units of the hitter's speed count: velocity (3.7, -2.2) with dt 25 lifts by 0.04 * 25
	// * (3 + 2) = 5, and speeds below 1 on both axes lift nothing.
	const float lift = 0.04f * ms * (std::fabs(std::trunc(s.hitterVelocity[0])) + std::fabs(std::trunc(s.hitterVelocity[1])));
	const float d[3] = {s.launchVelocity[0], s.launchVelocity[1], lift};
	const lumora::core::vector3df step(d[0], d[1], d[2]);
	f.flightBox.MinEdge += step;
	f.flightBox.MaxEdge += step;
	for (int k = 0; k < 3; ++k)
		s.offset[k] += d[k];
	if (f.hasBox)
		if (lumora::core::aabbox3df* box = mesh.box(s.segment))
			*box = f.flightBox;
	// Taken after the box has moved, so the prop turns about its new centre. The box is shifted
	// but not refitted to the turn.
	const lumora::core::vector3df centre = f.flightBox.getCenter();
	const float c[3] = {centre.X, centre.Y, centre.Z};

	// The horizontal axis at right angles to the hitter's velocity: (1, 0) gives (0, -1, 0), which
	// tips the higher side towards negative x. Without velocity it stays zero and nothing turns.
	float axis[3] = {s.hitterVelocity[1], -s.hitterVelocity[0], 0.0f};
	const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1]);
	if (length > 0.0f)
		axis[0] /= length, axis[1] /= length;
	// A quaternion takes half the angle; dt 20 turns the prop by about 0.1745 radians, or 10
	// degrees.
	const float half = 0.5f * 0.008726646f * ms;
	const float sine = std::sin(half);
	const float q[3] = {axis[0] * sine, axis[1] * sine, 0.0f};
	const float w = std::cos(half);

	std::uint32_t mappedStride = 0;
	if (std::uint8_t* data = mesh.mapPositions(s.segment, mappedStride))
	{
		const std::size_t stride = mappedStride;
		// Limited to the saved vertices, so that whatever is moved can be put back.
		const std::uint32_t count = std::min(mesh.vertexCount(s.segment), f.savedCount);
		// p + D - C, turned, + C
		const float tx = d[0] - c[0], ty = d[1] - c[1], tz = d[2] - c[2];
		const float cx = c[0], cy = c[1], cz = c[2];
		const float qx = q[0], qy = q[1], w2 = 2.0f * w;
		for (std::uint32_t v = 0; v < count; ++v)
		{
			std::uint8_t* at = data + v * stride;
			float p[3];
			// Each move builds on the positions the last one left in the mesh, so rounding adds
			// up; restoring therefore uses the saved copies.
			std::memcpy(p, at, sizeof(p));
			const float px = p[0] + tx, py = p[1] + ty, pz = p[2] + tz;
			// q = (qx, qy, 0): t = q x p, u = q x t
			const float t0 = qy * pz, t1 = -qx * pz, t2 = qx * py - qy * px;
			const float u0 = qy * t2, u1 = -qx * t2, u2 = qx * t1 - qy * t0;
			// Rotation by a unit quaternion without a matrix: p + 2w(q x p) + 2q x (q x p).
			p[0] = px + w2 * t0 + 2.0f * u0 + cx;
			p[1] = py + w2 * t1 + 2.0f * u1 + cy;
			p[2] = pz + w2 * t2 + 2.0f * u2 + cz;
			std::memcpy(at, p, sizeof(p));
		}
		mesh.unmapPositions(s.segment);
	}
	s.timeLeft -= std::int32_t(dt);
}

// Needs the mesh's lock held, and leaves the slot taken for the caller to free. A waiting hit has
// saved nothing yet, so it is skipped. Vertices are written back only while resident; the box and
// the moved mark are reset either way.
void KnockOffProps::restoreGeometry(int slot, IKnockOffMesh& mesh)
{
	using namespace knock_off_props;
	const SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[slot];
	SFlight& f = flights[slot];
	if (!flying(s))
		return;
	if (mesh.isResident(s.segment))
	{
		std::uint32_t stride = 0;
		if (std::uint8_t* data = mesh.mapPositions(s.segment, stride))
		{
			const std::uint32_t count = std::min(mesh.vertexCount(s.segment), f.savedCount);
			for (std::uint32_t v = 0; v < count; ++v)
				std::memcpy(data + std::size_t(v) * stride, s.savedVertices[v], sizeof(float) * 3);
			mesh.unmapPositions(s.segment);
		}
	}
	if (f.hasBox)
		if (lumora::core::aabbox3df* box = mesh.box(s.segment))
			*box = f.savedBox;
	mesh.markRestored(s.segment);
	mesh.notifyVisibilityChanged();
}

void KnockOffProps::endFlight(int slot, IKnockOffMesh& mesh, physics::b2World* world)
{
	SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[slot];
	const bool flew = knock_off_props::flying(s);
	restoreGeometry(slot, mesh);
	// The prop stands again and meets what it met before.
	if (flew && s.propShape != nullptr)
	{
		physics::b2FilterData own;
		own.categoryBits = s.savedCategory;
		own.maskBits = s.savedMask;
		own.groupIndex = s.savedGroup;
		s.propShape->SetFilterData(own);
		if (world != nullptr)
			world->Refilter(s.propShape);
	}
	freeSlot(slot);
}

void KnockOffProps::forgetShape(physics::b2Shape* shape, IKnockOffMesh* mesh)
{
	if (shape == nullptr)
		return;
	SKnockOffSlot* slots = PhysicAttributes::knockOffSlots();
	for (int i = 0; i < PhysicAttributes::kKnockOffSlots; ++i)
	{
		SKnockOffSlot& s = slots[i];
		// The filter is not given back here: a slot matched by its hitter has not changed it yet,
		// and one matched by its prop is losing that shape.
		if (s.segment == -1 || (s.hitterShape != shape && s.propShape != shape))
			continue;
		// Without a mesh the slot is simply freed.
		if (mesh != nullptr)
		{
			mesh->lock();
			if (knock_off_props::flying(s))
				restoreGeometry(i, *mesh);
			else
				mesh->markRestored(s.segment);
			mesh->unlock();
		}
		freeSlot(i);
	}
}
