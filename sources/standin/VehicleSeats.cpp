// Seats, doors and occupants of a vehicle, kept to what the callers read back: every call is
// recorded, seats and occupants are stored, door queries answer from the door bytes.
#include <string>

#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "lumora/scene/ISceneNode.h"
#include "standin/CallRecorder.h"

namespace
{
// Records only while someone listens; the arguments are built by the caller either way.
void recordSeatCall(const char* call, const std::string& arguments = std::string())
{
	if (CallRecorder::Listening())
		CallRecorder::Record(call, arguments);
}

const char* sideName(bool left)
{
	return left ? "left" : "right";
}
} // namespace

void Vehicle::setDriver(LevelObject* character)
{
	// The driver is kept apart from the occupants list, so setting one adds no occupant.
	traits().driver = character;
	recordSeatCall("Vehicle::setDriver", character != nullptr && character->getName() != nullptr ? character->getName() : "");
}

void Vehicle::addOccupant(Character* character)
{
	// There is no check for duplicates: a character added twice takes two entries.
	occupants.push_back(character);
	recordSeatCall("Vehicle::addOccupant");
}

void Vehicle::removeOccupant(Character* character)
{
	// Matching entries become null and are not erased, so the others keep their index. Readers of
	// the list must expect null, and a character added twice is cleared from both entries.
	for (Character*& entry : occupants)
		if (entry == character)
			entry = nullptr;
	recordSeatCall("Vehicle::removeOccupant");
}

void Vehicle::notifyHiddenOccupants()
{
	recordSeatCall("Vehicle::notifyHiddenOccupants");
}

lumora::core::vector3df Vehicle::getSeatDoorPosition(int seat) const
{
	// Seat 1 is the left door and seat 2 the right. Another seat or a missing node gives the
	// origin, which a caller cannot tell from a door standing there.
	const lumora::scene::ISceneNode* node = seat == 1 ? leftDoorNode : seat == 2 ? rightDoorNode : nullptr;
	return node != nullptr ? node->getAbsolutePosition() : lumora::core::vector3df(0.0f, 0.0f, 0.0f);
}

lumora::scene::ISceneNode* Vehicle::getNearestDoorNode(lumora::core::vector3df& point) const
{
	// This changes the caller's point, even when null is returned below. Height is dropped so that
	// only the distance on the ground counts.
	point.Z = 0.0f;
	if (leftDoorNode == nullptr || rightDoorNode == nullptr)
		return nullptr;
	lumora::core::vector3df left = leftDoorNode->getAbsolutePosition();
	lumora::core::vector3df right = rightDoorNode->getAbsolutePosition();
	left.Z = 0.0f;
	right.Z = 0.0f;
	// Squared distances are enough for comparing. The test is strict, so at equal distance the
	// right door is returned.
	return point.getDistanceFromSQ(left) < point.getDistanceFromSQ(right) ? leftDoorNode : rightDoorNode;
}

int Vehicle::chooseDoor(LevelObject* character)
{
	recordSeatCall("Vehicle::chooseDoor");
	// The result is 0 for no door, 1 for left and 2 for right, matching the seat numbers of
	// getSeatDoorPosition.
	if (character == nullptr || leftDoorNode == nullptr || rightDoorNode == nullptr)
		return 0;
	lumora::core::vector3df at = character->getPosition();
	at.Z = 0.0f;
	lumora::core::vector3df left = leftDoorNode->getAbsolutePosition();
	lumora::core::vector3df right = rightDoorNode->getAbsolutePosition();
	left.Z = 0.0f;
	right.Z = 0.0f;
	physics::b2Body* own = character->getPhysicsBody();
	const bool rightClear = isDoorPathClear(false, own);
	const bool leftClear = isDoorPathClear(true, own);
	// Right wins if its path is clear and it is strictly nearer or the left is blocked. With
	// squared distances of 9 to the right and 4 to the left and both clear, the result is 1; a tie
	// also goes left, unlike in getNearestDoorNode.
	if (rightClear && (at.getDistanceFromSQ(right) < at.getDistanceFromSQ(left) || !leftClear))
		return 2;
	return leftClear ? 1 : 0;
}

bool Vehicle::isDoorPathClear(bool left, physics::b2Body* other)
{
	(void)other;
	recordSeatCall("Vehicle::isDoorPathClear", sideName(left));
	// Both sides report a clear path, so with this answer chooseDoor decides by distance alone.
	return true;
}

bool Vehicle::isDoorOpen(bool left)
{
	// The byte says closed, so zero means open.
	return (left ? leftDoorClosed : rightDoorClosed) == 0;
}

bool Vehicle::isDoorOpenRequested(bool left)
{
	// A request is separate from the door being open: openDoor sets only this byte and leaves the
	// closed byte alone.
	return (left ? leftDoorOpenRequested : rightDoorOpenRequested) != 0;
}

int Vehicle::getDoorState() const
{
	// Bit 1 is the left door and bit 2 the right: 0 is both closed, 3 both open.
	return (leftDoorClosed == 0 ? 1 : 0) | (rightDoorClosed == 0 ? 2 : 0);
}

void Vehicle::openDoor(bool left)
{
	(left ? leftDoorOpenRequested : rightDoorOpenRequested) = 1;
	recordSeatCall("Vehicle::openDoor", sideName(left));
}

// Only marks the door as closing. The closed byte is untouched, so isDoorOpen still gives its
// former answer afterwards.
void Vehicle::closeDoor(bool left)
{
	(left ? leftDoorClosing : rightDoorClosing) = 1;
	recordSeatCall("Vehicle::closeDoor", sideName(left));
}

void Vehicle::closeBothDoors()
{
	// Leaves two records, the left door's first.
	closeDoor(true);
	closeDoor(false);
}

// Clears the closed byte at once, so isDoorOpen and getDoorState report this door as open from
// here on.
void Vehicle::startExitAnimation(bool left)
{
	(left ? leftDoorClosed : rightDoorClosed) = 0;
	recordSeatCall("Vehicle::startExitAnimation", sideName(left));
}

void Vehicle::onDoorAnimationEnd(lumora::collada::CAnimationSet*, void*)
{
	recordSeatCall("Vehicle::onDoorAnimationEnd");
}

void Vehicle::onDoorShut()
{
	recordSeatCall("Vehicle::onDoorShut");
}

void Vehicle::onDriverEnter()
{
	vehicleFlags |= kDriven;
	// Hold and drift left from before must not carry over to the new driver.
	collisionHold = 0;
	drift = 0.0f;
	recordSeatCall("Vehicle::onDriverEnter");
}

void Vehicle::onDriverExit()
{
	vehicleFlags &= ~kDriven;
	// The inputs are zeroed, or the last steering and throttle would stay set with nobody driving.
	// The driver pointer is not touched here; setDriver changes it.
	steerInput = 0.0f;
	throttleInput = 0.0f;
	auxInputValue = 0.0f;
	recordSeatCall("Vehicle::onDriverExit");
}

bool Vehicle::canBeEnteredBy(LevelObject* character)
{
	recordSeatCall("Vehicle::canBeEnteredBy");
	// Only the driver's seat has to be free; other occupants do not matter, nor does the state of
	// the doors.
	return character != nullptr && !isDead() && getDriver() == nullptr;
}

void Vehicle::releaseCharacterLinks()
{
	recordSeatCall("Vehicle::releaseCharacterLinks");
}

int Vehicle::playDriverContactVoice()
{
	contactReaction = 1;
	recordSeatCall("Vehicle::playDriverContactVoice");
	return 1;
}
