/*
 * Runs the script commands that drive vehicles. Each enter() turns the name in its record, or the
 * script's subject, into a character or vehicle through the scriptactor helpers, returns when that
 * gives null, and otherwise makes its change at once. The commands share no state with one another
 * except what they leave on the character or vehicle: clearing a driver's destination in one, for
 * example, makes another stop steering. Each command object keeps its own loggedMissing flag,
 * which it hands to the lookups. The factory function at the end makes the commands reachable by
 * opcode.
 */
#include "Game/Scripts/ScriptCommandsDriving.h"

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/ScriptActorCommand.h"
#include "lumora/os/Printer.h"

namespace
{
// The AI event a driver standing still gets from opcode 7 (it holds the vehicle).
constexpr int kHoldVehicleEvent = 85;
} // namespace

void BrakeNearDestinationCommand::enter()
{
	Character* driver = nullptr;
	// The lookup also fills driver, which is used below without a null check of its own, so a
	// non-null ride must come with a driver.
	Vehicle* ride = scriptactor::seatedVehicle(script, m_field1, kOpcode, loggedMissing, &driver);
	if (ride == nullptr)
		return;
	// Only a vehicle with speed above zero is braked. At zero or below the driver gets the hold
	// event instead, and not even that while a scripted character exists.
	if (ride->getSpeed() > 0.0f)
		driver->brakeNearDestination();
	else if (Character::getScriptedCharacter() == nullptr)
		driver->setProperty(kHoldVehicleEvent, 0);
}

void SteerVehicleToDestinationCommand::enter()
{
	if (Character* driver = scriptactor::seatedCharacter(script, m_field1, kOpcode, loggedMissing))
		driver->steerVehicleToDestination();
}

void SetSpeedFactorOneCommand::enter()
{
	// Looks up the character alone, without asking for a seat in a vehicle as the neighbouring
	// commands do, so a character on foot is accepted too.
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, loggedMissing))
		character->setSpeedFactorOne();
}

void DriveBesideTargetVehicleCommand::enter()
{
	if (Character* driver = scriptactor::seatedCharacter(script, m_field1, kOpcode, loggedMissing))
		driver->moveBesideLinkedVehicle();
}

void DriveAheadOfTargetCommand::enter()
{
	if (Character* driver = scriptactor::seatedCharacter(script, m_field1, kOpcode, loggedMissing))
		driver->moveAheadOfLinkedObject();
}

void BrakeTowardsTargetCommand::enter()
{
	if (Character* driver = scriptactor::seatedCharacter(script, m_field1, kOpcode, loggedMissing))
		driver->brakeWhileTargetAhead();
}

void SteerToStoredPointCommand::enter()
{
	Character* driver = scriptactor::seatedCharacter(script, m_field1, kOpcode, loggedMissing);
	if (driver == nullptr)
		return;
	// The stored point is stale without a destination (a path ended, a race stopped): steering
	// towards it would circle it for ever, so the driver neither steers nor drives and the car
	// rolls out (braking would back a standing car off).
	if (driver->hasDestination != 0)
		driver->steerVehicleProportional();
}

void SteerAlongStoredPointCommand::enter()
{
	Character* driver = scriptactor::subjectCharacter(script, kOpcode, loggedMissing);
	if (driver == nullptr)
		return;
	// The subject lookup does not settle whether the character is in a vehicle, so the seated
	// state and the vehicle pointer are both checked before steering.
	if (!driver->isSeatedInVehicle() || driver->rideVehicle() == nullptr)
	{
		// This command has no name field to print, so the fixed word "Subject" stands where other
		// commands give the record's name. The flag is the one already handed to the subject
		// lookup.
		scriptactor::logMissingOnce(loggedMissing, kOpcode, "character in a vehicle", "Subject");
		return;
	}
	// Locked in or on a path: towards the point; else straight on.
	if ((driver->flags & Character::kFlagBoundToControls) != 0 || driver->path != nullptr)
		driver->steerVehicleProportional();
	else
		driver->driveForwardDefault();
}

void SetVehicleDriveValueCommand::enter()
{
	Character* driver = nullptr;
	Vehicle* ride = scriptactor::seatedVehicle(script, m_field1, kOpcode, loggedMissing, &driver);
	// A passenger has nothing to drive.
	if (ride != nullptr && (driver->flags & Character::kDriverFlag) != 0)
		ride->setDriveStateReverse(1.0f);
}

void DriveTowardCommand::enter()
{
	Character* driver = scriptactor::subjectCharacter(script, kOpcode, loggedMissing);
	if (driver == nullptr)
		return;
	if (!driver->isSeatedInVehicle() || driver->rideVehicle() == nullptr)
	{
		scriptactor::logMissingOnce(loggedMissing, kOpcode, "character in a vehicle", "Subject");
		return;
	}
	driver->driveVehicleToward();
}

void SetVehicleSpeedLimitCommand::enter()
{
	Vehicle* ride = scriptactor::vehicleNamed(script, m_field2, kOpcode, loggedMissing);
	if (ride == nullptr)
		return;
	// Zero passes this check and sets a limit of 0; only negative values are refused, leaving flag
	// and cruise speed as they were.
	if (m_field1 < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle speed limit: %d km/h refused", m_field1);
		return;
	}
	ride->vehicleFlags |= Vehicle::kSpeedLimit;
	// Converts km/h to metres per second: 90 becomes 90 * 1000 / 3600 = 25. The cast comes first,
	// so the division is not done in integers.
	ride->cruiseSpeed = static_cast<float>(m_field1) * 1000.0f / 3600.0f;
}

void StopVehicleCommand::enter()
{
	Vehicle* ride = scriptactor::vehicleNamed(script, m_field1, kOpcode, loggedMissing);
	if (ride == nullptr)
		return;
	// The cast gives null when there is no driver or the driver is not a Character; the vehicle
	// still receives its event. With hasDestination at 0, SteerToStoredPointCommand no longer
	// steers this driver.
	if (auto* driver = dynamic_cast<Character*>(ride->getDriver()))
		driver->hasDestination = 0;
	ride->onEvent(0);
}

void SetWheelParameterCommand::enter()
{
	Vehicle* ride = scriptactor::vehicleNamed(script, m_field3, kOpcode, loggedMissing);
	if (ride == nullptr)
		return;
	if (ride->wheelCount <= 0 || ride->wheels == nullptr)
	{
		scriptactor::logMissingOnce(loggedMissing, kOpcode, "vehicle with wheels", m_field3.text);
		return;
	}
	// The first half of the wheels are the front ones (a motorbike's wheel 0).
	const int front = ride->wheelCount / 2;
	// With 4 wheels, front is 2: wheels 0 and 1 take m_field1, wheels 2 and 3 take m_field2. An
	// odd count rounds down, so with 3 wheels only wheel 0 counts as front.
	for (int i = 0; i < ride->wheelCount; ++i)
		ride->wheels[i].springOffset = static_cast<float>(i < front ? m_field1 : m_field2);
}

// Each command is stored at its own kOpcode, so the order of the lines does not matter, but a
// duplicate opcode would silently replace the earlier entry.
void fillDrivingCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[BrakeNearDestinationCommand::kOpcode] = &createScriptCommand<BrakeNearDestinationCommand>;
	table[SteerVehicleToDestinationCommand::kOpcode] = &createScriptCommand<SteerVehicleToDestinationCommand>;
	table[SetSpeedFactorOneCommand::kOpcode] = &createScriptCommand<SetSpeedFactorOneCommand>;
	table[DriveBesideTargetVehicleCommand::kOpcode] = &createScriptCommand<DriveBesideTargetVehicleCommand>;
	table[DriveAheadOfTargetCommand::kOpcode] = &createScriptCommand<DriveAheadOfTargetCommand>;
	table[BrakeTowardsTargetCommand::kOpcode] = &createScriptCommand<BrakeTowardsTargetCommand>;
	table[SteerToStoredPointCommand::kOpcode] = &createScriptCommand<SteerToStoredPointCommand>;
	table[SteerAlongStoredPointCommand::kOpcode] = &createScriptCommand<SteerAlongStoredPointCommand>;
	table[SetVehicleDriveValueCommand::kOpcode] = &createScriptCommand<SetVehicleDriveValueCommand>;
	table[DriveTowardCommand::kOpcode] = &createScriptCommand<DriveTowardCommand>;
	table[SetVehicleSpeedLimitCommand::kOpcode] = &createScriptCommand<SetVehicleSpeedLimitCommand>;
	table[StopVehicleCommand::kOpcode] = &createScriptCommand<StopVehicleCommand>;
	table[SetWheelParameterCommand::kOpcode] = &createScriptCommand<SetWheelParameterCommand>;
}
