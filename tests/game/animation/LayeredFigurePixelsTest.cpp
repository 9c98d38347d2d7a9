// A writer-made skinned figure on the character skeleton, drawn on Mesa's OpenGL ES 1.1 through the
// engine's fixed-function driver after the animator tree laid an upper-body clip over a full-body
// one: the arm takes the upper clip and the legs the base clip, as the body masks divide them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game/Animation/AnimationManager.h"
#include "Game/Animation/AnimatorTree.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/KeptPicture.h"
#include "fixtures/ImageFixtures.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora_collada/SkinTestSupport.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace layeredfigurepixelstest
{
using namespace lumora;
using fixedglcollada::coloured;
using fixedglcollada::near;

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

//! A bone of the skeleton: its node, its rest offset from the parent and its children.
ColladaWriter::SNode bone(const std::string& name, float x, float y, float z, std::vector<ColladaWriter::SNode> children = {})
{
	ColladaWriter::SNode node;
	node.Uid = node.Name = name;
	node.ScopeId = name + "-joint";
	node.Position[0] = x;
	node.Position[1] = y;
	node.Position[2] = z;
	node.Children = std::move(children);
	return node;
}

//! The skeleton's torso, right arm and legs under "root-node", which holds the skin: a T-pose
//! facing -y with the right side at -x.
ColladaWriter::SNode skeleton()
{
	ColladaWriter::SNode arm =
		bone("Bip01_R_Clavicle-node", -5, 0, -5,
			 {bone("Bip01_R_UpperArm-node", -15, 0, 0,
				   {bone("Bip01_R_Forearm-node", -25, 0, 0, {bone("Bip01_R_Hand-node", -25, 0, 0)})})});
	ColladaWriter::SNode spine = bone(
		"Bip01_Spine-node", 0, 0, 10,
		{bone("Bip01_Spine1-node", 0, 0, 15, {bone("Bip01_Neck-node", 0, 0, 25, {arm, bone("Bip01_Head-node", 0, 0, 10)})})});
	ColladaWriter::SNode pelvis = bone("Bip01_Pelvis-node", 0, 0, 0,
									   {spine, bone("Bip01_L_Thigh-node", 10, 0, -5, {bone("Bip01_L_Calf-node", 0, 0, -40)}),
										bone("Bip01_R_Thigh-node", -10, 0, -5, {bone("Bip01_R_Calf-node", 0, 0, -40)})});
	ColladaWriter::SNode root;
	root.Uid = root.Name = "root-node";
	root.ControllerUrls = {"#figure-skin"};
	root.Children = {bone("Bip01-node", 0, 0, 95, {pelvis})};
	return root;
}

//! Quads in the plane y = 0, each wholly one joint's: (x0, x1, z0, z1, joint).
struct SQuad
{
	float X0, X1, Z0, Z1;
	std::uint8_t Joint;
};
// Joints: 0 spine, 1 left thigh, 2 right thigh, 3 right upper arm, 4 right forearm.
const SQuad kTorso = {-10, 10, 95, 145, 0};
const SQuad kLeftLeg = {6, 14, 8, 90, 1};
const SQuad kRightLeg = {-14, -6, 8, 90, 2};
const SQuad kUpperArm = {-45, -20, 136, 144, 3};
const SQuad kForearm = {-70, -45, 136, 144, 4};
const std::vector<std::vector<SQuad>> kParts = {{kTorso}, {kLeftLeg, kRightLeg}, {kUpperArm}, {kForearm}};
// Where each joint stands in the rest pose (world).
const float kJointAt[5][3] = {{0, 0, 105}, {10, 0, 90}, {-10, 0, 90}, {-20, 0, 140}, {-45, 0, 140}};

ColladaWriter::SMesh figureMesh(std::vector<ColladaWriter::SInfluence>& influences)
{
	ColladaWriter::SMesh mesh;
	std::vector<float> positions;
	std::uint32_t vertex = 0;
	for (const std::vector<SQuad>& quads : kParts)
	{
		ColladaWriter::SPart part;
		part.FirstVertex = vertex;
		for (const SQuad& q : quads)
		{
			positions.insert(positions.end(), {q.X0, 0, q.Z0, q.X1, 0, q.Z0, q.X0, 0, q.Z1, q.X1, 0, q.Z1});
			const std::uint32_t v = vertex;
			// Both windings, so the quad shows whichever way the camera culls.
			part.Indices.insert(part.Indices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3, v, v + 1, v + 2, v + 1, v + 3, v + 2});
			for (int k = 0; k < 4; ++k)
			{
				ColladaWriter::SInfluence influence;
				influence.Joints[0] = q.Joint;
				influence.Weights[0] = 1;
				influences.push_back(influence);
			}
			vertex += 4;
		}
		part.LastVertex = vertex - 1;
		mesh.Parts.push_back(part);
	}
	mesh.Sources.push_back({video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), static_cast<std::int32_t>(vertex * 3)});
	const float box[6] = {-70, 0, 8, 14, 0, 165};
	std::copy(std::begin(box), std::end(box), mesh.Box);
	return mesh;
}

std::vector<float> quaternionAboutY(float degrees)
{
	const float half = degrees * kPi / 360.0f;
	return {0, std::sin(half), 0, std::cos(half)};
}

//! Keys at the segment's start, middle and end: the forearm's turn about y and both thighs'
//! offsets. The engine's rotations turn (x, z) into (x cos a - z sin a, x sin a + z cos a), so a
//! positive turn swings the forearm, which points along -x, down and a negative one up.
std::string block(int start, int end, const std::vector<float>& turns, float thighX)
{
	AnimationDataBlock b;
	b.add(AnimationDataBlock::s32({start, (start + end) / 2, end}), 3);
	std::vector<float> quaternions, left, right;
	for (float turn : turns)
	{
		const std::vector<float> q = quaternionAboutY(turn);
		quaternions.insert(quaternions.end(), q.begin(), q.end());
		left.insert(left.end(), {thighX, 0, -5});
		right.insert(right.end(), {-thighX, 0, -5});
	}
	b.add(AnimationDataBlock::f32(quaternions), 12);
	b.add(AnimationDataBlock::f32(left), 9);
	b.add(AnimationDataBlock::f32(right), 9);
	return b.build();
}

//! The figure with two clips: "idle" (0-2000 ms) holds the forearm lowered and the legs under the
//! hips; "wave" (2000-3000 ms) raises the forearm to straight up at its middle and spreads the legs.
std::string figureContainer()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	std::vector<ColladaWriter::SInfluence> influences;
	collada.addGeometry("figure-mesh", figureMesh(influences));
	ColladaWriter::SSkin skin;
	skin.Id = "figure-skin";
	skin.SourceUrl = "#figure-mesh";
	skin.Joints = {"Bip01_Spine-node-joint", "Bip01_L_Thigh-node-joint", "Bip01_R_Thigh-node-joint",
				   "Bip01_R_UpperArm-node-joint", "Bip01_R_Forearm-node-joint"};
	for (const float* at : kJointAt)
	{
		const std::vector<float> inverse = skintest::translation(-at[0], -at[1], -at[2]);
		skin.InverseBindMatrices.insert(skin.InverseBindMatrices.end(), inverse.begin(), inverse.end());
	}
	skin.Influences = influences;
	collada.addSkin(skin);
	collada.addVisualScene("scene", {skeleton()});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();

	std::vector<SAnimationLayout> animations;
	const char* targets[3] = {"Bip01_R_Forearm-node", "Bip01_L_Thigh-node", "Bip01_R_Thigh-node"};
	for (int i = 0; i < 3; ++i)
	{
		SAnimationLayout layout;
		layout.Id = std::string("anim_") + targets[i];
		layout.Target = targets[i];
		SAnimationLayout::SChannel channel;
		channel.Type = i == 0 ? 5 : 1; // a rotation, then two positions
		channel.Components = i == 0 ? 4 : 3;
		channel.KeyTimeArray = 0;
		channel.ValueArray = static_cast<std::uint32_t>(1 + i);
		layout.Channels.push_back(channel);
		animations.push_back(layout);
	}
	writeAnimations(container, written.Root, animations);
	writeClips(container, written.Root, {{"idle", 0, 2000}, {"wave", 2000, 3000}});
	setWholeRange(container, written.Root, 0, 3000);
	writeSegments(container, written.Root,
				  {{0, 2000, block(0, 2000, {90, 90, 90}, 10), false},
				   {2000, 3000, block(2000, 3000, {0, -90, 0}, 30), false}});
	return container.build();
}

//! Row 0 of the body masks, bit by bit in the order the character loading builds them.
void buildBodyMasks(const SceneAnimationSet& set)
{
	MaskedSceneNodeAnimatorSet* probe = set.createAnimatorSet();
	animatorMaskRow(0).clear();
	buildAnimatorMask(*probe, 0, {}, 0x1);
	buildAnimatorMask(*probe, 0,
					  {"Bip01_Spine", "Bip01_Spine1", "Bip01_Neck", "Bip01_Head", "Bip01_HeadNub", "Bip01_L_Clavicle",
					   "Bip01_L_UpperArm", "Bip01_L_Forearm", "Bip01_L_Hand", "l_h_weapon", "Bip01_R_Clavicle",
					   "Bip01_R_UpperArm", "Bip01_R_Forearm", "Bip01_R_Hand", "r_h_weapon"},
					  0x2);
	buildAnimatorMask(*probe, 0,
					  {"Bip01_Pelvis", "Bip01-node", "Bip01_L_Thigh-node", "Bip01_L_Calf-node", "Bip01_L_Foot-node",
					   "Bip01_L_Toe0-node", "Bip01_R_Thigh-node", "Bip01_R_Calf-node", "Bip01_R_Foot-node",
					   "Bip01_R_Toe0-node"},
					  0x10);
	const std::vector<const char*> rightArmAndHead = {"Bip01_Neck",		  "Bip01_Head",		 "Bip01_HeadNub",
													  "Bip01_R_Clavicle", "Bip01_R_UpperArm", "Bip01_R_Forearm",
													  "Bip01_R_Hand",	  "r_h_weapon",		 "Bip01_Spine",
													  "Bip01_Spine1"};
	buildAnimatorMask(*probe, 0, rightArmAndHead, 0x4);
	std::vector<const char*> bothArms = rightArmAndHead;
	bothArms.insert(bothArms.end(), {"Bip01_L_Clavicle", "Bip01_L_UpperArm", "Bip01_L_Forearm", "Bip01_L_Hand", "l_h_weapon"});
	buildAnimatorMask(*probe, 0, bothArms, 0x8);
	probe->drop();
}

void keepAsPng(const GLTestContext& context, const char* name)
{
	keepFrameAsPng(context.read(), kSize, kSize, KESTRANE_TEST_OUTPUT_DIR, name);
}

TEST(LayeredFigurePixels, TheWaveRaisesTheForearmOverIdleAndTheLegsStayWhereIdlePutsThem)
{
	GLTestContext context(kSize, kSize);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	ASSERT_NE(video::CFixedGLProcSet::getSystem(), nullptr);

	TempDir dir;
	ASSERT_TRUE(dir.write("figure.bdae", figureContainer()));
	ASSERT_TRUE(dir.write("desc.gmap", animation_tables::descriptionFile({{0, 0, true, 0, -1, 2}, {1, 0, true, 0, -1, 3}})));
	ASSERT_TRUE(dir.write("sets.gmap", animation_tables::setFile({})));
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kSize;
	parameters.WindowHeight = kSize;
	auto* device = new fixedglcollada::GLColladaDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	video::IVideoDriver* driver = device->getVideoDriver();
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	const AnimationManager& tables = *AnimationManager::loadInstance("./desc.gmap", "./sets.gmap");
	ASSERT_NE(SceneAnimationSet::getDatabase(0, "figure.bdae"), nullptr);
	auto set = std::make_unique<SceneAnimationSet>(0);
	buildBodyMasks(*set);

	auto database = std::make_unique<collada::CColladaDatabase>("figure.bdae", &collada::CColladaDatabase::DefaultFactory);
	collada::CRootSceneNode* root = database->constructScene(driver);
	ASSERT_NE(root, nullptr);
	manager->getRootSceneNode()->addChild(root);
	root->drop();
	collada::CSkinnedMesh* mesh = nullptr;
	for (scene::ISceneNode* child : root->getSceneNodeFromUID("root-node")->getChildren())
		if (child->getType() == scene::ESNT_COLLADA_SKINNED_MESH)
			mesh = dynamic_cast<collada::CSkinnedMesh*>(static_cast<collada::CSkinnedMeshSceneNode*>(child)->getSkinnedMesh());
	ASSERT_NE(mesh, nullptr);
	ASSERT_EQ(mesh->getMeshBufferCount(), 4u);
	const video::SColor torso(200, 200, 200, 255), legs(20, 150, 230, 255), arm(220, 120, 40, 255), clear(0, 0, 0, 255);
	const video::SColor paints[4] = {torso, legs, arm, arm};
	for (std::uint32_t i = 0; i < 4; ++i)
		mesh->setMaterial(i, coloured(driver, paints[i]), nullptr);

	{
		AnimatorTree tree;
		ASSERT_TRUE(tree.build(root->getSceneNodeFromUID("root-node"), set.get(), true, false));
		AnimationRequest idle, wave;
		idle.clip = 0;
		idle.loop = true;
		idle.descriptionIndex = 0;
		idle.animationId = 83;
		wave.clip = 1;
		wave.loop = true;
		wave.descriptionIndex = 1;
		wave.animationId = 1;
		AnimationSet table;
		table.clear();
		const int mode = tables.chooseBlendMode(table, idle, wave);
		ASSERT_EQ(mode, 2) << "the upper body over a standing base";
		ASSERT_TRUE(tree.play(false, idle, 0, &wave, mode));
		ASSERT_EQ(tree.getConfiguration(), 2);
		tree.animateNode(root, 0);
		tree.animateNode(root, 500);
		ASSERT_EQ(tree.getUpperLeaf()->getTimelineCtrl()->getCurrentTime(), 2500);

		// The camera 100 in front of (-25, 0, 90), up along z, with 90 degrees on a square screen:
		// a point (x, z) of the figure's plane lands at pixel (64 + 0.64 (x + 25), 64 - 0.64 (z - 90)).
		auto* camera = new scene::CCameraSceneNode(-1, {-25, -100, 90}, {-25, 0, 90});
		camera->setUpVector({0, 0, 1});
		camera->setFOV(kPi / 2);
		manager->getRootSceneNode()->addChild(camera);
		manager->setActiveCamera(camera);
		camera->drop();
		manager->update(0, false);
		driver->beginScene();
		driver->setClearColor(clear);
		driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
		manager->drawAll();
		driver->endScene();
		keepAsPng(context, "layered-figure-wave.png");

		const auto at = [&](float x, float z) {
			return context.pixel(static_cast<int>(std::lround(64 + 0.64f * (x + 25))),
								 static_cast<int>(std::lround(64 - 0.64f * (z - 90))));
		};
		// Raised about the elbow at (-45, 140), the forearm stands on x -49 to -41, z 140 to 165.
		EXPECT_TRUE(near(at(-45, 158), 220, 120, 40)) << "the raised forearm near its end";
		EXPECT_TRUE(near(at(-44, 147), 220, 120, 40)) << "the raised forearm above the elbow";
		EXPECT_TRUE(near(at(-30, 140), 220, 120, 40)) << "the upper arm, which neither clip moves";
		EXPECT_TRUE(near(at(-45, 122), 0, 0, 0)) << "where idle alone lowers the forearm";
		EXPECT_TRUE(near(at(-62, 140), 0, 0, 0)) << "where the forearm rests in the T-pose";
		EXPECT_TRUE(near(at(-10, 50), 20, 150, 230)) << "the right leg under the hip, as idle puts it";
		EXPECT_TRUE(near(at(10, 50), 20, 150, 230)) << "the left leg under the hip";
		EXPECT_TRUE(near(at(-30, 50), 0, 0, 0)) << "where the wave would spread the right leg";
		EXPECT_TRUE(near(at(30, 50), 0, 0, 0)) << "where the wave would spread the left leg";
		EXPECT_TRUE(near(at(0, 120), 200, 200, 200)) << "the torso";
	}

	animatorMaskRow(0).clear();
	manager->drop();
	database.reset();
	set.reset();
	SceneAnimationSet::releaseDatabases();
	AnimationManager::destroy();
	device->drop();
}

} // namespace layeredfigurepixelstest
