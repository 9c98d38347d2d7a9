/*
 * Converts between screen positions and world rays, picks scene nodes by their bounding boxes, and
 * tests segments and moving ellipsoids against triangles. Picking turns a screen position or a
 * camera into a ray and walks down the node tree, handing the best candidate along by reference.
 * Triangle queries first size the shared buffer, let the selector fill it, and then test the
 * triangles one by one. An ellipsoid move is divided by its radius so that the body becomes a unit
 * sphere, runs once for the velocity and once for gravity, and is scaled back at the end.
 */
#include "lumora/scene/CSceneCollisionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lumora/core/CollisionMesh.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ITriangleSelector.h"
#include "lumora/scene/SViewVolume.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
using vec3 = core::vector3d<float>;

// The largest float, so the first real candidate wins its comparison. It serves for squared
// distances in the queries and for plain distances in the sweep.
constexpr float kNoHitDistance = std::numeric_limits<float>::max();
// Depths 0 to 5 do work and depth 6 returns at once, so one run makes at most six steps.
constexpr std::int32_t kMaxSlideDepth = 5;

vec3 normalizedOrZero(vec3 v)
{
	return v.normalize();
}

core::rect<std::int32_t> renderTargetRect(video::IVideoDriver* driver)
{
	const video::IRenderTarget* target = driver != nullptr ? driver->getCurrentRenderTarget() : nullptr;
	return target != nullptr ? target->getViewport() : core::rect<std::int32_t>();
}

// The root of a x² + b x + c = 0 strictly inside (0, limit), the smaller one first; false when
// there is none (a zero a has no sweep to solve).
bool lowestSweepRoot(float a, float b, float c, float limit, float& root)
{
	// Guards the divisions by 2a below.
	if (a == 0.0f)
		return false;
	// With a = 4, b = -10, c = 4 this is 100 - 64 = 36, which gives the roots 0.5 and 2; for a
	// limit of 1 the answer is 0.5.
	const float discriminant = b * b - 4.0f * a * c;
	if (discriminant < 0.0f)
		return false;
	const float s = std::sqrt(discriminant);
	float r1 = (-b - s) / (2.0f * a);
	float r2 = (-b + s) / (2.0f * a);
	// A negative a makes the root with minus s the larger one. The edge test passes such values,
	// so the order has to be restored here.
	if (r1 > r2)
		std::swap(r1, r2);
	if (r1 > 0.0f && r1 < limit)
	{
		root = r1;
		return true;
	}
	// Reached, for example, when the smaller root is negative because contact began before the
	// start of the sweep.
	if (r2 > 0.0f && r2 < limit)
	{
		root = r2;
		return true;
	}
	return false;
}

// All three vertices on the same outer side of the box on some axis.
bool triangleOutsideBox(const core::triangle3d<float>& t, const core::aabbox3d<float>& box)
{
	// A cheap rejection, not an exact test: a slanted triangle can pass it and still miss the box.
	// The comparisons are strict, so a triangle that only touches a face is kept.
	const vec3* p[3] = {&t.pointA, &t.pointB, &t.pointC};
	auto allBelow = [&](float vec3::*axis, float limit) {
		return (*p[0]).*axis < limit && (*p[1]).*axis < limit && (*p[2]).*axis < limit;
	};
	auto allAbove = [&](float vec3::*axis, float limit) {
		return (*p[0]).*axis > limit && (*p[1]).*axis > limit && (*p[2]).*axis > limit;
	};
	return allBelow(&vec3::X, box.MinEdge.X) || allBelow(&vec3::Y, box.MinEdge.Y) || allBelow(&vec3::Z, box.MinEdge.Z) ||
		   allAbove(&vec3::X, box.MaxEdge.X) || allAbove(&vec3::Y, box.MaxEdge.Y) || allAbove(&vec3::Z, box.MaxEdge.Z);
}
} // namespace

CSceneCollisionManager::CSceneCollisionManager(CSceneManager* manager, video::IVideoDriver* driver)
	: SceneManager(manager), Driver(driver)
{
	if (Driver != nullptr)
		Driver->grab();
}

CSceneCollisionManager::~CSceneCollisionManager()
{
	if (Driver != nullptr)
		Driver->drop();
}

// Can still return null when there is no scene manager or no active camera, so callers check the
// result.
ICameraSceneNode* CSceneCollisionManager::pickCamera(ICameraSceneNode* camera) const
{
	if (camera != nullptr || SceneManager == nullptr)
		return camera;
	return SceneManager->getActiveCamera();
}

// Does not enlarge the buffer. The caller must size Triangles beforehand, since an empty buffer
// gives a room of 0 and so no triangles.
std::int32_t CSceneCollisionManager::fetchTriangles(ITriangleSelector* selector, const core::aabbox3d<float>& box,
													const core::CMatrix4<float>* transform)
{
	std::int32_t count = 0;
	const auto room = static_cast<std::int32_t>(Triangles.size());
	selector->getTrianglesInBox(Triangles.data(), room, count, box, transform);
	// A selector that claims more than the room it was given must not make us read past it.
	return std::clamp(count, 0, room);
}

core::line3d<float> CSceneCollisionManager::getRayFromScreenCoordinates(const core::position2d<std::int32_t>& position,
																		ICameraSceneNode* camera)
{
	core::line3d<float> ray(0, 0, 0, 0, 0, 0);
	if (SceneManager == nullptr)
		return ray;
	camera = pickCamera(camera);
	if (camera == nullptr)
		return ray;
	const SViewVolume& volume = camera->getViewFrustum();
	// Three corners span the far rectangle, and a point on it is a + across * dx + down * dy.
	const vec3 a = volume.getFarCorner(SViewVolume::VF_TOP_PLANE, SViewVolume::VF_LEFT_PLANE);
	const vec3 b = volume.getFarCorner(SViewVolume::VF_TOP_PLANE, SViewVolume::VF_RIGHT_PLANE);
	const vec3 c = volume.getFarCorner(SViewVolume::VF_BOTTOM_PLANE, SViewVolume::VF_LEFT_PLANE);
	const vec3 across = b - a;
	const vec3 down = c - a;
	const core::rect<std::int32_t> area = renderTargetRect(Driver);
	// The position becomes a fraction of the target's width: 200 in a width of 800 gives 0.25.
	// Both sides are cast first, as an integer division would lose the fraction.
	const float dx = static_cast<float>(position.X) /
					 static_cast<float>(area.LowerRightCorner.X - area.UpperLeftCorner.X);
	const float dy = static_cast<float>(position.Y) /
					 static_cast<float>(area.LowerRightCorner.Y - area.UpperLeftCorner.Y);
	ray.start = volume.cameraPosition;
	// Moves the start from the centre by the same fractions that move the end, so dx = 0.25 shifts
	// it by a quarter of across to the left. The shifts cancel in end minus start, which keeps the
	// rays of an orthographic camera parallel.
	if (camera->isOrthographic())
		ray.start += across * (dx - 0.5f) + down * (dy - 0.5f);
	ray.end = a + across * dx + down * dy;
	return ray;
}

core::position2d<std::int32_t> CSceneCollisionManager::getScreenCoordinatesFrom3DPosition(const core::vector3d<float>& p,
																						  ICameraSceneNode* camera)
{
	if (SceneManager == nullptr || Driver == nullptr)
		return {-1000, -1000};
	camera = pickCamera(camera);
	if (camera == nullptr)
		return {-1000, -1000};
	const core::CMatrix4<float>& view = camera->getViewMatrix();
	const core::CMatrix4<float>& projection = camera->getProjectionMatrix();
	core::CMatrix4<float> m = projection;
	// The identity flags save a multiplication when one matrix has no effect. In the full product
	// the view is applied to the point first and the projection second.
	if (!view.getIdentityFlag())
		m = projection.getIdentityFlag() ? view : core::CMatrix4<float>::fullProduct(projection, view);
	const float w = m[3] * p.X + m[7] * p.Y + m[11] * p.Z + m[15];
	if (w < 0.0f)
		return {-10000, -10000};
	const core::rect<std::int32_t> area = renderTargetRect(Driver);
	const std::int32_t hw = (area.LowerRightCorner.X - area.UpperLeftCorner.X) / 2;
	const std::int32_t hh = (area.LowerRightCorner.Y - area.UpperLeftCorner.Y) / 2;
	// A w of exactly 0 passes the check above, so it is replaced by a factor of 1 to avoid
	// dividing by zero.
	const float k = w == 0.0f ? 1.0f : 1.0f / w;
	const float x = m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12];
	const float y = m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13];
	// Maps -1 to 1 onto the target, rounding to the nearest pixel. For 800 by 600 and a projected
	// (0.5, 0.5) the result is 400 + 200 = 600 and 300 - 150 = 150; y is subtracted because screen
	// rows grow downwards.
	return {hw + static_cast<std::int32_t>(std::floor(static_cast<float>(hw) * x * k + 0.5f)),
			hh - static_cast<std::int32_t>(std::floor(static_cast<float>(hh) * y * k + 0.5f))};
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromScreenCoordinatesBB(const core::position2d<std::int32_t>& position,
																		std::int32_t idMask, bool skipDebugObjects)
{
	const core::line3d<float> ray = getRayFromScreenCoordinates(position, nullptr);
	// The zero line means no camera or no scene manager. Returning here also guards the use of
	// SceneManager below.
	if (ray.start == ray.end)
		return nullptr;
	return getSceneNodeFromRayBB(ray, idMask, skipDebugObjects, SceneManager->getRootSceneNode());
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromRayBB(const core::line3d<float>& ray, std::int32_t idMask,
														  bool skipDebugObjects, ISceneNode* root)
{
	// The root itself is not a candidate, because the walk tests only the children of the node it
	// is given.
	float bestDistance = kNoHitDistance;
	ISceneNode* bestNode = nullptr;
	if (root == nullptr && SceneManager != nullptr)
		root = SceneManager->getRootSceneNode();
	if (root != nullptr)
		getPickedNodeBB(root, ray, idMask, skipDebugObjects, bestDistance, bestNode);
	return bestNode;
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromCameraBB(ICameraSceneNode* camera, std::int32_t idMask,
															 bool skipDebugObjects)
{
	if (camera == nullptr || SceneManager == nullptr)
		return nullptr;
	const vec3 start = camera->getAbsolutePosition();
	// The ray runs towards the target but is as long as the far value, however near or distant the
	// target is.
	const vec3 end = start + normalizedOrZero(camera->getTarget() - start) * camera->getFarValue();
	return getSceneNodeFromRayBB(core::line3d<float>(start, end), idMask, skipDebugObjects, SceneManager->getRootSceneNode());
}

void CSceneCollisionManager::getPickedNodeBB(ISceneNode* node, const core::line3d<float>& ray, std::int32_t idMask,
											 bool skipDebugObjects, float& bestDistance, ISceneNode*& bestNode)
{
	for (ISceneNode* child : node->getChildren())
	{
		if (!child->isVisible())
			continue;
		// One shared bit is enough: a mask of 6 accepts the ids 2 and 4 but not 1 or 8. An id of 0
		// fails with a nonzero mask.
		const bool candidate = (!skipDebugObjects || !child->isDebugObject()) &&
							   (idMask == 0 || (idMask & child->getID()) != 0);
		if (candidate)
		{
			core::CMatrix4<float> inverse;
			// A transformation without an inverse leaves out the node together with its children.
			if (!child->getAbsoluteTransformation().getInverse(inverse))
				continue;
			core::line3d<float> local;
			// With the ray in the node's own space, the box can be tested as an axis-aligned one
			// whatever the node's rotation.
			inverse.transformVect(local.start, ray.start);
			inverse.transformVect(local.end, ray.end);
			const core::aabbox3d<float>& box = child->getBoundingBox();
			float enter = 0.0f, exit = 1.0f;
			if (core::CollisionMesh::clipSegmentToBox(box, local, enter, exit))
			{
				const vec3 centre = box.getCenter();
				const vec3 half = box.getExtent() / 2.0f;
				// Candidates are ranked by their farthest corner, so a small box inside a large
				// one of the same transform can be picked. From (0, 0, -20), boxes at the origin
				// with half sizes 1 and 10 score 443 and 1100, and the small one wins.
				float farthest = 0.0f;
				for (int i = 0; i < 8; ++i)
				{
					// The bits of i choose the signs: i = 5 is binary 101 and gives +X, -Y, +Z.
					const vec3 corner(centre.X + ((i & 4) ? half.X : -half.X), centre.Y + ((i & 2) ? half.Y : -half.Y),
									  centre.Z + ((i & 1) ? half.Z : -half.Z));
					farthest = std::max(farthest, corner.getDistanceFromSQ(local.start));
				}
				if (bestDistance > farthest)
				{
					bestDistance = farthest;
					bestNode = child;
				}
			}
		}
		// Runs for nodes that failed the id or debug filter as well, so their children can still
		// be picked.
		getPickedNodeBB(child, ray, idMask, skipDebugObjects, bestDistance, bestNode);
	}
}

// Keeps the hit nearest to the segment's start. point and triangle are written only for a hit, so
// they keep their old values when the result is false.
bool CSceneCollisionManager::getCollisionPoint(const core::line3d<float>& segment, ITriangleSelector* selector,
											   core::vector3d<float>& point, core::triangle3d<float>& triangle)
{
	if (selector == nullptr)
		return false;
	// A negative total is raised to 0 before the cast, which would otherwise turn it into a huge
	// size.
	const auto total = static_cast<std::size_t>(std::max(selector->getTriangleTotal(), 0));
	if (Triangles.size() < total)
		Triangles.resize(total);
	core::aabbox3d<float> box(segment.start);
	box.addInternalPoint(segment.end);
	const std::int32_t count = fetchTriangles(selector, box, nullptr);

	const vec3 direction = normalizedOrZero(segment.getVector());
	const float lengthSq = segment.getLengthSQ();
	float nearest = kNoHitDistance;
	bool found = false;
	for (std::int32_t i = 0; i < count; ++i)
	{
		const core::triangle3d<float>& t = Triangles[i];
		if (triangleOutsideBox(t, box))
			continue;
		if (t.pointA.getDistanceFromSQ(segment.start) >= nearest && t.pointB.getDistanceFromSQ(segment.start) >= nearest &&
			t.pointC.getDistanceFromSQ(segment.start) >= nearest)
			continue;
		vec3 hit;
		if (!t.intersectPlaneWithLine(segment.start, direction, hit) || !t.containsPoint(hit))
			continue;
		const float distanceSq = hit.getDistanceFromSQ(segment.start);
		// The plane test works on the endless line, so both ends must be checked. On a segment of
		// length 10, a hit at 12 fails the first comparison with 144 against 100, and one at -2 is
		// 12 from the end and fails the second. Hits exactly on an end are refused too.
		if (distanceSq < lengthSq && hit.getDistanceFromSQ(segment.end) < lengthSq && distanceSq < nearest)
		{
			nearest = distanceSq;
			triangle = t;
			point = hit;
			found = true;
		}
	}
	return found;
}

core::vector3d<float> CSceneCollisionManager::getCollisionResultPosition(
	ITriangleSelector* selector, const core::vector3d<float>& position, const core::vector3d<float>& radius,
	const core::vector3d<float>& velocity, core::triangle3d<float>& triangle, bool& falling, float slidingSpeed,
	const core::vector3d<float>& gravity)
{
	return collideEllipsoidWithWorld(selector, position, radius, velocity, slidingSpeed, gravity, triangle, falling);
}

core::vector3d<float> CSceneCollisionManager::collideEllipsoidWithWorld(
	ITriangleSelector* selector, const core::vector3d<float>& position, const core::vector3d<float>& radius,
	const core::vector3d<float>& velocity, float slidingSpeed, const core::vector3d<float>& gravity,
	core::triangle3d<float>& triangle, bool& falling)
{
	// The radius is a divisor below, so a zero component has to return early; triangle and falling
	// are then left untouched.
	if (selector == nullptr || radius.X == 0.0f || radius.Y == 0.0f || radius.Z == 0.0f)
		return position;
	SCollisionData data;
	data.radius = radius;
	data.worldVelocity = velocity;
	data.worldPosition = position;
	data.nearestDistance = kNoHitDistance;
	data.selector = selector;
	data.slidingSpeed = slidingSpeed;
	data.triangleHits = 0;

	vec3 p = collideWithWorld(0, data, position / radius, velocity / radius);
	falling = false;
	if (gravity != vec3(0, 0, 0))
	{
		// Gravity starts where the velocity run ended. The world position must follow, as the
		// triangle box is built from it, and the counter restarts so that falling depends on the
		// gravity run alone.
		data.worldPosition = p * radius;
		data.worldVelocity = gravity;
		data.triangleHits = 0;
		p = collideWithWorld(0, data, p, gravity / radius);
		falling = data.triangleHits == 0;
	}
	if (data.triangleHits != 0)
	{
		// The stored triangle is in ellipsoid space and has to be scaled back. With gravity in
		// use, only a hit of the gravity run reaches this point.
		triangle = data.intersectionTriangle;
		triangle.pointA *= radius;
		triangle.pointB *= radius;
		triangle.pointC *= radius;
	}
	return p * radius;
}

core::vector3d<float> CSceneCollisionManager::collideWithWorld(std::int32_t depth, SCollisionData& data,
															   core::vector3d<float> position, core::vector3d<float> velocity)
{
	if (depth > kMaxSlideDepth)
		return position;
	const float veryClose = data.slidingSpeed;
	// The same data object passes through the recursion, so the results of the previous step must
	// be cleared before the triangles are tested.
	data.velocity = velocity;
	data.unitVelocity = normalizedOrZero(velocity);
	data.basePoint = position;
	data.collisionFound = false;
	data.nearestDistance = kNoHitDistance;

	// The box is in world units and covers the move plus the radius on each side. The recursion
	// does not change these world values, so its steps ask for the same box.
	core::aabbox3d<float> box(data.worldPosition);
	box.addInternalPoint(data.worldPosition + data.worldVelocity);
	box.MinEdge -= data.radius;
	box.MaxEdge += data.radius;
	Triangles.resize(static_cast<std::size_t>(std::max(data.selector->getTriangleTotal(), 0)));
	core::CMatrix4<float> scale;
	// Dividing by the radius brings the world triangles into the space of the unit sphere. The
	// identity flag is cleared because the matrix now holds a scale.
	scale[0] = 1.0f / data.radius.X;
	scale[5] = 1.0f / data.radius.Y;
	scale[10] = 1.0f / data.radius.Z;
	scale[15] = 1.0f;
	scale.setIdentityFlag(false);
	const std::int32_t count = fetchTriangles(data.selector, box, &scale);
	for (std::int32_t i = 0; i < count; ++i)
		testTriangleIntersection(data, Triangles[i]);

	if (!data.collisionFound)
		return position + velocity;

	const vec3 destination = position + velocity;
	vec3 newBase = position;
	// Stops short of the contact: with a nearest distance of 3 and a gap of 0.5 the sphere
	// advances 2.5. The contact point is pulled back by the same gap, so the normal computed next
	// keeps its direction.
	if (data.nearestDistance >= veryClose)
	{
		vec3 w = data.unitVelocity * (data.nearestDistance - veryClose);
		newBase = data.basePoint + w;
		data.intersectionPoint -= normalizedOrZero(w) * veryClose;
	}
	// The rest of the move is projected onto the plane through the contact point. With contact (0,
	// 0, 0), centre (0, 1, 0) and destination (3, -2, 0), the offset is -2 and the slide goes on
	// with the velocity (3, 0, 0).
	const vec3 normal = normalizedOrZero(newBase - data.intersectionPoint);
	const float offset = normal.dotProduct(destination) - normal.dotProduct(data.intersectionPoint);
	const vec3 newDestination = destination - normal * offset;
	const vec3 newVelocity = newDestination - data.intersectionPoint;
	if (newVelocity.getLength() < veryClose)
		return newBase;
	return collideWithWorld(depth + 1, data, newBase, newVelocity);
}

void CSceneCollisionManager::testTriangleIntersection(SCollisionData& data, const core::triangle3d<float>& triangle)
{
	const vec3& p1 = triangle.pointA;
	const vec3& p2 = triangle.pointB;
	const vec3& p3 = triangle.pointC;
	const vec3& base = data.basePoint;
	const vec3& v = data.velocity;
	const float velocitySq = v.getLengthSQ();

	const vec3 n = normalizedOrZero((p3 - p1).crossProduct(p2 - p1));
	// Ignores triangles whose normal points along the motion, so they block from one side only.
	if (n.dotProduct(data.unitVelocity) > 0.0f)
		return;
	const float s = n.dotProduct(base) - n.dotProduct(p1);
	const float q = n.dotProduct(v);

	bool hit = false;
	float t = 1.0f;
	vec3 point;
	// Motion parallel to the plane touches it only if the centre is nearer than 1. The face test
	// is then skipped, and the vertices and edges decide.
	if (std::fabs(q) <= 0.000001f)
	{
		if (std::fabs(s) >= 1.0f)
			return;
	}
	else
	{
		// The times at which the centre is at distance -1 and +1 from the plane. For s = 3 and q =
		// -4 they are 1 and 0.5, so after the swap contact lasts from 0.5 to 1.
		float t0 = (-1.0f - s) / q;
		float t1 = (1.0f - s) / q;
		if (t0 > t1)
			std::swap(t0, t1);
		if (t0 > 1.0f || t1 < 0.0f)
			return;
		t0 = std::clamp(t0, 0.0f, 1.0f);
		const vec3 c = base - n + v * t0;
		const vec3 e1 = p2 - p1, e2 = p3 - p1, r = c - p1;
		const float d11 = e1.dotProduct(e1), d12 = e1.dotProduct(e2), d22 = e2.dotProduct(e2);
		const float re1 = r.dotProduct(e1), re2 = r.dotProduct(e2);
		// An inside test without a division. For unit edges at a right angle and r = (0.25, 0.25,
		// 0), alpha and beta are 0.25 and gamma is -0.5, which is inside; a gamma of 0 lies on the
		// outer edge and is left to the edge test.
		const float alpha = re1 * d22 - re2 * d12;
		const float beta = re2 * d11 - re1 * d12;
		const float gamma = alpha + beta - (d11 * d22 - d12 * d12);
		if (std::signbit(gamma) && !std::signbit(alpha) && !std::signbit(beta))
		{
			hit = true;
			t = t0;
			point = c;
		}
	}

	if (!hit)
	{
		for (const vec3* p : {&p1, &p2, &p3})
		{
			float root = 0.0f;
			// Solves for the moment the centre is exactly 1 from the vertex. With the centre at
			// the origin, velocity (4, 0, 0) and the vertex at (3, 0, 0), the values 16, -24 and 8
			// give 0.5, when the centre is at x = 2.
			if (lowestSweepRoot(velocitySq, 2.0f * v.dotProduct(base - *p), p->getDistanceFromSQ(base) - 1.0f, 1.0f, root))
			{
				hit = true;
				t = root;
				point = *p;
				break;
			}
		}
		const vec3* edges[3][2] = {{&p1, &p2}, {&p2, &p3}, {&p3, &p1}};
		for (const auto& edge : edges)
		{
			const vec3 e = *edge[1] - *edge[0];
			const vec3 g = *edge[0] - base;
			const float ee = e.getLengthSQ(), ev = e.dotProduct(v), eg = e.dotProduct(g);
			float root = 0.0f;
			// A zero-length edge would make the division by ee fail. The limit is t, so an edge
			// counts only if it is met earlier than the contact found so far.
			if (ee == 0.0f ||
				!lowestSweepRoot(ev * ev - ee * velocitySq, 2.0f * ee * v.dotProduct(g) - 2.0f * ev * eg,
							ee * (1.0f - g.getLengthSQ()) + eg * eg, t, root))
				continue;
			// The root belongs to the endless line through the edge; f tells where along it the
			// contact lies, and values outside 0 to 1 are beyond the ends.
			const float f = (ev * root - eg) / ee;
			if (f >= 0.0f && f <= 1.0f)
			{
				hit = true;
				t = root;
				point = *edge[0] + e * f;
			}
		}
	}
	if (!hit)
		return;
	// Turns the fraction of the move into a length in ellipsoid space, so a speed of 4 at t = 0.5
	// gives 2. On equal distances the earlier triangle stays.
	const float distance = std::sqrt(velocitySq) * t;
	if (!data.collisionFound || distance < data.nearestDistance)
	{
		data.nearestDistance = distance;
		data.intersectionPoint = point;
		data.intersectionTriangle = triangle;
		data.collisionFound = true;
		++data.triangleHits;
	}
}

} // namespace scene
} // namespace lumora
