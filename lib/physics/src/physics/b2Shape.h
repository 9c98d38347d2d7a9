#ifndef PHYSICS_B2SHAPE_H
#define PHYSICS_B2SHAPE_H

#include "physics/b2Collision.h"

namespace physics
{

class b2Body;
class CPairTracker;
class CWorldCore;
struct SPairRecord;

//! Shape kinds with the numbers the game tests: 0 circle, 1 polygon.
enum b2ShapeType
{
	e_unknownShape = -1,
	e_circleShape = 0,
	e_polygonShape = 1,
	e_shapeTypeCount,
};

//! Which shapes a shape may meet: groups are compared signed, bits by AND.
struct b2FilterData
{
	uint16 categoryBits;
	uint16 maskBits;
	int16 groupIndex;
};

//! Mass, centre of mass in the body's frame, and rotational inertia (about the centre for a body,
//! about the shape's origin from `b2Shape::ComputeMass`).
struct b2MassData
{
	float32 mass;
	b2Vec2 center;
	float32 I;
};

//! A shape fixed to a body, made by `b2Body::CreateShape` and destroyed with its body or by
//! `b2Body::DestroyShape`. Friction, restitution, density and the sensor flag are those of its
//! definition; the filter data may change (`b2World::Refilter` makes the change count).
class b2Shape
{
public:
	//! 0 for a circle, 1 for a polygon.
	b2ShapeType GetType() const { return m_type; }
	bool IsSensor() const { return m_isSensor; }

	//! The filter data; setting it does not re-pair the shape until `b2World::Refilter`.
	const b2FilterData& GetFilterData() const { return m_filter; }
	void SetFilterData(const b2FilterData& filter) { m_filter = filter; }

	b2Body* GetBody() { return m_body; }
	//! The next shape of the same body, or null.
	b2Shape* GetNext() { return m_next; }

	void* GetUserData() { return m_userData; }
	void SetUserData(void* data) { m_userData = data; }

	float32 GetFriction() const { return m_friction; }
	float32 GetRestitution() const { return m_restitution; }
	float32 GetDensity() const { return m_density; }

	//! True when the point (world frame) is inside the shape placed by xf.
	bool TestPoint(const b2XForm& xf, const b2Vec2& p) const;

	//! Where the segment, cut at maxLambda of its length, first enters the shape placed by xf: on a
	//! hit, lambda is that fraction and normal the outward normal there; a segment that starts inside
	//! answers e_startsInsideCollide with lambda 0. Non-finite input is a miss with a log line.
	b2SegmentCollide TestSegment(const b2XForm& xf, float32* lambda, b2Vec2* normal, const b2Segment& segment,
	                             float32 maxLambda) const;

	//! The shape's own box when placed by xf (no margin).
	virtual void ComputeAABB(b2AABB* aabb, const b2XForm& xf) const = 0;

	//! Mass properties from the shape's density, the inertia taken about the body's origin.
	virtual void ComputeMass(b2MassData* massData) const = 0;

protected:
	friend class CPairTracker;
	friend class CWorldCore;

	b2Shape() = default;
	virtual ~b2Shape() = default;
	b2Shape(const b2Shape&) = delete;
	b2Shape& operator=(const b2Shape&) = delete;

	void* m_native = nullptr;       // the library's fixture
	b2Body* m_body = nullptr;
	b2Shape* m_next = nullptr;
	void* m_userData = nullptr;
	SPairRecord* m_pairs = nullptr; // the pairs that name this shape
	b2FilterData m_filter = {0x0001, 0xFFFF, 0};
	float32 m_friction = 0.0f;
	float32 m_restitution = 0.0f;
	float32 m_density = 0.0f;
	b2ShapeType m_type = e_unknownShape;
	bool m_isSensor = false;
};

} // namespace physics

#endif
