/*
 * Checks how a billboard builds its four world-space corners to face the active camera, and how
 * size, colours, drawing, cloning and loading behave around that. The fixture hangs a camera and a
 * 2 by 4 billboard under one root. Its look helper moves the camera, refreshes the absolute
 * transforms and only then renders with null user data, which rebuilds the corners without
 * drawing. Tests then read the corners back from the quad.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "lumora/io/CAttributes.h"
#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora_scene/SceneTestSupport.h"

namespace billboardtest
{
using lumora::core::dimension2d;
using lumora::core::quaternion;
using lumora::core::vector3d;
using lumora::scene::CBillboardSceneNode;
using lumora::scene::CCameraSceneNode;
using lumora::video::SColor;
using Vec = vector3d<float>;

// Top and bottom differ, so swapped corner colours would show up.
constexpr SColor kTop(0xFF0000FFu);
constexpr SColor kBottom(0xFF00FF00u);

void expectNear(const Vec& actual, const Vec& expected, const char* what)
{
	EXPECT_NEAR(actual.X, expected.X, 1e-5f) << what;
	EXPECT_NEAR(actual.Y, expected.Y, 1e-5f) << what;
	EXPECT_NEAR(actual.Z, expected.Z, 1e-5f) << what;
}

//! A scene with an active camera and one billboard under the root.
struct BillboardScene : ::testing::Test
{
	// The tree keeps both nodes alive after the drops, so the raw pointers stay usable only while
	// the nodes remain in the scene.
	BillboardScene()
	{
		camera = new CCameraSceneNode(-1, Vec(0, 0, -10), Vec(0, 0, 0));
		scene.manager->getRootSceneNode()->addChild(camera);
		scene.manager->setActiveCamera(camera);
		camera->drop();
		billboard = new CBillboardSceneNode(scene.driver, 7, Vec(0, 0, 0), dimension2d<float>(2, 4), kTop, kBottom);
		scene.manager->getRootSceneNode()->addChild(billboard);
		billboard->drop();
	}
	//! Places the camera, refreshes the tree and rebuilds the corners without drawing.
	void look(const Vec& from, const Vec& at, const Vec& up = Vec(0, 1, 0))
	{
		camera->setPosition(from);
		camera->setTarget(at);
		camera->setUpVector(up);
		// Must come before render, so that the corners are built from the new placement and not
		// from the previous one.
		scene.manager->getRootSceneNode()->updateAbsolutePosition(true);
		billboard->render(nullptr);
	}
	Vec corner(unsigned k) const { return billboard->getQuad().getPosition(k); }

	scenetest::SceneFixture scene;
	CCameraSceneNode* camera;
	CBillboardSceneNode* billboard;
};

TEST(BillboardSize, ZeroSidesBecomeOneAndTheBoxIsASixthOfWidthPlusHeight)
{
	struct Case
	{
		float width, height, expectedWidth, expectedHeight, half;
	};
	// The box uses the sides as given, before a zero becomes one: 0 by 6 gives (0 + 6) / 6 = 1 and
	// 12 by 0 gives 2, while 0 by 0 leaves an empty box around a 1 by 1 billboard.
	const Case cases[] = {{0, 0, 1, 1, 0}, {3, 3, 3, 3, 1}, {0, 6, 1, 6, 1}, {12, 0, 12, 1, 2}};
	for (const Case& c : cases)
	{
		// No driver is needed, as nothing is drawn; the position (5, 5, 5) must not show in the
		// box, which is centred on the node's own origin.
		CBillboardSceneNode node(nullptr, -1, Vec(5, 5, 5), dimension2d<float>(1, 1));
		node.setSize(dimension2d<float>(c.width, c.height));
		SCOPED_TRACE(c.width);
		EXPECT_EQ(node.getSize(), (dimension2d<float>(c.expectedWidth, c.expectedHeight)));
		EXPECT_EQ(node.getBoundingBox().MinEdge, Vec(-c.half, -c.half, -c.half));
		EXPECT_EQ(node.getBoundingBox().MaxEdge, Vec(c.half, c.half, c.half));
	}
}

TEST_F(BillboardScene, FromTheMinusZSideTheTopCornersAreAboveAndTakeTheTopColour)
{
	billboard->setPosition(Vec(1, 2, 3));
	look(Vec(1, 2, -10), Vec(1, 2, 3));
	// v = (0, 0, 1), h = v x up = (-1, 0, 0) x 1, w = v x h = (0, -1, 0) x 2.
	expectNear(corner(0), Vec(0, 0, 3), "corner 0");
	// Corners are centre + h + w, centre + h - w, centre - h + w and centre - h - w. With the
	// centre at (1, 2, 3), corner 1 is (1 - 1, 2 + 2, 3) = (0, 4, 3).
	expectNear(corner(1), Vec(0, 4, 3), "corner 1");
	expectNear(corner(2), Vec(2, 0, 3), "corner 2");
	expectNear(corner(3), Vec(2, 4, 3), "corner 3");
	for (unsigned k = 0; k < 4; ++k)
	{
		// Odd corners subtract w, which points down here, so they are the upper ones.
		EXPECT_EQ(billboard->getQuad()[k].Color, k % 2 == 1 ? kTop : kBottom) << k;
		EXPECT_EQ(billboard->getQuad()[k].Normal[2], -1.0f) << "normals point back at the camera";
	}
	SColor top, bottom;
	billboard->getColor(top, bottom);
	EXPECT_EQ(top, kTop);
	EXPECT_EQ(bottom, kBottom);
}

// Without a substitute for h, both h and w would be zero and all four corners would fall onto the
// centre.
TEST_F(BillboardScene, LookingDownTheUpVectorStillGivesARectangle)
{
	look(Vec(0, 10, 0), Vec(0, 0, 0));
	// v x up is 0: h = (up.y, up.x, up.z) = (1, 0, 0) x 1; w = v x h = (0, 0, 1) x 2.
	expectNear(corner(0), Vec(1, 0, 2), "corner 0");
	expectNear(corner(1), Vec(1, 0, -2), "corner 1");
	expectNear(corner(2), Vec(-1, 0, 2), "corner 2");
	expectNear(corner(3), Vec(-1, 0, -2), "corner 3");
}

TEST_F(BillboardScene, TheNodesOwnRotationTurnsTheCornersAsItsRelativeMatrixWould)
{
	// A quaternion holds the sine and cosine of half the angle, and for 90 degrees both are the
	// square root of 0.5.
	const float s = std::sqrt(0.5f);
	billboard->setRotation(quaternion(0.0f, 0.0f, s, s)); // a quarter turn about z
	look(Vec(0, 0, -10), Vec(0, 0, 0));
	const Vec unturned[4] = {Vec(-1, -2, 0), Vec(-1, 2, 0), Vec(1, -2, 0), Vec(1, 2, 0)};
	for (unsigned k = 0; k < 4; ++k)
	{
		Vec expected;
		// Taking the expected corners from the node's own matrix ties the billboard to the same
		// turning direction as other transforms.
		billboard->getRelativeTransformation().rotateVect(expected, unturned[k]);
		expectNear(corner(k), expected, "turned corner");
	}
}

TEST_F(BillboardScene, RenderWithoutUserDataMovesTheCornersButDrawsNothing)
{
	look(Vec(0, 0, -10), Vec(0, 0, 0));
	EXPECT_TRUE(scene.driver->Draws.empty());
	// Corners start at the origin, so any other value proves that the quad was rebuilt.
	EXPECT_NE(corner(1), Vec(0, 0, 0));

	scene.manager->drawAll();
	ASSERT_EQ(scene.driver->Draws.size(), 1u) << "the automatic pass draws the registered billboard";
	// A world matrix holding the node's placement would apply it a second time.
	EXPECT_TRUE(scene.driver->Draws[0].world.isIdentity()) << "the corners are in world space";
	EXPECT_EQ(scene.driver->Draws[0].indexCount, 4u);
}

TEST_F(BillboardScene, NothingMovesWithoutAnActiveCamera)
{
	scene.manager->setActiveCamera(nullptr);
	// User data is non-null here, so it is the missing camera that stops the draw and not a null
	// argument.
	billboard->render(reinterpret_cast<void*>(1));
	EXPECT_EQ(corner(1), Vec(0, 0, 0));
	EXPECT_TRUE(scene.driver->Draws.empty());
}

TEST_F(BillboardScene, AClonesCornersAreWhiteButSizeAndMaterialAreKept)
{
	const boost::intrusive_ptr<lumora::video::CMaterial> material = scene.materials.make("glow", 1, true);
	billboard->setMaterial(material);
	lumora::scene::ISceneNode* copy = billboard->clone();
	ASSERT_NE(copy, nullptr);
	auto* clone = dynamic_cast<CBillboardSceneNode*>(copy);
	ASSERT_NE(clone, nullptr);
	EXPECT_EQ(clone->getSize(), (dimension2d<float>(2, 4)));
	// Both pointers are equal: the clone shares the material instead of copying it.
	EXPECT_EQ(clone->getMaterial(0), material);
	EXPECT_EQ(clone->getID(), 7);
	for (unsigned k = 0; k < 4; ++k)
		EXPECT_EQ(clone->getQuad()[k].Color, SColor(0xFFFFFFFFu)) << k;
	copy->drop();
}

TEST_F(BillboardScene, LoadedShadesReachCornersZeroAndOneOnly)
{
	// Gives all four corners a known colour first, so the two that loading leaves alone can be
	// recognised.
	billboard->setColor(SColor(0xFF123456u));
	lumora::io::CAttributes attributes;
	attributes.addFloat("Width", 6);
	attributes.addFloat("Height", 0);
	attributes.addColor("Shade_Top", kTop);
	attributes.addColor("Shade_Down", kBottom);
	billboard->deserializeAttributes(&attributes);
	EXPECT_EQ(billboard->getQuad()[0].Color, kBottom);
	EXPECT_EQ(billboard->getQuad()[1].Color, kTop);
	EXPECT_EQ(billboard->getQuad()[2].Color, SColor(0xFF123456u));
	EXPECT_EQ(billboard->getQuad()[3].Color, SColor(0xFF123456u));
	EXPECT_EQ(billboard->getSize(), (dimension2d<float>(6, 1)));
	// The box again comes from the raw sides, (6 + 0) / 6 = 1, although the height has become 1.
	EXPECT_FLOAT_EQ(billboard->getBoundingBox().MaxEdge.X, 1.0f);

	lumora::io::CAttributes written;
	billboard->serializeAttributes(&written);
	EXPECT_EQ(written.getColor("Shade_Top"), kTop);
	// The corrected height is saved, not the 0 that was loaded.
	EXPECT_EQ(written.getFloat("Height"), 1.0f);
}

} // namespace billboardtest
