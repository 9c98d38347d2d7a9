/*
 * Draws a two-joint arm through a recording driver and checks the positions and normals the
 * software skinning writes, along with the buffer calls it makes on the way. A test writes a small
 * scene to a temporary directory, loads it, poses the elbow, animates the tree and then the mesh,
 * and prepares buffer 0 for drawing. The results are read back from the vertex streams of the
 * mesh's proxy buffer, which point at a process buffer, at the source mesh or at nothing,
 * depending on the state of the skin. The shader of the material decides which attributes get
 * skinned, so a material has to be set before the draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaSoftwareSkinTechnique.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CDriverBinding.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_collada/SkinTestSupport.h"

namespace skinnedmeshtest
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CRootSceneNode;
using lumora::collada::CSkinnedMesh;
using lumora::collada::CSkinnedMeshSceneNode;
using lumora::core::vector3d;
using skintest::turnAboutZ;
using Influence = ColladaWriter::SInfluence;
using skintest::expectNear;
using skintest::vertexOf;

struct SkinnedMeshTest : skintest::ArmFixture
{
};

// Each record lists joint indices first and weights second. Index 0 is the shoulder and 1 the
// elbow, the order armSkin gives its joints, and the four records belong in order to the points x
// 0.5, 2, 1.5 and 3 that build lays out.
const std::vector<Influence> kArmInfluences = {
	{{0, 0, 0, 0}, {1, 0}},      // x 0.5 on the shoulder
	{{1, 0, 0, 0}, {1, 0}},      // x 2 on the elbow
	{{0, 1, 0, 0}, {0.5f, 0.5f}}, // x 1.5 half and half
	{{1, 0, 0, 0}, {0, 1}},      // first weight 0: no influence at all
};

TEST_F(SkinnedMeshTest, TurningTheElbowBy90DegreesMovesItsVerticesAboutTheElbow)
{
	build(kArmInfluences, 2);
	bendAndSkin(static_cast<float>(M_PI / 2));
	// bendAndSkin clears the recorded calls just before it prepares the buffer, so this counts the
	// requests of that one draw and none from loading.
	EXPECT_EQ(driver.count("getProcessBuffer 0 0 4 1"), 1) << "a temporary buffer of the shader's attributes";
	// The elbow turns (x, y) about (1, 0) to (1 - y, x - 1): x 2 goes to (1, 1), and the
	// half-and-half vertex to the mean of (1.5, 0) and (1, 0.5).
	const lumora::video::SVertexStream& positions = proxyStream(lumora::video::EVA_POSITION);
	expectNear(vertexOf(positions, 0), {0.5f, 0, 0}, "shoulder vertex");
	expectNear(vertexOf(positions, 1), {1, 1, 0}, "elbow vertex");
	expectNear(vertexOf(positions, 2), {1.25f, 0.25f, 0}, "shared vertex");
	// The weights are taken in order and the first zero ends the list, so the second weight of 1
	// on this record has no effect. Nothing is added to the sum, and the vertex lands on the
	// origin instead of staying at x 3.
	expectNear(vertexOf(positions, 3), {0, 0, 0}, "a vertex whose first weight is 0");
	const boost::intrusive_ptr<lumora::scene::CMeshBuffer> proxy = mesh->getMeshBuffer(0);
	EXPECT_EQ(proxy->getVertexStreams()->getStream(lumora::video::EVA_NORMAL)->Buffer, nullptr)
		<< "the null shader reads positions only, so no normal storage was asked for";
	// Ends the draw that bendAndSkin began. The driver gets the temporary buffer back exactly
	// once.
	mesh->releaseProcessBuffer(&driver, 0);
	EXPECT_EQ(driver.count("releaseProcessBuffer 0 0 1"), 1);
}

// A normal takes only the rotation of its joint: the elbow turns (0, 1, 0) to (-1, 0, 0). Moved
// like a point, by (1 - y, x - 1), it would come out as (0, -1, 0).
TEST_F(SkinnedMeshTest, NormalsTurnWithTheirJointsWithoutTranslation)
{
	build(kArmInfluences, 2);
	const boost::intrusive_ptr<lumora::video::CMaterial> material =
		skintest::material(driver, "normals", skintest::kPosition | skintest::kNormal, {});
	// Replaces the positions-only material that build set. It must come before the draw, because
	// the attributes of the shader decide what the process buffer holds, as the larger mask in the
	// recorded call shows.
	mesh->setMaterial(0, material, nullptr);
	bendAndSkin(static_cast<float>(M_PI / 2));
	EXPECT_EQ(driver.count("getProcessBuffer 0 0 4 20001"), 1);
	const lumora::video::SVertexStream& normals = proxyStream(lumora::video::EVA_NORMAL);
	expectNear(vertexOf(normals, 0), {0, 1, 0}, "shoulder normal");
	expectNear(vertexOf(normals, 1), {-1, 0, 0}, "elbow normal");
	// Half of (0, 1, 0) plus half of (-1, 0, 0), a vector about 0.71 long. Code that needs unit
	// normals has to normalise them after skinning.
	expectNear(vertexOf(normals, 2), {-0.5f, 0.5f, 0}, "blended normals are not renormalised");
	expectNear(vertexOf(normals, 3), {0, 0, 0}, "no influence");
}

TEST_F(SkinnedMeshTest, JointsAreFoundByScopeIdUnderTheRootAtPostLoad)
{
	build(kArmInfluences, 2);
	// No skin is still waiting for its joints once constructScene has returned.
	EXPECT_EQ(root->getPendingSkinCount(), 0u);
	mesh->getBoundingBox();
	const lumora::collada::SSkinCache& cache = mesh->getCache();
	ASSERT_EQ(cache.JointPointers.size(), 2u);
	// Addresses are compared, not values: the cache points at the matrices inside the nodes, so a
	// joint that moves is seen without a new lookup. The nodes must therefore outlive the cache.
	// The skin names its joints by scope id ("shoulder-joint"), while the test finds the same
	// nodes by UID.
	EXPECT_EQ(cache.JointPointers[0], &root->getSceneNodeFromUID("shoulder")->getAbsoluteTransformation());
	EXPECT_EQ(cache.JointPointers[1], &root->getSceneNodeFromUID("elbow")->getAbsoluteTransformation());
	// Without joint boxes the box holds the joints' positions.
	const lumora::core::aabbox3d<float>& box = mesh->getBoundingBox();
	// The vertices reach x 3, but the box ends at x 1 where the elbow stands, so it is built from
	// the joints and not from the geometry.
	expectNear(box.MinEdge, {0, 0, 0}, "box minimum");
	expectNear(box.MaxEdge, {1, 0, 0}, "box maximum");
	EXPECT_EQ(node->getTransformedBoundingBox(), box) << "skinned vertices are already in world space";
}

TEST_F(SkinnedMeshTest, AJointThatMatchesNoNodeKeepsItsVerticesInTheBindPose)
{
	ASSERT_TRUE(dir.write("lost.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("arm-mesh", skintest::pointsOnX({0.5f, 2.0f, 1.5f, 3.0f}, false));
		ColladaWriter::SSkin skin = skintest::armSkin("arm-skin", "#arm-mesh", kArmInfluences, 2);
		// Only the name changes. The influence records still refer to joint 1, so the vertices at
		// x 2 and 1.5 now hang on a joint without a node.
		skin.Joints[1] = "no-such-joint";
		c.addSkin(skin);
		c.addVisualScene("world", {skintest::armNodes("#arm-skin")});
		c.addSceneInstance("#world");
	})));
	// The capture has to exist before the database loads, or a warning given while the joints are
	// looked up would be missed.
	LogCapture log;
	database = std::make_unique<CColladaDatabase>("lost.bdae", &CColladaDatabase::DefaultFactory);
	root = database->constructScene(&driver);
	ASSERT_NE(root, nullptr);
	lumora::scene::ISceneNode* body = root->getSceneNodeFromUID("body");
	// The skinned node is taken as the first child of the body, ahead of the shoulder, and the
	// static cast relies on that order. The fixture's node pointer stays null here, which is fine
	// for bendAndSkin and proxyStream, as they use only root and mesh.
	mesh = dynamic_cast<CSkinnedMesh*>(static_cast<CSkinnedMeshSceneNode*>(body->getChildren().front())->getSkinnedMesh());
	ASSERT_NE(mesh, nullptr);
	mesh->setMaterial(0, skintest::material(driver, "positions", skintest::kPosition, {}), nullptr);
	bendAndSkin(static_cast<float>(M_PI / 2));
	EXPECT_TRUE(log.contains("no-such-joint"));
	// The elbow node did turn, yet x stays 2. A lost joint must cancel its inverse bind matrix
	// too: an identity joint matrix times the translation by -1 would give x 1.
	expectNear(vertexOf(proxyStream(lumora::video::EVA_POSITION), 1), {2, 0, 0}, "vertex of the lost joint");
}

// One bad record is enough to give up deforming the whole buffer. The draw still succeeds with 4,
// and the vertices come out as the source has them.
TEST_F(SkinnedMeshTest, BadInfluenceDataDrawsTheSourceUndeformed)
{
	struct SCase
	{
		const char* name;
		std::vector<Influence> influences;
		const char* logged;
		const char* file;
	};
	// The skin has two joints, so 0 and 1 are the valid indices and the 2 on the second vertex is
	// the first one out of range. The second case has no records for its four vertices.
	const SCase cases[] = {
		{"a joint index at the joint count", {{{0}, {1}}, {{2}, {1}}, {{0}, {1}}, {{0}, {1}}}, "name joints the skin lacks", "joint.bdae"},
		{"no influence records", {}, "missing or too short", "none.bdae"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log;
		build(c.influences, 1, true, c.file);
		bendAndSkin(static_cast<float>(M_PI / 2));
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
		// Vertex 1 carries the bad index in the first case, and it would also move if the elbow's
		// turn were applied.
		expectNear(vertexOf(proxyStream(lumora::video::EVA_POSITION), 1), {2, 0, 0}, "undeformed");
		// The next build overwrites root without dropping it, so each case gives up its own scene,
		// and does so while the database it came from still exists. The null keeps the fixture's
		// destructor from dropping the same root again.
		root->drop();
		root = nullptr;
	}
}

TEST_F(SkinnedMeshTest, ASkinWithoutASourceIsNotBuilt)
{
	ASSERT_TRUE(dir.write("nosource.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		c.addSkin(skintest::armSkin("arm-skin", "#missing", kArmInfluences, 2));
		c.addVisualScene("world", {skintest::armNodes("#arm-skin")});
		c.addSceneInstance("#world");
	})));
	LogCapture log;
	CColladaDatabase lonely("nosource.bdae", &CColladaDatabase::DefaultFactory);
	// The controller is asked for directly, so nothing reaches the fixture's root or mesh. The
	// skin's source URL names a geometry the file does not contain, and the answer is an empty
	// result plus a log entry.
	EXPECT_FALSE(lonely.constructController(&driver, "arm-skin", nullptr));
	EXPECT_TRUE(log.contains("Skin without a source mesh"));
}

TEST_F(SkinnedMeshTest, SkinningOffWithAPersistentBufferChangesNoStreamAndKeepsTheIdentity)
{
	build(kArmInfluences, 2);
	mesh->init(&driver, false);
	ASSERT_EQ(mesh->getProcessBufferMask() & 1u, 1u) << "the processor technique keeps a persistent buffer";
	// A copy, not a reference: the stream is compared with itself as it was before the switch, and
	// a reference would follow any change.
	const lumora::video::SVertexStream before = proxyStream(lumora::video::EVA_POSITION);
	node->setIsSkinningEnabled(false);
	const lumora::video::SVertexStream& after = proxyStream(lumora::video::EVA_POSITION);
	EXPECT_EQ(after.Buffer, before.Buffer);
	EXPECT_EQ(after.Offset, before.Offset);
	// The stream still holds the persistent buffer, whose skinned vertices are in world space, so
	// a node matrix other than identity would transform them twice.
	EXPECT_TRUE(node->getAbsoluteTransformation().getIdentityFlag());
	EXPECT_EQ(mesh->getProcessBufferMask() & 1u, 1u);
}

TEST_F(SkinnedMeshTest, AnInitWithoutAPersistentBufferMakesTheBindingTheFirstRegistrationKeeps)
{
	build(kArmInfluences, 2);
	mesh->init(&driver, true);
	const lumora::video::CDriverBinding* made = mesh->getMeshBuffer(0)->getDriverBinding();
	ASSERT_NE(made, nullptr) << "made at the init, not in the first frame that registers the skin";
	// Either form of empty will do, a binding with no buffer or one whose buffer has no data.
	EXPECT_FALSE(made->Buffer && made->Buffer->getData() != nullptr) << "empty: no vertices kept yet";
	mesh->onPrepareBufferForRendering(lumora::collada::EPBS_REGISTRATION, &driver, 0);
	// The same pointer as before: registration fills or reuses the binding of the init and does
	// not replace it.
	EXPECT_EQ(mesh->getMeshBuffer(0)->getDriverBinding(), made);
}

TEST_F(SkinnedMeshTest, SkinningOffDrawsTheSourceWithTheBindShapeTransform)
{
	build(kArmInfluences, 2);
	root->getSceneNodeFromUID("body")->setPosition(vector3d<float>(0, 0, 5));
	// Brings the body's absolute matrix up to date with its new position before skinning is
	// switched off, since the node's matrix is then made from it.
	root->onAnimate(0);
	node->setIsSkinningEnabled(false);
	EXPECT_EQ(proxyStream(lumora::video::EVA_POSITION).Buffer,
			  mesh->getSourceMesh()->getMeshBuffer(0)->getVertexStreams()->getStream(lumora::video::EVA_POSITION)->Buffer)
		<< "the proxy points back at the source";
	// Element 14 is the z translation of a column-major matrix. Source vertices are in model
	// space, so the node has to place them itself now, unlike skinned ones, which need the
	// identity.
	EXPECT_FLOAT_EQ(node->getAbsoluteTransformation()[14], 5.0f) << "node matrix x the identity bind shape";
	node->setIsSkinningEnabled(true);
	EXPECT_EQ(proxyStream(lumora::video::EVA_POSITION).Buffer, nullptr) << "detached again for the process buffer";
}

TEST_F(SkinnedMeshTest, SkinningOffAnswers8WhileTheProxyStillHoldsAProcessBuffer)
{
	build(kArmInfluences, 2);
	mesh->init(&driver, false); // the proxy's binding now holds a persistent buffer
	lumora::collada::ISkinnedMesh& skinned = *mesh;
	// The qualified call bypasses virtual dispatch and runs the base version alone. Skinning is
	// thus off while the proxy keeps its process buffer, the state this test needs.
	skinned.lumora::collada::ISkinnedMesh::setIsSkinningEnabled(false);
	EXPECT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_REGISTRATION, &driver, 0), 8u);
	// Empties the buffer but leaves the binding in place, so the changed answer depends on the
	// data and not on whether a binding exists.
	mesh->getMeshBuffer(0)->getDriverBinding()->Buffer->reset(0, nullptr, true);
	EXPECT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_REGISTRATION, &driver, 0), 0x10u)
		<< "an empty binding answers what the source answers";
}

TEST_F(SkinnedMeshTest, ASkinOverAMorphDeformsTheMorphsOutputAndReleasesItsBuffer)
{
	ASSERT_TRUE(dir.write("morphskin.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("base", skintest::pointsOnX({1, 2, 3}, false));
		c.addGeometry("dent", skintest::pointsOnX({2, 2, 2}, false));
		ColladaWriter::SMorph morph{"dented", "#base", {1}, {1.0f}};
		morph.Method = 1; // relative: base + dent
		c.addMorph(morph);
		// All three vertices hang fully on the shoulder, which stands at the origin with an
		// identity bind matrix. Skinning changes nothing, and the numbers below show the morph's
		// output alone.
		c.addSkin(skintest::armSkin("arm-skin", "#dented", {{{0}, {1}}, {{0}, {1}}, {{0}, {1}}}, 1));
		c.addVisualScene("world", {skintest::armNodes("#arm-skin")});
		c.addSceneInstance("#world");
	})));
	database = std::make_unique<CColladaDatabase>("morphskin.bdae", &CColladaDatabase::DefaultFactory);
	root = database->constructScene(&driver);
	ASSERT_NE(root, nullptr);
	lumora::scene::ISceneNode* body = root->getSceneNodeFromUID("body");
	mesh = dynamic_cast<CSkinnedMesh*>(static_cast<CSkinnedMeshSceneNode*>(body->getChildren().front())->getSkinnedMesh());
	ASSERT_NE(mesh, nullptr);
	ASSERT_EQ(mesh->getSourceMesh()->getType(), 1u) << "the source is the morphing mesh";
	mesh->setMaterial(0, skintest::material(driver, "positions", skintest::kPosition, {}), nullptr);
	root->onAnimate(0);
	// Every process buffer is handed out for this draw, the morph's included.
	driver.ProcessBufferAnswer = 4;
	ASSERT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 4u);
	expectNear(vertexOf(*mesh->getMeshBuffer(0)->getVertexStreams()->getStream(lumora::video::EVA_POSITION), 2), {5, 0, 0},
			   "base 3 plus dent 2, skinned in place");
	driver.Calls.clear();
	mesh->releaseProcessBuffer(&driver, 0);
	EXPECT_EQ(driver.Calls, (std::vector<std::string>{"releaseProcessBuffer 0 0 1", "releaseProcessBuffer 0 0 1"}))
		<< "the morph's buffer, then the skin's own";
	driver.Calls.clear();
	mesh->releaseProcessBuffer(&driver, 0);
	// Preparing the draw sets the flag and the first release clears it, so a second release
	// returns just the skin's own buffer and not the morph's twice.
	EXPECT_EQ(driver.Calls.size(), 1u) << "the release-source flag is spent";

	// The morph's output changes under joints that stand still: skinned again, not replayed.
	static_cast<lumora::collada::CMorphingMesh*>(mesh->getSourceMesh().get())->getTargets()[1].Weight = 0.0f;
	root->onAnimate(16);
	mesh->onAnimate(16);
	ASSERT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 4u);
	// A replay of the last result would still read 5 here; 3 + 0 x 2 shows that the skin read its
	// source again.
	expectNear(vertexOf(*mesh->getMeshBuffer(0)->getVertexStreams()->getStream(lumora::video::EVA_POSITION), 2), {3, 0, 0},
			   "the base alone");
	mesh->releaseProcessBuffer(&driver, 0);
}

// Each frame draws into a new temporary buffer; a pose that did not change is written again from
// the last result, and any change of the joints skins anew. Every frame must read as if skinned.
TEST_F(SkinnedMeshTest, EveryFrameDrawsItsOwnPoseWhetherOrNotTheJointsMoved)
{
	build(kArmInfluences, 2);
	mesh->setMaterial(0, skintest::material(driver, "normals", skintest::kPosition | skintest::kNormal, {}), nullptr);
	struct SFrame
	{
		const char* name;
		float elbow;
		vector3d<float> elbowVertex, shared, elbowNormal;
	};
	// At 45 degrees sine and cosine are both r, about 0.707. The elbow vertex is 1 from the elbow
	// and goes to (1 + r, r). The shared one is 0.5 away, so its elbow half is (1 + 0.5r, 0.5r),
	// and the mean with (1.5, 0) is about (1.427, 0.177).
	const float half = static_cast<float>(M_PI / 2), quarter = static_cast<float>(M_PI / 4);
	const float r = std::sqrt(0.5f);
	// Repeated angles cover the rewrite from the last result, and changed ones the new skinning.
	// The last frame returns to an earlier pose after another, so a result kept from the first
	// frames must not be mistaken for the latest.
	const SFrame frames[] = {
		{"bent", half, {1, 1, 0}, {1.25f, 0.25f, 0}, {-1, 0, 0}},
		{"still bent", half, {1, 1, 0}, {1.25f, 0.25f, 0}, {-1, 0, 0}},
		{"half as bent", quarter, {1 + r, r, 0}, {0.5f * (1.5f + 1 + 0.5f * r), 0.25f * r, 0}, {-r, r, 0}},
		{"straight", 0, {2, 0, 0}, {1.5f, 0, 0}, {0, 1, 0}},
		{"still straight", 0, {2, 0, 0}, {1.5f, 0, 0}, {0, 1, 0}},
		{"bent again", half, {1, 1, 0}, {1.25f, 0.25f, 0}, {-1, 0, 0}},
	};
	for (const SFrame& f : frames)
	{
		SCOPED_TRACE(f.name);
		// The angle is absolute: setting the rotation replaces the one of the frame before, so
		// turns do not add up.
		bendAndSkin(f.elbow);
		expectNear(vertexOf(proxyStream(lumora::video::EVA_POSITION), 0), {0.5f, 0, 0}, "shoulder vertex");
		expectNear(vertexOf(proxyStream(lumora::video::EVA_POSITION), 1), f.elbowVertex, "elbow vertex");
		expectNear(vertexOf(proxyStream(lumora::video::EVA_POSITION), 2), f.shared, "shared vertex");
		expectNear(vertexOf(proxyStream(lumora::video::EVA_NORMAL), 1), f.elbowNormal, "elbow normal");
		// The next frame's storage must not simply still hold this one.
		const lumora::video::SVertexStream& positions = proxyStream(lumora::video::EVA_POSITION);
		auto* data = static_cast<std::uint8_t*>(positions.Buffer->getData()) + static_cast<std::int32_t>(positions.Offset);
		for (std::uint32_t v = 0; v < 4; ++v)
		{
			const float spoiled[3] = {-7, -7, -7};
			// Overwrites the three position floats of each vertex and steps by the stride, leaving
			// whatever else lies between them. A frame that wrote nothing would then read -7.
			std::memcpy(data + v * positions.getStep(), spoiled, sizeof(spoiled));
		}
		// Comes after the spoiling, since the data pointer belongs to the buffer that is given
		// back here.
		mesh->releaseProcessBuffer(&driver, 0);
	}
	EXPECT_FALSE(node->isAnimationSettled()) << "a skin's node marks its joints stale every frame: never skipped";
}

} // namespace skinnedmeshtest
