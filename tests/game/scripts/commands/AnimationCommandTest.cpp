// The character animation commands (opcodes 19-22, 28-30, 42, 43, 50, 58-60, 65): what each plays on
// a real character, with which parameters, and what it changes.

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandsAnimation.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/PlacedObject.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/world/NavMeshFixtures.h"
#include "game/world/PhysicsWorldFixture.h"
#include "game/scripts/commands/AnimationCombatRig.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include <physics/Box2D.h>

namespace animationcommandtest
{
using animcombatrig::addCommand;
using animcombatrig::Recording;
using animcombatrig::setText;
using animcombatrig::SPlay;
using lumora::core::vector3df;

constexpr int kBaseDescription = 0;
constexpr int kUpperDescription = 1;

//! A node whose world box spans the given heights round its position.
class BoxNode : public lumora::scene::ISceneNode
{
public:
	// bottom and top are world heights, not offsets from at; in X and Y the box reaches 20 units
	// to either side.
	BoxNode(const vector3df& at, float bottom, float top)
	  : box(vector3df(at.X - 20, at.Y - 20, bottom), vector3df(at.X + 20, at.Y + 20, top))
	{
		setPosition(at);
	}
	void render(void*) override {}
	const lumora::core::aabbox3df& getBoundingBox() const override { return box; }
	// Both getters return the box built in the constructor, so moving the node later does not move
	// its box. A test can therefore compare a new node height with the old box bottom.
	const lumora::core::aabbox3df& getTransformedBoundingBox() const override { return box; }
	lumora::core::aabbox3df box;
};

//! An animation manager over two descriptions (a base and an upper kind) and three sets, a
//! subject character and the current player, both recording their plays.
class AnimationCommands : public ::testing::Test
{
public:
	void SetUp() override
	{
		using namespace animation_tables;
		// The base description has kind 1 and the upper one kind 3. Tests that write
		// kBaseDescription or kUpperDescription into a table entry rely on this order in the file:
		// base is 0, upper is 1.
		SDescription base;
		base.Kind = 1;
		SDescription upper;
		upper.Clip = 1;
		upper.Kind = 3;
		ASSERT_TRUE(dir.write("desc.gmap", descriptionFile({base, upper})));
		// Set 0 is empty, set 1 maps 5 and 170 to the upper description and 83 to the base one,
		// and set 2 maps 3 to the upper one. Valid set numbers are therefore 0 to 2, which the set
		// loading test depends on.
		ASSERT_TRUE(dir.write("sets.gmap", setFile({SSet{}, SSet{{{5, 1}, {83, 0}, {170, 1}}}, SSet{{{3, 1}}}})));
		ASSERT_NE(AnimationManager::loadInstance(dir.file("desc.gmap").c_str(), dir.file("sets.gmap").c_str()), nullptr);
		Player::currentPlayer = &player;
		script.setSubject(&npc);
		// The timer is global, so it starts at 0 here and goes back to 0 in TearDown; otherwise a
		// time set by one test would shift the delays in the next.
		lumora::os::Timer::setTime(0);
	}
	void TearDown() override
	{
		ScriptManager* manager = ScriptManager::getInstance();
		// The script manager outlives the fixture, and a talk slot can still point at npc. The
		// slot has to be freed before npc is destroyed.
		manager->stopTalkAnimation(&npc);
		manager->inCinematic = false;
		// The current player is a global pointer to a member of this fixture, so it must not
		// outlast the test.
		Player::currentPlayer = nullptr;
		AnimationManager::destroy();
		lumora::os::Timer::setTime(0);
	}

	//! A command of the class with its character name (field `name`) set to "Subject".
	template <class Command>
	Command* make(SRecordString Command::*name = nullptr)
	{
		// Commands are added to the one script of the fixture, so a test that calls make in a loop
		// uses up more room with each pass. Callers that pass no field pointer leave the name as
		// it was created.
		Command* command = addCommand<Command>(script);
		EXPECT_NE(command, nullptr) << "the script has room";
		if (command != nullptr && name != nullptr)
			setText(command->*name, "Subject");
		return command;
	}

	TempDir dir;
	Recording<Character> npc;
	Recording<Player> player;
	Script script{200, Script::kAiBank};
};

// The play most single-animation commands are expected to ask for: rate 1.0, loop argument 0,
// layer argument 6 and a blend of 125 ms. Only the id differs.
constexpr SPlay usual(int id) { return SPlay{id, 1.0f, 0, 6, 125}; }

TEST_F(AnimationCommands, SingleAnimationCommandsPlayTheirAnimationWithTheUsualParameters)
{
	// A row holds a builder for the command, a change to the character made before it runs, and
	// the exact list of plays expected. An empty list means the command must not play at all.
	struct SCase
	{
		const char* label;
		std::function<ScriptCommand*(AnimationCommands&)> make;
		std::function<void(Character&)> before;
		std::vector<SPlay> plays;
	};
	auto none = [](Character&) {};
	// npc will point at this local object in one row, while npc itself lives longer than the test
	// body; the pointer is cleared again at the end.
	PlacedObject ride;
	const SCase cases[] = {
		{"19 lying", [](AnimationCommands& t) { return t.make<PlayAnimation82Command>(&PlayAnimation82Command::m_field1); },
		 none, {usual(82)}},
		{"21 low climb", [](AnimationCommands& t) { return t.make<PlayAnimation34to36Command>(&PlayAnimation34to36Command::m_field1); },
		 none, {usual(34)}},
		{"21 high climb",
		 [](AnimationCommands& t) { return t.make<PlayAnimation34to36Command>(&PlayAnimation34to36Command::m_field1); },
		 [](Character& c) { c.climbHigh = 1; }, {usual(35)}},
		{"21 out of the water, flag B before flag A",
		 [](AnimationCommands& t) { return t.make<PlayAnimation34to36Command>(&PlayAnimation34to36Command::m_field1); },
		 [](Character& c) { c.climbHigh = c.climbSpecial = 1; }, {usual(36)}},
		{"58 unarmed", [](AnimationCommands& t) { return t.make<PlayRunAnimationCommand>(&PlayRunAnimationCommand::m_field2); },
		 none, {usual(3)}},
		{"58 armed",
		 [](AnimationCommands& t) {
			 auto* c = t.make<PlayRunAnimationCommand>(&PlayRunAnimationCommand::m_field2);
			 // A non-zero first field picks the armed run, so 123 is played where the row above
			 // gets 3.
			 c->m_field1 = 1;
			 return c;
		 },
		 none, {usual(123)}},
		{"59 unarmed", [](AnimationCommands& t) { return t.make<PlayWalkAnimationCommand>(&PlayWalkAnimationCommand::m_field2); },
		 none, {usual(5)}},
		{"59 armed",
		 [](AnimationCommands& t) {
			 auto* c = t.make<PlayWalkAnimationCommand>(&PlayWalkAnimationCommand::m_field2);
			 // The same switch for walking: 164 in place of 5.
			 c->m_field1 = 1;
			 return c;
		 },
		 none, {usual(164)}},
		{"60 on foot", [](AnimationCommands& t) { return t.make<PlayIdleAnimationCommand>(&PlayIdleAnimationCommand::m_field1); },
		 none, {usual(83)}},
		{"60 passenger", [](AnimationCommands& t) { return t.make<PlayIdleAnimationCommand>(&PlayIdleAnimationCommand::m_field1); },
		 [&ride](Character& c) {
			 // The vehicle pointer and the passenger flag are both needed to hold the idle
			 // animation back. The next row sets the flag alone and expects 83 as on foot.
			 c.vehicle = &ride;
			 c.flags = Character::kPassengerFlag;
		 },
		 {}},
		{"60 passenger bit without a vehicle is on foot",
		 [](AnimationCommands& t) { return t.make<PlayIdleAnimationCommand>(&PlayIdleAnimationCommand::m_field1); },
		 [](Character& c) { c.flags = Character::kPassengerFlag; }, {usual(83)}},
		{"20 while the base layer runs",
		 [](AnimationCommands& t) { return t.make<PlayAnimation83Command>(&PlayAnimation83Command::m_field1); },
		 [](Character& c) {
			 // done set to false means the base layer is still running, and the command then plays
			 // nothing. The loop below does not reset this field, so both rows for command 20 set
			 // it themselves.
			 c.animation.base.done = false;
			 c.turnedAway = 1;
		 },
		 {}},
		{"20 once the base layer ended",
		 [](AnimationCommands& t) { return t.make<PlayAnimation83Command>(&PlayAnimation83Command::m_field1); },
		 [](Character& c) {
			 // turnedAway is set again although the row before did so too. That way the check
			 // after the loop proves that this row's play cleared it.
			 c.animation.base.done = true;
			 c.turnedAway = 1;
		 },
		 {usual(83)}},
	};
	for (const SCase& c : cases)
	{
		// The same npc serves all rows, so plays, flags, vehicle and the climb bytes are put back
		// first; without this, a climb flag from one row would change the animation of the next.
		npc.plays.clear();
		npc.flags = 0;
		npc.vehicle = nullptr;
		npc.climbHigh = npc.climbSpecial = npc.climbLow = 0;
		c.before(npc);
		ScriptCommand* command = c.make(*this);
		command->enter();
		EXPECT_TRUE(command->poll(40)) << c.label << ": the script moves on at once";
		EXPECT_EQ(npc.plays, c.plays) << c.label;
	}
	EXPECT_EQ(npc.turnedAway, 0) << "20 clears the turned-away flag when it plays";
	npc.vehicle = nullptr;
}

TEST_F(AnimationCommands, RestorePoseStandsTheNodeOnTheBoxBottomAndPlaysTheStandingPairWithoutBlend)
{
	// The node starts at height 90 and its box bottom is at 12, so the command has to bring Z from
	// 90 down to 12 and leave X and Y at 300 and 400.
	auto* model = new BoxNode(vector3df(300, 400, 90), 12, 190);
	// The model under the node, moved off by a scene's root motion.
	auto* bone = new BoxNode(vector3df(15, -7, 40), 0, 1);
	// The node is set in two places, as the character's scene node and as the mesh node of its
	// animation, and rootBone is a separate node whose offset has to return to zero.
	npc.setSceneNode(model);
	npc.animation.meshNode = model;
	npc.animation.rootBone = bone;
	npc.climbing = 1;
	make<RestoreCollisionAndPoseCommand>(&RestoreCollisionAndPoseCommand::m_field1)->enter();
	EXPECT_EQ(model->getPosition(), vector3df(300, 400, 12));
	EXPECT_EQ(bone->getPosition(), vector3df(0, 0, 0)) << "the model node back on its node";
	// Both standing plays use layer argument 1 and blend 0, unlike the usual 6 and 125, and 83 has
	// to come before 91.
	EXPECT_EQ(npc.plays, (std::vector<SPlay>{{83, 1.0f, 0, 1, 0}, {91, 1.0f, 0, 1, 0}}));
	EXPECT_EQ(npc.climbing, 0);
	// Both reset bytes outlive the two plays: the next play starts from the pose with the default blend.
	EXPECT_TRUE(npc.animation.pendingRootReset);
	EXPECT_TRUE(npc.animation.pendingBlendRestore);
	// The raw pointers in the animation state and the scene node are cleared before drop gives up
	// the references taken by new, so npc is not left pointing at freed nodes.
	npc.animation.meshNode = nullptr;
	npc.animation.rootBone = nullptr;
	npc.setSceneNode(nullptr);
	model->drop();
	bone->drop();
}

TEST_F(AnimationCommands, CinematicAnimationTalksOnlyInCinematicsAndAlwaysPlaysTheRecordsAnimation)
{
	ScriptManager* manager = ScriptManager::getInstance();
	// Builds a fresh command on each call and empties plays just before enter, so the checks that
	// follow see the plays of that one enter and nothing older.
	auto cinematic = [this](int animation, int talk, float rate) {
		auto* command = make<PlayCinematicAnimationCommand>(&PlayCinematicAnimationCommand::m_field4);
		command->m_field1 = animation;
		command->m_field2 = talk;
		command->m_field3 = rate;
		npc.plays.clear();
		command->enter();
	};
	// Asks for talk outside a cinematic. The record's animation plays at its own rate, and no talk
	// slot is taken.
	cinematic(40, 1, 0.5f);
	EXPECT_EQ(npc.plays, (std::vector<SPlay>{{40, 0.5f, 0, 7, 125}})) << "outside cinematics only the play";
	EXPECT_EQ(manager->getTalkSlot(0).character, nullptr);

	manager->inCinematic = true;
	cinematic(40, 1, 0.5f);
	ASSERT_EQ(npc.plays.size(), 2u) << "the talking variant and the record's animation in one enter";
	// The talking play is one of the three ids 40 to 42, counted up from the record's animation,
	// so the test checks a range instead of one id. Its blend of 300 ms tells it apart from the
	// record's own play, which follows with 125.
	EXPECT_GE(npc.plays[0].id, 40);
	EXPECT_LT(npc.plays[0].id, 43);
	EXPECT_EQ(npc.plays[0].blendMs, 300);
	EXPECT_EQ(npc.plays[1], (SPlay{40, 0.5f, 0, 7, 125}));
	EXPECT_EQ(manager->getTalkSlot(0).character, &npc);

	// Without the talk flag the held talk stops (91, no blend) and its slot is freed.
	cinematic(44, 0, 1.0f);
	ASSERT_EQ(npc.plays.size(), 2u);
	EXPECT_EQ(npc.plays[0].id, 91);
	EXPECT_EQ(npc.plays[0].blendMs, 0);
	EXPECT_EQ(npc.plays[1], (SPlay{44, 1.0f, 0, 7, 125}));
	EXPECT_EQ(manager->getTalkSlot(0).character, nullptr);

	LogCapture log(lumora::ELL_WARNING);
	// With the cinematic flag off and no talk asked for, the record's play is the only one left,
	// so its corrected rate can be compared directly. The log capture starts after the earlier
	// calls and counts just this warning.
	manager->inCinematic = false;
	cinematic(44, 0, std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ(npc.plays, (std::vector<SPlay>{{44, 1.0f, 0, 7, 125}})) << "a rate that is not finite plays at 1.0";
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
}

TEST_F(AnimationCommands, PairPlaysTheFirstAndQueuesTheSecondItsSkipPlaysOnlyTheSecond)
{
	// The entry of 120 points to the upper description, which makes its request land in queued[1].
	// Without this line the table would not place the second animation there.
	npc.animation.table.entries[120] = kUpperDescription;
	auto* pair = make<PlayAnimationPairCommand>(&PlayAnimationPairCommand::m_field3);
	pair->m_field1 = 110;
	pair->m_field2 = 120;
	pair->enter();
	// Enter asks for the first animation straight away; the second appears in the queue but not
	// yet among the plays.
	EXPECT_EQ(npc.plays, (std::vector<SPlay>{{110, 1.0f, 0, 7, 125}}));
	const AnimationRequest& queued = npc.animation.queued[1];
	EXPECT_EQ(queued.animationId, 120) << "the second goes to the layer its kind gives";
	EXPECT_EQ(queued.speed, 1.0f);
	EXPECT_EQ(queued.blend, 125);
	EXPECT_EQ(queued.rootMotionMode, 7);

	npc.plays.clear();
	// Empties the slot that enter filled, so that the last check can tell whether skip queued 120
	// again.
	npc.animation.queued[1] = AnimationRequest();
	pair->skip();
	EXPECT_EQ(npc.plays, (std::vector<SPlay>{{120, 1.0f, 0, 7, 125}}));
	EXPECT_NE(npc.animation.queued[1].animationId, 120) << "the skip plays at once and queues nothing";
}

TEST_F(AnimationCommands, LoadAnimationSetCopiesAllEntriesOfTheSetAndIgnoresSetsOutsideTheTable)
{
	AnimationSet& table = npc.animation.table;
	// Filled with 7, which none of the sets contains, so an entry the copy missed would stand out.
	for (int id = 0; id < AnimationSet::kEntryCount; ++id)
		table.entries[id] = 7;
	// Adds a new command for each load and checks that the script may move on at once, also when
	// the set number is not valid.
	auto load = [this](int set) {
		auto* command = make<LoadAnimationSetCommand>(&LoadAnimationSetCommand::m_field2);
		command->m_field1 = set;
		command->enter();
		EXPECT_TRUE(command->poll(40));
	};
	load(1);
	const AnimationSet* set = AnimationManager::getInstance()->getSet(1);
	ASSERT_NE(set, nullptr);
	for (int id = 0; id < AnimationSet::kIdCount; ++id)
		ASSERT_EQ(table.entries[id], set->entries[id]) << "entry " << id << ", the set's none entries too";
	// Set 1 gives 83 the base description and says nothing about 4. The 7 in entry 4 must
	// therefore be overwritten with kNoEntry and not kept from the old table.
	EXPECT_EQ(table.entries[83], 0);
	EXPECT_EQ(table.entries[4], AnimationSet::kNoEntry);
	EXPECT_EQ(table.entries[171], 7) << "the unused last entry is no animation";

	// The table has three sets, so 3 is the first number past the end; -1 and 1000 cover a
	// negative and a far one.
	for (int outside : {3, -1, 1000})
	{
		LogCapture log(lumora::ELL_WARNING);
		// A full copy of the table as it stands, since a refused load has to leave each entry
		// alone and not just a few.
		const AnimationSet before = table;
		load(outside);
		EXPECT_EQ(std::memcmp(before.entries, table.entries, sizeof(before.entries)), 0) << outside;
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << outside;
	}
}

TEST_F(AnimationCommands, ScriptedAction75WaitsTwoSecondsAfterTheRequestHalfASecondForThePlayer)
{
	struct SCase
	{
		bool player;
		std::int32_t requested;
		std::uint32_t now;
		bool dying;
		bool plays;
	};
	// The rows sit on both sides of the limit. An npc that asked at 10000 does not play at 11999
	// but does at 12000, and the player plays at 10500. A request time of 0 counts like any other.
	// A dying character does not play even at 50000, long after the wait.
	const SCase cases[] = {
		{false, 0, 1999, false, false}, {false, 0, 2000, false, true},     {true, 0, 499, false, false},
		{true, 0, 500, false, true},    {false, 10000, 11999, false, false}, {false, 10000, 12000, false, true},
		{true, 10000, 10500, false, true}, {false, 0, 50000, true, false}, {true, 0, 50000, true, false},
	};
	for (const SCase& c : cases)
	{
		// The casts give both branches the common type Character. The plays have to be fetched
		// separately, because they belong to the recording class and not to Character.
		Character& subject = c.player ? static_cast<Character&>(player) : static_cast<Character&>(npc);
		std::vector<SPlay>& plays = c.player ? player.plays : npc.plays;
		script.setSubject(&subject);
		subject.animation.table.entries[75] = kBaseDescription;
		subject.downTime = c.requested;
		subject.dying = c.dying ? 1 : 0;
		// Cleared in each row, so a 1 found afterwards was set by this command and not by an
		// earlier row.
		subject.scriptedActionFlag = 0;
		plays.clear();
		lumora::os::Timer::setTime(c.now);
		auto* command = make<PlayScriptedAnimation75Command>();
		// The name is filled with a text that fits neither character, yet the play is expected on
		// the script's subject.
		setText(command->m_field1, "NotUsed");
		command->enter();
		// Looks at the last play only, so other plays recorded before 103 do not fail the row.
		const bool played = !plays.empty() && plays.back().id == 103;
		EXPECT_EQ(played, c.plays) << (c.player ? "player" : "npc") << " requested " << c.requested << " now " << c.now;
		if (c.plays)
		{
			EXPECT_EQ(plays.back(), usual(103));
			EXPECT_EQ(subject.downTime, 0) << "the request is used up";
			EXPECT_EQ(subject.scriptedActionFlag, 1);
		}
		else
			EXPECT_EQ(subject.downTime, c.requested);
		subject.dying = 0;
	}
}

TEST_F(AnimationCommands, ClearActionEndTimeTwoSecondsAfterIt)
{
	// The end time is 5000 and the wait 2000 ms, so 6999 keeps the value and 7000 is the first
	// moment that clears it.
	for (const auto& [now, after] : {std::pair{6999u, 5000}, std::pair{7000u, 0}})
	{
		// Set again in both passes, because the command may have written 0 to it.
		npc.recoveryEndTime = 5000;
		lumora::os::Timer::setTime(now);
		make<ClearActionAfterDelayCommand>()->enter();
		EXPECT_EQ(npc.recoveryEndTime, after) << now;
	}
}

TEST_F(AnimationCommands, NameOfNoCharacterDoesNothingAndLogsOncePerCommand)
{
	// A placed object that is not a character, so a command finds a subject but nothing it could
	// animate.
	PlacedObject marker;
	struct SCase
	{
		const char* label;
		std::function<ScriptCommand*(AnimationCommands&)> make;
	};
	// One row for each of the fourteen commands. Rows 42 and 43 pass no field pointer, as these
	// two act on the subject whatever their name field says.
	const SCase cases[] = {
		{"19", [](AnimationCommands& t) { return t.make<PlayAnimation82Command>(&PlayAnimation82Command::m_field1); }},
		{"20", [](AnimationCommands& t) { return t.make<PlayAnimation83Command>(&PlayAnimation83Command::m_field1); }},
		{"21", [](AnimationCommands& t) { return t.make<PlayAnimation34to36Command>(&PlayAnimation34to36Command::m_field1); }},
		{"22", [](AnimationCommands& t) { return t.make<RestoreCollisionAndPoseCommand>(&RestoreCollisionAndPoseCommand::m_field1); }},
		{"28", [](AnimationCommands& t) { return t.make<PlayCinematicAnimationCommand>(&PlayCinematicAnimationCommand::m_field4); }},
		{"29", [](AnimationCommands& t) { return t.make<PlayAnimationPairCommand>(&PlayAnimationPairCommand::m_field3); }},
		{"30", [](AnimationCommands& t) { return t.make<LoadAnimationSetCommand>(&LoadAnimationSetCommand::m_field2); }},
		{"42", [](AnimationCommands& t) { return t.make<PlayScriptedAnimation75Command>(); }},
		{"43", [](AnimationCommands& t) { return t.make<ClearActionAfterDelayCommand>(); }},
		{"50", [](AnimationCommands& t) { return t.make<RefreshAnimationStateCommand>(&RefreshAnimationStateCommand::m_field1); }},
		{"58", [](AnimationCommands& t) { return t.make<PlayRunAnimationCommand>(&PlayRunAnimationCommand::m_field2); }},
		{"59", [](AnimationCommands& t) { return t.make<PlayWalkAnimationCommand>(&PlayWalkAnimationCommand::m_field2); }},
		{"60", [](AnimationCommands& t) { return t.make<PlayIdleAnimationCommand>(&PlayIdleAnimationCommand::m_field1); }},
		{"65", [](AnimationCommands& t) { return t.make<ApplyQueuedAnimationCommand>(&ApplyQueuedAnimationCommand::m_field1); }},
	};
	// Late enough for the two second waits of 42 and 43 to be over, so these commands cannot stay
	// quiet merely because it is too early.
	lumora::os::Timer::setTime(100000);
	// Runs the table once with the marker and once with no subject. Null comes last, so the script
	// does not keep a pointer to the local marker.
	for (LevelObject* subject : {static_cast<LevelObject*>(&marker), static_cast<LevelObject*>(nullptr)})
		for (const SCase& c : cases)
		{
			script.setSubject(subject);
			ScriptCommand* command = c.make(*this);
			LogCapture log(lumora::ELL_WARNING);
			// Three calls on the same command must give one warning between them: the command has
			// to remember that it has already complained, and skip shares that memory with enter.
			command->enter();
			command->skip();
			command->enter();
			EXPECT_TRUE(command->poll(40)) << c.label;
			EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << c.label << (subject ? " on a marker" : " on nothing") << "\n"
														 << log.text();
		}
	// The player is checked too, so a command that fell back to the current player when its
	// subject is no character would be caught.
	EXPECT_TRUE(npc.plays.empty());
	EXPECT_TRUE(player.plays.empty());
}

//! A character with a disc on a writer-made walkway: which commands switch its collision off and on.
class AnimationCollisionCommands : public PhysicsWorldTest
{
public:
	void SetUp() override
	{
		// Its own table, so no play reaches for the game's files.
		using namespace animation_tables;
		ASSERT_TRUE(dir.write("desc.gmap", descriptionFile({SDescription{}})));
		ASSERT_TRUE(dir.write("sets.gmap", setFile({SSet{}})));
		ASSERT_NE(AnimationManager::loadInstance(dir.file("desc.gmap").c_str(), dir.file("sets.gmap").c_str()), nullptr);
		loadLevel(nav_fixtures::corridor(false));
		auto* model = new lumora::scene::CEmptySceneNode();
		walker.setSceneNode(model);
		// Gives up the reference that came with new; the test does not use model after this.
		model->drop();
		walker.setCategory(8);
		// The qualified call runs the LevelObject version directly, without virtual dispatch to an
		// override in Character.
		walker.LevelObject::setPosition(vector3df(200.0f, 150.0f, 0.0f));
		walker.createBody();
		script.setSubject(&walker);
	}
	void TearDown() override
	{
		// The walker's body is released before the base fixture's teardown runs.
		walker.destroyPhysics();
		PhysicsWorldTest::TearDown();
		AnimationManager::destroy();
	}
	// A Box2D mask of 0 matches no category, which is how collision is seen to be off. Reads the
	// first shape of the body and needs the body to exist, so the test asserts that first.
	bool collides() { return walker.body->GetShapeList()->GetFilterData().maskBits != 0; }

	TempDir dir;
	Character walker;
	Script script{16, Script::kAiBank};
};

TEST_F(AnimationCollisionCommands, LyingAndClimbingSwitchCollisionOffStandingUpBringsItBack)
{
	ASSERT_NE(walker.body, nullptr);
	ASSERT_TRUE(collides());
	struct SCase
	{
		const char* label;
		std::function<ScriptCommand*(Script&)> make;
		bool baseDone;
		bool collidesAfter;
	};
	// The commands used here keep their name in m_field1, so one generic helper can fill it. It
	// returns the base pointer to give the rows a common type.
	auto named = [](auto* command) {
		setText(command->m_field1, "Subject");
		return static_cast<ScriptCommand*>(command);
	};
	// The rows build on each other, as the walker is not reset between them: 19 turns collision
	// off, 20 leaves it off while the base layer runs and brings it back once that has ended, 21
	// turns it off again and 22 restores it. Changing the order would change what a row proves.
	const SCase cases[] = {
		{"19", [named](Script& s) { return named(addCommand<PlayAnimation82Command>(s)); }, true, false},
		{"20 while the base layer runs", [named](Script& s) { return named(addCommand<PlayAnimation83Command>(s)); }, false,
		 false},
		{"20", [named](Script& s) { return named(addCommand<PlayAnimation83Command>(s)); }, true, true},
		{"21", [named](Script& s) { return named(addCommand<PlayAnimation34to36Command>(s)); }, true, false},
		{"22", [named](Script& s) { return named(addCommand<RestoreCollisionAndPoseCommand>(s)); }, true, true},
	};
	for (const SCase& c : cases)
	{
		// Command 20 depends on this: with the base layer still running it must not bring
		// collision back yet.
		walker.animation.base.done = c.baseDone;
		c.make(script)->enter();
		EXPECT_EQ(collides(), c.collidesAfter) << c.label;
	}
}

} // namespace animationcommandtest
