// The car's construction, its instance words, its model nodes and the pooled effects it hangs on
// them.
#include "Game/Kestrane/Vehicle/Car.h"

#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/Player.h"

Car::Car()
{
	hasDoors = 1;
	wheelCount = kWheelCount;
	// The base class works through this pointer, but the records live inside the car itself, so
	// they need no freeing.
	wheels = wheelRecords;
}

Car::~Car()
{
	// The wheel records are destroyed before the base destructor runs, so the pointer is cleared
	// here to keep the base from reaching dead records.
	wheels = nullptr;
}

const char* Car::signalLightFileFor(int metatype)
{
	(void)metatype;
	return nullptr;
}

bool Car::isDrivenByPlayer() const
{
	const LevelObject* driver = getDriver();
	const Player* player = Player::currentPlayer;
	// The driver may be the player object itself or the separate character it stands for; both
	// count.
	return driver != nullptr && player != nullptr &&
		(driver == static_cast<const Character*>(player) || driver == player->getCharacter());
}

bool Car::isDrivenByComputer() const
{
	// An empty car is driven by neither player nor computer.
	return getDriver() != nullptr && !isDrivenByPlayer();
}

lumora::scene::ISceneNode* Car::loadSceneNode(int count, InstanceWord** outData)
{
	// Zero means the caller has no count of its own, so the car's is used.
	return Vehicle::loadSceneNode(count != 0 ? count : kCarInstanceWords, outData);
}

void Car::releaseSceneNode()
{
	Vehicle::releaseSceneNode();
}

FReleaseInstanceData Car::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										   InstanceWord* data)
{
	return Vehicle::initInstanceData(resourceIndex, root, count, data);
}

void Car::update()
{
	Vehicle::update();
}

void Car::bindModelNodes() {}

void Car::loadExplosionAnimation()
{
	loadExplosionAnimationFile(kExplosionFile);
}

void Car::attachWheelSmoke() {}

void Car::releaseWheelEffects() {}
