/*
 * Checks how a coronas node turns its record into a camera-facing quad, and how it is drawn,
 * filtered and configured. Most tests place a node under the root, load the camera's matrices into
 * a recording driver, call render and measure the quad's corners; others run the manager's whole
 * pass and read the driver's journal and draw list. A node projects through the matrices the
 * driver holds, so those must be loaded before it renders. The last test builds the node from a
 * container instead and follows record values and material into the scene.
 */
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CCoronasSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/io/CAttributes.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace coronastest
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CCoronasSceneNode;
using lumora::collada::SCoronas;
using lumora::video::E_COMPARE_FUNC;
using Vec = lumora::core::vector3d<float>;

constexpr float kPi = 3.1415927f;

//! A recording driver that keeps a depth function, journals its changes ("depth 7") and notes
//! the depth function current at each draw ("draw at depth 7").
class DepthRecordingDriver : public RecordingDriver
{
public:
	E_COMPARE_FUNC getDepthFunc() const override { return Depth; }
	void setDepthFunc(E_COMPARE_FUNC func) override
	{
		Depth = func;
		record("depth " + std::to_string(func));
	}
	bool drawImpl(const boost::intrusive_ptr<const lumora::video::CVertexStreams>& streams,
				  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding** binding) override
	{
		// Noted before the base class draws, so the entry names the function in force when the
		// draw begins.
		record("draw at depth " + std::to_string(Depth));
		return RecordingDriver::drawImpl(streams, primitives, binding);
	}
	E_COMPARE_FUNC Depth = lumora::video::ECF_LEQUAL;
};

SCoronas record(float width, float height, float rollFactor, float rollBase)
{
	SCoronas r;
	// Clears the fields that the four parameters do not cover, so no test depends on leftover
	// stack bytes.
	std::memset(&r, 0, sizeof(r));
	r.Width = width;
	r.Height = height;
	r.RollFactor = rollFactor;
	r.RollBaseAngle = rollBase;
	return r;
}

//! A scene manager on the depth-recording driver, a camera at the origin looking along +z and
//! coronas placed under the root.
struct CoronasScene : ::testing::Test
{
	CoronasScene()
	{
		manager = new lumora::scene::CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr);
		camera = new lumora::scene::CCameraSceneNode(-1, Vec(0, 0, 0), Vec(0, 0, 100));
		manager->getRootSceneNode()->addChild(camera);
		manager->setActiveCamera(camera);
		// The tree keeps its own reference, so the raw pointer stays usable until the manager
		// goes.
		camera->drop();
	}
	// The body runs before the members are destroyed, so the scene is torn down while the driver
	// and the database still exist.
	~CoronasScene() override { manager->drop(); }
	CCoronasSceneNode* add(SCoronas& r, const Vec& at)
	{
		auto* node = new CCoronasSceneNode(database, &driver, &r, nullptr);
		node->setPosition(at);
		manager->getRootSceneNode()->addChild(node);
		// Leaves the tree as the owner; the returned pointer is borrowed and ends with
		// node->remove().
		node->drop();
		return node;
	}
	//! The camera's matrices into the driver, as the camera pass loads them.
	void loadCamera()
	{
		// Nodes must be in the tree before this call, since their absolute positions are refreshed
		// here. The camera then prepares its matrices and render puts them into the driver, so a
		// corona rendered earlier would project with old ones.
		manager->getRootSceneNode()->updateAbsolutePosition(true);
		camera->onRegisterSceneNode();
		camera->render(nullptr);
	}
	//! The screen's right in the world: row 0 of the camera's view.
	Vec screenRight() const
	{
		const lumora::core::CMatrix4<float>& view = camera->getViewMatrix();
		return Vec(view[0], view[4], view[8]);
	}
	//! The quad's roll: the angle from the screen's right to the quad's width edge, right-handed
	//! about the direction back to the camera.
	float roll(const CCoronasSceneNode& node) const
	{
		const lumora::scene::CFacingQuad& quad = node.getQuad();
		Vec width = quad.getPosition(1) - quad.getPosition(3);
		width.normalize();
		const Vec right = screenRight(), back(0, 0, -1);
		// atan2 gives a signed angle of at most a half turn either way, from the sine measured
		// along back and the cosine along right. back is fixed at -z, so the helper holds only
		// while the camera looks along +z.
		return std::atan2(right.crossProduct(width).dotProduct(back), right.dotProduct(width));
	}

	DepthRecordingDriver driver;
	lumora::scene::CSceneManager* manager;
	lumora::scene::CCameraSceneNode* camera;
	CColladaDatabase database{static_cast<lumora::collada::CResFile*>(nullptr), nullptr};
};

// The expected angle is base + factor * distance * pi / 50: factor 0.5, base 0.1 and distance 20
// give 0.1 + 10 * pi / 50 = 0.1 + pi / 5. With factor -1 at 25 units the sum is -pi / 2, yet the
// measured roll is +pi / 2.
TEST_F(CoronasScene, TheRollGrowsByHalfTurnsPerFiftyUnitsTimesTheFactor)
{
	struct Case
	{
		float factor, base, distance, expected;
	};
	const Case cases[] = {
		{0, 0.3f, 10, 0.3f}, {0, 0.3f, 60, 0.3f}, {0, 0.3f, 900, 0.3f},
		{1, 0, 25, kPi / 2}, {1, 0, 10, kPi / 5}, {0.5f, 0.1f, 20, 0.1f + kPi / 5},
		{-1, 0, 25, kPi / 2}, // a negative angle turns the axis over: it rolls as the positive one
	};
	for (const Case& c : cases)
	{
		SCoronas r = record(1, 1, c.factor, c.base);
		CCoronasSceneNode* node = add(r, Vec(0, 0, c.distance));
		loadCamera();
		node->render(nullptr);
		EXPECT_NEAR(roll(*node), c.expected, 1e-4f) << c.factor << " " << c.base << " " << c.distance;
		node->remove();
	}
	SCoronas half = record(1, 1, 1, 0);
	CCoronasSceneNode* node = add(half, Vec(0, 0, 50));
	loadCamera();
	node->render(nullptr);
	// The half turn stands apart from the table because pi and -pi are the same roll, and rounding
	// decides which of them atan2 answers.
	EXPECT_NEAR(std::fabs(roll(*node)), kPi, 1e-4f) << "a half turn at 50 units";
}

TEST_F(CoronasScene, ANegativeAngleTurnsAsItsPositiveDoes)
{
	// Unequal sides and a place off the view axis let a wrong turn show in the corners; a square
	// could hide some angles.
	SCoronas minus = record(1, 2, 0, -0.5f), plus = record(1, 2, 0, 0.5f);
	CCoronasSceneNode* a = add(minus, Vec(3, 1, 40));
	CCoronasSceneNode* b = add(plus, Vec(3, 1, 40));
	loadCamera();
	a->render(nullptr);
	b->render(nullptr);
	for (unsigned k = 0; k < 4; ++k)
	{
		EXPECT_NEAR(a->getQuad().getPosition(k).X, b->getQuad().getPosition(k).X, 1e-5f) << k;
		EXPECT_NEAR(a->getQuad().getPosition(k).Y, b->getQuad().getPosition(k).Y, 1e-5f) << k;
	}
}

TEST_F(CoronasScene, TheQuadLiesAtViewDepthTwoOverTheNodesScreenPositionAtFourTimesItsSize)
{
	SCoronas r = record(0.25f, 0.5f, 0, 0);
	CCoronasSceneNode* node = add(r, Vec(0, 0, 30));
	loadCamera();
	node->render(nullptr);
	const lumora::scene::CFacingQuad& quad = node->getQuad();
	for (unsigned k = 0; k < 4; ++k)
		EXPECT_NEAR(quad.getPosition(k).Z, 2.0f, 1e-4f) << k;
	// Corner 0 is bottom right and corner 3 top left, so their midpoint is the quad's centre.
	const Vec centre = (quad.getPosition(0) + quad.getPosition(3)) * 0.5f;
	EXPECT_NEAR(centre.X, 0.0f, 1e-5f);
	EXPECT_NEAR(centre.Y, 0.0f, 1e-5f);
	// Corners 1 and 3 are the top, 4 x height above 0 and 2; 1 and 0 lie 4 x width to the
	// screen's right of 3 and 2.
	EXPECT_NEAR(quad.getPosition(1).Y - quad.getPosition(0).Y, 2.0f, 1e-4f);
	const Vec across = quad.getPosition(1) - quad.getPosition(3);
	EXPECT_NEAR(across.dotProduct(screenRight()), 1.0f, 1e-4f);
	EXPECT_EQ(quad[0].Normal[2], -1.0f) << "normals point back at the camera";
}

TEST_F(CoronasScene, ItDrawsWithTheDepthTestAlwaysPassingAndRestoresTheDepthFunction)
{
	SCoronas r = record(1, 1, 0, 0);
	add(r, Vec(0, 0, 30));
	manager->drawAll();
	ASSERT_EQ(driver.count("draw at depth 7"), 1) << "the automatic pass draws it with the depth test always passing";
	EXPECT_EQ(driver.Depth, lumora::video::ECF_LEQUAL) << "the previous function is back";
	// 7 is the always-passing function and 3 the less-or-equal one the driver started with, so
	// this entry is the restore.
	EXPECT_EQ(driver.count("depth 3"), 1);
	ASSERT_EQ(driver.Draws.size(), 1u);
	// The quad's corners are already world positions; a world matrix other than identity would
	// move them a second time.
	EXPECT_TRUE(driver.Draws[0].world.isIdentity());
}

TEST_F(CoronasScene, ANodeWithoutProjectedDepthIsSkippedThatFrame)
{
	SCoronas r = record(1, 1, 1, 0);
	CCoronasSceneNode* node = add(r, Vec(1, 1, 0));
	// Refreshes the positions alone; the transforms set next take the place of those loadCamera
	// would put into the driver.
	manager->getRootSceneNode()->updateAbsolutePosition(true);
	// Identity view and projection: the node's projected third coordinate is its z, 0.
	driver.setTransform(lumora::video::ETS_VIEW, lumora::core::CMatrix4<float>());
	driver.setTransform(lumora::video::ETS_PROJECTION, lumora::core::CMatrix4<float>());
	node->render(reinterpret_cast<void*>(1));
	EXPECT_TRUE(driver.Draws.empty());
	// The zero depth must not reach the corners as an infinity or a NaN, even though the quad is
	// not drawn.
	for (unsigned k = 0; k < 4; ++k)
		for (float value : node->getQuad()[k].Position)
			EXPECT_TRUE(std::isfinite(value));
}

TEST_F(CoronasScene, AFilterThatAnswersTrueKeepsTheNodeOutOfThePasses)
{
	// Static, so the lambda can write them without a capture.
	static Vec seenNode, seenCamera;
	SCoronas r = record(1, 1, 0, 0);
	CCoronasSceneNode* node = add(r, Vec(4, 5, 6));
	camera->setPosition(Vec(0, 1, 0));
	node->setRegistrationFilter([](const CCoronasSceneNode::SFilterQuery* query) {
		seenNode = query->NodePosition;
		seenCamera = query->CameraPosition;
		return true;
	});
	manager->getRootSceneNode()->updateAbsolutePosition(true);
	// Registration answers true although the filter holds the node back; the empty draw list after
	// drawAll shows the effect.
	EXPECT_TRUE(node->onRegisterSceneNode());
	EXPECT_EQ(seenNode, Vec(4, 5, 6));
	EXPECT_EQ(seenCamera, Vec(0, 1, 0));
	manager->drawAll();
	EXPECT_TRUE(driver.Draws.empty());
	node->setRegistrationFilter([](const CCoronasSceneNode::SFilterQuery*) { return false; });
	manager->drawAll();
	EXPECT_EQ(driver.Draws.size(), 1u);
}

TEST_F(CoronasScene, SetSizeReplacesAZeroWidthTheRecordKeepsAndOnlyCornerZeroTakesVColor)
{
	SCoronas r = record(0, 3, 0, 0);
	CCoronasSceneNode* node = add(r, Vec(0, 0, 10));
	EXPECT_EQ(node->getSize(), (lumora::core::dimension2d<float>(0, 3)));
	// The constructor keeps the record's zero width, while setSize turns a zero into 1: (0, 2)
	// becomes (1, 2).
	node->setSize(lumora::core::dimension2d<float>(0, 2));
	EXPECT_EQ(node->getSize(), (lumora::core::dimension2d<float>(1, 2)));
	EXPECT_EQ(node->getBoundingBox().MaxEdge, Vec(1, 1, 1));

	lumora::io::CAttributes attributes;
	attributes.addFloat("Width", 5);
	// The attributes follow the same rule as setSize, so a height of 0 reads back as 1.
	attributes.addFloat("Height", 0);
	attributes.addColor("VColor", lumora::video::SColor(0x80FF0000u));
	node->deserializeAttributes(&attributes);
	EXPECT_EQ(node->getSize(), (lumora::core::dimension2d<float>(5, 1)));
	EXPECT_EQ(node->getQuad()[0].Color, lumora::video::SColor(0x80FF0000u));
	for (unsigned k = 1; k < 4; ++k)
		EXPECT_EQ(node->getQuad()[k].Color, lumora::video::SColor(0xFFFFFFFFu)) << k;
	lumora::io::CAttributes written;
	node->serializeAttributes(&written);
	EXPECT_EQ(written.getAttributeCount(), 3u) << "the node's own attributes are not written";
}

//! A container whose node "lamp" holds a coronas instance bound to material 1.
struct CoronasContainer : ::testing::Test
{
	CoronasContainer() : device(new ColladaDevice(dir)) {}
	~CoronasContainer() override { device->drop(); }
	// Must stay declared before device: the constructor builds the device from it, and members are
	// initialised in declaration order.
	TempDir dir;
	ColladaDevice* device;
};

TEST_F(CoronasContainer, TheCoronasSlotBuildsTheRecordsNodeWithTheInstancesMaterial)
{
	ASSERT_TRUE(dir.write("glow.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
		c.addMaterial({"dim", 0, "", "#fx", {}});
		c.addMaterial({"bright", 0, "", "#fx", {}});
		ColladaWriter::SCoronas glow;
		glow.Id = "glow";
		glow.Name = "Glow";
		glow.Width = 0;
		glow.Height = 2;
		glow.RollFactor = 0.5f;
		glow.RollBase = 0.25f;
		glow.Values[1] = 99;
		glow.Flag = 1;
		c.addCoronas(glow);
		ColladaWriter::SNode lamp;
		lamp.Uid = "lamp";
		// One instance binds materials 0 and 1 in turn, and the node ends up with the second,
		// "bright".
		c.addCoronasInstance("lamp", "#glow", {{"", "", 0}, {"", "", 1}});
		c.addVisualScene("world", {lamp});
		c.addSceneInstance("#world");
	})));
	CColladaDatabase database("glow.bdae", &CColladaDatabase::DefaultFactory);
	lumora::collada::CRootSceneNode* root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	lumora::scene::ISceneNode* lamp = root->getSceneNodeFromUID("lamp");
	ASSERT_TRUE(lamp != nullptr && lamp->getChildCount() == 1);
	auto* node = dynamic_cast<CCoronasSceneNode*>(lamp->getChildren().front());
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(node->getType(), lumora::scene::ESNT_COLLADA_CORONAS);
	EXPECT_STREQ(node->getName(), "Glow");
	EXPECT_EQ(node->getSize(), (lumora::core::dimension2d<float>(0, 2)));
	EXPECT_EQ(node->getRollFactor(), 0.5f);
	EXPECT_EQ(node->getRollBase(), 0.25f);
	EXPECT_EQ(node->getRecordValue(1), 99u);
	EXPECT_TRUE(node->getRecordFlag());
	EXPECT_EQ(node->getRoot(), root);
	ASSERT_TRUE(node->getMaterial(0));
	EXPECT_EQ(node->getMaterial(0), root->hasMaterial("bright")) << "the last instance material stays";
	root->drop();
}

} // namespace coronastest
