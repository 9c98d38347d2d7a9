/*
 * Writes small animation description and set tables, loads them through AnimationManager, and
 * checks the parsed fields, the overlays and the answers drawn from the kinds. A set maps
 * animation ids to description indices, and a description's kind then feeds the kind tests and the
 * choice of blend mode. Two marks must be kept apart: -1 stands for no animation, while
 * AnimationSet::kNoEntry (-3) means that a set leaves the id alone. The manager is a shared
 * instance that a load fills anew, so the fixture destroys it after a test.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Animation/AnimationManager.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"

namespace animationtablestest
{
namespace at = animation_tables;

constexpr const char* kDescriptions = "./desc.gmap";
constexpr const char* kSets = "./sets.gmap";

std::int32_t int32At(const std::string& bytes, std::size_t offset)
{
	// Copying the bytes avoids a misaligned read: the one-byte loop field pushes later integers
	// off four-byte boundaries, such as offset 34 for the second root-motion mode.
	std::int32_t value = 0;
	std::memcpy(&value, bytes.data() + offset, 4);
	return value;
}

//! The data folder with the two tables, and the manager loaded from them.
struct AnimationTables : ::testing::Test
{
	AnimationTables() { roots.SetDataDir(tree.data.c_str()); }
	~AnimationTables() override { AnimationManager::destroy(); }

	AnimationManager& load(const std::string& descriptions, const std::string& sets)
	{
		tree.writeData("desc.gmap", descriptions);
		tree.writeData("sets.gmap", sets);
		return *AnimationManager::loadInstance(kDescriptions, kSets);
	}
	//! Descriptions of kinds 1 to 5 at indices 0 to 4, and 25 sets: set k maps id k to k % 5.
	AnimationManager& loadKinds()
	{
		std::vector<at::SDescription> descriptions;
		for (int kind = 1; kind <= 5; ++kind)
			descriptions.push_back({kind * 10, 0, false, 0, -1, kind});
		std::vector<at::SSet> sets(25);
		// Set 7 thus holds the single entry 7 -> 2, so the id that changes in a table tells which
		// set was laid over it.
		for (int k = 0; k < 25; ++k)
			sets[static_cast<std::size_t>(k)].Entries = {{k, k % 5}};
		return load(at::descriptionFile(descriptions), at::setFile(sets));
	}
	static AnimationSet filled(std::int32_t value)
	{
		AnimationSet table;
		for (std::int32_t& entry : table.entries)
			entry = value;
		return table;
	}

	DataTree tree;
	brix::Fs roots;
};

TEST_F(AnimationTables, BothFilesLoadFieldByFieldAtTheirOffsets)
{
	// A record is 21 packed bytes: clip at +0, the field named unused at +4, the loop byte at +8,
	// root-motion mode at +9, sound cue at +13 and kind at +17.
	const std::string descriptions = at::descriptionFile(
		{{11, 22, true, 7, 5, 3}, {12, 0, false, 8, -1, 1}, {13, 99, true, 9, 4, 5}});
	const std::string sets = at::setFile({{{{0, 2}, {170, 1}, {171, 77}}}, {{{83, 0}}}});
	// 4 + 3 * 21 = 67 for the count and three records; 4 + 2 * 172 * 4 = 1380 for two sets of 172
	// integers, one more than the ids that lookups accept.
	ASSERT_EQ(descriptions.size(), 67u);
	ASSERT_EQ(sets.size(), 1380u);
	// The second record starts at 4 + 21: its root-motion mode sits at +9, past the loop byte.
	EXPECT_EQ(int32At(descriptions, 4 + 21 + 9), 8);
	EXPECT_EQ(int32At(descriptions, 4 + 21 + 17), 1);

	AnimationManager& manager = load(descriptions, sets);
	ASSERT_EQ(manager.getDescriptionCount(), 3);
	ASSERT_EQ(manager.getSetCount(), 2);
	const AnimationDescription* first = manager.getDescription(0);
	EXPECT_EQ(first->clip, 11);
	EXPECT_EQ(first->unused, 22);
	EXPECT_TRUE(first->loop);
	EXPECT_EQ(first->rootMotionMode, 7);
	EXPECT_EQ(first->soundCue, 5);
	EXPECT_EQ(first->kind, 3);
	const AnimationDescription* last = manager.getDescription(2);
	EXPECT_EQ(last->clip, 13);
	EXPECT_EQ(last->rootMotionMode, 9);
	EXPECT_EQ(last->soundCue, 4);
	EXPECT_EQ(last->kind, 5);
	EXPECT_EQ(manager.getSet(0)->entries[0], 2);
	EXPECT_EQ(manager.getSet(0)->entries[1], AnimationSet::kNoEntry);
	EXPECT_EQ(manager.getSet(0)->entries[170], 1);
	EXPECT_EQ(manager.getSet(0)->entries[171], 77) << "the last entry is read";
	EXPECT_EQ(AnimationManager::getAnimation(*manager.getSet(1), 83), 0);
}

TEST_F(AnimationTables, OverlaysNeverCopyTheNoEntryMark)
{
	AnimationSet table = filled(9);
	AnimationSet holes = filled(AnimationSet::kNoEntry);
	AnimationManager::overlaySet(table, holes);
	for (int id = 0; id < AnimationSet::kIdCount; ++id)
		ASSERT_EQ(table.entries[id], 9) << "an all -3 set changes nothing, id " << id;

	holes.entries[4] = 0;
	holes.entries[170] = 2;
	holes.entries[171] = 5; // past the ids: never laid over
	AnimationManager::overlaySet(table, holes);
	// Index 0 is a real description and replaces the 9; copying positive values alone would lose
	// it.
	EXPECT_EQ(table.entries[4], 0);
	EXPECT_EQ(table.entries[170], 2);
	EXPECT_EQ(table.entries[5], 9);
	EXPECT_EQ(table.entries[171], 9);

	AnimationSet slot = filled(AnimationSet::kNoEntry);
	// Source and target ids may differ: id 103 of the slot takes the 0 that the table holds at id
	// 4.
	EXPECT_TRUE(AnimationManager::setAnimation(slot, 103, table, 4));
	EXPECT_EQ(slot.entries[103], 0);
}

TEST_F(AnimationTables, CharacterWeaponAndVehicleSetsLayOverTheTable)
{
	const AnimationManager& manager = loadKinds();
	// k % 5 is never -1 here, so an id still at -1 was not touched. Set 15 writes a 0, which a
	// zeroed table would hide.
	AnimationSet table = filled(-1);
	ASSERT_TRUE(manager.applyCharacterSets(table, 7));
	EXPECT_EQ(table.entries[7], 2) << "the own set";
	EXPECT_EQ(table.entries[24], 4) << "set 24 over it";
	EXPECT_EQ(table.entries[15], -1);

	struct Case
	{
		int coverState;
		int stance;
		int expectedId; // the one id the chosen weapon set gives
		bool coverSetToo;
	};
	const SWeaponAnimationSets weapon{3, 4, 6};
	// Cover state 2 picks the third weapon set even with stance 1. Otherwise stance 1 picks the
	// first and stances 0 and 2 the second; cover state 1 counts as out of cover here.
	for (const Case& c : {Case{2, 1, 6, true}, Case{0, 1, 3, false}, Case{0, 0, 4, false}, Case{1, 2, 4, false}})
	{
		AnimationSet t = filled(-1);
		ASSERT_TRUE(manager.applyWeaponSets(t, 8, weapon, c.coverState, c.stance));
		EXPECT_EQ(t.entries[c.expectedId], c.expectedId % 5) << "cover " << c.coverState << " stance " << c.stance;
		EXPECT_EQ(t.entries[15] != -1, c.coverSetToo) << "set 15 only in cover";
		EXPECT_EQ(t.entries[8] != -1, !c.coverSetToo) << "the own set only out of cover";
	}

	AnimationSet t = filled(-1);
	EXPECT_TRUE(manager.applyVehicleSet(t, 12));
	EXPECT_EQ(t.entries[12], 2);
}

TEST_F(AnimationTables, KindTestsAndNegativeIndices)
{
	const AnimationManager& manager = loadKinds();
	struct Case
	{
		int description;
		bool primary, secondary, kind4, kind5;
	};
	// Kind 4 also counts as primary and kind 5 as secondary, while kind 2 is neither. Index -1
	// counts as secondary, unlike an index past the table, which fails both tests.
	const Case kCases[] = {
		{-1, false, true, false, false}, {0, true, false, false, false}, {1, false, false, false, false},
		{2, false, true, false, false},	 {3, true, false, true, false},	 {4, false, true, false, true},
	};
	for (const Case& c : kCases)
	{
		EXPECT_EQ(manager.isPrimaryKind(c.description), c.primary) << c.description;
		EXPECT_EQ(manager.isSecondaryKind(c.description), c.secondary) << c.description;
		EXPECT_EQ(manager.isKind4(c.description), c.kind4) << c.description;
		EXPECT_EQ(manager.isKind5(c.description), c.kind5) << c.description;
	}
}

TEST_F(AnimationTables, TheBlendModeFollowsTheBaseAndTheUpperEntry)
{
	const AnimationManager& manager = loadKinds();
	AnimationSet table = filled(-1);
	table.entries[80] = 2;
	table.entries[79] = 4;
	auto request = [](int id, int description) {
		AnimationRequest r;
		r.animationId = id;
		r.descriptionIndex = description;
		return r;
	};
	struct Case
	{
		AnimationRequest base, upper;
		int mode;
	};
	// A base of kind 1 or 4 gives mode 1 even when the upper description matches the table's entry
	// for its id. With the kind-2 base at index 1, a matching upper gives 2 for base id 83 and 4
	// for ids 5 and 123. The last two cases have no such match and give 8.
	const Case kCases[] = {
		{request(3, 0), request(80, 2), 1}, // kind-1 base
		{request(3, 3), request(80, 2), 1}, // kind-4 base
		{request(83, 1), request(80, 2), 2}, {request(5, 1), request(80, 2), 4},   {request(123, 1), request(79, 4), 4},
		{request(164, 1), request(1, 0), 8}, {request(3, -1), request(1, -1), 8},
	};
	for (const Case& c : kCases)
		EXPECT_EQ(manager.chooseBlendMode(table, c.base, c.upper), c.mode)
			<< "base id " << c.base.animationId << ", upper description " << c.upper.descriptionIndex;
}

TEST(AnimationIds, InterruptibleAndSynchronisedIds)
{
	// Walking the whole range also pins the edges: 145 and 148 are locked, while 149 and 150,
	// between two locked groups, are not.
	for (int id = 0; id < AnimationSet::kIdCount; ++id)
	{
		const bool locked = (id >= 26 && id <= 30) || (id >= 145 && id <= 148) || id == 151 || id == 152;
		EXPECT_EQ(AnimationManager::isInterruptible(id), !locked) << id;
	}
	// Order matters, since the base id comes first, and halves of two pairs do not combine, as 3
	// with 6 shows.
	for (auto [base, upper] : {std::pair{3, 4}, {5, 6}, {123, 125}, {164, 169}})
	{
		EXPECT_TRUE(AnimationManager::isSyncedPair(base, upper));
		EXPECT_FALSE(AnimationManager::isSyncedPair(upper, base));
	}
	EXPECT_FALSE(AnimationManager::isSyncedPair(3, 6));
}

TEST_F(AnimationTables, BadCountsAndIndicesAreRefusedWithALogLine)
{
	LogCapture log(lumora::ELL_WARNING);
	// Two records make 4 + 2 * 21 = 46 bytes, so a count of 3, which needs 67, runs past the end.
	const std::string good = at::descriptionFile({{1, 0, false, 0, -1, 1}, {2, 0, false, 0, -1, 3}});
	struct Case
	{
		const char* what;
		std::string descriptions;
	};
	const Case kCases[] = {
		{"a negative count", RecordWriter().writeInt32(-1).bytes() + good.substr(4)},
		{"a count past the file", RecordWriter().writeInt32(3).bytes() + good.substr(4)},
		{"a file cut inside a record", good.substr(0, good.size() - 1)},
		{"a file too short for its count", "\x01\x00"},
	};
	for (const Case& c : kCases)
	{
		// Without this the line logged for the case before could satisfy the check.
		log.clear();
		AnimationManager& manager = load(c.descriptions, at::setFile({}));
		// The whole table is refused, even where the first record is intact.
		EXPECT_EQ(manager.getDescriptionCount(), 0) << c.what;
		EXPECT_TRUE(log.contains("desc.gmap")) << c.what << ": " << log.text();
	}

	// 2^30 sets of 688 bytes come to exactly 0 in 32-bit arithmetic, so a size check done in 32
	// bits would accept this four-byte file.
	AnimationManager& manager = load(good, RecordWriter().writeInt32(1 << 30).bytes());
	EXPECT_EQ(manager.getSetCount(), 0);
	log.clear();
	EXPECT_EQ(manager.getDescription(2), nullptr);
	EXPECT_EQ(manager.getDescription(-1), nullptr);
	EXPECT_FALSE(manager.isSecondaryKind(2)) << "an index past the table is no animation";
	EXPECT_FALSE(manager.isPrimaryKind(2));
	EXPECT_TRUE(log.contains("no description 2")) << log.text();
	AnimationSet table = filled(5);
	EXPECT_FALSE(manager.overlaySet(table, 0));
	EXPECT_FALSE(manager.applyCharacterSets(table, 0));
	EXPECT_EQ(table.entries[0], 5) << "a missing set leaves the table as it was";
	log.clear();
	// The array does have an entry 171, here 5, yet lookups stop at id 170 and answer -1.
	EXPECT_EQ(AnimationManager::getAnimation(table, 171), -1);
	EXPECT_EQ(AnimationManager::getAnimation(table, -1), -1);
	EXPECT_FALSE(AnimationManager::setAnimation(table, 171, table, 0));
	EXPECT_TRUE(log.contains("outside 0-170")) << log.text();
}

TEST_F(AnimationTables, MissingFilesLeaveEmptyTables)
{
	LogCapture log(lumora::ELL_WARNING);
	// The first missing file does not keep the second from being tried, so both names must be
	// logged.
	AnimationManager& manager = *AnimationManager::loadInstance("./none.gmap", "./none_either.gmap");
	EXPECT_EQ(manager.getDescriptionCount(), 0);
	EXPECT_EQ(manager.getSetCount(), 0);
	EXPECT_TRUE(log.contains("none.gmap")) << log.text();
	EXPECT_TRUE(log.contains("none_either.gmap")) << log.text();
}

} // namespace animationtablestest
