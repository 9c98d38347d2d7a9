/*
 * Plays requests on a character's animation and advances it with millisecond updates, then reads
 * the result from the tree's leaves, the clock, the cross-fade and the owner. A request goes in
 * through play, which decides which layer takes it and how long it blends; update then moves clip
 * time, reports finished clips and applies root motion. The clips and descriptions come from the
 * shared test table, so an expected number follows from a clip's range and the time fed in.
 * Finished clips are journalled in one global list, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "fixtures/CharacterSoundFXWriter.h"
#include "fixtures/LogCapture.h"
#include "game/animation/CharacterAnimationTestSupport.h"
#include "lumora/scene/ITimelineController.h"
#include "memory/TrackedAllocator.h"
#include "physics/b2Body.h"
#include "physics/b2World.h"

namespace
{
using namespace charanimtest;

// Time is in the skeleton's own timeline, not counted from the clip's start: the wave runs from
// 1000 to 2000.
int leafTime(const MaskedSceneNodeAnimatorSet* leaf)
{
	return leaf->getTimelineCtrl()->getCurrentTime();
}

// The end callbacks that ran, with the clip each finished.
std::vector<int> gFinished;
// Returning false goes with starting no follow-up clip, so the layer still counts as done
// afterwards.
bool recordFinish(Character*, AnimationRequest request)
{
	gFinished.push_back(request.clip);
	return false;
}

class CharacterAnimationTest : public ::testing::Test
{
protected:
	// The members are initialised in declaration order, so the rig exists before a body is added
	// to it. The reference stays valid when more bodies are added, because the rig holds each one
	// by unique_ptr.
	CharacterAnimationTest() : body(rig.add()), anim(body.character.animation) { gFinished.clear(); }

	Rig rig;
	Rig::SBody& body;
	CharacterAnimation& anim;
};

TEST_F(CharacterAnimationTest, TheSameBaseClipAtAnotherSpeedOnlyChangesTheSpeed)
{
	ASSERT_TRUE(anim.play(request(ED_IDLE), 0));
	anim.update(400);
	const int before = leafTime(anim.tree.getBaseLeaf());
	AnimationRequest faster = request(ED_IDLE);
	faster.speed = 2.0f;
	faster.animationId = 99;
	// The 250 ms blend is dropped along with the new id: play returns false since no clip is
	// started, and only the speed reaches the running leaf.
	EXPECT_FALSE(anim.play(faster, 250));
	EXPECT_EQ(anim.base.speed, 2.0f);
	EXPECT_EQ(anim.base.animationId, ED_IDLE) << "nothing else of the request is taken";
	EXPECT_EQ(anim.tree.getBaseLeaf()->getTimelineCtrl()->getSpeed(), 2.0f);
	EXPECT_EQ(anim.tree.getCrossFadeTotal(), 0);
	// 100 ms at speed 2 moves the clip by 200, from 400 to 600, which stays short of the loop
	// point at 1000.
	anim.update(100);
	EXPECT_EQ(leafTime(anim.tree.getBaseLeaf()), before + 200) << "the clip keeps its time and runs twice as fast";
}

TEST_F(CharacterAnimationTest, ARequestAfterARootPlacementClipHasNoCrossFade)
{
	anim.play(request(ED_IDLE), 0);
	anim.play(request(ED_ONCE), 200);
	EXPECT_EQ(anim.tree.getCrossFadeTotal(), 200) << "an ordinary change fades";
	// 250 ms outlasts the 200 ms fade, so no blend is still running when the placement clip
	// starts.
	anim.update(250);
	anim.play(request(ED_PLACE), 0);
	anim.play(request(ED_WALK_KEEP), 200);
	EXPECT_EQ(anim.tree.getCrossFadeTotal(), 0);
	EXPECT_EQ(anim.tree.getConfiguration() % 2, 0) << "a configuration without the cross-fade blender";
}

TEST_F(CharacterAnimationTest, AnUpperRequestBeforeAnyBaseBecomesTheBase)
{
	// The wave's end would show in the journal of finished clips.
	AnimationRequest wave = request(ED_WAVE);
	wave.endCallback = recordFinish;
	EXPECT_TRUE(anim.play(wave, 0));
	// With no base to lie over, the wave is recorded on both layers, although its description is
	// an upper-body one.
	EXPECT_EQ(anim.base.clip, 2);
	EXPECT_EQ(anim.upper.clip, 2);
	EXPECT_EQ(anim.tree.getConfiguration(), 0) << "played alone on the base leaf";
	EXPECT_TRUE(gFinished.empty());

	// A base clip then comes under it, and the clip stays on the upper layer.
	EXPECT_TRUE(anim.play(request(ED_IDLE), 0));
	EXPECT_TRUE(gFinished.empty()) << "a new base clip ends nothing of the owner";
	EXPECT_EQ(anim.tree.getConfiguration(), 2);
	EXPECT_TRUE(anim.isPlayingUpper(ED_WAVE));
	EXPECT_TRUE(anim.isPlaying(ED_IDLE));
	EXPECT_FALSE(anim.play(request(ED_WAVE), 0)) << "the upper layer already plays it";
	// A release carries nothing but the marker in its clip field, and play accepts it as a change
	// of the upper layer.
	AnimationRequest release;
	release.clip = AnimationRequest::kReleased;
	EXPECT_TRUE(anim.play(release, 0));
	EXPECT_EQ(anim.upper.clip, AnimationRequest::kReleased);
	EXPECT_EQ(anim.tree.getConfiguration(), 0);
	// A primary base clip releases the upper layer too.
	anim.play(request(ED_WAVE), 0);
	// ED_ONCE is of kind 1, where ED_IDLE is of kind 2; only the latter lets an upper clip go on
	// over it.
	anim.play(request(ED_ONCE), 0);
	EXPECT_EQ(anim.upper.clip, AnimationRequest::kReleased);
}

TEST_F(CharacterAnimationTest, TheSpeedFactorShortensBlendsAndRunsTheClockFaster)
{
	anim.speedFactor = 2.0f;
	anim.play(request(ED_IDLE), 0);
	anim.update(10);
	EXPECT_EQ(anim.clock, 20);
	// The requested 250 ms is divided by the factor of 2 and gives 125, while the clock gains 2 ms
	// for each ms of update: 20 + 2 * 100 = 220.
	anim.play(request(ED_ONCE), 250);
	EXPECT_EQ(anim.tree.getCrossFadeTotal(), 125);
	anim.update(100);
	EXPECT_EQ(anim.clock, 220);
	anim.update(25);
	EXPECT_EQ(anim.tree.getCrossFadeTotal(), 0) << "the fade is over after 125 ms";
}

TEST_F(CharacterAnimationTest, DoneFlagsWaitForTheEndAndStayDownDuringACrossFade)
{
	AnimationRequest once = request(ED_ONCE);
	once.endCallback = recordFinish;
	anim.play(request(ED_IDLE), 0);
	anim.play(once, 300);
	// Six steps of 50 ms cover the whole fade, and even the step that completes it must not report
	// an end.
	for (int t = 0; t < 300; t += 50)
	{
		EXPECT_FALSE(anim.update(50)) << t;
		EXPECT_FALSE(anim.isBaseLayerDone());
	}
	EXPECT_TRUE(gFinished.empty()) << "no end callback inside a cross-fade";
	// The clip started at the fade's start; it lasts 1000 ms and is done at 999.
	bool done = false;
	// The clip already ran during the fade, so counting starts at 300. Steps of 1 ms find the
	// exact end, and the limit of 2000 stops the loop if the end never comes.
	int elapsed = 300;
	while (!done && elapsed < 2000)
	{
		done = anim.update(1);
		++elapsed;
	}
	EXPECT_TRUE(done);
	EXPECT_EQ(leafTime(anim.tree.getBaseLeaf()), 999);
	EXPECT_EQ(gFinished, std::vector<int>{4});
	EXPECT_TRUE(anim.isBaseLayerDone()) << "the callback started nothing";

	// A looping base clip never ends; the default handler hears a finished clip without callback.
	gFinished.clear();
	anim.play(request(ED_WALK_KEEP), 0);
	// 3000 ms take the 1000 ms walk around three times.
	for (int i = 0; i < 30; ++i)
		EXPECT_FALSE(anim.update(100));
	EXPECT_FALSE(anim.isBaseLayerDone());
	// Under the id of the seat-entry clip, whose end the character answers by sitting down.
	AnimationRequest seatEntry = request(ED_ONCE);
	seatEntry.animationId = 148;
	body.character.seated = 0;
	anim.play(seatEntry, 0);
	// 1100 ms run past the clip's end at 1000. No callback is set here, so the end goes to the
	// default handler.
	for (int i = 0; i < 11; ++i)
		anim.update(100);
	EXPECT_EQ(body.character.seated, 1) << "the character heard the end";
}

TEST_F(CharacterAnimationTest, TheUpperLayerFinishesOnItsOwn)
{
	AnimationRequest wave = request(ED_WAVE);
	wave.endCallback = recordFinish;
	anim.play(request(ED_IDLE), 0);
	anim.play(wave, 0);
	// 900 ms leave the 1000 ms wave unfinished; the two further steps pass its end, yet the
	// journal holds it just once.
	for (int i = 0; i < 9; ++i)
		anim.update(100);
	EXPECT_FALSE(anim.isUpperLayerDone());
	anim.update(100);
	anim.update(100);
	EXPECT_TRUE(anim.isUpperLayerDone());
	EXPECT_EQ(gFinished, std::vector<int>{2});
	EXPECT_FALSE(anim.isBaseLayerDone()) << "the looping base goes on";
}

TEST_F(CharacterAnimationTest, RootMotionDrivesTheBodyUnlessLockedOrWrapped)
{
	PhysicAttributes::createWorld();
	physics::b2BodyDef def;
	// Box2D treats a body without mass as static, so it needs one to be moved.
	def.massData.mass = 1.0f;
	physics::b2Body* movement = PhysicAttributes::world()->CreateBody(&def);
	// No clip animates "tip", so as root bone it moves exactly as far as the test sets it.
	Rig::SBody& walker = rig.add("tip");
	Character& c = walker.character;
	c.body = movement;
	CharacterAnimation& a = c.animation;
	a.play(request(ED_WALK), 0);
	// A step of no length gives the root motion a starting position before the bone is moved.
	a.update(0);

	lumora::scene::ISceneNode* tip = walker.bone("tip");
	tip->setPosition({0, 50, 3});
	// Put to sleep so that the check below shows that root motion wakes the body.
	movement->PutToSleep();
	a.update(100);
	EXPECT_FLOAT_EQ(movement->GetLinearVelocity().x, 0.0f);
	EXPECT_FLOAT_EQ(movement->GetLinearVelocity().y, 5.0f) << "50 units in 100 ms: 5 physics units a second";
	EXPECT_FALSE(movement->IsSleeping());
	EXPECT_EQ(tip->getPosition(), (lumora::core::vector3df{0, 0, 3})) << "on foot the forward axis is cleared";

	// The bone moves from 50 to 70, 20 units in 50 ms, which makes 4 physics units a second.
	// Measured from the cleared axis it would be 70 units and a speed of 14.
	c.setRotationEuler({0, 0, 90});
	// The last position is kept before the axis is cleared: the clip's own track goes on from it.
	tip->setPosition({0, 70, 3});
	a.update(50);
	EXPECT_NEAR(movement->GetLinearVelocity().x, 4.0f, 1e-4) << "turned as the model faces";
	EXPECT_NEAR(movement->GetLinearVelocity().y, 0.0f, 1e-4);

	// Zeroed first, so any velocity seen afterwards would come from the locked step.
	movement->SetLinearVelocity({0, 0});
	c.landing = 1;
	tip->setPosition({0, 100, 3});
	a.update(100);
	EXPECT_EQ(movement->GetLinearVelocity().x, 0.0f) << "the movement lock holds the body";
	EXPECT_EQ(movement->GetLinearVelocity().y, 0.0f);
	c.landing = 0;

	// A step in which the clip wraps moves nothing.
	int before = 0;
	// The loop ends once clip time falls below its previous value. The velocity is zeroed before
	// every step, so what remains after the loop belongs to the wrapping step alone.
	for (int i = 0; i < 20 && leafTime(a.tree.getBaseLeaf()) >= before; ++i)
	{
		before = leafTime(a.tree.getBaseLeaf());
		movement->SetLinearVelocity({0, 0});
		tip->setPosition({0, 40, 3});
		a.update(100);
	}
	// Proves that the loop stopped at a wrap and not at its limit of 20 steps.
	ASSERT_LT(leafTime(a.tree.getBaseLeaf()), before);
	EXPECT_EQ(movement->GetLinearVelocity().x, 0.0f);
	EXPECT_EQ(movement->GetLinearVelocity().y, 0.0f);
	PhysicAttributes::world()->DestroyBody(movement);
	PhysicAttributes::destroyWorld();
}

TEST_F(CharacterAnimationTest, ARootPlacementClipPutsTheOwnerWhereItsRootEnded)
{
	body.character.setPosition({100, 200, 7});
	anim.play(request(ED_PLACE), 0);
	bool done = false;
	// 20 steps allow 2000 ms, twice the length of the clip.
	for (int i = 0; i < 20 && !done; ++i)
		done = anim.update(100);
	ASSERT_TRUE(done);
	// The hips stand at x = t / 100 at clip time t; the clip holds its end, 2000. The model stands
	// at the owner, so the root ended 20 units along x from where the owner was.
	EXPECT_NEAR(body.character.getPosition().X, 120.0f, 1e-3);
	EXPECT_NEAR(body.character.getPosition().Y, 200.0f, 1e-3);
	EXPECT_EQ(body.character.getPosition().Z, 7.0f) << "the owner keeps its own height";
	// The owner has taken over the root's offset, so the bone must give it up; left at 20 it would
	// show the model displaced a second time.
	EXPECT_EQ(body.bone("hips")->getPosition().X, 0.0f);
	EXPECT_EQ(body.bone("hips")->getPosition().Y, 0.0f);
}

// Modes 1 to 3 clear one axis, 4 to 6 two and 7 all three; 0 and 8 leave the position alone. The
// input 1, 2, 3 has no zero, so every cleared component shows.
TEST(CharacterAnimationAxes, EachModeClearsItsComponents)
{
	const struct
	{
		int mode;
		float expected[3];
	} cases[] = {{1, {0, 2, 3}}, {2, {1, 0, 3}}, {3, {1, 2, 0}}, {4, {0, 0, 3}}, {5, {0, 2, 0}}, {6, {1, 0, 0}},
		{7, {0, 0, 0}}, {0, {1, 2, 3}}, {8, {1, 2, 3}}};
	for (const auto& c : cases)
	{
		float p[3] = {1, 2, 3};
		CharacterAnimation::clearAxes(p, c.mode);
		EXPECT_EQ(std::vector<float>(p, p + 3), std::vector<float>(c.expected, c.expected + 3)) << c.mode;
	}
}

TEST_F(CharacterAnimationTest, BadRequestsAreIgnored)
{
	LogCapture log(lumora::ELL_WARNING);
	AnimationRequest none = request(ED_IDLE);
	none.clip = AnimationRequest::kNoClip;
	EXPECT_FALSE(anim.play(none, 0));
	AnimationRequest past = request(ED_IDLE);
	// One past the last valid index. This request is refused with a warning that names the index,
	// while the one without a clip is refused silently, hence the count of 1.
	past.descriptionIndex = ED_COUNT;
	EXPECT_FALSE(anim.play(past, 0));
	EXPECT_EQ(anim.base.clip, AnimationRequest::kNoClip);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains(std::to_string(ED_COUNT)));
	EXPECT_FALSE(anim.isPlaying(171));
	EXPECT_FALSE(anim.isPlaying(ED_IDLE));
	EXPECT_TRUE(anim.isPlaying(-1)) << "a negative id is compared with the clip";

	// This character was never bound to a skeleton, so it has no animator tree.
	Character off;
	EXPECT_FALSE(off.animation.play(request(ED_IDLE), 0));
	EXPECT_TRUE(off.animation.update(16)) << "without a tree there is nothing to wait for";
}

TEST_F(CharacterAnimationTest, ThePlayerHearsTheCuesOfItsBaseClip)
{
	std::vector<int> played;
	// The sound player is a plain function pointer, which a lambda with captures can't convert to.
	// A static can be used without capturing it.
	static std::vector<int>* sink;
	sink = &played;
	CharacterSFXManager::setSoundPlayer([](int id, const float*) { sink->push_back(id); });
	rig.dir.write("CharacterSoundFX.gmap",
		CharacterSoundFXWriter().cueTable({0, 15}, 25).shared({{25, {77}}}).bytes());
	brix::Fs roots;
	roots.SetDataDir(rig.dir.path().c_str());
	// Dropped after the cue file is written, so that the manager is made anew with this table.
	CharacterSFXManager::destroyInstance();
	Player player;
	player.setCharacter(&body.character);
	Player::currentPlayer = &player;

	anim.play(request(ED_WALK), 0);
	// 1000 ms play the walk once, so each of its two cue frames sounds one time.
	for (int i = 0; i < 10; ++i)
		anim.update(100);
	EXPECT_EQ(played, (std::vector<int>{77, 77})) << "frames 0 and 15: 0 and 499 ms";
	ScriptManager::getInstance()->inCinematic = true;
	for (int i = 0; i < 10; ++i)
		anim.update(100);
	// Reset before the check, because the script manager is shared with other tests.
	ScriptManager::getInstance()->inCinematic = false;
	EXPECT_EQ(played.size(), 2u) << "silent during a cinematic";
	// Also keeps the global from pointing at the local player after the test.
	Player::currentPlayer = nullptr;
	for (int i = 0; i < 10; ++i)
		anim.update(100);
	EXPECT_EQ(played.size(), 2u) << "only the player's clips sound";
	CharacterSFXManager::destroyInstance();
	// The callback writes to the local vector through the static pointer, so it must not stay
	// installed.
	CharacterSFXManager::setSoundPlayer(nullptr);
}

TEST_F(CharacterAnimationTest, RequestsAndFramesAllocateNothing)
{
	// With the fixture's own body this makes ten, the number that the index i % 10 below relies
	// on.
	for (int i = 0; i < 9; ++i)
		rig.add();
	const int cycle[] = {ED_IDLE, ED_WAVE, ED_WALK, ED_ONCE, ED_WALK_KEEP};
	auto round = [&](int n) {
		for (int i = 0; i < n; ++i)
		{
			CharacterAnimation& a = rig.bodies[i % 10]->character.animation;
			a.play(request(cycle[i % 5]), (i % 3) * 100);
			a.update(16);
		}
	};
	// A warm-up, so that one-time allocations fall before the first measurement.
	round(100);
	SMemStats before, after;
	MemGetStats(&before);
	round(1000);
	for (int frame = 0; frame < 1000; ++frame)
		for (auto& b : rig.bodies)
			b->character.animation.update(16);
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
	EXPECT_EQ(after.liveBytes, before.liveBytes);
}

} // namespace
