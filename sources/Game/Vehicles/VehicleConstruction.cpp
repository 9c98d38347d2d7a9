// A vehicle built from its template record: the template values, the owned model's links and door
// animators (or, for a pooled model, the 17 words each instance keeps), the engine sound and the
// template list.
#include "Game/Vehicles/Vehicle.h"

#include <cstring>

#include "Game/Vehicles/GearTable.h"
#include "Game/Vehicles/VehicleRotation.h"
#include "Game/World/SceneNodeManager.h"
#include "Generated/VehicleRecord.h"
#include "IO/Audio/CarSounds.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/os/Printer.h"
#include "Utils/CDamageMorphingMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehicleconstruction
{
constexpr float kGravity = 9.80665f;
//! The engine-sound ids (low, high) of a computer-driven vehicle, by the template's choice.
constexpr std::int32_t kAiEngineSounds[][2] = {{125, 126}, {163, 164}, {161, 162}, {165, 166}, {141, 142},
											   {155, 156}, {157, 158}, {143, 144}, {129, 130}, {133, 134},
											   {131, 132}, {153, 154}, {127, 128}, {151, 152}};
constexpr int kAiSoundChoices = 14;
constexpr int kEnginePresets = 13;
constexpr int kPresetWithoutSound = 9;

// Node names the vehicle looks up in its model.
constexpr const char* kLeftDoorNode = "dummy_door_front_left-node";
constexpr const char* kRightDoorNode = "dummy_door_front_right-node";
constexpr const char* kSeatNodes[2] = {"player_sitting_position_00-node", "player_sitting_position_01-node"};
constexpr const char* kMorphSkinNode = "car_body-mesh-morpher-skin";
constexpr const char* kShadowNode = "shadow-node";
constexpr const char* kSmokeNode = "dummy_p_smoke_00-node";
constexpr const char* kSmokeModel = "./p_smoke_00.bdae";
constexpr const char* kFireModel = "./p_fire_00.bdae";

// The words a pooled model instance keeps for the base.
enum E_INSTANCE_WORD
{
	EIW_DAMAGE_MORPH = 0,
	EIW_LEFT_DOOR_ANIMATOR,
	EIW_RIGHT_DOOR_ANIMATOR,
	EIW_LEFT_DOOR,
	EIW_RIGHT_DOOR,
	EIW_SEAT_0,
	EIW_SEAT_1,
	EIW_BODY_TEXTURE,
	EIW_DAMAGE_TEXTURE,
	EIW_MORPH_SKIN,
	EIW_SHADOW,
	EIW_ROOT,
	EIW_SMOKE_NODE,
	EIW_SMOKE_MODEL,
	EIW_FIRE_MODEL,
	EIW_COUNT = Vehicle::kInstanceWords
};

lumora::scene::ISceneNode* findNode(lumora::scene::ISceneNode* start, const char* name)
{
	return Vehicle::findNamedNode(start, name);
}

//! The damage morph the body node's mesh is, if it is one.
CDamageMorphingMesh* damageMorphOf(lumora::scene::ISceneNode* node)
{
	lumora::scene::IMeshSceneNode* meshNode = Vehicle::meshNodeOf(node);
	return meshNode != nullptr ? dynamic_cast<CDamageMorphingMesh*>(meshNode->getMesh().get()) : nullptr;
}

//! A door animator from the file, paused in its closed pose (the end of its animation) and hung on
//! the node; the node keeps the only reference. None without a file or a model.
lumora::collada::ISceneNodeAnimator* doorAnimator(const char* file, lumora::scene::ISceneNode* node)
{
	if (file == nullptr || file[0] == '\0' || node == nullptr)
		return nullptr;
	lumora::scene::ISceneNodeAnimator* animator = lumora::collada::CColladaDatabase::constructAnimator(file, nullptr);
	if (animator == nullptr)
		return nullptr; // the database named the file
	if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
	{
		timeline->setLoop(false);
		timeline->jumpTo(timeline->getCurrentClipEnd());
	}
	node->addAnimator(animator);
	animator->drop();
	return dynamic_cast<lumora::collada::ISceneNodeAnimator*>(animator);
}

const char* nameOf(const Vehicle& vehicle)
{
	return vehicle.getName() != nullptr ? vehicle.getName() : "";
}
} // namespace vehicleconstruction

lumora::scene::ISceneNode* Vehicle::findNamedNode(lumora::scene::ISceneNode* start, const char* name)
{
	if (start == nullptr)
		return nullptr;
	if (std::strcmp(start->getName(), name) == 0)
		return start;
	for (lumora::scene::ISceneNode* child : start->getChildren())
		if (lumora::scene::ISceneNode* found = findNamedNode(child, name))
			return found;
	return nullptr;
}

lumora::scene::IMeshSceneNode* Vehicle::meshNodeOf(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return nullptr;
	if (auto* mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(node))
		return mesh;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (auto* mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(child))
			return mesh;
	return nullptr;
}

Vehicle::Vehicle() = default;

void Vehicle::initFromRecord(SVehicleRecord& record)
{
	using namespace vehicleconstruction;
	LevelObject::initFromRecord(record.head);
	if (isGearlessMetatype(getMetatype()))
		hasGearSound = 0;

	// The template values.
	vehicleClass = record.vehicleClass;
	forwardBrakeForce = static_cast<float>(record.forwardBrakeForce) * record.forwardBrakeFactor;
	statsModel = record.statsModel;
	dragForce = static_cast<float>(record.dragForce);
	tuningE = record.tuningE;
	initialRadioStation = record.initialRadioStation;
	forwardForce = static_cast<float>(record.forwardForce);
	enterAnimationRate = record.enterAnimationRate;
	doorAnimationRate = record.doorAnimationRate;
	waterFactor = static_cast<float>(record.waterFactor);
	driftRearGrip = record.driftRearGrip;
	gearTable = record.gearTable;
	if (!GearTable::isValidIndex(gearTable))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: gear table %d is not one of 0-6; table 0 drives it",
								  nameOf(*this), gearTable);
		gearTable = 0;
	}
	health = record.health;
	leftDoorAnimFile = record.leftDoorAnimFile;
	templateFlag = record.templateFlag ? 1 : 0;
	// The mass divides the inertia, the wheel loads and the immovable scale: never 0 from here on.
	if (record.mass <= 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: mass %d is not positive; 1 stands in", nameOf(*this),
								  record.mass);
		mass = 1;
	}
	else
		mass = static_cast<std::uint32_t>(record.mass);
	weight = static_cast<float>(mass) * kGravity;
	maxHealth = record.maxHealth;
	maxSpeedKmh = static_cast<float>(record.maxSpeedKmh);
	maxSpeed = static_cast<float>(record.maxSpeedKmh) * 1000.0f / 3600.0f;
	brakeForce = static_cast<float>(record.brakeForce);
	rightDoorAnimFile = record.rightDoorAnimFile;
	springDamping = record.springDamping;
	maxCompression = record.maxCompression;
	maxExtension = record.maxExtension;
	springStiffness = record.springStiffness;
	steerSpeedFactor = record.steerSpeedFactor;
	steerFactor = record.steerFactor;
	driftThreshold = record.driftThreshold;
	impactDamageFactor = record.impactDamageFactor;
	maxSteerAngle = static_cast<float>(record.maxSteerAngle);
	wheelOffset = record.wheelOffset;
	skidMarkSetting = record.skidMarkSetting;
	const std::int32_t unused[SVehicleRecord::kUnusedCount] = {record.unused2,  record.unused6,  record.unused11,
															   record.unused20, record.unused21, record.unused24,
															   record.unused27};
	for (int i = 0; i < SVehicleRecord::kUnusedCount; ++i)
		unusedRecordFields[i] = unused[i];

	// A pooled model comes later: keep the record's turn for it (the heading of the chassis too).
	if (sceneNode == nullptr)
		rotationDegrees = vehicleRotationDegrees(
			eulerToQuaternion(lumora::core::vector3df(record.head.rx, record.head.ry, record.head.rz)));
	// An owned model: its links now, its chassis when the vehicle is in play.
	if (!hasPooledModel() && sceneNode != nullptr)
	{
		rotationDegrees = vehicleRotationDegrees(sceneNode->getRotation());
		leftDoorAnimator = doorAnimator(leftDoorAnimFile.c_str(), sceneNode);
		rightDoorAnimator = doorAnimator(rightDoorAnimFile.c_str(), sceneNode);
		leftDoorNode = findNode(sceneNode, kLeftDoorNode);
		rightDoorNode = findNode(sceneNode, kRightDoorNode);
		seatNode0 = findNode(sceneNode, kSeatNodes[0]);
		seatNode1 = findNode(sceneNode, kSeatNodes[1]);
		morphSkinNode = findNode(sceneNode, kMorphSkinNode);
		damageMorph = damageMorphOf(morphSkinNode);
		shadowNode = findNode(sceneNode, kShadowNode);
		bindModelNodes();
		if (isEnabled())
			createPhysics();
		if (skinnedBodyNode != nullptr)
			setSkinningEnabled();
	}
	loadExplosionAnimation();

	// The engine sound: the model and its input block, the pair of a computer driver, the preset.
	carSounds = new CarSounds();
	carSoundsInput = new CarSoundsInput();
	engineSoundCommand = 0;
	maxSpeedKmh = static_cast<float>(record.maxSpeedKmh);
	loadHoldLeft = 0;
	if (record.aiEngineSound >= 0 && record.aiEngineSound < kAiSoundChoices)
	{
		aiEngineSoundLow = kAiEngineSounds[record.aiEngineSound][0];
		aiEngineSoundHigh = kAiEngineSounds[record.aiEngineSound][1];
	}
	else
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: engine sound %d is not 0..13; none when others drive",
								  nameOf(*this), record.aiEngineSound);
	// Preset 9 has no builder: that engine stays silent, as one outside the presets does.
	if (record.enginePreset < 0 || record.enginePreset >= kEnginePresets)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle %s: engine preset %d is not 0..12; no engine sound",
								  nameOf(*this), record.enginePreset);
	else if (record.enginePreset != kPresetWithoutSound)
		setupEnginePreset(record.enginePreset);

	templateList.insert(templateList.end(), record.templateList.begin(), record.templateList.end());
	record.templateList.clear();
}

void Vehicle::update()
{
	LevelObject::update();
	if (!hasPooledModel())
		return;
	SceneNodeManager::getInstance()->reserveInstanceData(LevelObject::modelOf(getMetatype()), this, kInstanceWords);
	// A vehicle the level places enabled stands in play with its model and chassis from now on;
	// templates and the spawner's vehicles wait for their spawn. Not through enable(): its mark
	// would let the spawner take a placed vehicle away by distance.
	if (!isEnabled() || sceneNode != nullptr)
		return;
	loadSceneNode(0, nullptr);
	resetState();
	if (sceneNode != nullptr)
		sceneNode->setVisible(true);
	syncPhysicsToNode();
	if (shadowNode != nullptr)
		shadowNode->setVisible(true);
	flags |= kFlagVulnerable;
}

FReleaseInstanceData Vehicle::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
											   InstanceWord* data)
{
	using namespace vehicleconstruction;
	const FReleaseInstanceData release = LevelObject::initInstanceData(resourceIndex, root, count, data);
	reflectionIsDay = 1;
	if (root == nullptr || data == nullptr || count < EIW_COUNT)
		return release;
	// The first explosion on this model then binds without asking the heap.
	if (explosionAnimator != nullptr)
		explosionAnimator->reserveBindings(root);
	data[EIW_LEFT_DOOR_ANIMATOR] = reinterpret_cast<InstanceWord>(doorAnimator(leftDoorAnimFile.c_str(), root));
	data[EIW_RIGHT_DOOR_ANIMATOR] = reinterpret_cast<InstanceWord>(doorAnimator(rightDoorAnimFile.c_str(), root));
	data[EIW_LEFT_DOOR] = reinterpret_cast<InstanceWord>(findNode(root, kLeftDoorNode));
	data[EIW_RIGHT_DOOR] = reinterpret_cast<InstanceWord>(findNode(root, kRightDoorNode));
	data[EIW_SEAT_0] = reinterpret_cast<InstanceWord>(findNode(root, kSeatNodes[0]));
	data[EIW_SEAT_1] = reinterpret_cast<InstanceWord>(findNode(root, kSeatNodes[1]));
	lumora::scene::ISceneNode* skin = findNode(root, kMorphSkinNode);
	data[EIW_MORPH_SKIN] = reinterpret_cast<InstanceWord>(skin);
	data[EIW_DAMAGE_MORPH] = reinterpret_cast<InstanceWord>(damageMorphOf(skin));
	data[EIW_SHADOW] = reinterpret_cast<InstanceWord>(findNode(root, kShadowNode));
	lumora::scene::ISceneNode* smoke = findNode(root, kSmokeNode);
	data[EIW_SMOKE_NODE] = reinterpret_cast<InstanceWord>(smoke);
	if (smoke != nullptr)
	{
		SceneNodeManager* cache = SceneNodeManager::getInstance();
		data[EIW_SMOKE_MODEL] = cache->registerResource(kSmokeModel, 1, nullptr);
		data[EIW_FIRE_MODEL] = cache->registerResource(kFireModel, 1, nullptr);
	}
	return release;
}

void Vehicle::updateReservingWords(int ownWords)
{
	if (hasPooledModel())
		SceneNodeManager::getInstance()->reserveInstanceData(LevelObject::modelOf(getMetatype()), this, ownWords);
	Vehicle::update();
}

lumora::scene::ISceneNode* Vehicle::loadUpright(int count, int ownWords, InstanceWord** outData)
{
	const bool fresh = getSceneNode() == nullptr;
	const float heading = rotationDegrees.X;
	InstanceWord* words = nullptr;
	lumora::scene::ISceneNode* node = Vehicle::loadSceneNode(count != 0 ? count : ownWords, &words);
	if (outData != nullptr)
		*outData = words;
	// Euler angles turn the other way to the quaternions they would be built into.
	if (node != nullptr && fresh)
		setRotation(lumora::core::quaternion(0.0f, 0.0f, -heading * 0.017453292f));
	return node;
}

lumora::scene::ISceneNode* Vehicle::loadSceneNode(int count, InstanceWord** outData)
{
	using namespace vehicleconstruction;
	// The pool hands the instance over at the origin: it takes the vehicle's place and turn.
	const bool fresh = sceneNode == nullptr;
	const lumora::core::vector3df at = getPosition();
	const lumora::core::quaternion turn =
		eulerToQuaternion(lumora::core::vector3df(rotationDegrees.Y, rotationDegrees.Z, rotationDegrees.X));
	InstanceWord* words = nullptr;
	lumora::scene::ISceneNode* node = LevelObject::loadSceneNode(count != 0 ? count : EIW_COUNT, &words);
	if (outData != nullptr)
		*outData = words;
	reflectionIsDay = 1;
	if (node != nullptr && fresh)
	{
		setRotation(turn);
		setPosition(at);
	}
	if (node == nullptr || words == nullptr)
		return node;
	const auto nodeAt = [words](int index) { return reinterpret_cast<lumora::scene::ISceneNode*>(words[index]); };
	rootNode = nodeAt(EIW_ROOT);
	damageMorph = reinterpret_cast<CDamageMorphingMesh*>(words[EIW_DAMAGE_MORPH]);
	leftDoorAnimator = reinterpret_cast<lumora::collada::ISceneNodeAnimator*>(words[EIW_LEFT_DOOR_ANIMATOR]);
	rightDoorAnimator = reinterpret_cast<lumora::collada::ISceneNodeAnimator*>(words[EIW_RIGHT_DOOR_ANIMATOR]);
	leftDoorNode = nodeAt(EIW_LEFT_DOOR);
	rightDoorNode = nodeAt(EIW_RIGHT_DOOR);
	seatNode0 = nodeAt(EIW_SEAT_0);
	seatNode1 = nodeAt(EIW_SEAT_1);
	morphSkinNode = nodeAt(EIW_MORPH_SKIN);
	shadowNode = nodeAt(EIW_SHADOW);
	effectParentNode = nodeAt(EIW_SMOKE_NODE);
	SceneNodeManager* cache = SceneNodeManager::getInstance();
	if (effectParentNode != nullptr)
	{
		smokeModel = static_cast<std::int32_t>(words[EIW_SMOKE_MODEL]);
		fireModel = static_cast<std::int32_t>(words[EIW_FIRE_MODEL]);
		smokeNode = cache->acquireNode(smokeModel, nullptr, 0, nullptr);
		fireNode = cache->acquireNode(fireModel, nullptr, 0, nullptr);
		for (lumora::scene::ISceneNode* effect : {smokeNode, fireNode})
			if (effect != nullptr)
			{
				effect->setVisible(false);
				effectParentNode->addChild(effect);
			}
	}
	// The light pairs, each an instance under both of its dummies.
	struct SPairModel
	{
		EffectPair* pair;
		const char* file;
		const char* nodes[2];
	};
	const SPairModel pairs[] = {
		{&brakeLights, "light_car_light_00.bdae", {"dummy_light_01-node", "dummy_light_02-node"}},
		{&headlights, "light_car_headlight_00.bdae", {"dummy_headlight_01-node", "dummy_headlight_02-node"}},
		{&reverseLights, "light_car_light_01.bdae", {"dummy_light_01-node", "dummy_light_02-node"}},
	};
	for (const SPairModel& p : pairs)
	{
		EffectPair& pair = *p.pair;
		if (pair.model != -1)
			continue;
		pair.model = cache->registerResource(p.file, 2, nullptr);
		for (int k = 0; k < 2; ++k)
		{
			pair.attachNodes[k] = findNode(node, p.nodes[1 - k]);
			pair.instances[k] = cache->acquireNode(pair.model, nullptr, 0, nullptr);
			if (pair.instances[k] != nullptr && pair.attachNodes[k] != nullptr)
				pair.attachNodes[k]->addChild(pair.instances[k]);
		}
	}
	return node;
}

void Vehicle::releaseSceneNode()
{
	if (shadowNode != nullptr)
	{
		shadowNode->setVisible(false);
	}
	LevelObject::releaseSceneNode();
	damageMorph = nullptr;
	leftDoorAnimator = rightDoorAnimator = nullptr;
	leftDoorNode = rightDoorNode = seatNode0 = seatNode1 = nullptr;
	skinnedBodyNode = interiorNode = nullptr;
	morphSkinNode = nullptr;
	for (int i = 0; i < wheelCount && wheels != nullptr; ++i)
		wheels[i].node = nullptr;
	rootNode = nullptr;
	effectParentNode = nullptr;
	SceneNodeManager* cache = SceneNodeManager::getInstance();
	if (smokeNode != nullptr)
		cache->releaseNode(smokeModel, smokeNode);
	if (fireNode != nullptr)
		cache->releaseNode(fireModel, fireNode);
	smokeNode = fireNode = nullptr;
	for (EffectPair* pair : {&brakeLights, &headlights, &reverseLights})
	{
		for (int k = 0; k < 2; ++k)
		{
			if (pair->instances[k] != nullptr)
			{
				pair->instances[k]->remove();
				cache->releaseNode(pair->model, pair->instances[k]);
			}
			pair->instances[k] = nullptr;
			pair->attachNodes[k] = nullptr;
		}
		pair->model = -1;
	}
	shadowNode = nullptr;
	reflectionIsDay = 1;
}
