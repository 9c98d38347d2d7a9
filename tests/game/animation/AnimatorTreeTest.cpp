/*
 * Plays animation requests on an AnimatorTree over a small skeleton and checks the configuration
 * it picks, the clips and weights of its blenders, and the bone positions that result. play()
 * chooses a configuration from the requests and the cross-fade time; within a frame update() then
 * moves the fade on, and animateNode() poses the bones after it. Clip i covers i to i + 1 s and a
 * bone's x is time / 100, so a position tells which clip ran and how far. Further tests cover mask
 * sizes and the shared databases.
 */
#include <gtest/gtest.h>

#include "AnimatorTreeTestSupport.h"
#include "fixtures/LogCapture.h"

namespace animatortreetest
{

struct AnimatorTreeTest : ::testing::Test
{
	TreeWorld world;
	// Declared after world, so the tree is destroyed while the world's animation set still exists.
	Figure figure{world};
	AnimatorTree& tree = figure.tree;

	static float weight(const MaskedSceneNodeAnimatorBlender* blender, int i) { return blender->getWeight(i); }
	static int clipOf(const MaskedSceneNodeAnimatorSet* leaf) { return Figure::timeline(leaf)->getCurrentClipIndex(); }
};

TEST_F(AnimatorTreeTest, TheShapeAndTheCrossFadeChooseTheConfiguration)
{
	struct Case
	{
		int upperDescription; // -1: no upper request
		int crossFadeMs;
		int configuration;
	};
	// The base alone gives 0, an upper clip 2 and the directional branch 4; a cross-fade adds 1,
	// even one of 1 ms.
	const Case kCases[] = {{-1, 0, 0}, {ED_UPPER, 0, 2}, {ED_DIRECTIONAL_UP, 0, 4},
						   {-1, 250, 1}, {ED_UPPER, 125, 3}, {ED_DIRECTIONAL_UP, 1, 5}};
	for (const Case& c : kCases)
	{
		const AnimationRequest upper = request(2, c.upperDescription, 1);
		ASSERT_TRUE(tree.play(false, request(1, ED_KEEPS_UPPER), c.crossFadeMs,
							  c.upperDescription >= 0 ? &upper : nullptr, 2));
		EXPECT_EQ(tree.getConfiguration(), c.configuration);
		const SAnimatorSlots& s = tree.getSlots();
		EXPECT_EQ(s.crossFadeBlender != nullptr, c.crossFadeMs > 0) << c.configuration;
		EXPECT_EQ(s.poseHolder != nullptr, c.crossFadeMs > 0) << c.configuration;
		EXPECT_EQ(s.upperLeaf != nullptr, c.upperDescription >= 0) << c.configuration;
		EXPECT_EQ(s.pairBlender != nullptr, c.upperDescription == ED_DIRECTIONAL_UP) << c.configuration;
		EXPECT_EQ(s.root == s.baseLeaf, c.configuration == 0);
		figure.frame(16);
	}
	// A kind-4 base drives the directional branch itself, the base leaf weighed out.
	ASSERT_TRUE(tree.play(false, request(3, ED_DIRECTIONAL), 0, nullptr, 2));
	EXPECT_EQ(tree.getConfiguration(), 4);
	EXPECT_EQ(clipOf(tree.getSlots().directionalLeaf1), 3);
	EXPECT_EQ(weight(tree.getSlots().layerBlender, 0), 0.0f);
	EXPECT_EQ(weight(tree.getSlots().layerBlender, 1), 1.0f);
}

TEST_F(AnimatorTreeTest, ACrossFadeMixesTheHeldPoseOutAndEndsWithoutItsBlender)
{
	ASSERT_TRUE(tree.play(false, request(1, ED_PRIMARY), 0, nullptr, 1));
	for (int i = 0; i < 10; ++i)
		figure.frame(50);
	// Clip 1 begins at x = 10, so a larger value shows that the pose held for the fade comes from
	// inside the clip.
	const float held = figure.boneX("hips");
	ASSERT_GT(held, 10.0f);
	ASSERT_TRUE(tree.play(false, request(5, ED_PRIMARY), 250, nullptr, 1));
	EXPECT_EQ(tree.getConfiguration(), 1);
	figure.frame(100);
	const MaskedSceneNodeAnimatorBlender* fade = tree.getSlots().crossFadeBlender;
	// 100 of 250 ms are done, so the new pose has 100 / 250 = 0.4 and the held one the remaining
	// 0.6.
	EXPECT_FLOAT_EQ(weight(fade, 0), 0.4f) << "the new pose";
	EXPECT_FLOAT_EQ(weight(fade, 1), 0.6f) << "the held pose";
	EXPECT_EQ(figure.baseTime(), 5100) << "the new clip ran the whole frame";
	EXPECT_NEAR(figure.boneX("hips"), 0.4f * 51.0f + 0.6f * held, 1e-3f);

	// Updates without animateNode() move the fade alone, to 200 and then to its end at 250 ms.
	EXPECT_TRUE(tree.update(100, 83, -1));
	const int before = figure.baseTime();
	EXPECT_TRUE(tree.update(50, 83, -1)) << "the end of the fade still reports it";
	EXPECT_EQ(tree.getConfiguration(), 0);
	EXPECT_EQ(tree.getSlots().crossFadeBlender, nullptr);
	EXPECT_EQ(clipOf(tree.getBaseLeaf()), 5);
	EXPECT_EQ(figure.baseTime(), before) << "the clip keeps its time";
	// The clock catches up on the 150 ms of those two updates, so clip 5 goes from 5100 to 5250
	// with no jump where the configuration changed.
	figure.clock += 150;
	tree.animateNode(figure.root, figure.clock);
	EXPECT_EQ(figure.baseTime(), 5250);
	EXPECT_FLOAT_EQ(figure.boneX("hips"), 52.5f);
	EXPECT_FALSE(tree.update(16, 83, -1));
}

TEST_F(AnimatorTreeTest, ALoopingClipAlreadyPlayingKeepsItsTimeAndAnyOtherRestarts)
{
	for (bool loop : {true, false})
	{
		ASSERT_TRUE(tree.play(false, request(2, ED_PRIMARY, 83, loop), 0, nullptr, 1));
		for (int i = 0; i < 5; ++i)
			figure.frame(40);
		const int time = figure.baseTime();
		ASSERT_GT(time, 2000);
		// The same request again: a looping clip carries on, so repeated requests do not make it
		// stutter, while a one-shot goes back to its start at 2000.
		ASSERT_TRUE(tree.play(false, request(2, ED_PRIMARY, 83, loop), 0, nullptr, 1));
		EXPECT_EQ(figure.baseTime(), loop ? time : 2000) << (loop ? "looping" : "not looping");
	}
}

TEST_F(AnimatorTreeTest, ASynchronisedUpperClipRunsInStepWithTheBase)
{
	AnimationRequest run = request(1, ED_KEEPS_UPPER, 3);
	const AnimationRequest upper = request(4, ED_UPPER, 4);
	ASSERT_TRUE(tree.play(false, run, 0, nullptr, 2));
	figure.frame(30);
	figure.frame(30);
	tree.setBaseSpeed(1.5f); // the two would drift apart on their own
	// The looping base keeps its time here, so the upper clip joins a base already under way and
	// has to take over its offset.
	ASSERT_TRUE(tree.play(false, run, 0, &upper, 2));
	for (int i = 0; i < 20; ++i)
	{
		figure.frame(33, 3, 4);
		// frame() updates before it animates, so the clips can stand apart at its end; an update
		// of 0 ms lines them up without adding time.
		tree.update(0, 3, 4);
		ASSERT_EQ(figure.upperTime() - 4000, figure.baseTime() - 1000) << "frame " << i;
	}
}

TEST_F(AnimatorTreeTest, DirectionalBlendsPickTheClipsAndWeights)
{
	const AnimationRequest aim = request(0, ED_DIRECTIONAL_UP, 1);
	ASSERT_TRUE(tree.play(false, request(1, ED_KEEPS_UPPER), 0, &aim, 2));
	const SAnimatorSlots& s = tree.getSlots();
	const int a = 2;

	tree.blendBySpeed(a, 320.0f, 0.5f);
	EXPECT_EQ(clipOf(s.directionalLeaf1), a + 1);
	EXPECT_EQ(clipOf(s.directionalLeaf2), a + 1);
	EXPECT_EQ(weight(s.groupBlender, 0), 1.0f);
	EXPECT_EQ(weight(s.groupBlender, 1), 0.0f);

	tree.blendFourWay(a, 0.3f, -0.5f);
	EXPECT_EQ(clipOf(s.directionalLeaf1), a + 2);
	EXPECT_EQ(clipOf(s.directionalLeaf2), a + 3);
	// |0.3| + |-0.5| = 0.8 is the weight of the first child, and the second gets the rest. Inside
	// the pair the sizes of x and y are the weights.
	EXPECT_FLOAT_EQ(weight(s.groupBlender, 0), 0.8f);
	EXPECT_FLOAT_EQ(weight(s.groupBlender, 1), 0.2f);
	EXPECT_FLOAT_EQ(weight(s.pairBlender, 0), 0.3f);
	EXPECT_FLOAT_EQ(weight(s.pairBlender, 1), 0.5f);

	struct Case
	{
		float x, y;
		int clip1, clip2;
		float w1, w2;
	};
	// The pair's total is the larger of |x| and |y|. For 0.3, 0.8 the diagonal clip's share is 0.3
	// and the straight one's 0.8 - 0.3 = 0.5; then 0.01 moves from the second leaf to the first,
	// giving 0.31 and 0.49. For 0.8, 0.3 the straight clip comes first, hence 0.51 and 0.29. At 0,
	// 0 the second would be -0.01 and is held at 0.
	const Case kEightWay[] = {
		{0.3f, 0.8f, a + 6, a + 7, 0.31f, 0.49f},	 // between +x+y and +y
		{0.8f, 0.3f, a + 4, a + 6, 0.51f, 0.29f},	 // between +x and +x+y
		{-0.8f, -0.3f, a + 1, a + 2, 0.51f, 0.29f}, // between -x and -x-y
		{0.3f, -0.8f, a + 5, a - 1, 0.31f, 0.49f},	 // between +x-y and -y
		{0.0f, 0.0f, a + 6, a + 7, 0.01f, 0.0f},	 // no weight below 0
	};
	for (const Case& c : kEightWay)
	{
		tree.blendEightWay(a, c.x, c.y);
		EXPECT_EQ(clipOf(s.directionalLeaf1), c.clip1) << c.x << ", " << c.y;
		EXPECT_EQ(clipOf(s.directionalLeaf2), c.clip2) << c.x << ", " << c.y;
		EXPECT_NEAR(weight(s.pairBlender, 0), c.w1, 1e-5f) << c.x << ", " << c.y;
		EXPECT_NEAR(weight(s.pairBlender, 1), c.w2, 1e-5f) << c.x << ", " << c.y;
		// The 0.01 left at 0, 0 does not reach the group weight, which is 0 there; the 0.1 tells
		// that case from the others.
		const float n = c.w1 + c.w2 > 0.1f ? 0.8f : 0.0f;
		EXPECT_NEAR(weight(s.groupBlender, 0), n, 1e-5f) << c.x << ", " << c.y;
		EXPECT_NEAR(weight(s.groupBlender, 1), 1.0f - n, 1e-5f) << c.x << ", " << c.y;
	}

	// Without the directional branch the blends touch nothing.
	ASSERT_TRUE(tree.play(false, request(1, ED_PRIMARY), 0, nullptr, 1));
	tree.blendEightWay(a, 0.3f, 0.8f);
	EXPECT_EQ(tree.getSlots().pairBlender, nullptr);
}

TEST_F(AnimatorTreeTest, EachAnimatorCarriesTheRowTheModeAndTheLayer)
{
	const AnimationRequest aim = request(0, ED_DIRECTIONAL_UP, 1);
	// The first argument picks the mask row, true for row 1, and the last becomes the mask bits.
	// Base and upper side share both and differ in includeMasked.
	ASSERT_TRUE(tree.play(true, request(1, ED_KEEPS_UPPER), 0, &aim, 4));
	const SAnimatorSlots& s = tree.getSlots();
	const CustomAnimatorParams* upperSide[] = {&s.upperLeaf->params, &s.directionalLeaf1->params,
											   &s.directionalLeaf2->params, &s.groupBlender->params,
											   &s.pairBlender->params};
	for (const CustomAnimatorParams* p : upperSide)
	{
		EXPECT_EQ(p->maskRow, 1);
		EXPECT_EQ(p->maskBits, 4);
		EXPECT_TRUE(p->includeMasked);
	}
	EXPECT_EQ(s.baseLeaf->params.maskRow, 1);
	EXPECT_EQ(s.baseLeaf->params.maskBits, 4);
	EXPECT_FALSE(s.baseLeaf->params.includeMasked);

	// Row and bits are written anew by this call, so nothing of the earlier play() lingers.
	ASSERT_TRUE(tree.play(false, request(3, ED_DIRECTIONAL), 0, nullptr, 4));
	EXPECT_EQ(tree.getSlots().baseLeaf->params.maskBits, 0) << "a kind-4 base drives every target";
	EXPECT_EQ(tree.getSlots().upperLeaf->params.maskBits, 0);
	EXPECT_EQ(tree.getSlots().upperLeaf->params.maskRow, 0);
}

TEST_F(AnimatorTreeTest, TheUpperLayerTakesTheMaskedBonesAndTheBaseTheRest)
{
	const AnimationRequest wave = request(7, ED_UPPER, 1);
	ASSERT_TRUE(tree.play(false, request(2, ED_KEEPS_UPPER), 0, &wave, 2));
	// The first frame sets the start time without counting its 16 ms. The next 500 ms put clip 7
	// at 7500 and clip 2 at 2500, hence 75 and 25.
	figure.frame(16);
	figure.frame(500);
	EXPECT_FLOAT_EQ(figure.boneX("head"), 75.0f) << "the upper clip, 500 ms in";
	EXPECT_FLOAT_EQ(figure.boneX("hips"), 25.0f) << "the base clip";
	EXPECT_FLOAT_EQ(figure.boneX("spine"), 25.0f);

	// Alone, the base clip drives every bone even with a mode that masks it.
	ASSERT_TRUE(tree.play(false, request(2, ED_KEEPS_UPPER), 0, nullptr, 2));
	figure.frame(100);
	EXPECT_FLOAT_EQ(figure.boneX("head"), figure.boneX("hips"));

	// An upper clip past the database is left out; the base still plays.
	LogCapture log(lumora::ELL_WARNING);
	const AnimationRequest missing = request(kClipCount + 3, ED_UPPER, 1);
	ASSERT_TRUE(tree.play(false, request(2, ED_KEEPS_UPPER), 0, &missing, 2));
	EXPECT_EQ(tree.getConfiguration(), 0);
	EXPECT_TRUE(log.contains("no upper clip 15")) << log.text();
}

TEST(SceneAnimationSetMasks, EachDepthGrowsToTargetsTimesChildrenWithZeroBytes)
{
	TreeWorld world;
	Figure figure(world);
	ASSERT_TRUE(figure.tree.play(false, request(1, ED_KEEPS_UPPER), 0, nullptr, 1));
	MaskedSceneNodeAnimatorBlender blender;
	blender.addChild(world.set->createAnimatorSet(), 0.0f);
	// The blender holds its own reference, so dropping the one from createAnimatorSet() leaves it
	// as the owner.
	blender.getChild(0)->drop();
	blender.addChild(world.set->createAnimatorSet(), 0.0f);
	blender.getChild(1)->drop();
	blender.addChild(world.set->createAnimatorSet(), 0.0f);
	blender.getChild(2)->drop();
	std::vector<std::uint8_t>* mask = world.set->getMask(3, blender);
	ASSERT_NE(mask, nullptr);
	EXPECT_EQ(mask->size(), 3u * 3u);
	EXPECT_EQ(std::count(mask->begin(), mask->end(), 0), 9);
	LogCapture log(lumora::ELL_ERROR);
	// Depth 3 was accepted above, while 4 and -1 give null, so a caller has to be ready for that.
	EXPECT_EQ(world.set->getMask(4, blender), nullptr);
	EXPECT_EQ(world.set->getMask(-1, blender), nullptr);
	EXPECT_TRUE(log.contains("depth 4")) << log.text();
}

TEST(AnimatorTreeBuild, RequestsOutsideTheBuiltShapesDegradeAndAnUnbuiltTreePlaysNothing)
{
	TreeWorld world;
	LogCapture log(lumora::ELL_WARNING);
	AnimatorTree bare;
	// Before a successful build() there is nothing to play: the calls return false, and the
	// configuration stays at -1.
	EXPECT_FALSE(bare.update(16, 3, 4));
	EXPECT_FALSE(bare.play(false, request(1, ED_PRIMARY), 0, nullptr, 1));
	EXPECT_FALSE(bare.build(nullptr, world.set, true, true));
	EXPECT_EQ(bare.getConfiguration(), -1);

	// Built with the fade but without the upper branch, so the aim is left out of both requests
	// and the fade time alone decides between 0 and 1.
	Figure fading(world, false, true);
	const AnimationRequest aim = request(7, ED_DIRECTIONAL_UP, 1);
	ASSERT_TRUE(fading.tree.play(false, request(2, ED_KEEPS_UPPER), 0, &aim, 2));
	EXPECT_EQ(fading.tree.getConfiguration(), 0) << "no cross-fade that was not asked for";
	ASSERT_TRUE(fading.tree.play(false, request(2, ED_KEEPS_UPPER), 100, &aim, 2));
	EXPECT_EQ(fading.tree.getConfiguration(), 1);

	Figure plain(world, false, false);
	const AnimationRequest wave = request(7, ED_UPPER, 1);
	// Clip 7 and the 250 ms fade both fall away, so the base clip moves all bones and head and
	// hips agree below.
	ASSERT_TRUE(plain.tree.play(false, request(2, ED_KEEPS_UPPER), 250, &wave, 2));
	EXPECT_EQ(plain.tree.getConfiguration(), 0) << "neither the upper nor the cross-fade configurations exist";
	EXPECT_TRUE(log.contains("was not built")) << log.text();
	plain.frame(16);
	plain.frame(100);
	EXPECT_FLOAT_EQ(plain.boneX("head"), plain.boneX("hips"));
	EXPECT_FALSE(plain.tree.update(100, 83, 1));

	EXPECT_FALSE(plain.tree.play(false, request(-1, ED_PRIMARY), 0, nullptr, 1)) << "no clip";
	log.clear();
	// Clips run from 0 to 11, so 12 is one past the last. Unlike a missing upper clip, a missing
	// base clip makes play() fail.
	EXPECT_FALSE(plain.tree.play(false, request(kClipCount, ED_PRIMARY), 0, nullptr, 1));
	EXPECT_TRUE(log.contains("no base clip 12 among 12")) << log.text();
	plain.tree.resetSlots();
	EXPECT_EQ(plain.tree.getConfiguration(), -1);
	EXPECT_EQ(plain.tree.getRootAnimator(), nullptr);
	EXPECT_FALSE(plain.tree.update(16, 83, -1));
}

} // namespace animatortreetest

namespace animatortreetest
{

TEST(SceneAnimationSetDatabases, EachLoadsOnceAndAMissingOneIsTriedAgain)
{
	TreeWorld world; // database 0 is "anim.bdae"
	LogCapture log(lumora::ELL_WARNING);
	lumora::collada::CColladaDatabase* first = SceneAnimationSet::getDatabase(0, "anim.bdae");
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(SceneAnimationSet::getDatabase(0, "other.bdae"), first) << "a later name is ignored";
	// Indices 0 and 1 are usable; others give null even for a file that exists.
	EXPECT_EQ(SceneAnimationSet::getDatabase(2, "anim.bdae"), nullptr);
	EXPECT_EQ(SceneAnimationSet::getDatabase(-1, "anim.bdae"), nullptr);
	EXPECT_EQ(SceneAnimationSet::getDatabase(1, "absent.bdae"), nullptr);
	EXPECT_TRUE(log.contains("absent.bdae")) << log.text();
	// The same bytes under the missing name let the second attempt succeed; a remembered failure
	// would give null again.
	ASSERT_TRUE(world.dir.write("absent.bdae", world.dir.read("anim.bdae")));
	EXPECT_NE(SceneAnimationSet::getDatabase(1, "absent.bdae"), nullptr) << "the failed load is tried again";

	SceneAnimationSet overOne(1);
	EXPECT_TRUE(overOne.hasClips());
	// A set created after the release does not load its database by itself, so it has no clips and
	// build() refuses it.
	SceneAnimationSet::releaseDatabases();
	log.clear();
	SceneAnimationSet without(1);
	EXPECT_FALSE(without.hasClips());
	EXPECT_TRUE(log.contains("not loaded")) << log.text();
	AnimatorTree tree;
	lumora::collada::CRootSceneNode* root = world.scene();
	EXPECT_FALSE(tree.build(root, &without, true, true)) << "nothing to play";
	root->drop();
}

} // namespace animatortreetest
