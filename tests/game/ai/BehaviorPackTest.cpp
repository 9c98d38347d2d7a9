/*
 * Checks the sample pack's behaviour file at two levels: as a loaded manager whose behaviours
 * drive a state machine, and as raw records with their script numbers. A test sets a property on a
 * fake owner, updates the machine, and looks at which behaviours are stacked on the root in layer
 * 0. The manager is a single shared instance, so the tests that use it destroy it before loading
 * and again at the end. Scripts are resolved after loading and before the first update.
 */
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorFile.h"
#include "Game/AI/BehaviorManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "StateMachine/IBehaviorOwner.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

namespace behaviorpacktest
{
namespace st = sample_town;

//! A character with the one or two properties a test sets (-1: none).
class CTownOwner : public IBehaviorOwner
{
public:
	IBehaviorOwner* getLinkedObject(int) override { return nullptr; }
	// Answers 1 for either set property and 0 for the rest, so a condition on anything else sees
	// 0.
	std::int32_t queryProperty(int id) override { return id == property || id == second ? 1 : 0; }
	int property = -1;
	int second = -1;
};

TEST(BehaviorsOfThePack, NameTheKeptBehavioursAndAlarmPedestriansAndCopsWhileTheirPropertyHolds)
{
	// Loading keeps an existing manager, so one left by another test would hide the pack's file.
	BehaviorManager::destroy();
	const std::string file = std::string(samplePackDataDir()) + "/_packMac/" + st::kBehaviorsFile;
	LogCapture log(lumora::ELL_WARNING);
	BehaviorManager* manager = BehaviorManager::load(file.c_str());
	manager->resolveScripts();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	// Checked with an assert because the loop below uses the manager's count to index the name
	// table.
	ASSERT_EQ(manager->getCount(), static_cast<int>(std::size(st::kBehaviourNames)));
	for (int i = 0; i < manager->getCount(); ++i)
		EXPECT_STREQ(manager->getBehavior(i)->getName(), st::kBehaviourNames[i]);
	const struct
	{
		E_NAMED_BEHAVIOR named;
		int index;
	} kept[] = {{ENB_PLAYER, st::kBehaviourPlayer}, {ENB_CIVILIAN, st::kBehaviourCivilian},
		{ENB_AGGRESSIVE_NO_PATH, st::kBehaviourAggressiveNoPath}, {ENB_DIE, st::kBehaviourDie},
		{ENB_SHUTDOWN, st::kBehaviourShutdown}};
	// Compares pointers: the named look-up must return the very object in the table, not another
	// behaviour of the same name.
	for (const auto& k : kept)
		EXPECT_EQ(BehaviorManager::getNamedBehavior(k.named), manager->getBehavior(k.index)) << E_NAMED_BEHAVIOR_NAMES[k.named];

	const struct
	{
		int root;
		int alarmed;
		int property;
	} runs[] = {{st::kBehaviourPedestrian, st::kBehaviourAlarmed, st::kPropertyProvoked},
		{st::kBehaviourCop, st::kBehaviourChase, st::kPropertyWanted},
		// The player's jumps and landings.
		{st::kBehaviourPlayer, st::kBehaviourWalkingOff, st::kPropertyWalkingOff},
		{st::kBehaviourPlayer, st::kBehaviourRunningOff, st::kPropertyRunningOff},
		{st::kBehaviourPlayer, st::kBehaviourHardLanding, st::kPropertyHardLanding},
		{st::kBehaviourPlayer, st::kBehaviourFatalLanding, st::kPropertyFatalLanding}};
	for (const auto& run : runs)
	{
		SCOPED_TRACE(st::kBehaviourNames[run.alarmed]);
		CTownOwner owner;
		// Each run gets a new owner and machine, so no state carries over from the run before.
		HierarchicalStateMachine machine(&owner);
		machine.SetRootState(manager->getBehavior(run.root));
		machine.Update(16);
		// With no property set the root stands alone. Each property must then add exactly one
		// behaviour above it.
		EXPECT_EQ(machine.GetLayerDepth(0), 1);
		owner.property = run.property;
		machine.Update(16);
		ASSERT_EQ(machine.GetLayerDepth(0), 2);
		EXPECT_EQ(machine.GetActiveState(0, 1), manager->getBehavior(run.alarmed));
		// Once the property fails the state is left.
		owner.property = -1;
		machine.Update(16);
		EXPECT_EQ(machine.GetLayerDepth(0), 1);
	}
	BehaviorManager::destroy();
}

TEST(BehaviorsOfThePack, APedestrianAtTheWheelDrivesTheLanesAndDropsEachWaypointHeReaches)
{
	BehaviorManager::destroy();
	const std::string file = std::string(samplePackDataDir()) + "/_packMac/" + st::kBehaviorsFile;
	BehaviorManager* manager = BehaviorManager::load(file.c_str());
	manager->resolveScripts();
	CTownOwner owner;
	// One machine goes through all the steps, so each starts from the stack the last one left.
	// This tests the way back, from an arrived waypoint to driving and from driving to walking, as
	// well as the way in.
	HierarchicalStateMachine machine(&owner);
	machine.SetRootState(manager->getBehavior(st::kBehaviourPedestrian));
	const struct
	{
		int property;
		int second;
		int inner; // -1: the pedestrian alone
	} steps[] = {{-1, -1, -1}, {st::kPropertyDriving, -1, st::kBehaviourTrafficDrive},
		{st::kPropertyDriving, st::kPropertyArrived, st::kBehaviourTrafficArrived},
		{st::kPropertyDriving, -1, st::kBehaviourTrafficDrive}, {-1, -1, -1},
		// Provoked comes first even at the wheel.
		{st::kPropertyProvoked, st::kPropertyDriving, st::kBehaviourAlarmed}};
	// The order of the steps matters: the third can be reached while already driving, and the
	// fourth shows that driving resumes once the arrival property is gone.
	for (const auto& step : steps)
	{
		owner.property = step.property;
		owner.second = step.second;
		machine.Update(16);
		if (step.inner < 0)
		{
			EXPECT_EQ(machine.GetLayerDepth(0), 1);
			continue;
		}
		const int depth = machine.GetLayerDepth(0);
		// The depth may be more than 2, as a driving state can hold another above it, so the
		// innermost one is compared.
		ASSERT_GE(depth, 2);
		EXPECT_EQ(machine.GetActiveState(0, depth - 1), manager->getBehavior(step.inner)) << st::kBehaviourNames[step.inner];
	}
	BehaviorManager::destroy();
}

TEST(BehaviorsOfThePack, UpdateWithTheirAiRoutines)
{
	const std::string file = std::string(samplePackDataDir()) + "/_packMac/" + st::kBehaviorsFile;
	// Reads the records without a manager, so the script numbers are seen as stored, before
	// anything resolves them.
	std::vector<SBehaviorRecord> records;
	ASSERT_TRUE(BehaviorFile::read(file.c_str(), records));
	ASSERT_EQ(records.size(), std::size(st::kBehaviourNames));
	// Every behaviour not named here updates with no routine.
	const struct
	{
		int behaviour;
		std::int32_t script;
	} routines[] = {{st::kBehaviourPedestrian, 0}, {st::kBehaviourRaceDriver, 1}, {st::kBehaviourCop, 2},
		{st::kBehaviourChase, 3}, {st::kBehaviourAggressiveNoPath, 3}, {st::kBehaviourPlayer, 4}, {st::kBehaviourDie, 5},
		{st::kBehaviourTrafficDrive, st::kAiScriptDriveLanes}, {st::kBehaviourTrafficArrived, st::kAiScriptDropWaypoint}},
	  // The player's jumps and landings play their clip as they are entered.
	  entries[] = {{st::kBehaviourWalkingOff, st::kAiScriptWalkingJump}, {st::kBehaviourRunningOff, st::kAiScriptRunningJump},
		  {st::kBehaviourHardLanding, st::kAiScriptHardLanding}, {st::kBehaviourFatalLanding, st::kAiScriptFatalLanding}};
	for (std::size_t i = 0; i < records.size(); ++i)
	{
		// -1 means no script, and it stays so unless a table above names this behaviour. A new
		// behaviour with a routine therefore fails here until it is listed.
		std::int32_t expected = -1;
		std::int32_t entered = -1;
		for (const auto& routine : routines)
			if (static_cast<std::size_t>(routine.behaviour) == i)
				expected = routine.script;
		for (const auto& entry : entries)
			if (static_cast<std::size_t>(entry.behaviour) == i)
				entered = entry.script;
		// Update and enter scripts are compared apart: the jumps and landings have an enter script
		// but no update script, and the routines the other way round.
		EXPECT_EQ(records[i].updateScriptId, expected) << st::kBehaviourNames[i];
		EXPECT_EQ(records[i].enterScriptId, entered) << st::kBehaviourNames[i];
		EXPECT_EQ(records[i].exitScriptId, -1) << st::kBehaviourNames[i];
	}
}
} // namespace behaviorpacktest
