/*
 * Checks which sounds characters make, and where, by loading small sound tables and recording what
 * the manager asks to play. The fixture points the data directory at its own tree and installs
 * recordPlay, so plays land in gPlayed and not in the audio engine. A table is read when the
 * manager's instance is created, so a new table needs the file written and the old instance
 * destroyed first. The last two tests use no recorder: one counts the engine's emitters, the other
 * reads the sample pack's own table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <brix/Fs.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Weapon/Weapon.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "fixtures/CharacterSoundFXWriter.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CMissingDataFile.h"
#include "IO/Audio/SoundManager.h"
#include "aurix/engine/AurixEngine.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "fixtures/RequiredTools.h"
#include "game/audio/SoundTestSupport.h"
#include "game/SamplePackFixture.h"
#include "Utils/Res/FileManager.h"
#include <filesystem>

namespace
{

// One play as the receiver got it. Without a position the coordinates are 0, so positioned tells
// that apart from a sound at the origin.
struct SPlayed
{
	int id;
	bool positioned;
	float x, y, z;
};
// Global because the receiver is a plain function without an object. Plays pile up until a test
// clears them.
std::vector<SPlayed> gPlayed;

// The coordinates are copied during the call, so nothing here depends on how long the pointer
// stays valid.
void recordPlay(int id, const float* position)
{
	gPlayed.push_back({id, position != nullptr, position ? position[0] : 0, position ? position[1] : 0,
		position ? position[2] : 0});
}

// Index i of the row "Voice" holds the one sound 1000 + i, shared index j the one sound 2000 + j.
CharacterSoundFXWriter::Lists singleSounds(int first, int last, int base)
{
	// Both ends are included: 21 to 37 with base 2000 gives 17 lists, holding 2021 to 2037.
	CharacterSoundFXWriter::Lists lists;
	for (int i = first; i <= last; ++i)
		lists[i] = {base + i};
	return lists;
}

class CharacterSFXManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Has to come before the first getInstance(), which looks for the table under this
		// directory.
		roots.SetDataDir(tree.data.c_str());
		gPlayed.clear();
		CharacterSFXManager::setSoundPlayer(recordPlay);
		// A fixed seed gives the random picks the same course on each run.
		std::srand(7);
		// The cues of index 37 play only while this switch is on. It is global, so TearDown turns
		// it off again.
		gPerformanceProfile.switches[3] = true;
	}
	void TearDown() override
	{
		CharacterSFXManager::destroyInstance();
		// Without a receiver plays go to the sound manager, which the test further down relies on.
		CharacterSFXManager::setSoundPlayer(nullptr);
		// This may point at a player local to the test body, which is gone by the time TearDown
		// runs.
		Player::currentPlayer = nullptr;
		gPerformanceProfile.switches[3] = false;
	}
	CharacterSFXManager* load(const CharacterSoundFXWriter& writer)
	{
		tree.writeData("CharacterSoundFX.gmap", writer.bytes());
		// A living instance would be returned with its old table, so it goes after the file is
		// written and before the new one is asked for.
		CharacterSFXManager::destroyInstance();
		return CharacterSFXManager::getInstance();
	}
	//! The cue tables given, over the voice row and the shared single sounds.
	CharacterSFXManager* loadCues(const std::vector<std::pair<std::vector<std::int32_t>, int>>& tables)
	{
		// Each pair is a list of frame numbers and the sound index that its cues play.
		CharacterSoundFXWriter writer;
		for (const auto& table : tables)
			writer.cueTable(table.first, table.second);
		// Indexes 0 to 20 are looked up in the character's row, 21 to 37 in the lists shared by
		// all characters.
		writer.row("Voice", singleSounds(0, 20, 1000)).shared(singleSounds(21, 37, 2000));
		return load(writer);
	}
	std::vector<int> playedIds() const
	{
		std::vector<int> ids;
		for (const SPlayed& p : gPlayed)
			ids.push_back(p.id);
		return ids;
	}

	// Members are destroyed in reverse order, so roots goes before the tree whose directory it was
	// given.
	DataTree tree;
	brix::Fs roots;
	Character voice;
};

TEST_F(CharacterSFXManagerTest, EachIndexPlaysItsOwnListAndFrameTimesBecomeMilliseconds)
{
	CharacterSFXManager* sfx = loadCues({{{1, 3, 15, 30, 90}, 5}});
	ASSERT_EQ(sfx->getCueTableCount(), 1);
	// A frame lasts about 33.33 ms and the fraction is cut: frame 15 gives 499 and frame 30 gives
	// 999, while 3 and 90 come out at 100 and 3000. The cue tests depend on these exact values.
	EXPECT_EQ(sfx->getCueTable(0)->times, (std::vector<std::int32_t>{33, 100, 499, 999, 3000}));
	EXPECT_EQ(sfx->getCueTable(0)->index, 5);
	ASSERT_EQ(sfx->getCharacterCount(), 1);
	EXPECT_EQ(sfx->findCharacter("Voice"), 0);
	// Names are matched with their case, and -1 means no row.
	EXPECT_EQ(sfx->findCharacter("voice"), -1);

	voice.sfxRow = 0;
	for (int index = 0; index <= 37; ++index)
	{
		gPlayed.clear();
		EXPECT_EQ(sfx->playForCharacter(&voice, index), 1) << index;
		ASSERT_EQ(gPlayed.size(), 1u) << index;
		// The id shows which table answered: index 20 gives 1020 from the row, index 21 gives 2021
		// from the shared lists.
		EXPECT_EQ(gPlayed[0].id, index < 21 ? 1000 + index : 2000 + index) << index;
	}
	gPlayed.clear();
	EXPECT_EQ(sfx->playForCharacter(&voice, 38), 0);
	EXPECT_EQ(sfx->playForCharacter(&voice, -1), 0);
	EXPECT_TRUE(gPlayed.empty());
}

TEST_F(CharacterSFXManagerTest, APickNeverRepeatsTheLastOne)
{
	struct Case
	{
		const char* name;
		int count;
		// The position picked last, -1 for none. A value at or past the count excludes nothing, so
		// the whole list is open again.
		std::int32_t remembered;
		std::set<int> allowed;
	};
	const Case cases[] = {
		{"one sound", 1, -1, {0}},
		{"one sound picked before", 1, 0, {0}},
		{"two after the first", 2, 0, {1}},
		{"two after the second", 2, 1, {0}},
		{"three after the middle", 3, 1, {0, 2}},
		{"three after the last", 3, 2, {0, 1}},
		{"five after the first", 5, 0, {1, 2, 3, 4}},
		{"a remembered position past the list counts as none", 3, 7, {0, 1, 2}},
		{"a remembered position at the count counts as none", 2, 2, {0, 1}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::set<int> seen;
		for (int seed = 1; seed <= 40; ++seed)
		{
			std::srand(seed);
			// A copy, because pickVariant writes the new pick back through its argument and the
			// next seed must start from the same state.
			std::int32_t remembered = c.remembered;
			const int pick = CharacterSFXManager::pickVariant(remembered, c.count);
			EXPECT_TRUE(c.allowed.count(pick)) << pick;
			EXPECT_EQ(remembered, pick);
			seen.insert(pick);
		}
		// Being allowed is not enough: a pick stuck on one position would pass the check inside
		// the loop and fail here.
		EXPECT_EQ(seen, c.allowed) << "every allowed position comes up over 40 seeds";
	}
	// With two sounds and the last one excluded a single choice remains, so after the first pick
	// the order is fixed whatever the seed.
	std::int32_t remembered = -1;
	int last = CharacterSFXManager::pickVariant(remembered, 2);
	for (int i = 0; i < 10; ++i)
	{
		const int next = CharacterSFXManager::pickVariant(remembered, 2);
		EXPECT_NE(next, last) << "two sounds alternate";
		last = next;
	}
	remembered = 4;
	// An empty list has no position to give, whatever is remembered.
	EXPECT_EQ(CharacterSFXManager::pickVariant(remembered, 0), -1);
}

TEST_F(CharacterSFXManagerTest, SharedIndexesNeedNoRowAndVoicesNeedOne)
{
	CharacterSFXManager* sfx = loadCues({});
	// The table has row 0 alone, so these are below the rows, just past them and far past them.
	for (const std::int32_t row : {-1, 1, 50})
	{
		SCOPED_TRACE(row);
		voice.sfxRow = row;
		for (int index = 0; index <= 20; ++index)
			EXPECT_EQ(sfx->playForCharacter(&voice, index), 0) << index;
		for (int index = 21; index <= 37; ++index)
			EXPECT_EQ(sfx->playForCharacter(&voice, index), 1) << index;
		// The 17 shared indexes from 21 to 37; the 21 voice indexes added nothing.
		EXPECT_EQ(gPlayed.size(), 17u);
		gPlayed.clear();
	}
	// An empty shared list plays nothing, whatever the row holds.
	CharacterSoundFXWriter writer;
	// Of the shared lists just 34 is filled, so 21 is a valid index with an empty list.
	writer.row("Voice", singleSounds(0, 20, 1000)).shared({{34, {2034}}});
	sfx = load(writer);
	voice.sfxRow = 0;
	EXPECT_EQ(sfx->playForCharacter(&voice, 21), 0);
	EXPECT_EQ(sfx->playForCharacter(&voice, 34), 1);
	EXPECT_EQ(playedIds(), std::vector<int>{2034});
}

TEST_F(CharacterSFXManagerTest, TheVariantsAreRememberedPerCharacterAndIndex)
{
	CharacterSoundFXWriter writer;
	writer.row("Voice", {{5, {50, 51}}, {6, {60, 61}}});
	CharacterSFXManager* sfx = load(writer);
	Character other;
	voice.sfxRow = other.sfxRow = 0;
	sfx->playForCharacter(&voice, 5);
	// 0 or 1 depending on the random pick, so the checks below are written relative to it.
	const std::int32_t first = voice.sfxVariantState[5];
	EXPECT_GE(first, 0);
	EXPECT_EQ(voice.sfxVariantState[6], -1);
	// Another index and another character play in between. If either shared its memory with
	// voice's index 5, the second pick there could repeat the first.
	sfx->playForCharacter(&voice, 6);
	sfx->playForCharacter(&other, 5);
	sfx->playForCharacter(&voice, 5);
	EXPECT_EQ(voice.sfxVariantState[5], 1 - first);
	ASSERT_EQ(gPlayed.size(), 4u);
	// The fourth play is voice's second at index 5: having started with 50 it is now 51, or the
	// other way round.
	EXPECT_EQ(gPlayed[3].id, 50 + (1 - first));
}

TEST_F(CharacterSFXManagerTest, ThePlayerIsHeardWithoutAPositionOthersWhereTheyStand)
{
	CharacterSFXManager* sfx = loadCues({});
	Player hero;
	// This pointer decides who counts as the player; hero and voice are otherwise played the same
	// way.
	Player::currentPlayer = &hero;
	hero.setPosition({1, 2, 3});
	voice.setPosition({10, 20, 30});
	sfx->playForCharacter(&hero, 25);
	sfx->playForCharacter(&voice, 25);
	voice.setPosition({-5, 0, 7});
	sfx->playForCharacter(&voice, 25);
	ASSERT_EQ(gPlayed.size(), 3u);
	EXPECT_FALSE(gPlayed[0].positioned);
	EXPECT_TRUE(gPlayed[1].positioned);
	EXPECT_EQ(gPlayed[1].x, 10);
	EXPECT_EQ(gPlayed[1].y, 20);
	EXPECT_EQ(gPlayed[1].z, 30);
	EXPECT_EQ(gPlayed[2].x, -5) << "the position at the moment of the call";
	EXPECT_EQ(gPlayed[2].z, 7);
}

TEST_F(CharacterSFXManagerTest, ACuePlaysOnceWhenTheClockPassesIt)
{
	// Frames 0, 30 and 60 are 0, 999 and 1999 ms; frames 15, 28 and 2 are 499, 933 and 66 ms.
	CharacterSFXManager* sfx = loadCues({{{0, 30, 60}, 25}, {{2, 15, 28}, 26}, {{15}, 37}});
	voice.sfxRow = 0;
	struct Case
	{
		const char* name;
		// The step runs from one clock time to the next in milliseconds. A cue plays when it lies
		// after from and up to and including to; a cue at 0 also plays when from is 0.
		int table, from, to;
		// The clip started over within the step, so a cue counts when it lies after from or up to
		// to: 900 to 20 takes in 933 but not 499.
		bool wrapped;
		int plays;
	};
	const Case cases[] = {
		{"a cue at 0 plays from 0", 0, 0, 10, false, 1},
		{"a cue equal to from does not play again", 0, 999, 1500, false, 0},
		{"a cue equal to to plays", 0, 500, 999, false, 1},
		{"a step past no cue", 0, 10, 900, false, 0},
		{"two cues in one step play once", 0, 0, 2500, false, 1},
		{"wrapped past 933", 1, 900, 20, true, 1},
		{"wrapped past 66", 1, 950, 100, true, 1},
		{"wrapped, 499 lies outside", 2, 900, 100, true, 0},
		{"wrapped past both ends plays once", 1, 900, 100, true, 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		gPlayed.clear();
		sfx->playCue(&voice, c.table, c.from, c.to, c.wrapped);
		EXPECT_EQ(int(gPlayed.size()), c.plays);
		for (const SPlayed& p : gPlayed)
			EXPECT_EQ(p.id, c.table == 0 ? 2025 : 2026);
	}
	gPlayed.clear();
	gPerformanceProfile.switches[3] = false;
	// The cue at 499 lies in this step, so the switch alone keeps it silent.
	sfx->playCue(&voice, 2, 0, 600, false);
	sfx->playCue(&voice, 0, 0, 10, false);
	EXPECT_EQ(playedIds(), std::vector<int>{2025}) << "only the cues of index 37 follow the switch";
	gPerformanceProfile.switches[3] = true;
	sfx->playCue(&voice, 2, 0, 600, false);
	// The list was not cleared, so 2025 is still the play from before the switch came back on.
	EXPECT_EQ(playedIds(), (std::vector<int>{2025, 2037}));
}

TEST_F(CharacterSFXManagerTest, MeleeSoundsFollowTheWeaponAndTheStep)
{
	CharacterSFXManager* sfx = loadCues({});
	Weapon blade, bat;
	blade.setType(2);
	bat.setType(3);
	voice.setPosition({4, 5, 6});
	for (int step = 0; step < 3; ++step)
	{
		gPlayed.clear();
		voice.weapon = &blade;
		sfx->playMeleeSwing(&voice, step);
		sfx->playMeleeHit(&voice, step);
		voice.weapon = &bat;
		sfx->playMeleeSwing(&voice, step);
		sfx->playMeleeHit(&voice, step);
		voice.weapon = nullptr;
		sfx->playMeleeSwing(&voice, step);
		// In call order: swing and hit with type 2, swing and hit with type 3, then a swing
		// without a weapon, which sounds like type 3. Step 1 gives 213, 210, 225, 222, 225.
		EXPECT_EQ(playedIds(), (std::vector<int>{212 + step, 209 + step, 224 + step, 221 + step, 224 + step}));
		for (const SPlayed& p : gPlayed)
			EXPECT_TRUE(p.positioned && p.x == 4 && p.z == 6);
	}
	gPlayed.clear();
	LogCapture log(lumora::ELL_WARNING);
	// Steps run from 0 to 2. One past either end plays nothing and logs one warning per call.
	sfx->playMeleeSwing(&voice, 3);
	sfx->playMeleeHit(&voice, -1);
	EXPECT_TRUE(gPlayed.empty());
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 2u) << log.text();

	Character animal;
	animal.weapon = &blade;
	for (const std::uint8_t metatype : {std::uint8_t(4), std::uint8_t(118)})
	{
		gPlayed.clear();
		animal.setMetatype(metatype);
		sfx->playMeleeSwing(&animal, 0);
		sfx->playMeleeHit(&animal, 0);
		// The weapon is set but plays no part. The cry is shared index 34, and the swing added no
		// id before it.
		EXPECT_EQ(playedIds(), std::vector<int>{2034}) << "an animal is silent when it swings and cries when hit";
	}
}

TEST_F(CharacterSFXManagerTest, DamagedFilesPlayNothingAndSayWhy)
{
	// The offsets used below rest on this content: the cue-table count at byte 0, the times count
	// at 4 and the row count at 20, as one table with two times takes 16 bytes. More cues here
	// would shift them.
	const std::string good = CharacterSoundFXWriter()
		.cueTable({1, 2}, 25)
		.row("Voice", singleSounds(0, 20, 1000))
		.shared(singleSounds(21, 37, 2000))
		.bytes();
	struct Case
	{
		const char* name;
		std::string bytes;
		// What was read whole before the damage stays: a cut inside the row keeps the cue table,
		// and a cut inside the shared lists keeps the row as well.
		int cueTables, rows;
		bool shared;
	};
	const Case cases[] = {
		{"a negative cue-table count", DataTree::int32LE(-1) + good.substr(4), 0, 0, false},
		{"a cue-table count past the file", DataTree::int32LE(100000) + good.substr(4), 0, 0, false},
		{"a times count past the file", good.substr(0, 4) + DataTree::int32LE(1 << 28) + good.substr(8), 0, 0, false},
		{"a negative row count", good.substr(0, 20) + DataTree::int32LE(-5) + good.substr(24), 1, 0, false},
		{"cut inside the row", good.substr(0, 60), 1, 0, false},
		{"cut inside the shared lists", good.substr(0, good.size() - 10), 1, 1, false},
		{"whole", good, 1, 1, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		tree.writeData("CharacterSoundFX.gmap", c.bytes);
		CharacterSFXManager::destroyInstance();
		// Started before getInstance(), as the warnings come while the table loads.
		LogCapture log(lumora::ELL_WARNING);
		CharacterSFXManager* sfx = CharacterSFXManager::getInstance();
		EXPECT_EQ(sfx->getCueTableCount(), c.cueTables);
		EXPECT_EQ(sfx->getCharacterCount(), c.rows);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), c.shared ? 0u : 1u) << log.text();
		voice.sfxRow = 0;
		// Index 30 is a shared one, so it tells whether the shared lists survived; a damaged table
		// leaves them all empty.
		EXPECT_EQ(sfx->playForCharacter(&voice, 30), c.shared ? 1 : 0);
	}

	// A cue table at or past the count plays nothing and is named once.
	gPlayed.clear();
	LogCapture log(lumora::ELL_WARNING);
	// Still the instance of the last case, the whole file, with one cue table: 1 is just past the
	// end and -1 below it. The three calls share a single warning.
	CharacterSFXManager* sfx = CharacterSFXManager::getInstance();
	for (const int table : {1, -1, 1})
		sfx->playCue(&voice, table, 0, 1000, false);
	EXPECT_TRUE(gPlayed.empty());
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
}

TEST_F(CharacterSFXManagerTest, AMissingFileLeavesEmptyTablesAndOneLine)
{
	lumora::io::CMissingDataFile::reset();
	LogCapture log(lumora::ELL_WARNING);
	// No table was written to the tree, so the load itself has to cope with the absent file.
	CharacterSFXManager* sfx = CharacterSFXManager::getInstance();
	EXPECT_EQ(sfx->getCueTableCount(), 0);
	EXPECT_EQ(sfx->getCharacterCount(), 0);
	EXPECT_EQ(sfx->findCharacter("PlayerVelko"), -1);
	voice.sfxRow = 0;
	EXPECT_EQ(sfx->playForCharacter(&voice, 30), 0);
	EXPECT_EQ(sfx->playForCharacter(&voice, 3), 0);
	EXPECT_TRUE(gPlayed.empty());
	// The lookups and plays above add no warnings of their own to the one from loading.
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains("CharacterSoundFX.gmap"));
}

// Without a receiver of its own the manager plays through the game's sound manager: a sound of
// the table starts an emitter, an id past the table is refused with a line naming it.
TEST(CharacterSFXThroughTheSoundManager, ASoundOfTheTablePlaysAnIdPastItIsNamed)
{
	ASSERT_TRUE(haveTools({"sox"}));
	std::vector<std::string> names{"dir/first.wav"};
	for (int i = 0; i < 8; ++i)
		names.push_back("snd_00" + std::to_string(i) + ".wav");
	soundtest::SoundRig rig(names, {{"snd_003.wav", 0.2}});
	ASSERT_TRUE(rig.ready());
	SoundManager* sounds = SoundManager::getInstance();
	const int base = sounds->getBase();
	// The table ends at base + 7, so base + 3 is the sound made for this test and base + 40 lies
	// past the end.
	rig.tree.writeData("CharacterSoundFX.gmap",
		CharacterSoundFXWriter().row("Voice", {{5, {base + 3}}, {6, {base + 40}}}).bytes());
	CharacterSFXManager::destroyInstance();
	CharacterSFXManager* sfx = CharacterSFXManager::getInstance();
	Character voice;
	voice.sfxRow = 0;
	aurix::AurixEngineInternal* engine = aurix::AurixEngine::GetInternal();
	// Compared as a difference, so emitters that already exist do not matter.
	const int before = engine->GetEmitterCount();
	EXPECT_EQ(sfx->playForCharacter(&voice, 5), 1);
	EXPECT_EQ(engine->GetEmitterCount(), before + 1);
	LogCapture log(lumora::ELL_WARNING);
	sfx->playForCharacter(&voice, 6);
	EXPECT_EQ(engine->GetEmitterCount(), before + 1);
	EXPECT_TRUE(log.contains(std::to_string(base + 40))) << log.text();
	CharacterSFXManager::destroyInstance();
	soundtest::resetAudio();
}

// The pack's table: the footstep cues of walk and run, the four voice rows, and lists whose every
// id is one of the pack's character sounds, a file of the pack.
TEST(CharacterSFXOfThePack, RowsCuesAndSoundsAreThePacksOwn)
{
	const std::string pack = std::string(samplePackDataDir()) + "/_packMac/";
	brix::Fs roots;
	roots.SetDataDir(pack.c_str());
	// Maps sound ids to file names; the loop at the end checks the character sounds against it.
	FileManager table("./Res.array");
	// An instance left over would still hold another table; the next getInstance() must read the
	// pack's.
	CharacterSFXManager::destroyInstance();
	LogCapture log(lumora::ELL_WARNING);
	CharacterSFXManager* sfx = CharacterSFXManager::getInstance();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	ASSERT_EQ(sfx->getCueTableCount(), 2);
	// Frames 0 and 15 after the cut to whole milliseconds; the 333 of the next table is frame 10.
	EXPECT_EQ(sfx->getCueTable(0)->times, (std::vector<std::int32_t>{0, 499}));
	EXPECT_EQ(sfx->getCueTable(1)->times, (std::vector<std::int32_t>{0, 333}));
	EXPECT_EQ(sfx->getCueTable(0)->index, 37);
	ASSERT_EQ(sfx->getCharacterCount(), 4);
	EXPECT_EQ(sfx->findCharacter("PlayerVelko"), 0);
	EXPECT_GE(sfx->findCharacter("PedMale"), 0);
	EXPECT_GE(sfx->findCharacter("PedFemale"), 0);
	EXPECT_GE(sfx->findCharacter("Cop"), 0);

	// A set, as lists may share sounds: its size counts distinct ids.
	std::set<int> ids;
	for (int row = 0; row < 4; ++row)
		for (const auto& list : sfx->getRow(row)->lists)
			ids.insert(list.ids.begin(), list.ids.end());
	for (int list = 0; list < CharacterSFXManager::kSharedLists; ++list)
	{
		EXPECT_FALSE(sfx->getSharedList(list).ids.empty()) << list;
		ids.insert(sfx->getSharedList(list).ids.begin(), sfx->getSharedList(list).ids.end());
	}
	// Together with the range check below this pins the set: 400 to 449 holds exactly 50 ids, so
	// none can be left out.
	EXPECT_EQ(ids.size(), 50u) << "every character sound is used";
	for (const int id : ids)
	{
		ASSERT_TRUE(id >= 400 && id <= 449) << id;
		// A name such as "sfx_0400.wav" takes 13 bytes with its end mark; the range check before
		// it keeps the number at four digits.
		char name[16];
		std::snprintf(name, sizeof(name), "sfx_%04d.wav", id);
		EXPECT_STREQ(table.getName(id), name);
		EXPECT_TRUE(std::filesystem::exists(pack + name)) << name;
	}
	CharacterSFXManager::destroyInstance();
}

} // namespace
