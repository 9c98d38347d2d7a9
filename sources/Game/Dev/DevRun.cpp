#include "Game/Dev/DevRun.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Dev/DevCameraMode.h"
#include "Game/Dev/DevClockCommands.h" // lights
#include "Game/Dev/DevLevelCommands.h" // level
#include "Game/Dev/DevNodeCommands.h" // scene nodes
#include "Game/Dev/DevRentalCommands.h" // car rental
#include "Game/Dev/DevStoryCommands.h" // story
#include "Game/Dev/DevCombatCommands.h"
#include "Game/Dev/DevVehicleCommands.h" // driving
#include "Game/Dev/DevVehicleDamageCommands.h" // vehicle damage
#include "Game/Dev/DevVehicleSignalCommands.h" // engine sound
#include "Game/Dev/DevVehicleDoorCommands.h" // doors
#include "Game/Dev/DevWeaponCommands.h"
#include "Game/Dev/VehicleTrace.h" // vehicles: halt and immovable
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h" // driving
#include "Game/Player/Player.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/States/GSMainMenu.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ICameraSceneNode.h"

namespace devrun
{
//! Steps along the navigation mesh a wander tries before it gives up.
constexpr int kWanderAttempts = 4;

//! The next point of a wander from the navigation mesh; false (said once) when the mesh gives
//! none beyond the arrival radius, which would only have the character arrive again each frame.
bool nextWanderPoint(Character& character, const std::string& name)
{
	// A character placed by the level file stands on no triangle until something puts it on one:
	// the wander starts from the triangle under its feet.
	if (PhysicAttributes* attributes = character.getPhysicAttributes();
		attributes != nullptr && attributes->recordCount > 0 &&
		attributes->records[0].navTriangle == physics_sentinel::kNoTriangle)
	{
		const lumora::core::vector3df feet = character.getPosition();
		const float point[3] = {feet.X, feet.Y, feet.Z};
		PhysicAttributes::navMesh().locate(attributes->records[0], point);
	}
	// A route that ends at a triangle's edge gives the feet once and starts afresh at the next step.
	for (int attempt = 0; attempt < kWanderAttempts; ++attempt)
	{
		character.setDestinationFromGrid();
		const lumora::core::vector3df at = character.getPosition();
		const float dx = character.destination.X - at.X, dy = character.destination.Y - at.Y;
		if (dx * dx + dy * dy > static_cast<float>(character.arrivalRadiusSq))
			return true;
	}
	lumora::os::Printer::log(("dev script: wander " + name + ": the navigation mesh gives no point to walk to").c_str(),
							 lumora::ELL_WARNING);
	return false;
}

LevelObject* findListed(const std::string& name)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	return objects != nullptr ? objects->findObjectByName(name.c_str()) : nullptr;
}
} // namespace devrun

DevRun& DevRun::getInstance()
{
	static DevRun run;
	return run;
}

void DevRun::addObjectLookup(ObjectLookup lookup)
{
	if (lookup != nullptr)
		lookups.push_back(lookup);
}

LevelObject* DevRun::findObject(const std::string& name) const
{
	if (LevelObject* listed = devrun::findListed(name))
		return listed;
	for (ObjectLookup lookup : lookups)
		if (LevelObject* found = lookup(name))
			return found;
	// The current player plays out of the lists.
	Player* player = Player::currentPlayer;
	if (player != nullptr && player->getName() != nullptr && name == player->getName())
		return player;
	return nullptr;
}

Character* DevRun::findCharacter(const std::string& name) const
{
	return dynamic_cast<Character*>(findObject(name));
}

bool DevRun::configure(const std::string& scriptPath, const std::string& tracePath, std::string& error)
{
	reset();
	if (!scriptPath.empty() && !script.load(scriptPath, error))
		return false;
	scriptFile = scriptPath; // driving: named in the start's check
	if (!tracePath.empty() && !trace.open(tracePath, error))
	{
		script = DevScript();
		return false;
	}
	return true;
}

const char* const DevRun::StartNames[ES_COUNT] = {"", "menu", "play", "new-game"};

bool DevRun::readStart(const std::string& word, E_START& mode, std::string& error)
{
	for (int m = ES_MENU; m < ES_COUNT; ++m)
	{
		if (word == StartNames[m])
		{
			mode = static_cast<E_START>(m);
			return true;
		}
	}
	error = "--dev-start: \"" + word + "\" is not menu, play or new-game";
	return false;
}

void DevRun::setStart(E_START mode)
{
	start = mode;
	startPending = mode != ES_NONE;
}

const char* DevRun::startTouches()
{
	return "1000 began 1 100 100\n1003 ended 1 100 100\n";
}

void DevRun::reset()
{
	start = ES_NONE;
	startPending = false;
	script = DevScript();
	trace.close();
	cameraHeld = false;
	if (CameraManager* cameras = CameraManager::peekInstance())
		cameras->setSceneCameraHeld(false);
	glideTicks = glideStep = 0;
	followName.clear();
	followLost = false;
	walkers.clear();
	// driving
	DevVehicleCommands::reset();
	scriptFile.clear();
	drivingChecked = false;
	exitCode = 0;
}

void DevRun::beginWorldFrame()
{
	const bool startsNow = startPending;
	startPending = false;
	if (script.empty() && !cameraHeld && walkers.empty() && !startsNow)
		return;
	const int tick = currentTick();
	if (tick < 0)
		return;
	// driving: at the world's start every driving command must name a vehicle, else the game stops.
	if (!drivingChecked)
	{
		drivingChecked = true;
		std::string error;
		if (!DevVehicleCommands::checkNames(script.all(), scriptFile, error))
		{
			std::fprintf(stderr, "%s\n", error.c_str());
			lumora::os::Printer::log(error.c_str(), lumora::ELL_ERROR);
			script = DevScript();
			exitCode = 2;
			if (quitHook != nullptr)
				quitHook();
			return;
		}
	}
	if (startsNow && start != ES_MENU)
	{
		DevScript::SCommand leave;
		leave.command = start == ES_PLAY ? DevScript::EC_PLAY : DevScript::EC_NEW_GAME;
		run(leave);
	}
	for (const DevScript::SCommand& command : script.takeDue(tick))
		run(command);
	DevVehicleCommands::applyInputs(); // driving: the held inputs before the vehicles' frames
	stepWalkers();
	if (!cameraHeld)
		return;
	if (glideStep < glideTicks)
		++glideStep;
	placeCamera();
}

void DevRun::holdCamera()
{
	if (cameraHeld)
		placeCamera();
}

void DevRun::endWorldFrame()
{
	if (trace.isOpen())
	{
		const int tick = currentTick();
		if (tick >= 0)
			trace.update(tick);
	}
}

void DevRun::endFrame()
{
	if (!trace.isOpen())
		return;
	const int tick = currentTick();
	if (tick >= 0)
		trace.updateFrame(tick);
}

void DevRun::run(const DevScript::SCommand& command)
{
	switch (command.command)
	{
	case DevScript::EC_CAMERA:
		if (command.name.empty())
			startGlide(command);
		else
			startFollow(command);
		break;
	case DevScript::EC_PLAY: play(); break;
	case DevScript::EC_WALK_TO:
	case DevScript::EC_WANDER: startWalk(command); break;
	case DevScript::EC_DAMAGE: damage(command); break;
	case DevScript::EC_PLACE: place(command); break;
	// weapons: the firing range's commands
	case DevScript::EC_GIVE: DevWeaponCommands::give(command); break;
	case DevScript::EC_LOCK: DevWeaponCommands::lock(command, command.name.empty() ? nullptr : findObject(command.name)); break;
	case DevScript::EC_WANTED: WantedLevelManager::getInstance()->setLevel(command.amount); break;
	// vehicles: halt and immovable
	case DevScript::EC_HALT:
	case DevScript::EC_IMMOVABLE: runVehicleCommand(command); break;
	// combat: a vehicle strikes a character
	case DevScript::EC_IMPACT: DevCombatCommands::impact(command, findCharacter(command.name), findObject(command.source)); break;
	// driving: the seat and the held inputs
	case DevScript::EC_ENTER:
	case DevScript::EC_EXIT:
	case DevScript::EC_THROTTLE:
	case DevScript::EC_STEER:
	case DevScript::EC_STICK:
	case DevScript::EC_AUX: DevVehicleCommands::run(command); break;
	case DevScript::EC_SIGNAL: DevVehicleSignalCommands::run(command); break; // engine sound
	case DevScript::EC_DOOR: DevVehicleDoorCommands::run(command); break; // doors
	case DevScript::EC_RESTORE: DevVehicleDamageCommands::run(command); break; // vehicle damage
	case DevScript::EC_HOUR: DevClockCommands::run(command); break; // lights
	case DevScript::EC_NEW_GAME:
	case DevScript::EC_CONTINUE: DevStoryCommands::run(command); break; // story
	case DevScript::EC_NODE: DevNodeCommands::run(command); break; // scene nodes
	case DevScript::EC_DRIVER:
	case DevScript::EC_SPAWN:
	case DevScript::EC_RELOAD_LEVEL:
	case DevScript::EC_AMBIENT: DevLevelCommands::run(command); break; // level
	case DevScript::EC_RENT: DevRentalCommands::run(command); break; // car rental
	// camera: the scene camera goes back to the camera manager
	case DevScript::EC_CAMERA_OFF:
	case DevScript::EC_CAMERA_MODE:
		cameraHeld = false;
		followName.clear();
		CameraManager::getInstance()->setSceneCameraHeld(false);
		if (command.command == DevScript::EC_CAMERA_MODE)
			DevCameraMode::apply(command.cameraMode, command.name.empty() ? nullptr : findObject(command.name), command.name,
								 command.blendSeconds);
		break;
	default: break;
	}
}

void DevRun::startGlide(const DevScript::SCommand& command)
{
	toEye.set(command.eye[0], command.eye[1], command.eye[2]);
	toTarget.set(command.target[0], command.target[1], command.target[2]);
	fromEye = toEye;
	fromTarget = toTarget;
	// A glide starts where the camera is now; the step of this frame is taken by beginWorldFrame.
	CameraManager* cameras = CameraManager::getInstance();
	if (const lumora::scene::ICameraSceneNode* camera = cameras->getCamera())
	{
		fromEye = camera->getAbsolutePosition();
		fromTarget = camera->getTarget();
	}
	glideTicks = command.glideTicks;
	glideStep = 0;
	cameraHeld = true;
	followName.clear();
}

void DevRun::startWalk(const DevScript::SCommand& command)
{
	using devrun::nextWanderPoint;
	const bool wander = command.command == DevScript::EC_WANDER;
	const char* verb = wander ? "wander" : "walk-to";
	Character* character = findCharacter(command.name);
	if (character == nullptr)
	{
		lumora::os::Printer::log(("dev script: " + std::string(verb) + " " + command.name + ": no such character").c_str(),
								 lumora::ELL_WARNING);
		return;
	}
	// A new walk of a character replaces the one it was on.
	walkers.erase(std::remove_if(walkers.begin(), walkers.end(), [&](const SWalker& w) { return w.name == command.name; }),
				  walkers.end());
	if (wander)
	{
		if (!nextWanderPoint(*character, command.name))
			return;
	}
	else
		character->setDestination(lumora::core::vector3df(command.point[0], command.point[1], 0.0f),
								  static_cast<std::int32_t>(command.radius));
	walkers.push_back({command.name, wander});
}

void DevRun::stepWalkers()
{
	using devrun::nextWanderPoint;
	for (size_t i = 0; i < walkers.size();)
	{
		Character* character = findCharacter(walkers[i].name);
		if (character == nullptr)
		{
			lumora::os::Printer::log(("dev script: " + walkers[i].name + " is gone: its walk ends").c_str(),
									 lumora::ELL_WARNING);
			walkers.erase(walkers.begin() + static_cast<std::ptrdiff_t>(i));
			continue;
		}
		character->updateScriptedMovement();
		lumora::core::vector3df destination = character->destination;
		// frame: the path-end notification of walkTowards returns a character to idle, so an arrived
		// dev walker takes its stop here without it (the stop follows the walk clip).
		const lumora::core::vector3df at = character->getPosition();
		const float toX = at.X - destination.X, toY = at.Y - destination.Y;
		const bool arrived = static_cast<float>(character->arrivalRadiusSq) >= toX * toX + toY * toY;
		if (!arrived && !character->walkTowards(destination))
		{
			character->playLocomotion(kWalkPace, false);
			++i;
			continue;
		}
		character->playStopAnimation();
		if (walkers[i].wander && nextWanderPoint(*character, walkers[i].name))
			++i;
		else
			walkers.erase(walkers.begin() + static_cast<std::ptrdiff_t>(i));
	}
}

void DevRun::damage(const DevScript::SCommand& command)
{
	Character* character = findCharacter(command.name);
	// vehicle damage: a vehicle of that name takes it as a weapon's hit deals it
	Vehicle* vehicle = character == nullptr ? DevVehicleCommands::findVehicle(command.name) : nullptr;
	if (character == nullptr && vehicle == nullptr)
	{
		lumora::os::Printer::log(("dev script: damage " + command.name + ": no such character").c_str(), lumora::ELL_WARNING);
		return;
	}
	LevelObject* source = nullptr;
	if (!command.source.empty())
	{
		source = findObject(command.source);
		// A damage from the wrong source would alert the wrong side: none is dealt.
		if (source == nullptr)
		{
			lumora::os::Printer::log(("dev script: damage " + command.name + ": no such source " + command.source).c_str(),
									 lumora::ELL_WARNING);
			return;
		}
	}
	if (vehicle != nullptr) // vehicle damage
	{
		DevVehicleDamageCommands::damage(*vehicle, command, source);
		return;
	}
	// As a weapon's hit calls it.
	character->applyDamage(command.amount, command.kind, source);
}

void DevRun::place(const DevScript::SCommand& command)
{
	LevelObject* object = findObject(command.name);
	if (object == nullptr)
	{
		lumora::os::Printer::log(("dev script: place " + command.name + ": no such object").c_str(), lumora::ELL_WARNING);
		return;
	}
	// weapons: a character stands on the mesh with the heading; other objects keep their height.
	if (Character* character = findCharacter(command.name))
		DevWeaponCommands::placeCharacter(command, *character);
	else if (auto* vehicle = dynamic_cast<Vehicle*>(object)) // driving: turned to the heading too
		DevVehicleCommands::place(command, *vehicle);
	else
		object->setPosition(lumora::core::vector3df(command.at[0], command.at[1], object->getPosition().Z));
}

void DevRun::startFollow(const DevScript::SCommand& command)
{
	followName = command.name;
	followOffset.set(command.eye[0], command.eye[1], command.eye[2]);
	followLost = false;
	glideTicks = glideStep = 0;
	cameraHeld = true;
	// Until the object is found the camera stays where it is.
	if (const lumora::scene::ICameraSceneNode* camera = CameraManager::getInstance()->getCamera())
	{
		toEye = camera->getAbsolutePosition();
		toTarget = camera->getTarget();
	}
}

void DevRun::placeCamera()
{
	CameraManager::getInstance()->setSceneCameraHeld(true);
	lumora::scene::ICameraSceneNode* camera = CameraManager::getInstance()->getCamera();
	if (camera == nullptr)
		return;
	if (!followName.empty())
	{
		if (LevelObject* object = findObject(followName))
		{
			const lumora::core::vector3df feet = object->getPosition();
			toEye = feet + followOffset;
			// driving: a vehicle is looked at on its roof
			toTarget = feet + lumora::core::vector3df(0, 0, DevVehicleCommands::lookHeight(*object, kFollowLookHeight));
			followLost = false;
		}
		else if (!followLost)
		{
			lumora::os::Printer::log(("dev script: camera " + followName + ": no such object").c_str(), lumora::ELL_WARNING);
			followLost = true;
		}
		camera->setPosition(toEye);
		camera->setTarget(toTarget);
		camera->updateAbsolutePosition(false);
		return;
	}
	const float t = glideTicks > 0 ? static_cast<float>(glideStep) / static_cast<float>(glideTicks) : 1.0f;
	camera->setPosition(fromEye + (toEye - fromEye) * t);
	camera->setTarget(fromTarget + (toTarget - fromTarget) * t);
	camera->updateAbsolutePosition(false);
}

void DevRun::play()
{
	// As the menu's play button: the main menu is popped and its Exit hands the world over.
	StateMachine& machine = StateMachine::GetInstance();
	if (dynamic_cast<GSMainMenu*>(machine.GetTopState()) == nullptr)
	{
		lumora::os::Printer::log("dev script: play, but the main menu is not up", lumora::ELL_WARNING);
		return;
	}
	machine.PopState();
}
