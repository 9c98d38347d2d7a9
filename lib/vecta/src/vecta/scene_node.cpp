/*
 * Maps the mouse onto a movie that lies on a flat surface in the 3D scene. Both mouse getters
 * first call update_inverse_transform, which casts the camera's ray through the screen position,
 * intersects the surface's two triangles in world space and leaves the result in MappedMouse. A
 * miss stores kMissed there, so callers receive far-off coordinates and no error. The screen
 * position and placement matrix of the last mapping are kept, and while both are unchanged the
 * stored result is reused.
 */
#include "vecta/scene_node.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "lumora/core/triangle3d.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CSceneManager.h"
#include "vecta/character.h"
#include "vecta/matrix.h"
#include "vecta/player.h"
#include "vecta/root.h"

namespace vecta
{

namespace lc = lumora::core;

scene_node::scene_node(player* shown, lumora::scene::ISceneNode* placement, const lc::vector3d<float> triangles[6],
					   const lc::vector3d<float>* vertices, int vertexCount, int origin, int right, int bottom)
	: Placement(placement), Origin(0), Right(0), Bottom(0), Shown(shown)
{
	for (int i = 0; i < 6; ++i)
		Triangles[i] = triangles[i];
	// The clamp keeps the copy inside the four slots of Vertices and is also the limit for the
	// corner indices below.
	const int count = std::clamp(vertexCount, 0, 4);
	for (int i = 0; i < count; ++i)
		Vertices[i] = vertices[i];
	// Corner indices outside the vertices fall back to the first one (a degenerate mapping).
	Origin = origin >= 0 && origin < count ? origin : 0;
	Right = right >= 0 && right < count ? right : 0;
	Bottom = bottom >= 0 && bottom < count ? bottom : 0;
	// The box starts at a point of the surface because adding points only grows it; any other
	// start would be enclosed too.
	Box.reset(Triangles[0]);
	for (const auto& p : Triangles)
		Box.addInternalPoint(p);
}

scene_node* scene_node::create_quad(player* shown, lumora::scene::ISceneNode* placement, const lc::vector3d<float> corners[4])
{
	// The second triangle runs 1, 3, 2 so that it winds the same way as 0, 1, 2 and shares the
	// diagonal between right and bottom.
	const lc::vector3d<float> triangles[6] = {corners[0], corners[1], corners[2], corners[1], corners[3], corners[2]};
	return new scene_node(shown, placement, triangles, corners, 4, 0, 1, 2);
}

const lc::CMatrix4<float>& scene_node::placementTransform() const
{
	return Placement ? Placement->getAbsoluteTransformation() : getAbsoluteTransformation();
}

bool scene_node::get_collision_uv(const lc::line3d<float>& ray, point& uv) const
{
	const lc::CMatrix4<float>& transform = placementTransform();
	lc::vector3d<float> world[6];
	for (int i = 0; i < 6; ++i)
		transform.transformVect(world[i], Triangles[i]);
	lc::vector3d<float> direction = ray.getVector();
	const float length = direction.getLength();
	// A ray of zero length keeps a zero direction, and the length tests below then reject every
	// point.
	if (length > 0.0f)
		direction /= length;
	const lc::vector3d<float> low(std::min(ray.start.X, ray.end.X), std::min(ray.start.Y, ray.end.Y),
								  std::min(ray.start.Z, ray.end.Z));
	const lc::vector3d<float> high(std::max(ray.start.X, ray.end.X), std::max(ray.start.Y, ray.end.Y),
								   std::max(ray.start.Z, ray.end.Z));
	float best = FLT_MAX;
	bool hit = false;
	lc::vector3d<float> bestPoint;
	for (int t = 0; t < 2; ++t)
	{
		const lc::vector3d<float>* p = world + 3 * t;
		bool outside = false;
		// A triangle whose corners all lie beyond the same side of the segment's bounding box
		// cannot be hit.
		for (int axis = 0; axis < 3 && !outside; ++axis)
		{
			const auto c = [axis](const lc::vector3d<float>& v) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; };
			const float lo = c(low), hi = c(high);
			outside = (c(p[0]) < lo && c(p[1]) < lo && c(p[2]) < lo) || (c(p[0]) > hi && c(p[1]) > hi && c(p[2]) > hi);
		}
		if (outside)
			continue;
		if (p[0].getDistanceFrom(ray.start) >= best && p[1].getDistanceFrom(ray.start) >= best &&
			p[2].getDistanceFrom(ray.start) >= best)
			continue;
		const lc::triangle3d<float> triangle(p[0], p[1], p[2]);
		lc::vector3d<float> point3;
		if (!triangle.intersectPlaneWithLine(ray.start, direction, point3) || !triangle.containsPoint(point3))
			continue;
		const float fromStart = point3.getDistanceFrom(ray.start);
		// The plane test works on the endless line, so the point must be nearer to both ends than
		// the segment is long. With length 10, a point 3 behind the start is 13 from the end and
		// is dropped. A hit exactly on either end is dropped as well, and the negated form also
		// rejects NaN.
		if (!(fromStart < length) || !(point3.getDistanceFrom(ray.end) < length))
			continue;
		if (fromStart < best)
		{
			best = fromStart;
			bestPoint = point3;
			hit = true;
		}
	}
	if (!hit)
		return false;
	// Vertices are in local coordinates, so the world hit has to be taken back through the
	// placement before it is measured.
	lc::vector3d<float> local = bestPoint;
	lc::CMatrix4<float> inverse;
	if (!transform.isIdentity() && transform.getInverse(inverse))
		inverse.transformVect(local, bestPoint);
	const lc::vector3d<float> o = Vertices[Origin];
	const lc::vector3d<float> across = Vertices[Right] - o, down = Vertices[Bottom] - o;
	const float acrossSq = across.getLengthSQ(), downSq = down.getLengthSQ();
	// Projecting on the edge and dividing by its squared length gives a fraction: 1 unit along an
	// edge 4 long is 4 / 16 = 0.25. An edge of zero length, as a fallback corner produces, gives 0
	// and avoids the division.
	uv.m_x = acrossSq > 0.0f ? (local - o).dotProduct(across) / acrossSq : 0.0f;
	uv.m_y = downSq > 0.0f ? (local - o).dotProduct(down) / downSq : 0.0f;
	return true;
}

bool scene_node::get_camera_ray(int x, int y, lc::line3d<float>& ray)
{
	// The surface's own scene, else the one of the node that places it.
	lumora::scene::CSceneManager* scene = getSceneManager();
	if (!scene && Placement)
		scene = Placement->getSceneManager();
	lumora::scene::CSceneCollisionManager* collisions = scene ? scene->getSceneCollisionManager() : nullptr;
	if (!collisions || !scene->getActiveCamera())
		return false;
	ray = collisions->getRayFromScreenCoordinates(lc::position2d<std::int32_t>(x, y), scene->getActiveCamera());
	// The zero line is the manager's "no answer".
	return !(ray.start == ray.end);
}

void scene_node::update_inverse_transform()
{
	// Without a root nothing is recomputed and MappedMouse keeps its last value, which is kMissed
	// at first.
	root* r = Shown ? Shown->get_root() : nullptr;
	if (!r)
		return;
	int x = 0, y = 0, buttons = 0;
	r->get_mouse_state(&x, &y, &buttons);
	const lc::CMatrix4<float>& transform = placementTransform();
	if (HasLast && x == LastScreenX && y == LastScreenY && transform == LastTransform)
		return;
	lc::line3d<float> ray;
	point uv;
	if (get_camera_ray(x, y, ray) && get_collision_uv(ray, uv))
	{
		int vx = 0, vy = 0, width = 0, height = 0;
		r->get_display_viewport(&vx, &vy, &width, &height);
		// The fractions are scaled to the viewport's size, so 0.25 of a width of 800 is 200, and
		// then converted in place to logical coordinates. The miss value skips this conversion.
		MappedMouse = point(uv.m_x * static_cast<float>(width), uv.m_y * static_cast<float>(height));
		r->screen_to_logical(MappedMouse);
	}
	else
		MappedMouse = point(kMissed, kMissed);
	// A miss is remembered too, so a still mouse off the surface does not cast a ray on each call.
	LastScreenX = x;
	LastScreenY = y;
	LastTransform = transform;
	HasLast = true;
}

void scene_node::get_world_mouse(int& x, int& y)
{
	update_inverse_transform();
	// The cast drops the fraction towards zero: 12.9 becomes 12 and -0.5 becomes 0.
	x = static_cast<int>(MappedMouse.m_x);
	y = static_cast<int>(MappedMouse.m_y);
}

void scene_node::get_local_mouse(character* ch, float& x, float& y)
{
	update_inverse_transform();
	// A pixel is 20 twips, so 3 pixels become 60. Without a character or a parent the result stays
	// in the movie's own twips.
	point p(MappedMouse.m_x * 20.0f, MappedMouse.m_y * 20.0f);
	if (ch && ch->get_parent())
	{
		matrix inverse;
		inverse.set_inverse(ch->get_parent()->get_world_matrix());
		point out;
		inverse.transform(&out, p);
		p = out;
	}
	x = p.m_x;
	y = p.m_y;
}

} // namespace vecta
