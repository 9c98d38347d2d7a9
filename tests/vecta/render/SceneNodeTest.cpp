// The movie surface in the 3D scene, with the camera ray handed in: misses, the corners, a
// placed surface, and which of the two triangles wins when both are hit.
#include <gtest/gtest.h>

#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "vecta/scene_node.h"

namespace scene_node_test
{
namespace lc = lumora::core;
using vec = lc::vector3d<float>;

//! A segment from z = 5 down to z = -5 through (x, y).
lc::line3d<float> down(float x, float y)
{
	return lc::line3d<float>(x, y, 5.0f, x, y, -5.0f);
}

struct SceneNodeTest : ::testing::Test
{
	SceneNodeTest()
	{
		const vec corners[4] = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0}};
		node = vecta::scene_node::create_quad(nullptr, nullptr, corners);
	}
	~SceneNodeTest() override { node->drop(); }
	vecta::scene_node* node;
};

TEST_F(SceneNodeTest, RaysMapToFractionsOfTheMovieAndMissesToNothing)
{
	struct Case
	{
		lc::line3d<float> ray;
		bool hit;
		float u, v;
	};
	const Case cases[] = {
		{down(0, 0), true, 0, 0},         // the origin corner
		{down(4, 2), true, 1, 1},         // the far corner: the whole display size
		{down(1, 0.5f), true, 0.25f, 0.25f},
		{down(3, 1.5f), true, 0.75f, 0.75f},
		{down(5, 1), false, 0, 0},        // beside the surface
		{lc::line3d<float>(1, 1, 5, 1, 1, 1), false, 0, 0}, // ends before reaching it
		{lc::line3d<float>(1, 1, 5, 1, 1, 5), false, 0, 0}, // no length
	};
	for (const Case& c : cases)
	{
		vecta::point uv(-7, -7);
		const bool hit = node->get_collision_uv(c.ray, uv);
		EXPECT_EQ(hit, c.hit) << c.ray.start.X << ", " << c.ray.start.Y;
		if (hit && c.hit)
		{
			EXPECT_NEAR(uv.m_x, c.u, 1e-5f);
			EXPECT_NEAR(uv.m_y, c.v, 1e-5f);
		}
	}
	EXPECT_EQ(node->get_mapped_mouse().m_x, vecta::scene_node::kMissed) << "no touch mapped yet";
}

TEST_F(SceneNodeTest, APlacedSurfaceIsHitWhereItWasMovedTo)
{
	auto* placement = new lumora::scene::CEmptySceneNode(-1);
	placement->setPosition(vec(10, 0, 0));
	placement->updateAbsolutePosition(false);
	const vec corners[4] = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0}};
	vecta::scene_node* placed = vecta::scene_node::create_quad(nullptr, placement, corners);
	vecta::point uv;
	EXPECT_FALSE(placed->get_collision_uv(down(1, 1), uv));
	ASSERT_TRUE(placed->get_collision_uv(down(12, 1), uv));
	EXPECT_NEAR(uv.m_x, 0.5f, 1e-5f);
	EXPECT_NEAR(uv.m_y, 0.5f, 1e-5f);
	placed->drop();
	placement->drop();
}

TEST(SceneNodeTriangles, TheNearerOfTwoHitsWinsAndTheFirstAtEqualDistance)
{
	// Two overlapping triangles at z = 2 (the second) and z = 5 (the first); the movie spans
	// x and y 0..10. A slanted ray from the origin meets z = 2 at (2, 2) and z = 5 at (5, 5).
	const vec triangles[6] = {{0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {0, 0, 2}, {10, 0, 2}, {0, 10, 2}};
	const vec vertices[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
	auto* node = new vecta::scene_node(nullptr, nullptr, triangles, vertices, 3, 0, 1, 2);
	vecta::point uv;
	ASSERT_TRUE(node->get_collision_uv(lc::line3d<float>(0, 0, 0, 8, 8, 8), uv));
	EXPECT_NEAR(uv.m_x, 0.2f, 1e-5f) << "the nearer triangle's hit";
	EXPECT_NEAR(uv.m_y, 0.2f, 1e-5f);
	node->drop();

	// A quad hit on its diagonal: both triangles at the same point.
	const vec corners[4] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}};
	vecta::scene_node* quad = vecta::scene_node::create_quad(nullptr, nullptr, corners);
	ASSERT_TRUE(quad->get_collision_uv(down(2, 2), uv));
	EXPECT_NEAR(uv.m_x, 0.5f, 1e-5f);
	EXPECT_NEAR(uv.m_y, 0.5f, 1e-5f);
	quad->drop();
}

//! The surface with its camera ray open to the test.
class RayNode : public vecta::scene_node
{
public:
	explicit RayNode(const vec corners[4])
		: scene_node(nullptr, nullptr, quadTriangles(corners), corners, 4, 0, 1, 2)
	{
	}
	using scene_node::get_camera_ray;

private:
	static const vec* quadTriangles(const vec corners[4])
	{
		static vec t[6];
		const int order[6] = {0, 1, 2, 2, 1, 3};
		for (int i = 0; i < 6; ++i)
			t[i] = corners[order[i]];
		return t;
	}
};

// The ray comes from the active camera of the surface's scene, through its collision manager.
TEST(SceneNodeCamera, TheRayIsTheSceneCamerasThroughTheScreenPosition)
{
	auto* driver = new RecordingDriver({480, 320});
	auto* scene = new lumora::scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	const vec corners[4] = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0}};
	auto* node = new RayNode(corners);
	lc::line3d<float> ray;
	EXPECT_FALSE(node->get_camera_ray(240, 160, ray)) << "not in a scene";
	scene->getRootSceneNode()->addChild(node);
	node->updateAbsolutePosition(false);
	EXPECT_FALSE(node->get_camera_ray(240, 160, ray)) << "no camera";

	auto* camera = new lumora::scene::CCameraSceneNode(-1, vec(2, 1, -10), vec(2, 1, 0));
	scene->getRootSceneNode()->addChild(camera);
	scene->setActiveCamera(camera);
	camera->updateAbsolutePosition(false);
	camera->recalculateMatrices();
	ASSERT_TRUE(node->get_camera_ray(240, 160, ray));
	vecta::point uv;
	ASSERT_TRUE(node->get_collision_uv(ray, uv));
	EXPECT_NEAR(uv.m_x, 0.5f, 1e-3f);
	EXPECT_NEAR(uv.m_y, 0.5f, 1e-3f);
	ASSERT_TRUE(node->get_camera_ray(0, 0, ray));
	EXPECT_FALSE(node->get_collision_uv(ray, uv)) << "the screen's corner looks past the surface";

	camera->drop();
	node->drop();
	scene->drop();
	driver->drop();
}

} // namespace scene_node_test
