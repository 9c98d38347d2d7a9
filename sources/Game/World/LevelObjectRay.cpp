// The ray and steering test of a level object against the flat physics world and the heights
// beside it.
#include <algorithm>
#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/World/Geometry/PlaneGeometry.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/CollisionMesh.h"
#include "Game/World/LevelObject.h"
#include "Game/World/LevelObjectRayStats.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2PolygonShape.h"
#include "physics/b2World.h"

namespace levelobjectray
{
using lumora::core::vector3df;

// The longest stretch of a ray tested at once, in world units: a ray of 4500 is walked as 2000,
// 2000 and 500.
constexpr float kPieceLength = 2000.0f;
// Marks a body as a ground block when it is stored as its bottom; kNoTop does the same for a
// ceiling block's top. Both are compared exactly, so a body must carry this very value to count as
// a block.
constexpr float kNoBottom = -999999.0f;
constexpr float kNoTop = 999999.0f;
constexpr int kMaxShapes = 100;
// Steering bits kept in the object's placement word between calls: the first asks for a new choice
// of side, the second holds the side, the third notes that a probe has already turned it round.
constexpr std::uint16_t kSideRequest = 0x40;
constexpr std::uint16_t kSideChosen = 0x80;
constexpr std::uint16_t kSideByProbe = 0x100;

SRayStats gRayStats;

//! What one piece found.
struct SPieceHits
{
	// Hit fractions run from 0 at the start of the piece to 1 at its end, and 1 also stands for no
	// hit.
	float closedHit = 1.0f;
	vector3df closedNormal;
	// A hit on the outline of a ground or ceiling block, away from its sloped face. It is kept
	// apart from the closed hit because a block met later in the same piece can still cancel it.
	float openHit = 1.0f;
	vector3df openNormal;
	physics::b2Shape* openShape = nullptr;
	bool openFromGround = false;
	// Gathered over the blocks seen so far in this piece. Once the highest ground top lies above
	// the lowest ceiling bottom, no further open hit is accepted.
	float highestGroundTop = kNoBottom;
	float lowestCeilingBottom = kNoTop;
	// Steering: the obstacle in the way.
	bool obstacleIsCapsule = false;
	bool hasObstacle = false;
	// A round obstacle that is not a vehicle is stored with both ends at the same point.
	Capsule2D obstacle;
	physics::b2Shape* wall = nullptr;
	physics::b2Vec2 wallNormal{0.0f, 0.0f};
};

//! One piece from S to S + D with its shape list.
struct SPiece
{
	vector3df start;
	vector3df delta;
	physics::b2Segment segment;
	// The same segment walked backwards: it shows where the ray leaves a shape, and it still hits
	// when the ray starts inside one.
	physics::b2Segment reversed;
	physics::b2Shape* shapes[kMaxShapes];
	int shapeCount = 0;
};

float cornerTop(const PhysicsBodyData& data)
{
	return std::max(std::max(data.height0, data.height1), std::max(data.height2, data.height3));
}

float cornerBottom(const PhysicsBodyData& data)
{
	return std::min(std::min(data.height0, data.height1), std::min(data.height2, data.height3));
}

bool isGroundBlock(const PhysicsBodyData& data)
{
	return data.bottom == kNoBottom;
}

bool isCeilingBlock(const PhysicsBodyData& data)
{
	return data.top == kNoTop;
}

//! Asks the world for the shapes under the piece's 2D extent, grown by the margin (world units) on
//! every side: a steering probe's width, so that a wall beside its path is met too.
void queryPiece(physics::b2World& world, SPiece& piece, float margin = 0.0f)
{
	const vector3df end = piece.start + piece.delta;
	// Gives the box's range on one axis, in order whichever way the ray runs, and never thinner
	// than 5 units. From 100 with a step of 300 it is 1.00 to 4.00 in physics units; with a step
	// of 3 it is 0.95 to 1.05.
	auto span = [](float s, float d, float e, float& lo, float& hi) {
		if (d < -5.0f)
		{
			lo = e;
			hi = s;
		}
		else if (d > 5.0f)
		{
			lo = s;
			hi = e;
		}
		else
		{
			lo = s - 5.0f;
			hi = s + 5.0f;
		}
		lo /= 100.0f;
		hi /= 100.0f;
	};
	physics::b2AABB box;
	span(piece.start.X, piece.delta.X, end.X, box.lowerBound.x, box.upperBound.x);
	span(piece.start.Y, piece.delta.Y, end.Y, box.lowerBound.y, box.upperBound.y);
	const float grow = margin / 100.0f;
	box.lowerBound.x -= grow;
	box.lowerBound.y -= grow;
	box.upperBound.x += grow;
	box.upperBound.y += grow;
	piece.shapeCount = world.Query(box, piece.shapes, kMaxShapes);
	++gRayStats.queries;
	gRayStats.lastPieceLength = piece.delta.getLength();
	// The segment keeps the true ends of the piece; only the query box is grown. Physics units are
	// world units divided by 100.
	piece.segment.p1.Set(piece.start.X / 100.0f, piece.start.Y / 100.0f);
	piece.segment.p2.Set(end.X / 100.0f, end.Y / 100.0f);
	piece.reversed.p1 = piece.segment.p2;
	piece.reversed.p2 = piece.segment.p1;
}

//! The extruded test of a ground or ceiling block: its sloped face between its heights.
bool extrudedHit(const SPiece& piece, physics::b2Shape* shape, const PhysicsBodyData& data, float& fraction,
	vector3df& normal)
{
	const float start[3] = {piece.start.X, piece.start.Y, piece.start.Z};
	const float direction[3] = {piece.delta.X, piece.delta.Y, piece.delta.Z};
	float point[3];
	float n[3];
	if (!PhysicAttributes::intersectLineWithShape(start, direction, shape, data, fraction, point, n))
		return false;
	// The normal is written on a hit only, so a miss leaves the caller's value as it was.
	normal.set(n[0], n[1], n[2]);
	return true;
}

//! The parameter where the piece's height reaches z (0 for a level piece).
float heightFraction(const SPiece& piece, float z)
{
	// From 300 with a drop of 200, the height 250 gives 0.25. The result is not clamped, so
	// callers first make sure that the piece crosses the height.
	return piece.delta.Z != 0.0f ? (z - piece.start.Z) / piece.delta.Z : 0.0f;
}
} // namespace levelobjectray

SRayStats& rayStats()
{
	return levelobjectray::gRayStats;
}

namespace levelobjectray
{
//! Whether the shape takes part in the test of `self` at all (step 5's skips).
bool keepShape(const LevelObject& self, int ownGroup, const LevelObject* ownVehicle, physics::b2Shape& shape,
	const PhysicsBodyData& data)
{
	if (data.owner == &self)
		return false;
	// A seated character is inside its vehicle, whose body would otherwise stop the ray at once.
	if (ownVehicle != nullptr && data.owner == ownVehicle)
		return false;
	const physics::b2FilterData& filter = shape.GetFilterData();
	// Category 0 marks the walls only one object meets (group = its slot + 1); shared static
	// boxes such as cover use a negative group and are met by everyone.
	if (filter.categoryBits == 0 && filter.groupIndex >= 0 && (filter.groupIndex != ownGroup || filter.maskBits == 0))
		return false;
	// A negative group gets past the test above, but an empty mask still shuts it out here.
	if (filter.categoryBits == 0 && filter.maskBits == 0)
		return false;
	// Sensors with an owner are passed through; those without one still take part.
	if (shape.IsSensor() && data.owner != nullptr)
		return false;
	return true;
}

void verticalExtent(const PhysicsBodyData& data, float& bottom, float& top)
{
	// The owner's bounding box, where there is one, replaces the heights stored with the body.
	bottom = data.bottom;
	top = data.top;
	if (data.owner != nullptr)
		if (const lumora::core::aabbox3df* box = data.owner->getBoundingBox())
		{
			bottom = box->MinEdge.Z;
			top = box->MaxEdge.Z;
		}
}

//! The ground and ceiling bookkeeping of step 5.
void noteBlock(const SPiece& piece, const PhysicsBodyData& data, SPieceHits& hits, bool& openFromCeiling)
{
	if (isGroundBlock(data))
	{
		const float top = cornerTop(data);
		hits.highestGroundTop = std::max(hits.highestGroundTop, top);
		// An open hit on a ceiling is dropped when it lies above this ground's top. With a start
		// at 500, a drop of 400 and a fraction of 0.25 the hit is at 400, so a ground top of 300
		// cancels it.
		if (hits.openHit < 1.0f && openFromCeiling && piece.start.Z + piece.delta.Z * hits.openHit > top)
		{
			hits.openHit = 1.0f;
			hits.openShape = nullptr;
		}
	}
	else if (isCeilingBlock(data))
	{
		const float bottom = cornerBottom(data);
		hits.lowestCeilingBottom = std::min(hits.lowestCeilingBottom, bottom);
		// The mirrored case: an open hit on a ground block is dropped when this ceiling's bottom
		// lies above it.
		if (hits.openHit < 1.0f && hits.openFromGround && bottom > piece.start.Z + piece.delta.Z * hits.openHit)
		{
			hits.openHit = 1.0f;
			hits.openShape = nullptr;
		}
	}
}

//! Plain mode for one kept shape; true with a closed hit at fraction and normal.
bool plainShapeHit(const SPiece& piece, physics::b2Shape* shape, const PhysicsBodyData& data, bool useVehicleMeshes,
	SPieceHits& hits, bool& openFromCeiling, float& fraction, vector3df& normal, vector3df* outHit)
{
	physics::b2Body* body = shape->GetBody();
	const physics::b2XForm xf = body->GetXForm();
	const bool block = isGroundBlock(data) || isCeilingBlock(data);
	float bottom = 0.0f;
	float top = 0.0f;
	verticalExtent(data, bottom, top);
	const float startZ = piece.start.Z;
	const float endZ = piece.start.Z + piece.delta.Z;

	// With both ends inside the outline no side is crossed, so the segment test would find no
	// entry and the heights alone decide.
	if (shape->TestPoint(xf, piece.segment.p1) && shape->TestPoint(xf, piece.segment.p2))
	{
		// Vertical within the outline: only the faces can be met.
		if (piece.delta.Z > 0.0f)
		{
			if (endZ < bottom || startZ > top)
				return false;
			if (block)
				return extrudedHit(piece, shape, data, fraction, normal);
			// A start already above the bottom counts as a hit at once, with fraction 0.
			fraction = startZ > bottom ? 0.0f : heightFraction(piece, bottom);
			normal.set(0.0f, 0.0f, -1.0f);
			return true;
		}
		// Level pieces come here too, since only a rising one takes the branch above. They hit at
		// fraction 0 when their height lies within the body.
		if (startZ < bottom || endZ > top)
			return false;
		if (block)
			return extrudedHit(piece, shape, data, fraction, normal);
		fraction = startZ < top ? 0.0f : heightFraction(piece, top);
		normal.set(0.0f, 0.0f, 1.0f);
		return true;
	}

	float forward = 1.0f;
	float backward = 1.0f;
	physics::b2Vec2 n(0.0f, 0.0f);
	physics::b2Vec2 nBack(0.0f, 0.0f);
	// The forward test finds where the ray enters, the reversed one where it leaves. The second
	// fraction counts from the far end, so 0.25 there means leaving at 0.75 of the piece.
	const bool enters = shape->TestSegment(xf, &forward, &n, piece.segment, 1.0f) == physics::e_hitCollide;
	const bool leaves = shape->TestSegment(xf, &backward, &nBack, piece.reversed, 1.0f) == physics::e_hitCollide;
	if (!enters && !leaves)
		return false;

	LevelObject* owner = data.owner;
	if (useVehicleMeshes && owner != nullptr && isVehicle(owner))
	{
		const Vehicle* vehicle = static_cast<const Vehicle*>(owner);
		if (const CollisionMesh* mesh = vehicle->getCollisionMesh())
		{
			float meshFraction = 0.0f;
			vector3df point;
			// Crossing the outline only earns the vehicle this finer test: if the mesh is missed,
			// the vehicle is missed.
			if (!mesh->intersectSegment(piece.start, piece.start + piece.delta, meshFraction, point))
				return false;
			const float length = piece.delta.getLength();
			// The mesh's point is turned back into a fraction of the piece, so that it can be
			// compared with the hits on other shapes.
			fraction = length > 0.0f ? (point - piece.start).getLength() / length : 0.0f;
			// A mesh knows no face normal here: the hit faces the ray.
			normal = -piece.delta;
			normal.normalize();
			if (fraction < hits.closedHit && outHit != nullptr)
				*outHit = point;
			return true;
		}
		// Without a mesh the outline stands for the vehicle at its entry point, and a ray that
		// starts inside it meets nothing.
		if (!enters)
			return false;
		fraction = forward;
		normal.set(n.x, n.y, 0.0f);
		return true;
	}

	if (enters)
	{
		const float z = startZ + piece.delta.Z * forward;
		// Without an exit the piece ends inside the shape, so its own end height is used.
		const float exitZ = leaves ? startZ + piece.delta.Z * (1.0f - backward) : endZ;
		if (z > top)
		{
			// A ray that enters above the body can only land on its top, and only if it sinks that
			// far before leaving. From 300 with a drop of 200, entering at 0.2 (260) and leaving
			// at 0.7 (160), it meets a top of 200 at 0.5.
			if (exitZ > top)
				return false;
			if (block)
				return extrudedHit(piece, shape, data, fraction, normal);
			fraction = heightFraction(piece, top);
			normal.set(0.0f, 0.0f, 1.0f);
			return true;
		}
		if (z < bottom)
		{
			// Below the body only a rise to its bottom before the exit counts.
			if (exitZ < bottom)
				return false;
			if (block)
				return extrudedHit(piece, shape, data, fraction, normal);
			fraction = heightFraction(piece, bottom);
			normal.set(0.0f, 0.0f, -1.0f);
			return true;
		}
		// Entering between bottom and top means meeting the side wall, so the 2D normal serves as
		// it is.
		if (!block)
		{
			fraction = forward;
			normal.set(n.x, n.y, 0.0f);
			return true;
		}
		// A block's sloped face goes first; its outline is considered only when that face is
		// missed.
		if (extrudedHit(piece, shape, data, fraction, normal))
			return true;
		const bool ground = isGroundBlock(data);
		// On a ground block the outline counts at or below its lowest corner, on a ceiling block
		// at or above its highest, and in both cases only while the ground and ceiling heights
		// seen so far do not cross.
		const bool keep = ground ? z <= cornerBottom(data) && !(hits.lowestCeilingBottom < hits.highestGroundTop)
								 : z >= cornerTop(data) && !(hits.highestGroundTop > hits.lowestCeilingBottom);
		if (keep && forward < hits.openHit)
		{
			hits.openHit = forward;
			hits.openNormal.set(n.x, n.y, 0.0f);
			hits.openShape = shape;
			hits.openFromGround = ground;
			openFromCeiling = !ground;
		}
		// The open hit has been noted in hits, so for the caller this shape has no closed hit.
		return false;
	}

	// Only the reversed test hit: the start lies inside the outline.
	const float exitZ = startZ + piece.delta.Z * (1.0f - backward);
	const bool startAbove = startZ > top;
	if (block)
	{
		if (startAbove && exitZ > top)
			return false;
		return extrudedHit(piece, shape, data, fraction, normal);
	}
	// The ray passes the top on its way out, either rising through it or sinking from above.
	if ((exitZ > top && !startAbove) || (exitZ <= top && startAbove))
	{
		fraction = heightFraction(piece, top);
		normal.set(0.0f, 0.0f, 1.0f);
		return true;
	}
	if (exitZ < bottom && !(startZ < bottom))
	{
		fraction = heightFraction(piece, bottom);
		normal.set(0.0f, 0.0f, -1.0f);
		return true;
	}
	// A ray that starts inside a body and leaves through its side, between top and bottom, does
	// not meet it.
	return false;
}

//! The probe radius of an object in physics units, by its category.
float probeRadius(LevelObject& self)
{
	const int category = self.getCountedCategory();
	if (category == EOT_CAR || category == EOT_BOAT || category == EOT_HELICOPTER)
		return 1.5f;
	if (category == EOT_MOTO)
		return 0.5f;
	if (isCharacterCategory(category))
	{
		physics::b2Body* body = self.getPhysicsBody();
		physics::b2Shape* first = body != nullptr ? body->GetShapeList() : nullptr;
		// The extra 0.01 makes the probe slightly wider than the character's own disc.
		if (first != nullptr && first->GetType() == physics::e_circleShape)
			return static_cast<physics::b2CircleShape*>(first)->GetRadius() + 0.01f;
		return 0.01f;
	}
	// Radius 0 leaves other objects with a probe that is a bare line.
	return 0.0f;
}

//! The capsule standing for a vehicle body: first to last circle, with the last one's radius.
bool vehicleCapsule(physics::b2Body& body, Capsule2D& out)
{
	const physics::b2XForm xf = body.GetXForm();
	bool any = false;
	for (physics::b2Shape* s = body.GetShapeList(); s != nullptr; s = s->GetNext())
	{
		if (s->GetType() != physics::e_circleShape)
			continue;
		const auto* circle = static_cast<const physics::b2CircleShape*>(s);
		const physics::b2Vec2 c = physics::b2Mul(xf, circle->GetLocalPosition());
		if (!any)
		{
			out.x1 = c.x;
			out.y1 = c.y;
		}
		// Each circle overwrites the far end and the radius, so the last in the list decides both.
		// A single circle gives a capsule of no length.
		out.x2 = c.x;
		out.y2 = c.y;
		out.radius = circle->GetRadius();
		any = true;
	}
	return any;
}

//! The farthest reach of a shape from its body's origin (physics units).
float sweepRadius(physics::b2Shape& shape)
{
	if (shape.GetType() == physics::e_circleShape)
	{
		const auto& circle = static_cast<const physics::b2CircleShape&>(shape);
		// A circle of radius 0.5 whose centre lies 1.5 from the origin reaches 2.0.
		return circle.GetLocalPosition().Length() + circle.GetRadius();
	}
	const auto& polygon = static_cast<const physics::b2PolygonShape&>(shape);
	float reach = 0.0f;
	for (int i = 0; i < polygon.GetVertexCount(); ++i)
		reach = std::max(reach, polygon.GetVertices()[i].Length());
	return reach;
}

//! The edge whose world normal matches the hit normal best (an exact match when there is one).
int matchingEdge(const physics::b2PolygonShape& polygon, const physics::b2XForm& xf, const physics::b2Vec2& hitNormal)
{
	const physics::b2Vec2* v = polygon.GetVertices();
	const int count = polygon.GetVertexCount();
	// The sign of this sum tells which way round the corners run; winding uses it to make the edge
	// normals below point outwards in either case.
	float area = 0.0f;
	for (int k = 0; k < count; ++k)
		area += physics::b2Cross(v[k], v[(k + 1) % count]);
	const float winding = area < 0.0f ? -1.0f : 1.0f;
	int best = 0;
	// Lower than any dot product of two unit vectors, so the first edge with a length is always
	// taken.
	float bestDot = -2.0f;
	for (int i = 0; i < count; ++i)
	{
		physics::b2Vec2 n = physics::b2Cross(v[(i + 1) % count] - v[i], winding);
		const float length = n.Length();
		// Two corners at the same place give an edge without a direction, which cannot be
		// normalised.
		if (length <= 0.0f)
			continue;
		n = (1.0f / length) * n;
		const physics::b2Vec2 world = physics::b2Mul(xf.R, n);
		const float dot = physics::b2Dot(world, hitNormal);
		if (dot > bestDot)
		{
			bestDot = dot;
			best = i;
		}
	}
	return best;
}

vector3df cornerWorld(const physics::b2PolygonShape& polygon, const physics::b2XForm& xf, int index, float z)
{
	// The index wraps round the polygon, and the corner comes back in world units at the height
	// the caller asks for.
	const physics::b2Vec2 c = physics::b2Mul(xf, polygon.GetVertices()[index % polygon.GetVertexCount()]);
	return vector3df(c.x * 100.0f, c.y * 100.0f, z);
}

vector3df horizontalUnit(const vector3df& v)
{
	vector3df flat(v.X, v.Y, 0.0f);
	const float length = flat.getLength();
	// A vector without horizontal length gives zero instead of a division by zero, so callers then
	// add no offset.
	return length > 0.0f ? flat / length : vector3df();
}

//! The steering probe against a polygon: its middle line and, given a width, the two lines along
//! its sides, the nearest entry winning. The middle line alone lets a character's disc graze a
//! wall corner the line just misses: walls that only rays meet (cover boxes) would be walked into.
bool probeMeetsPolygon(physics::b2Shape& shape, const physics::b2XForm& xf, const physics::b2Segment& probe,
	float radius, float& fraction, physics::b2Vec2& normal)
{
	bool met = shape.TestSegment(xf, &fraction, &normal, probe, 1.0f) == physics::e_hitCollide;
	const physics::b2Vec2 span = probe.p2 - probe.p1;
	const float length = span.Length();
	// Without a width, or without a direction to set the sides from, the middle line decides
	// alone.
	if (radius <= 0.0f || length <= 0.0f)
		return met;
	// The probe's direction turned by a quarter and scaled to the radius: a span of (4, 0) with
	// radius 0.5 gives (0, 0.5).
	const physics::b2Vec2 side = (radius / length) * physics::b2Vec2(-span.y, span.x);
	for (const float sign : {1.0f, -1.0f})
	{
		physics::b2Segment edge;
		edge.p1 = probe.p1 + sign * side;
		edge.p2 = probe.p2 + sign * side;
		float f = 1.0f;
		physics::b2Vec2 n(0.0f, 0.0f);
		// A side line wins only when it is nearer, and it then brings its own normal, so fraction
		// and normal belong to the same line.
		if (shape.TestSegment(xf, &f, &n, edge, 1.0f) == physics::e_hitCollide && (!met || f < fraction))
		{
			met = true;
			fraction = f;
			normal = n;
		}
	}
	return met;
}

//! Where a moving object should head to get round what the probe met (step "steering").
void steerTarget(LevelObject& self, std::uint16_t& placement, const SPiece& piece, const SPieceHits& hits,
	float radius, const physics::b2Segment& probe, vector3df* outHit, vector3df* outSteerTarget)
{
	const vector3df position = self.getPosition();
	const vector3df end = piece.start + piece.delta;
	*outSteerTarget = end;
	*outHit = position + (end - position) * hits.closedHit;
	if (hits.hasObstacle)
	{
		if (hits.closedHit >= 1.0f)
			return;
		Circle2D circle(hits.obstacle.x1, hits.obstacle.y1, hits.obstacle.radius);
		if (hits.obstacleIsCapsule)
		{
			// A vehicle's capsule is replaced by the circle round it: the midpoint, with half the
			// length added to the radius. Ends 4 apart with radius 1 give a circle of radius 3.
			const float dx = hits.obstacle.x2 - hits.obstacle.x1;
			const float dy = hits.obstacle.y2 - hits.obstacle.y1;
			circle = Circle2D(hits.obstacle.x1 + dx * 0.5f, hits.obstacle.y1 + dy * 0.5f,
				hits.obstacle.radius + 0.5f * std::sqrt(dx * dx + dy * dy));
		}
		float t = 1.0f;
		lumora::core::vector2df point;
		pushCircleOffCapsule(circle, Capsule2D(probe.p1.x, probe.p1.y, probe.p2.x, probe.p2.y, radius), t, point);
		*outSteerTarget = vector3df(point.X * 100.0f, point.Y * 100.0f, position.Z);
		return;
	}
	if (hits.wall == nullptr || hits.wall->GetType() != physics::e_polygonShape)
		return;
	const auto& polygon = *static_cast<const physics::b2PolygonShape*>(hits.wall);
	const int count = polygon.GetVertexCount();
	if (count < 3)
		return;
	physics::b2Body* body = hits.wall->GetBody();
	const physics::b2XForm xf = body->GetXForm();
	// The segment test reports a normal but no edge, so the edge is found again by its direction.
	// Edge i runs from corner i to corner i + 1.
	const int edge = matchingEdge(polygon, xf, hits.wallNormal);
	const physics::b2Vec2 centre = body->GetWorldCenter();
	// The side is chosen once per request and then read from the bits, so that repeated calls keep
	// going round the same way.
	if ((placement & kSideRequest) != 0)
	{
		// Positive when the body's centre lies to the left of the probe. For a probe from (0, 0)
		// to (5, 0) and a centre at (3, 1) it is 5, so kSideChosen stays clear and the corner
		// after the edge is used.
		const float c = physics::b2Cross(probe.p2 - probe.p1, centre - probe.p1);
		placement = static_cast<std::uint16_t>(placement & ~(kSideRequest | kSideChosen | kSideByProbe));
		if (!(c > 0.0f))
			placement = static_cast<std::uint16_t>(placement | kSideChosen);
	}
	const vector3df centreWorld(centre.x * 100.0f, centre.y * 100.0f, position.Z);
	const vector3df corner = cornerWorld(polygon, xf, (placement & kSideChosen) != 0 ? edge : (edge + 1) % count,
		position.Z);
	// The target lies beyond the corner, seen from the centre, by 50 units plus the probe's
	// radius: radius 0.5 makes that 100 units.
	vector3df target = corner + horizontalUnit(corner - centreWorld) * (50.0f + radius * 100.0f);
	target.Z = position.Z;
	vector3df offsetPoint = target;
	// The check may turn the side round once; the bit then blocks it until a new request clears
	// it, so the object does not swing between two corners.
	if ((placement & kSideByProbe) == 0)
	{
		vector3df seen;
		physics::b2Shape* seenShape = nullptr;
		// This nested call has steer off, so it cannot come back into this function.
		if (self.castRay(position, target - position, false, false, false, &seen, nullptr, &seenShape, nullptr) == 0 &&
			seenShape != nullptr)
		{
			auto* data = static_cast<PhysicsBodyData*>(seenShape->GetBody()->GetUserData());
			const float reach = sweepRadius(*seenShape) * 100.0f;
			// Only a body without an owner turns the side round, and only when the target is
			// nearer to the object than the reach of the shape that was met.
			if (data != nullptr && data->owner == nullptr && (target - position).getLengthSQ() < reach * reach)
			{
				placement = static_cast<std::uint16_t>((placement ^ kSideChosen) | kSideByProbe);
				const vector3df other = cornerWorld(polygon, xf,
					(placement & kSideChosen) != 0 ? (edge + 1) % count : edge, outHit->Z);
				// The other corner is passed by a single unit, in the direction away from the
				// first target.
				target = other + horizontalUnit(other - offsetPoint);
				target.Z = outHit->Z;
				offsetPoint = target;
			}
		}
	}
	// 900 is 30 squared: a target nearer than 30 units counts as reached, and the next corner on
	// the same side takes over. On a box with edge 1, corner 0 follows corner 1 when kSideChosen
	// is set; otherwise corner 3 follows corner 2.
	if ((position - target).getLengthSQ() < 900.0f)
	{
		const vector3df next = cornerWorld(polygon, xf,
			(placement & kSideChosen) != 0 ? (edge + 3) % count : (edge + 2) % count, outHit->Z);
		target = next + horizontalUnit(next - offsetPoint);
		target.Z = outHit->Z;
	}
	*outSteerTarget = target;
}
} // namespace levelobjectray

// Returns 0 for a hit and 1 for none or for refused input. The ray is walked piece by piece from
// its origin, so the first piece with a hit ends the search; within a piece the kept shapes are
// compared by fraction, because the query returns them in no useful order. With steer on, the
// probe gets a radius and the caller also receives a point to head for.
int LevelObject::castRay(const lumora::core::vector3df& origin, const lumora::core::vector3df& direction, bool useVehicleMeshes,
	bool useCollisionTree, bool steer, lumora::core::vector3df* outHit, lumora::core::vector3df* outNormal,
	physics::b2Shape** outShape, lumora::core::vector3df* outSteerTarget)
{
	using namespace levelobjectray;
	if (debugTestRay)
		GS3DStuff::DebugDrawLine(origin, origin + direction, 0xFFFF0000);
	const float length = direction.getLength();
	// The negated comparison catches a length that is not a number as well. A ray of zero length
	// is refused without a warning.
	if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(origin.X + origin.Y + origin.Z))
	{
		if (length != 0.0f)
			lumora::os::Printer::log("LevelObject::castRay: ray not finite", lumora::ELL_WARNING);
		return 1;
	}
	// steerTarget writes through both pointers without looking at them, so they are checked here.
	if (steer && (outHit == nullptr || outSteerTarget == nullptr))
	{
		lumora::os::Printer::log("LevelObject::castRay: steering needs a hit and a target", lumora::ELL_WARNING);
		return 1;
	}
	physics::b2World* world = PhysicAttributes::world();
	if (world == nullptr)
		return 1;
	// No triangle tree of the city is built yet: with useCollisionTree the flat world's ground and
	// ceiling blocks stand for it, and the tree's fraction stays 1.
	(void)useCollisionTree;

	const vector3df unit = direction / length;
	// Walls meant for a single object carry its slot plus 1 as their group; an object without
	// physics attributes gets 0.
	const int ownGroup = (physicAttributes != nullptr ? physicAttributes->slot : -1) + 1;
	const LevelObject* ownVehicle = ::isCharacterCategory(this) ? Character::seatedVehicleOf(this) : nullptr;
	const float radius = steer ? probeRadius(*this) : 0.0f;
	// A walking character's probe meets walls with its whole width (vehicles keep the middle line,
	// their bodies push them off what they scrape).
	const float wallWidth = steer && ::isCharacterCategory(this) ? radius : 0.0f;
	float covered = 0.0f;
	SPiece piece;
	for (;;)
	{
		if (covered >= length)
			return 1;
		const float pieceLength = std::min(kPieceLength, length - covered);
		piece.start = origin + unit * covered;
		piece.delta = unit * pieceLength;
		covered += pieceLength;
		queryPiece(*world, piece, wallWidth * 100.0f);

		SPieceHits hits;
		bool openFromCeiling = false;
		physics::b2Segment probe = piece.segment;
		if (steer)
		{
			const physics::b2Vec2 span = probe.p2 - probe.p1;
			const float span2D = span.Length();
			if (radius * span2D < span2D)
				probe.p2 = probe.p2 - (radius / span2D) * span;
		}
		const Capsule2D probeCapsule(probe.p1.x, probe.p1.y, probe.p2.x, probe.p2.y, radius);
		const float startZ = piece.start.Z;
		const float endZ = piece.start.Z + piece.delta.Z;

		for (int k = 0; k < piece.shapeCount; ++k)
		{
			physics::b2Shape* shape = piece.shapes[k];
			physics::b2Body* body = shape->GetBody();
			auto* data = static_cast<PhysicsBodyData*>(body->GetUserData());
			if (data == nullptr || !keepShape(*this, ownGroup, ownVehicle, *shape, *data))
				continue;
			// Done before the shape itself is tested, so a block's heights count even when the ray
			// misses it.
			noteBlock(piece, *data, hits, openFromCeiling);

			if (!steer)
			{
				float fraction = 1.0f;
				vector3df normal;
				if (plainShapeHit(piece, shape, *data, useVehicleMeshes, hits, openFromCeiling, fraction, normal, outHit) &&
					fraction < hits.closedHit)
				{
					hits.closedHit = fraction;
					hits.closedNormal = normal;
					if (outShape != nullptr)
						*outShape = shape;
				}
				continue;
			}

			float bottom = 0.0f;
			float top = 0.0f;
			verticalExtent(*data, bottom, top);
			// The steering tests below are flat, so shapes at other heights have to be dropped
			// first. A level probe at 150 ignores a body reaching from 0 to 100.
			const bool overlaps = piece.delta.Z > 0.0f ? (endZ >= bottom && startZ <= top)
													   : (startZ >= bottom && endZ <= top);
			if (!overlaps)
				continue;
			if (data->owner != nullptr && ::isVehicle(data->owner))
			{
				Capsule2D vehicle;
				float ta = -1.0f;
				float tb = -1.0f;
				lumora::core::vector2df point;
				// The capsule covers the whole body, so another circle of the same vehicle gives
				// the same fraction and the strict comparison leaves the result unchanged.
				if (vehicleCapsule(*body, vehicle) && capsulesTouch(probeCapsule, vehicle, ta, tb, point) && ta >= 0.0f &&
					ta < hits.closedHit)
				{
					hits.closedHit = ta;
					hits.hasObstacle = true;
					hits.obstacleIsCapsule = true;
					hits.obstacle = vehicle;
				}
				continue;
			}
			if (shape->GetType() == physics::e_circleShape)
			{
				const auto* circle = static_cast<const physics::b2CircleShape*>(shape);
				const physics::b2Vec2 c = physics::b2Mul(body->GetXForm(), circle->GetLocalPosition());
				float t = 1.0f;
				lumora::core::vector2df point;
				if (circleTouchesCapsule(Circle2D(c.x, c.y, circle->GetRadius()), probeCapsule, t, point) &&
					t < hits.closedHit)
				{
					hits.closedHit = t;
					hits.hasObstacle = true;
					hits.obstacleIsCapsule = false;
					hits.obstacle = Capsule2D(c.x, c.y, c.x, c.y, circle->GetRadius());
				}
				continue;
			}
			float f = 1.0f;
			physics::b2Vec2 n(0.0f, 0.0f);
			if (!probeMeetsPolygon(*shape, body->GetXForm(), probe, wallWidth, f, n))
				continue;
			const float z = startZ + piece.delta.Z * f;
			const bool ground = isGroundBlock(*data);
			const bool ceiling = isCeilingBlock(*data);
			if (!ground && !ceiling)
			{
				if (f < hits.closedHit)
				{
					hits.closedHit = f;
					hits.closedNormal.set(n.x, n.y, 0.0f);
					hits.wall = shape;
					hits.wallNormal = n;
					// A nearer wall replaces a round obstacle found earlier; steerTarget looks at
					// this flag before it looks at the wall.
					hits.hasObstacle = false;
				}
				continue;
			}
			// For steering, blocks give open hits only: their sloped faces are not tested, so a
			// slope the object can walk on does not turn it aside.
			const bool clear = !(hits.highestGroundTop > hits.lowestCeilingBottom);
			const bool open = clear && (ceiling ? z >= cornerTop(*data) : z <= cornerBottom(*data));
			if (open && f < hits.openHit)
			{
				hits.openHit = f;
				hits.openNormal.set(n.x, n.y, 0.0f);
				hits.openShape = shape;
				hits.openFromGround = ground;
				openFromCeiling = ceiling;
			}
		}

		if (!steer)
		{
			const float t = 1.0f;
			if (t > hits.closedHit)
			{
				if (outHit != nullptr)
					*outHit = piece.start + piece.delta * hits.closedHit;
				if (outNormal != nullptr)
					*outNormal = hits.closedNormal;
			}
			// An open hit replaces what the closed one has just written, but only when it is
			// strictly nearer.
			if (hits.openHit < std::min(t, hits.closedHit))
			{
				if (outHit != nullptr)
					*outHit = piece.start + piece.delta * hits.openHit;
				if (outNormal != nullptr)
					*outNormal = hits.openNormal;
				if (outShape != nullptr)
					*outShape = hits.openShape;
			}
			// Nothing was met in this piece, so the next one follows; the check at the top of the
			// loop ends the ray.
			if (t == 1.0f && hits.closedHit == 1.0f && hits.openHit == 1.0f)
				continue;
			return 0;
		}

		// A nearer open hit is moved into the fields of a closed one, so that steerTarget handles
		// both kinds of wall alike.
		if (hits.closedHit > hits.openHit)
		{
			hits.wall = hits.openShape;
			hits.wallNormal.Set(hits.openNormal.X, hits.openNormal.Y);
			hits.closedNormal = hits.openNormal;
			hits.hasObstacle = false;
			hits.closedHit = hits.openHit;
		}
		if (hits.closedHit == 1.0f && hits.openHit == 1.0f)
			continue;
		steerTarget(*this, placement, piece, hits, radius, probe, outHit, outSteerTarget);
		if (outNormal != nullptr)
			*outNormal = hits.closedNormal;
		if (outShape != nullptr && hits.wall != nullptr)
			*outShape = hits.wall;
		return 0;
	}
}
