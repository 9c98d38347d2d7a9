// Starting a vehicle on a road lane, and the chassis outline the characters steer round.
#include "Game/Vehicles/Vehicle.h"

#include <cmath>

#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"
#include "physics/b2Body.h"
#include "physics/b2PolygonShape.h"

namespace
{
constexpr float kRoadStartSpeed = 8.0f;
constexpr float kRoadLaneWidth = 500.0f;
constexpr int kRoadStandingClass = 6;

// The triangle of the record as (group, number), or false when it names none of the mesh.
bool roadTriangleOf(const NavMesh& mesh, const BodyRecord& record, int& group, int& tri)
{
	group = record.navGroup;
	tri = record.navTriangle / 3;
	return group >= 0 && group < mesh.groupCount() && record.navTriangle % 3 == 0 && tri < mesh.triangleCount(group);
}

// The lane edge's start and end corner in game units, chosen by the lane byte.
void roadLaneEdge(const float c[9], std::uint8_t lanes, const float*& from, const float*& to)
{
	const int cross = (lanes >> 4) & 3;
	int a = 0, b = 0;
	if (cross != 0)
	{
		const int i = cross % 3;
		a = (i + 1) % 3;
		b = i;
	}
	else
	{
		const int i = ((lanes & 3) + 1) % 3;
		a = i;
		b = (i + 1) % 3;
	}
	from = c + 3 * a;
	to = c + 3 * b;
}

// The first solid polygon of the body: the chassis box.
const physics::b2PolygonShape* roadChassisPolygon(physics::b2Body& body)
{
	for (physics::b2Shape* s = body.GetShapeList(); s != nullptr; s = s->GetNext())
		if (s->GetType() == physics::e_polygonShape && !s->IsSensor())
			return static_cast<const physics::b2PolygonShape*>(s);
	return nullptr;
}
} // namespace

void Vehicle::snapToRoad()
{
	if (immovable != 0)
		return;
	PhysicAttributes* attributes = getPhysicAttributes();
	const NavMesh& mesh = PhysicAttributes::navMesh();
	int group = -1, tri = -1;
	const bool onMesh = attributes != nullptr && attributes->recordCount > 0 &&
		roadTriangleOf(mesh, attributes->records[0], group, tri);
	const std::uint8_t lanes = onMesh ? mesh.laneByte(group, tri) : 0;
	const int laneCount = (lanes >> 6) != 0 ? (lanes >> 6) : 1;

	float start = 0.0f;
	if (vehicleClass != kRoadStandingClass)
	{
		if ((vehicleFlags & kSpeedLimit) == 0)
			cruiseSpeed = kRoadStartSpeed;
		start = cruiseSpeed;
	}
	speed = start;
	const lumora::core::vector3df dir = getDirection();
	const physics::b2Vec2 v(dir.X * start, dir.Y * start);
	if (body != nullptr)
		body->SetLinearVelocity(v);
	velocity.X = v.x;
	velocity.Y = v.y;

	if (attributes == nullptr || attributes->recordCount == 0)
		return;
	if (!onMesh)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "snapToRoad: vehicle %s is on no road triangle; lane 1",
			getName() != nullptr ? getName() : "");
		attributes->records[0].lane = 1;
		return;
	}
	float c[9];
	mesh.corners(group, tri, c);
	const float *a = nullptr, *b = nullptr;
	roadLaneEdge(c, lanes, a, b);
	lumora::core::vector3df u(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
	const float length = u.getLength();
	if (length > 0.0f)
		u /= length;
	const lumora::core::vector3df p = getPosition();
	const float along = u.X * (p.X - a[0]) + u.Y * (p.Y - a[1]) + u.Z * (p.Z - a[2]);
	// Before the edge's start (or a non-finite position) is the first lane.
	const float lane = std::isfinite(along) && along > 0.0f ? std::floor(along / kRoadLaneWidth) + 1.0f : 1.0f;
	attributes->records[0].lane = std::uint16_t(lane > float(laneCount) ? laneCount : int(lane));
}

void Vehicle::getChassisCorners(lumora::core::vector3df corners[4], float margin)
{
	if (!isEnabled() || body == nullptr)
		return;
	const physics::b2PolygonShape* polygon = roadChassisPolygon(*body);
	if (polygon == nullptr || polygon->GetVertexCount() < 4)
		return;
	const physics::b2XForm xf = body->GetXForm();
	const lumora::core::vector3df s = getSideVector() * margin;
	const lumora::core::vector3df f = getDirection() * margin;
	const lumora::core::vector3df offsets[4] = {f * 3.0f + s, f * 3.0f - s, -f * 3.0f - s, -f * 3.0f + s};
	const physics::b2Vec2* vertices = polygon->GetVertices();
	for (int i = 0; i < 4; ++i)
	{
		const physics::b2Vec2 w = physics::b2Mul(xf, vertices[i]);
		corners[i].X = w.x * 100.0f + offsets[i].X;
		corners[i].Y = w.y * 100.0f + offsets[i].Y;
		corners[i].Z += offsets[i].Z;
	}
}
