/*
 * Gives the input modes their shared helpers: the debug key switch, the character to act on, and
 * spawning next to the player.
 */
#include "Game/ControlHandlers/InputMode.h"

#include "Game/ControlHandlers/InputModeManager.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnManager.h"

namespace
{
constexpr int kMarkProperty = 70;
}

bool InputMode::debugKeys()
{
	return InputModeManager::getInstance().hasDebugKeys();
}

Character* InputMode::playerCharacter()
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return nullptr;
	Character* character = dynamic_cast<Character*>(player->getCharacter());
	// Falls back to the player object, so null means only that there is no current player.
	return character != nullptr ? character : player;
}

LevelObject* InputMode::spawnAtPlayer(int metatype, bool marked)
{
	// Recorded before the attempt, so it also holds a request that spawned nothing.
	lastSpawnRequest = metatype;
	SpawnManager* spawns = SpawnManager::getInstance();
	LevelObject* object = spawns != nullptr ? spawns->spawnObjectAtPlayer(metatype) : nullptr;
	if (object != nullptr && marked)
		object->setProperty(kMarkProperty, 1);
	return object;
}
