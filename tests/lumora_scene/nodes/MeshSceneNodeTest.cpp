/*
 * Checks which of a mesh scene node's buffers reach the driver in which render pass, and how the
 * node's mesh is swapped by attributes, shared by clones or left out. The fixture hangs a node
 * under the root of a manager that draws into a recording driver. A test then either runs a whole
 * drawAll or sets the current pass by hand and calls render. Draws are read back as material name
 * plus index count, so the cube's 36 and the sphere's 24 tell the two buffers apart. Tests that
 * register nodes without drawing empty the manager's lists themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora/io/CAttributes.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/IMeshCache.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;

namespace
{
//! A manager whose current pass a test may set, to draw a node in one pass by hand.
class PassSceneManager : public scenetest::InspectableSceneManager
{
public:
	using InspectableSceneManager::InspectableSceneManager;
	using CSceneManager::CurrentRenderPass;
};

struct SMeshNodeFixture
{
	SMeshNodeFixture()
		: driver(new RecordingDriver()), manager(new PassSceneManager(driver, nullptr, nullptr, nullptr, nullptr)),
		  materials(driver)
	{
		manager->drawAll(); // publishes what earlier tests left in the shared counters
		// Whatever that first drawAll recorded is thrown away, so the first takeDraws reports the
		// test's own draws alone.
		driver->Draws.clear();
	}
	~SMeshNodeFixture()
	{
		// The manager goes first, while the fixture's own reference still keeps the driver alive.
		manager->drop();
		driver->drop();
	}

	//! A mesh of a cube (36 indices) and a sphere (24 indices) with the given materials.
	boost::intrusive_ptr<CMesh> cubeAndSphere(const boost::intrusive_ptr<video::CMaterial>& cubeMaterial,
											  const boost::intrusive_ptr<video::CMaterial>& sphereMaterial)
	{
		boost::intrusive_ptr<CMesh> mesh(new CMesh);
		// The created meshes are temporaries; the new mesh takes over just their first buffer,
		// paired with the caller's material. Null is a valid material here.
		mesh->addMeshBuffer(createCubeMesh(1u, driver, 1.0f)->getMeshBuffer(0), cubeMaterial, nullptr);
		mesh->addMeshBuffer(createSphereMesh(1u, driver, 1.0f, 1, 1)->getMeshBuffer(0), sphereMaterial, nullptr);
		// The node reports this box as its own, so it has to cover both buffers before the node is
		// culled by it.
		mesh->recalculateBoundingBox();
		return mesh;
	}

	// After the drop the root holds the remaining reference, so the returned pointer is borrowed
	// and stays valid while the node is in the scene. The id 7 is what the clone test looks for.
	CMeshSceneNode* addNode(const boost::intrusive_ptr<IMesh>& mesh)
	{
		CMeshSceneNode* node = new CMeshSceneNode(mesh, 7);
		manager->getRootSceneNode()->addChild(node);
		node->drop();
		return node;
	}

	//! The index counts of the draws since the last call, with their material names.
	std::vector<std::string> takeDraws()
	{
		std::vector<std::string> out;
		// A buffer drawn without a material reads as "none", for example "none 36" for a bare
		// cube.
		for (const RecordingDriver::SDrawCall& draw : driver->Draws)
			out.push_back((draw.materialName.empty() ? std::string("none") : draw.materialName) + " " +
						  std::to_string(draw.indexCount));
		driver->Draws.clear();
		return out;
	}

	// Declaration order matters: the manager and the material maker are constructed from the
	// driver, so it has to be initialised first.
	RecordingDriver* driver;
	PassSceneManager* manager;
	scenetest::MaterialMaker materials;
};

using Draws = std::vector<std::string>;
} // namespace

TEST(MeshSceneNode, SolidAndTransparentPassesEachDrawOnlyTheirOwnBuffers)
{
	SMeshNodeFixture f;
	CMeshSceneNode* node = f.addNode(f.cubeAndSphere(f.materials.make("solid", 1, false), f.materials.make("glass", 1, true)));
	EXPECT_EQ(static_cast<std::int32_t>(EAC_FRUSTUM_BOX), node->getAutomaticCulling());
	f.manager->drawAll();
	EXPECT_EQ((Draws{"solid 36", "glass 24"}), f.takeDraws());
	// One count for the solid pass and one for the transparent pass.
	EXPECT_EQ(2u, node->getDrawCounter());

	// Registration alone: one entry in each of the two lists.
	f.manager->registerSceneNodes(static_cast<ISceneNode*>(nullptr));
	EXPECT_EQ(1u, f.manager->SolidList.size());
	EXPECT_EQ(1u, f.manager->TransparentList.size());
	// Registering starts the count again: the 2 of the drawn frame is gone before anything has
	// been rendered.
	EXPECT_EQ(0u, node->getDrawCounter());
	EXPECT_TRUE(f.manager->ShadowCasterList.empty());
	// No draw followed this registration, so the entries are removed by hand before the mesh is
	// replaced.
	f.manager->SolidList.clear();
	f.manager->TransparentList.clear();

	// All solid: registered and drawn once; a buffer without a material counts as solid.
	node->setMesh(f.cubeAndSphere(nullptr, f.materials.make("wall", 2, false)));
	f.manager->drawAll();
	EXPECT_EQ((Draws{"none 36", "wall 24"}), f.takeDraws());
	EXPECT_EQ(1u, node->getDrawCounter());
}

TEST(MeshSceneNode, AShadowCasterAlsoRegistersForPassSevenWhichDrawsItsSolidBuffers)
{
	SMeshNodeFixture f;
	CMeshSceneNode* node = f.addNode(f.cubeAndSphere(f.materials.make("solid", 1, false), f.materials.make("glass", 1, true)));
	// The child has no mesh. It still takes the flag from the hierarchy call but adds no entry,
	// which is why the caster list holds 1 node and not 2.
	CMeshSceneNode* child = new CMeshSceneNode(nullptr);
	node->addChild(child);
	child->drop();
	node->setNodeHierarchyAsShadowCaster(true);
	EXPECT_TRUE(child->getFlags() & ISceneNode::ESNF_SHADOW_CASTER);
	f.manager->registerSceneNodes(static_cast<ISceneNode*>(nullptr));
	ASSERT_EQ(1u, f.manager->ShadowCasterList.size());
	EXPECT_EQ(node, f.manager->ShadowCasterList[0].Node);

	// With the pass set by hand, render draws what belongs to that pass: the solid cube goes out
	// and the glass sphere is skipped.
	f.manager->CurrentRenderPass = ESNRP_SHADOW_CASTER;
	node->render(nullptr);
	EXPECT_EQ((Draws{"solid 36"}), f.takeDraws());
	f.manager->CurrentRenderPass = ESNRP_NONE;
	f.manager->SolidList.clear();
	f.manager->TransparentList.clear();
	f.manager->ShadowCasterList.clear();

	node->setNodeHierarchyAsShadowCaster(false);
	EXPECT_FALSE(child->getFlags() & ISceneNode::ESNF_SHADOW_CASTER);
	f.manager->registerSceneNodes(static_cast<ISceneNode*>(nullptr));
	EXPECT_TRUE(f.manager->ShadowCasterList.empty());
	f.manager->SolidList.clear();
	f.manager->TransparentList.clear();
}

TEST(MeshSceneNode, WhileCompilingEveryBufferIsSent)
{
	SMeshNodeFixture f;
	CMeshSceneNode* node = f.addNode(f.cubeAndSphere(f.materials.make("solid", 1, false), f.materials.make("glass", 1, true)));
	f.manager->CurrentRenderPass = ESNRP_SOLID;
	// The pass stays solid in both renders, so the compile mode alone decides whether the glass
	// buffer is sent too.
	f.manager->CompileMode = true;
	node->render(nullptr);
	EXPECT_EQ((Draws{"solid 36", "glass 24"}), f.takeDraws());
	f.manager->CompileMode = false;
	node->render(nullptr);
	EXPECT_EQ((Draws{"solid 36"}), f.takeDraws());
	f.manager->CurrentRenderPass = ESNRP_NONE;
}

TEST(MeshSceneNode, TheMeshAttributeChangesTheMeshOnlyForAnotherKnownName)
{
	SMeshNodeFixture f;
	IMeshCache* cache = f.manager->getMeshCache();
	// Three meshes with equal content but separate addresses, so the pointer comparisons below
	// show exactly which one the node holds.
	boost::intrusive_ptr<IMesh> current = f.cubeAndSphere(nullptr, nullptr);
	boost::intrusive_ptr<IMesh> sameNamed = f.cubeAndSphere(nullptr, nullptr);
	boost::intrusive_ptr<IMesh> other = f.cubeAndSphere(nullptr, nullptr);
	auto wrap = [](const boost::intrusive_ptr<IMesh>& mesh) {
		boost::intrusive_ptr<SAnimatedMesh> animated(new SAnimatedMesh(0));
		animated->addMesh(mesh);
		return animated;
	};
	// Two entries named "ship.bdae": the search by name finds the first, whose frame is not the
	// node's mesh, while the node's mesh is known by that same name.
	cache->addMesh("ship.bdae", wrap(sameNamed));
	cache->addMesh("ship.bdae", wrap(current));
	cache->addMesh("other.bdae", wrap(other));
	CMeshSceneNode* node = f.addNode(current);
	node->setName("ship");

	io::CAttributes written;
	node->serializeAttributes(&written);
	// The written name comes from looking the node's mesh up in the cache; the node itself was
	// given a bare mesh pointer.
	EXPECT_EQ("ship.bdae", written.getString("Mesh"));
	EXPECT_EQ("ship", written.getString("Name"));

	struct SCase
	{
		const char* mesh;
		IMesh* expected;
	};
	// An empty name, the name the current mesh already has, and a name absent from the cache all
	// keep the mesh. "OTHER.bdae" finds "other.bdae", so the lookup ignores case.
	const SCase cases[] = {{"", current.get()}, {"ship.bdae", current.get()}, {"missing.bdae", current.get()},
						   {"OTHER.bdae", other.get()}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.mesh);
		// Each case starts from the same mesh, whatever the case before it selected.
		node->setMesh(current);
		io::CAttributes in;
		in.addString("Mesh", c.mesh);
		// The new name shows that the remaining attributes are still read when the mesh is kept.
		in.addString("Name", "renamed");
		node->deserializeAttributes(&in);
		EXPECT_EQ(c.expected, node->getMesh().get());
		EXPECT_STREQ("renamed", node->getName());
	}
}

TEST(MeshSceneNode, MaterialsBoxesAndClonesComeFromTheMesh)
{
	SMeshNodeFixture f;
	auto glass = f.materials.make("glass", 1, true);
	boost::intrusive_ptr<CMesh> mesh = f.cubeAndSphere(nullptr, glass);
	CMeshSceneNode* node = f.addNode(mesh);
	node->setPosition({1, 2, 3});
	EXPECT_EQ(2u, node->getMaterialCount());
	EXPECT_EQ(glass, node->getMaterial(1));
	// The mesh has materials 0 and 1; an index past the end gives null.
	EXPECT_FALSE(node->getMaterial(2));
	EXPECT_EQ(mesh->getBoundingBox(), node->getBoundingBox());
	EXPECT_EQ(ESNT_MESH, node->getType());

	ISceneNode* copy = node->clone();
	auto* meshCopy = static_cast<CMeshSceneNode*>(copy);
	EXPECT_NE(mesh.get(), meshCopy->getMesh().get());
	// A clone gets a mesh object of its own, but the buffers inside it are shared with the source.
	EXPECT_EQ(mesh->getMeshBuffer(1), meshCopy->getMesh()->getMeshBuffer(1));
	EXPECT_EQ(7, copy->getID());
	EXPECT_EQ(core::vector3d<float>(1, 2, 3), copy->getPosition());
	copy->drop();
}

TEST(MeshSceneNode, WithoutAMeshNothingIsRegisteredOrDrawn)
{
	SMeshNodeFixture f;
	CMeshSceneNode* node = f.addNode(nullptr);
	f.manager->drawAll();
	EXPECT_TRUE(f.takeDraws().empty());
	// Without a mesh the box collapses to a point at the origin, and material queries answer with
	// zero and null.
	EXPECT_EQ(core::aabbox3d<float>(0, 0, 0, 0, 0, 0), node->getBoundingBox());
	EXPECT_EQ(0u, node->getMaterialCount());
	EXPECT_FALSE(node->getMaterial(0));
	ISceneNode* copy = node->clone();
	ASSERT_NE(nullptr, copy);
	copy->drop();
}
