/*
 * Builds meshes and scene nodes from a container holding one quad of two parts, and checks how
 * they share buffers, draw, animate and find geometry in other files. The fixture writes that
 * container before each test, and the tests load it through a CColladaDatabase. Drawing is checked
 * with a scripted mesh that logs what the scene node asks of it, together with a driver that logs
 * its draws, so the order of preparing, drawing and releasing can be compared. Nodes and scenes
 * made here are raw pointers that each test drops itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CMesh.h"
#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
// Changes a single answer of the factory, so a database given this one builds separate mesh
// buffers for each mesh of a geometry.
class UnsharedFactory : public CColladaFactory
{
public:
	bool isSharingMeshBuffers(const CColladaDatabase&, SGeometry*) override { return false; }
};

//! A static mesh whose preparation answers are chosen by the test, counting what the node asks.
class ScriptedMesh : public CMesh
{
public:
	using CMesh::CMesh;
	std::uint32_t onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver*, std::uint32_t buffer) override
	{
		// Logged before answering, so a test sees each request even when the answer is that there
		// is no process buffer. A step other than drawing gets the registration answer.
		Prepared.push_back({step, buffer});
		return step == EPBS_DRAWING ? DrawingAnswer : RegistrationAnswer;
	}
	void releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer) override
	{
		Released.push_back(buffer);
		// Keeps how many draws had happened by now, which lets a test prove that the release
		// follows the draw. The cast holds only while the mesh is used with a RecordingDriver.
		DrawsAtRelease = static_cast<RecordingDriver*>(driver)->Draws.size();
	}
	void onAnimate(std::uint32_t) override { ++Animated; }
	// Bit i of the mask stands for mesh buffer i.
	void setMask(std::uint32_t mask) { ProcessBufferMask = mask; }

	std::vector<std::pair<int, std::uint32_t>> Prepared;
	std::vector<std::uint32_t> Released;
	std::size_t DrawsAtRelease = 0;
	std::uint32_t DrawingAnswer = EPBR_READY;
	std::uint32_t RegistrationAnswer = EPBR_READY;
	int Animated = 0;
};

struct ColladaMeshTest : ::testing::Test
{
	ColladaMeshTest() : device(new ColladaDevice(dir))
	{
		// The scene instance names "#world", whose node "holder" refers to "#quad"; this chain is
		// what constructScene() follows to reach the geometry. EXPECT is used because a fatal
		// assertion cannot return from a constructor.
		EXPECT_TRUE(dir.write("mesh.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
			c.addGeometry("quad", twoPartQuad());
			ColladaWriter::SNode holder;
			holder.Uid = "holder";
			holder.GeometryUrls = {"#quad"};
			c.addVisualScene("world", {holder});
			c.addSceneInstance("#world");
		})));
	}
	~ColladaMeshTest() override { device->drop(); }

	TempDir dir;
	ColladaDevice* device;
};
} // namespace

TEST_F(ColladaMeshTest, MeshesOfOneGeometryShareMeshBuffersOnlyWithSharingOn)
{
	CColladaDatabase shared("mesh.bdae", &CColladaDatabase::DefaultFactory);
	const boost::intrusive_ptr<IMesh> first = shared.constructGeometry(device->getVideoDriver(), "quad");
	const boost::intrusive_ptr<IMesh> second = shared.constructGeometry(device->getVideoDriver(), "quad");
	ASSERT_TRUE(first && second);
	// Each part of the geometry becomes one mesh buffer, so index 2 is the first past the end and
	// answers null.
	ASSERT_EQ(first->getMeshBufferCount(), 2u);
	EXPECT_STREQ(first->getId(), "quad");
	EXPECT_EQ(first->getMeshBuffer(0), second->getMeshBuffer(0));
	EXPECT_EQ(first->getMeshBuffer(2), nullptr);
	EXPECT_EQ(first->getBoundingBox().MaxEdge, core::vector3d<float>(1, 1, 0));

	// Declared before the database that receives its address, so that it is destroyed after it.
	UnsharedFactory factory;
	CColladaDatabase unshared("mesh.bdae", &factory);
	const boost::intrusive_ptr<IMesh> own = unshared.constructGeometry(device->getVideoDriver(), "quad");
	ASSERT_TRUE(own);
	EXPECT_NE(own->getMeshBuffer(0), first->getMeshBuffer(0));
	EXPECT_EQ(own->getMeshBuffer(0)->getVertexStreams()->getStream(video::EVA_POSITION)->Buffer,
			  first->getMeshBuffer(0)->getVertexStreams()->getStream(video::EVA_POSITION)->Buffer)
		<< "the driver buffers cached in the records are still shared";

	// A clone refers to the same mesh buffers as its source but does not take over the id.
	const boost::intrusive_ptr<scene::IMesh> clone = first->clone();
	EXPECT_EQ(clone->getMeshBuffer(1), first->getMeshBuffer(1));
	EXPECT_STREQ(static_cast<IMesh*>(clone.get())->getId(), "");
	EXPECT_EQ(shared.constructGeometry(device->getVideoDriver(), "nothing"), nullptr);
}

TEST_F(ColladaMeshTest, AGeometryInstanceBecomesAMeshNodeOfThatGeometry)
{
	CColladaDatabase database("mesh.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	scene::ISceneNode* holder = root->getSceneNodeFromUID("holder");
	ASSERT_NE(holder, nullptr);
	ASSERT_EQ(holder->getChildCount(), 1u);
	// The cast is unchecked; the type test on the next line is what confirms it.
	auto* node = static_cast<CMeshSceneNode*>(holder->getChildren().front());
	EXPECT_EQ(node->getType(), ESNT_COLLADA_MESH);
	EXPECT_STREQ(node->getUID(), "quad") << "without a node record, the mesh's id";
	EXPECT_EQ(node->getMaterialCount(), 2u);
	EXPECT_EQ(node->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
	EXPECT_EQ(root->getBoundingBox().MaxEdge, core::vector3d<float>(1, 1, 0)) << "the root boxes its meshes";
	// Two frames pass before the settled flags are read, so they describe the nodes after
	// placement.
	root->onAnimate(0);
	root->onAnimate(16);
	EXPECT_TRUE(node->isAnimationSettled()) << "a geometry's node has nothing to animate once placed";
	EXPECT_TRUE(holder->isAnimationSettled());
	root->drop();
}

TEST_F(ColladaMeshTest, TheDrawingStepPreparesAndReleasesProcessBuffersAsTheMeshSays)
{
	RecordingDriver driver;
	// A scene manager of its own, over the recording driver, so that the draws land in a log the
	// test can read.
	auto* manager = new scene::CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr);
	CColladaDatabase database("mesh.bdae", &CColladaDatabase::DefaultFactory);
	boost::intrusive_ptr<ScriptedMesh> mesh(new ScriptedMesh(database, &driver, database.getGeometry("quad"), SBufferConfig(),
															 SBufferConfig(), true));
	auto* node = new CMeshSceneNode(mesh, nullptr, -1, {}, {}, {1, 1, 1});
	manager->getRootSceneNode()->addChild(node);

	// Render data is the buffer's index plus one: 2 draws buffer 1, and null is left to mean no
	// buffer. The answer "in process buffer" is what obliges the node to release the buffer after
	// drawing it.
	mesh->DrawingAnswer = EPBR_IN_PROCESS_BUFFER;
	node->render(reinterpret_cast<void*>(2));
	ASSERT_EQ(driver.Draws.size(), 1u);
	ASSERT_EQ(mesh->Prepared.size(), 1u);
	EXPECT_EQ(mesh->Prepared[0], (std::pair<int, std::uint32_t>{EPBS_DRAWING, 1}));
	EXPECT_EQ(mesh->Released, std::vector<std::uint32_t>{1});
	EXPECT_EQ(mesh->DrawsAtRelease, 1u) << "released right after the draw";

	// With its mask bit set, buffer 1 is drawn without being prepared or released: the draws go
	// from one to two while both other logs stay at one entry.
	mesh->setMask(1u << 1);
	node->render(reinterpret_cast<void*>(2));
	EXPECT_EQ(driver.Draws.size(), 2u) << "drawn unprepared";
	EXPECT_EQ(mesh->Prepared.size(), 1u);
	EXPECT_EQ(mesh->Released.size(), 1u);

	node->render(nullptr);
	EXPECT_EQ(driver.Draws.size(), 2u) << "render data 0 only sets the transform";

	// Emptied so that the count below covers registration alone, with one request for each of the
	// two buffers.
	mesh->Prepared.clear();
	mesh->RegistrationAnswer = EPBR_NO_PROCESS_BUFFER;
	EXPECT_TRUE(node->onRegisterSceneNode());
	EXPECT_EQ(mesh->Prepared.size(), 2u) << "each buffer is asked at registration";

	node->onAnimate(10);
	EXPECT_EQ(mesh->Animated, 1);
	EXPECT_FALSE(node->isAnimationSettled()) << "a mesh of another kind may animate: walked every frame";
	node->setVisible(false);
	node->onAnimate(20);
	EXPECT_EQ(mesh->Animated, 1) << "a hidden node does not animate its mesh";
	// Gives up the reference the test got from new; the tree under the manager still has the node
	// until the manager is dropped.
	node->drop();
	manager->drop();
}

TEST_F(ColladaMeshTest, AGeometryOfAnotherFileIsFoundBesideThisOneAndNamesLeavingTheDataAreRefused)
{
	ASSERT_TRUE(dir.write("sub/uses.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SNode near, far;
		near.Uid = "near";
		near.GeometryUrls = {"#quad"};
		far.Uid = "far";
		far.GeometryUrls = {"#quad"};
		// Both nodes ask for "#quad", but each in another container: "near" in one beside this
		// file, "far" in one reached by leaving the folder. The fixture did write mesh.bdae there
		// with that geometry, so "far" stays empty because of its name, not for want of a file.
		c.setGeometryFile("near", "lib.bdae");
		c.setGeometryFile("far", "../mesh.bdae");
		c.addVisualScene("world", {near, far});
		c.addSceneInstance("#world");
	})));
	ASSERT_TRUE(dir.write("sub/lib.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) { c.addGeometry("quad", twoPartQuad()); })));
	LogCapture log;
	CColladaDatabase database("sub/uses.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	// A refused geometry costs the node its mesh but not its place: "far" is still in the scene,
	// without children.
	EXPECT_EQ(root->getSceneNodeFromUID("near")->getChildCount(), 1u) << log.text();
	EXPECT_EQ(root->getSceneNodeFromUID("far")->getChildCount(), 0u);
	EXPECT_TRUE(log.contains("\"../mesh.bdae\" refused", ELL_ERROR)) << log.text();
	EXPECT_NE(device->manager().get("lib.bdae", false), nullptr) << "the other file stays loaded, under the name it was asked by";
	root->drop();
}
