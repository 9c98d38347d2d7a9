#include <cmath>
#include <cstdlib>
#include <vector>

#include "Game/World/Collectible.h"
#include "Game/World/CollectibleRegistry.h"
#include "Game/World/GameObjectManager.h"
#include "lumora/os/Printer.h"

// Pickups made at run time: drops of dying characters and of the money animation, and the script
// command's collectibles.
namespace collectibledrops
{
//! The script command's collectible types 0-16.
constexpr int kScriptMetatypes[Collectible::kScriptTypes] = {32, 7,   127, 28,  23,  175, 13,  11, 1,
															 95, 125, 160, 195, 246, 177, 198, 243};
constexpr float kScatterDistance = 30.0f;
constexpr float kScatterHeight = 75.0f;

//! The collectible made from the metatype, counted; null (with a log line) when the metatype makes
//! nothing or something else.
Collectible* make(GameObjectManager& manager, int metatype)
{
	LevelObject* object = manager.createFromMetatype(metatype);
	if (object == nullptr)
		return nullptr;
	auto* made = dynamic_cast<Collectible*>(object);
	if (made == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "metatype %d is not a collectible; no pickup", metatype);
		delete object;
		return nullptr;
	}
	manager.incrementTypeCount(made->getCountedCategory());
	// Many drops share a template's name: they go unnamed.
	made->setName(nullptr);
	return made;
}

//! A step of -1 to 1 in hundredths.
float scatterStep()
{
	return static_cast<float>(std::rand() % 201 - 100) * 0.01f;
}
} // namespace collectibledrops

int Collectible::pickupMetatype(int metatype, int dropValue)
{
	switch (metatype)
	{
	case 0:
		return 1;
	case 10:
		return 11;
	case 12:
	case 76:
		return 13;
	case kMoneyMetatype:
		return dropValue != 0 ? kMoneyDropMetatype : kMoneyMetatype;
	case kMoneyDropMetatype:
		return kMoneyMetatype;
	case 77:
	case 245:
		return 246;
	case 94:
		return 95;
	case 124:
		return 125;
	case 159:
		return 160;
	case 176:
		return 177;
	case 194:
		return 195;
	case 197:
		return 198;
	default:
		return metatype;
	}
}

Collectible* Collectible::dropPickup(int metatype, const lumora::core::vector3df& position, int dropValue, bool scatter)
{
	GameObjectManager* manager = GameObjectManager::getInstance();
	if (manager == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "pickup of metatype %d dropped outside a level; none", metatype);
		return nullptr;
	}
	Collectible* drop = collectibledrops::make(*manager, pickupMetatype(metatype, dropValue));
	if (drop == nullptr)
		return nullptr;
	lumora::core::vector3df at = position;
	if (scatter)
	{
		lumora::core::vector3df step(collectibledrops::scatterStep(), collectibledrops::scatterStep(), 0.0f);
		if (step.X != 0.0f || step.Y != 0.0f)
			step.normalize();
		at += step * collectibledrops::kScatterDistance;
		at.Z += collectibledrops::kScatterHeight;
	}
	drop->setPosition(at);
	if (dropValue != 0)
		drop->value = static_cast<std::int16_t>(dropValue < -32768 ? -32768 : (dropValue > 32767 ? 32767 : dropValue));
	drop->flags |= kFlagEnabled | kFlagOneShot;
	manager->addObject(drop, GameObjectManager::kAlwaysUpdated);
	drop->charge = drop->rechargeTime;
	drop->enable();
	return drop;
}

Collectible* Collectible::createForScript(int type, const lumora::core::vector3df& position)
{
	GameObjectManager* manager = GameObjectManager::getInstance();
	if (type < 0 || type >= kScriptTypes || manager == nullptr)
		return nullptr;
	Collectible* made = collectibledrops::make(*manager, collectibledrops::kScriptMetatypes[type]);
	if (made == nullptr)
		return nullptr;
	made->setPosition(position);
	made->flags |= kFlagEnabled;
	manager->addObject(made, GameObjectManager::kAlwaysUpdated);
	made->charge = made->rechargeTime;
	collectibleregistry::scripted().push_back(made);
	return made;
}

void Collectible::destroyAll()
{
	// Each one leaves the registry as it goes: work on a copy.
	const std::vector<Collectible*> made = collectibleregistry::scripted();
	GameObjectManager* manager = GameObjectManager::getInstance();
	for (Collectible* item : made)
	{
		item->releaseSceneNode();
		if (manager != nullptr)
			manager->destroyObject(item);
		else
			delete item;
	}
	collectibleregistry::scripted().clear();
}
