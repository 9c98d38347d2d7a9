/*
 * Checks how material records become materials of a scene and how an instance material's bind list
 * becomes a vertex attribute map. The fixture writes one container: an effect with a two-pass
 * technique, two materials, and a two-part quad instanced by nodes "a" and "b". The tests
 * construct scenes from it and compare the pointers they get back, to see what is shared between
 * meshes, between scenes and between repeated calls.
 */
#include <gtest/gtest.h>

#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CMesh.h"
#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
// Must differ from EVA_POSITION, or the test could not tell a position fed into this slot from one
// read as the position.
constexpr std::uint8_t kSlot = 3;

// The materials are matched to the quad's parts by their order, so the first entry serves part 0.
ColladaWriter::SNode holder(const char* uid, std::vector<ColladaWriter::SInstanceMaterial> materials)
{
	ColladaWriter::SNode node;
	node.Uid = uid;
	node.GeometryUrls = {"#quad"};
	node.GeometryMaterials = std::move(materials);
	return node;
}

//! The default factory, counting the materials it is asked to build.
class CountingFactory : public CColladaFactory
{
public:
	boost::intrusive_ptr<video::CMaterial> createMaterial(const CColladaDatabase& database, video::IVideoDriver* driver,
														  const SMaterial* material, CRootSceneNode* root) override
	{
		// Counts requests before the real work, so a build that gives null would count as well.
		++Built;
		return CColladaFactory::createMaterial(database, driver, material, root);
	}
	int Built = 0;
};

struct MaterialBindingTest : ::testing::Test
{
	// The container is written after the device is made and stays unchanged, so each test opens
	// its own database on the same file.
	MaterialBindingTest() : device(new ColladaDevice(dir))
	{
		EXPECT_TRUE(dir.write("bound.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
			// Technique "t" has two equal passes so that one can appear in the bind list while the
			// other is left out.
			c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}, ColladaWriter::SPass{}}}}});
			c.addMaterial({"paint", 0, "", "#fx", {}});
			c.addMaterial({"other", 0, "", "#fx", {}});
			c.addGeometry("quad", twoPartQuad());
			// The list for "t" covers its first pass and feeds kSlot from the position. The list
			// for "nope" names a technique the effect does not have, and it must not upset the
			// binding.
			ColladaWriter::SInstanceMaterial bound{"", "", 0, {{"t", {{{kSlot, video::EVA_POSITION}}}}, {"nope", {{}}}}};
			c.addVisualScene("world", {holder("a", {bound, {"", "", 1}}), holder("b", {{"", "", 0}, {"", "", 1}})});
			c.addSceneInstance("#world");
		})));
	}
	~MaterialBindingTest() override { device->drop(); }

	// Gives null when the node is missing or has no child. The cast holds because holder gives its
	// nodes nothing but a geometry instance, so the first child is the mesh node.
	static boost::intrusive_ptr<IMesh> meshOf(CRootSceneNode& root, const char* uid)
	{
		scene::ISceneNode* node = root.getSceneNodeFromUID(uid);
		if (node == nullptr || node->getChildren().empty())
			return nullptr;
		const auto* meshNode = static_cast<const CMeshSceneNode*>(node->getChildren().front());
		return boost::static_pointer_cast<IMesh>(meshNode->getMesh());
	}

	TempDir dir;
	ColladaDevice* device;
};
} // namespace

TEST_F(MaterialBindingTest, EachMaterialRecordIsBuiltOncePerSceneAndBoundToItsBuffer)
{
	// Declared before the database, which is given its address, so the factory is destroyed after
	// it.
	CountingFactory factory;
	CColladaDatabase database("bound.bdae", &factory);
	CRootSceneNode* first = database.constructScene(device->getVideoDriver());
	ASSERT_NE(first, nullptr);
	// Nodes "a" and "b" name both records, which makes four uses. A build per use would count 4
	// here and 8 after the second scene.
	EXPECT_EQ(factory.Built, 2) << "two records across four instance materials";
	ASSERT_EQ(first->getMaterialCount(), 2u);
	EXPECT_STREQ(first->getMaterial(0)->getName().c_str(), "paint");
	// Two materials have the indexes 0 and 1; an index past them gives null.
	EXPECT_EQ(first->getMaterial(2), nullptr);
	EXPECT_EQ(first->hasMaterial("Paint"), nullptr) << "names compare exactly";

	const boost::intrusive_ptr<IMesh> a = meshOf(*first, "a");
	const boost::intrusive_ptr<IMesh> b = meshOf(*first, "b");
	ASSERT_TRUE(a && b);
	EXPECT_EQ(a->getMaterial(0), first->getMaterial(0));
	EXPECT_EQ(a->getMaterial(1), first->getMaterial(1));
	EXPECT_EQ(b->getMaterial(0), a->getMaterial(0));
	// A material the scene already holds is found by name without a driver.
	EXPECT_EQ(first->getMaterial("other", nullptr), first->getMaterial(1));

	CRootSceneNode* second = database.constructScene(device->getVideoDriver());
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(factory.Built, 4) << "a second scene builds its own";
	EXPECT_NE(second->getMaterial(0), first->getMaterial(0));
	// The materials belong to their scene, but the renderer made from the effect is shared by both
	// scenes.
	EXPECT_EQ(second->getMaterial(0)->getMaterialRenderer(), first->getMaterial(0)->getMaterialRenderer());
	first->drop();
	second->drop();
}

TEST_F(MaterialBindingTest, TheBindListFeedsItsPassesAndTheOthersReadEachStreamAsItsOwn)
{
	CColladaDatabase database("bound.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	const boost::intrusive_ptr<IMesh> a = meshOf(*root, "a");
	ASSERT_TRUE(a);
	EXPECT_FALSE(a->getMaterialVertexAttributeMap(0)) << "the null driver is of no bind-list family";

	const boost::intrusive_ptr<video::CMaterial> material = a->getMaterial(0);
	const boost::intrusive_ptr<video::CMaterialRenderer> renderer = material->getMaterialRenderer();
	// A driver type with bind lists has to be in place for a map to be made, so the renderer is
	// switched to this one and the driver it was built with is kept for later.
	RecordingDriver fixedFunction({480, 320}, video::EDT_OGLES1);
	video::IVideoDriver* built = renderer->getDriver();
	renderer->setDriver(&fixedFunction);

	SInstanceGeometry* instance = nullptr;
	{
		SNode* node = database.getNode("a");
		ASSERT_NE(node, nullptr);
		// The cast relies on the node's first instance being its geometry, as holder wrote it.
		instance = static_cast<SInstanceGeometry*>(res::File::table(node->Instances)[0].Instance.get());
	}
	SInstanceMaterial* bound = &res::File::table(instance->Materials)[0];
	CColladaFactory& factory = CColladaDatabase::DefaultFactory;
	const auto map = factory.createMaterialVertexAttributeMap(database, bound, *a, material, 0, false);
	ASSERT_TRUE(map);
	const std::uint8_t t = renderer->getTechniqueID("t");
	ASSERT_TRUE(map->get(t, 0) && map->get(t, 1));
	// Pass 1 is missing from the bind list, so it falls back to reading the position as the
	// position. That stream is the reference for checking pass 0.
	const std::uint8_t position = map->get(t, 1)->getStream(video::EVA_POSITION);
	EXPECT_NE(position, video::CVertexAttributeMap::kNoStream) << "a pass left out reads the position as position";
	EXPECT_EQ(map->get(t, 0)->getStream(kSlot), position) << "the listed pass feeds its slot from the position";
	// A listed pass gets just what its list names, so the plain position stays unbound there.
	EXPECT_EQ(map->get(t, 0)->getStream(video::EVA_POSITION), video::CVertexAttributeMap::kNoStream);

	EXPECT_EQ(factory.createMaterialVertexAttributeMap(database, bound, *a, material, 0, false), map) << "cached";
	// The last argument forces a new map even though one is kept. The forced map goes to the
	// caller alone: the call after it still returns the first.
	const auto forced = factory.createMaterialVertexAttributeMap(database, bound, *a, material, 0, true);
	ASSERT_TRUE(forced);
	EXPECT_NE(forced, map);
	EXPECT_EQ(factory.createMaterialVertexAttributeMap(database, bound, *a, material, 0, false), map)
		<< "the record keeps its first map";
	EXPECT_EQ(database.getRoot()->MaterialsWithMaps.get(), bound);

	// Neither a known driver type nor one with bind lists. The call is forced, so that the map
	// kept by the record cannot answer for it.
	RecordingDriver other({480, 320}, static_cast<video::E_DRIVER_TYPE>(0x800));
	renderer->setDriver(&other);
	EXPECT_FALSE(factory.createMaterialVertexAttributeMap(database, bound, *a, material, 0, true));
	// Both recording drivers are locals that end before the renderer pointer does, so the original
	// driver is put back first.
	renderer->setDriver(built);
	root->drop();
}

TEST_F(MaterialBindingTest, EffectsAndMaterialsAreBuiltByIdAndIndexThroughTheFactory)
{
	CColladaDatabase database("bound.bdae", &CColladaDatabase::DefaultFactory);
	video::IVideoDriver* driver = device->getVideoDriver();
	const auto renderer = database.constructEffect(driver, "fx", nullptr);
	ASSERT_TRUE(renderer);
	EXPECT_STREQ(renderer->getName(), "fx");
	EXPECT_STREQ(database.constructEffect(driver, "absent", nullptr)->getName(), "Material PinkWireFrame");
	const auto other = database.constructMaterial(driver, 1, nullptr);
	ASSERT_TRUE(other);
	EXPECT_STREQ(other->getName().c_str(), "other");
	EXPECT_EQ(other->getMaterialRenderer(), renderer);
	// Indexes 0 and 1 exist, so 2 is one past the end.
	EXPECT_FALSE(database.constructMaterial(driver, 2, nullptr));
	// The cast selects the overload that takes a record; a bare nullptr would leave that to
	// overload resolution.
	EXPECT_FALSE(database.constructMaterial(driver, static_cast<SMaterial*>(nullptr), nullptr));

	// A root asked by name builds from the material library once.
	CRootSceneNode* root = CColladaDatabase::DefaultFactory.createScene(database);
	const auto paint = root->getMaterial("paint", driver);
	ASSERT_TRUE(paint);
	EXPECT_EQ(root->getMaterial("paint", driver), paint);
	EXPECT_FALSE(root->getMaterial("absent", driver));
	// "paint" was asked for twice and "absent" once, yet one material is held: a repeated request
	// adds nothing, and neither does a failed one.
	EXPECT_EQ(root->getMaterialCount(), 1u);
	root->drop();
}
