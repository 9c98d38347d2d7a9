// The motorbike's construction, its instance words and model nodes, its rider's poses and the
// vehicle slots where a bike differs from a car.
#include "Game/Vehicles/Moto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/Vehicles/VehicleSyncStages.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GSBlockingTutorial.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/SceneNodeManager.h"
#include "Generated/VehicleRecord.h"
#include "StateMachine/StateMachine.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace motomodel
{
constexpr const char* kWheelSmokeFile = "./p_smoke_01.bdae";
constexpr int kWheelSmokeFlags = 32;
constexpr int kPoseLayer = 6;
constexpr int kPoseBlendMs = 125;
constexpr float kReverseLock = 80.0f;
constexpr float kHaltSpeed = 0.5f;
constexpr float kSettleMs = 1000.0f;
constexpr int kCrashSounds[3] = {270, 271, 272};
constexpr float kMediumCrashKmh = 30.0f;
constexpr float kKickGain = 15.0f;
// The cap is reached at a closing speed of about 33.3 along the bike's heading, since 33.3 * 15 is
// 500; a harder hit kicks a wheel no faster.
constexpr float kMaxKick = 500.0f;

// The empty string stands in for a null name, because the log calls pass the result to a %s.
const char* nameOf(const Moto& moto)
{
	return moto.getName() != nullptr ? moto.getName() : "";
}
} // namespace motomodel

std::uint8_t Moto::firstRideMarker = 0;

Moto::Moto()
{
	hasDoors = 0;
	wheelCount = kWheelCount;
	// The base works through this pointer, so it must point at the bike's own two records, which
	// live inside this object.
	wheels = wheelRecords;
}

Moto::~Moto()
{
	// A body still held goes with the vehicle base; its joint must not outlive this field.
	destroyPivotJoint();
	// The records are destroyed before the Vehicle destructor runs, so the base must find no
	// pointer or count that still leads to them.
	wheels = nullptr;
	wheelCount = 0;
}

Character* Moto::rider() const
{
	// Null both for an empty seat and for a driver that is not a Character, so callers need just
	// one test.
	return dynamic_cast<Character*>(getDriver());
}

float Moto::riderAuxInput() const
{
	return std::isfinite(auxInputValue) ? auxInputValue : 0.0f;
}

void Moto::playRiderPose(int id, bool evenWhenAiming)
{
	Character* character = rider();
	// A rider with a target keeps the aiming animation unless the caller overrides that.
	if (character == nullptr || (!evenWhenAiming && character->target != nullptr))
		return;
	character->playAnimation(id, 1.0f, 0, motomodel::kPoseLayer, motomodel::kPoseBlendMs);
}

void Moto::update()
{
	updateReservingWords(kMotoInstanceWords);
}

FReleaseInstanceData Moto::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
											InstanceWord* data)
{
	using namespace vehiclekind;
	const FReleaseInstanceData release = Vehicle::initInstanceData(resourceIndex, root, count, data);
	// With fewer than 21 words the bike's entries are left unwritten; loadSceneNode tests the size
	// again before it reads them.
	if (root == nullptr || data == nullptr || count < kMotoInstanceWords)
		return release;
	for (int i = 0; i < kWheelCount; ++i)
	{
		lumora::scene::ISceneNode* wheel = findNode(root, kWheelNodeNames[i]);
		setLayerBelow(wheel, kWheelLayer);
		data[EMW_WHEEL_FRONT + i] = reinterpret_cast<InstanceWord>(wheel);
	}
	data[EMW_ROOT] = reinterpret_cast<InstanceWord>(findNode(root, kRootNodeName));
	lumora::scene::ISceneNode* lean = findNode(root, kLeanNodeName);
	setLayerBelow(lean, kWheelLayer);
	data[EMW_LEAN] = reinterpret_cast<InstanceWord>(lean);
	if (lumora::scene::ISceneNode* skin = findNode(root, kSkinNodeName))
		skin->setRenderingLayer(kWheelLayer);
	data[EMW_SMOKE_MODEL] =
		SceneNodeManager::getInstance()->registerResource(motomodel::kWheelSmokeFile, motomodel::kWheelSmokeFlags, nullptr);
	return release;
}

lumora::scene::ISceneNode* Moto::loadSceneNode(int count, InstanceWord** outData)
{
	using namespace vehiclekind;
	InstanceWord* words = nullptr;
	lumora::scene::ISceneNode* node = loadUpright(count, kMotoInstanceWords, &words);
	// Handed out before the early returns below, so the caller gets the words even when the bike
	// ends up without wheels.
	if (outData != nullptr)
		*outData = words;
	if (node == nullptr || words == nullptr)
		return node;
	// The bike's words have indices 17 to 20, so a shorter instance would be read past its end.
	// Such a bike keeps its node but gets neither smoke nor physics here.
	if (wordsOf(LevelObject::modelOf(getMetatype()), node) < kMotoInstanceWords)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "bike %s: its model instance lacks the bike's words; no wheels",
								  motomodel::nameOf(*this));
		return node;
	}
	const auto nodeAt = [words](int index) { return reinterpret_cast<lumora::scene::ISceneNode*>(words[index]); };
	for (int i = 0; i < kWheelCount; ++i)
		wheelRecords[i].node = nodeAt(EMW_WHEEL_FRONT + i);
	rootNode = nodeAt(EMW_ROOT);
	leanNode = nodeAt(EMW_LEAN);
	skinnedBodyNode = rootNode;
	wheelSmokeModel = static_cast<std::int32_t>(words[EMW_SMOKE_MODEL]);
	attachWheelSmoke();
	if (wheelRecords[0].node == nullptr || wheelRecords[1].node == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "bike %s: no wheel nodes in its model; the wheels stay at the chassis",
								  motomodel::nameOf(*this));
	// Comes after the wheel nodes are stored, because buildAttachPoints takes the wheel positions
	// from them.
	if (isEnabled())
		createPhysics();
	return node;
}

void Moto::releaseSceneNode()
{
	Vehicle::releaseSceneNode();
	leanNode = nullptr;
	releaseWheelEffects();
}

// Finds the nodes by name in the current body node instead of reading the instance words, then
// attaches the smoke to the wheels just found.
void Moto::bindModelNodes()
{
	using namespace vehiclekind;
	lumora::scene::ISceneNode* model = getBodyNode();
	for (int i = 0; i < kWheelCount; ++i)
		wheelRecords[i].node = findNode(model, kWheelNodeNames[i]);
	rootNode = findNode(model, kRootNodeName);
	leanNode = findNode(model, kLeanNodeName);
	skinnedBodyNode = rootNode;
	attachWheelSmoke();
}

void Moto::attachWheelSmoke()
{
	vehiclekind::attachWheelSmoke(wheelSmokeModel, wheelRecords, wheelOffset);
}

void Moto::releaseWheelEffects()
{
	vehiclekind::releaseWheelSmoke(wheelSmokeModel, wheelRecords);
}

// Takes the attach points from the wheel nodes' own positions with z dropped, and the centroid as
// their mean: wheels at y = 80 and y = -70 give a centroid at y = 5. If either node is missing,
// the earlier points stay.
void Moto::buildAttachPoints()
{
	const lumora::scene::ISceneNode* front = wheelRecords[0].node;
	const lumora::scene::ISceneNode* back = wheelRecords[1].node;
	if (front == nullptr || back == nullptr)
		return;
	wheelRecords[0].attachPoint.set(front->getPosition().X, front->getPosition().Y, 0.0f);
	wheelRecords[1].attachPoint.set(back->getPosition().X, back->getPosition().Y, 0.0f);
	wheelCentroid = (wheelRecords[0].attachPoint + wheelRecords[1].attachPoint) / static_cast<float>(kWheelCount);
}

void Moto::setupWheels()
{
	buildAttachPoints();
}

void Moto::syncPhysicsToNode()
{
	lumora::scene::ISceneNode* node = getSceneNode();
	if (!isEnabled() || node == nullptr)
		return;
	vehiclekind::placeBodyAtNode(*this);
	updateWheelFrame();
	buildAttachPoints();
	// Each placement starts the settling time afresh, whatever was left of it.
	settleTimer = motomodel::kSettleMs;
}

void Moto::destroyPivotJoint()
{
	if (pivotJoint == nullptr)
		return;
	if (physics::b2World* world = PhysicAttributes::world())
		world->DestroyJoint(pivotJoint);
	// Cleared even when there is no world, so a second call, such as the destructor's after
	// releaseExtraPhysics, does nothing.
	pivotJoint = nullptr;
}

void Moto::releaseExtraPhysics()
{
	destroyPivotJoint();
	// A burnout flag left set would keep driveForward from starting the riding pose and
	// haltWhenSlow from halting the bike.
	burnout = 0;
}

void Moto::onEvent(int code)
{
	if (!isEnabled())
		return;
	Vehicle::onEvent(code);
	if (Character* character = rider(); character != nullptr && !character->isDead())
		playRiderPose(kStandPose);
	// Cleared with or without a living rider, so the next driveForward starts the riding pose
	// again.
	ridePoseSet = 0;
}

void Moto::onDriverEnter()
{
	Vehicle::onDriverEnter();
	const StoryManager* story = StoryManager::getInstance();
	const ScriptManager* scripts = ScriptManager::getInstance();
	// The marker stays clear when any of these tests stops the tutorial, so a later ride can still
	// show it. A missing script manager counts as no cinematic.
	if (story == nullptr || !story->areTutorialsOn() || firstRideMarker != 0 ||
		(scripts != nullptr && scripts->isInCinematic()) || vehiclekind::driverKind(getDriver()) != vehiclekind::ED_PLAYER)
		return;
	firstRideMarker = 1;
	MenuManager& menus = MenuManager::getInstance();
	menus.setTutorialTexts(kTutorialTitle, kTutorialBody);
	if (menus.getMenuDepth() >= 1)
		menus.closeAllMenus(false);
	StateMachine::GetInstance().PushState(new GSBlockingTutorial());
}

void Moto::driveForward(float frameMs)
{
	Vehicle::driveForward(frameMs);
	// The flag makes the pose start once per ride instead of every frame. With an empty seat it
	// stays clear, so the pose waits for a rider.
	if (ridePoseSet != 0 || burnout != 0 || getDriver() == nullptr)
		return;
	playRiderPose(kRidePose);
	ridePoseSet = 1;
}

void Moto::driveReverse(float /*frameMs*/)
{
	// Raises a shorter lock to 80 but never cuts a longer one: 30 becomes 80, 120 stays.
	reverseLock = std::fmax(reverseLock, motomodel::kReverseLock);
	if (moveDirection == 1)
	{
		// Scales with the input: a reverseValue of 0.5 gives half of forwardBrakeForce, negated.
		driveForce = -(forwardBrakeForce * reverseValue);
		return;
	}
	if (vehiclekind::driverKind(getDriver()) == vehiclekind::ED_PLAYER)
	{
		// A bike still in its riding pose coasts to a halt before it backs off.
		if ((vehicleFlags & kStopMarkB) != 0 || ridePoseSet != 0)
		{
			// Coasting lets haltWhenSlow act; once it clears ridePoseSet at low speed, a later
			// call can get past this test and push backwards.
			coasting = 1;
			return;
		}
		playRiderPose(kBrakePose);
		driveForce = -brakeForce;
		// Box2D does not simulate a sleeping body, so a bike at rest must be woken to move.
		if (body != nullptr)
			body->WakeUp();
		return;
	}
	// Drivers other than the player either coast, while bit 0 of collisionHold is set, or stop
	// through onEvent, which also resets the riding pose.
	if ((collisionHold & 1) != 0)
		coasting = 1;
	else
		onEvent(0);
	vehicleFlags |= kDriveReverse;
}

void Moto::brake(float /*frameMs*/)
{
	playRiderPose(kBrakePose);
	driveForce = -brakeForce;
}

void Moto::haltWhenSlow()
{
	// Only a coasting bike halts here: at speed 0.4 it does, at 0.6 it rolls on. A burnout is left
	// alone although it may be slow.
	if ((collisionHold & 1) != 0 || speed > motomodel::kHaltSpeed || coasting == 0 || burnout != 0)
		return;
	if (moveDirection != 0)
		onEvent(0);
	ridePoseSet = 0;
}

void Moto::loadExplosionAnimation()
{
	loadExplosionAnimationFile(kExplosionFile);
}

void Moto::onCollision(const lumora::core::vector3df& relativeVelocity, int otherType, Vehicle* other)
{
	Vehicle::onCollision(relativeVelocity, otherType, other);
	// Set after the base has handled the hit: driveForward then leaves the rider's animation alone
	// until a halt clears the flag.
	ridePoseSet = 1;
}

int Moto::chooseCrashSound(float impactKmh, int /*otherType*/, LevelObject* other)
{
	if (other == nullptr)
		return motomodel::kCrashSounds[std::rand() % 3];
	// The threshold itself still counts as light: 30 km/h plays the light sound, 31 the medium
	// one.
	return impactKmh > motomodel::kMediumCrashKmh ? getMediumCrashSound() : getLightCrashSound();
}

void Moto::applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh)
{
	using namespace motomodel;
	const float k = impactKmh;
	// A zero impact would divide by zero below, and a value that is not finite would stay in the
	// wheels' vertical speeds.
	if (!std::isfinite(k) || k == 0.0f || !std::isfinite(relativeVelocity.X) || !std::isfinite(relativeVelocity.Y) ||
		!std::isfinite(relativeVelocity.Z))
		return;
	// The division and multiplication by k cancel, leaving the part of the relative velocity along
	// the heading, with its sign.
	const float f = getDirection().dotProduct(relativeVelocity / k) * k;
	// The sign picks the wheel that is thrown up: f = -20 gives the front 300 and the back 0,
	// while f = 40 gives the back 600, cut to 500.
	wheelRecords[0].verticalSpeed += std::clamp(-f * kKickGain, 0.0f, kMaxKick);
	wheelRecords[1].verticalSpeed += std::clamp(f * kKickGain, 0.0f, kMaxKick);
	// Both wheels leave the ground, including the one that got no kick.
	wheelRecords[0].grounded = wheelRecords[1].grounded = 0;
}

bool Moto::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader)
{
	// The limit must be read before initFromRecord, so that a failed read leaves the bike
	// untouched.
	std::int32_t limit = 0;
	reader.readInt32(limit);
	if (reader.failed())
		return false;
	// A negative limit would wrap to a huge one: none backwards instead.
	if (limit < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "bike %s: reverse speed limit %d is negative; 0 taken",
								  motomodel::nameOf(*this), limit);
		limit = 0;
	}
	reverseSpeedLimit = static_cast<std::uint32_t>(limit);
	initFromRecord(record);
	return true;
}
