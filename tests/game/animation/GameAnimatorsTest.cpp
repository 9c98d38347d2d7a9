/*
 * Runs the masked and snapshot animators over a small three-bone skeleton and compares the bone
 * positions or output slots with known values. The fixture builds mask row 0 from lists of bone
 * names, and a set's params then choose which bits of that row it plays. The clip puts a bone at
 * time / 100, so a bone posed by hand at another value shows whether an animator wrote to it. Mask
 * rows are global, so a test that fills one has to clear it again.
 */
#include <gtest/gtest.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "fixtures/LogCapture.h"
#include "lumora_collada/AnimatorTestSupport.h"
#include "memory/TrackedAllocator.h"

namespace gameanimatorstest
{
using animatortest::Skeleton;
using lumora::collada::CAnimationSet;
using lumora::collada::CColladaDatabase;
using lumora::core::vector3d;

// Separate bits, since one row entry per bone collects the bits of every group that lists it.
constexpr std::uint32_t kUpperBody = 1;
constexpr std::uint32_t kLegs = 2;

//! A skeleton whose head is the upper body and whose spine stands for the legs; the hips are
//! in neither list. Mask row 0 is built over its animation set.
struct GameAnimators : ::testing::Test
{
	// The directory is declared before the device and so already exists when the device is given
	// it.
	GameAnimators() : device(new animatortest::StreamingDevice(dir))
	{
		EXPECT_TRUE(dir.write("body.bdae", Skeleton().build("body.bdae")));
		root = CColladaDatabase("body.bdae", &CColladaDatabase::DefaultFactory).constructScene(device->getVideoDriver(), false);
		// The false makes the pointer adopt the reference that new created instead of adding
		// another.
		set = boost::intrusive_ptr<CAnimationSet>(new CAnimationSet(), false);
		set->addAnimationLibrary("body.bdae");
		// The library has to be added and the set compiled before an animator is built over it.
		set->compile();
		animatorMaskRow(0).clear();
		MaskedSceneNodeAnimatorSet probe(set);
		// A listed name matches any bone whose name contains it, so all three entries hit "head";
		// the bit must still be set just once.
		buildAnimatorMask(probe, 0, {"head", "he", "ead"}, kUpperBody);
		buildAnimatorMask(probe, 0, {"spine"}, kLegs);
	}
	~GameAnimators() override
	{
		root->drop();
		device->drop();
		animatorMaskRow(0).clear();
	}
	// The root keeps its own reference, so after the drop it alone owns the animator. The returned
	// pointer is good until removeAnimator or the end of the fixture.
	template <class T>
	T* bound()
	{
		auto* animator = new T(set);
		root->addAnimator(animator);
		animator->drop();
		return animator;
	}
	lumora::scene::ISceneNode* bone(const char* uid) const { return root->getSceneNodeFromUID(uid); }
	// Gives all bones a value the clip doesn't have at the tested time, so bones left alone can be
	// told from animated ones.
	void pose(float value)
	{
		for (const char* name : Skeleton::kBones)
			bone(name)->setPosition({value, value, value});
	}

	TempDir dir;
	animatortest::StreamingDevice* device;
	lumora::collada::CRootSceneNode* root;
	boost::intrusive_ptr<CAnimationSet> set;
};

TEST_F(GameAnimators, TheMaskRowHasOneBitPerListedGroup)
{
	// Entries follow the order hips, spine, head. The hips are in no list and keep 0.
	const std::vector<std::uint32_t>& row = animatorMaskRow(0);
	ASSERT_EQ(row.size(), 3u);
	EXPECT_EQ(row, (std::vector<std::uint32_t>{0, kLegs, kUpperBody})) << "a name containing two listed names gets its bit once";
}

TEST_F(GameAnimators, AMaskedSetUpdatesOnlyTheBonesItsMaskSelects)
{
	struct Case
	{
		bool include;
		bool moves[3]; // hips, spine, head
	};
	// With include set, the bones carrying the bit are played; without it, the others are.
	for (const Case& c : {Case{true, {false, false, true}}, Case{false, {true, true, false}}})
	{
		auto* masked = bound<MaskedSceneNodeAnimatorSet>();
		masked->params.set(0, static_cast<std::int32_t>(kUpperBody), c.include);
		pose(9);
		// The first call sets the starting time and the second moves to 300, where the clip's
		// value is 3.
		masked->animateNode(root, 0);
		masked->animateNode(root, 300);
		for (int i = 0; i < 3; ++i)
			EXPECT_EQ(bone(Skeleton::kBones[i])->getPosition().X, c.moves[i] ? 3.0f : 9.0f)
				<< Skeleton::kBones[i] << (c.include ? " with include" : " without include");
		// Removed so that the next case has only its own animator on the root.
		root->removeAnimator(masked);
	}
}

TEST_F(GameAnimators, WithoutMaskBitsEachClassIsItsEngineBase)
{
	auto* plain = bound<lumora::collada::CSceneNodeAnimatorSet>();
	plain->animateNode(root, 0);
	plain->animateNode(root, 700);
	const vector3d<float> expected = bone("head")->getPosition();
	root->removeAnimator(plain);
	// Overwrites what the plain set left behind, so that equal positions must come from the masked
	// set's own work.
	pose(9);
	auto* masked = bound<MaskedSceneNodeAnimatorSet>();
	masked->animateNode(root, 0);
	masked->animateNode(root, 700);
	EXPECT_EQ(bone("head")->getPosition(), expected);
	EXPECT_EQ(bone("hips")->getPosition().X, expected.X);
}

TEST_F(GameAnimators, ASnapshotSetPlaysTheCapturedPose)
{
	auto* first = new CustomSceneNodeAnimatorSet(set);
	auto* second = new CustomSceneNodeAnimatorSet(set);
	// Binding allocates the pose arrays, so it comes before any capture.
	first->bind(root);
	second->bind(root);
	pose(4);
	first->capturePose();
	pose(6);
	second->capturePose();
	// Moves the skeleton away from both captures, 4 and 6; a set reading live bones would give 1.
	pose(1);
	float slots[3][3] = {};
	// Sends each track's output to a slot here instead of to the bones.
	for (int i = 0; i < 3; ++i)
		first->setTarget(i, slots[i], nullptr);
	first->computeAnimationValues(0);
	EXPECT_EQ(slots[2][0], 4.0f) << "the captured values, not the skeleton's new ones";
	first->swapPose(*second);
	first->computeAnimationValues(0);
	EXPECT_EQ(slots[1][1], 6.0f) << "the other set's snapshot";
	first->bind(root); // a second bind frees the first's arrays
	first->drop();
	second->drop();
}

//! The character tree: a masked blender 0.5 / 0.5 over a masked set and a snapshot set.
struct CharacterTree
{
	// The blender holds its own references to the children and the root holds the blender, so the
	// raw pointers stay valid while the blender is on the root. childParams lists the children's
	// masks in the order the children were added, and compile comes after both are in place.
	explicit CharacterTree(GameAnimators& t)
	{
		animation = new MaskedSceneNodeAnimatorSet(t.set);
		snapshot = new CustomSceneNodeAnimatorSet(t.set);
		snapshot->bind(t.root);
		blender = new MaskedSceneNodeAnimatorBlender();
		blender->addChild(animation, 0);
		blender->addChild(snapshot, 0);
		animation->drop();
		snapshot->drop();
		blender->childParams = {&animation->params, &snapshot->params};
		blender->compile(nullptr);
		blender->setWeight(0, 0.5f);
		blender->setWeight(1, 0.5f);
		t.root->addAnimator(blender);
		blender->drop();
	}
	MaskedSceneNodeAnimatorSet* animation;
	CustomSceneNodeAnimatorSet* snapshot;
	MaskedSceneNodeAnimatorBlender* blender;
};

TEST_F(GameAnimators, TheTreeTakesTheSnapshotAloneWhereTheAnimationIsMaskedOut)
{
	CharacterTree tree(*this);
	pose(5);
	tree.snapshot->capturePose();
	// Only the spine carries the legs bit, so the animation plays there and is masked out at the
	// hips and head.
	tree.animation->params.set(0, static_cast<std::int32_t>(kLegs), true);
	tree.blender->animateNode(root, 0);
	tree.blender->animateNode(root, 400);
	// The clip gives 4 at time 400 and the snapshot holds 5, so the spine ends at 4.5.
	EXPECT_FLOAT_EQ(bone("spine")->getPosition().X, 0.5f * 4.0f + 0.5f * 5.0f) << "a leg bone blends both";
	EXPECT_FLOAT_EQ(bone("hips")->getPosition().X, 5.0f) << "every other bone takes the weights (0, 1)";
	EXPECT_FLOAT_EQ(bone("head")->getPosition().X, 5.0f);
	// The weights (0, 1) apply per bone during the blend and don't replace the stored ones.
	EXPECT_FLOAT_EQ(tree.blender->getWeight(0), 0.5f);
}

TEST_F(GameAnimators, SteadyPlaybackAllocatesNothingPerFrame)
{
	CharacterTree tree(*this);
	tree.snapshot->capturePose();
	tree.animation->params.set(0, static_cast<std::int32_t>(kLegs), true);
	auto* plainSet = new lumora::collada::CSceneNodeAnimatorSet(set);
	auto* clip = dynamic_cast<lumora::collada::CSceneNodeAnimator*>(
		CColladaDatabase::constructAnimator("body.bdae", &CColladaDatabase::DefaultFactory));
	ASSERT_NE(clip, nullptr);
	// Indexed by animator, then bone, then component.
	float buffers[2][3][3] = {};
	for (int i = 0; i < 3; ++i)
	{
		plainSet->setTarget(i, buffers[0][i], nullptr);
		clip->setTarget(i, buffers[1][i], nullptr);
	}
	unsigned clock = 0;
	auto frame = [&] {
		clock += 16;
		tree.blender->animateNode(root, clock);
		plainSet->computeAnimationValues(clock);
		clip->computeAnimationValues(clock);
	};
	// 200 frames of 16 ms cover 3200 ms before the measurement starts.
	for (int i = 0; i < 200; ++i)
		frame(); // every segment of the clip has been loaded once
	SMemStats before, after;
	MemGetStats(&before);
	for (int i = 0; i < 100; ++i)
		frame();
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
	EXPECT_EQ(after.liveBytes, before.liveBytes) << "a block allocated and freed in a frame would move the bytes";
	plainSet->drop();
	clip->drop();
}

TEST_F(GameAnimators, MasksThatDoNotFitAreRefused)
{
	LogCapture log(lumora::ELL_WARNING);
	auto* masked = bound<MaskedSceneNodeAnimatorSet>();
	// One entry is too few for three bones. Row 3 is used so that the fixture's row 0 stays
	// intact.
	animatorMaskRow(3).assign(1, kUpperBody);
	masked->params.set(3, static_cast<std::int32_t>(kUpperBody), false);
	pose(9);
	masked->animateNode(root, 0);
	masked->animateNode(root, 300);
	EXPECT_EQ(bone("head")->getPosition().X, 9.0f);
	EXPECT_TRUE(log.contains("shorter than")) << log.text();
	animatorMaskRow(3).clear();

	auto* lonely = new MaskedSceneNodeAnimatorBlender();
	lonely->addChild(new MaskedSceneNodeAnimatorSet(set), 0);
	// Gives up the creating reference, which leaves the blender as the child's only owner.
	lonely->getChild(0)->drop();
	// Mask bits on a blender with a single child bring the second warning when values are
	// computed.
	lonely->params.set(0, 1, true);
	lonely->compile(nullptr);
	lonely->computeAnimationValues(0);
	EXPECT_TRUE(log.contains("two children")) << log.text();
	lonely->drop();
}

} // namespace gameanimatorstest
