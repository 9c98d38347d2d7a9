/*
 * Checks the bullet traces from being added to being drawn: a pool of at most eight that move on
 * with each animation call, show an impact flash when a hit ends, and share one vertex buffer. The
 * fixture hangs a BulletTraceManager into a small effects world, and the tests add traces, step
 * them and look at slots, flash nodes and vertices. A slot is not tied to one trace, since an
 * ended trace is replaced by the last one.
 */
#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "game/effects/EffectsWorld.h"
#include "Game/Weapon/BulletTraceManager.h"
#include "fixtures/LogCapture.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace
{
using lumora::core::vector3d;
using V = vector3d<float>;

struct BulletTraces : ::testing::Test
{
	// EXPECT and not ASSERT, because the ASSERT macros return and cannot be used in a constructor.
	BulletTraces()
	{
		EXPECT_TRUE(world.effectsWritten);
		EXPECT_TRUE(world.flashWritten);
		traces = new BulletTraceManager();
		world.root()->addChild(traces);
	}
	~BulletTraces() override
	{
		// First off the scene, then the reference from new is given back. The world is a member,
		// so it is still there while this body runs.
		traces->remove();
		traces->drop();
	}
	//! A pellet along +Y from x, of the length, hitting a wall whose normal is -Y.
	void shoot(float x, float length, bool hit = true)
	{
		traces->addTrace(V(x, 0, 0), V(x, length, 0), hit, V(0, -1, 0));
	}
	void animate(int frames)
	{
		// The time is 0 in every call and the traces still move, so their progress counts calls
		// and not elapsed time.
		for (int i = 0; i < frames; ++i)
			traces->onAnimate(0);
	}
	bool flashShown(int slot) const { return traces->getImpactNode(slot)->isVisible(); }

	effectstest::EffectsWorld world;
	BulletTraceManager* traces = nullptr;
};

TEST_F(BulletTraces, EightLiveAtMostAndAShortTraceIsStretchedAndEndsOnTheSecondUpdateWhateverTheDraw)
{
	for (unsigned seed : {1u, 7u, 12345u})
	{
		SCOPED_TRACE(seed);
		std::srand(seed);
		traces->addTrace(V(10, 20, 30), V(10, 120, 30), false, V(0, 0, 0));
		ASSERT_EQ(traces->getCount(), 1);
		const BulletTraceManager::STrace& t = traces->getTrace(0);
		// The trace is 100 long and gets stretched to 400, so it ends at 20 + 400.
		EXPECT_FLOAT_EQ(t.end.Y, 420.0f);
		EXPECT_FLOAT_EQ(t.end.X, 10.0f);
		EXPECT_FLOAT_EQ(t.step, 0.625f);
		EXPECT_FLOAT_EQ(t.tailFraction, 1.0f);
		// One update brings 0.374 + 0.625 = 0.999, just short of the end, and the second passes 1.
		// That is why the trace lives for the same two updates with each seed.
		EXPECT_NEAR(t.progress, 0.374f, 1e-6f);
		animate(1);
		EXPECT_EQ(traces->getCount(), 1);
		animate(1);
		EXPECT_EQ(traces->getCount(), 0);
	}
	for (int i = 0; i < 9; ++i)
		shoot(100.0f * i, 5000.0f);
	EXPECT_EQ(traces->getCount(), 8);
	// Slot 7 still holds the eighth trace, from X 700: the ninth was turned away and replaced
	// nothing.
	EXPECT_FLOAT_EQ(traces->getTrace(7).start.X, 700.0f);
}

TEST_F(BulletTraces, AHitShowsTheSlotsFlashTurnedAlongTheNormalOnceAndAMissShowsNone)
{
	for (int slot = 0; slot < BulletTraceManager::kMaxTraces; ++slot)
		ASSERT_NE(traces->getImpactNode(slot), nullptr) << slot;
	shoot(0, 100, false);
	animate(2);
	for (int slot = 0; slot < BulletTraceManager::kMaxTraces; ++slot)
		EXPECT_FALSE(flashShown(slot)) << slot;

	shoot(50, 100, true);
	animate(2);
	lumora::scene::ISceneNode* flash = traces->getImpactNode(0);
	ASSERT_TRUE(flash->isVisible());
	const lumora::core::CMatrix4<float>& m = flash->getAbsoluteTransformation();
	EXPECT_NEAR(m.getTranslation().X, 50.0f, 1e-3f);
	// The flash stands at the stretched end, 400, and not at the 100 that was passed in.
	EXPECT_NEAR(m.getTranslation().Y, 400.0f, 1e-3f);
	// The first row is the node's +X axis: along the normal.
	EXPECT_NEAR(m[0], 0.0f, 1e-5f);
	EXPECT_NEAR(m[1], -1.0f, 1e-5f);
	EXPECT_NEAR(m[2], 0.0f, 1e-5f);
	ASSERT_FALSE(flash->getAnimators().empty());
	lumora::scene::ITimelineController* timeline = flash->getAnimators().front()->getTimelineCtrl();
	ASSERT_NE(timeline, nullptr);
	EXPECT_FALSE(timeline->isLoop());
	// The clip runs out and its end hides the flash.
	timeline->update(1000);
	// This time lies 50 ms past the length of the clip, counted from the first update.
	timeline->update(1000 + flash_effects::kFlashClipMs + 50);
	EXPECT_FALSE(flash->isVisible());
}

TEST_F(BulletTraces, AnEndedTraceTakesTheLastOneIntoItsSlotWhoseFlashItThenUses)
{
	// Trace 3 (slot 2) ends first; trace 5 takes its slot and ends next.
	const float lengths[5] = {20000, 20000, 100, 20000, 2000};
	for (int i = 0; i < 5; ++i)
		shoot(1000.0f * i, lengths[i], i == 2 || i == 4);
	animate(2);
	ASSERT_EQ(traces->getCount(), 4);
	// The fifth trace, from X 4000, now sits in slot 2, while the flash there still shows the
	// third one's hit at X 2000.
	EXPECT_FLOAT_EQ(traces->getTrace(2).start.X, 4000.0f);
	EXPECT_TRUE(flashShown(2));
	EXPECT_NEAR(traces->getImpactNode(2)->getAbsolutePosition().X, 2000.0f, 1e-3f);
	// Hidden by hand, so that a visible flash further down must come from the trace that moved in.
	traces->getImpactNode(2)->setVisible(false);

	int frames = 0;
	// The limit of 100 frames ends the loop if no trace ever finishes.
	while (traces->getCount() == 4 && frames++ < 100)
		animate(1);
	ASSERT_EQ(traces->getCount(), 3);
	EXPECT_TRUE(flashShown(2));
	EXPECT_NEAR(traces->getImpactNode(2)->getAbsolutePosition().X, 4000.0f, 1e-3f);
	EXPECT_NEAR(traces->getImpactNode(2)->getAbsolutePosition().Y, 2000.0f, 1e-3f);
	for (int slot : {0, 1, 3, 4})
		EXPECT_FALSE(flashShown(slot)) << slot;
}

TEST_F(BulletTraces, TheBufferHoldsYellowVerticesAndEachTraceDrawsHeadSideAndTailFacingTheCamera)
{
	const lumora::video::IBuffer& buffer = *traces->getVertexBuffer();
	// 24 vertices of 16 bytes: three for each of eight traces, each with three floats of position
	// and four bytes of colour from byte 12.
	ASSERT_EQ(buffer.getSize(), 384u);
	for (std::uint32_t v = 0; v < 24; ++v)
	{
		const std::uint32_t at = v * 16 + 12;
		EXPECT_EQ(effectstest::byteAt(buffer, at), 255) << v;
		EXPECT_EQ(effectstest::byteAt(buffer, at + 1), 255) << v;
		EXPECT_EQ(effectstest::byteAt(buffer, at + 2), 0) << v;
		EXPECT_EQ(effectstest::byteAt(buffer, at + 3), 255) << v;
	}
	world.device->Scenes->Registrations.clear();
	EXPECT_TRUE(traces->onRegisterSceneNode());
	// With no live trace there is nothing to draw, so the node does not register.
	EXPECT_TRUE(world.device->Scenes->Registrations.empty());

	// The camera stands at (0, 0, 10) looking along +Y: a trace along +Y at x 100 beside it gets
	// its side offset upright, facing the camera; one along the line of sight gets none.
	world.camera->updateAbsolutePosition(false);
	traces->addTrace(V(100, 0, 10), V(100, 1000, 10), false, V(0, 0, 0));
	traces->addTrace(V(0, 100, 10), V(0, 1000, 10), false, V(0, 0, 0));
	EXPECT_TRUE(traces->onRegisterSceneNode());
	ASSERT_EQ(world.device->Scenes->Registrations.size(), 1u);
	EXPECT_EQ(world.device->Scenes->Registrations[0].Pass, 8);
	EXPECT_EQ(world.device->Scenes->Registrations[0].Layer, 0x7FFFFFFF);

	const int draws = world.device->Driver->Draws;
	traces->render(nullptr);
	// Both traces go out in a single draw call.
	EXPECT_EQ(world.device->Driver->Draws, draws + 1);
	const auto vertex = [&](int v, int axis) { return effectstest::floatAt(buffer, v * 16 + axis * 4); };
	const BulletTraceManager::STrace& t = traces->getTrace(0);
	const float headY = 1000.0f * t.progress, tailY = 1000.0f * (t.progress - t.tailFraction);
	EXPECT_NEAR(vertex(0, 1), headY, 1e-2f);
	EXPECT_NEAR(vertex(2, 1), tailY, 1e-2f);
	EXPECT_NEAR(vertex(1, 1), headY, 1e-2f);
	EXPECT_NEAR(vertex(1, 0), 100.0f, 1e-3f);
	// The side vertex lies 3 units above or below the line; either direction is accepted.
	EXPECT_NEAR(std::fabs(vertex(1, 2) - 10.0f), 3.0f, 1e-3f);
	// Vertices 3 and 4 are the second trace's head and side. Seen end on, it has no sideways
	// direction, so the two coincide.
	for (int axis = 0; axis < 3; ++axis)
		EXPECT_FLOAT_EQ(vertex(3, axis), vertex(4, axis)) << axis;
}

TEST_F(BulletTraces, ATraceWithAPointThatIsNotFiniteIsDroppedWithALogLine)
{
	const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
	// Start, end and normal each get one bad value in turn; the case with the bad normal is a hit,
	// since the normal serves to turn the flash.
	const struct
	{
		V start, end, normal;
		bool hit;
	} cases[] = {{V(nan, 0, 0), V(0, 500, 0), V(0, 0, 1), false},
				 {V(0, 0, 0), V(0, inf, 0), V(0, 0, 1), false},
				 {V(0, 0, 0), V(0, 500, 0), V(0, nan, 1), true}};
	for (const auto& c : cases)
	{
		LogCapture log;
		traces->addTrace(c.start, c.end, c.hit, c.normal);
		EXPECT_EQ(traces->getCount(), 0);
		EXPECT_TRUE(log.contains("not finite"));
	}
}
} // namespace
