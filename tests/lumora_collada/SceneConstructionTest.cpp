/*
 * Writes small containers into a temporary directory, lets the database turn them into scene node
 * trees, and checks the nodes, lights, animators and controller meshes that come out. Two
 * recording factories stand between the database and the default factory, so a test can see which
 * records and meshes were handed over and in what order. The fixture owns the directory and the
 * device, and the device supplies the video driver for each scene. Each root a test receives is
 * dropped by that test, before the fixture's destructor drops the device.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaSceneNodeAnimator.h"
#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMesh.h"
#include "lumora/collada/CSceneNode.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
// The scope id is derived from the uid, so "top" gets "scope-top" and a test can tell the two ids
// apart. Fields not set here keep the writer's defaults.
ColladaWriter::SNode node(const char* uid, const char* name, std::vector<ColladaWriter::SNode> children = {})
{
	ColladaWriter::SNode n;
	n.Uid = uid;
	n.Name = name;
	n.ScopeId = std::string("scope-") + uid;
	n.Children = std::move(children);
	return n;
}

//! The default factory, recording the node records it is handed and whether an animator was asked.
class RecordingFactory : public CColladaFactory
{
public:
	// The record is noted before forwarding to the default factory, so the tree is built as usual
	// while the list shows how many nodes were asked for.
	scene::ISceneNode* createNode(const CColladaDatabase& database, SNode* record) override
	{
		Nodes.push_back(record);
		return CColladaFactory::createNode(database, record);
	}
	// Gives null instead of forwarding, so an animator request through this factory yields null
	// too. A test must therefore read the counter to tell "asked" from "not asked".
	scene::ISceneNodeAnimator* createAnimator(const CColladaDatabase&, res::vector<SAnimationClip>* clips) override
	{
		Clips = clips;
		++Animators;
		return nullptr;
	}
	std::vector<SNode*> Nodes;
	// Points at the clips passed in by the latest request; nothing is owned here, and a later call
	// overwrites it.
	res::vector<SAnimationClip>* Clips = nullptr;
	int Animators = 0;
};

// The device is built over the directory, so the directory is declared first. The destructor body
// drops the device while the directory member still exists, as members are destroyed only after
// the body has run.
struct SceneConstructionTest : ::testing::Test
{
	SceneConstructionTest() : device(new ColladaDevice(dir)) {}
	~SceneConstructionTest() override { device->drop(); }

	TempDir dir;
	ColladaDevice* device;
};

// Two visual scenes are stored but only "world" is instanced, so "unused" shows that instancing
// decides what gets built. "lamps" refers to three lights, of which "#missing" has no record.
std::string sceneContainer()
{
	return writeContainer([](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SNode top = node("top", "Top", {node("a", "A"), node("b", "B")});
		top.Position[0] = 1;
		top.Position[1] = 2;
		top.Position[2] = 3;
		// Only z is set; x and y keep the writer's default, which is why the scale is later
		// expected to be (1, 1, 4).
		top.Scale[2] = 4;
		// Child 1 is "b". Its sibling "a" keeps the default, so the test sees both a visible and a
		// hidden node.
		top.Children[1].Visible = 0;
		c.addVisualScene("world", {top, node("lamps", "Lamps")});
		c.addVisualScene("unused", {node("never", "Never")});
		c.addLight({"ambient", 0, {255, 128, 0, 255}, 1.0f, {}});
		// White at intensity 0.5: each colour channel comes out as 255 / 255 * 0.5 = 0.5. The
		// three trailing floats are the attenuation and must arrive in this order.
		c.addLight({"point", 1, {255, 255, 255, 255}, 0.5f, {1.0f, 0.25f, 0.125f}});
		c.addLightInstance("lamps", "#ambient");
		c.addLightInstance("lamps", "#point");
		c.addLightInstance("lamps", "#missing");
		c.addSceneInstance("#world");
	});
}
} // namespace

TEST_F(SceneConstructionTest, TheSceneListsVisualScenesBecomeATreeOfNamedTransformedNodes)
{
	ASSERT_TRUE(dir.write("scene.bdae", sceneContainer()));
	RecordingFactory factory;
	CColladaDatabase database("scene.bdae", &factory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	EXPECT_EQ(root->getType(), ESNT_COLLADA_ROOT);
	EXPECT_STREQ(root->getName(), "world");
	EXPECT_STREQ(root->getUID(), "scene.bdae");
	EXPECT_TRUE(root->isPostLoaded());
	ASSERT_EQ(root->getChildCount(), 2u);
	// The four records are "top", "a", "b" and "lamps". The root does not pass through createNode,
	// and "never" would have been a fifth.
	EXPECT_EQ(factory.Nodes.size(), 4u) << "the second visual scene is not built";

	scene::ISceneNode* top = root->getSceneNodeFromUID("top");
	ASSERT_NE(top, nullptr);
	EXPECT_EQ(top->getType(), ESNT_COLLADA_NODE);
	EXPECT_STREQ(top->getName(), "Top");
	EXPECT_STREQ(top->getScopeID(), "scope-top");
	EXPECT_EQ(top->getPosition(), core::vector3d<float>(1, 2, 3));
	EXPECT_EQ(top->getScale(), core::vector3d<float>(1, 1, 4));
	ASSERT_EQ(top->getChildCount(), 2u);
	EXPECT_STREQ(top->getChildren().front()->getName(), "A");
	EXPECT_TRUE(root->getSceneNodeFromUID("a")->isVisible());
	EXPECT_FALSE(root->getSceneNodeFromUID("b")->isVisible());
	EXPECT_EQ(root->getSceneNodeFromUID("never"), nullptr);

	// Parent and child are both disturbed, so getting the scale of "a" back shows that
	// resetTransform(true) reaches descendants. The parent returns to its recorded (1, 2, 3), not
	// to the origin.
	top->setPosition(core::vector3d<float>(9, 9, 9));
	root->getSceneNodeFromUID("a")->setScale(core::vector3d<float>(5, 5, 5));
	top->resetTransform(true);
	EXPECT_EQ(top->getPosition(), core::vector3d<float>(1, 2, 3));
	EXPECT_EQ(root->getSceneNodeFromUID("a")->getScale(), core::vector3d<float>(1, 1, 1));
	root->drop();
}

TEST_F(SceneConstructionTest, LightInstancesBecomeLightNodesRegisteredWithTheRoot)
{
	ASSERT_TRUE(dir.write("scene.bdae", sceneContainer()));
	CColladaDatabase database("scene.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	scene::ISceneNode* lamps = root->getSceneNodeFromUID("lamps");
	ASSERT_NE(lamps, nullptr);
	// Three instances were written but only two lights exist, so two children are expected and the
	// unresolved one does not stop the build.
	EXPECT_EQ(lamps->getChildCount(), 2u) << "a missing light adds nothing";

	CLightSceneNode* ambient = root->getLight("ambient");
	ASSERT_NE(ambient, nullptr);
	EXPECT_EQ(ambient->getType(), scene::ESNT_LIGHT);
	EXPECT_EQ(ambient->getParent(), lamps);
	const video::CLight& a = *ambient->getLight();
	EXPECT_EQ(a.type, video::ELT_AMBIENT);
	EXPECT_FLOAT_EQ(a.ambientColor.r, 1.0f / 255.0f * 255.0f);
	EXPECT_FLOAT_EQ(a.ambientColor.g, 128.0f / 255.0f);
	// Alpha is part of the sum, so an opaque black with alpha 1 would fail as well; all four
	// components have to be zero.
	EXPECT_EQ(a.diffuseColor.r + a.diffuseColor.g + a.diffuseColor.b + a.diffuseColor.a, 0.0f);
	EXPECT_EQ(a.specularColor.r + a.specularColor.g + a.specularColor.b + a.specularColor.a, 0.0f)
		<< "an ambient light has no specular even though the colour was written there first";

	CLightSceneNode* point = root->getLight("point");
	ASSERT_NE(point, nullptr);
	const video::CLight& p = *point->getLight();
	EXPECT_EQ(p.type, video::ELT_POINT);
	EXPECT_FLOAT_EQ(p.diffuseColor.r, 0.5f);
	EXPECT_FLOAT_EQ(p.specularColor.g, 0.5f);
	EXPECT_EQ(p.attenuation, core::vector3d<float>(1.0f, 0.25f, 0.125f));
	EXPECT_EQ(root->getLight("Point"), nullptr) << "light ids compare exactly";
	// A light node carries the light's id as its uid, so the general uid lookup finds it as well
	// as getLight.
	EXPECT_STREQ(root->getSceneNodeFromUID("point")->getUID(), "point");
	root->drop();
}

TEST_F(SceneConstructionTest, AnEmptySceneListGivesAnEmptyRootThatIsStillPostLoaded)
{
	// The container holds a visual scene but no scene instance, so there is nothing to build. The
	// result is still a root, not null.
	ASSERT_TRUE(dir.write("empty.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addVisualScene("world", {node("top", "Top")});
	})));
	CColladaDatabase database("empty.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	EXPECT_EQ(root->getChildCount(), 0u);
	EXPECT_TRUE(root->isPostLoaded());
	const core::aabbox3d<float> box = root->getBoundingBox();
	EXPECT_EQ(box.MinEdge, core::vector3d<float>(-1, -1, -1)) << "nothing below: the box stays";
	root->drop();

	// The cast picks the constructor that takes a file object. Without a file constructScene gives
	// null, unlike the empty scene list above, which gives a root without children.
	CColladaDatabase none(static_cast<CResFile*>(nullptr), &CColladaDatabase::DefaultFactory);
	EXPECT_EQ(none.constructScene(device->getVideoDriver()), nullptr);
}

TEST_F(SceneConstructionTest, TheStaticOperationsUseTheDefaultFactoryAndKeepTheFileRegistered)
{
	ASSERT_TRUE(dir.write("scene.bdae", sceneContainer()));
	// A null factory selects the default one. No database object remains in the test after this
	// call, yet the registry still holds the file while the root is alive, even with auto unload
	// on.
	CRootSceneNode* root = CColladaDatabase::constructScene(device->getVideoDriver(), "scene.bdae", nullptr);
	ASSERT_NE(root, nullptr);
	EXPECT_EQ(root->getChildCount(), 2u);
	EXPECT_TRUE(device->manager().getAutoUnload());
	EXPECT_EQ(device->manager().getRegistry().size(), 1u) << "the scene's records stay loaded";
	root->drop();

	// The single node comes wrapped in a root of its own: one child, "top" itself, without its
	// sibling "lamps". An unknown uid gives null rather than an empty root.
	CRootSceneNode* one = CColladaDatabase::constructNode(device->getVideoDriver(), "scene.bdae", "top", nullptr);
	ASSERT_NE(one, nullptr);
	ASSERT_EQ(one->getChildCount(), 1u);
	EXPECT_STREQ(one->getChildren().front()->getUID(), "top");
	EXPECT_TRUE(one->isPostLoaded());
	one->drop();
	EXPECT_EQ(CColladaDatabase::constructNode(device->getVideoDriver(), "scene.bdae", "nobody", nullptr), nullptr);
	EXPECT_EQ(CColladaDatabase::constructScene(device->getVideoDriver(), "absent.bdae", nullptr), nullptr);
}

TEST_F(SceneConstructionTest, AnAnimatorIsAskedForOnlyWhenTheContainerAnimatesSomething)
{
	// Three containers separate the cases: one with only an image, one with an animation, and one
	// with only an event track. The last two each count as animating something.
	ColladaWriter::SAnimation animation;
	animation.Id = "move";
	animation.Target = "top";
	ASSERT_TRUE(dir.write("still.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addImage({"i", "i.png", 0});
	})));
	ASSERT_TRUE(dir.write("moving.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		c.addAnimation(animation);
	})));
	ASSERT_TRUE(dir.write("events.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.setEventTrack({1, {0}, {{"e"}}});
	})));
	RecordingFactory factory;
	EXPECT_EQ(CColladaDatabase::constructAnimator("still.bdae", &factory), nullptr);
	EXPECT_EQ(factory.Animators, 0);
	// Null here is what the recording factory returned; the counter going from 0 to 1 is the proof
	// that it was asked.
	EXPECT_EQ(CColladaDatabase::constructAnimator("moving.bdae", &factory), nullptr);
	EXPECT_EQ(factory.Animators, 1);
	CColladaDatabase moving("moving.bdae", &factory);
	// The pointer was recorded during the static call above, yet it matches the clips of a
	// database opened afterwards on the same name.
	EXPECT_EQ(factory.Clips, &moving.getRoot()->Clips);
	CColladaDatabase events("events.bdae", &factory);
	events.constructAnimator();
	EXPECT_EQ(factory.Animators, 2);
	// Called on the factory directly with null clips, so this checks the default's choice of class
	// and not the decision whether to ask. The result belongs to the caller and is dropped below.
	scene::ISceneNodeAnimator* clipAnimator = CColladaDatabase::DefaultFactory.createAnimator(events, nullptr);
	EXPECT_NE(dynamic_cast<CSceneNodeAnimator*>(clipAnimator), nullptr) << "the default makes the clip animator";
	clipAnimator->drop();
	EXPECT_EQ(CColladaDatabase::DefaultFactory.unnamedOperation(), 0);
}

namespace
{
//! A static mesh that says it is of another mesh type, recording its init.
class TypedMesh : public CMesh
{
public:
	// The geometry is always "quad", whichever controller is being built, so the container must
	// hold a geometry of that name.
	TypedMesh(const CColladaDatabase& database, video::IVideoDriver* driver, std::uint32_t type)
		: CMesh(database, driver, database.getGeometry("quad"), SBufferConfig(), SBufferConfig(), true), Type(type)
	{
	}
	// Construction goes by this value: the mesh answering 1 ends up in a mesh node, the one
	// answering 2 in a skin node.
	std::uint32_t getType() const override { return Type; }
	// Replaces the base init without calling it and only records. Reading material 0 at this
	// moment captures whether binding has already happened, which a check after construction could
	// not show.
	void init(video::IVideoDriver*, bool flag) override
	{
		InitFlags.push_back(flag);
		MaterialAtInit = getMaterial(0);
	}
	std::uint32_t Type;
	std::vector<bool> InitFlags;
	boost::intrusive_ptr<video::CMaterial> MaterialAtInit;
};

//! Morphs are meshes of type 1, except "skinlike", which says it is skinned; skin nodes are
//! recorded empty collada nodes.
class ControllerFactory : public CColladaFactory
{
public:
	boost::intrusive_ptr<IMesh> createMorph(const CColladaDatabase& database, video::IVideoDriver* driver,
											SController* controller, CRootSceneNode*) override
	{
		const bool skinlike = std::strcmp(res::File::string(controller->Id), "skinlike") == 0;
		boost::intrusive_ptr<TypedMesh> mesh(new TypedMesh(database, driver, skinlike ? 2 : 1));
		// The extra reference keeps the mesh alive for inspection and keeps the raw pointers in
		// SkinNodeMeshes valid.
		Meshes.push_back(mesh);
		return mesh;
	}
	scene::ISceneNode* createSkinNode(const CColladaDatabase& database, const boost::intrusive_ptr<IMesh>& mesh,
									  const void*) override
	{
		SkinNodeMeshes.push_back(mesh.get());
		// The node has no record behind it; the test only needs something that can be counted as a
		// child.
		return new CSceneNode(database, nullptr);
	}
	std::vector<boost::intrusive_ptr<TypedMesh>> Meshes;
	std::vector<IMesh*> SkinNodeMeshes;
};
} // namespace

TEST_F(SceneConstructionTest, AMorphControllerInstanceGetsAMeshNodeAndASkinnedMeshASkinNode)
{
	ASSERT_TRUE(dir.write("ctrl.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SMesh quad;
		// Three vertices of three floats make the nine values, and the single part draws them as
		// one triangle. One part means that material slot 0 is the only one to look at.
		quad.Sources.push_back({video::EVAVT_FLOAT, 3, ColladaWriter::floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 9});
		ColladaWriter::SPart part;
		part.Indices = {0, 1, 2};
		part.LastVertex = 2;
		quad.Parts = {part};
		c.addGeometry("quad", quad);
		c.addMorph({"morph", "#quad", {0}, {1.0f}});
		c.addMorph({"skinlike", "#quad", {0}, {1.0f}});
		c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
		c.addMaterial({"paint", 0, "", "#fx", {}});
		ColladaWriter::SNode m = node("m", "M"), s = node("s", "S"), missing = node("x", "X");
		m.ControllerUrls = {"#morph"};
		// Only "m" binds a material, so the material checks below are made on its mesh alone.
		m.GeometryMaterials = {{"", "", 0}};
		s.ControllerUrls = {"#skinlike"};
		missing.ControllerUrls = {"#nothing"};
		c.addVisualScene("world", {m, s, missing});
		c.addSceneInstance("#world");
	})));
	ControllerFactory factory;
	CColladaDatabase database("ctrl.bdae", &factory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	ASSERT_EQ(factory.Meshes.size(), 2u);

	scene::ISceneNode* m = root->getSceneNodeFromUID("m");
	ASSERT_NE(m, nullptr);
	ASSERT_EQ(m->getChildCount(), 1u);
	const scene::ISceneNode* morphNode = m->getChildren().front();
	EXPECT_EQ(morphNode->getType(), ESNT_COLLADA_MESH) << "a morphing mesh is drawn by a mesh node";
	EXPECT_EQ(morphNode->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
	// Meshes are recorded in build order, and "m" precedes "s" in the scene, so index 0 is the
	// morph and index 1 the one posing as skinned.
	const TypedMesh& morph = *factory.Meshes[0];
	EXPECT_EQ(morph.InitFlags, std::vector<bool>{true});
	ASSERT_TRUE(morph.MaterialAtInit) << "materials are bound before init";
	// Compares the material object itself: the mesh shares the root's material 0.
	EXPECT_EQ(morph.getMaterial(0), root->getMaterial(0));

	ASSERT_EQ(factory.SkinNodeMeshes.size(), 1u);
	EXPECT_EQ(factory.SkinNodeMeshes[0], factory.Meshes[1].get());
	EXPECT_EQ(root->getSceneNodeFromUID("s")->getChildCount(), 1u);
	EXPECT_EQ(root->getSceneNodeFromUID("x")->getChildCount(), 0u) << "a missing controller adds nothing";

	// The same file through the default factory, so type 1 is now reported by the real morphing
	// mesh and not by TypedMesh.
	CColladaDatabase plain("ctrl.bdae", &CColladaDatabase::DefaultFactory);
	const boost::intrusive_ptr<IMesh> built = plain.constructController(device->getVideoDriver(), "morph", nullptr);
	ASSERT_TRUE(built) << "the default factory builds the morphing mesh";
	EXPECT_EQ(built->getType(), 1u);
	root->drop();
}
