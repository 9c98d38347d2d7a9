#ifndef VECTA_SCENE_NODE_H
#define VECTA_SCENE_NODE_H

//! A movie shown on a flat surface of two triangles in the 3D scene: a touch becomes a position
//! on the movie by casting the camera's ray through it and intersecting the surface. Sprites
//! whose custom record holds one ask it for the mouse instead of the screen position.

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/line3d.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNode.h"
#include "vecta/point.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class character;
class player;

class scene_node : public lumora::scene::ISceneNode
{
public:
	//! Where a miss puts the mouse: far outside any movie.
	static constexpr float kMissed = -100000.0f;

	//! The surface's triangles (six points) in local coordinates, its vertices and the indices
	//! of the movie's origin corner, the corner at its right edge along the top and the corner
	//! at its bottom edge along the left; placement (null: this node) places it in the world.
	scene_node(player* shown, lumora::scene::ISceneNode* placement, const lumora::core::vector3d<float> triangles[6],
			   const lumora::core::vector3d<float>* vertices, int vertexCount, int origin, int right, int bottom);
	//! The usual surface: the quad of the four corners in the order origin, right, bottom, far.
	static scene_node* create_quad(player* shown, lumora::scene::ISceneNode* placement,
								   const lumora::core::vector3d<float> corners[4]);

	//! Whether the segment hits the surface, and where as fractions of the movie's width and height.
	bool get_collision_uv(const lumora::core::line3d<float>& ray, point& uv) const;
	//! Recomputes the mapped mouse when the touch or the surface moved.
	void update_inverse_transform();
	//! The mapped mouse in movie pixels.
	void get_world_mouse(int& x, int& y);
	//! The mapped mouse in twips in the coordinates of the character's parent.
	void get_local_mouse(character* ch, float& x, float& y);
	const point& get_mapped_mouse() const { return MappedMouse; }

	void render(void*) override {}
	const lumora::core::aabbox3d<float>& getBoundingBox() const override { return Box; }

protected:
	//! The ray from the active camera through the screen position, from the collision manager of
	//! this node's scene (or the placing node's); false without a scene, camera or answer (the
	//! mouse is then a miss).
	virtual bool get_camera_ray(int x, int y, lumora::core::line3d<float>& ray);

private:
	const lumora::core::CMatrix4<float>& placementTransform() const;

	lumora::scene::ISceneNode* Placement;
	lumora::core::vector3d<float> Triangles[6];
	lumora::core::vector3d<float> Vertices[4];
	int Origin, Right, Bottom;
	lumora::core::CMatrix4<float> LastTransform;
	bool HasLast = false;
	player* Shown;
	int LastScreenX = 0;
	int LastScreenY = 0;
	point MappedMouse = point(kMissed, kMissed);
	lumora::core::aabbox3d<float> Box;
};

} // namespace vecta

#endif
