/*
 * Builds a container scene with one billboard node and checks which way its axes point as a camera
 * moves around it. The fixture owns a scene manager with an active camera, build() attaches the
 * loaded scene to it, and look() moves the camera and updates the tree. Only after look() do the
 * sign's axes match the camera. The record's A axis is local z and its B axis local y, and the
 * tests measure both in world space.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "lumora/collada/CBillboardSceneNode.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace colladabillboardtest
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CRootSceneNode;
using lumora::scene::ISceneNode;
using Vec = lumora::core::vector3d<float>;

// Compares each component within 1e-4, since the axes come out of float rotations and square
// roots.
void expectNear(const Vec& actual, const Vec& expected, const char* what)
{
	EXPECT_NEAR(actual.X, expected.X, 1e-4f) << what;
	EXPECT_NEAR(actual.Y, expected.Y, 1e-4f) << what;
	EXPECT_NEAR(actual.Z, expected.Z, 1e-4f) << what;
}

//! A scene manager with an active camera and a container scene holding billboard node "sign".
struct ColladaBillboard : ::testing::Test
{
	ColladaBillboard() : device(new ColladaDevice(dir))
	{
		manager = new lumora::scene::CSceneManager(device->getVideoDriver(), nullptr, nullptr, nullptr, nullptr);
		camera = new lumora::scene::CCameraSceneNode();
		manager->getRootSceneNode()->addChild(camera);
		manager->setActiveCamera(camera);
		// addChild took its own reference, so the tree now owns the camera. The member pointer is
		// borrowed and valid only while the manager lives.
		camera->drop();
	}
	~ColladaBillboard() override
	{
		// The manager was created with the device's video driver, so it goes first.
		manager->drop();
		device->drop();
	}
	ISceneNode* build(std::int32_t orientation, std::int32_t facing)
	{
		// EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
		EXPECT_TRUE(dir.write("sign.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			ColladaWriter::SNode sign;
			sign.Uid = "sign";
			c.setBillboard("sign", {orientation, facing, {0, 0, 1}, {0, 1, 0}});
			c.addVisualScene("world", {sign});
			c.addSceneInstance("#world");
		})));
		// The database is local and gone when build() returns. The scene it constructed lives on
		// under the manager's root, which holds the only lasting reference after the drop below.
		CColladaDatabase database("sign.bdae", &CColladaDatabase::DefaultFactory);
		CRootSceneNode* root = database.constructScene(device->getVideoDriver());
		if (root == nullptr)
			return nullptr;
		manager->getRootSceneNode()->addChild(root);
		root->drop();
		return root->getSceneNodeFromUID("sign");
	}
	//! Places the camera, refreshes its view and the whole tree.
	void look(const Vec& from, const Vec& at)
	{
		// The order matters. The first update brings the camera's absolute position up to date,
		// onRegisterSceneNode then derives the view from it, and the second update lets the
		// billboard turn by that new view. With a single pass the sign would follow the previous
		// one.
		camera->setPosition(from);
		camera->setTarget(at);
		manager->getRootSceneNode()->updateAbsolutePosition(true);
		camera->onRegisterSceneNode();
		manager->getRootSceneNode()->updateAbsolutePosition(true);
	}
	static Vec axis(const ISceneNode& node, const Vec& local)
	{
		Vec out;
		// Only the rotation part is applied, so the node's position does not matter, and
		// normalizing takes out any scale.
		node.getAbsoluteTransformation().rotateVect(out, local);
		return out.normalize();
	}

	TempDir dir;
	ColladaDevice* device;
	lumora::scene::CSceneManager* manager;
	lumora::scene::CCameraSceneNode* camera;
};

TEST_F(ColladaBillboard, TheBillboardFactorySlotBuildsCameraFacingNodesForBillboardRecords)
{
	ISceneNode* sign = build(2, 0);
	ASSERT_NE(sign, nullptr);
	EXPECT_NE(dynamic_cast<lumora::collada::CBillboardSceneNode*>(sign), nullptr);
	EXPECT_EQ(sign->getType(), lumora::collada::ESNT_COLLADA_NODE);
	EXPECT_STREQ(sign->getUID(), "sign");
}

TEST_F(ColladaBillboard, AnAxialOneKeepsItsUprightAxisVerticalAsTheCameraCirclesIt)
{
	ISceneNode* sign = build(2, 0);
	ASSERT_NE(sign, nullptr);
	for (int step = 0; step < 8; ++step)
	{
		// Eight steps of about 45 degrees make a full circle, starting off the axes at 0.3. At
		// step 0 the camera is near (2.96, 4, 9.55), and A must point along (2.96, 0, 9.55) with
		// the height left out.
		const float angle = 0.3f + step * 0.785f;
		const Vec place(10 * std::sin(angle), 4, 10 * std::cos(angle));
		look(place, Vec(0, 0, 0));
		SCOPED_TRACE(step);
		expectNear(axis(*sign, Vec(0, 1, 0)), Vec(0, 1, 0), "B stays vertical");
		expectNear(axis(*sign, Vec(0, 0, 1)), Vec(place.X, 0, place.Z).normalize(), "A turns to the camera");
	}
}

TEST_F(ColladaBillboard, AFreeOneFacingTheViewingPlaneStaysParallelToTheScreen)
{
	ISceneNode* sign = build(0, 2);
	ASSERT_NE(sign, nullptr);
	for (const Vec& place : {Vec(3, 8, -20), Vec(-15, -2, 6), Vec(0.5f, 30, 1)})
	{
		// The camera looks at (2, 1, 0) and not at the sign in the origin, so the view direction
		// differs from the line between sign and camera. Only a sign aligned to the screen passes.
		look(place, Vec(2, 1, 0));
		const lumora::core::CMatrix4<float>& view = camera->getViewMatrix();
		// Every fourth element of the view matrix gives one camera axis in world space.
		const Vec forward(view[2], view[6], view[10]), up(view[1], view[5], view[9]);
		expectNear(axis(*sign, Vec(0, 0, 1)), -forward, "A points back along the view");
		expectNear(axis(*sign, Vec(0, 1, 0)), up, "its up is the screen's up");
	}
}

TEST_F(ColladaBillboard, AFreeOneFacingTheCameraPositionPointsAtIt)
{
	ISceneNode* sign = build(0, 0);
	ASSERT_NE(sign, nullptr);
	const Vec place(6, 3, -9);
	look(place, Vec(0, 0, 0));
	expectNear(axis(*sign, Vec(0, 0, 1)), Vec(place).normalize(), "A points at the camera");
}

TEST_F(ColladaBillboard, WithoutAParentItTurnsAsUnderAnIdentityParent)
{
	ISceneNode* sign = build(0, 2);
	ASSERT_NE(sign, nullptr);
	look(Vec(3, 8, -20), Vec(2, 1, 0));
	// A copy, because the node's own matrix is recomputed after it leaves the tree.
	const lumora::core::CMatrix4<float> underRoot = sign->getAbsoluteTransformation();
	// Taken before remove(), which gives up the parent's reference and could otherwise destroy the
	// node.
	sign->grab();
	sign->remove();
	ASSERT_EQ(sign->getParent(), nullptr);
	// With no parent, the node is handed the manager directly, through which the active camera is
	// found.
	sign->setSceneManager(manager);
	sign->updateAbsolutePosition(false);
	for (unsigned i = 0; i < 16; ++i)
		EXPECT_NEAR(sign->getAbsoluteTransformation()[i], underRoot[i], 1e-5f) << i;
	sign->drop();
}

} // namespace colladabillboardtest
