/*
 * Script commands for the wanted level and for the checkpoint race. A race runs through three of
 * them: the countdown command saves, clears and locks the wanted level and starts the race, the
 * opponent command adds drivers to it, and the end command updates it until it is decided. The
 * countdown must come first, because the end command gives back the points it stored and goes on
 * counting down its static raceCountdown to time the start text. A won race unlocks and restores
 * the wanted level; a lost one fails the mission. The wanted-level commands work directly on the
 * manager and keep no state of their own.
 */
#include "Game/Scripts/ScriptCommandsWanted.h"

#include <string>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/Path.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"

namespace
{
constexpr int kRaceTimerSlot = 13;

void playSound(int id)
{
	if (SoundManager* sound = SoundManager::getInstance())
		sound->play(id);
}

//! A driver of one of the car's driver metatypes, seated at the wheel; null (one log line) when
//! the car names none or none could be made.
LevelObject* spawnRaceDriver(Vehicle& car)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr || car.templateList.empty())
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "race opponent: \"%s\" names no driver",
								  car.getName() != nullptr ? car.getName() : "");
		return nullptr;
	}
	// The empty list was turned away above, so the modulo has a divisor of at least 1.
	const std::size_t pick = static_cast<std::size_t>(lumora::os::Randomizer::rand()) % car.templateList.size();
	LevelObject* spawned = objects->spawnDriver(&car, car.templateList[pick]);
	auto* driver = dynamic_cast<Character*>(spawned);
	// Hands back whatever was spawned, null included: the caller stops at null, and its cast turns
	// any other object into a null character for addOpponent to refuse.
	if (driver == nullptr)
		return spawned;
	// Assigns the car when the spawn has not already given the driver a vehicle.
	if (driver->getVehicle() == nullptr)
		driver->assignVehicle(&car);
	driver->flags |= Character::kDriverFlag;
	return driver;
}

bool skipRequested()
{
	ScriptManager* manager = ScriptManager::getInstance();
	return manager != nullptr && manager->isSkipRequested();
}
} // namespace

std::int32_t StartRaceCountdownCommand::raceCountdown = 0;
std::int32_t StartRaceCountdownCommand::raceCountdownShown = 0;

void StartRaceCountdownCommand::enter()
{
	LevelObject* path = m_field1.text != nullptr ? resolveScriptObject(script, m_field1.text) : nullptr;
	if (path == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "race countdown: no path \"%s\"",
								  m_field1.text != nullptr ? m_field1.text : "");
	raceCountdown = 3000;
	// A countdown cut short (a restart at "3") would otherwise hide the next one's first second.
	raceCountdownShown = 0;
	CheckpointRace& race = StoryManager::getInstance()->getRace();
	race.start(path);
	race.setCountdown();
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	// The points are stored before clear drops them. WaitRaceEndCommand undoes this with unlock
	// and restorePoints.
	wanted->storePoints();
	wanted->clear();
	wanted->lock(0);
	StoryManager::getInstance()->setObjectiveText(12604, true);
}

bool StartRaceCountdownCommand::poll(int elapsedMs)
{
	CHudManager* hud = CHudManager::getInstance();
	// Tested before the time is taken off, so the race starts at the poll after the one that
	// brought the countdown to 0, or at once on a skip request.
	if (raceCountdown < 1 || skipRequested())
	{
		playSound(104);
		LevelObject* path = m_field1.text != nullptr ? resolveScriptObject(script, m_field1.text) : nullptr;
		CheckpointRace& race = StoryManager::getInstance()->getRace();
		// The race is started again on the same path before it is released, so racing begins from
		// a fresh start.
		race.start(path);
		race.setRacing();
		MenuManager::getInstance().setHudTextId(kRaceTimerSlot, 12603);
		// From here the shared counter times the start text; WaitRaceEndCommand counts it down and
		// clears the slot.
		raceCountdown = 2000;
		if (hud != nullptr)
		{
			hud->refreshLayout();
			hud->enableTouchZone();
		}
		return true;
	}
	// The car stays on the start line until the start.
	if (Player* player = Player::currentPlayer; player != nullptr && player->isSeated())
		player->onEvent(0);
	raceCountdown = raceCountdown - elapsedMs > 0 ? raceCountdown - elapsedMs : 0;
	// Adding 1000 before the division makes the number change just below each full second: 2984
	// and 2000 give 3, 1999 gives 2, and 999 down to 0 give 1, so 0 is not shown.
	const int seconds = (raceCountdown + 1000) / 1000;
	// The text and its sound go out when the number changes, not at every poll.
	if (seconds != raceCountdownShown)
	{
		raceCountdownShown = seconds;
		MenuManager::getInstance().setHudText(kRaceTimerSlot, std::to_string(seconds).c_str());
		playSound(102);
	}
	// Repeated at every poll of the countdown; the start branch enables the zone again.
	if (hud != nullptr)
		hud->disableTouchZone();
	return false;
}

void AddRaceOpponentCommand::enter()
{
	LevelObject* path = m_field2.text != nullptr ? resolveScriptObject(script, m_field2.text) : nullptr;
	LevelObject* vehicle = m_field1.text != nullptr ? resolveScriptObject(script, m_field1.text) : nullptr;
	auto* car = dynamic_cast<Vehicle*>(vehicle);
	if (car == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "race opponent: no vehicle \"%s\"",
								  m_field1.text != nullptr ? m_field1.text : "");
		return;
	}
	// Without its path the opponent would count as finished at once and lose the race.
	if (dynamic_cast<Path*>(path) == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "race opponent: no path \"%s\"",
								  m_field2.text != nullptr ? m_field2.text : "");
		return;
	}
	// A driver already in the car is used as it is; one is spawned for an empty car.
	LevelObject* driver = car->getDriver();
	if (driver == nullptr && (driver = spawnRaceDriver(*car)) == nullptr)
		return;
	if (!StoryManager::getInstance()->getRace().addOpponent(dynamic_cast<Character*>(driver), path,
															static_cast<float>(m_field3)))
		lumora::os::Printer::logf(lumora::ELL_WARNING, "race opponent: the driver of \"%s\" is no character",
								  m_field1.text);
}

bool WaitRaceEndCommand::poll(int elapsedMs)
{
	CheckpointRace& race = StoryManager::getInstance()->getRace();
	std::int32_t& countdown = StartRaceCountdownCommand::raceCountdown;
	// update stands first so that the race still advances in a poll where a skip is requested.
	if (race.update() && !skipRequested())
	{
		// Checked before the subtraction: from 2000 with polls of 100 ms, the 21st poll reaches
		// -100 and the 22nd clears the start text.
		if (countdown < 0)
			MenuManager::getInstance().setHudTextId(kRaceTimerSlot, -1);
		countdown -= elapsedMs;
		return false;
	}
	// The result is read before stop, so it does not depend on what stopping does to the race.
	const bool won = race.isWon();
	MenuManager::getInstance().setHudTextId(kRaceTimerSlot, -1);
	race.stop();
	if (won)
	{
		WantedLevelManager::getInstance()->unlock();
		WantedLevelManager::getInstance()->restorePoints();
	}
	else
		StoryManager::getInstance()->failMission();
	StoryManager::getInstance()->setObjectiveText(-1, true);
	// After a loss this is false, so the script does not move on as if the race had been won.
	return won;
}

void WaitRaceEndCommand::skip()
{
	WantedLevelManager::getInstance()->unlock();
	WantedLevelManager::getInstance()->restorePoints();
}

void SetWantedLevelCommand::enter()
{
	WantedLevelManager::getInstance()->setLevel(m_field1);
}

void RaiseWantedLevelCommand::enter()
{
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	// A level already at or above the field stays: a field of 3 lifts 2 to 3 but leaves 4.
	if (wanted->getLevel() < m_field1)
		wanted->setLevel(m_field1);
}

void LowerWantedLevelCommand::enter()
{
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	// The mirror of RaiseWantedLevelCommand: a field of 1 brings 3 down to 1 and leaves 0.
	if (m_field1 < wanted->getLevel())
		wanted->setLevel(m_field1);
}

bool WaitWantedLevelCommand::poll(int)
{
	const int level = WantedLevelManager::getInstance()->getLevel();
	return m_field1 != 0 ? level >= m_field2 : level <= m_field2;
}

void RequireWantedLevelCommand::enter()
{
	// With field 1 at zero this passes the same arguments as abort, so a script can also disarm
	// the requirement this way.
	ScriptManager::getInstance()->setWantedRequirement(m_field3, m_field2, m_field1 != 0);
}

void RequireWantedLevelCommand::abort()
{
	ScriptManager::getInstance()->setWantedRequirement(m_field3, m_field2, false);
}

// Places each factory at its own opcode and leaves the rest of the table as it was.
void fillWantedCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetWantedLevelCommand::kOpcode] = &createScriptCommand<SetWantedLevelCommand>;
	table[RaiseWantedLevelCommand::kOpcode] = &createScriptCommand<RaiseWantedLevelCommand>;
	table[LowerWantedLevelCommand::kOpcode] = &createScriptCommand<LowerWantedLevelCommand>;
	table[WaitWantedLevelCommand::kOpcode] = &createScriptCommand<WaitWantedLevelCommand>;
	table[RequireWantedLevelCommand::kOpcode] = &createScriptCommand<RequireWantedLevelCommand>;
	table[StartRaceCountdownCommand::kOpcode] = &createScriptCommand<StartRaceCountdownCommand>;
	table[AddRaceOpponentCommand::kOpcode] = &createScriptCommand<AddRaceOpponentCommand>;
	table[WaitRaceEndCommand::kOpcode] = &createScriptCommand<WaitRaceEndCommand>;
}
