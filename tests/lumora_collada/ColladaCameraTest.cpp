/*
 * Builds cameras from container records and checks their projection, up vector, look-at point and
 * target node. Each build() writes a scene with a node "eye" that carries the camera and a node
 * "goal" that can serve as its target, then hands back the camera inside the fixture's root. The
 * look-at point is refreshed by onRegisterSceneNode() from absolute positions, so a moved node
 * needs updateAbsolutePosition() first.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CCameraSceneNode.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace colladacameratest
{
using lumora::collada::CCameraSceneNode;
using lumora::collada::CColladaDatabase;
using lumora::collada::CRootSceneNode;
using Vec = lumora::core::vector3d<float>;

ColladaWriter::SNode node(const char* uid, float x = 0, float y = 0, float z = 0)
{
	ColladaWriter::SNode n;
	n.Uid = uid;
	n.Name = uid;
	n.Position[0] = x;
	n.Position[1] = y;
	n.Position[2] = z;
	return n;
}

struct ColladaCamera : ::testing::Test
{
	ColladaCamera() : device(new ColladaDevice(dir)) {}
	~ColladaCamera() override
	{
		// The fixture holds one reference to the root. Tests that build several scenes drop it and
		// set it to null after each, so that it is neither leaked by the next build nor dropped
		// twice here.
		if (root != nullptr)
			root->drop();
		device->drop();
	}
	//! Builds a scene of one node "eye" holding the camera of the record, and a node "goal".
	CCameraSceneNode* build(const ColladaWriter::SCamera& camera, std::int32_t upAxis = 1)
	{
		EXPECT_TRUE(dir.write("camera.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.setUpAxis(upAxis);
			c.addCamera(camera);
			// The instance refers to the camera by "#" and its id, and hangs it under the node
			// "eye".
			c.addCameraInstance("eye", "#" + camera.Id);
			c.addVisualScene("world", {node("eye"), node("goal", 5, 0, 0)});
			c.addSceneInstance("#world");
		})));
		CColladaDatabase database("camera.bdae", &CColladaDatabase::DefaultFactory);
		root = database.constructScene(device->getVideoDriver());
		// Anything but exactly one camera counts as failure. The root stays set even then, and the
		// destructor still releases it.
		if (root == nullptr || root->getCameras().size() != 1)
			return nullptr;
		return root->getCameras()[0];
	}

	TempDir dir;
	ColladaDevice* device;
	CRootSceneNode* root = nullptr;
};

TEST_F(ColladaCamera, APerspectiveRecordGivesTheVerticalFieldOfViewOfItsHorizontalOne)
{
	CCameraSceneNode* camera = build({"lens", 0, 90.0f, 2.0f, 2.0f, 500.0f});
	ASSERT_NE(camera, nullptr);
	EXPECT_EQ(camera->getType(), lumora::scene::ESNT_COLLADA_CAMERA);
	EXPECT_STREQ(camera->getUID(), "lens");
	EXPECT_STREQ(camera->getParent()->getUID(), "eye");
	// The record's 90 degrees are horizontal. With an aspect of 2 the vertical angle is 2 *
	// atan(tan(45 deg) / 2) = 2 * atan(0.5), about 53 degrees.
	EXPECT_NEAR(camera->getFOV(), 2.0 * std::atan(0.5), 1e-6);
	EXPECT_FALSE(camera->isOrthographic());
	EXPECT_FLOAT_EQ(camera->getAspectRatio(), 4.0f / 3.0f) << "the record's aspect only shapes the field of view";
	EXPECT_EQ(camera->getNearValue(), 2.0f);
	EXPECT_EQ(camera->getFarValue(), 500.0f);
	EXPECT_EQ(camera->getUpVector(), Vec(0, 1, 0));
}

TEST_F(ColladaCamera, AnOrthographicRecordGivesAVolumeOfItsMagnificationAcross)
{
	CCameraSceneNode* camera = build({"flat", 1, 10.0f, 2.0f, 1.0f, 100.0f});
	ASSERT_NE(camera, nullptr);
	EXPECT_TRUE(camera->isOrthographic());
	// Unlike the perspective case, here the camera takes its aspect from the record.
	EXPECT_EQ(camera->getAspectRatio(), 2.0f);
	const lumora::core::CMatrix4<float>& projection = camera->getProjectionMatrix();
	// An orthographic matrix holds 2 / width and 2 / height on its diagonal, so the division
	// recovers the sizes: a height of 10 and a width of 10 * 2 = 20.
	EXPECT_FLOAT_EQ(2.0f / projection[0], 20.0f) << "width";
	EXPECT_FLOAT_EQ(2.0f / projection[5], 10.0f) << "height: MAG 5 either side";
}

TEST_F(ColladaCamera, TheDocumentsUpAxisGivesTheUpVector)
{
	// 0, 1 and 2 choose x, y and z. The 7 stands for any value out of range, which falls back to
	// y.
	const std::pair<std::int32_t, Vec> cases[] = {{0, Vec(1, 0, 0)}, {1, Vec(0, 1, 0)}, {2, Vec(0, 0, 1)}, {7, Vec(0, 1, 0)}};
	for (const auto& [axis, up] : cases)
	{
		CCameraSceneNode* camera = build({"lens", 0, 60.0f, 1.5f, 1.0f, 100.0f}, axis);
		ASSERT_NE(camera, nullptr);
		EXPECT_EQ(camera->getUpVector(), up) << axis;
		root->drop();
		root = nullptr;
	}
}

TEST_F(ColladaCamera, RecordsThatGiveNoFiniteProjectionAreLoggedAndTheDefaultsStay)
{
	// Each record breaks the projection in its own way: a division by zero aspect, a negative
	// size, a depth range of zero or below, and a half angle of 90 degrees whose tangent has no
	// bound. The id doubles as the text expected in the log.
	const ColladaWriter::SCamera cases[] = {
		{"zero aspect", 0, 60.0f, 0.0f, 1.0f, 100.0f},
		{"negative magnification", 1, -10.0f, 2.0f, 1.0f, 100.0f},
		{"empty range", 0, 60.0f, 1.5f, 50.0f, 50.0f},
		{"reversed range", 1, 10.0f, 2.0f, 100.0f, 1.0f},
		{"straight angle", 0, 180.0f, 1.0f, 1.0f, 100.0f},
	};
	for (const ColladaWriter::SCamera& record : cases)
	{
		SCOPED_TRACE(record.Id);
		LogCapture log(lumora::ELL_WARNING);
		CCameraSceneNode* camera = build(record);
		// A bad record still yields a camera, with usable defaults in place of the rejected
		// values.
		ASSERT_NE(camera, nullptr);
		EXPECT_TRUE(log.contains(record.Id, lumora::ELL_WARNING)) << log.text();
		const lumora::core::CMatrix4<float>& projection = camera->getProjectionMatrix();
		for (unsigned i = 0; i < 16; ++i)
			EXPECT_TRUE(std::isfinite(projection[i])) << i;
		EXPECT_GT(camera->getFarValue(), camera->getNearValue());
		root->drop();
		root = nullptr;
	}
}

TEST_F(ColladaCamera, WithoutATargetItLooksDownItsOwnMinusZ)
{
	CCameraSceneNode* camera = build({"lens", 0, 60.0f, 1.5f, 1.0f, 100.0f});
	ASSERT_NE(camera, nullptr);
	EXPECT_EQ(camera->getTargetNode(), nullptr);
	camera->onRegisterSceneNode();
	EXPECT_EQ(camera->getTarget(), Vec(0, 0, -100));

	root->getSceneNodeFromUID("eye")->setPosition(Vec(1, 2, 3));
	// The look-at point starts from the camera's absolute position, which follows "eye" only after
	// this update. From z = 3 it then lies at 3 - 100 = -97.
	root->updateAbsolutePosition(true);
	camera->onRegisterSceneNode();
	EXPECT_EQ(camera->getTarget(), Vec(1, 2, -97)) << "100 units ahead of where it is";
}

TEST_F(ColladaCamera, ABoundTargetNodeCarriesTheLookAtWithIt)
{
	CCameraSceneNode* camera = build({"lens", 0, 60.0f, 1.5f, 1.0f, 100.0f, "#goal"});
	ASSERT_NE(camera, nullptr);
	lumora::scene::ISceneNode* goal = root->getSceneNodeFromUID("goal");
	ASSERT_EQ(camera->getTargetNode(), goal);
	// One reference belongs to the parent node, the other to the camera.
	EXPECT_EQ(goal->getReferenceCount(), 2) << "the camera holds its target";
	camera->onRegisterSceneNode();
	EXPECT_EQ(camera->getTarget(), Vec(5, 0, 0));

	goal->setPosition(Vec(0, 7, 0));
	root->updateAbsolutePosition(true);
	camera->onRegisterSceneNode();
	EXPECT_EQ(camera->getTarget(), Vec(0, 7, 0));
	// From the origin to (0, 7, 0) the unit direction is (0, 1, 0), and those three numbers are
	// passed on as angles.
	EXPECT_EQ(camera->getRotation(), lumora::core::quaternion(0.0f, 1.0f, 0.0f))
		<< "the unit direction, read as angles, becomes the rotation";
}

TEST_F(ColladaCamera, ATargetNamingNoNodeLeavesNone)
{
	// One reference names an unknown node and the other has nothing after the "#". Both leave the
	// target null without failing the build.
	for (const char* target : {"#nobody", "#"})
	{
		CCameraSceneNode* camera = build({"lens", 0, 60.0f, 1.5f, 1.0f, 100.0f, target});
		ASSERT_NE(camera, nullptr);
		EXPECT_EQ(camera->getTargetNode(), nullptr) << target;
		root->drop();
		root = nullptr;
	}
}

} // namespace colladacameratest
