/*
 * Script commands that act on named world objects as soon as they are entered: pickups, spawning
 * and placing, teleports, behaviours, paths, markers, damage and roles. An enter looks its objects
 * up by name, reports a name or number it cannot use, and leaves the world unchanged in most such
 * cases. Several also make the object the script's subject, which SetRoleCommand later reads and
 * changes. Abort, where defined, reverses what enter set up, usually after a new lookup by name.
 * The keep flag links the placing commands: it marks an object to be left in the world until the
 * next placement takes it back.
 */
#include "Game/Scripts/ScriptCommandsWorldObjects.h"

#include <cmath>
#include <cstring>

#include "Game/AI/BehaviorManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Scripts/PropTable.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/Collectible.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/Path.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"

using lumora::core::vector3df;

namespace worldobjectcommands
{
//! Level-group removal keeps an object with this bit, which the script still owns.
constexpr std::uint16_t kKeepFlag = LevelObject::kFlagSpawnMark;
constexpr int kNpcCategory = 8;
constexpr int kPlayerCategory = 11;
constexpr int kHaltEvent = 41;
constexpr int kMarkHighlight = 2;
constexpr int kMarkBlipKind = 1;
constexpr float kTurnOnlyDistance = 20.0f;
constexpr float kTurnFactor = 8.0f;
constexpr int kStandAnimation = 83;
constexpr int kStandBlendMs = 125;
constexpr int kStandLayer = 6;
constexpr int kDroppedWeaponType = 4;
constexpr int kUnarmedSlot = 1;
constexpr int kNavKindCount = 5;
constexpr std::int32_t kNavArrival = 100;
constexpr std::int32_t kCoverRadius = 31;

// One NaN or infinite component is enough to make the point unusable.
bool finite(const vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

//! Whether the object stands somewhere finite; the command's one line for bad input when not.
bool placeable(const LevelObject& object, int opcode, bool first)
{
	if (finite(object.getPosition()))
		return true;
	// The caller's flag is passed by value, so a caller must set m_missLogged itself after a
	// failure or the line is written again.
	if (first)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script command %d: \"%s\" stands at no finite point; nothing done",
								  opcode, object.getName() != nullptr ? object.getName() : "");
	return false;
}

// An exact, case-sensitive match; a null field matches nothing.
bool named(const SRecordString& field, const char* text)
{
	return field.text != nullptr && std::strcmp(field.text, text) == 0;
}

//! A character's own vehicle while it sits in one, else null.
LevelObject* currentVehicleOf(Character& character)
{
	return character.isSeatedInVehicle() ? character.getVehicle() : nullptr;
}

//! The character a behaviour or path goes to: the named character, or a vehicle's driver.
Character* actorOf(LevelObject* object)
{
	// A vehicle without a driver gives null, which callers handle like a name that was not found.
	if (Character* character = scriptactor::asCharacter(object))
		return character;
	return scriptactor::driverOf(scriptactor::asVehicle(object));
}
} // namespace worldobjectcommands

using namespace worldobjectcommands;

void SpawnPickupCommand::enter()
{
	LevelObject* at = object(m_field2);
	if (at == nullptr)
	{
		missing("object", m_field2.text);
		return;
	}
	// Valid kinds run from 0 to kScriptTypes - 1.
	if (m_field1 < 0 || m_field1 >= Collectible::kScriptTypes)
	{
		if (firstMiss())
			lumora::os::Printer::logf(lumora::ELL_WARNING, "script command 96: pickup kind %d is not 0 to %d; none made",
									  m_field1, Collectible::kScriptTypes - 1);
		return;
	}
	if (placeable(*at, kOpcode, !m_missLogged))
		Collectible::createForScript(m_field1, at->getPosition());
	else
		m_missLogged = true;
}

void SpawnPickupCommand::abort()
{
	// Destroys every pickup, not just the one this command made.
	Collectible::destroyAll();
}

void RemoveAllPickupsCommand::enter()
{
	Collectible::destroyAll();
}

void SetFactionEnabledCommand::enter()
{
	// The manager logs a faction outside the table and leaves every byte as it was.
	FactionsManager::getInstance()->setFactionActive(m_field2, m_field1 != 0);
}

void SetFactionEnabledCommand::abort()
{
	// Switches the faction on whatever field 1 said and whatever its state was before enter.
	FactionsManager::getInstance()->setFactionActive(m_field2, true);
}

void DespawnObjectCommand::enter()
{
	LevelObject* found = object(m_field1);
	// Set before the check, so a failed lookup leaves the script with no subject instead of an
	// older one.
	script->setSubject(found);
	if (found == nullptr)
	{
		missing("object", m_field1.text);
		return;
	}
	found->despawn();
}

void DespawnObjectCommand::abort()
{
	// Brings back the object that enter took out; a name that no longer resolves is passed over in
	// silence.
	if (LevelObject* found = object(m_field1))
		found->spawn();
}

// Puts an object at a marker with the marker's position, rotation and place on the navigation
// mesh. Both names and the marker's position are checked before anything is changed, so bad input
// leaves the object where it was, though the subject is already set.
void PlaceObjectAtMarkerCommand::enter()
{
	LevelObject* placed = object(m_field2);
	script->setSubject(placed);
	LevelObject* marker = object(m_field1);
	if (placed == nullptr || marker == nullptr)
	{
		missing("object", placed == nullptr ? m_field2.text : m_field1.text);
		return;
	}
	if (!placeable(*marker, kOpcode, !m_missLogged))
	{
		m_missLogged = true;
		return;
	}
	// An object the player kept is taken back out of the world before it goes to the marker.
	if (placed->isEnabled() && (placed->getFlags() & kKeepFlag) != 0)
		placed->despawn();
	// With the bit cleared, level-group removal can take the object again.
	placed->setFlags(static_cast<std::uint16_t>(placed->getFlags() & ~kKeepFlag));
	placed->spawn();
	const vector3df at = marker->getPosition();
	placed->setRotation(marker->getRotation());
	placed->setPosition(at);
	if (PhysicAttributes* physics = placed->getPhysicAttributes())
	{
		// The marker's navigation group and triangle are taken over together with its point, so
		// the physics state refers to the place the object was just moved to.
		const float point[3] = {at.X, at.Y, at.Z};
		physics->setNavTriangle(static_cast<std::int16_t>(marker->getNavGroup()), marker->getNavTriangle(), point);
	}
	if (Character* character = scriptactor::asCharacter(placed))
		character->placementFlag = m_field3;
}

void PlaceObjectAtMarkerCommand::abort()
{
	LevelObject* placed = object(m_field2);
	if (placed == nullptr)
		return;
	const Player* player = Player::currentPlayer;
	// A living vehicle that the player sits in is spared; anything else, a destroyed vehicle
	// included, is despawned.
	if (placed->isVehicle() && !placed->isDead() && player != nullptr && player->isSeated() &&
		player->getVehicle() == placed)
	{
		// The player drives off in it: it stays in the world, and the next placement takes it back.
		placed->setFlags(static_cast<std::uint16_t>(placed->getFlags() | kKeepFlag));
		return;
	}
	placed->despawn();
	if (Character* character = scriptactor::asCharacter(placed))
		character->placementFlag = 0;
}

// Moves an object to a destination in one of three ways: an NPC is seated in a destination
// vehicle, a character already close by just turns, and everything else is synced to the
// destination. A character is first freed from its current vehicle and pose, so that the old seat
// does not carry over into the new place.
void TeleportCharacterCommand::enter()
{
	LevelObject* mover = object(m_field2);
	script->setSubject(mover);
	LevelObject* destination = object(m_field1);
	if (mover == nullptr || destination == nullptr)
	{
		missing("object", mover == nullptr ? m_field2.text : m_field1.text);
		return;
	}
	if (!placeable(*destination, kOpcode, !m_missLogged))
	{
		m_missLogged = true;
		return;
	}
	Character* character = scriptactor::asCharacter(mover);
	Vehicle* ride = scriptactor::asVehicle(destination);
	if (character != nullptr)
	{
		// Already sitting in the destination vehicle: taking the character out and putting it back
		// is avoided, and just its destination object is dropped.
		if (ride != nullptr && currentVehicleOf(*character) == ride)
		{
			character->setDestinationObject(nullptr);
			return;
		}
		character->resetModelPose();
		// The exit comes before the physics reset and before the seated field is cleared, while
		// the character still counts as seated.
		if (character->isSeatedInVehicle())
			character->exitVehicleAtOnce(character->isDriving());
		if (PhysicAttributes* physics = character->getPhysicAttributes())
			physics->resetState();
		character->seated = 0;
	}
	if (character != nullptr && mover->getCategory() == kNpcCategory && ride != nullptr)
		character->enterVehicle(ride);
	else
	{
		const vector3df from = mover->getPosition();
		const vector3df to = destination->getPosition();
		const float dx = to.X - from.X;
		const float dy = to.Y - from.Y;
		// Height is ignored and the limit is inclusive: offsets of 12 and 16 give 144 + 256 = 400,
		// which equals 20 squared, so the character turns on the spot. A seated or dead character
		// is moved instead.
		if (character != nullptr && dx * dx + dy * dy <= kTurnOnlyDistance * kTurnOnlyDistance &&
			!character->isSeatedInVehicle() && !character->isDead())
		{
			// The direction is negated, so the character ends up facing against the way the
			// destination faces.
			character->setFaceDirection(-destination->getDirection());
			character->startScriptedAnimation141(kTurnFactor);
		}
		else
		{
			Player* player = Player::ofCharacter(mover);
			// Applies to the current player's own character: the player's vehicle is brought near
			// the destination as well, so it is not left behind.
			if (player != nullptr && character == scriptactor::playerCharacter() && player->playerVehicle != nullptr)
				player->placeRentedVehicleNear(to, 0);
			mover->syncFrom(destination);
		}
	}
	if (character == nullptr)
		return;
	// Drops any earlier destination object, so the character does not set off from its new place
	// towards an old goal.
	character->setDestinationObject(nullptr);
	if (mover->getCategory() == kPlayerCategory && character->weaponType() == kDroppedWeaponType)
	{
		// The unarmed slot is selected first, so the character is no longer holding the weapon
		// when it is taken from the ammo store.
		character->selectWeapon(kUnarmedSlot);
		if (Player* player = Player::ofCharacter(mover))
			WeaponManager::removeWeapon(kDroppedWeaponType, player->getAmmoStore());
	}
}

void TeleportCharacterCommand::skip()
{
	Character* character = scriptactor::asCharacter(object(m_field2));
	// Without a pending turn there is nothing to cut short, so the character keeps its animation
	// and facing.
	if (character == nullptr || character->facePending == 0)
		return;
	character->playAnimation(kStandAnimation, 1.0f, 0, kStandLayer, kStandBlendMs);
	character->faceMoveDirection(true);
}

void SetObjectKeepFlagCommand::enter()
{
	LevelObject* found = object(m_field1);
	script->setSubject(found);
	if (found == nullptr)
	{
		missing("object", m_field1.text);
		return;
	}
	// Guards the object against level-group removal; PlaceObjectAtMarkerCommand clears the bit at
	// the next placement.
	found->setFlags(static_cast<std::uint16_t>(found->getFlags() | kKeepFlag));
}

void SetBehaviorCommand::enter()
{
	Character* target = actorOf(object(m_field2));
	if (target == nullptr)
	{
		missing("character or driven vehicle", m_field2.text);
		return;
	}
	const BehaviorManager* bank = BehaviorManager::getInstance();
	// The index must lie from 0 to the count minus 1, and without a behaviour bank no index is
	// valid.
	if (bank == nullptr || m_field1 < 0 || m_field1 >= bank->getCount())
	{
		if (firstMiss())
			lumora::os::Printer::logf(lumora::ELL_WARNING, "script command 108: behaviour %d is not in the bank; nothing set",
									  m_field1);
		return;
	}
	// Kept before the root behaviour is replaced, because abort needs it to put the old one back.
	m_previousBehavior = target->getRootBehaviour();
	target->setRootBehaviour(bank->getBehavior(m_field1));
}

void SetBehaviorCommand::abort()
{
	if (Character* target = actorOf(object(m_field2)))
		target->setRootBehaviour(m_previousBehavior);
}

void ResetObjectCommand::enter()
{
	if (LevelObject* found = object(m_field1))
		found->onEvent(kHaltEvent);
	else
		missing("object", m_field1.text);
}

void SetDestinationFromGridCommand::enter()
{
	LevelObject* found = object(m_field1);
	Character* character = scriptactor::asCharacter(found);
	if (character == nullptr)
	{
		missing("character", m_field1.text);
		return;
	}
	// A character that already has a destination keeps it, and one outside the NPC category is
	// passed over without a log line.
	if (found->getCategory() == kNpcCategory && character->hasDestination == 0)
		character->setDestinationFromGrid();
}

// Draws one random point from each navigation kind around the character and sends it to the
// nearest of them. The choice is therefore random within a kind but favours short walks between
// kinds.
void SetRandomNavDestinationCommand::enter()
{
	LevelObject* found = object(m_field1);
	Character* character = scriptactor::asCharacter(found);
	if (character == nullptr || found->getCategory() != kNpcCategory)
	{
		missing("pedestrian", m_field1.text);
		return;
	}
	const vector3df at = character->getPosition();
	const float centre[3] = {at.X, at.Y, at.Z};
	NavMesh& mesh = PhysicAttributes::navMesh();
	bool haveNearest = false;
	float best = 0.0f;
	vector3df nearest;
	for (int kind = 0; kind < kNavKindCount; ++kind)
	{
		const int group = mesh.groupOfKind(kind);
		// A negative group means the mesh has none of this kind, so the next kind is tried.
		if (group < 0)
			continue;
		float point[3] = {0.0f, 0.0f, 0.0f};
		std::uint16_t triangle = 0;
		if (!mesh.randomNavPoint(point, group, &triangle, centre, 0.0f, 0.0f))
			continue;
		const float dx = point[0] - at.X;
		const float dy = point[1] - at.Y;
		const float dz = point[2] - at.Z;
		// Squared distances are enough for a comparison: of 900, 400 and 2500 the point with 400
		// is kept.
		const float d = dx * dx + dy * dy + dz * dz;
		// The flag lets the first point in; best starts at 0, and no squared distance is below
		// that.
		if (!haveNearest || d < best)
		{
			haveNearest = true;
			best = d;
			nearest = vector3df(point[0], point[1], point[2]);
		}
	}
	// When no kind gave a point, the character's present destination stays.
	if (haveNearest)
		character->setDestination(nearest, kNavArrival);
}

void SetObjectMarkerCommand::enter()
{
	LevelObject* found = object(m_field3);
	if (found == nullptr)
	{
		missing("object", m_field3.text);
		return;
	}
	// An object that already has a highlight node is not marked a second time, which also leaves a
	// highlight set by another command in place.
	if (m_field1 != 0 && found->getHighlightNode() == nullptr)
	{
		found->setHighlight(kMarkHighlight);
		if (Character* character = scriptactor::asCharacter(found); character != nullptr &&
			found->getCategory() == kNpcCategory)
		{
			// A character inside a vehicle has the vehicle highlighted too, provided the vehicle
			// has a doors slot.
			Vehicle* ride = scriptactor::asVehicle(currentVehicleOf(*character));
			if (ride != nullptr && ride->hasDoorsSlot())
				ride->setHighlight(kMarkHighlight);
		}
		if (CHudManager* hud = CHudManager::getInstance())
			hud->setMinimapBlip(found, true, kMarkBlipKind);
	}
	// Done with or without a visible mark: this is the list that WaitTrackedObjectsLostCommand
	// waits on and finally clears.
	StoryManager::getInstance()->addWatched(found, m_field2);
}

void SetObjectMarkerCommand::abort()
{
	LevelObject* found = object(m_field3);
	if (found == nullptr)
		return;
	// Takes the marks off when field 1 asked for them; the watched entry goes in either case.
	if (m_field1 != 0)
	{
		found->setHighlight(-1);
		if (CHudManager* hud = CHudManager::getInstance())
			hud->setMinimapBlip(found, false, 0);
	}
	StoryManager::getInstance()->removeWatched(found);
}

void ProtectObjectCommand::enter()
{
	if (LevelObject* found = object(m_field2))
		StoryManager::getInstance()->addProtected(found, m_field1);
	else
		missing("object", m_field2.text);
}

void ProtectObjectCommand::abort()
{
	if (LevelObject* found = object(m_field2))
		StoryManager::getInstance()->removeProtected(found);
}

void EnableCollisionCommand::enter()
{
	// The counterpart of DisableCollisionCommand, which switches the character's collision off
	// until this restores its filter.
	if (Character* self = character(m_field1))
		self->restoreCollisionFilter();
}

void DisableCollisionCommand::enter()
{
	if (Character* self = character(m_field1))
		self->disableCollision();
}

void DamageObjectCommand::enter()
{
	if (LevelObject* found = object(m_field3))
		found->applyDamage(m_field1, m_field2, nullptr);
	else
		missing("object", m_field3.text);
}

// Gives a path to a character, or to the driver of a vehicle, spawning a driver when the seat is
// empty. An empty path name is valid input and clears the path.
void AssignPathCommand::enter()
{
	LevelObject* found = object(m_field3);
	// Filled again just for a character named directly. For a vehicle it stays null, so abort does
	// nothing to the driver.
	m_character = nullptr;
	Character* actor = scriptactor::asCharacter(found);
	if (actor != nullptr)
		m_character = actor;
	else if (Vehicle* vehicle = scriptactor::asVehicle(found))
	{
		actor = scriptactor::driverOf(vehicle);
		if (actor == nullptr)
		{
			GameObjectManager* objects = GameObjectManager::getInstance();
			actor = scriptactor::asCharacter(objects != nullptr ? objects->spawnDriver(vehicle, -1) : nullptr);
		}
		// Happens before the driver check, so the vehicle is snapped to the road even when no
		// driver could be made.
		vehicle->snapToRoad();
		if (actor == nullptr)
		{
			missing("vehicle with a driver", m_field3.text);
			return;
		}
		actor->setEscortObject(vehicle);
	}
	if (actor == nullptr)
	{
		missing("character or vehicle", m_field3.text);
		return;
	}
	auto* path = m_field2.length > 0 ? dynamic_cast<Path*>(object(m_field2)) : nullptr;
	// A path name that does not resolve to a Path is reported, and the actor then loses its path,
	// as with an empty name.
	if (m_field2.length > 0 && path == nullptr && firstMiss())
		scriptactor::logMissing(kOpcode, "path", m_field2.text);
	if (path != nullptr)
		actor->setPath(path, m_field1 != 0, 0);
	else
		actor->clearPath();
	// Any earlier destination object is dropped, whether a path was set or cleared.
	actor->setDestinationObject(nullptr);
}

void AssignPathCommand::skip()
{
	Character* self = scriptactor::asCharacter(object(m_field3));
	// Limited to the player's character; others keep their path when the script is skipped.
	if (self == nullptr || self != scriptactor::playerCharacter())
		return;
	self->clearPath();
	self->setDestinationObject(nullptr);
}

void AssignPathCommand::abort()
{
	if (m_character == nullptr)
		return;
	m_character->clearPath();
	m_character->setDestinationObject(nullptr);
}

void MakeCurrentPlayerCommand::enter()
{
	Player* player = Player::ofCharacter(object(m_field1));
	if (player != nullptr)
		player->makeCurrent();
	else
		missing("player's character", m_field1.text);
}

void StorePlayerPositionCommand::enter()
{
	if (Player* player = Player::currentPlayer)
		player->storePosition();
}

void RestorePlayerPositionCommand::enter()
{
	if (Player* player = Player::currentPlayer)
		player->restorePosition();
}

void AttachNodeCommand::enter()
{
	Character* self = character(m_field2);
	if (self == nullptr)
		return;
	PropTable& props = ScriptManager::getInstance()->getPropTable();
	// In a table of 10 props the last valid number is 9.
	if (m_field1 >= props.getCount())
	{
		// Past the table: what the character holds stays as it is.
		if (firstMiss())
			lumora::os::Printer::logf(lumora::ELL_WARNING, "script command 126: prop %d is not in the table of %d; nothing done",
									  m_field1, props.getCount());
		return;
	}
	props.attach(*self, m_field1);
}

void AttachNodeCommand::abort()
{
	if (Character* self = scriptactor::asCharacter(object(m_field2)))
		PropTable::detach(*self);
}

// Field 2 names the role and field 1 the object to fill it. All roles but "Subject" are set on the
// script's present subject, and a role name not listed here changes nothing.
void SetRoleCommand::enter()
{
	LevelObject* found = object(m_field1);
	// Handled first because it needs no subject: it is how one gets set, and an unknown name
	// clears it.
	if (named(m_field2, "Subject"))
	{
		script->setSubject(found);
		return;
	}
	LevelObject* subject = script->getSubject();
	if (subject == nullptr)
		return;
	Character* self = scriptactor::asCharacter(subject);
	// "Cover" under "Destination" is the home rule, whatever object the name might give.
	const bool cover = named(m_field2, "Cover") || (named(m_field2, "Destination") && named(m_field1, "Cover"));
	if (cover)
	{
		// Sends the character to its own home marker, with 31 as the radius; a marker without a
		// finite position is ignored.
		if (self != nullptr && finite(self->homeMarker.getPosition()))
			self->setDestination(self->homeMarker.getPosition(), kCoverRadius);
		return;
	}
	// An unresolved name arrives here as null and is passed on to the setter, so the earlier
	// object is not kept by this code.
	if (named(m_field2, "Source"))
		subject->setGoalObject(found);
	else if (named(m_field2, "Destination") || named(m_field2, "GuardZone"))
		subject->setDestinationObject(found);
	else if (named(m_field2, "Target"))
		subject->setAssignedTarget(found);
	else if (named(m_field2, "AttackTarget"))
	{
		if (self != nullptr)
			self->target = found;
	}
	else if (named(m_field2, "Vehicle"))
	{
		// Naming a character means the vehicle that character has, which may be null; any other
		// object is used itself.
		Character* owner = scriptactor::asCharacter(found);
		subject->setVehicleTarget(owner != nullptr ? owner->getVehicle() : found);
	}
}

void SetCharacterGlobalModeCommand::enter()
{
	Character::setCharacterGlobalMode(m_field1);
}

void SetScriptedCharacterCommand::enter()
{
	// With field 1 at zero this passes null, just as abort does.
	Character::setScriptedCharacter(m_field1 != 0 ? character(m_field2) : nullptr);
}

void SetScriptedCharacterCommand::abort()
{
	Character::setScriptedCharacter(nullptr);
}

// Stores each factory under its command's opcode; a command added above is not created from the
// table until it has an entry too.
void fillWorldObjectsCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SpawnPickupCommand::kOpcode] = &createScriptCommand<SpawnPickupCommand>;
	table[RemoveAllPickupsCommand::kOpcode] = &createScriptCommand<RemoveAllPickupsCommand>;
	table[SetFactionEnabledCommand::kOpcode] = &createScriptCommand<SetFactionEnabledCommand>;
	table[DespawnObjectCommand::kOpcode] = &createScriptCommand<DespawnObjectCommand>;
	table[PlaceObjectAtMarkerCommand::kOpcode] = &createScriptCommand<PlaceObjectAtMarkerCommand>;
	table[TeleportCharacterCommand::kOpcode] = &createScriptCommand<TeleportCharacterCommand>;
	table[SetObjectKeepFlagCommand::kOpcode] = &createScriptCommand<SetObjectKeepFlagCommand>;
	table[SetBehaviorCommand::kOpcode] = &createScriptCommand<SetBehaviorCommand>;
	table[ResetObjectCommand::kOpcode] = &createScriptCommand<ResetObjectCommand>;
	table[SetDestinationFromGridCommand::kOpcode] = &createScriptCommand<SetDestinationFromGridCommand>;
	table[SetRandomNavDestinationCommand::kOpcode] = &createScriptCommand<SetRandomNavDestinationCommand>;
	table[SetObjectMarkerCommand::kOpcode] = &createScriptCommand<SetObjectMarkerCommand>;
	table[ProtectObjectCommand::kOpcode] = &createScriptCommand<ProtectObjectCommand>;
	table[EnableCollisionCommand::kOpcode] = &createScriptCommand<EnableCollisionCommand>;
	table[DisableCollisionCommand::kOpcode] = &createScriptCommand<DisableCollisionCommand>;
	table[DamageObjectCommand::kOpcode] = &createScriptCommand<DamageObjectCommand>;
	table[AssignPathCommand::kOpcode] = &createScriptCommand<AssignPathCommand>;
	table[MakeCurrentPlayerCommand::kOpcode] = &createScriptCommand<MakeCurrentPlayerCommand>;
	table[StorePlayerPositionCommand::kOpcode] = &createScriptCommand<StorePlayerPositionCommand>;
	table[RestorePlayerPositionCommand::kOpcode] = &createScriptCommand<RestorePlayerPositionCommand>;
	table[AttachNodeCommand::kOpcode] = &createScriptCommand<AttachNodeCommand>;
	table[SetRoleCommand::kOpcode] = &createScriptCommand<SetRoleCommand>;
	table[SetCharacterGlobalModeCommand::kOpcode] = &createScriptCommand<SetCharacterGlobalModeCommand>;
	table[SetScriptedCharacterCommand::kOpcode] = &createScriptCommand<SetScriptedCharacterCommand>;
}
