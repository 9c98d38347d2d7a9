/*
 * Checks that a light node keeps its box, culling and transform link in step with the light it
 * carries, and that a dummy transformation node is placed by a matrix it also stores. Tests edit
 * the light directly through getLight, so the node is not told of the change. It notices a new
 * type when its box or culling is read, but a new radius waits for doLightRecalc. The remaining
 * cases cover the light's life beyond its node, cloning and attributes.
 */
#include <limits>

#include <gtest/gtest.h>

#include "lumora/io/CAttributes.h"
#include "lumora/scene/CDummyTransformationSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;

namespace
{
// A radius of the largest float marks a light without a limit, which turns culling off.
constexpr float kUnbounded = std::numeric_limits<float>::max();

struct LightBoxCase
{
	const char* name;
	std::uint16_t type;
	float radius;
	float halfExtent; // of the box after recalculation; < 0: the previous box is kept
	std::int32_t culling;
};

TEST(LightSceneNode, TheBoxAndCullingFollowTheLight)
{
	// For point and spot lights the half extent is the larger of radius and radius * radius / 2:
	// radius 10 gives 50, radius 3 gives 4.5, and radius 1 gives 1 because 0.5 would be less than
	// its reach. The two meet at radius 2.
	const LightBoxCase cases[] = {
		{"point, radius 10", video::ELT_POINT, 10.0f, 50.0f, EAC_BOX},
		{"spot, radius 3", video::ELT_SPOT, 3.0f, 4.5f, EAC_BOX},
		{"point, radius 2: both rules agree", video::ELT_POINT, 2.0f, 2.0f, EAC_BOX},
		{"point, radius 1: never smaller than its reach", video::ELT_POINT, 1.0f, 1.0f, EAC_BOX},
		{"point, radius 0.5", video::ELT_POINT, 0.5f, 0.5f, EAC_BOX},
		{"point, unbounded: keeps the box", video::ELT_POINT, kUnbounded, -1.0f, EAC_OFF},
		{"directional: empty box", video::ELT_DIRECTIONAL, 10.0f, 0.0f, EAC_OFF},
		{"ambient: nothing changes", video::ELT_AMBIENT, 10.0f, -1.0f, EAC_FRUSTUM_BOX},
	};
	for (const LightBoxCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		CLightSceneNode light;
		EXPECT_EQ(light.getAutomaticCulling(), EAC_OFF) << "a new light is unbounded";
		// A box the light did not give, to see whether it is kept.
		light.getLight()->radius = 7.0f;
		// Leaves a half extent of 7 * 7 / 2 = 24.5, which no case in the table expects, so a kept
		// box cannot be mistaken for a new one.
		light.doLightRecalc();
		// A mode that differs from what the point, spot and directional cases set; only the
		// ambient case must leave it in place.
		light.setAutomaticCulling(EAC_FRUSTUM_BOX);
		const core::aabbox3d<float> before = light.getBoundingBox();

		light.getLight()->type = c.type;
		light.getLight()->radius = c.radius;
		light.doLightRecalc();
		const core::aabbox3d<float> expected =
			c.halfExtent < 0 ? before : core::aabbox3d<float>(-c.halfExtent, -c.halfExtent, -c.halfExtent, c.halfExtent,
															   c.halfExtent, c.halfExtent);
		EXPECT_EQ(light.getBoundingBox(), expected);
		EXPECT_EQ(light.getAutomaticCulling(), c.culling);
	}
}

TEST(LightSceneNode, ATypeChangeIsSeenAtOnceARadiusChangeOnlyAfterRecalculation)
{
	CLightSceneNode light;
	light.getLight()->radius = 10.0f;
	light.doLightRecalc();
	light.getLight()->radius = 20.0f;
	// Still 10 * 10 / 2 from the last recalculation, as the new radius has not been taken up.
	EXPECT_EQ(light.getBoundingBox().MaxEdge.X, 50.0f);
	light.getLight()->type = video::ELT_DIRECTIONAL;
	EXPECT_EQ(light.getBoundingBox(), core::aabbox3d<float>(0, 0, 0, 0, 0, 0));
	EXPECT_EQ(light.getAutomaticCulling(), EAC_OFF);
	light.getLight()->type = video::ELT_POINT;
	// Changing the type back recalculates with the current radius, so the pending 20 now counts:
	// 20 * 20 / 2 = 200.
	EXPECT_EQ(light.getBoundingBox().MaxEdge.X, 200.0f);
}

TEST(LightSceneNode, TheLightFollowsTheNodeAndKeepsItsLastPlaceWhenTheNodeGoes)
{
	scenetest::SceneFixture scene;
	CLightSceneNode* node = new CLightSceneNode();
	scene.manager->getRootSceneNode()->addChild(node);
	node->drop();
	node->setPosition({3, 4, 5});
	scene.manager->update(16, false);
	const video::STransformationSource& source = node->getLight()->transformationSource;
	EXPECT_TRUE(source.external);
	// The light points at the node's own matrix instead of copying it, so it follows every move
	// without further calls.
	EXPECT_EQ(source.matrix, &node->getAbsoluteTransformation());

	scene.manager->drawAll();
	ASSERT_EQ(scene.driver->getDynamicLightCount(), 1) << "the light pass hands the light to the driver";
	// This reference keeps the light alive after its node is deleted.
	const boost::intrusive_ptr<video::CLight> held = scene.driver->getDynamicLight(0);
	EXPECT_EQ(held, node->getLight());

	node->remove(); // the last reference of the node goes
	// The node's matrix dies with the node, so the light must have switched to a copy by now or
	// its pointer would dangle.
	ASSERT_NE(held->transformationSource.matrix, nullptr);
	EXPECT_FALSE(held->transformationSource.external) << "the light owns its snapshot now";
	EXPECT_EQ(held->transformationSource.matrix->getTranslation(), core::vector3d<float>(3, 4, 5));
}

TEST(LightSceneNode, ACloneHasItsOwnEqualLightBoundToTheClone)
{
	CLightSceneNode light;
	light.setID(9);
	light.getLight()->radius = 10.0f;
	light.getLight()->falloff = 3.0f;
	light.doLightRecalc();
	ISceneNode* copy = light.clone();
	CLightSceneNode* other = static_cast<CLightSceneNode*>(copy);
	// Two separate lights with equal values, so editing one leaves the other as it was.
	EXPECT_NE(other->getLight(), light.getLight());
	EXPECT_EQ(other->getLight()->radius, 10.0f);
	EXPECT_EQ(other->getLight()->falloff, 3.0f);
	EXPECT_EQ(other->getID(), 9);
	EXPECT_EQ(other->getBoundingBox(), light.getBoundingBox());
	// Copying the source pointer along with the other values would leave the clone's light
	// following the original node.
	EXPECT_EQ(other->getLight()->transformationSource.matrix, &other->getAbsoluteTransformation());
	copy->drop();
}

TEST(LightSceneNode, LightAttributesRoundTripAndMissingOnesAreKept)
{
	CLightSceneNode light;
	light.getLight()->radius = 12.0f;
	light.getLight()->diffuseColor = video::SColorf(0.5f, 0.25f, 1.0f, 1.0f);
	light.getLight()->type = video::ELT_SPOT;
	io::CAttributes bag;
	light.serializeAttributes(&bag);
	// The light's values sit in a group of their own, and the count is taken inside it. The pop
	// below returns to the outer level, where deserializeAttributes starts.
	bag.push("Light");
	EXPECT_EQ(bag.getAttributeCount(), 10);
	bag.pop();

	CLightSceneNode copy;
	copy.deserializeAttributes(&bag);
	EXPECT_EQ(copy.getLight()->radius, 12.0f);
	EXPECT_EQ(copy.getLight()->type, video::ELT_SPOT);
	EXPECT_EQ(copy.getLight()->diffuseColor.b, 1.0f);

	io::CAttributes partial;
	partial.push("Light");
	partial.addFloat("Falloff", 4.0f);
	// Text where a number is expected: the radius must stay at the 12 loaded before.
	partial.addString("Radius", "wide");
	partial.pop();
	copy.deserializeAttributes(&partial);
	EXPECT_EQ(copy.getLight()->falloff, 4.0f);
	EXPECT_EQ(copy.getLight()->radius, 12.0f) << "a wrongly typed entry keeps the value";
	EXPECT_EQ(copy.getLight()->diffuseColor.b, 1.0f) << "a missing entry keeps the value";
}

TEST(DummyTransformationSceneNode, TheMatrixMovesTheNodeAndIsKeptAsGiven)
{
	CDummyTransformationSceneNode dummy(3);
	core::CMatrix4<float> m;
	// Element 0 scales X, which is why the scale read back is (2, 1, 1).
	m[0] = 2.0f;
	m.setTranslation(core::vector3d<float>(1, 2, 3));
	dummy.setRelativeTransformationMatrix(m);
	EXPECT_EQ(dummy.getScale(), core::vector3d<float>(2, 1, 1));
	EXPECT_EQ(dummy.getPosition(), core::vector3d<float>(1, 2, 3));
	EXPECT_EQ(dummy.getRelativeTransformationMatrix(), m);
	EXPECT_EQ(dummy.getAutomaticCulling(), EAC_OFF);

	// Element 12 is the X translation. This edits only the stored matrix; the node's position was
	// taken from it when it was set and stays at 1.
	dummy.getRelativeTransformationMatrix()[12] = 50.0f;
	dummy.updateAbsolutePosition(false);
	EXPECT_EQ(dummy.getAbsolutePosition(), core::vector3d<float>(1, 2, 3)) << "editing the stored matrix moves nothing";

	ISceneNode* copy = dummy.clone();
	EXPECT_EQ(copy->getType(), ESNT_DUMMY_TRANSFORMATION);
	// The clone receives the stored matrix with its later edit, 50, and not the X of 1 that the
	// node was placed with.
	EXPECT_EQ(static_cast<CDummyTransformationSceneNode*>(copy)->getRelativeTransformationMatrix()[12], 50.0f);
	copy->drop();
}

} // namespace
