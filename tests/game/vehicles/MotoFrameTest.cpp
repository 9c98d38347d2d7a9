/*
 * Builds bikes over small trees of empty nodes and checks that a heading set on the scene node
 * survives the trip into the Box2D body and back. The fixture owns the bikes and releases them
 * before the base fixture shuts down. The test turns the node, copies its pose to the body, steps
 * once, then reads the heading from the chassis frame and from the node again.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <physics/Box2D.h>

#include "Game/Vehicles/Moto.h"
#include "Game/Vehicles/VehicleRotation.h"
#include "VehicleDriveFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

// Bikes over a model of plain named nodes, their chassis in the test's physics world.
namespace motoframetest
{
using lumora::core::vector3df;

class MotoFrameTest : public VehicleDriveTest
{
protected:
	void TearDown() override
	{
		// The bodies are destroyed while their bikes still exist, and both are gone before the
		// base teardown.
		for (std::unique_ptr<Moto>& moto : mMotos)
			moto->destroyPhysics();
		mMotos.clear();
		VehicleDriveTest::TearDown();
	}

	static lumora::scene::ISceneNode* child(lumora::scene::ISceneNode* parent, const char* name, const vector3df& at)
	{
		auto* node = new lumora::scene::CEmptySceneNode();
		node->setName(name);
		node->setPosition(at);
		parent->addChild(node);
		// The parent holds its own reference after addChild, so dropping the creator's one leaves
		// the returned pointer valid while the node stays attached.
		node->drop();
		return node;
	}

	//! An enabled bike at the origin, facing -y, with its chassis.
	Moto& addMoto()
	{
		// The list holds pointers, so the returned reference stays good when later bikes make the
		// vector grow.
		mMotos.push_back(std::make_unique<Moto>());
		Moto& moto = *mMotos.back();
		moto.setFlags(LevelObject::kFlagEnabled);
		auto* model = new lumora::scene::CEmptySceneNode();
		moto.setSceneNode(model);
		model->drop();
		lumora::scene::ISceneNode* root = child(model, Moto::kRootNodeName, {0.0f, 0.0f, 0.0f});
		child(root, Moto::kLeanNodeName, {0.0f, 0.0f, 0.0f});
		child(root, Moto::kWheelNodeNames[0], {0.0f, -65.0f, 25.0f});
		child(root, Moto::kWheelNodeNames[1], {0.0f, 65.0f, 25.0f});
		model->updateAbsolutePosition(true);
		moto.bindModelNodes();
		moto.mass = 250;
		moto.maxCompression = 10.0f;
		moto.maxExtension = 10.0f;
		moto.createPhysics();
		return moto;
	}

	std::vector<std::unique_ptr<Moto>> mMotos;
};

TEST_F(MotoFrameTest, APlacedBikeKeepsItsHeadingThroughItsChassisAndItsWheelsOnTheirNodes)
{
	for (const float degrees : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f})
	{
		Moto& moto = addMoto();
		ASSERT_NE(moto.body, nullptr);
		ASSERT_NE(moto.leanNode, nullptr);
		EXPECT_FLOAT_EQ(moto.wheels[0].attachPoint.Y, -65.0f);
		EXPECT_FLOAT_EQ(moto.wheels[1].attachPoint.Y, 65.0f);
		EXPECT_FLOAT_EQ(moto.wheels[0].attachPoint.Z, 0.0f) << "the wheels stand on the ground plane";
		moto.getSceneNode()->setRotation(LevelObject::eulerToQuaternion(vector3df(0.0f, 0.0f, degrees)));
		moto.getSceneNode()->updateAbsolutePosition(false);
		const vector3df facing = moto.getDirection();
		moto.syncPhysicsToNode();
		const float a = moto.body->GetAngle();
		// Forward is -y at angle 0, so a body turned by a faces (sin a, -cos a): 0 degrees gives
		// (0, -1) and 90 gives (1, 0).
		EXPECT_NEAR(std::sin(a), facing.X, 1e-4f) << degrees << ": the body's forward is the node's";
		EXPECT_NEAR(-std::cos(a), facing.Y, 1e-4f) << degrees;
		moto.stepDriving(1.0f / 60.0f);
		moto.updateChassisFrame();
		EXPECT_TRUE(moto.getDirection().equals(facing, 1e-3f)) << degrees << ": the chassis frame keeps the facing";
		moto.syncFromPhysics();
		const float eulerZ = vehicleRotationDegrees(moto.getSceneNode()->getRotation()).X;
		// The remainder drops whole turns, so 270 and -90 count as the same angle.
		EXPECT_NEAR(std::remainder(moto.rotationDegrees.X - eulerZ, 360.0f), 0.0f, 1e-2f) << degrees;
		EXPECT_TRUE(moto.headingVector.equals(facing, 1e-3f)) << degrees;
	}
}
} // namespace motoframetest
