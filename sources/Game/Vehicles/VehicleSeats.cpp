// Seats, doors and occupants of a vehicle: who sits in it, the two doors played through their
// animators with their sounds, where a character stands to get in, and forgetting a character.
#include <cmath>
#include <string>

#include "Game/Achievements/Achievements.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/VehicleDamageSupport.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Trail/TrailManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/ObjectTypes.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/collada/CColladaSceneNodeAnimatorSet.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ITimelineController.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"
#include "physics/b2World.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehicleseats
{
constexpr int kDoorOpenSound = 285;
constexpr int kDoorShutSound = 284;
constexpr float kDoorRayRaise = 50.0f;
constexpr float kNoDoorPosition[3] = {-1.0f, -1.0f, -1.0f};

enum E_DOOR_CLIP
{
	EDC_OPEN,
	EDC_CLOSE,
	EDC_EXIT,
	EDC_COUNT
};
constexpr const char* kDoorClipNames[EDC_COUNT] = {"car_open_door", "car_close_door", "car_exit_car"};

const char* nameOf(const Vehicle& vehicle)
{
	return vehicle.getName() != nullptr ? vehicle.getName() : "";
}

lumora::collada::ISceneNodeAnimator* doorAnimatorOf(const Vehicle& vehicle, bool left)
{
	return left ? vehicle.leftDoorAnimator : vehicle.rightDoorAnimator;
}

lumora::scene::ITimelineController* doorTimelineOf(const Vehicle& vehicle, bool left)
{
	lumora::collada::ISceneNodeAnimator* animator = doorAnimatorOf(vehicle, left);
	return animator != nullptr ? animator->getTimelineCtrl() : nullptr;
}

const char* currentClipName(const lumora::scene::ITimelineController* timeline)
{
	if (timeline == nullptr)
		return nullptr;
	return timeline->getClipName(timeline->getCurrentClipIndex());
}

MiniMap* miniMap()
{
	return CHudManager::currentMiniMap();
}

void playDoorSound(int id, const float* position)
{
	if (SoundManager* sounds = SoundManager::getInstance())
		sounds->playSound(id, position, false, 1.0f, 0, false, 1.0f, nullptr);
}

//! The side's door is shut: closed, no longer closing nor asked to open.
void shutDoor(Vehicle& vehicle, bool left)
{
	(left ? vehicle.leftDoorClosed : vehicle.rightDoorClosed) = 1;
	(left ? vehicle.leftDoorClosing : vehicle.rightDoorClosing) = 0;
	(left ? vehicle.leftDoorOpenRequested : vehicle.rightDoorOpenRequested) = 0;
	vehicle.onDoorShut();
}

//! The finished side's closed, closing and open-requested bytes as the clip that ended says.
void endDoorClip(Vehicle& vehicle, bool left)
{
	const char* clip = currentClipName(doorTimelineOf(vehicle, left));
	if (clip == nullptr)
		return;
	const std::string name = clip;
	if (name == kDoorClipNames[EDC_CLOSE] || name == kDoorClipNames[EDC_EXIT])
		shutDoor(vehicle, left);
	else if (name == kDoorClipNames[EDC_OPEN])
		(left ? vehicle.leftDoorClosed : vehicle.rightDoorClosed) = 0;
}

//! The door timelines' end callback: the side is the one whose timeline finished.
void onDoorTimelineEnd(lumora::scene::ITimelineController* timeline, void* data)
{
	// A pooled model's animators go on to other vehicles: none of them keeps this one.
	if (timeline != nullptr)
		timeline->setCallback(nullptr, nullptr);
	auto* vehicle = static_cast<Vehicle*>(data);
	if (vehicle == nullptr || vehicle->leftDoorAnimator == nullptr || vehicle->rightDoorAnimator == nullptr)
		return;
	endDoorClip(*vehicle, timeline == doorTimelineOf(*vehicle, true));
}

//! The clip's index on the side's animator; -1 (one log line per side and clip) without it.
int doorClipIndex(Vehicle& vehicle, bool left, int clip)
{
	const lumora::scene::ITimelineController* timeline = doorTimelineOf(vehicle, left);
	const int index = timeline != nullptr ? timeline->getClipIndex(kDoorClipNames[clip]) : -1;
	if (index >= 0)
		return index;
	const std::uint8_t bit = static_cast<std::uint8_t>(1u << ((left ? 0 : EDC_COUNT) + clip));
	if ((vehicle.doorClipsLogged & bit) == 0)
	{
		vehicle.doorClipsLogged = static_cast<std::uint8_t>(vehicle.doorClipsLogged | bit);
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: door file %s has no clip \"%s\"; the door stays shut",
								  nameOf(vehicle), (left ? vehicle.leftDoorAnimFile : vehicle.rightDoorAnimFile).c_str(),
								  kDoorClipNames[clip]);
	}
	return -1;
}

//! Starts the clip once over at the door rate, ending in the door callback; false without it.
bool startDoorClip(Vehicle& vehicle, bool left, int clip)
{
	const int index = doorClipIndex(vehicle, left, clip);
	if (index < 0)
		return false;
	lumora::scene::ITimelineController* timeline = doorTimelineOf(vehicle, left);
	vehicle.lastDoorAnimation = index;
	timeline->setClip(index);
	timeline->setLoop(false);
	// A rate that never moves the clip would leave the door half-way for good.
	const float rate = vehicle.doorAnimationRate;
	timeline->setSpeed(std::isfinite(rate) && rate > 0.0f ? rate : 1.0f);
	timeline->setCallback(&onDoorTimelineEnd, &vehicle);
	return true;
}

//! The opening steps shared by the open and exit clips: interior shown, clip, sound 285.
bool startOpeningClip(Vehicle& vehicle, bool left, int clip)
{
	if (!startDoorClip(vehicle, left, clip))
		return false;
	vehicle.setInteriorVisible(true);
	vehicle.setSkinningEnabled();
	if (vehicle.hasDoors != 0)
	{
		const lumora::scene::ISceneNode* door = left ? vehicle.leftDoorNode : vehicle.rightDoorNode;
		if (door != nullptr)
		{
			const lumora::core::vector3df at = door->getAbsolutePosition();
			const float position[3] = {at.X, at.Y, at.Z};
			playDoorSound(kDoorOpenSound, position);
		}
		else
			playDoorSound(kDoorOpenSound, kNoDoorPosition);
	}
	return true;
}

lumora::core::vector3df flat(lumora::core::vector3df point)
{
	point.Z = 0.0f;
	return point;
}
} // namespace vehicleseats

void Vehicle::setDriver(LevelObject* character)
{
	driver = character;
}

LevelObject* Vehicle::driverOf(const LevelObject* object)
{
	const auto* vehicle = dynamic_cast<const Vehicle*>(object);
	return vehicle != nullptr ? vehicle->driver : nullptr;
}

void Vehicle::addOccupant(Character* character)
{
	occupants.push_back(character);
}

void Vehicle::removeOccupant(Character* character)
{
	for (Character*& entry : occupants)
		if (entry == character)
			entry = nullptr;
}

void Vehicle::notifyHiddenOccupants()
{
	auto hideIfUnseen = [](Character* character) {
		if (character == nullptr)
			return;
		const lumora::scene::ISceneNode* node = character->getSceneNode();
		if (node == nullptr || !node->isVisible())
			character->hide();
	};
	hideIfUnseen(dynamic_cast<Character*>(getDriver()));
	for (Character* occupant : occupants)
		hideIfUnseen(occupant);
}

lumora::core::vector3df Vehicle::getSeatDoorPosition(int seat) const
{
	const lumora::scene::ISceneNode* node = seat == 1 ? leftDoorNode : seat == 2 ? rightDoorNode : nullptr;
	return node != nullptr ? node->getAbsolutePosition() : lumora::core::vector3df(0.0f, 0.0f, 0.0f);
}

lumora::scene::ISceneNode* Vehicle::getNearestDoorNode(lumora::core::vector3df& point) const
{
	using namespace vehicleseats;
	point.Z = 0.0f;
	if (leftDoorNode == nullptr || rightDoorNode == nullptr)
		return nullptr;
	const float toLeft = point.getDistanceFromSQ(flat(leftDoorNode->getAbsolutePosition()));
	const float toRight = point.getDistanceFromSQ(flat(rightDoorNode->getAbsolutePosition()));
	return toLeft < toRight ? leftDoorNode : rightDoorNode;
}

int Vehicle::chooseDoor(LevelObject* character)
{
	using namespace vehicleseats;
	if (character == nullptr || leftDoorNode == nullptr || rightDoorNode == nullptr)
		return 0;
	const lumora::core::vector3df at = flat(character->getPosition());
	const float toLeft = at.getDistanceFromSQ(flat(leftDoorNode->getAbsolutePosition()));
	const float toRight = at.getDistanceFromSQ(flat(rightDoorNode->getAbsolutePosition()));
	physics::b2Body* own = character->getPhysicsBody();
	const bool rightClear = isDoorPathClear(false, own);
	const bool leftClear = isDoorPathClear(true, own);
	if (rightClear && (toRight < toLeft || !leftClear))
		return 2;
	return leftClear ? 1 : 0;
}

bool Vehicle::isDoorPathClear(bool left, physics::b2Body* other)
{
	using namespace vehicleseats;
	const lumora::scene::ISceneNode* door = left ? leftDoorNode : rightDoorNode;
	if (door == nullptr)
		return false;
	lumora::core::vector3df origin = getPosition();
	origin.Z += kDoorRayRaise;
	physics::b2Shape* hitShape = nullptr;
	const int clear = castRay(origin, door->getAbsolutePosition() - origin, false, false, false, nullptr, nullptr,
							  &hitShape, nullptr);
	if (clear == 1)
		return true;
	// The character itself may be the first thing the ray meets.
	return hitShape != nullptr && other != nullptr && hitShape->GetBody() == other;
}

bool Vehicle::isDoorOpen(bool left)
{
	return (left ? leftDoorClosed : rightDoorClosed) == 0;
}

bool Vehicle::isDoorOpenRequested(bool left)
{
	return (left ? leftDoorOpenRequested : rightDoorOpenRequested) != 0;
}

int Vehicle::getDoorState() const
{
	return (leftDoorClosed == 0 ? 1 : 0) | (rightDoorClosed == 0 ? 2 : 0);
}

void Vehicle::openDoor(bool left)
{
	using namespace vehicleseats;
	if (doorTimelineOf(*this, left) == nullptr)
		return;
	if (!startOpeningClip(*this, left, EDC_OPEN))
		return;
	(left ? leftDoorOpenRequested : rightDoorOpenRequested) = 1;
	if (hasDoorsSlot())
		notifyHiddenOccupants();
}

void Vehicle::startExitAnimation(bool left)
{
	using namespace vehicleseats;
	if (doorTimelineOf(*this, left) == nullptr)
		return;
	// Without its clip the door shuts at once rather than stay open for good.
	if (doorClipIndex(*this, left, EDC_EXIT) < 0)
	{
		shutDoor(*this, left);
		return;
	}
	(left ? leftDoorClosed : rightDoorClosed) = 0;
	startOpeningClip(*this, left, EDC_EXIT);
	if (hasDoorsSlot())
		notifyHiddenOccupants();
}

void Vehicle::closeDoor(bool left)
{
	using namespace vehicleseats;
	if (doorTimelineOf(*this, left) == nullptr)
		return;
	if (!startDoorClip(*this, left, EDC_CLOSE))
	{
		shutDoor(*this, left);
		return;
	}
	(left ? leftDoorClosing : rightDoorClosing) = 1;
}

void Vehicle::closeBothDoors()
{
	closeDoor(true);
	closeDoor(false);
}

void Vehicle::onDoorAnimationEnd(lumora::collada::CAnimationSet* finished, void* data)
{
	using namespace vehicleseats;
	auto* vehicle = static_cast<Vehicle*>(data);
	if (vehicle == nullptr || vehicle->leftDoorAnimator == nullptr || vehicle->rightDoorAnimator == nullptr)
		return;
	const auto* leftSet = dynamic_cast<lumora::collada::CSceneNodeAnimatorSet*>(vehicle->leftDoorAnimator);
	const lumora::collada::CAnimationSet* leftAnimations = leftSet != nullptr ? leftSet->getAnimationSet() : nullptr;
	endDoorClip(*vehicle, finished == leftAnimations);
}

void Vehicle::onDoorShut()
{
	using namespace vehicleseats;
	if (leftDoorClosed != 0 && rightDoorClosed != 0)
	{
		setInteriorVisible(false);
		setSkinningEnabled();
	}
	if (doorSoundSkips == 0)
	{
		if (hasDoors != 0)
		{
			const lumora::core::vector3df at = getPosition();
			const float position[3] = {at.X, at.Y, at.Z};
			playDoorSound(kDoorShutSound, position);
		}
	}
	else if (doorSoundSkips > 0)
		--doorSoundSkips;
}

void Vehicle::onDriverEnter()
{
	using namespace vehicleseats;
	if (vehicledamage::isPlayerOrItsCharacter(getDriver()))
	{
		flags = static_cast<std::uint16_t>(flags & ~kFlagVulnerable);
		engineSoundCommand = 1;
		startRpm = maxRpm;
		engineStarting = 1;
		// The vehicles-driven statistic: the template's number (-1, none, sets nothing).
		// Said once a drive: the seat steps may run this more than once before the driver leaves.
		if (getTemplateInt() == -1 && (vehicleFlags & kDriven) == 0)
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "vehicle %s: its template gives no number for the vehicles-driven statistic; no bit set",
									  nameOf(*this));
		Achievements::markVehicleDriven(getTemplateInt());
	}
	if ((vehicleFlags & kPlayerMarker) != 0)
	{
		setHighlight(-1);
		if (MiniMap* map = miniMap())
			map->removeBlip(this);
	}
	vehicleFlags |= kDriven;
	collisionHold = 0;
	drift = 0.0f;
	if (TrailManager* trails = GS3DStuff::GetTrail())
		trails->setWidthAll(static_cast<float>(skidMarkSetting));
}

void Vehicle::onDriverExit()
{
	using namespace vehicleseats;
	stopEngineSound(false);
	for (int i = 0; wheels != nullptr && i < wheelCount; ++i)
		if (wheels[i].effectNode != nullptr)
			wheels[i].effectNode->setVisible(false);
	if (vehicledamage::isPlayerOrItsCharacter(getDriver()))
		releaseSkidTrails();
	vehicleFlags &= ~kDriven;
	flags = static_cast<std::uint16_t>(flags | kFlagVulnerable);
	steerInput = 0.0f;
	throttleInput = 0.0f;
	auxInputValue = 0.0f;
}

bool Vehicle::canBeEnteredBy(LevelObject* character)
{
	if (isDead())
		return false;
	const auto* driver = dynamic_cast<const Character*>(getDriver());
	const auto* asking = dynamic_cast<const Character*>(character);
	const bool setB = isMetatypeSetB(getMetatype());
	// The police and the other set-B vehicles are taken from their drivers only by friends.
	if (setB && driver != nullptr)
	{
		const FactionsManager* factions = FactionsManager::getInstance();
		if (asking == nullptr || factions == nullptr || !factions->areAllies(asking->faction, driver->faction))
			return false;
	}
	if (sunk != 0 && !setB)
		return false;
	if (getDriver() == nullptr)
		return true;
	return driver != nullptr && driver->gaveUp != 0;
}

void Vehicle::forgetIgnoredCollision(Character& character) const
{
	if (character.ignoredCollisionShape != nullptr && body != nullptr && character.ignoredCollisionShape->GetBody() == body)
		character.ignoredCollisionShape = nullptr;
	if (character.ignoredCollisionObject != this)
		return;
	character.ignoredCollisionObject = nullptr;
	// Filtered again, the body meets the vehicle again.
	physics::b2World* world = PhysicAttributes::world();
	physics::b2Body* own = character.getPhysicsBody();
	for (physics::b2Shape* shape = own != nullptr ? own->GetShapeList() : nullptr; world != nullptr && shape != nullptr;
		 shape = shape->GetNext())
		world->Refilter(shape);
}

void Vehicle::releaseCharacterLinks()
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects != nullptr)
		for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr;
			 object = GameObjectManager::getNext(object))
		{
			auto* character = dynamic_cast<Character*>(object);
			if (character == nullptr)
				continue;
			if (character->ownVehicle == this)
				character->ownVehicle = nullptr;
			if (character->reservedVehicle == this)
				character->reservedVehicle = nullptr;
			// Sitting in it: the character leaves it.
			if (character->getVehicle() == this)
				character->setVehicle(nullptr);
			if (assignedCharacter == character)
			{
				character->setEscortObject(nullptr);
				character->setVehicleTarget(nullptr);
			}
			forgetIgnoredCollision(*character);
		}

	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	if (player->getTarget() == this)
		player->setLockedTarget(nullptr);
	if (player->currentVehicle == this)
	{
		player->setVehicle(nullptr);
		player->currentVehicle = nullptr;
		player->flags &= ~Player::kInVehicleFlag;
	}
	if (player->linkedVehicle == this)
		player->setLinkedVehicle(nullptr);
	if (player->vehicleToEnter == this)
		player->vehicleToEnter = nullptr;
	if (player->playerVehicle == this)
		player->setRentedVehicle(nullptr);
	forgetIgnoredCollision(*player);
	if (auto* figure = dynamic_cast<Character*>(player->getCharacter()); figure != nullptr && figure != player)
		forgetIgnoredCollision(*figure);
}

int Vehicle::playDriverContactVoice()
{
	if (auto* driver = dynamic_cast<Character*>(getDriver()))
		driver->playSoundEffect(0);
	contactReaction = 1;
	return 1;
}
