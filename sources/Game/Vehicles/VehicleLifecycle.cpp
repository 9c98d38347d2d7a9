// A vehicle entering play (enable, spawn), leaving it (disable, despawn), its reset, the links
// other objects drop when it goes, and its destruction.
#include "Game/Vehicles/Vehicle.h"

#include <physics/Box2D.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "IO/Audio/CarSounds.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclelifecycle
{
constexpr std::uint16_t kOutOfPlayMark = 0x80;
constexpr std::int32_t kWreckStart = -5000;
constexpr int kNonPlayerCategory = 8;
constexpr float kCameraBlend = 0.3f;

//! Takes a character out of play as the vehicle leaves: marked, posed afresh and removed. A
//! player's character stays: the player is never removed with a vehicle.
void takeOutOfPlay(LevelObject* character)
{
	if (character == nullptr || Player::ofCharacter(character) != nullptr)
		return;
	character->setFlags(static_cast<std::uint16_t>(character->getFlags() | kOutOfPlayMark));
	if (auto* figure = dynamic_cast<Character*>(character))
		figure->resetModelPose();
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		objects->removeObject(character);
}
} // namespace vehiclelifecycle

void Vehicle::enable()
{
	using namespace vehiclelifecycle;
	if (hasPooledModel() && sceneNode == nullptr)
		loadSceneNode(0, nullptr);
	enteredByPlayer = 0;
	flags |= kFlagActive;
	LevelObject::enable();
	resetState();
	if (sceneNode != nullptr)
		sceneNode->setVisible(true);
	syncPhysicsToNode();
	if (shadowNode != nullptr)
		shadowNode->setVisible(true);
	flags |= kFlagVulnerable;
	randomizeBodyPaint(true);
	vehicleFlags &= ~kDriveReverse;
}

void Vehicle::spawn()
{
	using namespace vehiclelifecycle;
	const bool wasEnabled = isEnabled();
	LevelObject::spawn();
	vehicleFlags &= ~kCatchUp;
	if (!wasEnabled)
	{
		resetState();
		if (shadowNode != nullptr)
			shadowNode->setVisible(true);
		flags |= kFlagVulnerable;
	}
	restore(false);
	enteredByPlayer = 0;
}

void Vehicle::resetState()
{
	if (body == nullptr)
		createPhysics();
	for (int i = 0; i < wheelCount && wheels != nullptr; ++i)
		wheels[i].grounded = 0;
	steerInput2 = 0.0f;
	collisionHold = 0;
	contactFlags = 0;
	contactReaction = 0;
	fireSoundPlaying = 0;
	burnTime = 0;
	speed = 0.0f;
	if ((vehicleFlags & kSpeedLimit) == 0)
		cruiseSpeed = maxSpeed;
	restore(false);
	firstEngineFrame = 1;
	inWater = 0;
	randomizeBodyPaint(false);
	assignedCharacter = nullptr;
}

void Vehicle::disable()
{
	using namespace vehiclelifecycle;
	LevelObject* const aboardDriver = getDriver();
	releaseCharacterLinks();
	LevelObject::disable();
	wreckTimer = kWreckStart;
	flags &= static_cast<std::uint16_t>(~kFlagRemoveRequest);
	stopLoopSound();
	restore(false);
	onEvent(0);
	destroyPhysics();
	stopEngineSound(true);
	// A computer driver's wheels keep their trails while in play; out of play they go back.
	releaseSkidTrails();
	linkedVehicle = nullptr;
	// The people aboard leave play with the vehicle: the driver first (destroyPhysics let go of it).
	LevelObject* const seated = aboardDriver;
	takeOutOfPlay(seated);
	const std::vector<Character*> aboard = occupants;
	occupants.clear();
	for (Character* occupant : aboard)
		takeOutOfPlay(occupant);
	if (hasPooledModel())
		releaseSceneNode();
	else if (sceneNode != nullptr)
		sceneNode->setVisible(false);
}

void Vehicle::despawn()
{
	using namespace vehiclelifecycle;
	if (!isEnabled())
		return;
	if ((vehicleFlags & kMissionMarker) != 0)
		setMissionMarker(false);
	Player* player = Player::currentPlayer;
	LevelObject* playerCharacter = player != nullptr ? player->getCharacter() : nullptr;
	if (player != nullptr && player->sitsInVehicle() && player->getCurrentVehicle() == this)
	{
		// The player is taken out: the camera goes back to the character on foot.
		if (CameraManager* cameras = CameraManager::getInstance())
			cameras->setMode(0, playerCharacter, kCameraBlend, 0);
		if (auto* figure = dynamic_cast<Character*>(playerCharacter))
			figure->setVehicle(nullptr);
		player->currentVehicle = nullptr;
	}
	LevelObject* const seated = getDriver();
	releaseCharacterLinks();
	stopLoopSound();
	stopEngineSound(true);
	restore(false);
	onEvent(0);
	destroyPhysics();
	// A computer driver without a name goes with the vehicle; a named one who is a player (the
	// main player while another is current) is told to leave it.
	if (seated != nullptr && seated != playerCharacter)
	{
		if (seated->getName() == nullptr)
			takeOutOfPlay(seated);
		else if (Player* owner = Player::ofCharacter(seated))
			owner->leaveVehicle(true);
	}
	linkedVehicle = nullptr;
	LevelObject::despawn();
}

void Vehicle::releaseReferences()
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr;
		 object = GameObjectManager::getNext(object))
	{
		if (object->getCategory() == vehiclelifecycle::kNonPlayerCategory)
		{
			if (auto* character = dynamic_cast<Character*>(object))
			{
				if (character->vehicleTarget == this)
					character->vehicleTarget = nullptr;
				if (character->ownVehicle == this)
					character->ownVehicle = nullptr;
				if (character->getVehicle() == this)
					character->setVehicle(nullptr);
				if (character->getDestinationObject() == this)
					character->setDestinationObject(nullptr);
			}
		}
		else if (auto* other = dynamic_cast<Vehicle*>(object); other != nullptr && other->linkedVehicle == this)
			other->linkedVehicle = nullptr;
	}
}

Vehicle::~Vehicle()
{
	using namespace vehiclelifecycle;
	stopEngineSound(true);
	stopLoopSound();
	if ((vehicleFlags & kPlayerMarker) != 0)
		setPlayerVehicleMarker(false);
	if (Player* player = Player::currentPlayer)
	{
		if (player->currentVehicle == this)
			player->currentVehicle = nullptr;
		if (player->getTarget() == this)
			player->setTarget(nullptr);
		if (player->playerVehicle == this)
			player->setRentedVehicle(nullptr);
		if (player->vehicleToEnter == this)
			player->vehicleToEnter = nullptr;
		if (player->linkedVehicle == this)
			player->setLinkedVehicle(nullptr);
	}
	if (body != nullptr)
	{
		// As in destroyPhysics: the destruction listener reads the record while the body goes.
		auto* record = static_cast<PhysicsBodyData*>(body->GetUserData());
		if (physics::b2World* world = PhysicAttributes::world())
			world->DestroyBody(body);
		delete record;
		body = nullptr;
	}
	setPhysicAttributes(nullptr);
	if (EventDispatcher* events = EventDispatcher::getInstance())
		events->sendEvent(VehicleDestroyedEvent(this));
	delete carSounds;
	carSounds = nullptr;
	delete carSoundsInput;
	carSoundsInput = nullptr;
}

void Vehicle::onActivate()
{
	resetState();
}
