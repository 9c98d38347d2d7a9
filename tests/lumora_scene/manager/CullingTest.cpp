/*
 * Holds the scene manager's box culling to a table of boxes and to a slow reference that measures
 * a box's eight corners against the planes. Both tests use a camera whose frustum has round
 * numbers. Each row goes through the manager as a node and as a bare box, and the row's own flags
 * are then checked against the reference, so a wrong table entry fails too.
 */
#include <gtest/gtest.h>

#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/SFrustumBoxIntersector3.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;
using scenetest::SceneFixture;
using scenetest::TestNode;

namespace
{

// The reference: a plane culls when all eight corners lie strictly in front of it.
bool allCornersInFront(const core::aabbox3d<float>& box, const core::plane3d<float>& plane)
{
	core::vector3d<float> corners[8];
	box.getEdges(corners);
	for (const core::vector3d<float>& corner : corners)
	{
		// The positive side of a plane is the outside. A corner exactly on the plane, at distance
		// 0, keeps the box.
		if (plane.getDistanceTo(corner) <= 0.0f)
			return false;
	}
	return true;
}

bool anyPlaneCulls(const core::aabbox3d<float>& box, const SViewVolume& volume, std::initializer_list<int> planes)
{
	for (int p : planes)
	{
		if (allCornersInFront(box, volume.planes[p]))
			return true;
	}
	return false;
}

bool cornerTest(const core::aabbox3d<float>& box, const SViewVolume& volume, std::initializer_list<int> planes)
{
	return !box.intersectsWithBox(volume.boundingBox) || anyPlaneCulls(box, volume, planes);
}

struct CullCase
{
	const char* name;
	core::aabbox3d<float> box; // for onFarFace: only its x and y extents, z from the far face on
	bool box1, frustum2, three8; // culled by types 1, 2 and 8
	// The computed far face is only known to lie within 0.001 of 100, so such a row takes its z
	// from the volume at run time to touch it exactly.
	bool onFarFace = false;
};

// A camera at the origin looking along +z, 90 degrees, square, near 50 and far 100 (values whose
// planes come out exact): the frustum's box is (-100, -100, 0) to (100, 100, 100).
const CullCase kCases[] = {
	{"inside", {-1, -1, 49, 1, 1, 51}, false, false, false},
	{"touching the far face of the frustum box, inside the planes", {-1, -1, 0, 1, 1, 0}, false, false, false, true},
	{"touching a side face of the frustum box, outside a side plane", {100, -1, 90, 110, 1, 95}, false, true, true},
	{"beyond the frustum box", {200, 200, 200, 210, 210, 210}, true, true, true},
	{"outside a side plane only", {80, -1, 60, 90, 1, 70}, false, true, true},
	{"outside the top plane only", {-1, 80, 60, 1, 90, 70}, false, true, false},
	{"outside the bottom plane only", {-1, -90, 60, 1, -80, 70}, false, true, false},
	{"outside the near plane only", {-1, -1, 10, 1, 1, 20}, false, true, false},
};

struct CullingScene : SceneFixture
{
	CullingScene()
	{
		camera = new CCameraSceneNode(-1, {0, 0, 0}, {0, 0, 10});
		manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		// tan(45 degrees) = 1, so half the frustum's width equals the depth. At z 60 to 70 it
		// reaches at most x = 70, and the row with x 80 to 90 lies outside the side plane yet
		// inside the frustum box.
		camera->setFOV(90 * core::DEGTORAD);
		camera->setAspectRatio(1);
		camera->setNearValue(50);
		camera->setFarValue(100);
		manager->setActiveCamera(camera);
		camera->onRegisterSceneNode();
	}
	CCameraSceneNode* camera;
};

TEST(Culling, EachTypeTestsItsPlanesAndAgreesWithTheCornerTest)
{
	CullingScene scene;
	const SViewVolume& volume = scene.camera->getViewFrustum();
	ASSERT_TRUE(volume.boundingBox.MinEdge.equals({-100, -100, 0}, 1e-3f));
	ASSERT_TRUE(volume.boundingBox.MaxEdge.equals({100, 100, 100}, 1e-3f));
	TestNode* node = scene.add("node");
	const SFrustumBoxIntersector3 three(volume);
	for (const CullCase& c : kCases)
	{
		SCOPED_TRACE(c.name);
		core::aabbox3d<float> box = c.box;
		if (c.onFarFace)
		{
			box.MinEdge.Z = volume.boundingBox.MaxEdge.Z;
			box.MaxEdge.Z = box.MinEdge.Z + 10;
		}
		node->Box = box;
		node->updateAbsolutePosition(false);
		node->setPosition({0, 0, 0}); // makes the transformed box stale again
		node->updateAbsolutePosition(false);
		const std::pair<std::int32_t, bool> expected[] = {{EAC_BOX, c.box1}, {EAC_FRUSTUM_BOX, c.frustum2},
														  {EAC_FRUSTUM_BOX_3, c.three8}};
		for (const auto& [type, culled] : expected)
		{
			SCOPED_TRACE(type);
			node->setAutomaticCulling(type);
			EXPECT_EQ(scene.manager->isCulled(node), culled);
			EXPECT_EQ(scene.manager->isCulled(box, type), culled);
		}
		EXPECT_EQ(c.frustum2, cornerTest(box, volume, {0, 1, 2, 3, 4, 5}));
		EXPECT_EQ(c.three8, cornerTest(box, volume, {2, 3, 0}));
		// The intersector looks at its three planes alone, so it is compared without the
		// frustum-box step of cornerTest().
		EXPECT_EQ(three.intersects(box), !anyPlaneCulls(box, volume, {2, 3, 0}));
		// 3 combines the bits of types 1 and 2, yet it culls nothing even where both of those do:
		// the type is not read as a mask.
		for (std::int32_t never : {0, 3, 4, 16})
			EXPECT_FALSE(scene.manager->isCulled(box, never)) << "type " << never;
	}
}

TEST(Culling, TheBoxTestIgnoresTheSwitchButNeedsACamera)
{
	CullingScene scene;
	const core::aabbox3d<float> behind(-1, -1, -20, 1, 1, -10);
	scene.manager->setCullingEnabled(false);
	// The box ends at z = -10 and the frustum box starts at z = 0, so it is culled although the
	// switch is off.
	EXPECT_TRUE(scene.manager->isCulled(behind, EAC_FRUSTUM_BOX));
	scene.manager->setActiveCamera(nullptr);
	EXPECT_FALSE(scene.manager->isCulled(behind, EAC_FRUSTUM_BOX));
}

} // namespace
