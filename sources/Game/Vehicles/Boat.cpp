// The boat's construction, its instance words, its model nodes and the pooled effects it hangs on
// them, its propeller and the answers that differ from the car's.
#include "Game/Vehicles/Boat.h"

#include <cmath>
#include <cstdlib>

#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/Vehicles/VehicleSyncStages.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/SceneNodeManager.h"
#include "Generated/VehicleRecord.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace boatmodel
{
// The flags the pooled effect models are registered with: the instance's own words register the
// wake as a smoke-like effect, a bound model as a light-like one.
constexpr int kWakeFlags = 32;
constexpr int kBoundWakeFlags = 8;
constexpr int kPoliceLightFlags = 8;
// For this metatype queryProperty answers false to the stranded query, wherever the boat lies.
constexpr int kMetatypeNoStranding = 96;
// The fixed contact attach points: half the hull's width apart, 30 up.
constexpr float kContactHalfWidth = 50.0f;
constexpr float kContactHeight = 30.0f;

// Gives the log lines an empty string for a boat without a name, since %s must not receive null.
const char* nameOf(const Boat& boat)
{
	return boat.getName() != nullptr ? boat.getName() : "";
}

//! A random one of three sounds from the first.
int oneOfThree(int first)
{
	return first + std::rand() % 3;
}

//! The hull's mesh: the named node holds it itself or one level down. Its box is the chassis's and
//! its layer the one drawn.
lumora::scene::ISceneNode* hullMesh(lumora::scene::ISceneNode* node)
{
	lumora::scene::ISceneNode* mesh = node != nullptr ? GS3DStuff::FindMeshNode(node) : nullptr;
	return mesh != nullptr ? mesh : node;
}

// A speed of zero halts the clips while their animators stay attached to the node. Animators
// without a timeline are passed over.
void holdClip(lumora::scene::ISceneNode* node)
{
	if (node == nullptr)
		return;
	for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
			timeline->setSpeed(0.0f);
}
} // namespace boatmodel

// wheels points into the boat's own wheelRecords, so it must not be used once that array is gone;
// the destructor clears it for whatever still runs after its body.
Boat::Boat()
{
	hasDoors = 0;
	wheelCount = kWheelCount;
	wheels = wheelRecords;
	inWater = 1;
}

Boat::~Boat()
{
	wheels = nullptr;
	wheelCount = 0;
}

void Boat::update()
{
	// The same count that loadSceneNode asks for and initInstanceData demands; with fewer words
	// the boat's slots would stay unfilled.
	updateReservingWords(kBoatInstanceWords);
}

// Searches the model by name once and stores the results in the instance's words, from which
// loadSceneNode later takes them. Nodes are stored as pointers cast to words, null for a name not
// found, and effect models as resource indices, -1 for none.
FReleaseInstanceData Boat::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
											InstanceWord* data)
{
	using namespace vehiclekind;
	const FReleaseInstanceData release = Vehicle::initInstanceData(resourceIndex, root, count, data);
	// The base's release function is returned even when the boat's own words cannot be filled,
	// since the base part has already been set up.
	if (root == nullptr || data == nullptr || count < kBoatInstanceWords)
		return release;
	const auto word = [](lumora::scene::ISceneNode* node) { return reinterpret_cast<InstanceWord>(node); };
	data[EBW_ROOT] = word(boatmodel::hullMesh(findNode(root, kRootNodeName)));
	data[EBW_FRONT] = word(findNode(root, kFrontNodeName));
	data[EBW_BACK] = word(findNode(root, kBackNodeName));
	data[EBW_HULL] = word(findNode(root, kHullNodeName));
	data[EBW_WATER_CLIP] = word(findNode(root, kWaterClipNodeName));
	data[EBW_PROPELLER] = word(findNode(root, kPropellerNodeName));
	lumora::scene::ISceneNode* dummy0 = findNode(root, kWakeDummyNames[0]);
	lumora::scene::ISceneNode* dummy1 = findNode(root, kWakeDummyNames[1]);
	data[EBW_WAKE_DUMMY_0] = word(dummy0);
	data[EBW_WAKE_DUMMY_1] = word(dummy1);
	SceneNodeManager* cache = SceneNodeManager::getInstance();
	// One wake dummy is enough to register the model; attachWakes skips the side that has none.
	data[EBW_WAKE_MODEL] = dummy0 != nullptr || dummy1 != nullptr
							   ? cache->registerResource(kWakeFile, boatmodel::kWakeFlags, nullptr)
							   : -1;
	data[EBW_SIGNAL_LIGHT_MODEL] =
		isPolice(this) ? cache->registerResource(kPoliceLightFile, boatmodel::kPoliceLightFlags, nullptr) : -1;
	return release;
}

lumora::scene::ISceneNode* Boat::loadSceneNode(int count, InstanceWord** outData)
{
	using namespace vehiclekind;
	InstanceWord* words = nullptr;
	lumora::scene::ISceneNode* node = loadUpright(count, kBoatInstanceWords, &words);
	// Handed out before the early returns, so the caller gets the words, or null, on every path.
	if (outData != nullptr)
		*outData = words;
	if (node == nullptr || words == nullptr)
		return node;
	// Reading the boat's slots from an instance with fewer words would run past its data. The node
	// is still returned, just without the boat's parts.
	if (wordsOf(LevelObject::modelOf(getMetatype()), node) < kBoatInstanceWords)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "boat %s: its model instance lacks the boat's words; no hull",
								  boatmodel::nameOf(*this));
		return node;
	}
	const auto nodeAt = [words](int index) { return reinterpret_cast<lumora::scene::ISceneNode*>(words[index]); };
	// These members must be set before the calls below: takeNodes looks at propellerNode,
	// attachWakes at the dummies and wakeModel, and applyLayers at rootNode and waterClipNode.
	rootNode = nodeAt(EBW_ROOT);
	hullNode = nodeAt(EBW_HULL);
	waterClipNode = nodeAt(EBW_WATER_CLIP);
	propellerNode = nodeAt(EBW_PROPELLER);
	wakeDummies[0] = nodeAt(EBW_WAKE_DUMMY_0);
	wakeDummies[1] = nodeAt(EBW_WAKE_DUMMY_1);
	takeNodes(nodeAt(EBW_FRONT), nodeAt(EBW_BACK));
	signalLightModel = static_cast<std::int32_t>(words[EBW_SIGNAL_LIGHT_MODEL]);
	// The null check keeps a light the boat already holds from being replaced and lost when the
	// node is loaded again.
	if (signalLightModel != -1 && signalLightNode == nullptr)
	{
		signalLightNode = takeEffect(signalLightModel, false);
		if (signalLightNode != nullptr && hullNode != nullptr)
			hullNode->addChild(signalLightNode);
	}
	wakeModel = static_cast<std::int32_t>(words[EBW_WAKE_MODEL]);
	attachWakes();
	applyLayers();
	if (isEnabled())
		createPhysics();
	return node;
}

void Boat::releaseSceneNode()
{
	Vehicle::releaseSceneNode();
	releaseEffects();
	// These nodes belong to the model the boat has let go. Once they are null, animateParts
	// returns at once, propellerShare answers 1 and buildAttachPoints uses a Y of 0.
	hullNode = nullptr;
	waterClipNode = nullptr;
	propellerNode = nullptr;
	wakeDummies[0] = wakeDummies[1] = nullptr;
	for (WheelRecord& contact : wheelRecords)
		contact.node = nullptr;
}

// Does the work of loadSceneNode for a body node that is already there, finding the nodes by name
// instead of reading the instance's words. It takes no signal light and creates no physics.
void Boat::bindModelNodes()
{
	using namespace vehiclekind;
	lumora::scene::ISceneNode* model = getBodyNode();
	if (model == nullptr)
		return;
	rootNode = boatmodel::hullMesh(findNode(model, kRootNodeName));
	hullNode = findNode(model, kHullNodeName);
	waterClipNode = findNode(model, kWaterClipNodeName);
	propellerNode = findNode(model, kPropellerNodeName);
	for (int i = 0; i < 2; ++i)
		wakeDummies[i] = findNode(model, kWakeDummyNames[i]);
	takeNodes(findNode(model, kFrontNodeName), findNode(model, kBackNodeName));
	if (wakeDummies[0] != nullptr || wakeDummies[1] != nullptr)
	{
		wakeModel = SceneNodeManager::getInstance()->registerResource(kWakeFile, boatmodel::kBoundWakeFlags, nullptr);
		attachWakes();
	}
	applyLayers();
}

void Boat::takeNodes(lumora::scene::ISceneNode* front, lumora::scene::ISceneNode* back)
{
	// Four contacts share two nodes: 0 holds the front one and 2 the back one, while 1 and 3 have
	// none. buildAttachPoints relies on these places when it gives each left and right pair a
	// common Y.
	wheelRecords[0].node = front;
	wheelRecords[1].node = nullptr;
	wheelRecords[2].node = back;
	wheelRecords[3].node = nullptr;
	if (front == nullptr || back == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "boat %s: no contact nodes in its model; the hull stays at the chassis",
								  boatmodel::nameOf(*this));
	if (propellerNode == nullptr)
		lumora::os::Printer::logf(lumora::ELL_INFORMATION, "boat %s: no propeller in its model; it answers at once",
								  boatmodel::nameOf(*this));
}

void Boat::applyLayers()
{
	if (rootNode != nullptr)
		rootNode->setRenderingLayer(kRootLayer);
	if (waterClipNode == nullptr)
		return;
	// The named node may hold its mesh one level down.
	lumora::scene::ISceneNode* mesh = GS3DStuff::FindMeshNode(waterClipNode);
	const std::uint16_t renderer = GS3DStuff::GetMaterialRenderer(kWaterClipRenderer, kWaterClipBlendType);
	// Without the renderer or a mesh the node keeps its own material, but its layer is still set
	// below.
	if (renderer != 0xFFFF && mesh != nullptr)
		GS3DStuff::ReplaceNodeMaterial(mesh, 0, renderer);
	vehiclekind::setLayerBelow(waterClipNode, kWaterClipLayer);
}

void Boat::attachWakes()
{
	using namespace vehiclekind;
	if (wakeModel < 0)
		return;
	for (int i = 0; i < 2; ++i)
	{
		// The wake held so far goes back before another is taken, so loading or binding a model
		// again does not pile up effects.
		giveBack(wakeModel, wakeNodes[i]);
		if (wakeDummies[i] == nullptr)
			continue;
		wakeNodes[i] = takeEffect(wakeModel, false);
		// Null means no effect could be had; that dummy then goes without a wake and the loop
		// turns to the other one.
		if (wakeNodes[i] == nullptr)
			continue;
		wakeDummies[i]->addChild(wakeNodes[i]);
		boatmodel::holdClip(wakeNodes[i]);
	}
}

void Boat::releaseEffects()
{
	using namespace vehiclekind;
	giveBack(signalLightModel, signalLightNode);
	for (lumora::scene::ISceneNode*& wake : wakeNodes)
		giveBack(wakeModel, wake);
}

bool Boat::queryProperty(int id)
{
	// Stranded means off the water and all but still: a beached boat at speed 0.5 counts, one
	// sliding at 3 does not yet. Every other property is left to the base class.
	if (id == kStrandedProperty)
		return getMetatype() != boatmodel::kMetatypeNoStranding && !isOnWater() && getSpeed() <= 1.0f;
	return Vehicle::queryProperty(id);
}

void Boat::onActivate()
{
	Vehicle::onActivate();
	// Set after the base call, so the boat starts out as in the water whatever that call did to
	// the flag.
	inWater = 1;
}

int Boat::getLightCrashSound()
{
	// Picks 279 to 281; medium crashes use 276 to 278 and heavy ones 273 to 275, so the three
	// ranges adjoin without overlapping.
	return boatmodel::oneOfThree(279);
}

int Boat::getMediumCrashSound()
{
	return boatmodel::oneOfThree(276);
}

int Boat::getHeavyCrashSound()
{
	return boatmodel::oneOfThree(273);
}

void Boat::onDriverEnter()
{
	// Only the state changes, not the rate: a driver who returns while the propeller is slowing
	// down picks it up at its present speed. Without a propeller the state is left alone.
	if (propellerNode != nullptr)
		propellerState = EP_SPINNING_UP;
	Vehicle::onDriverEnter();
}

void Boat::onDriverExit()
{
	// propellerShare falls to 0 at once, although the propeller itself takes time to come to rest.
	if (propellerNode != nullptr)
		propellerState = EP_SPINNING_DOWN;
	Vehicle::onDriverExit();
}

void Boat::updateTyreSounds(unsigned speedKmh)
{
	// For an undriven boat, or one with a driver other than the player, nothing is done at all.
	if ((vehicleFlags & kDriven) == 0 || vehiclekind::driverKind(getDriver()) != vehiclekind::ED_PLAYER)
		return;
	vehiclekind::landingSoundAndRpm(*this, speedKmh);
}

void Boat::animateParts(float frameMs)
{
	// A frame time that is not finite would turn propellerAngle into NaN, and no later frame could
	// bring it back.
	if (propellerNode == nullptr || propellerState == EP_STOPPED || !std::isfinite(frameMs))
		return;
	// Half the top rate per second, so a full spin-up or spin-down takes two seconds: a 20 ms
	// frame changes the rate by 1% of the maximum.
	const float change = propellerMaxRate * frameMs / 1000.0f * 0.5f;
	if (propellerState == EP_SPINNING_UP)
	{
		propellerRate += change;
		// Clamping to the exact limit also ends the phase, so the rate stays between 0 and the
		// maximum.
		if (propellerRate >= propellerMaxRate)
		{
			propellerRate = propellerMaxRate;
			propellerState = EP_RUNNING;
		}
	}
	else if (propellerState == EP_SPINNING_DOWN)
	{
		propellerRate -= change;
		if (propellerRate <= 0.0f)
		{
			propellerRate = 0.0f;
			propellerState = EP_STOPPED;
		}
	}
	// Kept small: a long ride would eat the float's precision.
	propellerAngle = std::fmod(propellerAngle + propellerRate * frameMs, 2.0f * 3.14159265f);
	// The rate is in radians per millisecond: at 0.01 a 20 ms frame turns the propeller by 0.2, in
	// the negative sense about its Y axis.
	propellerNode->setRotation(lumora::core::quaternion(0.0f, -propellerAngle, 0.0f));
}

// A factor from 0 to 1 that follows the propeller: half the top rate while spinning up gives 0.5,
// and spinning down gives 0 straight away. Without a propeller, or with a top rate of 0, it is 1,
// which also avoids dividing by zero.
float Boat::propellerShare() const
{
	if (propellerNode == nullptr)
		return 1.0f;
	if (propellerState == EP_SPINNING_UP)
		return propellerMaxRate > 0.0f ? propellerRate / propellerMaxRate : 1.0f;
	return propellerState == EP_SPINNING_DOWN ? 0.0f : 1.0f;
}

void Boat::buildAttachPoints()
{
	using boatmodel::kContactHalfWidth;
	using boatmodel::kContactHeight;
	// Only Y comes from the model, 0 for a missing node; X and Z are fixed. A front node at Y 120
	// and a back node at -80 give contacts at X 50 and -50, Z 30, and a centroid of (0, 20, 30).
	const lumora::scene::ISceneNode* front = wheelRecords[0].node;
	const lumora::scene::ISceneNode* back = wheelRecords[2].node;
	const float yF = front != nullptr ? front->getPosition().Y : 0.0f;
	const float yB = back != nullptr ? back->getPosition().Y : 0.0f;
	wheelRecords[0].attachPoint.set(kContactHalfWidth, yF, kContactHeight);
	wheelRecords[1].attachPoint.set(-kContactHalfWidth, yF, kContactHeight);
	wheelRecords[2].attachPoint.set(kContactHalfWidth, yB, kContactHeight);
	wheelRecords[3].attachPoint.set(-kContactHalfWidth, yB, kContactHeight);
	lumora::core::vector3df sum;
	for (const WheelRecord& contact : wheelRecords)
		sum += contact.attachPoint;
	wheelCentroid = sum / static_cast<float>(kWheelCount);
}

void Boat::setupWheels()
{
	buildAttachPoints();
}

void Boat::syncPhysicsToNode()
{
	if (!isEnabled() || getSceneNode() == nullptr)
		return;
	vehiclekind::placeBodyAtNode(*this);
	updateWheelFrame();
	// Measured again here, so the attach points and the centroid follow the contact nodes' current
	// positions.
	buildAttachPoints();
	settleTimer = 1000.0f;
}

void Boat::applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh)
{
	vehiclekind::kickWheels(*this, relativeVelocity, impactKmh);
}

void Boat::updateDamage(float frameMs)
{
	// Boats float: no sinking step.
	updateBurnAndSmoke(frameMs);
}

void Boat::loadExplosionAnimation()
{
	loadExplosionAnimationFile(nullptr);
}

bool Boat::initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader)
{
	bool onLand = false;
	std::int32_t value = 0;
	// The two values must be read in this order, the flag first, as each read moves on through the
	// record.
	reader.readBool(onLand);
	reader.readInt32(value);
	// One check covers both reads. It stands before the assignments, so a failed record leaves the
	// boat's fields untouched and initFromRecord is not called.
	if (reader.failed())
		return false;
	amphibious = onLand ? 1 : 0;
	recordValue = value;
	initFromRecord(record);
	return true;
}
