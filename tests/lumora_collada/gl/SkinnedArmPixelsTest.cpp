// A writer-made two-bone arm skinned on the processor and drawn on Mesa's OpenGL ES 1.1 through the
// engine's fixed-function driver, read back at pixels worked out by hand from the bent pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "fixtures/GLTestContext.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora_collada/SkinTestSupport.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace skinnedarmpixelstest
{
using namespace lumora;
using fixedglcollada::coloured;
using fixedglcollada::near;

constexpr int kSize = 64;

//! An arm of two quads 0.5 wide in z = 0 (positions only): the upper arm from the shoulder at the
//! origin to the elbow at (1, 0, 0), wholly the shoulder's, and the forearm from there to (2, 0, 0),
//! wholly the elbow's. The forearm is a part of its own over vertices 4 to 7, so that its process
//! buffer holds vertex 4 at its start and the driver reads it through a negative stream offset.
ColladaWriter::SMesh armQuads()
{
	const float h = 0.25f;
	const std::vector<float> positions = {0, -h, 0, 1, -h, 0, 0, h, 0, 1, h, 0,  // upper arm
										  1, -h, 0, 2, -h, 0, 1, h, 0, 2, h, 0}; // forearm
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), 24});
	// Counter-clockwise as the camera below sees them (world +x to its left).
	ColladaWriter::SPart upper, fore;
	upper.Indices = {0, 2, 1, 1, 2, 3};
	upper.LastVertex = 3;
	fore.Indices = {4, 6, 5, 5, 6, 7};
	fore.FirstVertex = 4;
	fore.LastVertex = 7;
	mesh.Parts = {upper, fore};
	const float box[6] = {0, -h, 0, 2, h, 0};
	std::copy(std::begin(box), std::end(box), mesh.Box);
	return mesh;
}

std::vector<ColladaWriter::SInfluence> armInfluences()
{
	std::vector<ColladaWriter::SInfluence> influences(8);
	for (std::size_t v = 0; v < influences.size(); ++v)
	{
		influences[v].Joints[0] = v < 4 ? 0 : 1;
		influences[v].Weights[0] = 1;
	}
	return influences;
}

TEST(SkinnedArmPixels, TheForearmBentNinetyDegreesShowsWhereTheBendPutsItAndNotWhereItWas)
{
	GLTestContext context(kSize, kSize);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	ASSERT_NE(video::CFixedGLProcSet::getSystem(), nullptr);

	TempDir dir;
	ASSERT_TRUE(dir.write("arm.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("arm-mesh", armQuads());
		c.addSkin(skintest::armSkin("arm-skin", "#arm-mesh", armInfluences(), 1));
		c.addVisualScene("world", {skintest::armNodes("#arm-skin")});
		c.addSceneInstance("#world");
	})));
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kSize;
	parameters.WindowHeight = kSize;
	auto* device = new fixedglcollada::GLColladaDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	video::IVideoDriver* driver = device->getVideoDriver();
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);

	auto database = std::make_unique<collada::CColladaDatabase>("arm.bdae", &collada::CColladaDatabase::DefaultFactory);
	collada::CRootSceneNode* root = database->constructScene(driver);
	ASSERT_NE(root, nullptr);
	manager->getRootSceneNode()->addChild(root);
	root->drop();
	collada::CSkinnedMesh* mesh = nullptr;
	for (scene::ISceneNode* child : root->getSceneNodeFromUID("body")->getChildren())
		if (child->getType() == scene::ESNT_COLLADA_SKINNED_MESH)
			mesh = dynamic_cast<collada::CSkinnedMesh*>(static_cast<collada::CSkinnedMeshSceneNode*>(child)->getSkinnedMesh());
	ASSERT_NE(mesh, nullptr);
	ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
	ASSERT_EQ(mesh->getMeshBuffer(1)->getPrimitiveStream().VertexStart, 4u) << "the forearm starts past vertex 0";
	const video::SColor paint(220, 120, 40, 255), clear(0, 0, 255, 255);
	const auto isPaint = [](const std::array<std::uint8_t, 4>& got) { return near(got, 220, 120, 40); };
	const auto isClear = [](const std::array<std::uint8_t, 4>& got) { return near(got, 0, 0, 255); };
	for (std::uint32_t i = 0; i < mesh->getMeshBufferCount(); ++i)
		mesh->setMaterial(i, coloured(driver, paint), nullptr);
	skintest::turnAboutZ(*root->getSceneNodeFromUID("elbow"), 3.1415927f / 2);

	// The camera 2.5 in front of (1, 0.5, 0) with 90 degrees on a square screen: a point (x, y) of
	// the arm's plane lands at pixel (32 - 12.8 (x - 1), 32 - 12.8 (y - 0.5)).
	auto* camera = new scene::CCameraSceneNode(-1, {1, 0.5f, -2.5f}, {1, 0.5f, 0});
	camera->setFOV(3.1415927f / 2);
	manager->getRootSceneNode()->addChild(camera);
	manager->setActiveCamera(camera);
	camera->drop();

	manager->update(0, false);
	driver->beginScene();
	driver->setClearColor(clear);
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();

	// Bent about the elbow, the forearm stands on x 0.75 to 1.25, y 0 to 1.
	EXPECT_TRUE(isPaint(context.pixel(32, 28))) << "the bent forearm at (1, 0.77)";
	EXPECT_TRUE(isPaint(context.pixel(30, 26))) << "the bent forearm near its end at (1.12, 0.93)";
	EXPECT_TRUE(isPaint(context.pixel(38, 38))) << "the upper arm at (0.53, 0)";
	EXPECT_TRUE(isClear(context.pixel(24, 38))) << "the straight forearm's place at (1.59, 0)";
	EXPECT_TRUE(isClear(context.pixel(20, 37))) << "the straight forearm's place at (1.90, 0.07)";
	EXPECT_TRUE(isClear(context.pixel(26, 28))) << "beside the bent forearm at (1.43, 0.77)";

	manager->drop();
	database.reset();
	device->drop();
}

} // namespace skinnedarmpixelstest
