#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Kestrane/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsMissionFlow.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/ProximityObject.h"
#include "memory/TrackedAllocator.h"
#include "fixtures/LogCapture.h"
#include "game/support/RecordedCalls.h"

namespace missionflowtest
{

//! A command of the opcode's own class for the script, field 1 set; the script takes it.
template <class Command>
Command* addCommand(Script& script, std::int32_t field1 = 0)
{
	ScriptCommandFactory factory = getScriptCommandFactory(Command::kOpcode);
	Command* command = static_cast<Command*>(factory(&script));
	if constexpr (requires { command->m_field1 = field1; })
		command->m_field1 = field1;
	script.addCommand(command);
	return command;
}

class MissionFlowCommands : public ::testing::Test
{
protected:
	void TearDown() override
	{
		ScriptManager* manager = ScriptManager::getInstance();
		manager->clearScripts();
		manager->skipRequested = false;
		manager->setMissionScript(nullptr);
		missions().setState(EMS_IDLE);
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }
};

TEST_F(MissionFlowCommands, MissionStartWaitsForTheFadeInAndAsksTheDefaultFadeUnlessSkipping)
{
	struct Case
	{
		bool skipping;
		std::string start;
	};
	for (const Case& c : {Case{false, "StoryManager::startMission 3 -1 normal"}, Case{true, "StoryManager::startMission 3 0 normal"}})
	{
		SCOPED_TRACE(c.skipping ? "skip requested" : "no skip");
		RecordedCalls calls;
		Script script(1, Script::kStoryBank);
		MissionStartCommand* command = addCommand<MissionStartCommand>(script, 3);
		ScriptManager* manager = ScriptManager::getInstance();
		manager->skipRequested = c.skipping;
		command->enter();
		EXPECT_EQ(calls.count("Persistence::clearCheckpoint"), 1);
		EXPECT_EQ(manager->getMissionScript(), &script);
		EXPECT_EQ(calls.count("MenuManager::popToTutorialBlocked"), 1);
		EXPECT_FALSE(command->poll(33)) << "the first poll starts the mission";
		EXPECT_EQ(calls.starting("StoryManager::startMission"), std::vector<std::string>{c.start});
		EXPECT_EQ(calls.count("ScriptManager::stopScriptsOfOwner -1 -1"), 1);
		for (E_MISSION_STATE waiting : {EMS_FAILED, EMS_COMPLETED})
		{
			missions().setState(waiting);
			EXPECT_FALSE(command->poll(33)) << "state " << waiting;
		}
		EXPECT_EQ(calls.count("ScriptManager::holdUntilStreamed 1"), 0);
		for (E_MISSION_STATE running : {EMS_FADE_IN, EMS_RUNNING})
		{
			missions().setState(running);
			EXPECT_TRUE(command->poll(33)) << "state " << running;
		}
		EXPECT_EQ(calls.count("ScriptManager::holdUntilStreamed 1"), 2);
		EXPECT_EQ(calls.starting("StoryManager::startMission").size(), 1u) << "started once";
		TearDown();
	}
}

TEST_F(MissionFlowCommands, SkippedMissionStartStartsQuietlyWithoutAFade)
{
	RecordedCalls calls;
	Script script(1, Script::kStoryBank);
	MissionStartCommand* command = addCommand<MissionStartCommand>(script, 1);
	EXPECT_EQ(command->getMissionId(), 1);
	EXPECT_EQ(script.findMissionId(), 1);
	command->skip();
	EXPECT_EQ(calls.starting("StoryManager::startMission"), std::vector<std::string>{"StoryManager::startMission 1 0 quiet"});
	EXPECT_EQ(calls.count("ScriptManager::stopScriptsOfOwner -1 -1"), 1);
}

TEST_F(MissionFlowCommands, CompletingScriptSavesOnceWhenItEnds)
{
	RecordedCalls calls;
	ScriptManager* manager = ScriptManager::getInstance();
	Script script(2, Script::kStoryBank);
	addCommand<MissionCompleteCommand>(script);
	addCommand<LabelCommand>(script);
	manager->setMissionScript(&script);
	script.start();
	script.run(33);
	EXPECT_EQ(calls.count("StoryManager::completeMission"), 1);
	EXPECT_EQ(calls.count("ScriptManager::resumeWaitingScripts"), 1);
	EXPECT_EQ(calls.count("Persistence::clearCheckpoint"), 1);
	EXPECT_EQ(manager->getMissionScript(), nullptr);
	EXPECT_EQ(script.getState(), ESS_STOPPED);
	EXPECT_EQ(calls.count("Persistence::save"), 1) << "the end of the script writes the save";
	EXPECT_EQ(manager->getAutosaveScript(), nullptr);
	script.start();
	script.run(33);
	EXPECT_EQ(calls.count("Persistence::save"), 2) << "a second completion arms it again";
}

TEST_F(MissionFlowCommands, CheckpointRestoreOnlyOutsideARunningMission)
{
	struct Case
	{
		E_MISSION_STATE state;
		int asked;
	};
	for (const Case& c : {Case{EMS_RUNNING, 0}, Case{EMS_IDLE, 1}, Case{EMS_FAILED, 1}})
	{
		SCOPED_TRACE(c.state);
		RecordedCalls calls;
		missions().setState(c.state);
		Script script(1, Script::kStoryBank);
		addCommand<RestoreCheckpointIfFailedCommand>(script)->enter();
		EXPECT_EQ(calls.count("Persistence::hasCheckpoint"), c.asked);
		EXPECT_EQ(calls.count("Persistence::restoreCheckpoint"), 0) << "no checkpoint is kept";
	}
}

TEST_F(MissionFlowCommands, ForwardingCommandsReachTheirServices)
{
	RecordedCalls calls;
	Script script(5, Script::kStoryBank);
	addCommand<SaveCheckpointCommand>(script);
	addCommand<SetObjectiveTextCommand>(script, 20490);
	addCommand<AchievementEventCommand>(script, 7);
	addCommand<ClearMissionObjectivesCommand>(script);
	AddTimerObjectiveCommand* timer = addCommand<AddTimerObjectiveCommand>(script, 20000);
	script.start();
	script.run(33);
	const std::vector<std::string> expected = {"Persistence::storeCheckpoint", "MissionManager::setObjectiveText 20490 shown",
											   "Achievements::onScriptEvent 7", "StoryManager::clearObjectives"};
	std::vector<std::string> seen;
	for (const std::string& call : calls.calls)
		if (call.rfind("Script", 0) != 0)
			seen.push_back(call);
	EXPECT_EQ(seen, expected);
	EXPECT_EQ(timer->m_timeLimit, 20000);
}

TEST_F(MissionFlowCommands, ScriptControlByIndex)
{
	ScriptManager* manager = ScriptManager::getInstance();
	Script caller(3, Script::kStoryBank);
	Script other(2, Script::kStoryBank);
	manager->addScript(Script::kStoryBank, &caller);
	const int otherIndex = manager->addScript(Script::kStoryBank, &other);
	addCommand<LabelCommand>(other);
	addCommand<MissionIdMarkerCommand>(other, 4);

	// 131 starts it, 128 rewinds it.
	Script starter(2, Script::kStoryBank);
	addCommand<RunScriptCommand>(starter, otherIndex);
	addCommand<ResetScriptCommand>(starter, otherIndex);
	starter.start();
	starter.advance();
	EXPECT_EQ(other.getState(), ESS_RUNNING);
	other.advance();
	EXPECT_EQ(other.getPc(), 0);
	starter.advance();
	EXPECT_EQ(other.getState(), ESS_STOPPED);
	EXPECT_EQ(other.getPc(), -1);
	EXPECT_EQ(other.findMissionId(), 4);

	// 129 waits for the called one and goes on with the command after it.
	addCommand<CallScriptCommand>(caller, otherIndex);
	LabelCommand* after = addCommand<LabelCommand>(caller);
	addCommand<LabelCommand>(caller);
	caller.start();
	caller.run(33);
	EXPECT_EQ(caller.getState(), ESS_CALLING);
	EXPECT_EQ(caller.getPc(), 0);
	EXPECT_EQ(other.getState(), ESS_RUNNING);
	other.run(33);
	EXPECT_EQ(other.getState(), ESS_STOPPED);
	EXPECT_EQ(caller.getState(), ESS_RUNNING);
	caller.advance();
	EXPECT_EQ(caller.getCommand(0), after);

	// An index outside the bank does nothing but say so.
	for (int bad : {-1, 2, 999})
	{
		SCOPED_TRACE(bad);
		LogCapture log;
		Script lone(2, Script::kStoryBank);
		addCommand<RunScriptCommand>(lone, bad)->enter();
		addCommand<ResetScriptCommand>(lone, bad)->enter();
		EXPECT_TRUE(log.contains("no such script", lumora::ELL_WARNING));
		EXPECT_EQ(other.getState(), ESS_STOPPED);
		EXPECT_EQ(caller.getState(), ESS_RUNNING);
	}
}


using lumora::core::vector3df;

void setText(SRecordString& field, const char* text)
{
	releaseRecordString(field);
	field.length = static_cast<std::int32_t>(std::strlen(text));
	field.text = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(field.length) + 1, "test", __LINE__, EMK_ARRAY));
	std::memcpy(field.text, text, static_cast<std::size_t>(field.length) + 1);
}

//! A start point at the origin; the trigger's values are valueC (minimum wanted), valueB (maximum), radius.
struct StartPoint
{
	StartPoint(int metatype, int radius, int minWanted = -1, int maxWanted = -1)
	{
		SLevelObjectRecord record;
		record.type = 9;
		record.name = "Start";
		record.listKind = 1;
		STriggerRecord trigger;
		trigger.values[2] = minWanted;
		trigger.values[3] = maxWanted;
		trigger.values[4] = radius;
		object.initFromData(record, trigger);
		object.setMetatype(metatype);
	}
	ProximityObject object;
};

class StartPointCommands : public MissionFlowCommands
{
protected:
	void SetUp() override
	{
		Player::currentPlayer = &player;
		car.setName("PlayerCar");
		ScriptManager::getInstance()->setSavedObjectiveText(-1);
	}
	void TearDown() override
	{
		MissionFlowCommands::TearDown();
		Player::currentPlayer = nullptr;
		WantedLevelManager::destroyInstance();
		ScriptManager::getInstance()->setSavedObjectiveText(-1);
	}
	void placePlayer(float x, bool seated)
	{
		player.setPosition(vector3df(x, 0, 0));
		car.setPosition(vector3df(x, 0, 0));
		player.flags = seated ? Character::kDriverFlag : 0;
		player.vehicle = seated ? &car : nullptr;
		player.currentVehicle = seated ? &car : nullptr;
	}
	static std::vector<std::string> messages(const RecordedCalls& calls)
	{
		return calls.starting("ScriptManager::showMissionMessage");
	}

	Player player;
	LevelObject car;
};

TEST_F(StartPointCommands, MissionStartPointArrivalByMetatypeAndWantedBounds)
{
	struct Case
	{
		const char* what;
		int metatype;
		float x;
		bool seated;
		int minWanted;
		int maxWanted;
		int level;
		bool done;
		std::string message;
	};
	const std::string none;
	const std::string cleared = "ScriptManager::showMissionMessage -1";
	const Case cases[] = {
		{"vehicle point on foot", 44, 100, false, -1, -1, 0, false, "ScriptManager::showMissionMessage 12314"},
		{"vehicle point driven into", 44, 100, true, -1, -1, 0, true, cleared},
		{"foot point in a vehicle", 57, 100, true, -1, -1, 0, false, "ScriptManager::showMissionMessage 12315"},
		{"foot point on foot", 57, 100, false, -1, -1, 0, true, cleared},
		{"any point in a vehicle", 9, 100, true, -1, -1, 0, true, cleared},
		{"outside the radius", 44, 400, true, -1, -1, 0, false, none},
		{"on the radius", 9, 300, false, -1, -1, 0, false, none},
		{"wanted below the minimum", 44, 100, true, 2, -1, 1, false, "ScriptManager::showMissionMessage 12313"},
		{"wanted above the maximum", 44, 100, true, -1, 0, 3, false, "ScriptManager::showMissionMessage 12312"},
		{"wanted within both", 44, 100, true, 1, 3, 2, true, cleared},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		StartPoint point(c.metatype, 300, c.minWanted, c.maxWanted);
		point.object.setFlags(static_cast<std::uint16_t>(point.object.getFlags() | LevelObject::kFlagEnabled));
		WantedLevelManager::getInstance()->setLevel(c.level);
		placePlayer(c.x, c.seated);
		player.linkedVehicle = &car;
		RecordedCalls calls;
		Script script(1, Script::kStoryBank);
		MissionStartPointCommand* command = addCommand<MissionStartPointCommand>(script);
		script.setSubject(&point.object);
		EXPECT_EQ(command->poll(33), c.done);
		if (!c.done)
		{
			EXPECT_FALSE(command->poll(33)) << "it keeps waiting";
		}
		const std::vector<std::string> expected(c.message.empty() ? 0u : (c.done ? 1u : 2u), c.message);
		EXPECT_EQ(messages(calls), expected) << "the message shows at every poll";
		EXPECT_EQ(player.linkedVehicle == nullptr, c.done);
		if (c.done)
		{
			EXPECT_FALSE(point.object.isEnabled()) << "a reached point goes";
		}
	}
}

TEST_F(StartPointCommands, SkippedStartPointPutsThePlayerOnIt)
{
	StartPoint point(57, 300);
	point.object.setPosition(vector3df(5000, 200, 0));
	placePlayer(0, false);
	ScriptManager::getInstance()->setSavedObjectiveText(20490);
	Script script(1, Script::kStoryBank);
	MissionStartPointCommand* command = addCommand<MissionStartPointCommand>(script);
	setText(command->m_field1, "Foot_Start_M1");
	EXPECT_STREQ(command->getStartPointName(), "Foot_Start_M1");
	script.setSubject(&point.object);
	command->skip();
	EXPECT_EQ(player.getPosition(), vector3df(5000, 200, 0));
	EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), -1);
}

TEST_F(StartPointCommands, VehicleStartPointNeedsTheNamedVehicle)
{
	struct Case
	{
		const char* required;
		bool done;
	};
	for (const Case& c : {Case{"", true}, Case{"X", true}, Case{"PlayerCar", true}, Case{"DeliveryVan", false}})
	{
		SCOPED_TRACE(c.required);
		StartPoint point(44, 500);
		placePlayer(100, true);
		RecordedCalls calls;
		Script script(1, Script::kStoryBank);
		VehicleStartPointCommand* command = addCommand<VehicleStartPointCommand>(script);
		setText(command->m_field4, c.required);
		command->m_field2 = 20482;
		command->m_field3 = 20481;
		command->m_field5 = 20483;
		script.setSubject(&point.object);
		EXPECT_EQ(command->poll(33), c.done);
		if (c.done)
			continue;
		EXPECT_FALSE(command->poll(33));
		EXPECT_EQ(calls.starting("MissionManager::setObjectiveText"),
				  std::vector<std::string>{"MissionManager::setObjectiveText 20483 shown"})
			<< "the wrong vehicle's text shows once";
		// Driving away again gives the driving text back.
		placePlayer(2000, true);
		EXPECT_FALSE(command->poll(33));
		EXPECT_EQ(ScriptManager::getInstance()->getSavedObjectiveText(), -1);
		EXPECT_EQ(calls.starting("MissionManager::setObjectiveText").back(), "MissionManager::setObjectiveText 20482 shown");
	}
}

} // namespace missionflowtest
