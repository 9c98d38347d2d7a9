/*
 * Changes who a character attacks, follows or heads for, and sends AI events on behalf of scripts.
 * Commands resolve names from their record or use the script's subject, then write the character's
 * target, destination and state flags directly. The destination commands share one helper that
 * keeps their three modes exclusive, and their skip methods put the character at the goal at once.
 * Some commands store state for later: the attack command saves a faction relation for abort, the
 * driver command stores the car as subject for skip, and the countdown keeps its remaining time
 * between polls.
 */
#include "Game/Scripts/ScriptCommandsSubject.h"

#include "Game/AI/BehaviorManager.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"

namespace subjectcommands
{
using scriptactor::asCharacter;
using scriptactor::sendEvent;

// The AI events these commands send.
constexpr int kEventAlert = 3;
// Sent with 1 when a script sets a target and with 0 when there is none any more.
constexpr int kEventScriptTarget = 111;

// The three destination modes of the state word: a destination command sets exactly one.
constexpr std::uint32_t kDestinationMode1 = Character::kFlagProperty117;
constexpr std::uint32_t kDestinationMode2 = Character::kFlagProperty116;
constexpr std::uint32_t kDestinationMode3 = Character::kFlagLinkedToVehicle;
// Mask that clears every mode before a new one is set.
constexpr std::uint32_t kDestinationModes = kDestinationMode1 | kDestinationMode2 | kDestinationMode3;
//! The character has a follow target.
constexpr std::uint32_t kHasFollowTarget = Character::kFlagProperty77;

// The fall animations a falling character may still be in.
constexpr int kFallAnimations[] = {74, 89, 72};
constexpr int kArrestVoice = 8;

void setDestinationMode(Character& character, std::uint32_t mode)
{
	// Clearing all three bits first keeps the modes exclusive; the other flags of the word are
	// preserved.
	character.flags = (character.flags & ~kDestinationModes) | mode;
}

// Faction numbers are used to look up relations, so negative numbers and those from the count
// upwards are refused.
bool validFaction(int faction)
{
	return faction >= 0 && faction < FactionsManager::kFactionCount;
}

//! The destination commands' enter: the destination when there is one, the mode in any case.
void setDestinationAndMode(Character* character, LevelObject* destination, std::uint32_t mode)
{
	if (character == nullptr)
		return;
	// A missing destination leaves the former one in place while the mode still changes.
	if (destination != nullptr)
		character->setDestinationObject(destination);
	setDestinationMode(*character, mode);
}

//! The object takes the other's rotation and position and its navigation cell (enabled objects only).
void placeAt(LevelObject& object, LevelObject& other)
{
	if (!object.isEnabled())
		return;
	object.setRotation(other.getRotation());
	const lumora::core::vector3df at = other.getPosition();
	object.setPosition(at);
	// The navigation cell has to change along with the position, or the object would stand in one
	// place and navigate from another.
	if (PhysicAttributes* physics = object.getPhysicAttributes())
	{
		const float point[3] = {at.X, at.Y, at.Z};
		physics->setNavTriangle(static_cast<std::int16_t>(other.getNavGroup()), other.getNavTriangle(), point);
	}
}
} // namespace subjectcommands

void SetAttackTargetCommand::enter()
{
	using namespace subjectcommands;
	Character* self = character(m_field2);
	if (self == nullptr)
		return;
	LevelObject* target = object(m_field3);
	// Set even when the name finds nothing, in which case null removes the assigned target.
	self->setAssignedTarget(target);
	if (target == nullptr)
	{
		self->target = nullptr;
		scriptactor::sendEvent(self, kEventScriptTarget, 0);
		return;
	}
	// For the player category neither faction relations nor the attack distance are touched.
	if (!self->isPlayerCategory())
	{
		Character* other = scriptactor::asCharacter(target);
		// Bad faction numbers skip only the relation change; the attack target is still set below.
		if (other != nullptr && !(validFaction(self->faction) && validFaction(other->faction)))
		{
			if (firstMiss())
				lumora::os::Printer::logf(lumora::ELL_WARNING, "script command 0: factions %d and %d outside the table",
										  self->faction, other->faction);
			other = nullptr;
		}
		if (other != nullptr)
		{
			FactionsManager* factions = FactionsManager::getInstance();
			// Read before the decrease, because abort writes this value back.
			m_savedRelation = factions->getRelation(self->faction, other->faction);
			m_relationSaved = 1;
			factions->decreaseRelation(self->faction, other->faction);
		}
		self->attackDistance = m_field1;
	}
	self->target = target;
	scriptactor::sendEvent(self, kEventScriptTarget, 1);
}

void SetAttackTargetCommand::abort()
{
	using namespace subjectcommands;
	Character* self = character(m_field2);
	if (self == nullptr)
		return;
	// The target is looked up again by name, not remembered from enter.
	LevelObject* target = object(m_field3);
	self->setAssignedTarget(nullptr);
	// In these cases abort ends after dropping the assigned target.
	if (target == nullptr || self->isPlayerCategory())
		return;
	// Nothing was saved before the first enter: the relation stays as it is.
	Character* other = scriptactor::asCharacter(target);
	if (other != nullptr && m_relationSaved != 0 && validFaction(self->faction) &&
		validFaction(other->faction))
	{
		FactionsManager* factions = FactionsManager::getInstance();
		factions->setRelation(self->faction, other->faction, m_savedRelation);
		factions->setRelation(other->faction, self->faction, m_savedRelation);
	}
	self->target = nullptr;
	scriptactor::sendEvent(self, kEventScriptTarget, 0);
	// The distance goes to 0, not back to the value it had before enter.
	self->attackDistance = 0;
}

void EnableCatchUpCommand::enter()
{
	if (Character* self = subjectCharacter())
		self->setFlag0x100();
}

void SelectSubjectCommand::enter()
{
	using namespace subjectcommands;
	LevelObject* found = object(m_field3);
	// The subject changes even when the name finds nothing or something that is not a character.
	script->setSubject(found);
	Character* self = scriptactor::asCharacter(found);
	if (self == nullptr)
	{
		missing("character", m_field3.text);
		return;
	}
	// A character that has fallen forward and plays none of the fall animations any more is marked
	// as collapsed, without a call to die. While one still plays, the checks below decide.
	if ((self->flags & Character::kFlagFallenForward) != 0)
	{
		bool stillFalling = false;
		for (int id : kFallAnimations)
			stillFalling = stillFalling || self->animation.isPlaying(id);
		if (!stillFalling)
		{
			// The collapsed flag is added after the clearing, so it holds even if the mask covers
			// it.
			self->flags = (self->flags & ~Character::kDeadFlags) | Character::kFlagCollapsed;
			return;
		}
	}
	// Keeps a character that is already dead from dying a second time.
	if ((self->flags & Character::kDeadFlags) != 0)
		return;
	self->die(m_field1 != 0, m_field2 != 0);
}

void SetDestinationMode3Command::enter()
{
	using namespace subjectcommands;
	setDestinationAndMode(character(m_field2), object(m_field1), kDestinationMode3);
}

void SetDestinationMode3Command::skip()
{
	// The subject goes to its own destination, whatever the record names.
	if (Character* self = subjectCharacter())
		self->placeAtObject(self->destinationObject);
}

void SetDestinationMode2Command::enter()
{
	using namespace subjectcommands;
	setDestinationAndMode(character(m_field2), object(m_field1), kDestinationMode2);
}

void SetDestinationMode2Command::skip()
{
	// Uses the names in the record, unlike the skip of mode 3, which relies on the subject and its
	// own destination.
	if (Character* self = character(m_field2))
		self->placeAtObject(object(m_field1));
}

void SetDestinationMode1Command::enter()
{
	using namespace subjectcommands;
	setDestinationAndMode(character(m_field2), object(m_field1), kDestinationMode1);
}

void SetDestinationMode1Command::skip()
{
	Character* self = character(m_field2);
	if (self == nullptr)
		return;
	// Fetched before the next call clears it; otherwise there would be no place left to put the
	// character.
	LevelObject* destination = self->destinationObject;
	self->setDestinationObject(nullptr);
	self->placeAtObject(destination);
}

namespace subjectcommands
{
//! Opcode 15's first name: a character, or a vehicle's driver.
Character* followerOf(LevelObject* found)
{
	if (Character* self = scriptactor::asCharacter(found))
		return self;
	// Anything that is neither a character nor a vehicle with a driver ends as null, which the
	// callers check.
	return scriptactor::driverOf(scriptactor::asVehicle(found));
}
} // namespace subjectcommands

void AssignFollowTargetCommand::enter()
{
	using namespace subjectcommands;
	Character* self = followerOf(object(m_field1));
	if (self == nullptr)
	{
		missing("character or driven vehicle", m_field1.text);
		return;
	}
	LevelObject* followed = object(m_field2);
	// A second name that finds nothing takes the old follow target away, and the destination
	// object with it.
	self->anchorObject = followed;
	if (followed != nullptr)
		self->flags |= kHasFollowTarget;
	else
		self->setDestinationObject(nullptr);
}

void AssignFollowTargetCommand::abort()
{
	using namespace subjectcommands;
	// Resolved in the same way as in enter, so a vehicle's name leads to its driver here too.
	Character* self = followerOf(object(m_field1));
	if (self == nullptr)
		return;
	self->anchorObject = nullptr;
	self->flags &= ~kHasFollowTarget;
}

bool CountdownEventCommand::poll(int elapsedMs)
{
	// -9999 marks a countdown that is not running. After each poll the value is either positive or
	// this marker, so the two cannot be confused.
	if (m_countdown == -9999)
		m_countdown = m_field4;
	m_countdown -= elapsedMs;
	// With a field of 1000 and polls of 400 ms the count goes 600, 200, -200, so the event is sent
	// on the third poll. The 200 ms of overshoot are not carried into the next round.
	if (m_countdown <= 0)
	{
		LevelObject* subject = script->getSubject();
		if (subject == nullptr)
			missing("subject", "Subject");
		scriptactor::sendEvent(subject, m_field1, m_field3);
		m_countdown = -9999;
	}
	// The command reports itself done on each poll, whether or not the event was due.
	return true;
}

void SendEventIfIdleCommand::enter()
{
	Character* self = subjectCharacter();
	if (self == nullptr)
		return;
	// Selects which animation layer must have finished: nonzero means the upper layer, zero the
	// base layer. If that layer is still playing, nothing is sent in this pass.
	if (m_field2 != 0)
	{
		if (self->animation.isUpperLayerDone())
		{
			scriptactor::sendEvent(self, m_field1, m_field4);
			self->playStopAnimation();
		}
	}
	else if (self->animation.isBaseLayerDone())
		scriptactor::sendEvent(self, m_field1, m_field4);
}

void ArrestPlayerCommand::enter()
{
	script->setSubject(object(m_field1));
}

bool ArrestPlayerCommand::poll(int)
{
	using namespace subjectcommands;
	Character* officer = character(m_field1);
	Character* player = scriptactor::playerCharacter();
	// The arrest takes place only if the officer is after the player at this moment. Otherwise the
	// command ends without effect, so a script is not held up by it.
	if (officer == nullptr || player == nullptr || officer->target != player)
		return true;
	// The player's locked target is dropped before the arrest is recorded.
	Player::currentPlayer->setLockedTarget(nullptr);
	if (ScriptManager* manager = ScriptManager::getInstance())
		manager->playerArrested = true;
	officer->playSoundEffect(kArrestVoice);
	return true;
}

void SetDestinationToAttackTargetCommand::enter()
{
	if (Character* self = character(m_field1))
		self->setDestinationObject(self->target);
}

void ChooseAttackTargetCommand::enter()
{
	using namespace subjectcommands;
	Character* self = character(m_field1);
	if (self == nullptr)
		return;
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	// Police go for the player without a search as soon as the wanted level is at least 1. At
	// level 0 they look for a hostile character like the others.
	if (isPoliceFast(self) && wanted != nullptr && wanted->getLevel() > 0)
	{
		Character* player = scriptactor::playerCharacter();
		self->setAssignedTarget(player);
		self->target = player;
		return;
	}
	Character* hostile = self->findHostileTarget();
	// Both target fields are written together, also with null, so an old target does not outlast a
	// search that found nobody.
	self->setAssignedTarget(hostile);
	self->target = hostile;
	if (hostile == nullptr)
		scriptactor::sendEvent(self, kEventScriptTarget, 0);
}

void ChooseAttackTargetCommand::abort()
{
	Character* self = character(m_field1);
	if (self == nullptr)
		return;
	// Clears both fields that enter set; unlike a failed search, this sends no event.
	self->setAssignedTarget(nullptr);
	self->target = nullptr;
}

void SendEvent3IfNoTargetCommand::enter()
{
	using namespace subjectcommands;
	Character* self = character(m_field1);
	if (self != nullptr && self->target == nullptr)
		scriptactor::sendEvent(self, kEventAlert, 0);
}

void SpotPlayerCommand::enter()
{
	if (scriptactor::inCinematic())
		return;
	Character* self = character(m_field1);
	// Only a non-player character has the senses to look for the player.
	auto* watcher = dynamic_cast<NPC*>(self);
	// The cast gives null for a missing character as well as for one of another class, so one test
	// covers both.
	if (watcher == nullptr)
		return;
	// When the player is not seen, an existing target is kept.
	if (LevelObject* seen = watcher->canSeePlayer())
		self->target = seen;
}

void SetScriptFlagsCommand::enter()
{
	if (Character* self = character(m_field3))
	{
		self->scriptFlagA = m_field1;
		self->scriptFlagB = m_field2;
	}
}

void SpawnDriverCommand::enter()
{
	using namespace subjectcommands;
	LevelObject* found = object(m_field3);
	// Stores the car rather than the driver; skip starts from this subject.
	script->setSubject(found);
	Vehicle* car = scriptactor::asVehicle(found);
	if (car == nullptr)
	{
		missing("vehicle", m_field3.text);
		return;
	}
	LevelObject* destination = object(m_field1);
	Character* driver = scriptactor::driverOf(car);
	// A driver is created only for an empty seat. If the seat is taken by something that does not
	// count as a driving character, nobody is spawned and the miss is reported below.
	if (driver == nullptr && car->getDriver() == nullptr)
	{
		GameObjectManager* objects = GameObjectManager::getInstance();
		// Without an object manager the result is null and ends in the same report as a failed
		// spawn. The behaviour set next goes to new drivers only; one already in the seat keeps
		// his own.
		driver = scriptactor::asCharacter(objects != nullptr ? objects->spawnDriver(car, -1) : nullptr);
		if (driver != nullptr)
			driver->setRootBehaviour(BehaviorManager::getNamedBehavior(ENB_AGGRESSIVE_NO_PATH));
	}
	if (driver == nullptr)
	{
		missing("driver of a vehicle", m_field3.text);
		return;
	}
	// A destination name that finds nothing clears the old destination here, while the plain
	// destination commands would keep it.
	driver->setDestinationObject(destination);
	setDestinationMode(*driver, kDestinationMode3);
}

void SpawnDriverCommand::skip()
{
	using namespace subjectcommands;
	// Works on the subject stored by enter, so enter must have run and the subject must still be
	// the car.
	Vehicle* car = scriptactor::asVehicle(script->getSubject());
	Character* driver = scriptactor::driverOf(car);
	if (driver == nullptr || driver->destinationObject == nullptr)
	{
		missing("driven vehicle", "Subject");
		return;
	}
	// The whole car is moved to the driver's destination, with its rotation and navigation cell. A
	// disabled car stays where it is.
	placeAt(*car, *driver->destinationObject);
}

// Fills only the slots of the commands listed here, so the table can be completed by other fill
// functions in turn.
void fillSubjectCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetAttackTargetCommand::kOpcode] = &createScriptCommand<SetAttackTargetCommand>;
	table[EnableCatchUpCommand::kOpcode] = &createScriptCommand<EnableCatchUpCommand>;
	table[SelectSubjectCommand::kOpcode] = &createScriptCommand<SelectSubjectCommand>;
	table[SetDestinationMode3Command::kOpcode] = &createScriptCommand<SetDestinationMode3Command>;
	table[AssignFollowTargetCommand::kOpcode] = &createScriptCommand<AssignFollowTargetCommand>;
	table[SetDestinationMode2Command::kOpcode] = &createScriptCommand<SetDestinationMode2Command>;
	table[CountdownEventCommand::kOpcode] = &createScriptCommand<CountdownEventCommand>;
	table[SendEventIfIdleCommand::kOpcode] = &createScriptCommand<SendEventIfIdleCommand>;
	table[SetDestinationMode1Command::kOpcode] = &createScriptCommand<SetDestinationMode1Command>;
	table[ArrestPlayerCommand::kOpcode] = &createScriptCommand<ArrestPlayerCommand>;
	table[SetDestinationToAttackTargetCommand::kOpcode] = &createScriptCommand<SetDestinationToAttackTargetCommand>;
	table[ChooseAttackTargetCommand::kOpcode] = &createScriptCommand<ChooseAttackTargetCommand>;
	table[SendEvent3IfNoTargetCommand::kOpcode] = &createScriptCommand<SendEvent3IfNoTargetCommand>;
	table[SpotPlayerCommand::kOpcode] = &createScriptCommand<SpotPlayerCommand>;
	table[SetScriptFlagsCommand::kOpcode] = &createScriptCommand<SetScriptFlagsCommand>;
	table[SpawnDriverCommand::kOpcode] = &createScriptCommand<SpawnDriverCommand>;
}
