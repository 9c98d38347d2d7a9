/*
 * Checks that WorldTrace writes a row when the top state or the restart flags change, and none
 * while they stay the same. One run plays through five numbered updates: no state, play, failure,
 * the same failure again, and play once more. The finished CSV is then filtered and compared with
 * the exact rows.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GSFailure.h"
#include "IO/Audio/SoundManager.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/TempDir.h"

namespace failuretracetest
{
//! A state of play under the failure screen.
class PlayState : public State
{
public:
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override {}
	void Update(StateMachine&) override {}
};

// Keeps only rows with a state or restart flags field, so other traced values don't disturb the
// comparison.
std::vector<std::string> failureRows(const std::string& csv)
{
	std::vector<std::string> rows;
	std::istringstream lines(csv);
	for (std::string line; std::getline(lines, line);)
		if (line.find(",game,") != std::string::npos || line.find(",restartFlags,") != std::string::npos)
			rows.push_back(line);
	return rows;
}

TEST(FailureTrace, NamesTheEnteredStatesAndFollowsTheRestartFlagsFromTheFirstFailure)
{
	StoryManager::destroyInstance();
	StoryManager::createInstance();
	ScriptManager* manager = ScriptManager::getInstance();
	manager->reset();
	StateMachine& machine = StateMachine::GetInstance();
	while (machine.GetStateCount() > 0)
		machine.PopState();
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("failure.csv"), error)) << error;
	trace.update(1); // no state yet: nothing to name
	machine.PushState(new PlayState());
	trace.update(2);
	manager->restartFlags = 1;
	machine.PushState(new GSFailure());
	trace.update(3);
	// Nothing has changed since update 3, so the expected list has no row numbered 4.
	trace.update(4);
	machine.PopState();
	manager->restartFlags = 0;
	trace.update(5);
	trace.close();
	// The flags are first reported at update 3; their 0 before the failure gives no row, but the
	// return to 0 at update 5 does.
	const std::vector<std::string> expected = {"2,game,state,PlayState", "3,game,state,GSFailure",
		"3,mission,restartFlags,1", "5,game,state,PlayState", "5,mission,restartFlags,0"};
	EXPECT_EQ(failureRows(dir.read("failure.csv")), expected) << dir.read("failure.csv");
	while (machine.GetStateCount() > 0)
		machine.PopState();
	for (int i = 0; i < 8 && SoundManager::getExclusiveCount() > 0; ++i)
		SoundManager::getInstance()->endExclusive();
	manager->reset();
	StoryManager::destroyInstance();
	// The failure screen reaches the camera and the wanted level; later suites expect neither made.
	CameraManager::destroyInstance();
	WantedLevelManager::destroyInstance();
}
} // namespace failuretracetest
