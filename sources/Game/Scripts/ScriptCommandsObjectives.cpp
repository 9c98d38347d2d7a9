/*
 * Runs the vehicle condition gauge and adds objectives to the mission manager. The gauge works
 * over many polls: it picks up the player's vehicle, takes losses from a score while the player
 * sits in it, and finishes at zero. All gauges are linked in a static list, so one call can drop a
 * vehicle from each of them before it goes. The objective commands finish their work in enter:
 * they find their object, build an objective and pass it to the mission manager.
 */
#include "Game/Scripts/ScriptCommandsObjectives.h"

#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/ObjectiveSupport.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "Game/Scripts/TargetWatchObjective.h"
#include "Game/Story/StoryManager.h"
#include "lumora/os/Printer.h"

namespace objectivecommands
{
// Null when there is no story manager, so callers check the result before use.
MissionManager* missions()
{
	StoryManager* story = StoryManager::getInstance();
	return story != nullptr ? &story->getMissionManager() : nullptr;
}

// Returns -1 without a mission manager.
int objectiveText()
{
	MissionManager* mission = missions();
	return mission != nullptr ? mission->getObjectiveText() : -1;
}

//! The named object, or null with one log line.
LevelObject* resolveNamed(const Script* script, const SRecordString& name, int opcode)
{
	LevelObject* object = name.text != nullptr ? resolveScriptObject(script, name.text) : nullptr;
	if (object == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "objective command %d: no object \"%s\", nothing added", opcode,
								  name.text != nullptr ? name.text : "");
	return object;
}

// Takes ownership: the objective goes to the mission manager or is deleted here. Callers must not
// use the pointer afterwards.
bool add(MissionObjective* objective)
{
	MissionManager* mission = missions();
	if (mission == nullptr)
	{
		delete objective;
		return false;
	}
	mission->addObjective(objective);
	return true;
}
} // namespace objectivecommands

VehicleConditionGaugeCommand* VehicleConditionGaugeCommand::s_first = nullptr;

// Links the new gauge in at the head of the list.
VehicleConditionGaugeCommand::VehicleConditionGaugeCommand(Script* owner) : RecordScriptCommand(owner)
{
	m_next = s_first;
	s_first = this;
}

VehicleConditionGaugeCommand::~VehicleConditionGaugeCommand()
{
	// Walks the links rather than the gauges, so the head and a later entry are unlinked by the
	// same assignment. Leaving a destroyed gauge in the list would give forgetObjectEverywhere a
	// dangling pointer.
	for (VehicleConditionGaugeCommand** link = &s_first; *link != nullptr; link = &(*link)->m_next)
		if (*link == this)
		{
			*link = m_next;
			break;
		}
}

void VehicleConditionGaugeCommand::enter()
{
	// With no vehicle stored, the first poll that finds one treats it as new and reads its health.
	m_vehicle = nullptr;
	m_score = kFullScore;
	m_lastHealth = 0;
	m_lastWantedLevel = objectivesupport::wantedLevel();
	m_promptShown = 0;
	objectivesupport::selectGaugeIcon(1);
	objectivesupport::setGaugeVisible(true);
	// The text shown now is kept so that poll can notice when another one has taken its place.
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->setSavedObjectiveText(objectivecommands::objectiveText());
}

bool VehicleConditionGaugeCommand::poll(int elapsedMs)
{
	using namespace objectivecommands;
	Vehicle* current = objectivesupport::playerVehicle();
	// The player has not sat in any vehicle yet, so there is nothing to judge.
	if (current == nullptr && m_vehicle == nullptr)
		return false;
	ScriptManager* scripts = ScriptManager::getInstance();
	// A change of vehicle starts over with the full score and new reference values for health and
	// wanted level. Getting out gives a null vehicle and does not count as a change.
	if (current != nullptr && current != m_vehicle)
	{
		// The prompt of the vehicle left behind goes first, so its text is not kept as the objective.
		if (m_promptShown != 0 && m_vehicle != nullptr)
			scripts->releaseScriptedVehicle(m_vehicle);
		m_vehicle = current;
		m_score = kFullScore;
		m_lastHealth = current->getHealth();
		m_lastWantedLevel = objectivesupport::wantedLevel();
		m_promptShown = 0;
		objectivesupport::setGaugeVisible(true);
		scripts->setSavedObjectiveText(objectiveText());
	}
	// A vehicle is stored by this point, either just now or in an earlier poll.
	if (!objectivesupport::playerSeatedIn(m_vehicle))
	{
		// The penalties wait while the player is out; the prompt shows once.
		if (m_promptShown == 0 && objectiveText() != ScriptManager::getVehicleReturnText(m_vehicle))
		{
			scripts->markScriptedVehicle(m_vehicle);
			objectivesupport::setGaugeVisible(false);
			m_promptShown = 1;
		}
		return false;
	}
	// The player is back in the seat: take the prompt down and show the gauge again.
	if (m_promptShown != 0 || objectiveText() != scripts->getSavedObjectiveText())
	{
		m_promptShown = 0;
		scripts->releaseScriptedVehicle(m_vehicle);
		objectivesupport::setGaugeVisible(true);
		// Damage taken while the player was out is not charged: if health fell from 900 to 700 in
		// that time, counting goes on from 700.
		m_lastHealth = m_vehicle->getHealth();
	}

	const bool grounded = m_vehicle->anyWheelGrounded();
	m_score -= objectivesupport::vehicleConditionLoss(*m_vehicle, !grounded, elapsedMs, m_lastHealth);
	m_score -= objectivesupport::wantedConditionLoss(elapsedMs, m_lastWantedLevel);

	// The clamp makes the exact comparison with zero below valid: 12 points less a loss of 20
	// gives -8, which becomes 0.
	if (m_score < 0.0f)
		m_score = 0.0f;
	objectivesupport::setGaugeFill(m_score / kFullScore);
	// A score that runs out in mid-air does not end the command until a wheel touches down.
	if (m_score == 0.0f && grounded)
	{
		objectivesupport::setGaugeVisible(false);
		scripts->setSavedObjectiveText(-1);
		return true;
	}
	return false;
}

void VehicleConditionGaugeCommand::abort()
{
	if (m_vehicle != nullptr)
		objectivesupport::removeBlip(m_vehicle);
	objectivesupport::setGaugeVisible(false);
}

void VehicleConditionGaugeCommand::suspend()
{
	// Only the display is hidden; score and vehicle are kept for resume.
	objectivesupport::setGaugeVisible(false);
}

void VehicleConditionGaugeCommand::resume()
{
	objectivesupport::setGaugeVisible(true);
}

void VehicleConditionGaugeCommand::forgetObjectEverywhere(const LevelObject* object)
{
	if (object == nullptr)
		return;
	for (VehicleConditionGaugeCommand* gauge = s_first; gauge != nullptr; gauge = gauge->m_next)
	{
		if (gauge->m_vehicle != object)
			continue;
		// Still alive now: its prompt and mark come off before it goes.
		if (gauge->m_promptShown != 0)
			if (ScriptManager* scripts = ScriptManager::getInstance())
				scripts->releaseScriptedVehicle(gauge->m_vehicle);
		gauge->m_promptShown = 0;
		// Cleared after the release above, which still needs the pointer. The next vehicle the
		// player takes then counts as new.
		gauge->m_vehicle = nullptr;
	}
}

void AddVehicleConditionObjectiveCommand::enter()
{
	Vehicle* vehicle = objectivesupport::playerVehicle();
	if (vehicle == nullptr)
		return;
	objectivecommands::add(new VehicleConditionObjective(vehicle));
}

void AddReachObjectiveCommand::enter()
{
	LevelObject* target = objectivecommands::resolveNamed(script, m_field3, kOpcode);
	if (target == nullptr)
		return;
	objectivecommands::add(new TailObjective(target, static_cast<float>(m_field1), static_cast<float>(m_field2)));
}

void AddObjectObjectiveCommand::enter()
{
	LevelObject* object = objectivecommands::resolveNamed(script, m_field3, kOpcode);
	if (object == nullptr)
		return;
	objectivecommands::add(new StayNearObjective(object, m_field1, m_field2));
}

void AddTargetWatchObjectiveCommand::enter()
{
	// Cleared first, so that after an early return abort does not act on an objective from a
	// previous run.
	m_objective = nullptr;
	LevelObject* target = objectivecommands::resolveNamed(script, m_field2, kOpcode);
	if (target == nullptr)
		return;
	MissionManager* mission = objectivecommands::missions();
	if (mission == nullptr)
		return;
	auto* objective = new TargetWatchObjective(target, m_field1 != 0);
	// Comparing the counts shows whether the list took the objective: 3 before and 4 after means
	// it did. The pointer is kept only in that case.
	const int before = mission->getObjectiveCount();
	mission->addObjective(objective);
	// A full list deletes the objective at once: nothing to remove later.
	m_objective = mission->getObjectiveCount() > before ? objective : nullptr;
}

void AddTargetWatchObjectiveCommand::abort()
{
	if (m_objective == nullptr)
		return;
	if (MissionManager* mission = objectivecommands::missions())
		mission->removeObjective(m_objective);
	// A second abort then has nothing to remove.
	m_objective = nullptr;
}

void fillObjectivesCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[VehicleConditionGaugeCommand::kOpcode] = &createScriptCommand<VehicleConditionGaugeCommand>;
	table[AddVehicleConditionObjectiveCommand::kOpcode] = &createScriptCommand<AddVehicleConditionObjectiveCommand>;
	table[AddReachObjectiveCommand::kOpcode] = &createScriptCommand<AddReachObjectiveCommand>;
	table[AddObjectObjectiveCommand::kOpcode] = &createScriptCommand<AddObjectObjectiveCommand>;
	table[AddTargetWatchObjectiveCommand::kOpcode] = &createScriptCommand<AddTargetWatchObjectiveCommand>;
}
