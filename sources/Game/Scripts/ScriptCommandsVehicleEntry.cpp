/*
 * Takes characters into and out of vehicles, sets chases going and blows vehicles up, as ordered
 * by the fields of script records. Each command looks its objects up by name when it runs and does
 * nothing to them when a lookup fails. The side chosen on the way in or out is kept in the
 * character's seatSide, which the entry and exit steps read later to pick the door. Waiting
 * commands work in poll, while skip brings about the end result directly.
 */
#include "Game/Scripts/ScriptCommandsVehicleEntry.h"

#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/ScriptActorCommand.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "lumora/os/Printer.h"

namespace
{
constexpr int kDriverSeat = 1;
constexpr int kPassengerSeat = 2;
constexpr int kBareHands = 1;
// The vehicle property that tells it the player is at its door (1) or gone (0).
constexpr int kDoorProperty = 144;
constexpr int kCloseDoorDriver = 24;
constexpr int kCloseDoorPassenger = 25;
constexpr int kBlendMs = 125;
// AI events of the chase: destination mode 3 and move mode 1.
constexpr int kDestinationModeEvent = 118;
constexpr int kMoveModeEvent = 96;

// Null when the script knows no such object or it is not a Character; comparing a found character
// with the result then gives false.
Character* playerCharacterOf(const Script* script)
{
	LevelObject* player = resolveScriptObject(script, "Player");
	return player != nullptr ? dynamic_cast<Character*>(player) : nullptr;
}

//! The player puts the weapon away and keeps its type for the way out.
void holsterPlayerWeapon(Character& who)
{
	who.stopAttack(true);
	if (auto* player = dynamic_cast<Player*>(&who))
		player->weaponBeforeVehicle = who.weaponType();
}

//! A passenger getting out leaves the occupant list at once.
void dropRider(Character& who, Vehicle& ride)
{
	// Without the passenger flag, or with no current vehicle, the occupant list is left alone.
	if ((who.flags & Character::kPassengerFlag) != 0 && who.getVehicle() != nullptr)
		ride.removeOccupant(&who);
}
} // namespace

void SetVehicleLockedForExitCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, loggedMissing))
		character->setVehicleLocked(m_field1 != 0);
}

void GoToVehicleCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field3, kOpcode, loggedMissing);
	// The vehicle is looked up only once the character is found, so the single null test below
	// covers both failures.
	Vehicle* ride = character != nullptr ? scriptactor::vehicleNamed(script, m_field4, kOpcode, loggedMissing) : nullptr;
	if (ride == nullptr)
		return;
	// Set before the request because runStep later derives the door from it. Any nonzero field 2
	// gives the driver side (1), zero the passenger side (2).
	character->seatSide = m_field2 != 0 ? kDriverSeat : kPassengerSeat;
	character->requestEnterVehicle(ride);
}

void GoToVehicleCommand::skip()
{
	Character* character = scriptactor::characterNamed(script, m_field3, kOpcode, loggedMissing);
	Vehicle* ride = character != nullptr ? scriptactor::vehicleNamed(script, m_field4, kOpcode, loggedMissing) : nullptr;
	if (ride == nullptr)
		return;
	character->seatSide = m_field2 != 0 ? kDriverSeat : kPassengerSeat;
	// A Player in the player category is matched to the vehicle through syncFrom, and category 8
	// is seated directly. Any other character gets only its seat side.
	if (auto* player = dynamic_cast<Player*>(character); player != nullptr && character->isPlayerCategory())
		player->syncFrom(ride);
	else if (character->getCategory() == 8)
		character->enterVehicle(ride);
}

void LeaveVehicleCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, loggedMissing);
	if (character == nullptr || character->getVehicle() == nullptr)
		return;
	character->seatSide = m_field1 != 0 ? kDriverSeat : kPassengerSeat;
	// The player has its own way out, which takes the side as an argument, and returns before the
	// escort object is cleared; that is done for other characters only.
	if (auto* player = dynamic_cast<Player*>(character); player != nullptr && character->isPlayer())
	{
		player->leaveVehicle(m_field1 != 0);
		return;
	}
	character->leaveVehicle();
	character->setEscortObject(nullptr);
}

void LeaveVehicleCommand::skip()
{
	Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, loggedMissing);
	if (character == nullptr || character->getVehicle() == nullptr)
		return;
	character->seatSide = m_field1 != 0 ? kDriverSeat : kPassengerSeat;
	character->exitVehicleAtOnce(m_field1 != 0);
}

void EnterVehicleCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, loggedMissing);
	Vehicle* ride = character != nullptr ? scriptactor::vehicleNamed(script, m_field3, kOpcode, loggedMissing) : nullptr;
	if (ride == nullptr)
		return;
	// Logged once per command object, however often it is entered. The step still goes on to
	// runStep: step 12, for example, does the common part and then falls to the default case.
	if ((m_field1 < 0 || m_field1 >= kStepCount) && !loggedStep)
	{
		loggedStep = true;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle step: step %d is none of 0 to 11; only the vehicle is taken",
								  m_field1);
	}
	runStep(*character, *ride, m_field1, character == playerCharacterOf(script));
}

void EnterVehicleCommand::runStep(Character& character, Vehicle& ride, int step, bool isPlayer)
{
	// The part every step does first.
	character.setVehicleTarget(&ride);
	character.runVariant = 0;
	character.setVehicle(&ride);
	// Read before the switch because steps 5 and 11 reset seatSide to 0.
	const bool driverSide = Vehicle::isDriverSeat(character.seatSide);
	// Null for anyone but the player, so the steps below can lock or unlock input on a plain null
	// test.
	CControlManager* controls = isPlayer ? CControlManager::running() : nullptr;
	switch (step)
	{
	case 0:
		if (isPlayer && character.getWeapon() != nullptr)
			holsterPlayerWeapon(character);
		character.openVehicleDoor(driverSide);
		break;
	case 1:
		character.pullOutDriver(driverSide);
		// The driver is flagged only when the player does the pulling and the driver's scriptFlagB
		// is already set.
		if (auto* driver = dynamic_cast<Character*>(ride.getDriver()); isPlayer && driver != nullptr && driver->scriptFlagB != 0)
			driver->scriptFlagA = 1;
		break;
	case 2:
		if (isPlayer)
		{
			// Must come before the bare hands are given below, or the weapon type kept for the way
			// out would be that of the bare hands. With hands already bare the call is skipped, so
			// a type kept by step 0 is not overwritten.
			if (character.weaponType() != kBareHands)
				holsterPlayerWeapon(character);
			if (controls != nullptr)
				controls->lockInput();
		}
		character.giveWeaponByIndex(kBareHands);
		character.placeAtVehicleDoor(driverSide, true);
		break;
	case 3:
		character.attachToVehicleSeat(driverSide);
		break;
	case 4:
		// An open door overrides seatSide: state 1 attaches on the driver side, any other nonzero
		// state on the passenger side. State 0 leaves the character as it is.
		if (const int open = ride.getDoorState(); open != 0)
			character.attachToVehicleSeat(open == 1);
		if (isPlayer)
			ride.setProperty(kDoorProperty, 1);
		break;
	case 5:
		if (controls != nullptr)
			controls->unlockInput();
		// The side has served its purpose once the character is in; the next entry or exit order
		// sets it anew.
		character.seatSide = 0;
		// Someone else at the wheel decides between taking over and riding along. An empty driver
		// seat, or one the character already holds, leads to the else branch.
		if (auto* driver = dynamic_cast<Character*>(ride.getDriver()); driver != nullptr && driver != &character)
		{
			// The player takes the wheel and its driver moves over; anyone else rides along.
			if (isPlayer)
				character.enterVehicle(&ride);
			else
			{
				character.boardAsPassenger();
				ride.addOccupant(&character);
			}
		}
		else
		{
			character.takeDriverSeat();
			// Tested again after takeDriverSeat, so the vehicle is told of a driver only if the
			// character still has a vehicle.
			if (character.getVehicle() != nullptr)
				ride.onDriverEnter();
		}
		break;
	case 6:
		character.startExitAnimation(driverSide);
		dropRider(character, ride);
		break;
	case 7:
		character.giveWeaponByIndex(kBareHands);
		ride.openDoor(driverSide);
		break;
	case 8:
		if (controls != nullptr)
			controls->lockInput();
		character.bailOut(driverSide);
		dropRider(character, ride);
		break;
	case 9:
		character.exitVehicleNow(driverSide, true);
		character.show(false);
		break;
	case 10:
		ride.closeDoor(driverSide);
		character.playAnimation(driverSide ? kCloseDoorDriver : kCloseDoorPassenger, 1.0f, 0, 0, kBlendMs);
		break;
	case 11:
		character.exitVehicle();
		// Cleared for whoever gets out, while step 4 raises it for the player alone.
		ride.setProperty(kDoorProperty, 0);
		character.seatSide = 0;
		break;
	default:
		break;
	}
}

void WaitEnterVehicleCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, loggedMissing);
	// Kept for poll and skip, which work on the script's subject. Without it, a failed lookup
	// would make them act on a subject set by an earlier command.
	noCharacter = character == nullptr;
	if (character != nullptr)
		script->setSubject(character);
}

bool WaitEnterVehicleCommand::poll(int /*elapsedMs*/)
{
	// The name gave no one: the subject from before is not waited for.
	if (noCharacter)
		return true;
	Character* subject = scriptactor::subjectCharacter(script, kOpcode, loggedMissing);
	Vehicle* ride = subject != nullptr ? scriptactor::vehicleNamed(script, m_field2, kOpcode, loggedMissing) : nullptr;
	// Nothing to wait for: done rather than waiting for ever.
	if (ride == nullptr)
		return true;
	// Having some other vehicle, or none, keeps the script waiting.
	if (subject->getVehicle() != ride)
		return false;
	// The current vehicle alone does not prove that the character sits: runStep sets it on every
	// step, even while the door is being opened. Being the driver or carrying the passenger flag
	// does.
	return ride->getDriver() == subject || (subject->flags & Character::kPassengerFlag) != 0;
}

void WaitEnterVehicleCommand::skip()
{
	Character* subject = noCharacter ? nullptr : scriptactor::subjectCharacter(script, kOpcode, loggedMissing);
	Vehicle* ride = subject != nullptr ? scriptactor::vehicleNamed(script, m_field2, kOpcode, loggedMissing) : nullptr;
	// Either lookup may have failed; nothing is touched then, not even the doors.
	if (ride == nullptr)
		return;
	ride->closeBothDoors();
	subject->enterVehicle(ride);
	subject->aiFlags = 0;
	ride->restoreMass();
}

void ExplodeVehicleCommand::enter()
{
	if (Vehicle* ride = scriptactor::vehicleNamed(script, m_field1, kOpcode, loggedMissing))
		script->setSubject(ride);
}

// Finishes on the first poll, whether or not the vehicle is still found, so the script never hangs
// here. The name is resolved again instead of relying on the subject set by enter.
bool ExplodeVehicleCommand::poll(int /*elapsedMs*/)
{
	if (Vehicle* ride = scriptactor::vehicleNamed(script, m_field1, kOpcode, loggedMissing))
		ride->explode(true, true);
	return true;
}

void ExplodeVehicleCommand::skip()
{
	// Both arguments are false here, unlike in poll.
	if (Vehicle* ride = scriptactor::vehicleNamed(script, m_field1, kOpcode, loggedMissing))
		ride->explode(false, false);
}

void ChasePlayerInVehicleCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, loggedMissing);
	Vehicle* ride = character != nullptr ? scriptactor::vehicleNamed(script, m_field2, kOpcode, loggedMissing) : nullptr;
	if (ride == nullptr)
		return;
	// Only a character not yet in play is spawned and given the vehicle; one already enabled keeps
	// its place and just receives the chase orders.
	if (!character->isEnabled())
	{
		character->spawn();
		character->assignVehicle(ride);
	}
	LevelObject* player = resolveScriptObject(script, "Player");
	// The old destination and anchor are dropped along with setting the target, so that no earlier
	// order stays beside the chase.
	character->setDestinationObject(nullptr);
	character->hasDestination = 0;
	character->provoked = 1;
	character->setAssignedTarget(player);
	character->target = player;
	character->anchorObject = nullptr;
	character->setProperty(kDestinationModeEvent, 1);
	character->setProperty(kMoveModeEvent, 1);
	character->setVehicleLocked(true);
}

void ChasePlayerInVehicleCommand::abort()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, loggedMissing))
		character->despawn();
}

void ResumeChaseCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, loggedMissing);
	// Needs the target and the provoked mark that ChasePlayerInVehicleCommand also sets; without
	// either there is no chase to take up, and the player is never driven by it.
	if (character == nullptr || character->isPlayer() || character->target == nullptr || character->provoked == 0)
		return;
	character->setAssignedTarget(character->target);
	character->setProperty(kMoveModeEvent, 1);
	character->setVehicleLocked(true);
}

void SetScriptedVehicleCommand::enter()
{
	ScriptManager* manager = ScriptManager::getInstance();
	// Zero in field 1 clears the vehicle without looking at the name. With a nonzero field, a name
	// that is not found leaves the previous vehicle in place.
	if (m_field1 == 0)
	{
		manager->setScriptedVehicle(nullptr);
		return;
	}
	if (Vehicle* ride = scriptactor::vehicleNamed(script, m_field2, kOpcode, loggedMissing))
		manager->setScriptedVehicle(ride);
}

void SetScriptedVehicleCommand::abort()
{
	ScriptManager::getInstance()->setScriptedVehicle(nullptr);
}

void fillVehicleEntryCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	// Each entry is indexed by the command's own opcode, so a new command needs a line here before
	// the table can create it.
	table[SetVehicleLockedForExitCommand::kOpcode] = &createScriptCommand<SetVehicleLockedForExitCommand>;
	table[GoToVehicleCommand::kOpcode] = &createScriptCommand<GoToVehicleCommand>;
	table[LeaveVehicleCommand::kOpcode] = &createScriptCommand<LeaveVehicleCommand>;
	table[EnterVehicleCommand::kOpcode] = &createScriptCommand<EnterVehicleCommand>;
	table[WaitEnterVehicleCommand::kOpcode] = &createScriptCommand<WaitEnterVehicleCommand>;
	table[ExplodeVehicleCommand::kOpcode] = &createScriptCommand<ExplodeVehicleCommand>;
	table[ChasePlayerInVehicleCommand::kOpcode] = &createScriptCommand<ChasePlayerInVehicleCommand>;
	table[ResumeChaseCommand::kOpcode] = &createScriptCommand<ResumeChaseCommand>;
	table[SetScriptedVehicleCommand::kOpcode] = &createScriptCommand<SetScriptedVehicleCommand>;
}
