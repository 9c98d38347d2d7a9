// The helicopter's construction, its instance words and model nodes, its landing points and the
// rotor's sensor circle on the chassis, and how the drawn helicopter follows its body.
#include "Game/Vehicles/Helicopter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <physics/Box2D.h>

#include "Game/Vehicles/VehicleSyncStages.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/SceneNodeManager.h"
#include "Generated/VehicleRecord.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace helimodel
{
constexpr float kRadToDeg = 57.295776f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kShadowLift = 3.0f;
constexpr float kHaltSpeed = 0.05f;
constexpr std::uint8_t kHeldByCollision = 0x1;
constexpr float kKickGain = 15.0f;
constexpr float kMaxKick = 700.0f;
constexpr int kCharacterType = 8;
constexpr int kCharacterCrashSound = 221;
constexpr int kCrashSound = 300;
constexpr float kRotorFriction = 0.2f;

using lumora::core::quaternion;
using lumora::core::vector3df;

const char* nameOf(const Helicopter& helicopter)
{
	return helicopter.getName() != nullptr ? helicopter.getName() : "";
}

//! The node of that unique id under root, else the first of that name.
lumora::scene::ISceneNode* findPart(lumora::scene::ISceneNode* root, const char* name)
{
	if (root == nullptr)
		return nullptr;
	if (lumora::scene::ISceneNode* byUid = root->getSceneNodeFromUID(name))
		return byUid;
	return Vehicle::findNamedNode(root, name);
}

//! The first mesh node at or under the node.
lumora::scene::IMeshSceneNode* meshUnder(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return nullptr;
	if (auto* mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(node))
		return mesh;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::IMeshSceneNode* found = meshUnder(child))
			return found;
	return nullptr;
}

//! The words the pool gave the instance of that node; 0 when the pool does not know it.
int instanceWords(int modelIndex, const lumora::scene::ISceneNode* node)
{
	const SModelResource* resource = SceneNodeManager::getInstance()->getResource(modelIndex);
	if (resource == nullptr)
		return 0;
	for (const SModelInstance* instance : resource->instances)
		if (instance->node == node)
			return instance->dataCount;
	return 0;
}

void hide(lumora::scene::ISceneNode* node)
{
	if (node != nullptr)
		node->setVisible(false);
}
} // namespace helimodel

Helicopter::Helicopter()
{
	hasDoors = 1;
	// The second steering input is the stick's x, not a steer.
	useSecondSteerInput = 0;
	wheelCount = kWheelCount;
	wheels = wheelRecords;
}

Helicopter::~Helicopter()
{
	wheels = nullptr;
	wheelCount = 0;
}

void Helicopter::update()
{
	// The helicopter's words first: the base's shorter reservation then leaves these instances alone.
	if (hasPooledModel())
		SceneNodeManager::getInstance()->reserveInstanceData(LevelObject::modelOf(getMetatype()), this,
															 kHeliInstanceWords);
	Vehicle::update();
}

FReleaseInstanceData Helicopter::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
												  InstanceWord* data)
{
	using namespace helimodel;
	const FReleaseInstanceData release = Vehicle::initInstanceData(resourceIndex, root, count, data);
	if (root == nullptr || data == nullptr || count < kHeliInstanceWords)
		return release;
	const auto store = [&](int word, const char* name) {
		lumora::scene::ISceneNode* node = findPart(root, name);
		data[word] = reinterpret_cast<InstanceWord>(node);
		return node;
	};
	store(EHW_ROOT, kRootNodeName);
	lumora::scene::ISceneNode* mainRotor = store(EHW_MAIN_ROTOR, kMainRotorNodeName);
	store(EHW_MAIN_ROTOR_BLUR, kMainRotorBlurNodeName);
	lumora::scene::ISceneNode* tailRotor = store(EHW_TAIL_ROTOR, kTailRotorNodeName);
	store(EHW_TAIL_ROTOR_BLUR, kTailRotorBlurNodeName);
	store(EHW_INTERIOR, kInteriorNodeName);
	for (int i = 0; i < kWheelCount; ++i)
		store(EHW_POINT_FRONT_LEFT + i, kPointNodeNames[i]);
	lumora::scene::ISceneNode* skin = store(EHW_SKIN, kSkinNodeName);
	// On the nodes alone: the rotors' children keep their own layers.
	for (lumora::scene::ISceneNode* node : {skin, mainRotor, tailRotor})
		if (node != nullptr)
			node->setRenderingLayer(kPartLayer);
	hide(store(EHW_COLLISION_MESH, kCollisionMeshNodeName));
	return release;
}

lumora::scene::ISceneNode* Helicopter::loadSceneNode(int count, InstanceWord** outData)
{
	using namespace helimodel;
	const bool fresh = getSceneNode() == nullptr;
	const float heading = rotationDegrees.X;
	InstanceWord* words = nullptr;
	lumora::scene::ISceneNode* node = Vehicle::loadSceneNode(count != 0 ? count : kHeliInstanceWords, &words);
	if (outData != nullptr)
		*outData = words;
	// Upright, facing the heading it keeps: Euler angles turn the other way to the quaternions
	// they would be built into.
	if (node != nullptr && fresh)
		setRotation(quaternion(0.0f, 0.0f, -heading * kDegToRad));
	if (node == nullptr || words == nullptr)
		return node;
	// An instance filled for a shorter owner has none of the helicopter's words.
	if (instanceWords(LevelObject::modelOf(getMetatype()), node) < kHeliInstanceWords)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING,
								  "helicopter %s: its model instance lacks the helicopter's words; no rotors", nameOf(*this));
		return node;
	}
	const auto nodeAt = [words](int index) { return reinterpret_cast<lumora::scene::ISceneNode*>(words[index]); };
	for (int i = 0; i < kWheelCount; ++i)
		wheelRecords[i].node = nodeAt(EHW_POINT_FRONT_LEFT + i);
	mainRotorNode = nodeAt(EHW_MAIN_ROTOR);
	tailRotorNode = nodeAt(EHW_TAIL_ROTOR);
	mainRotorBlurNode = nodeAt(EHW_MAIN_ROTOR_BLUR);
	tailRotorBlurNode = nodeAt(EHW_TAIL_ROTOR_BLUR);
	interiorNode = nodeAt(EHW_INTERIOR);
	skinnedBodyNode = nodeAt(EHW_SKIN);
	hide(mainRotorBlurNode);
	hide(tailRotorBlurNode);
	if (lumora::scene::IMeshSceneNode* collision = meshUnder(nodeAt(EHW_COLLISION_MESH));
		collision != nullptr && collision->getMesh())
	{
		collisionMesh.free();
		if (collisionMesh.build(*collision->getMesh()) && collisionMesh.vertexCount() > 0)
		{
			node->updateAbsolutePosition(true);
			collisionMesh.transform(node->getAbsoluteTransformation());
			hasCollisionMesh = 1;
		}
		else
			lumora::os::Printer::logf(lumora::ELL_WARNING, "helicopter %s: its collision mesh has no vertices; none kept",
									  nameOf(*this));
	}
	if (auto* skinned = dynamic_cast<lumora::collada::CSkinnedMeshSceneNode*>(skinnedBodyNode))
		skinned->setIsSkinningEnabled(false);
	hide(interiorNode);
	if (isEnabled())
		createPhysics();
	return node;
}

void Helicopter::bindModelNodes()
{
	using namespace helimodel;
	lumora::scene::ISceneNode* model = getBodyNode();
	mainRotorNode = findPart(model, kMainRotorNodeName);
	tailRotorNode = findPart(model, kTailRotorNodeName);
	mainRotorBlurNode = findPart(model, kMainRotorBlurNodeName);
	tailRotorBlurNode = findPart(model, kTailRotorBlurNodeName);
	for (int i = 0; i < kWheelCount; ++i)
		wheelRecords[i].node = findPart(model, kPointNodeNames[i]);
	interiorNode = findPart(model, kInteriorNodeName);
	rootNode = findPart(model, kRootNodeName);
	skinnedBodyNode = findPart(model, kSkinNodeName);
	hide(interiorNode);
}

void Helicopter::setupWheels()
{
	if (wheelRecords[1].node != nullptr)
	{
		// Every landing point from its own node: nothing is mirrored.
		lumora::core::vector3df sum;
		for (WheelRecord& wheel : wheelRecords)
		{
			if (wheel.node != nullptr)
				wheel.attachPoint.set(wheel.node->getPosition().X, wheel.node->getPosition().Y, 0.0f);
			sum += wheel.attachPoint;
		}
		wheelCentroid = sum * (1.0f / static_cast<float>(kWheelCount));
	}
	// Every fresh chassis of a helicopter with its model gets the circle, whoever made the body.
	addRotorCircle();
}

void Helicopter::addRotorCircle()
{
	using namespace helimodel;
	if (body == nullptr)
		return;
	if (mainRotorNode == nullptr)
	{
		rotorRadius = 0.0f;
		if (getSceneNode() != nullptr)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "helicopter %s: no \"%s\" in its model; no rotor circle or spin",
									  nameOf(*this), kMainRotorNodeName);
		return;
	}
	// The named node may hold its mesh one level down.
	const lumora::scene::IMeshSceneNode* mesh = meshUnder(mainRotorNode);
	const float radius = (mesh != nullptr ? static_cast<const lumora::scene::ISceneNode*>(mesh) : mainRotorNode)
							 ->getBoundingBox()
							 .MaxEdge.X;
	if (!(radius > 0.0f) || !std::isfinite(radius))
	{
		rotorRadius = 0.0f;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "helicopter %s: its main rotor has no extent; no rotor circle",
								  nameOf(*this));
		return;
	}
	rotorRadius = radius;
	// Only the searching helicopters' blades hit: the contact listener reads no other circle.
	if (!::isObjectInSetA(this))
		return;
	physics::b2CircleDef circle;
	circle.radius = rotorRadius / 100.0f;
	circle.localPosition.Set(0.0f, mainRotorNode->getPosition().Y / 100.0f);
	circle.friction = kRotorFriction;
	circle.restitution = 0.0f;
	circle.density = 0.0f;
	circle.isSensor = true;
	circle.filter.categoryBits = 1;
	circle.filter.maskBits = 0xFFFF;
	circle.filter.groupIndex = 0;
	circle.userData = nullptr;
	body->CreateShape(&circle);
}

void Helicopter::syncPhysicsToNode()
{
	lumora::scene::ISceneNode* node = getSceneNode();
	if (!isEnabled() || node == nullptr)
		return;
	vehiclekind::placeBodyAtNode(*this);
	updateWheelFrame();
	// A placed helicopter keeps its height: every landing point stands at the object's.
	const float z = getPosition().Z;
	lumora::core::vector3df sum;
	for (WheelRecord& wheel : wheelRecords)
	{
		if (wheel.node != nullptr)
			wheel.attachPoint.set(wheel.node->getPosition().X, wheel.node->getPosition().Y, 0.0f);
		wheel.contactPoint.Z = z;
		sum += wheel.attachPoint;
	}
	const float share = 1.0f / static_cast<float>(kWheelCount);
	wheelCentroid.set(sum.X * share, sum.Y * share, 0.0f);
}

void Helicopter::syncFromPhysics()
{
	using namespace helimodel;
	if (!isEnabled() || body == nullptr)
		return;
	keepFrameDrive();
	vehicleFlags &= ~kDriveStateMask;
	prevVelocity = velocity;
	physics::b2Vec2 linear = body->GetLinearVelocity();
	if (!std::isfinite(linear.x) || !std::isfinite(linear.y))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "helicopter %s: its body's velocity is not finite; read as 0",
								  nameOf(*this));
		linear.SetZero();
	}
	velocity.X = linear.x;
	velocity.Y = linear.y;
	// The heading as the car keeps it: the Euler z of the drawn node, the basis the body's.
	const float angle = body->GetAngle();
	rotationDegrees.X = std::fmod(angle * kRadToDeg, 360.0f);
	if (rotationDegrees.X < 0.0f)
		rotationDegrees.X += 360.0f;
	setHeadingBasis(-angle);

	if (shadowNode != nullptr)
	{
		const vector3df at = getPosition();
		vector3df floorNormal(0.0f, 0.0f, 1.0f);
		if (PhysicAttributes* attributes = getPhysicAttributes(); attributes != nullptr && attributes->records != nullptr)
		{
			const float* n = attributes->records[0].normal;
			floorNormal.set(n[0], n[1], n[2]);
		}
		quaternion tilt;
		const float length = floorNormal.getLength();
		// A floor normal pointing down (or none) gives the shadow no tilt to take.
		if (length > 1e-6f && std::isfinite(length) && floorNormal.Z / length > -1.0f)
			quaternion::setFromTwoDirections(tilt, floorNormal / length, vector3df(0.0f, 0.0f, 1.0f));
		// The shadow lies on the ground in the world; one inside the model is placed so.
		lumora::core::CMatrix4<float> world;
		(quaternion(0.0f, 0.0f, -angle) * tilt).getMatrix(world);
		world.setTranslation(vector3df(at.X, at.Y, groundHeight + kShadowLift));
		vehiclekind::placeInWorld(shadowNode, world);
	}
	for (WheelRecord& wheel : wheelRecords)
		wheel.groundHeight = 0.0f;
	// Every input must be given again for the next frame.
	steerAmount = 0.0f;
	stickAngle = 0.0f;
	tilt = 0.0f;
	throttle = 0.0f;
	reverseValue = 0.0f;
}

void Helicopter::onEvent(int code)
{
	if (!isEnabled())
		return;
	LevelObject::onEvent(code);
	// Unlike the base's halt the inputs stay, and the body keeps turning.
	vehicleFlags &= ~(kDriveForward | kDriveReverse | kSteerGiven);
	velocity.set(0.0f, 0.0f, 0.0f);
	if (body != nullptr)
		body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
	computeEngineRpm(0);
	for (WheelRecord& wheel : wheelRecords)
		wheel.verticalSpeed = 0.0f;
}

void Helicopter::resetRotor()
{
	stickAngle = 0.0f;
	tilt = 0.0f;
	prevTilt = 0.0f;
	rotorState = ERS_STOPPED;
	// A stopped rotor does not turn: the next start spins up from rest.
	rotorRate = 0.0f;
}

void Helicopter::onActivate()
{
	Vehicle::onActivate();
	resetRotor();
}

void Helicopter::enable()
{
	Vehicle::enable();
	resetRotor();
}

void Helicopter::spawn()
{
	// The base resets only a helicopter that was out of play.
	const bool wasEnabled = isEnabled();
	Vehicle::spawn();
	if (!wasEnabled)
		resetRotor();
}

void Helicopter::haltWhenSlow()
{
	using namespace helimodel;
	if ((collisionHold & kHeldByCollision) != 0 || speed > kHaltSpeed || coasting == 0)
		return;
	for (const WheelRecord& wheel : wheelRecords)
		if (wheel.verticalSpeed != 0.0f)
			return;
	onEvent(0);
}

void Helicopter::applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh)
{
	using namespace helimodel;
	const float k = impactKmh;
	if (!std::isfinite(k) || k == 0.0f || !std::isfinite(relativeVelocity.X) || !std::isfinite(relativeVelocity.Y) ||
		!std::isfinite(relativeVelocity.Z))
		return;
	// A hit from ahead lifts the nose, one from behind the tail.
	const float f = getDirection().dotProduct(relativeVelocity / k);
	for (int i = 0; i < kWheelCount; ++i)
	{
		const float kick = i < 2 ? -f : f;
		wheelRecords[i].verticalSpeed += std::clamp(kick * k * kKickGain, 0.0f, kMaxKick);
		wheelRecords[i].grounded = 0;
	}
}

int Helicopter::chooseCrashSound(float, int otherType, LevelObject*)
{
	using namespace helimodel;
	return (otherType == kCharacterType ? kCharacterCrashSound : kCrashSound) + std::rand() % 3;
}

void Helicopter::loadExplosionAnimation()
{
	loadExplosionAnimationFile(kExplosionFile);
}

bool Helicopter::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader&)
{
	initFromRecord(record);
	return true;
}

float Helicopter::getAltitude() const
{
	float sum = 0.0f;
	for (const WheelRecord& wheel : wheelRecords)
		sum += wheel.contactPoint.Z;
	return sum / static_cast<float>(kWheelCount);
}
