/*
 * Pins down what the scene manager's built-in factories list, make and own. Names and codes are
 * read back row by row, then nodes are made by name, mostly through the manager, which puts a node
 * with no given parent under its root; the factory itself leaves such a node to the caller. The
 * last test adds a second factory to show the search order: the newest is asked first, and a null
 * answer passes the name on to the older one.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CDefaultSceneNodeFactory.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/ISceneNodeAnimatorFactory.h"
#include "lumora/scene/ISceneNodeFactory.h"
#include "lumora_scene/SceneTestSupport.h"

namespace defaultfactoriestest
{
using lumora::core::vector3d;
using lumora::scene::CDefaultSceneNodeFactory;
using lumora::scene::ISceneNode;
using lumora::scene::ISceneNodeAnimatorFactory;
using lumora::scene::ISceneNodeFactory;

// GoogleTest makes a new fixture for each test, so a camera or factory added in one is not seen by
// another. The accessors take index 0, the factory the manager starts with.
struct DefaultFactories : ::testing::Test
{
	ISceneNodeFactory& nodes() { return *scene.manager->getSceneNodeFactory(0); }
	ISceneNodeAnimatorFactory& animators() { return *scene.manager->getSceneNodeAnimatorFactory(0); }
	ISceneNode* root() { return scene.manager->getRootSceneNode(); }

	scenetest::SceneFixture scene;
};

TEST_F(DefaultFactories, TheManagerStartsWithOneNodeAndOneAnimatorFactory)
{
	EXPECT_EQ(scene.manager->getRegisteredSceneNodeFactoryCount(), 1u);
	EXPECT_EQ(scene.manager->getRegisteredSceneNodeAnimatorFactoryCount(), 1u);
	EXPECT_EQ(scene.manager->getSceneNodeFactory(1), nullptr);
}

TEST_F(DefaultFactories, EachRowsNameAndCodeLeadBackToTheRow)
{
	const char* const names[16] = {"cube",  "sphere", "text",   "terrain",           "skyBox", "shadowVolume",
								   "mesh",  "light",  "empty",  "dummyTransformation", "camera", "billBoard",
								   "animatedMesh", "particleSystem", "cameraMaya", "cameraFPS"};
	ASSERT_EQ(nodes().getCreatableSceneNodeTypeCount(), 16u);
	for (std::uint32_t i = 0; i < 16; ++i)
	{
		EXPECT_STREQ(nodes().getCreateableSceneNodeTypeName(i), names[i]);
		// The name lookup is overloaded for a row index and for a type code. This goes from row to
		// code to name, and two rows sharing a code could not both get their own name back.
		EXPECT_STREQ(nodes().getCreateableSceneNodeTypeName(nodes().getCreateableSceneNodeType(i)), names[i])
			<< "codes are unique";
	}
	EXPECT_EQ(nodes().getCreateableSceneNodeType(0), CDefaultSceneNodeFactory::ESNT_CUBE);
	EXPECT_EQ(static_cast<std::uint32_t>(CDefaultSceneNodeFactory::ESNT_CAMERA_MAYA), 0x4D6D6163u);
	EXPECT_EQ(nodes().getCreateableSceneNodeType(16), lumora::scene::ESNT_UNKNOWN);
	EXPECT_EQ(nodes().getCreateableSceneNodeTypeName(16u), nullptr);
	// A node type that has no row in this factory gives null, like an index past the end.
	EXPECT_EQ(nodes().getCreateableSceneNodeTypeName(lumora::scene::ESNT_BATCH), nullptr);

	const char* const animatorNames[9] = {"flyCircle", "flyStraight", "followSpline", "rotation",  "texture",
										  "deletion",  "collisionResponse", "cameraFPS", "cameraMaya"};
	ASSERT_EQ(animators().getCreatableSceneNodeAnimatorTypeCount(), 9u);
	for (std::uint32_t i = 0; i < 9; ++i)
	{
		// Unlike the node codes, the animator codes are simply the row indices.
		EXPECT_EQ(animators().getCreateableSceneNodeAnimatorType(i), static_cast<int>(i));
		EXPECT_STREQ(animators().getCreateableSceneNodeAnimatorTypeName(i), animatorNames[i]);
	}
	EXPECT_EQ(animators().getCreateableSceneNodeAnimatorType(9), lumora::scene::ESNAT_UNKNOWN);
	EXPECT_EQ(animators().getCreateableSceneNodeAnimatorTypeName(lumora::scene::ESNAT_UNKNOWN), nullptr);
	// Names match by case: "rotation" is row 3, "Rotation" finds nothing.
	EXPECT_EQ(animators().createSceneNodeAnimator("Rotation", root()), nullptr);
}

TEST_F(DefaultFactories, KindsMadeByNameCarryTheirTypesAndTheOthersGiveNull)
{
	struct Case
	{
		const char* name;
		std::uint32_t type; // 0: nothing is made
	};
	// The last four rows must make nothing: a listed name that this call gives no node for, a
	// wrong case, a longer name that starts with a known one, and the empty name.
	const Case cases[] = {
		{"mesh", lumora::scene::ESNT_MESH},      {"light", lumora::scene::ESNT_LIGHT},
		{"empty", lumora::scene::ESNT_EMPTY},    {"dummyTransformation", lumora::scene::ESNT_DUMMY_TRANSFORMATION},
		{"billBoard", lumora::scene::ESNT_BILLBOARD}, {"skyBox", lumora::scene::ESNT_SKY_BOX},
		{"animatedMesh", lumora::scene::ESNT_ANIMATED_MESH},
		{"text", lumora::scene::ESNT_TEXT},     {"terrain", lumora::scene::ESNT_TERRAIN},
		{"particleSystem", lumora::scene::ESNT_PARTICLE_SYSTEM},
		{"shadowVolume", 0}, {"Cube", 0}, {"cubes", 0}, {"", 0},
	};
	for (const Case& c : cases)
	{
		// Nodes from earlier rows stay under the root, so the count is taken anew for each row.
		const std::uint32_t before = root()->getChildCount();
		ISceneNode* node = scene.manager->addSceneNode(c.name, nullptr);
		SCOPED_TRACE(c.name);
		if (c.type == 0)
		{
			EXPECT_EQ(node, nullptr);
			EXPECT_EQ(root()->getChildCount(), before);
			continue;
		}
		ASSERT_NE(node, nullptr);
		EXPECT_EQ(node->getType(), c.type);
		EXPECT_EQ(node->getParent(), root());
		EXPECT_EQ(node->getReferenceCount(), 1) << "the parent holds the only reference";
		EXPECT_EQ(node->getID(), -1);
	}
	// The cast selects the overload by type; a plain 0 would turn into a null name.
	EXPECT_EQ(nodes().addSceneNode(static_cast<lumora::scene::E_SCENE_NODE_TYPE>(0), nullptr), nullptr);
}

TEST_F(DefaultFactories, WithoutAParentTheCallerReceivesTheCreationReference)
{
	// Asked directly, the factory does not fall back on the root: the node has no parent, and its
	// one reference is the caller's to drop.
	ISceneNode* node = nodes().addSceneNode("empty", nullptr);
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(node->getParent(), nullptr);
	EXPECT_EQ(node->getReferenceCount(), 1);
	node->drop();

	auto* billboard = dynamic_cast<lumora::scene::CBillboardSceneNode*>(nodes().addSceneNode("billBoard", root()));
	ASSERT_NE(billboard, nullptr);
	EXPECT_EQ(billboard->getSize(), (lumora::core::dimension2d<float>(1, 1)));
	EXPECT_EQ(billboard->getBoundingBox().MaxEdge, vector3d<float>(0, 0, 0));
}

TEST_F(DefaultFactories, ANewCameraBecomesTheActiveOneEvenWhenAnotherWasActive)
{
	auto* first = dynamic_cast<lumora::scene::CCameraSceneNode*>(scene.manager->addSceneNode("camera", nullptr));
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(scene.manager->getActiveCamera(), first);
	EXPECT_EQ(first->getTarget(), vector3d<float>(0, 0, 100));
	ISceneNode* second = scene.manager->addSceneNode("camera", nullptr);
	EXPECT_EQ(scene.manager->getActiveCamera(), second);
	// The first camera is still held by the root, so its address cannot have been reused and the
	// comparison means something.
	EXPECT_NE(second, first);
}

TEST_F(DefaultFactories, CubeAndSphereAreMeshNodesOfTheirShapes)
{
	auto* cube = dynamic_cast<lumora::scene::CMeshSceneNode*>(scene.manager->addSceneNode("cube", nullptr));
	auto* sphere = dynamic_cast<lumora::scene::CMeshSceneNode*>(scene.manager->addSceneNode("sphere", nullptr));
	ASSERT_TRUE(cube != nullptr && sphere != nullptr);
	ASSERT_TRUE(cube->getMesh() && sphere->getMesh());
	EXPECT_EQ(cube->getBoundingBox().MaxEdge, vector3d<float>(0.5f, 0.5f, 0.5f)) << "edge length 1";
	EXPECT_NEAR(sphere->getBoundingBox().MaxEdge.Y, 5.0f, 1e-4f) << "radius 5";
	EXPECT_EQ(cube->getMesh()->getReferenceCount(), 1) << "held by its node only";
	const std::uint32_t mask = cube->getMesh()->getMeshBuffer(0)->getVertexStreams()->getAttributeMask();
	// One bit stands for one vertex attribute: 0x60003 sets bits 0, 1, 17 and 18, so the default
	// cube carries exactly four.
	EXPECT_EQ(mask, 0x60003u);
}

//! A factory that makes empty nodes of one name, for the order of the manager's search.
class NamedFactory : public ISceneNodeFactory
{
public:
	explicit NamedFactory(const char* name) : Name(name) {}
	ISceneNode* addSceneNode(lumora::scene::E_SCENE_NODE_TYPE, ISceneNode*) override { return nullptr; }
	ISceneNode* addSceneNode(const char* typeName, ISceneNode* parent) override
	{
		// Null makes the manager go on to the next factory.
		if (std::strcmp(typeName, "empty") != 0)
			return nullptr;
		auto* node = new scenetest::TestNode(nullptr, Name);
		// parent is used unchecked; the manager passes its root when the caller gives none.
		parent->addChild(node);
		node->drop();
		return node;
	}
	// Listing no types does not keep the manager from using this factory: creation by name goes
	// through addSceneNode(), not through the list.
	std::uint32_t getCreatableSceneNodeTypeCount() const override { return 0; }
	lumora::scene::E_SCENE_NODE_TYPE getCreateableSceneNodeType(std::uint32_t) const override
	{
		return lumora::scene::ESNT_UNKNOWN;
	}
	const char* getCreateableSceneNodeTypeName(std::uint32_t) const override { return nullptr; }
	const char* getCreateableSceneNodeTypeName(lumora::scene::E_SCENE_NODE_TYPE) const override { return nullptr; }
	std::string Name;
};

TEST_F(DefaultFactories, TheLastAddedFactoryIsAskedFirst)
{
	auto* factory = new NamedFactory("mine");
	scene.manager->registerSceneNodeFactory(factory);
	factory->drop();
	// The default factory can make "empty" too, so the node's name tells which of the two
	// answered.
	ISceneNode* node = scene.manager->addSceneNode("empty", nullptr);
	ASSERT_NE(node, nullptr);
	EXPECT_STREQ(node->getName(), "mine");
	EXPECT_EQ(scene.manager->addSceneNode("light", nullptr)->getType(), lumora::scene::ESNT_LIGHT)
		<< "the default factory still answers what the newer one does not";
}

} // namespace defaultfactoriestest
