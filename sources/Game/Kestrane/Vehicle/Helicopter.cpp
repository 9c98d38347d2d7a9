// The helicopter's construction, its instance words and model nodes, its rotor cycle and sounds,
// and what its driver's entry and exit start.
#include "Game/Kestrane/Vehicle/Helicopter.h"

#include "Generated/VehicleRecord.h"

// A state added before ERS_COUNT needs its string here at the same position; an entry left out
// would be a null pointer.
const char* const Helicopter::kRotorStateNames[ERS_COUNT] = {"stopped", "spinning up", "running", "spinning down"};

Helicopter::Helicopter()
{
	hasDoors = 1;
	// The second steering input is the stick's x, not a steer.
	useSecondSteerInput = 0;
	// The count and the pointer are set as a pair, because the base's wheel queries walk wheels up
	// to wheelCount: here indices 0 to 3 of this object's own array.
	wheelCount = kWheelCount;
	wheels = wheelRecords;
}

Helicopter::~Helicopter()
{
	// wheelRecords is destroyed before the base destructor runs, so the base's pointer to it is
	// dropped while the array still exists.
	wheels = nullptr;
	wheelCount = 0;
}

// A count of 0 selects the helicopter's own number of instance words; any other count passes
// through unchanged.
lumora::scene::ISceneNode* Helicopter::loadSceneNode(int count, InstanceWord** outData)
{
	return Vehicle::loadSceneNode(count != 0 ? count : kHeliInstanceWords, outData);
}

FReleaseInstanceData Helicopter::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
												  InstanceWord* data)
{
	return Vehicle::initInstanceData(resourceIndex, root, count, data);
}

void Helicopter::update() { Vehicle::update(); }
void Helicopter::onEvent(int code) { Vehicle::onEvent(code); }
void Helicopter::onActivate() { Vehicle::onActivate(); }
void Helicopter::bindModelNodes() {}
void Helicopter::onDriverEnter() { Vehicle::onDriverEnter(); }
void Helicopter::onDriverExit() { Vehicle::onDriverExit(); }
void Helicopter::animateParts(float) {}
void Helicopter::syncFromPhysics() {}
void Helicopter::setupWheels() {}
void Helicopter::syncPhysicsToNode() {}
void Helicopter::haltWhenSlow() {}
void Helicopter::loadExplosionAnimation() { loadExplosionAnimationFile(kExplosionFile); }
int Helicopter::chooseCrashSound(float, int, LevelObject*) { return 300; }
void Helicopter::applyImpactToWheels(const lumora::core::vector3df&, float) {}

// Leaves the reader where it stands, so this kind has no failing path: the result is true whatever
// the record holds.
bool Helicopter::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader&)
{
	initFromRecord(record);
	return true;
}

void Helicopter::onSensorContact(LevelObject*, float, float, physics::b2Shape*) {}
void Helicopter::setStickInput(float angle, float amount)
{
	// Both values are kept as given, without clamping, and replace the previous input.
	stickAngle = angle;
	tilt = amount;
}
bool Helicopter::isPointInPolygon(const physics::b2Vec2*, int, const physics::b2Vec2&) { return false; }
bool Helicopter::intersectSegmentPlane(const float[4], const lumora::core::vector3df&, const lumora::core::vector3df&,
									   lumora::core::vector3df&)
{
	return false;
}
float Helicopter::getAltitude() const { return 0.0f; }
void Helicopter::addRotorCircle() {}
int Helicopter::playRotorSound(int, bool, int) { return -1; }
bool Helicopter::bladeHitsVehicle(Vehicle&, physics::b2Shape*, const lumora::core::vector3df&,
								  const lumora::core::vector3df&)
{
	return false;
}
