/*
 * Turns the names used in script commands into objects in two stages. resolveScriptObject compares
 * the name with the role words, which it answers from the script's subject or the current player,
 * and passes the rest to ScriptManager::findObjectByName. That lookup, which also works without a
 * script, searches the world first and the players' own names last.
 */
#include "Game/Scripts/ScriptObjectNames.h"

#include <cstring>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/GameObjectManager.h"

namespace
{
bool same(const char* name, const char* word)
{
	return std::strcmp(name, word) == 0;
}

LevelObject* characterOf(const Player* player)
{
	return player != nullptr ? player->getCharacter() : nullptr;
}

bool namedAs(const Player* player, const char* name)
{
	return player != nullptr && player->getName() != nullptr && same(player->getName(), name);
}

//! The subject as a character, or null when it is none.
Character* asCharacter(LevelObject* object)
{
	if (object == nullptr || !LevelObject::isCharacterCategory(object->getCategory()))
		return nullptr;
	return dynamic_cast<Character*>(object);
}

//! The character the subject follows (its follow target, not its attack target), or null.
Character* followedCharacter(LevelObject* subject)
{
	const Character* character = asCharacter(subject);
	return character != nullptr ? asCharacter(character->anchorObject) : nullptr;
}

// An assigned target wins over the character's own one, so the fallback is read only when no role
// target is set; it also needs the subject to be a character.
LevelObject* targetOf(LevelObject* subject)
{
	if (subject == nullptr)
		return nullptr;
	if (LevelObject* role = subject->getAssignedTarget())
		return role;
	const Character* character = asCharacter(subject);
	return character != nullptr ? character->target : nullptr;
}

LevelObject* followedVehicleOf(LevelObject* subject)
{
	Character* followed = followedCharacter(subject);
	// Only a followed character with the driver flag counts; following a passenger gives null even
	// though that passenger has a vehicle.
	if (followed == nullptr || (followed->flags & Character::kDriverFlag) == 0)
		return nullptr;
	return followed->getVehicle();
}
} // namespace

LevelObject* resolveScriptObject(const Script* script, const char* name)
{
	if (name == nullptr)
		return nullptr;
	LevelObject* subject = script != nullptr ? script->getSubject() : nullptr;
	if (same(name, "Player"))
		return characterOf(Player::currentPlayer);
	// Answered here rather than passed on, so a world object with this name cannot be reached
	// through a script.
	if (same(name, "Null"))
		return nullptr;
	if (same(name, "Subject"))
		return subject;
	if (same(name, "Source"))
		return subject != nullptr ? subject->getGoalObject() : nullptr;
	if (same(name, "Destination"))
		return subject != nullptr ? subject->getDestinationObject() : nullptr;
	if (same(name, "GuardZone"))
	{
		Character* character = asCharacter(subject);
		// The marker is a member of the character, so the pointer is valid only as long as that
		// character exists.
		return character != nullptr ? &character->homeMarker : nullptr;
	}
	// Recognised but without an object: returning here keeps the word from reaching the world
	// lookup.
	if (same(name, "Cover"))
		return nullptr;
	if (same(name, "Target"))
		return targetOf(subject);
	if (same(name, "Vehicle"))
		return subject != nullptr ? subject->getVehicleTarget() : nullptr;
	if (same(name, "FollowTargetVehicle"))
		return followedVehicleOf(subject);
	if (same(name, "FollowTargetTarget"))
	{
		const Character* followed = followedCharacter(subject);
		return followed != nullptr ? followed->target : nullptr;
	}
	if (same(name, "Teleport"))
		return Player::currentPlayer != nullptr ? Player::currentPlayer->getTransferTarget() : nullptr;
	return ScriptManager::findObjectByName(name);
}

// "Me" gives null here because it has no meaning without a script, and resolveScriptObject does
// not treat it as a role either. "Player" is tested again for callers that come here directly.
LevelObject* ScriptManager::findObjectByName(const char* name)
{
	if (name == nullptr || same(name, "Me"))
		return nullptr;
	if (same(name, "Player"))
		return characterOf(Player::currentPlayer);
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		if (LevelObject* found = objects->findObjectByName(name, false))
			return found;
	// World objects have priority, so a player's name matters only when no object answers to it.
	// If both players carry the same name, the main player is returned.
	if (namedAs(Player::mainPlayer, name))
		return characterOf(Player::mainPlayer);
	if (namedAs(Player::currentPlayer, name))
		return characterOf(Player::currentPlayer);
	return nullptr;
}
