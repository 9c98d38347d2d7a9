/*
 * Checks the projection, view matrix and view volume of a camera node against values worked out by
 * hand, first on cameras standing alone and then on cameras inside a scene. Projection setters
 * rebuild the projection at once, while the view matrix and the planes are brought up to date by
 * onRegisterSceneNode, so the tests call it before reading those. In the scene tests drawAll does
 * that updating, and the graph and the manager hold references that decide how long a camera
 * lives.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/io/CAttributes.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CameraMatrices.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;
using scenetest::SceneFixture;

namespace
{

struct ProjectionCase
{
	const char* name;
	bool orthographic;
	bool farAtInfinity;
	// The angle is kept in degrees for reading and converted before it reaches setFOV, which takes
	// radians. mag is half the height of the orthographic view, so 10 gives a y scale of 0.1, and
	// aspect 2 halves that to 0.05 for x.
	float fovDegrees, aspect, zNear, zFar, mag;
	float expected[16]; // by hand
};

TEST(CameraSceneNode, ProjectionsHaveTheElementsComputedByHand)
{
	const ProjectionCase cases[] = {
		// y scale 1 / tan(45°) = 1, x scale 1 / 2; 101 / 100 and -(1 · 101) / 100.
		{"perspective", false, false, 90, 2, 1, 101, 1, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0}},
		// y scale 1 / tan(30°) = √3; no far plane: element 10 exactly 1, element 14 -near.
		{"far at infinity", false, true, 60, 1, 2.5f, 100, 1,
		 {1.7320508f, 0, 0, 0, 0, 1.7320508f, 0, 0, 0, 0, 1, 1, 0, 0, -2.5f, 0}},
		// 2 / (2 · 10 · 2), 2 / (2 · 10), 1 / (11 - 1), 1 / (1 - 11).
		{"orthographic", true, false, 72, 2, 1, 11, 10, {0.05f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, -0.1f, 1}},
	};
	for (const ProjectionCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		CCameraSceneNode camera;
		// The camera gets its own matrix back, so the call serves only to choose the orthographic
		// or perspective mode; the setters below then rebuild the elements in that mode.
		camera.setProjectionMatrix(camera.getProjectionMatrix(), c.orthographic);
		camera.setFarToInifinity(c.farAtInfinity);
		camera.setFOV(c.fovDegrees * core::DEGTORAD);
		camera.setAspectRatio(c.aspect);
		camera.setNearValue(c.zNear);
		camera.setFarValue(c.zFar);
		camera.setMAG(c.mag);
		const core::CMatrix4<float>& m = camera.getProjectionMatrix();
		for (unsigned int i = 0; i < 16; ++i)
			EXPECT_NEAR(m[i], c.expected[i], 1e-6f) << "element " << i;
		EXPECT_FALSE(m.getIdentityFlag());
		if (c.farAtInfinity)
		{
			// Exact comparison shows that the far value plays no part here: with near 2.5 and far
			// 100 the finite formula would give 100 / 97.5, about 1.026, for element 10.
			EXPECT_EQ(m[10], 1.0f);
			EXPECT_EQ(m[14], -c.zNear);
		}
	}
}

TEST(CameraSceneNode, PointsInsideTheVolumeAreBehindEveryPlane)
{
	// Off the origin on x, so planes built without the camera's position would fail. With 90
	// degrees and aspect 1 the volume reaches as far sideways as it is deep: (50, 30, 99) is 40
	// and 30 off the axis at depth 99, hence inside.
	CCameraSceneNode camera(-1, {10, 0, 0}, {10, 0, 100});
	camera.setFOV(90 * core::DEGTORAD);
	camera.setAspectRatio(1);
	camera.setFarValue(100);
	camera.onRegisterSceneNode();
	const SViewVolume& volume = camera.getViewFrustum();
	for (const core::vector3d<float>& p : {core::vector3d<float>(10, 0, 50), core::vector3d<float>(50, 30, 99),
										   core::vector3d<float>(9, -1, 2)})
	{
		// Plane normals point out of the volume, so a point inside has a negative distance to all
		// of them.
		for (int i = 0; i < SViewVolume::VF_PLANE_COUNT; ++i)
			EXPECT_LT(volume.planes[i].getDistanceTo(p), 0.0f) << "plane " << i << " point " << p.X << "," << p.Y << "," << p.Z;
	}
	// The near value is left at its default of 1, so depth 0.5 lies outside the near plane.
	EXPECT_GT(volume.planes[SViewVolume::VF_NEAR_PLANE].getDistanceTo({10, 0, 0.5f}), 0.0f);
	EXPECT_GT(volume.planes[SViewVolume::VF_FAR_PLANE].getDistanceTo({10, 0, 101}), 0.0f);
	for (const core::plane3d<float>& plane : volume.planes)
		EXPECT_NEAR(plane.Normal.getLength(), 1.0f, 1e-5f);
	// The box holds the camera and the four far corners at ±100 around the far centre.
	EXPECT_TRUE(volume.boundingBox.MinEdge.equals({-90, -100, 0}, 1e-2f));
	EXPECT_TRUE(volume.boundingBox.MaxEdge.equals({110, 100, 100}, 1e-2f));
	EXPECT_EQ(volume.cameraPosition, core::vector3d<float>(10, 0, 0));
}

TEST(CameraSceneNode, LookingStraightUpTheUpVectorStillGivesAFiniteView)
{
	// The view direction is parallel to the up vector, so their cross product is zero and
	// normalising it would leave no usable x axis.
	CCameraSceneNode camera(-1, {0, 0, 0}, {0, 100, 0});
	camera.onRegisterSceneNode();
	const core::CMatrix4<float>& view = camera.getViewMatrix();
	for (unsigned int i = 0; i < 16; ++i)
		EXPECT_TRUE(std::isfinite(view[i])) << "element " << i;
	core::CMatrix4<float> inverse;
	EXPECT_TRUE(view.getInverse(inverse)) << "not degenerate";
	// Elements 2, 6 and 10 hold the z axis of the view, so element 6 is its y component.
	EXPECT_NEAR(view[6], 1.0f, 1e-6f) << "it looks along +y";
}

TEST(CameraSceneNode, TheLookAtMatrixFollowsItsAxes)
{
	// Elements 12 to 14 are minus the dot product of each axis with the eye (1, 2, 3): -(-1 · 1) =
	// 1 for x, then -2 and -3.
	const core::CMatrix4<float> m = buildCameraLookAtMatrix({1, 2, 3}, {1, 2, 13}, {0, 1, 0});
	// z (0, 0, 1); x = z × up = (-1, 0, 0); y = x × z = (0, 1, 0).
	const float expected[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -2, -3, 1};
	for (unsigned int i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ(m[i], expected[i]) << "element " << i;
}

TEST(CameraSceneNode, TargetAndUpChangesWaitForTheNextRegistration)
{
	CCameraSceneNode camera;
	camera.onRegisterSceneNode();
	// A copy, not a reference: the getter's matrix changes in place, and a reference would later
	// be compared with itself.
	const core::CMatrix4<float> view = camera.getViewMatrix();
	const core::plane3d<float> far = camera.getViewFrustum().planes[SViewVolume::VF_FAR_PLANE];
	camera.setTarget({100, 0, 0});
	camera.setUpVector({0, 0, 1});
	EXPECT_EQ(camera.getViewMatrix(), view);
	const core::CMatrix4<float> projection = camera.getProjectionMatrix();
	camera.setFOV(0.5f);
	EXPECT_NE(camera.getProjectionMatrix(), projection) << "the projection follows at once";
	EXPECT_EQ(camera.getViewFrustum().planes[SViewVolume::VF_FAR_PLANE], far) << "the planes do not";
	camera.onRegisterSceneNode();
	EXPECT_NE(camera.getViewMatrix(), view);
	EXPECT_NE(camera.getViewFrustum().planes[SViewVolume::VF_FAR_PLANE], far);
}

TEST(CameraSceneNode, AnUnusableProjectionIsRefusedAndThePreviousOneKept)
{
	struct Case
	{
		const char* name;
		bool orthographic;
		// Makes one value unusable through a single setter, leaving the rest of the camera valid.
		std::function<void(CCameraSceneNode&)> spoil;
	};
	const Case cases[] = {
		{"near equals far", false, [](CCameraSceneNode& c) { c.setNearValue(100); }},
		{"field of view 0", false, [](CCameraSceneNode& c) { c.setFOV(0); }},
		{"aspect 0", false, [](CCameraSceneNode& c) { c.setAspectRatio(0); }},
		{"orthographic, near equals far", true, [](CCameraSceneNode& c) { c.setFarValue(1); }},
		{"orthographic, MAG 0", true, [](CCameraSceneNode& c) { c.setMAG(0); }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CCameraSceneNode camera;
		camera.setProjectionMatrix(camera.getProjectionMatrix(), c.orthographic);
		// Rebuilds the matrix in the chosen mode, giving a valid one to fall back on. It also sets
		// up the first case, where near becomes 100 too; the fourth case instead lowers far to the
		// default near of 1.
		camera.setFarValue(100);
		const core::CMatrix4<float> good = camera.getProjectionMatrix();
		LogCapture log;
		c.spoil(camera);
		EXPECT_EQ(camera.getProjectionMatrix(), good);
		EXPECT_TRUE(log.contains("projection refused", ELL_WARNING)) << log.text();
		// Registration multiplies the kept projection into the view volume, where an infinity or
		// NaN from a refused one would spread.
		camera.onRegisterSceneNode();
		for (unsigned int i = 0; i < 16; ++i)
			EXPECT_TRUE(std::isfinite(camera.getViewFrustum().Matrices[SViewVolume::EM_VIEW_PROJECTION][i]));
	}
}

TEST(CameraSceneNode, TheAspectComesFromTheRenderTargetEvenWhenTheAttributesHoldOne)
{
	CCameraSceneNode alone;
	EXPECT_FLOAT_EQ(alone.getAspectRatio(), 4.0f / 3.0f);

	SceneFixture scene;
	CCameraSceneNode* camera = new CCameraSceneNode();
	scene.manager->getRootSceneNode()->addChild(camera);
	camera->drop();
	EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.5f) << "480 x 320";

	io::CAttributes bag;
	alone.setFarValue(500);
	alone.setTarget({1, 2, 3});
	alone.serializeAttributes(&bag);
	// 3 differs from both 4/3 and 1.5, so a camera that took the stored aspect would be noticed.
	bag.setAttribute("Aspect", 3.0f);
	camera->deserializeAttributes(&bag);
	EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.5f);
	EXPECT_EQ(camera->getFarValue(), 500.0f);
	EXPECT_EQ(camera->getTarget(), core::vector3d<float>(1, 2, 3));
	// Far 500 with near 1 gives 500 / (500 - 1), so the projection was rebuilt from the values
	// read, not just the fields set.
	EXPECT_FLOAT_EQ(camera->getProjectionMatrix()[10], 500.0f / 499.0f);
}

TEST(CameraSceneNode, OnlyTheActiveCameraEntersTheCameraPassAndLoadsItsMatrices)
{
	SceneFixture scene;
	CCameraSceneNode* active = new CCameraSceneNode(-1, {0, 0, 0}, {0, 0, 10});
	CCameraSceneNode* idle = new CCameraSceneNode(-1, {0, 5, 0}, {10, 5, 0});
	scene.manager->getRootSceneNode()->addChild(active);
	scene.manager->getRootSceneNode()->addChild(idle);
	scene.manager->setActiveCamera(active);
	active->drop();
	idle->drop();

	scene.manager->drawAll();
	EXPECT_EQ(idle->getViewFrustum().cameraPosition, core::vector3d<float>(0, 5, 0)) << "idle cameras still update";
	// A projection and a view make two loads; an idle camera that was drawn as well would make
	// four. The assertion stops the test before the indexing below can run past the end.
	ASSERT_EQ(scene.driver->Transforms.size(), 2u) << "one camera drawn";
	EXPECT_EQ(scene.driver->Transforms[0].state, video::ETS_PROJECTION);
	EXPECT_EQ(scene.driver->Transforms[0].matrix, active->getProjectionMatrix());
	EXPECT_EQ(scene.driver->Transforms[1].state, video::ETS_VIEW);
	EXPECT_EQ(scene.driver->Transforms[1].matrix, active->getViewMatrix());
}

TEST(CameraSceneNode, RemovingTheActiveCameraLeavesTheManagerWithoutOne)
{
	SceneFixture scene;
	CCameraSceneNode* camera = new CCameraSceneNode();
	scene.manager->getRootSceneNode()->addChild(camera);
	scene.manager->setActiveCamera(camera);
	camera->drop();
	// One reference from the parent and one from the manager; the creator's own was just dropped.
	EXPECT_EQ(camera->getReferenceCount(), 2);
	// Keeps the camera alive through remove, which releases the parent's and the manager's
	// references: 3 falls to 1, and the last drop destroys it.
	camera->grab();
	camera->remove();
	EXPECT_EQ(scene.manager->getActiveCamera(), nullptr);
	EXPECT_EQ(camera->getReferenceCount(), 1);
	camera->drop();
}

} // namespace
