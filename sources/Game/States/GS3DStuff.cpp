#include "Game/States/GS3DStuff.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Core/FrameStats.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Dev/DevRun.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Characters/Character.h"
#include "Game/Zones/EnvZone.h"
#include "Game/Weapon/Lock.h"
#include "Game/World/Metro/MetroManager.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/States/GSCopBribe.h"
#include "Game/States/GSMainMenu.h"
#include "Game/States/IWorldFrameObserver.h"
#include "Game/Story/StoryManager.h"
#include "Game/Trail/TrailManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/PhysicsContactListener.h"
#include "Game/World/PhysicsUpdate.h"
#include "Game/World/SceneNodeManager.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/IDevice.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/IVideoDriver.h"
#include "physics/b2Body.h"
#include "physics/b2Collision.h"
#include "physics/b2Math.h"
#include "physics/b2Shape.h"
#include "physics/b2World.h"

std::uint32_t gLastWorldTime = 0;
std::uint32_t gWorldFrameTime = 0;
float gPhysicsAccumulator = 0.0f;
std::int32_t gPhysicsSteps = 0;
float gWaveTime = 0.0f;
std::int32_t gBribeTimer = kIdleTimer;
std::int32_t gArrestFeeTimer = kIdleTimer;
std::int32_t gHospitalFeeTimer = kIdleTimer;
std::int32_t gPenaltyFee = 500;
bool gFeeCharged = false;
bool gWorldUpdatedOnce = false;
bool gMainMenuOpen = false;
Script* gMenuScript = nullptr;

const char* const WorldFrameStepNames[EWFS_COUNT] = {"HUD touch zone",  "player",      "vehicle missions",
													 "trams before physics", "trams after physics", "camera",
													 "wanted level",    "spawn area",  "spawn groups",
													 "lock"};

namespace gs3dstuff_state
{
// Hears the frame's steps; not owned.
IWorldFrameObserver* gWorldFrameObserver = nullptr;

void reportFrameStep(E_WORLD_FRAME_STEP step, int frameMs = 0)
{
	if (gWorldFrameObserver != nullptr)
		gWorldFrameObserver->stepRan(step, frameMs);
}
// One physics step; 1/60 as a float, as the accumulator compares it.
constexpr float kPhysicsStep = 1.0f / 60.0f;
constexpr int kPhysicsIterations = 10;
// The fee timers charge from 1699 ms, about 300 ms after the failure screen sets them to 2000.
constexpr std::int32_t kFeeChargeAt = 1699;
constexpr int kArrestText = 12399;
constexpr int kDeathText = 12396;
constexpr int kFeeMessageMs = 4000;
constexpr int kFeeMessageSlot = 9;
constexpr int kFirstMessageSlot = 9;
constexpr int kLastMessageSlot = 11;
// The character state flag of one whose body the physics does not move.
constexpr std::uint32_t kNotPhysicalFlag = 0x10000;
constexpr int kPlayerCategory = 11;
// Vehicles whose seat starts a vehicle mission: taxi, ambulance, police car.
constexpr int kMissionVehicles[] = {5, 74, 242};
// Where the first update streams: the town's centre, before any camera has moved.
const lumora::core::vector3df kFirstStreamingPosition(63400.0f, 19300.0f, 0.0f);
constexpr std::int32_t kFirstTextureBudget = 5000000;
constexpr std::int32_t kTextureBudget = 5000;
constexpr unsigned int kDebugDriverState = 512;

// The frame lists, kept from frame to frame so that a frame allocates nothing once they have grown.
std::vector<LevelObject*> vehicles;
std::vector<LevelObject*> characters;
std::vector<Player*> players;
std::vector<int> spawnGroups;
lumora::core::vector3df lastStreamingPosition;

lumora::IDevice* device()
{
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetDevice() : nullptr;
}

std::uint32_t realTime()
{
	lumora::IDevice* d = device();
	if (d != nullptr && d->getTimer() != nullptr)
		return d->getTimer()->getRealTime();
	return lumora::os::Timer::getRealTime();
}

void resetAllTouches()
{
	const Application* app = Application::GetInstance();
	if (app != nullptr && app->GetTouchHandler() != nullptr)
		app->GetTouchHandler()->ResetAllTouches();
}

// The scene's active camera (through the camera manager, which answers it).
lumora::scene::ICameraSceneNode* activeCamera()
{
	return CameraManager::getInstance()->getCamera();
}

//! A character seated in a vehicle (a rider's bit with a vehicle); false for any other object.
bool sitsInVehicle(const LevelObject& object)
{
	const auto* character = dynamic_cast<const Character*>(&object);
	return character != nullptr && character->isInVehicle();
}

bool isMissionVehicle(const LevelObject* vehicle)
{
	if (vehicle == nullptr)
		return false;
	for (int metatype : kMissionVehicles)
		if (vehicle->getMetatype() == metatype)
			return true;
	return false;
}

void resetPhysicsRecord(LevelObject& object)
{
	if (PhysicAttributes* attributes = object.getPhysicAttributes())
		attributes->resetState();
}

// Step 5: the bribe offer, counted down while no cinematic runs.
void updateBribe(int dt)
{
	if (gBribeTimer == kIdleTimer)
		return;
	if (gBribeTimer >= 1)
	{
		gBribeTimer -= dt;
		return;
	}
	StateMachine::GetInstance().PushState(new GSCopBribe());
	gBribeTimer = kIdleTimer;
}

bool anyFeeMessageActive(CHudManager* hud)
{
	if (hud == nullptr)
		return false;
	for (int slot = kFirstMessageSlot; slot <= kLastMessageSlot; ++slot)
	{
		const Message* message = hud->getMessage(slot);
		if (message != nullptr && message->isActive())
			return true;
	}
	return false;
}

// Step 6: one fee timer per frame, the arrest before the hospital.
void updateFees(int dt, Player* player)
{
	if (player != nullptr && player->isMoneyUnlimited())
	{
		gArrestFeeTimer = gHospitalFeeTimer = kIdleTimer;
		return;
	}
	std::int32_t* timer = nullptr;
	int text = 0;
	if (gArrestFeeTimer != kIdleTimer)
	{
		timer = &gArrestFeeTimer;
		text = kArrestText;
	}
	else if (gHospitalFeeTimer != kIdleTimer)
	{
		timer = &gHospitalFeeTimer;
		text = kDeathText;
	}
	if (timer == nullptr)
		return;
	if (*timer <= kFeeChargeAt)
	{
		if (!gFeeCharged)
		{
			if (player != nullptr)
				player->spendMoney(gPenaltyFee);
			gFeeCharged = true;
		}
		CHudManager* hud = CHudManager::getInstance();
		if (hud != nullptr && !anyFeeMessageActive(hud))
			if (Message* message = hud->getMessage(kFeeMessageSlot))
				message->show(text, kFeeMessageMs, kFeeMessageSlot);
	}
	*timer -= dt;
	if (*timer < 0)
	{
		*timer = kIdleTimer;
		gFeeCharged = false;
	}
}

// Step 9: despawns, then sorts what is visible (or seated) into the frame lists.
void gatherActiveObjects(GameObjectManager& objects, int dt)
{
	LevelObject* object = objects.getFirstObject(GameObjectManager::kActive);
	while (object != nullptr)
	{
		LevelObject* kept = GS3DStuff::DespawnIfFar(object);
		if (kept == nullptr)
			break;
		if (kept != object)
		{
			// The despawn removed the object: carry on with its follower.
			object = kept;
			continue;
		}
		const lumora::scene::ISceneNode* node = object->getSceneNode();
		const int category = object->getCategory();
		const bool character = LevelObject::isCharacterCategory(category);
		if ((node != nullptr && node->isVisible()) || (character && sitsInVehicle(*object)))
		{
			if (object->isVehicle() && dynamic_cast<Vehicle*>(object) != nullptr)
				vehicles.push_back(object);
			else if (character)
			{
				if (category != kPlayerCategory)
					characters.push_back(object);
				else if (Player* player = Player::ofCharacter(object))
					players.push_back(player);
			}
			else
				object->updateFrame(dt);
		}
		object = objects.getNext(object);
	}
}

// Step 13: fixed steps of 1/60 s; the catch-up limit bounds a long frame.
void stepPhysics(std::uint32_t dt)
{
	gPhysicsSteps = 0;
	const std::uint32_t limit = static_cast<std::uint32_t>(gPerformanceProfile.physicsCatchUpMs);
	gPhysicsAccumulator += static_cast<float>(dt < limit ? dt : limit) / 1000.0f;
	gWaveTime += kPhysicsStep;
	physics::b2World* world = PhysicAttributes::world();
	while (gPhysicsAccumulator >= kPhysicsStep)
	{
		for (LevelObject* vehicle : vehicles)
			if (vehicle != nullptr)
				static_cast<Vehicle*>(vehicle)->stepDriving(kPhysicsStep);
		if (world != nullptr)
			world->Step(kPhysicsStep, kPhysicsIterations);
		// contacts: what the step's contacts set off changes bodies only now
		PhysicsContactListener::runQueued();
		for (LevelObject* vehicle : vehicles)
			if (vehicle != nullptr)
				static_cast<Vehicle*>(vehicle)->updateChassisFrame();
		gPhysicsAccumulator -= kPhysicsStep;
		++gPhysicsSteps;
	}
}

//! An object destroyed during the update leaves an empty place in the frame's lists.
void forgetFrameObject(LevelObject* object)
{
	for (std::vector<LevelObject*>* list : {&vehicles, &characters})
		std::replace(list->begin(), list->end(), object, static_cast<LevelObject*>(nullptr));
}

//! Enabled, not seated, moved by its body (no 0x10000) and with a model.
Character* readsBackFromBody(LevelObject* object)
{
	auto* character = dynamic_cast<Character*>(object);
	if (character == nullptr || !character->isEnabled() || character->isInVehicle() ||
		(character->flags & kNotPhysicalFlag) != 0 || character->getSceneNode() == nullptr)
		return nullptr;
	return character;
}

void readBackCharacter(Character& character)
{
	character.updateFacingFromBody();
	resetPhysicsRecord(character);
}

// Step 14: the bodies' results back into the objects.
void readBackPhysics(Player* current)
{
	for (LevelObject* object : characters)
		if (Character* character = readsBackFromBody(object))
			readBackCharacter(*character);
	for (Player* player : players)
		if (Character* character = readsBackFromBody(player->getCharacter()))
			readBackCharacter(*character);
	// The current player is in no list: neither the enabled nor the model test.
	if (current != nullptr && !current->sitsInVehicle() && (current->flags & kNotPhysicalFlag) == 0)
		if (auto* character = dynamic_cast<Character*>(current->getCharacter()))
			readBackCharacter(*character);
	for (LevelObject* vehicle : vehicles)
	{
		if (vehicle == nullptr)
			continue;
		static_cast<Vehicle*>(vehicle)->syncFromPhysics();
		if (PhysicAttributes* attributes = vehicle->getPhysicAttributes())
			attributes->resetState();
	}
}

//! A world-space box in black; nothing without one.
void drawObjectBox(const lumora::core::aabbox3df* box)
{
	if (box == nullptr)
		return;
	const float corners[6] = {box->MinEdge.X, box->MinEdge.Y, box->MinEdge.Z,
							  box->MaxEdge.X, box->MaxEdge.Y, box->MaxEdge.Z};
	GS3DStuff::DebugDrawCornerBox(corners);
}

//! The box of the object a body stands for (its user record's owner); none without either.
const lumora::core::aabbox3df* bodyOwnerBox(physics::b2Body* body)
{
	const auto* data = body != nullptr ? static_cast<const PhysicsBodyData*>(body->GetUserData()) : nullptr;
	return data != nullptr && data->owner != nullptr ? data->owner->getBoundingBox() : nullptr;
}

//! The union of a body's shape boxes, where the physics has it, in the vehicles' colour.
void drawBodyBox(physics::b2Body* body)
{
	if (body == nullptr || body->GetShapeList() == nullptr)
		return;
	const physics::b2XForm at = body->GetXForm();
	physics::b2AABB all;
	body->GetShapeList()->ComputeAABB(&all, at);
	for (physics::b2Shape* shape = body->GetShapeList()->GetNext(); shape != nullptr; shape = shape->GetNext())
	{
		physics::b2AABB one;
		shape->ComputeAABB(&one, at);
		all.lowerBound = physics::b2Min(all.lowerBound, one.lowerBound);
		all.upperBound = physics::b2Max(all.upperBound, one.upperBound);
	}
	GS3DStuff::DebugDrawAABB(all, 0xFF0000FFu);
}

void drawDebugBoundingBoxes(Player* player)
{
	if (player == nullptr)
		return;
	LevelObject* character = player->getCharacter();
	const lumora::scene::ISceneNode* node = character != nullptr ? character->getSceneNode() : nullptr;
	if (node == nullptr || !node->isVisible())
		return;
	const lumora::core::vector3df at = player->getPosition();
	const lumora::core::vector3df up(0, 0, g_collisionUpperDistance);
	const lumora::core::vector3df centres[] = {
		at + player->forward * g_collisionFrontDistance + up,
		at - player->forward * 30.0f + up,
		at,
		at - lumora::core::vector3df(0, 0, 100.0f),
	};
	for (const lumora::core::vector3df& c : centres)
	{
		const float box[6] = {c.X - 10.0f, c.Y - 10.0f, c.Z - 10.0f, c.X + 10.0f, c.Y + 10.0f, c.Z + 10.0f};
		GS3DStuff::DebugDrawCornerBox(box);
	}
	drawObjectBox(character->getBoundingBox());
}

//! Every active vehicle's body and model boxes, every character's box.
void drawActiveObjectBoxes()
{
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr;
			 object = object->next)
		{
			if (object->isVehicle())
			{
				drawBodyBox(object->getPhysicsBody());
				drawObjectBox(object->getBoundingBox());
			}
			else if (LevelObject::isCharacterCategory(object->getCategory()))
				drawObjectBox(bodyOwnerBox(object->getPhysicsBody()));
		}
}

void drawDebugCollision(Player* player)
{
	if (physics::b2World* world = PhysicAttributes::world())
		for (physics::b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
			for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
				GS3DStuff::DebugDrawShape(shape, 0xFF000000u);
	if (player == nullptr)
		return;
	const lumora::core::vector3df at = player->getPosition();
	GS3DStuff::DebugDrawLine(at - lumora::core::vector3df(100, 0, 0), at + lumora::core::vector3df(100, 0, 0),
							 0xFF000000u);
	GS3DStuff::DebugDrawLine(at - lumora::core::vector3df(0, 100, 0), at + lumora::core::vector3df(0, 100, 0),
							 0xFF000000u);
	const lumora::core::vector3df raised = at + lumora::core::vector3df(0, 0, 200);
	GS3DStuff::DebugDrawLine(raised, raised + player->forward * 100.0f, 0xFF0000FFu);
	GS3DStuff::DebugDrawLine(raised, raised + player->side * 100.0f, 0xFF00FF00u);
}
} // namespace gs3dstuff_state

void GS3DStuff::Enter(StateMachine& machine)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->refreshLayout();
	gs3dstuff_state::resetAllTouches();
	// As after a pause: the first frame would otherwise see the whole time since the clock began.
	gLastWorldTime = gs3dstuff_state::realTime() - 1;
	machine.PushState(new GSMainMenu());
}

void GS3DStuff::Exit(StateMachine&)
{
	UnloadLevel();
}

void GS3DStuff::Resume(StateMachine&)
{
	gLastWorldTime = gs3dstuff_state::realTime() - 1;
	gs3dstuff_state::resetAllTouches();
}

void GS3DStuff::Update(StateMachine& machine)
{
	using namespace gs3dstuff_state;
	FrameStats& stats = FrameStats::getInstance();
	stats.beginWorldSteps();
	// The developer script's commands come first, so the frame sees what they change.
	DevRun::getInstance().beginWorldFrame();
	// 1. The world's own frame time, not capped.
	const std::uint32_t now = realTime();
	gWorldFrameTime = now - gLastWorldTime;
	const int dt = static_cast<int>(gWorldFrameTime);
	Player* player = Player::currentPlayer;
	ScriptManager* scripts = ScriptManager::getInstance();
	CHudManager* hud = CHudManager::getInstance();

	// 2, 3, 4. The blackout, the game clock and the HUD's full-screen zone and marker.
	if (GetBlackoutState() != 0)
		UpdateBlackout(dt);
	gDayNightCycle.update(static_cast<double>(dt));
	if (hud != nullptr)
	{
		hud->updateFullScreenTouchZone();
		hud->setMarkerVisible(1);
		reportFrameStep(EWFS_HUD_TOUCH_ZONE);
	}

	// 5, 6. The police bribe and the penalty fees.
	if (!scripts->isInCinematic())
		updateBribe(dt);
	if (!scripts->isInCinematic() && !StoryManager::getInstance()->getMissionManager().isChapterStartingUp() &&
		IsStreamingIdle())
		updateFees(dt, player);

	// 7. The model cache and the environment zones.
	SceneNodeManager::getInstance()->update(static_cast<std::uint32_t>(machine.GetDeltaTime()));
	if (EnvZoneManager* zones = EnvZoneManager::getInstance())
		zones->update(dt, CameraManager::getInstance()->getPosition());

	stats.markWorldStep(FrameStats::EW_WORLD);

	// 8, 9. The proximity list, then the active objects sorted into the frame lists.
	vehicles.clear();
	characters.clear();
	players.clear();
	GameObjectManager::setDestroyHook(&forgetFrameObject);
	if (GameObjectManager* objects = GameObjectManager::getInstance())
	{
		for (LevelObject* object = objects->getFirstObject(GameObjectManager::kProximity); object != nullptr;)
		{
			// An object that switches itself on moves to list 0: take its follower first.
			LevelObject* const follower = object->next;
			object->updateFrame(dt);
			object = follower;
		}
		gatherActiveObjects(*objects, dt);
	}

	stats.markWorldStep(FrameStats::EW_OBJECTS);

	// 10. Characters, then players.
	for (LevelObject* character : characters)
		if (character != nullptr)
			character->updateFrame(dt);
	for (Player* listed : players)
	{
		listed->update(dt);
		reportFrameStep(EWFS_PLAYER, dt);
	}
	if (!gMainMenuActive && player != nullptr)
	{
		player->update(dt);
		reportFrameStep(EWFS_PLAYER, dt);
	}

	// 11. A seat in a mission vehicle runs the vehicle missions; a job under way keeps its
	// countdown running on foot too.
	if (SideMissionManager* sideMissions = SideMissionManager::getInstance())
		if ((player != nullptr && player->sitsInVehicle() && isMissionVehicle(player->currentVehicle)) ||
			sideMissions->isJobRunning())
		{
			sideMissions->updateVehicleMission(dt);
			reportFrameStep(EWFS_VEHICLE_MISSIONS, dt);
		}

	stats.markWorldStep(FrameStats::EW_CHARACTERS);

	// 12. Vehicles, and the trams before the physics.
	for (LevelObject* vehicle : vehicles)
		if (vehicle != nullptr)
			static_cast<Vehicle*>(vehicle)->updateFrame(dt);
	MetroManager* metro = useMetro ? MetroManager::getInstance() : nullptr;
	if (metro != nullptr)
	{
		metro->preStep();
		reportFrameStep(EWFS_TRAMS_BEFORE_PHYSICS);
	}

	stats.markWorldStep(FrameStats::EW_VEHICLES);

	// 13, 14. Fixed-step physics and its results.
	stepPhysics(gWorldFrameTime);
	readBackPhysics(player);
	if (metro != nullptr)
	{
		metro->postStep();
		reportFrameStep(EWFS_TRAMS_AFTER_PHYSICS);
	}

	stats.markWorldStep(FrameStats::EW_PHYSICS);

	// 15. The enter button's vehicle and the collectibles in reach.
	if (player == nullptr || !player->sitsInVehicle())
		ChooseVehicleToEnter(vehicles);
	CollectNearbyCollectibles();

	// 16. Scripts, camera, wanted level and trails.
	scripts->update(dt);
	CameraManager::getInstance()->update(dt);
	reportFrameStep(EWFS_CAMERA, dt);
	DevRun::getInstance().holdCamera();
	WantedLevelManager::getInstance()->update(static_cast<double>(dt));
	reportFrameStep(EWFS_WANTED_LEVEL, dt);
	if (TrailManager* trail = GetTrail())
		trail->update(dt);

	stats.markWorldStep(FrameStats::EW_SCRIPTS);

	// 17. Spawning.
	SpawnManager* spawner = SpawnManager::getInstance();
	spawner->updateSpawnArea(dt);
	reportFrameStep(EWFS_SPAWN_AREA, dt);
	spawnGroups.clear();
	spawner->collectActiveGroups(spawnGroups);
	reportFrameStep(EWFS_SPAWN_GROUPS);
	for (int group : spawnGroups)
		spawner->updateGroup(group, dt);

	stats.markWorldStep(FrameStats::EW_SPAWNING);

	// 18. The lock-on marker and the knocked-loose props.
	Lock::getInstance()->update();
	reportFrameStep(EWFS_LOCK);
	for (int prop = 0; prop < PhysicAttributes::kKnockOffSlots; ++prop)
		PhysicsUpdate::syncBatchedBody(prop, static_cast<std::uint32_t>(dt));

	// 19. Renderable from the second update on.
	if (!ready)
	{
		if (updateCount > 0)
			ready = true;
		++updateCount;
	}

	stats.markWorldStep(FrameStats::EW_PROPS);

	// 20. Streaming round the camera; the first update round the town's centre, with a large
	// texture budget so that what is round the start loads at once.
	lumora::scene::ICameraSceneNode* camera = activeCamera();
	lastStreamingPosition = gWorldUpdatedOnce && camera != nullptr ? camera->getAbsolutePosition()
																   : kFirstStreamingPosition;
	if (batchedCity && camera != nullptr)
		StreamAround(camera->getViewFrustum(), lastStreamingPosition);
	if (gUseTextureStreaming)
		if (CStreamTextureManager* textures = CStreamTextureManager::getInstance())
			textures->update(gWorldUpdatedOnce ? kTextureBudget : kFirstTextureBudget);

	stats.markWorldStep(FrameStats::EW_STREAMING);

	// 21, 22.
	PhysicsUpdate::updateAll();
	gWorldUpdatedOnce = true;
	gLastWorldTime = now;
	DevRun::getInstance().endWorldFrame();
	stats.markWorldStep(FrameStats::EW_POST);
}

void GS3DStuff::Render(StateMachine&)
{
	using namespace gs3dstuff_state;
	if (!debugPlayer && !debugNPC && !gDebugBoundingBoxes && !gDebugCollision && !debugPlayerCover &&
		!debugNPCCover)
		return;
	const Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (driver == nullptr || driver->getMaterialRendererManager() == nullptr)
		return;
	lumora::video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	const std::uint16_t id = renderers.createMaterialRenderer(lumora::video::EMT_UNLIT_NON_TEXTURED);
	if (const boost::intrusive_ptr<lumora::video::CMaterial> material = renderers.getMaterialInstance(id, false))
		driver->setMaterial(material, 0, nullptr);
	driver->setTransform(lumora::video::ETS_WORLD, lumora::core::CMatrix4<float>());
	driver->setOption(kDebugDriverState, true);

	Player* player = Player::currentPlayer;
	if (debugPlayer && player != nullptr)
		player->debugDraw();
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (debugNPC && objects != nullptr)
		for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr;
			 object = object->next)
			if (objects->getObjectType(object->getMetatype()) == 8)
				object->debugDraw();
	if (gDebugBoundingBoxes)
	{
		drawDebugBoundingBoxes(player);
		drawActiveObjectBoxes();
	}
	if (gDebugCollision)
		drawDebugCollision(player);

	driver->setOption(kDebugDriverState, false);
}

void GS3DStuff::RenderOverlay(StateMachine&)
{
	const int alpha = GetBlackoutAlpha();
	const Application* app = Application::GetInstance();
	lumora::IDevice* d = gs3dstuff_state::device();
	if (alpha < 1 || d == nullptr || d->get2DDriver() == nullptr)
		return;
	int w = 0;
	int h = 0;
	app->GetScreenSize(w, h);
	d->get2DDriver()->draw2DRectangle(lumora::video::colorFromARGB(static_cast<std::uint32_t>(alpha) << 24),
									  lumora::core::rect<std::int32_t>(0, 0, w, h));
}

LevelObject* GS3DStuff::StubSetFlag(LevelObject* object, int)
{
	return object;
}

lumora::scene::ISceneNode* GS3DStuff::StubSetNodeAlpha(lumora::scene::ISceneNode* node, float)
{
	return node;
}

lumora::scene::ISceneNode* GS3DStuff::StubSetNodeColor(lumora::scene::ISceneNode* node, std::uint32_t, int)
{
	return node;
}

const std::vector<LevelObject*>& GS3DStuff::GetFrameVehicles()
{
	return gs3dstuff_state::vehicles;
}

const std::vector<LevelObject*>& GS3DStuff::GetFrameCharacters()
{
	return gs3dstuff_state::characters;
}

const std::vector<Player*>& GS3DStuff::GetFramePlayers()
{
	return gs3dstuff_state::players;
}

const lumora::core::vector3df& GS3DStuff::GetLastStreamingPosition()
{
	return gs3dstuff_state::lastStreamingPosition;
}

void GS3DStuff::CancelPenaltyTimers()
{
	gBribeTimer = gArrestFeeTimer = gHospitalFeeTimer = kIdleTimer;
	gFeeCharged = false;
}

void GS3DStuff::SetWorldFrameObserver(IWorldFrameObserver* observer)
{
	gs3dstuff_state::gWorldFrameObserver = observer;
}

void GS3DStuff::ResetWorldFrameGlobals()
{
	gs3dstuff_state::gWorldFrameObserver = nullptr;
	gLastWorldTime = 0;
	gWorldFrameTime = 0;
	gPhysicsAccumulator = 0.0f;
	gPhysicsSteps = 0;
	gWaveTime = 0.0f;
	gBribeTimer = gArrestFeeTimer = gHospitalFeeTimer = kIdleTimer;
	gPenaltyFee = 500;
	gFeeCharged = false;
	gWorldUpdatedOnce = false;
	gMainMenuOpen = false;
	gMenuScript = nullptr;
	gs3dstuff_state::vehicles.clear();
	gs3dstuff_state::characters.clear();
	gs3dstuff_state::players.clear();
	gs3dstuff_state::spawnGroups.clear();
	gs3dstuff_state::lastStreamingPosition = lumora::core::vector3df();
}
