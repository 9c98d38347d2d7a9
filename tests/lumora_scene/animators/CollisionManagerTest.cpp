// Picking rays, screen projection, box picking, segment hits and ellipsoid slides of the scene's
// collision manager, on a recording driver of 480 x 320 and triangle lists made in the tests.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/TriangleListSelector.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CameraMatrices.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora_scene/SceneTestSupport.h"

namespace collisionmanagertest
{
using lumora::core::line3d;
using lumora::core::position2d;
using lumora::core::triangle3d;
using lumora::core::vector3d;
using lumora::scene::CCameraSceneNode;
using lumora::scene::CSceneCollisionManager;
using lumora::scene::ISceneNode;
using vec3 = vector3d<float>;

class CollisionManagerTest : public ::testing::Test
{
protected:
	CollisionManagerTest() : collisions(fixture.manager->getSceneCollisionManager()) {}

	//! A camera at the position looking at the target, active and with its matrices built.
	CCameraSceneNode* addCamera(const vec3& position, const vec3& target)
	{
		auto* camera = new CCameraSceneNode(-1, position, target);
		fixture.manager->getRootSceneNode()->addChild(camera);
		fixture.manager->setActiveCamera(camera);
		camera->drop();
		camera->updateAbsolutePosition(false);
		camera->recalculateMatrices();
		return camera;
	}

	//! A test node with a box of half size 1 at the position under parent (the root when null).
	scenetest::TestNode* addBox(const char* name, const vec3& position, ISceneNode* parent = nullptr)
	{
		scenetest::TestNode* node = fixture.add(name, lumora::scene::ESNRP_SOLID, nullptr, parent);
		node->setPosition(position);
		node->Box = lumora::core::aabbox3d<float>(-1, -1, -1, 1, 1, 1);
		return node;
	}

	ISceneNode* pick(std::int32_t mask = 0, bool skipDebug = false)
	{
		fixture.manager->getRootSceneNode()->updateAbsolutePosition(true);
		return collisions->getSceneNodeFromRayBB(line3d<float>(0, 0, -100, 0, 0, 100), mask, skipDebug);
	}

	scenetest::SceneFixture fixture;
	CSceneCollisionManager* collisions;
};

TEST_F(CollisionManagerTest, AScreenPointsRayProjectsBackOntoThatPoint)
{
	addCamera({0, 0, -50}, {0, 0, 0});
	const position2d<std::int32_t> points[] = {{240, 160}, {0, 0}, {479, 319}, {100, 250}, {400, 20}};
	for (const auto& point : points)
	{
		const line3d<float> ray = collisions->getRayFromScreenCoordinates(point);
		for (const float along : {0.01f, 0.5f, 1.0f})
		{
			const vec3 onRay = ray.start + ray.getVector() * along;
			const position2d<std::int32_t> back = collisions->getScreenCoordinatesFrom3DPosition(onRay);
			EXPECT_NEAR(point.X, back.X, 1) << point.X << "," << point.Y << " at " << along;
			EXPECT_NEAR(point.Y, back.Y, 1) << point.X << "," << point.Y << " at " << along;
		}
	}
	// The centre of the screen looks straight down the view axis.
	const line3d<float> centre = collisions->getRayFromScreenCoordinates({240, 160});
	EXPECT_TRUE(centre.start.equals(vec3(0, 0, -50)));
	EXPECT_NEAR(0.0f, centre.end.X, 0.01f);
	EXPECT_NEAR(0.0f, centre.end.Y, 0.01f);
}

TEST_F(CollisionManagerTest, AViewportAwayFromTheOriginIsDividedByItsSizeOnly)
{
	addCamera({0, 0, -50}, {0, 0, 0});
	lumora::video::IRenderTarget* target = fixture.driver->getCurrentRenderTarget();
	ASSERT_NE(nullptr, target);
	target->setViewport(lumora::core::rect<std::int32_t>(100, 50, 400, 300));
	// 150 / 300 and 125 / 250: the middle of the view, though the viewport's middle is elsewhere.
	const line3d<float> ray = collisions->getRayFromScreenCoordinates({150, 125});
	EXPECT_NEAR(0.0f, ray.end.X, 0.01f);
	EXPECT_NEAR(0.0f, ray.end.Y, 0.01f);
	EXPECT_EQ(position2d<std::int32_t>(150, 125), collisions->getScreenCoordinatesFrom3DPosition({0, 0, 0}));
}

TEST_F(CollisionManagerTest, ScreenPositionsHaveSentinelsForNoCameraAndForPointsBehindIt)
{
	EXPECT_EQ(position2d<std::int32_t>(-1000, -1000), collisions->getScreenCoordinatesFrom3DPosition({0, 0, 0}));
	EXPECT_EQ(line3d<float>(0, 0, 0, 0, 0, 0), collisions->getRayFromScreenCoordinates({10, 10}));
	EXPECT_EQ(nullptr, collisions->getSceneNodeFromScreenCoordinatesBB({10, 10}));

	CCameraSceneNode* camera = addCamera({0, 0, -50}, {0, 0, 0});
	EXPECT_EQ(position2d<std::int32_t>(-10000, -10000), collisions->getScreenCoordinatesFrom3DPosition({0, 0, -60}));

	// A point in the camera's own plane has w = 0 and is projected with k = 1.
	const vec3 inPlane(3, 2, -50);
	const auto& m = camera->getViewFrustum().Matrices[lumora::scene::SViewVolume::EM_VIEW_PROJECTION];
	ASSERT_NEAR(0.0f, m[3] * inPlane.X + m[7] * inPlane.Y + m[11] * inPlane.Z + m[15], 1e-4f);
	const float x = m[0] * inPlane.X + m[4] * inPlane.Y + m[8] * inPlane.Z + m[12];
	const float y = m[1] * inPlane.X + m[5] * inPlane.Y + m[9] * inPlane.Z + m[13];
	EXPECT_EQ(position2d<std::int32_t>(240 + static_cast<int>(std::floor(240 * x + 0.5f)),
									   160 - static_cast<int>(std::floor(160 * y + 0.5f))),
			  collisions->getScreenCoordinatesFrom3DPosition(inPlane));
}

TEST_F(CollisionManagerTest, AnOrthographicRayStartsOnTheNearRectangleAndRunsAlongTheView)
{
	CCameraSceneNode* camera = addCamera({0, 0, -50}, {0, 0, 0});
	camera->setProjectionMatrix(lumora::scene::buildProjectionMatrixOrtho(10.0f, 1.5f, 1.0f, 100.0f), true);
	camera->recalculateMatrices();
	const line3d<float> centre = collisions->getRayFromScreenCoordinates({240, 160});
	const line3d<float> corner = collisions->getRayFromScreenCoordinates({0, 0});
	EXPECT_TRUE(centre.start.equals(vec3(0, 0, -50), 1e-3f));
	// The top-left corner of the screen starts 15 units to the side and 10 up, in the camera plane.
	EXPECT_NEAR(15.0f, std::fabs(corner.start.X), 1e-3f);
	EXPECT_NEAR(10.0f, corner.start.Y, 1e-3f);
	EXPECT_NEAR(-50.0f, corner.start.Z, 1e-3f);
	for (const line3d<float>& ray : {centre, corner})
	{
		const vec3 direction = ray.getVector();
		EXPECT_NEAR(0.0f, direction.X, 1e-3f);
		EXPECT_NEAR(0.0f, direction.Y, 1e-3f);
		EXPECT_NEAR(100.0f, direction.Z, 1e-2f);
	}
}

TEST_F(CollisionManagerTest, BoxPickingTakesTheNearestVisibleCandidate)
{
	scenetest::TestNode* near = addBox("near", {0, 0, 0});
	scenetest::TestNode* far = addBox("far", {0, 0, 50});
	addBox("aside", {10, 0, -50});
	EXPECT_EQ(near, pick());

	near->setVisible(false);
	EXPECT_EQ(far, pick());

	// An invisible parent hides its children; a visible non-candidate still leads to them.
	scenetest::TestNode* child = addBox("child", {0, 0, -80}, near);
	EXPECT_EQ(far, pick());
	near->setVisible(true);
	EXPECT_EQ(child, pick());

	near->setID(1);
	child->setID(2);
	far->setID(4);
	EXPECT_EQ(child, pick(2));
	EXPECT_EQ(far, pick(4));
	EXPECT_EQ(near, pick(1));

	child->setIsDebugObject(true);
	EXPECT_EQ(child, pick());
	EXPECT_EQ(near, pick(0, true));
}

TEST_F(CollisionManagerTest, TheScreenAndTheCameraPickWhatTheyLookAt)
{
	CCameraSceneNode* camera = addCamera({0, 0, -50}, {0, 0, 0});
	scenetest::TestNode* middle = addBox("middle", {0, 0, 0});
	scenetest::TestNode* above = addBox("above", {0, 20, 0});
	fixture.manager->getRootSceneNode()->updateAbsolutePosition(true);
	EXPECT_EQ(middle, collisions->getSceneNodeFromScreenCoordinatesBB({240, 160}));
	const position2d<std::int32_t> aboveOnScreen = collisions->getScreenCoordinatesFrom3DPosition({0, 20, 0});
	EXPECT_LT(aboveOnScreen.Y, 160);
	EXPECT_EQ(above, collisions->getSceneNodeFromScreenCoordinatesBB(aboveOnScreen));
	EXPECT_EQ(middle, collisions->getSceneNodeFromCameraBB(camera));
	EXPECT_EQ(nullptr, collisions->getSceneNodeFromCameraBB(nullptr));
}

TEST_F(CollisionManagerTest, ANodeWithoutAnInverseHidesItsWholeSubtree)
{
	scenetest::TestNode* flat = addBox("flat", {0, 0, 0});
	flat->setScale({0, 0, 0});
	addBox("child", {0, 0, 0}, flat);
	scenetest::TestNode* far = addBox("far", {0, 0, 50});
	EXPECT_EQ(far, pick());
}

TEST_F(CollisionManagerTest, TheNearestTriangleOnTheSegmentWins)
{
	TriangleListSelector selector;
	auto wallAt = [](float z) { return triangle3d<float>(vec3(-10, -10, z), vec3(10, -10, z), vec3(0, 10, z)); };
	selector.Triangles = {wallAt(30), wallAt(10), wallAt(20), wallAt(60)};
	vec3 point;
	triangle3d<float> hit;
	ASSERT_TRUE(collisions->getCollisionPoint(line3d<float>(0, 0, 0, 0, 0, 50), &selector, point, hit));
	EXPECT_TRUE(point.equals(vec3(0, 0, 10)));
	EXPECT_EQ(wallAt(10), hit);

	EXPECT_FALSE(collisions->getCollisionPoint(line3d<float>(0, 0, 0, 0, 0, 5), &selector, point, hit));
	EXPECT_FALSE(collisions->getCollisionPoint(line3d<float>(0, 0, 0, 0, 0, 50), nullptr, point, hit));

	// A selector that reports more than it was given room for is read only up to the room.
	selector.ExtraCount = 1000;
	ASSERT_TRUE(collisions->getCollisionPoint(line3d<float>(0, 0, 0, 0, 0, 50), &selector, point, hit));
	EXPECT_TRUE(point.equals(vec3(0, 0, 10)));
	EXPECT_EQ(4u, collisions->getTriangleBufferSize());
}

//! A box room -100..100 in x and z, floor at y 0, ceiling at 200, every face looking inside.
void buildBoxRoom(TriangleListSelector& room)
{
	const vec3 inside(0, 100, 0);
	room.addQuad({-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}, inside);
	room.addQuad({-100, 200, -100}, {100, 200, -100}, {100, 200, 100}, {-100, 200, 100}, inside);
	room.addQuad({100, 0, -100}, {100, 200, -100}, {100, 200, 100}, {100, 0, 100}, inside);
	room.addQuad({-100, 0, -100}, {-100, 200, -100}, {-100, 200, 100}, {-100, 0, 100}, inside);
	room.addQuad({-100, 0, 100}, {100, 0, 100}, {100, 200, 100}, {-100, 200, 100}, inside);
	room.addQuad({-100, 0, -100}, {100, 0, -100}, {100, 200, -100}, {-100, 200, -100}, inside);
}

struct SlideResult
{
	vec3 position;
	bool falling = true;
	triangle3d<float> triangle;
};

SlideResult slide(CSceneCollisionManager* collisions, TriangleListSelector& world, const vec3& from, const vec3& radius,
				  const vec3& velocity, const vec3& gravity)
{
	SlideResult r;
	r.position = collisions->getCollisionResultPosition(&world, from, radius, velocity, r.triangle, r.falling, 0.0005f, gravity);
	return r;
}

TEST_F(CollisionManagerTest, AnEllipsoidSlidesAlongTheWallItRunsInto)
{
	TriangleListSelector room;
	buildBoxRoom(room);
	const SlideResult r = slide(collisions, room, {80, 50, 0}, {10, 10, 10}, {40, 0, 40}, {0, 0, 0});
	EXPECT_NEAR(90.0f, r.position.X, 0.05f);
	EXPECT_NEAR(50.0f, r.position.Y, 1e-3f);
	EXPECT_NEAR(40.0f, r.position.Z, 0.05f);
	EXPECT_FALSE(r.falling);
	// The triangle hit comes back in world units: one of the wall at x = 100.
	EXPECT_FLOAT_EQ(100.0f, r.triangle.pointA.X);
	EXPECT_FLOAT_EQ(100.0f, r.triangle.pointB.X);

	// Free of walls it moves the whole way.
	EXPECT_TRUE(slide(collisions, room, {0, 50, 0}, {10, 10, 10}, {20, 0, -30}, {0, 0, 0}).position.equals({20, 50, -30}, 1e-3f));
}

TEST_F(CollisionManagerTest, FallingIsReportedOnlyWhenTheGravityPassHitsNothing)
{
	TriangleListSelector room;
	buildBoxRoom(room);
	const vec3 radius(10, 20, 10);
	const SlideResult standing = slide(collisions, room, {0, 20.01f, 0}, radius, {5, 0, 0}, {0, -1, 0});
	EXPECT_FALSE(standing.falling);
	EXPECT_NEAR(20.0f, standing.position.Y, 0.05f);
	EXPECT_NEAR(5.0f, standing.position.X, 1e-3f);

	const SlideResult midair = slide(collisions, room, {0, 100, 0}, radius, {5, 0, 0}, {0, -1, 0});
	EXPECT_TRUE(midair.falling);
	EXPECT_TRUE(midair.position.equals({5, 99, 0}, 1e-3f));

	const SlideResult weightless = slide(collisions, room, {0, 100, 0}, radius, {5, 0, 0}, {0, 0, 0});
	EXPECT_FALSE(weightless.falling);
}

TEST_F(CollisionManagerTest, AZeroRadiusOrNoWorldLeavesThePositionAsItWas)
{
	TriangleListSelector room;
	buildBoxRoom(room);
	SlideResult r;
	r.falling = true;
	for (const vec3& radius : {vec3(0, 10, 10), vec3(10, 0, 10), vec3(10, 10, 0)})
	{
		EXPECT_EQ(vec3(0, 50, 0), collisions->getCollisionResultPosition(&room, {0, 50, 0}, radius, {500, 0, 0}, r.triangle,
																		 r.falling, 0.0005f, {0, -1, 0}));
	}
	EXPECT_EQ(vec3(0, 50, 0), collisions->getCollisionResultPosition(nullptr, {0, 50, 0}, {1, 1, 1}, {500, 0, 0}, r.triangle,
																	 r.falling, 0.0005f, {0, -1, 0}));
	EXPECT_TRUE(r.falling);
	EXPECT_EQ(0, room.Queries);
}

TEST_F(CollisionManagerTest, AWallRunAlongWithinOneRadiusStillStopsTheEllipsoidAtItsEdge)
{
	// A wall in the plane x = 100 from z = 20 on; the sphere's centre runs 5 from that plane, so
	// the sphere cuts the plane, meets the wall's upright edge and slides off it, away from the wall.
	TriangleListSelector wall;
	wall.addQuad({100, 0, 20}, {100, 100, 20}, {100, 100, 200}, {100, 0, 200}, {0, 50, 100});
	const SlideResult r = slide(collisions, wall, {95, 50, 0}, {10, 10, 10}, {0, 0, 50}, {0, 0, 0});
	EXPECT_LT(r.position.X, 90.0f);
	EXPECT_LT(r.position.Z, 50.0f);
	EXPECT_FLOAT_EQ(100.0f, r.triangle.pointA.X);
}

TEST_F(CollisionManagerTest, ASlideStopsAfterTheSixthStep)
{
	// A narrow wedge opening towards -x: every slide along one side runs into the other.
	TriangleListSelector wedge;
	const float angle = 10.0f * 3.14159265f / 180.0f;
	const vec3 apexLow(100, 0, 0), apexHigh(100, 100, 0);
	const vec3 side1(100 - 300 * std::cos(angle), 0, 300 * std::sin(angle));
	const vec3 side2(100 - 300 * std::cos(angle), 0, -300 * std::sin(angle));
	wedge.addQuad(apexLow, apexHigh, side1 + vec3(0, 100, 0), side1, {0, 50, 0});
	wedge.addQuad(apexLow, apexHigh, side2 + vec3(0, 100, 0), side2, {0, 50, 0});
	const SlideResult r = slide(collisions, wedge, {0, 50, 1}, {5, 5, 5}, {1000, 0, 0}, {0, 0, 0});
	EXPECT_EQ(6, wedge.Queries);
	EXPECT_LT(r.position.X, 100.0f);

	// Past depth 5 a step does nothing at all.
	CSceneCollisionManager::SCollisionData data;
	data.radius = vec3(5, 5, 5);
	data.selector = &wedge;
	EXPECT_EQ(vec3(1, 2, 3), collisions->collideWithWorld(6, data, {1, 2, 3}, {100, 0, 0}));
	EXPECT_EQ(6, wedge.Queries);
}

} // namespace collisionmanagertest
