/*
 * Lays points along ribbon trails and reads the result back from the vertex buffer, the index
 * stream and the scene node. Points enter through update, which returns true when it adds one and
 * false when it only moves the newest; fade then ages them by one step a call. Points are counted
 * from the newest, and point i owns vertices 2i and 2i + 1. The last test does the same through a
 * pool, where a trail becomes free again only after it is both released and faded.
 */
#include <gtest/gtest.h>

#include "EffectsWorld.h"
#include "Game/Trail/Trail.h"
#include "Game/Trail/TrailManager.h"
#include "fixtures/LogCapture.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CMeshSceneNode.h"

namespace
{
using V = lumora::core::vector3d<float>;
const V kUp(0, 0, 1);

// The readers rely on a vertex of 36 bytes: the position as floats at 0, 4 and 8, alpha in byte
// 27, and u and v as floats at 28 and 32. A change of the layout must be followed here.
struct Trails : ::testing::Test
{
	Trails() { EXPECT_TRUE(world.textureWritten); }
	//! The level's set-up.
	bool initLevelTrail() { return trail.init(60, 0, 600, 25.0f, 0.15f); }
	const lumora::video::IBuffer& vertices() const { return *trail.getVertexBuffer(); }
	std::uint8_t alpha(int vertex) const { return effectstest::byteAt(vertices(), vertex * 36 + 27); }
	float u(int vertex) const { return effectstest::floatAt(vertices(), vertex * 36 + 28); }

	// Declared before the trail, so the trail is destroyed first, while the scene its node hangs
	// in still exists.
	effectstest::EffectsWorld world;
	Trail trail;
};

TEST_F(Trails, ALevelTrailIsAHiddenMeshUnderTheRootWithTheRibbonsIndexPattern)
{
	ASSERT_TRUE(initLevelTrail());
	lumora::scene::CMeshSceneNode* node = trail.getNode();
	ASSERT_NE(node, nullptr);
	EXPECT_STREQ(node->getName(), "TrailMesh");
	EXPECT_EQ(node->getParent(), world.root());
	EXPECT_FALSE(node->isVisible());
	// 60 points with two vertices each.
	EXPECT_EQ(vertices().getSize(), 36u * 120u);
	EXPECT_TRUE(trail.getMaterial());

	// 60 points make 59 segments of two triangles: 59 * 6 = 354 indices.
	EXPECT_EQ(trail.getIndexCount(), 354);
	const lumora::video::CPrimitiveStream& primitives = trail.getMeshBuffer()->getPrimitiveStream();
	ASSERT_EQ(primitives.IndexBuffer->getSize(), 354u * 2u);
	const auto* indices = static_cast<const std::uint16_t*>(primitives.IndexBuffer->map(lumora::video::EBRMA_CPU));
	// The first, second and last segments. For segment 58, n is 116 and the highest index 119, the
	// last of the 120 vertices.
	for (int segment : {0, 1, 58})
	{
		const int n = 2 * segment;
		const std::uint16_t* s = indices + 6 * segment;
		EXPECT_EQ((std::vector<int>{s[0], s[1], s[2], s[3], s[4], s[5]}),
				  (std::vector<int>{n, n + 1, n + 2, n + 3, n + 2, n + 1}))
			<< segment;
	}
	primitives.IndexBuffer->unmap();
	// The whole index buffer is filled at init, but nothing is drawn until there are points.
	EXPECT_EQ(primitives.IndexCount, 0u);

	trail.reset();
	EXPECT_EQ(trail.getNode(), nullptr);
	EXPECT_EQ(world.device->Scenes->getSceneNodeFromName("TrailMesh"), nullptr);
}

TEST_F(Trails, ACreepUnderTheMinimumDistanceMovesTheNewestPointAndALongerMoveAddsOne)
{
	ASSERT_TRUE(initLevelTrail());
	EXPECT_TRUE(trail.update(V(0, 0, 3), kUp, false));
	EXPECT_TRUE(trail.update(V(100, 0, 3), kUp, false));
	// Creeping: measured from the last point added, horizontally only.
	EXPECT_FALSE(trail.update(V(100.1f, 0, 50), kUp, false));
	EXPECT_FALSE(trail.update(V(100.14f, 0, 3), kUp, false));
	EXPECT_EQ(trail.getAddedCount(), 2);
	EXPECT_FLOAT_EQ(trail.getPoint(0)->position.X, 100.14f);
	// The last argument forces a point even at no distance from the newest. The minimum is then
	// measured from this one, so 100.4 is 0.26 away, over 0.15, and adds the fourth point.
	EXPECT_TRUE(trail.update(V(100.14f, 0, 3), kUp, true));
	EXPECT_TRUE(trail.update(V(100.4f, 0, 3), kUp, false));
	EXPECT_EQ(trail.getAddedCount(), 4);
}

TEST_F(Trails, APointStartsAtAlpha192FadesOutOver600FadesAndTheNodeHidesWithTheLast)
{
	ASSERT_TRUE(initLevelTrail());
	trail.update(V(0, 0, 3), kUp, false);
	trail.fade();
	trail.update(V(200, 0, 3), kUp, false);
	trail.fade();
	// The newest point has had one fade and the older one two.
	EXPECT_EQ(alpha(0), 192);
	EXPECT_EQ(alpha(1), 192);
	EXPECT_EQ(alpha(2), 191); // one fade older
	EXPECT_EQ(trail.getVisibleCount(), 2);
	// Two visible points make one segment, six indices.
	EXPECT_EQ(trail.getMeshBuffer()->getPrimitiveStream().IndexCount, 6u);
	EXPECT_TRUE(trail.getNode()->isVisible());

	for (int i = 0; i < 598; ++i)
		trail.fade();
	// The older point was added 600 fades ago: gone, and with it the last segment.
	EXPECT_EQ(trail.getPoint(1)->life, 0);
	// The newer point has had 599 fades and lives for one more, but a single point makes no
	// segment, so the node hides before the point is gone.
	EXPECT_EQ(trail.getVisibleCount(), 1);
	EXPECT_EQ(alpha(2), 0);
	EXPECT_FALSE(trail.getNode()->isVisible());
	trail.fade();
	EXPECT_EQ(trail.getNewestLife(), 0);
	EXPECT_EQ(trail.getVisibleCount(), 0);
}

TEST_F(Trails, TheRibbonIsAsWideAsTheTrailAndItsTextureRepeatsEvery1000Units)
{
	ASSERT_TRUE(initLevelTrail());
	for (float x : {0.0f, 500.0f, 1500.0f})
		trail.update(V(x, 0, 3), kUp, false);
	// u is the distance from the first point divided by 1000, the same for both vertices of a
	// point: 1500 gives 1.5, 500 gives 0.5 and the start 0. Older points keep their u when new
	// ones come, so the texture does not slide along the trail.
	EXPECT_NEAR(u(0), 1.5f, 1e-5f);
	EXPECT_NEAR(u(1), 1.5f, 1e-5f);
	EXPECT_NEAR(u(2), 0.5f, 1e-5f);
	EXPECT_NEAR(u(4), 0.0f, 1e-5f);
	// Heading +X with the normal up: the first vertex lies on the right (-Y), so the segments face
	// up; row 0 gives v 0 then 1.
	EXPECT_NEAR(effectstest::floatAt(vertices(), 4), -12.5f, 1e-4f);
	// Half the width of 25 lies on each side of the path at y 0.
	EXPECT_NEAR(effectstest::floatAt(vertices(), 36 + 4), 12.5f, 1e-4f);
	EXPECT_NEAR(effectstest::floatAt(vertices(), 32), 0.0f, 1e-6f);
	EXPECT_NEAR(effectstest::floatAt(vertices(), 36 + 32), 1.0f, 1e-6f);
}

TEST_F(Trails, AnEndedStripLeavesAGapAndTheNextPointsDrawAStripOfTheirOwn)
{
	ASSERT_TRUE(initLevelTrail());
	for (float x : {0.0f, 100.0f, 200.0f})
		trail.update(V(x, 0, 3), kUp, false);
	trail.endStrip();
	EXPECT_TRUE(trail.isStripEnded());
	// The next mark starts 2000 further on.
	EXPECT_TRUE(trail.update(V(200.1f, 2000, 3), kUp, false));
	EXPECT_FALSE(trail.isStripEnded());
	trail.update(V(300.0f, 2000, 3), kUp, false);
	trail.fade();
	// Newest first: the new strip's two points, the two break points, the old strip's three.
	ASSERT_EQ(trail.getAddedCount(), 7);
	EXPECT_TRUE(Trail::isBreakPoint(*trail.getPoint(2)));
	EXPECT_TRUE(Trail::isBreakPoint(*trail.getPoint(3)));
	EXPECT_EQ(trail.getVisibleCount(), 7) << "the break points live as long as their strips";
	const auto corner = [this](int vertex) {
		return V(effectstest::floatAt(vertices(), vertex * 36), effectstest::floatAt(vertices(), vertex * 36 + 4),
				 effectstest::floatAt(vertices(), vertex * 36 + 8));
	};
	// The length of the cross product is twice the triangle's area, so a full segment gives 2 *
	// width * length.
	const auto area = [&](int a, int b, int c) { return (corner(b) - corner(a)).crossProduct(corner(c) - corner(a)).getLength(); };
	for (int segment = 0; segment < 6; ++segment)
	{
		const int n = 2 * segment;
		// The two triangles follow the index pattern of a segment: n, n + 1, n + 2 and n + 3, n +
		// 2, n + 1.
		const float covered = area(n, n + 1, n + 2) + area(n + 3, n + 2, n + 1);
		SCOPED_TRACE(segment);
		// Segments 1 to 3 touch a break point and must be flat. Segment 0 runs from x 200.1 to
		// 300, so it covers 4995 rather than 5000, within the tolerance of 10.
		if (segment == 0 || segment >= 4)
			EXPECT_NEAR(covered, 2.0f * 25.0f * 100.0f, 10.0f) << "a segment of a strip is the ribbon's width wide";
		else
			EXPECT_NEAR(covered, 0.0f, 1e-3f) << "nothing is drawn between the strips";
	}
	// The new strip's first point got its side once the second gave it a direction.
	EXPECT_NEAR(corner(2).Y - corner(3).Y, -25.0f, 1e-3f);
}

TEST_F(Trails, BadSettingsBuildNoMeshAndTheTrailStaysHarmless)
{
	// One point makes no segment, and 32769 points would need 65538 vertices, more than 16-bit
	// indices can reach.
	const struct
	{
		int points, lifetime;
		const char* line;
	} cases[] = {{1, 600, "points"}, {32769, 600, "points"}, {60, 0, "lifetime"}, {60, -5, "lifetime"}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		LogCapture log;
		EXPECT_FALSE(trail.init(c.points, 0, c.lifetime, 25.0f, 0.15f));
		EXPECT_TRUE(log.contains(c.line)) << log.text();
		EXPECT_EQ(trail.getNode(), nullptr);
		EXPECT_FALSE(trail.getMeshBuffer());
		EXPECT_FALSE(trail.update(V(0, 0, 0), kUp, true));
		trail.fade();
		EXPECT_EQ(trail.getAddedCount(), 0);
	}
	// The upper limit: 32768 points have 65536 vertices, and the last index, 65535, still fits in
	// 16 bits. A lifetime of 1 is accepted too.
	EXPECT_TRUE(trail.init(32768, 0, 1, 25.0f, 0.15f));
}

TEST_F(Trails, ThePoolHandsOutFourAndTakesAReleasedTrailBackOnlyOnceFaded)
{
	TrailManager pool(4);
	pool.init(60, 0, 600, 25.0f, 0.15f);
	Trail* taken[4] = {};
	for (Trail*& t : taken)
		ASSERT_NE(t = pool.acquire(), nullptr);
	EXPECT_EQ(pool.acquire(), nullptr);

	taken[1]->update(V(0, 0, 3), kUp, false);
	taken[1]->update(V(100, 0, 3), kUp, false);
	pool.release(taken[1]);
	// Released is not yet free: the trail no longer counts as in use, but acquire passes it over
	// while its points still fade.
	EXPECT_FALSE(pool.isInUse(1));
	pool.setWidthAll(40.0f);
	// Trail 3 is still handed out, so the width reaches trails in use as well.
	EXPECT_FLOAT_EQ(pool.getTrail(3)->getWidth(), 40.0f);
	// 599 updates and the fadeAll below make the 600 fades of the lifetime. One short of that, the
	// pool still has nothing to give.
	for (int i = 0; i < 599; ++i)
		pool.update(16);
	EXPECT_EQ(pool.acquire(), nullptr);
	EXPECT_TRUE(taken[1]->getNode()->isVisible() || taken[1]->getVisibleCount() == 0);
	pool.fadeAll();
	EXPECT_EQ(pool.acquire(), taken[1]);
}
} // namespace
