// The pack's animation tables as the game reads them by their default names.
#include <gtest/gtest.h>

#include <string>

#include <brix/Fs.h>

#include "Game/Animation/AnimationManager.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

namespace animation_pack_test
{
namespace st = sample_town;
//! The re-pointable scripted slot.
constexpr int kScriptedSlot = 103;
// This id's description is not numbered like its clip, so the general check passes over it and it
// gets expectations of its own.
constexpr int kRidingAim = 2;

// Points the file roots at the pack before dropping the shared manager, so the first getInstance
// in a test builds its tables from the pack. The destructor drops the manager while roots still
// exists, because members are destroyed after the destructor's body.
struct AnimationPack : ::testing::Test
{
	AnimationPack()
	{
		roots.SetDataDir((std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/").c_str());
		AnimationManager::destroy();
	}
	~AnimationPack() override { AnimationManager::destroy(); }
	brix::Fs roots;
};

TEST_F(AnimationPack, EveryCharacterResolvesEveryIdToADescriptionOfItsClip)
{
	// Has to exist before getInstance, since loading the tables is what could log the warnings
	// counted at the end.
	LogCapture log(lumora::ELL_WARNING);
	const AnimationManager& manager = *AnimationManager::getInstance();
	ASSERT_EQ(manager.getDescriptionCount(), st::kDescriptionCount) << log.text();
	ASSERT_EQ(manager.getSetCount(), st::kSetCount);
	for (int own : {st::kSetPedestrian, st::kSetCop, st::kSetPlayer})
	{
		AnimationSet table;
		table.clear();
		ASSERT_TRUE(manager.applyCharacterSets(table, own));
		for (int id = 0; id < AnimationSet::kIdCount; ++id)
		{
			const AnimationDescription* d = manager.getDescription(table.entries[id]);
			ASSERT_NE(d, nullptr) << "set " << own << ", id " << id;
			// Both ids still had to resolve to a description; they are left out just of the
			// numbering checks and are tested by name below.
			if (id == kScriptedSlot || id == kRidingAim)
				continue;
			EXPECT_EQ(d->clip, table.entries[id]) << "descriptions and clips are numbered alike";
			// Sharing the slot's entry would make that animation count as the slot playing.
			EXPECT_NE(table.entries[id], table.entries[kScriptedSlot]) << "set " << own << ", id " << id;
		}
		// The slot rests on the idle clip through a description of its own that does not loop,
		// while the idle clip's own description does. Two descriptions may therefore share a clip,
		// and the entry number tells them apart.
		EXPECT_EQ(table.entries[kScriptedSlot], st::kSlotRestDescription);
		EXPECT_EQ(manager.getDescription(st::kSlotRestDescription)->clip, st::kClipIdle);
		EXPECT_FALSE(manager.getDescription(st::kSlotRestDescription)->loop) << "the rest ends";
		EXPECT_EQ(table.entries[kRidingAim], st::kRidingAimDescription);
		EXPECT_EQ(manager.getDescription(st::kRidingAimDescription)->clip, st::kRidingAimClip);
		EXPECT_EQ(manager.getDescription(st::kRidingAimDescription)->kind, 4) << "a base clip that blends by direction";
		EXPECT_EQ(table.entries[83], st::kClipIdle);
		EXPECT_EQ(table.entries[3], st::kClipRun);
		EXPECT_EQ(table.entries[149], st::kClipEnterCarLeft);
	}
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
}

TEST_F(AnimationPack, DescriptionsCarryTheKindsLoopsRootMotionAndCues)
{
	const AnimationManager& manager = *AnimationManager::getInstance();
	ASSERT_EQ(manager.getDescriptionCount(), st::kDescriptionCount);
	for (int clip = 0; clip < st::kClipCount; ++clip)
	{
		// Indexing by clip works because descriptions are numbered like their clips. The count
		// check above guards the dereference.
		const AnimationDescription& d = *manager.getDescription(clip);
		// The first matching test wins: clips up to the sprint are 2, the wave and the pistol shot
		// 3, the aim group 5 and the rest 1. The group's end is exclusive.
		const int kind = clip <= st::kClipSprint ? 2
						 : clip == st::kClipWave || clip == st::kClipShootPistol ? 3
						 : clip >= st::kClipAimPistol && clip < st::kClipAimPistol + st::kAimGroupSize ? 5
													  : 1;
		EXPECT_EQ(d.kind, kind) << st::kClipNames[clip];
		const bool moves = clip == st::kClipWalk || clip == st::kClipRun || clip == st::kClipSprint;
		const bool places = clip == st::kClipEnterCarLeft || clip == st::kClipExitCarLeft;
		// Three moving clips carry mode 7 and the two car clips mode 8; a clip in neither group
		// must have 0.
		EXPECT_EQ(d.rootMotionMode, moves ? 7 : places ? 8 : 0) << st::kClipNames[clip];
	}
	EXPECT_TRUE(manager.getDescription(st::kClipIdle)->loop);
	EXPECT_FALSE(manager.getDescription(st::kClipPunch)->loop);
	EXPECT_EQ(manager.getDescription(st::kClipWalk)->soundCue, st::kCueTableWalk);
	EXPECT_EQ(manager.getDescription(st::kClipRun)->soundCue, st::kCueTableRun);
	EXPECT_EQ(manager.getDescription(st::kClipIdle)->soundCue, -1);
}

TEST_F(AnimationPack, WeaponCoverAndVehicleSetsChangeOnlyTheirIds)
{
	const AnimationManager& manager = *AnimationManager::getInstance();
	AnimationSet walking;
	walking.clear();
	ASSERT_TRUE(manager.applyCharacterSets(walking, st::kSetPedestrian));

	// Each case starts from its own copy of the pedestrian table, so changes made by one set
	// cannot hide in the next.
	AnimationSet stance = walking;
	ASSERT_TRUE(manager.applyWeaponSets(stance, st::kSetPedestrian,
										{st::kSetBareHandsStance, st::kSetBareHandsStandard, st::kSetCover}, 0, 1));
	// Id 3 held the run clip in the character's table and becomes the walk clip, while id 149,
	// which the stance does not touch, keeps its entry.
	EXPECT_EQ(stance.entries[3], st::kClipWalk);
	EXPECT_EQ(stance.entries[149], st::kClipEnterCarLeft);

	AnimationSet cover = walking;
	ASSERT_TRUE(manager.applyWeaponSets(cover, st::kSetPedestrian,
										{st::kSetBareHandsStance, st::kSetBareHandsStandard, st::kSetCover}, 2, 0));
	EXPECT_EQ(cover.entries[85], st::kClipAimPistol);
	EXPECT_EQ(cover.entries[3], st::kClipRun) << "cover keeps what the table had";

	AnimationSet driving = walking;
	ASSERT_TRUE(manager.applyVehicleSet(driving, st::kSetVehicleDriver));
	// Compares the full table, so a driver entry that differs from the character's at a single id
	// is reported with that id.
	for (int id = 0; id < AnimationSet::kIdCount; ++id)
		EXPECT_EQ(driving.entries[id], walking.entries[id]) << "the drivers' set agrees with the character's, id " << id;
	// Read straight from the set, before it is applied to a table: an id the set does not fill
	// holds kNoEntry and not a clip number.
	EXPECT_EQ(manager.getSet(st::kSetOverlay)->entries[3], AnimationSet::kNoEntry);
	EXPECT_EQ(manager.getSet(st::kSetOverlay + -1)->entries[83], AnimationSet::kNoEntry) << "a filler set";
}

} // namespace animation_pack_test
