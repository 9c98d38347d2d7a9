// The car's construction, its instance words, its model nodes and the pooled effects it hangs on
// them.
#include "Game/Vehicles/Car.h"

#include <cstring>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/World/SceneNodeManager.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace carmodel
{
//! The box's twelve triangles into the mesh; false for an empty box.
bool appendBox(CollisionMesh& mesh, const lumora::core::aabbox3df& box)
{
	const lumora::core::vector3df& lo = box.MinEdge;
	const lumora::core::vector3df& hi = box.MaxEdge;
	// The test is written as a negation so that a NaN edge, for which every comparison is false,
	// is rejected along with an inverted or empty box. Z may be equal: a flat box passes and its
	// top and bottom faces coincide.
	if (!(lo.X < hi.X && lo.Y < hi.Y && lo.Z <= hi.Z))
		return false;
	float corners[8 * 3];
	for (int i = 0; i < 8; ++i)
	{
		// The bits of the corner number pick the edge: bit 0 for X, bit 1 for Y, bit 2 for Z.
		// Corner 5 is binary 101, so it lies at hi.X, lo.Y, hi.Z.
		corners[3 * i] = (i & 1) != 0 ? hi.X : lo.X;
		corners[3 * i + 1] = (i & 2) != 0 ? hi.Y : lo.Y;
		corners[3 * i + 2] = (i & 4) != 0 ? hi.Z : lo.Z;
	}
	// Two triangles a side, in the order bottom, top, low Y, high Y, low X, high X, wound so that
	// the right-hand normals point outward. The indices depend on the corner numbering above;
	// changing one without the other turns or tears the faces.
	static constexpr std::uint16_t kFaces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
												 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
	mesh.append(corners, 8, kFaces, 36);
	return true;
}

//! The first mesh node at or under the node (a named node may hold its mesh one level down).
lumora::scene::IMeshSceneNode* meshUnder(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return nullptr;
	// The node itself wins over its children. Below it the search is depth first in child order
	// and goes down through all levels, so the first branch that holds a mesh decides.
	if (auto* mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(node))
		return mesh;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::IMeshSceneNode* found = meshUnder(child))
			return found;
	return nullptr;
}

// Keeps a null name from reaching the %s of the log calls.
const char* nameOf(const Car& car)
{
	return car.getName() != nullptr ? car.getName() : "";
}
} // namespace carmodel

Car::Car()
{
	hasDoors = 1;
	wheelCount = kWheelCount;
	// The inherited pointer refers to the car's own array, so the count and the pointer must
	// change together.
	wheels = wheelRecords;
}

// Members are destroyed before the base destructor runs, so a pointer left set would lead it to
// records that no longer exist.
Car::~Car()
{
	// The records go with the car; its effects went back with its model (releaseSceneNode) or go
	// with the pools at the level's end.
	wheels = nullptr;
	wheelCount = 0;
}

// Null means the metatype has no light: initInstanceData then stores -1 as the model index and
// loadSceneNode takes no light.
const char* Car::signalLightFileFor(int metatype)
{
	switch (metatype)
	{
	case 60:
		return "./light_car_police_rich.bdae";
	case 61:
		return "./light_car_suv_cop.bdae";
	case 92:
		return "./light_car_suv_fbi.bdae";
	case 191:
	case 192:
		return "./light_car_bearcat.bdae";
	default:
		return nullptr;
	}
}

bool Car::isDrivenByPlayer() const
{
	const LevelObject* driver = getDriver();
	const Player* player = Player::currentPlayer;
	// The driver may be the player object itself or the character it controls; both count. Without
	// a current player the answer is false.
	return driver != nullptr && player != nullptr &&
		   (driver == static_cast<const Character*>(player) || driver == player->getCharacter());
}

bool Car::isDrivenByComputer() const
{
	// With a driver but no current player this is true, because isDrivenByPlayer is false then.
	return getDriver() != nullptr && !isDrivenByPlayer();
}

void Car::update()
{
	// The same count that loadSceneNode asks for and initInstanceData checks; with fewer words the
	// car's part would stay unfilled.
	updateReservingWords(kCarInstanceWords);
}

FReleaseInstanceData Car::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										   InstanceWord* data)
{
	using namespace carmodel;
	using namespace vehiclekind;
	// The base fills its words first, and its release data is returned on every path, even when
	// the array is too short for the car's words.
	const FReleaseInstanceData release = Vehicle::initInstanceData(resourceIndex, root, count, data);
	if (root == nullptr || data == nullptr || count < kCarInstanceWords)
		return release;
	for (int i = 0; i < kWheelCount; ++i)
	{
		lumora::scene::ISceneNode* wheel = findNode(root, kWheelNodeNames[i]);
		setLayerBelow(wheel, kWheelLayer);
		// Relies on the four wheel words being consecutive and in the order of kWheelNodeNames;
		// loadSceneNode reads them back by the same offset.
		data[ECW_WHEEL_FRONT_LEFT + i] = reinterpret_cast<InstanceWord>(wheel);
	}
	lumora::scene::ISceneNode* interior = findNode(root, kInteriorNodeName);
	setLayerBelow(interior, kWheelLayer);
	data[ECW_INTERIOR] = reinterpret_cast<InstanceWord>(interior);
	data[ECW_ROOT] = reinterpret_cast<InstanceWord>(findNode(root, kRootNodeName));
	lumora::scene::ISceneNode* skin = findNode(root, kSkinNodeName);
	if (skin != nullptr)
		skin->setRenderingLayer(kWheelLayer);
	data[ECW_SKIN] = reinterpret_cast<InstanceWord>(skin);
	lumora::scene::ISceneNode* collision = findNode(root, kCollisionMeshNodeName);
	if (collision != nullptr)
		collision->setVisible(false);
	data[ECW_COLLISION_MESH] = reinterpret_cast<InstanceWord>(collision);
	SceneNodeManager* cache = SceneNodeManager::getInstance();
	const char* light = signalLightFileFor(getMetatypeByte());
	// Unlike the node words, this one and the smoke word hold model indices, which loadSceneNode
	// narrows back to 32 bits.
	data[ECW_SIGNAL_LIGHT_MODEL] = light != nullptr ? cache->registerResource(light, kSignalLightFlags, nullptr) : -1;
	data[ECW_SMOKE_MODEL] = cache->registerResource(kWheelSmokeFile, kWheelSmokeFlags, nullptr);
	return release;
}

lumora::scene::ISceneNode* Car::loadSceneNode(int count, InstanceWord** outData)
{
	using namespace carmodel;
	using namespace vehiclekind;
	InstanceWord* words = nullptr;
	lumora::scene::ISceneNode* node = loadUpright(count, kCarInstanceWords, &words);
	// Written before the checks, so the caller's pointer is set, possibly to null, even when
	// loading stops early.
	if (outData != nullptr)
		*outData = words;
	if (node == nullptr || words == nullptr)
		return node;
	// An instance filled for a shorter owner has none of the car's words: a car without wheels.
	if (wordsOf(LevelObject::modelOf(getMetatype()), node) < kCarInstanceWords)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "car %s: its model instance lacks the car's words; no wheels",
								  nameOf(*this));
		return node;
	}
	// From here on the instance is known to have all the car's words, so each ECW index is in
	// range.
	const auto nodeAt = [words](int index) { return reinterpret_cast<lumora::scene::ISceneNode*>(words[index]); };
	for (int i = 0; i < kWheelCount; ++i)
		wheelRecords[i].node = nodeAt(ECW_WHEEL_FRONT_LEFT + i);
	rootNode = nodeAt(ECW_ROOT);
	interiorNode = nodeAt(ECW_INTERIOR);
	skinnedBodyNode = nodeAt(ECW_SKIN);
	if (lumora::scene::IMeshSceneNode* collision = meshUnder(nodeAt(ECW_COLLISION_MESH));
		collision != nullptr && collision->getMesh())
	{
		collisionMesh.free();
		collisionMesh.build(*collision->getMesh());
		// A mesh whose vertices cannot be read stands in as its box.
		if (collisionMesh.vertexCount() == 0 && !appendBox(collisionMesh, collision->getMesh()->getBoundingBox()))
			lumora::os::Printer::logf(lumora::ELL_WARNING, "car %s: its collision mesh has no vertices; none kept",
									  nameOf(*this));
		else
		{
			// The absolute transformation has to be brought up to date before it is read, or the
			// vertices would be moved by a stale matrix.
			node->updateAbsolutePosition(true);
			collisionMesh.transform(node->getAbsoluteTransformation());
			hasCollisionMesh = 1;
		}
	}
	signalLightModel = static_cast<std::int32_t>(words[ECW_SIGNAL_LIGHT_MODEL]);
	// A light already held is kept; taking another would overwrite the only pointer through which
	// the first can be given back.
	if (signalLightModel != -1 && signalLightNode == nullptr)
	{
		signalLightNode = takeEffect(signalLightModel, false);
		if (signalLightNode != nullptr && rootNode != nullptr)
			rootNode->addChild(signalLightNode);
	}
	wheelSmokeModel = static_cast<std::int32_t>(words[ECW_SMOKE_MODEL]);
	attachWheelSmoke();
	if (interiorNode != nullptr)
		interiorNode->setVisible(false);
	if (wheelRecords[0].node == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "car %s: no wheel nodes in its model; the wheels stay at the chassis",
								  nameOf(*this));
	// A car that is not enabled gets its model here but no physics.
	if (isEnabled())
		createPhysics();
	return node;
}

void Car::releaseSceneNode()
{
	Vehicle::releaseSceneNode();
	releaseWheelEffects();
}

void Car::bindModelNodes()
{
	using namespace carmodel;
	using namespace vehiclekind;
	lumora::scene::ISceneNode* model = getBodyNode();
	for (int i = 0; i < kWheelCount; ++i)
		wheelRecords[i].node = findNode(model, kWheelNodeNames[i]);
	// The smoke is attached through the wheel records, so their nodes must be set first. The model
	// index is the one kept from loadSceneNode.
	attachWheelSmoke();
	interiorNode = findNode(model, kInteriorNodeName);
	rootNode = findNode(model, kRootNodeName);
	skinnedBodyNode = findNode(model, kSkinNodeName);
	if (interiorNode != nullptr)
		interiorNode->setVisible(false);
	if (model != nullptr && wheelRecords[0].node == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "car %s: no wheel nodes in its model; the wheels stay at the chassis",
								  nameOf(*this));
}

void Car::attachWheelSmoke()
{
	vehiclekind::attachWheelSmoke(wheelSmokeModel, wheelRecords, wheelOffset);
}

void Car::releaseWheelEffects()
{
	using namespace carmodel;
	using namespace vehiclekind;
	// Each effect goes back with the index it was taken by. The destructor does not do this, so a
	// car that drops its model has to pass through here.
	giveBack(signalLightModel, signalLightNode);
	releaseWheelSmoke(wheelSmokeModel, wheelRecords);
}

void Car::loadExplosionAnimation()
{
	loadExplosionAnimationFile(kExplosionFile);
}
