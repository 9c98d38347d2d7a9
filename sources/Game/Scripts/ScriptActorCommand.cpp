#include "Game/Scripts/ScriptActorCommand.h"

#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/Player.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Scripts/ScriptManager.h"
#include "lumora/os/Printer.h"

namespace scriptactor
{
Character* asCharacter(LevelObject* object)
{
	if (object == nullptr || !LevelObject::isCharacterCategory(object->getCategory()))
		return nullptr;
	return dynamic_cast<Character*>(object);
}

Vehicle* asVehicle(LevelObject* object)
{
	if (object == nullptr || !object->isVehicle())
		return nullptr;
	return dynamic_cast<Vehicle*>(object);
}

Character* driverOf(Vehicle* vehicle)
{
	return vehicle != nullptr ? asCharacter(vehicle->getDriver()) : nullptr;
}

Character* playerCharacter()
{
	Player* player = Player::currentPlayer;
	return player != nullptr ? asCharacter(player->getCharacter()) : nullptr;
}

void sendEvent(LevelObject* object, int id, int value)
{
	if (object != nullptr)
		object->setProperty(id, value);
}

bool inCinematic()
{
	const ScriptManager* manager = ScriptManager::getInstance();
	return manager != nullptr && manager->isInCinematic();
}

void logMissing(int opcode, const char* kind, const char* name)
{
	lumora::os::Printer::logf(lumora::ELL_WARNING, "script command %d: \"%s\" is no %s; nothing done", opcode,
							  name != nullptr ? name : "", kind);
}
} // namespace scriptactor
