// The main rotor's blades against what its sensor circle touches: walls scratch the helicopter,
// characters are killed, vehicles in the blade's height range are hit.
#include "Game/Vehicles/Helicopter.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Game/World/ObjectTypes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/CollisionMesh.h"
#include "lumora/core/line3d.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace heliblades
{
constexpr int kScratchDamage = 1;
constexpr int kImpactKind = 2;
//! A blade's hit on a character: health to 0 unless protected.
constexpr int kBladeKind = 9;
//! An up axis with less z than this lies too flat to carry a contact onto the rotor plane.
constexpr float kFlatUp = 1e-4f;

using lumora::core::vector3df;

// Twice the signed area of a, b, p: positive with p to the left of a-b, 0 on its line. For a
// (0,0), b (1,0), p (0,1) it gives 1.
float cross(const physics::b2Vec2& a, const physics::b2Vec2& b, const physics::b2Vec2& p)
{
	return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
} // namespace heliblades

bool Helicopter::isOnReferenceSide(const SReferenceLine& line, int count, const float point[2])
{
	if (count <= 0)
		return true;
	const auto side = [&line](float x, float y) {
		if (line.X1 == line.X0)
			return x - line.X0;
		// Height of the point above the line at the same x. For a line (0,0)-(2,2), (0,1) gives 1
		// and (3,1) gives -2, so these two lie on opposite sides.
		return (y - line.Y0) - (x - line.X0) * (line.Y1 - line.Y0) / (line.X1 - line.X0);
	};
	const float s = side(line.XR, line.YR);
	const float d = side(point[0], point[1]);
	return !((s > 0.0f && d < 0.0f) || (s < 0.0f && d > 0.0f));
}

bool Helicopter::isPointInPolygon(const physics::b2Vec2* vertices, int count, const physics::b2Vec2& point)
{
	using namespace heliblades;
	if (vertices == nullptr || count < 3)
		return false;
	bool left = false, right = false;
	for (int i = 0; i < count; ++i)
	{
		// The modulo joins the last vertex back to the first, closing the outline.
		const float c = cross(vertices[i], vertices[(i + 1) % count], point);
		left |= c > 0.0f;
		right |= c < 0.0f;
		// Inside a convex outline the point keeps to one side of each edge, so both signs together
		// mean outside. A zero sets neither flag, which is why boundary points pass.
		if (left && right)
			return false;
	}
	return true;
}

bool Helicopter::intersectSegmentPlane(const float plane[4], const lumora::core::vector3df& a,
									   const lumora::core::vector3df& b, lumora::core::vector3df& out)
{
	using lumora::core::vector3df;
	const vector3df n(plane[0], plane[1], plane[2]);
	const vector3df ab = b - a;
	const float den = n.dotProduct(ab);
	// A segment lying in the plane has no single crossing and also ends here.
	if (den == 0.0f || !std::isfinite(den))
		return false;
	// Fraction of the way from a to b. With a at height 300, b at 100 and the plane at 200, it is
	// -(100) / -200 = 0.5.
	const float t = -(n.dotProduct(a) + plane[3]) / den;
	out = a + ab * t;
	const float span = ab.getLengthSQ();
	// A crossing beyond either end is farther than the segment's length from the other end. `out`
	// is already written by then, so it counts only when the result is true.
	return (out - a).getLengthSQ() <= span && (out - b).getLengthSQ() <= span;
}

bool Helicopter::bladeHitsVehicle(Vehicle& other, const physics::b2Shape* shape, const lumora::core::vector3df& hub,
								  const lumora::core::vector3df& tip)
{
	using lumora::core::vector3df;
	const lumora::scene::ISceneNode* node = other.getBodyNode();
	if (node == nullptr || shape == nullptr)
		return false;
	const lumora::core::aabbox3df& box = node->getBoundingBox();
	const float base = other.getPosition().Z;
	const float top = box.MaxEdge.Z + base;
	const float bottom = box.MinEdge.Z + base;
	if ((hub.Z > top && tip.Z > top) || (hub.Z < bottom && tip.Z < bottom))
		return false;
	// With both ends strictly between bottom and top the blade counts as a hit without testing the
	// shape's outline.
	if (hub.Z > bottom && hub.Z < top && tip.Z > bottom && tip.Z < top)
		return true;
	vector3df crossing;
	const float topPlane[4] = {0.0f, 0.0f, 1.0f, -top};
	const float bottomPlane[4] = {0.0f, 0.0f, 1.0f, -bottom};
	// The bottom plane is tried only when the top one is not crossed, so `crossing` holds the
	// point on the plane that answered.
	if (!intersectSegmentPlane(topPlane, hub, tip, crossing) && !intersectSegmentPlane(bottomPlane, hub, tip, crossing))
		return false;
	const physics::b2Body* owner = const_cast<physics::b2Shape*>(shape)->GetBody();
	if (owner == nullptr)
		return false;
	const physics::b2XForm& frame = owner->GetXForm();
	const physics::b2Vec2 at(crossing.X / 100.0f, crossing.Y / 100.0f);
	switch (shape->GetType())
	{
	case physics::e_polygonShape:
	{
		// The shape keeps its vertices in its body's frame: the crossing goes there too.
		const auto* polygon = static_cast<const physics::b2PolygonShape*>(shape);
		return isPointInPolygon(polygon->GetVertices(), polygon->GetVertexCount(), physics::b2MulT(frame, at));
	}
	case physics::e_circleShape:
	{
		const auto* circle = static_cast<const physics::b2CircleShape*>(shape);
		// The opposite way to the polygon: the centre goes out to the world, then both are
		// compared in model units, 100 to a physics unit.
		const physics::b2Vec2 centre = physics::b2Mul(frame, circle->GetLocalPosition());
		const float dx = crossing.X - centre.x * 100.0f, dy = crossing.Y - centre.y * 100.0f;
		return std::sqrt(dx * dx + dy * dy) < circle->GetRadius() * 100.0f;
	}
	default:
		return false;
	}
}

// Lifts the flat contact onto the tilted rotor plane, drops it if it lies beyond the blades, then
// stretches it into a hub-to-tip segment. That segment gives the height test the flat physics
// world lacks, for characters against their box and for vehicles through bladeHitsVehicle.
void Helicopter::onSensorContact(LevelObject* other, float cx, float cy, physics::b2Shape* shape)
{
	using namespace heliblades;
	lumora::scene::ISceneNode* node = getSceneNode();
	// The negated comparison also turns away a radius that is not a number.
	if (rotorState == ERS_STOPPED || mainRotorNode == nullptr || node == nullptr || !(rotorRadius > 0.0f) ||
		!std::isfinite(cx) || !std::isfinite(cy))
		return;
	const vector3df hub = mainRotorNode->getAbsolutePosition();
	const lumora::core::CMatrix4<float>& m = node->getAbsoluteTransformation();
	const vector3df up(m[8], m[9], m[10]);
	// On its side the rotor plane stands upright: no contact can be carried onto it.
	if (std::fabs(up.Z) < kFlatUp)
		return;
	vector3df d(cx * 100.0f - hub.X, cy * 100.0f - hub.Y, 0.0f);
	// Chooses z so that d is perpendicular to `up`. With up (0.6, 0, 0.8) and d (200, 0), z is
	// -150 and the length 250, so a rotor of radius 240 misses although the flat distance is 200.
	d.Z = -(up.X * d.X + up.Y * d.Y) / up.Z;
	const float length = d.getLength();
	if (!std::isfinite(length) || length > rotorRadius)
		return;
	// The blade is taken at full radius towards the contact; a contact exactly at the hub leaves
	// the tip on the hub rather than dividing by 0.
	const vector3df tip = hub + (length > 0.0f ? d / length : d) * rotorRadius;
	LevelObject* pilot = getDriver();
	// Level geometry has no owner, so this must come before the tests that need an object.
	if (other == nullptr)
	{
		applyDamage(kScratchDamage, kImpactKind, nullptr);
		return;
	}
	if (::isCharacterCategory(other))
	{
		const lumora::core::aabbox3df* box = other->getBoundingBox();
		float enter = 0.0f, exit = 0.0f;
		// A blade passing over the character's box does no harm, even though the flat shapes
		// touch.
		if (box != nullptr &&
			lumora::core::CollisionMesh::clipSegmentToBox(*box, lumora::core::line3d<float>(hub, tip), enter, exit))
			other->applyDamage(0, kBladeKind, pilot);
		return;
	}
	if (!::isVehicle(other))
		return;
	auto* vehicle = dynamic_cast<Vehicle*>(other);
	if (vehicle == nullptr || vehicle == this || !bladeHitsVehicle(*vehicle, shape, hub, tip))
		return;
	applyDamage(kScratchDamage, kImpactKind, nullptr);
	vehicle->applyDamage(kScratchDamage, kImpactKind, pilot);
}
