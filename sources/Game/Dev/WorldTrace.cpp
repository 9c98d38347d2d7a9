#include "Game/Dev/WorldTrace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/ZoneTrace.h"
#include "Game/Dev/AimTrace.h"
#include "Game/Dev/CharacterTrace.h"
#include "Game/Dev/MetroTrace.h"
#include "Game/Dev/HudTrace.h"
#include "Game/Dev/RentalTrace.h"
#include "Game/Dev/SpawnerTrace.h"
#include "Game/Dev/WantedTrace.h"
#include "Game/Dev/PickupTrace.h" // pickups and paired triggers
#include "Game/Dev/VehicleTrace.h" // vehicles
#include "Game/Dev/StoryTrace.h" // the story
#include "Game/Dev/CheckpointTrace.h" // in play: the mission checkpoint
#include "Game/Dev/StatTrace.h" // achievements: the statistics
#include "Game/Dev/SaveTrace.h" // save game: the last save and load
#include "Game/Dev/PlayerTrace.h"
#include "Game/Dev/WeaponTrace.h" // weapons
#include "Game/Dev/ParticleTrace.h" // container particles
#include "Game/Dev/RaceTrace.h" // the checkpoint race
#include "Game/Dev/FailureTrace.h" // failure: restart flags and the game state
#include "Game/Dev/FlowTrace.h" // screens over play: the top state and the HUD text slots
#include "Game/Dev/CinematicTrace.h" // cinematics: mode, skipping and the script HUD texts
#include "Game/Dev/DialogTrace.h" // staging: the dialogue line
#include "Game/Dev/FadeTrace.h" // staging: the script fade
#include "Game/Dev/SideMissionTrace.h" // side missions
#include "Game/Dev/StreamingTrace.h" // staging: the streaming wait
#include "Game/Player/Player.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "lumora/scene/ICameraSceneNode.h"

namespace worldtrace
{
std::string flag(bool value)
{
	return value ? "1" : "0";
}

std::string metatypeField(const LevelObject& object, int)
{
	return std::to_string(object.getMetatype());
}

std::string categoryField(const LevelObject& object, int)
{
	return std::to_string(object.getCategory());
}

std::string listField(const LevelObject&, int list)
{
	return std::to_string(list);
}

std::string enabledField(const LevelObject& object, int)
{
	return flag(object.isEnabled());
}

std::string shownField(const LevelObject& object, int)
{
	// Flag bit 1: the object wants its model in the scene.
	return flag((object.getFlags() & 0x2) != 0);
}

std::string modelField(const LevelObject& object, int)
{
	const lumora::scene::ISceneNode* node = object.getSceneNode();
	return flag(node != nullptr && node->isVisible());
}

std::string xField(const LevelObject& object, int)
{
	return WorldTrace::coordinate(object.getPosition().X);
}

std::string yField(const LevelObject& object, int)
{
	return WorldTrace::coordinate(object.getPosition().Y);
}

std::string zField(const LevelObject& object, int)
{
	return WorldTrace::coordinate(object.getPosition().Z);
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csv(const std::string& text)
{
	if (text.find_first_of(",\"\r\n") == std::string::npos)
		return text;
	std::string quoted = "\"";
	for (char c : text)
	{
		if (c == '"')
			quoted += '"';
		quoted += c;
	}
	return quoted + "\"";
}
} // namespace worldtrace

WorldTrace::WorldTrace()
{
	using namespace worldtrace;
	addSource(&WorldTrace::traceCamera);
	addSource(&WorldTrace::traceObjectLists);
	addSource(&WorldTrace::traceLevel);
	addSource(&zonetrace::traceZones);
	addSource(&traceMetroTrains);
	addSource(&HudTrace::traceHud);
	// camera: the manager's state and the player's
	PlayerTrace::addTo(*this);
	const SObjectField fields[] = {{"metatype", metatypeField}, {"category", categoryField}, {"list", listField},
								   {"enabled", enabledField},   {"shown", shownField},       {"model", modelField},
								   {"x", xField},               {"y", yField},               {"z", zField}};
	for (const SObjectField& field : fields)
		objectFields.push_back(field);
	addCharacterTrace(*this);
	addAimTrace(*this); // aiming: who is aimed at, voices, the riding aim and the scope's pick
	// Spawning: the spawner's counts and the pooled objects.
	addSpawnerTrace(*this);
	addRentalTrace(*this); // the player's rented car
	// The wanted level.
	addSource(&WantedTrace::traceWanted);
	addPickupTrace(*this); // pickups and paired triggers
	WeaponTrace::addTo(*this); // weapons
	addVehicleTrace(*this); // vehicles
	addSource(&StoryTrace::traceStory); // the mission, the story scripts and the save
	addSource(&CheckpointTrace::traceCheckpoint); // in play: the checkpoint kept and its restores
	addSource(&ParticleTrace::traceParticles); // container particles
	addSource(&StatTrace::traceStats); // achievements: the statistics that change
	addSource(&SaveTrace::traceSave); // save game: the last save's bytes and the last load's answer
	addSource(&RaceTrace::traceRace); // the checkpoint race: state, finishers, checkpoints
	addSource(&FailureTrace::traceFailure); // failure: restart flags and the game state
	addSource(&CinematicTrace::traceCinematic); // cinematics: mode, skipping and the script HUD texts
	addSource(&FadeTrace::traceFade); // staging: the script fade
	addSource(&DialogTrace::traceDialog); // staging: the dialogue line
	addSource(&StreamingTrace::traceStreaming); // staging: the streaming wait
	addSource(&SideMissionTrace::traceSideMission); // side missions: the offer and the legs
	FlowTrace::addTo(*this); // screens over play: written at the end of the frame
}

WorldTrace::~WorldTrace()
{
	close();
}

bool WorldTrace::open(const std::string& name, std::string& error)
{
	close();
	static std::uint64_t openings = 0;
	openingNumber = ++openings;
	file = std::fopen(name.c_str(), "wb");
	if (file == nullptr)
	{
		error = name + ": cannot be written (" + std::strerror(errno) + ")";
		return false;
	}
	path = name;
	SaveTrace::begin(*this);
	std::fputs("tick,subject,field,value\n", file);
	std::fflush(file);
	return true;
}

void WorldTrace::close()
{
	HudTrace::forget(*this);
	WantedTrace::forget(*this);
	WeaponTrace::forget(); // weapons
	if (file != nullptr)
		std::fclose(file);
	file = nullptr;
	last.clear();
	unnamed.clear();
	nextUnnamed = 1;
	listedNow.clear();
	listedBefore.clear();
}

std::string WorldTrace::coordinate(float value)
{
	char text[48];
	std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
	return std::strcmp(text, "-0.00") == 0 ? std::string("0.00") : std::string(text);
}

void WorldTrace::update(int now)
{
	if (file == nullptr)
		return;
	tick = now;
	for (Source source : sources)
		source(*this);
	std::fflush(file);
}

void WorldTrace::updateFrame(int now)
{
	if (file == nullptr)
		return;
	tick = now;
	for (Source source : frameSources)
		source(*this);
	std::fflush(file);
}

void WorldTrace::report(const std::string& subject, const std::string& field, const std::string& value)
{
	std::string& kept = last[subject][field];
	if (kept == value && !kept.empty())
		return;
	kept = value;
	if (file != nullptr)
		std::fprintf(file, "%d,%s,%s,%s\n", tick, worldtrace::csv(subject).c_str(), worldtrace::csv(field).c_str(),
					 worldtrace::csv(value).c_str());
}

void WorldTrace::write(const std::string& subject, const std::string& field, const std::string& value)
{
	if (file != nullptr)
		std::fprintf(file, "%d,%s,%s,%s\n", tick, worldtrace::csv(subject).c_str(), worldtrace::csv(field).c_str(),
					 worldtrace::csv(value).c_str());
}

std::string WorldTrace::subjectOf(const LevelObject& object)
{
	const char* name = object.getName();
	if (name != nullptr && name[0] != '\0')
		return name;
	const auto [found, isNew] = unnamed.try_emplace(object.getSerial(), nextUnnamed);
	nextUnnamed += isNew ? 1 : 0;
	// Appended in steps: GCC 12 sees a false overlap in the prefix-plus-temporary form.
	std::string subject = "#";
	subject += std::to_string(found->second);
	return subject;
}

std::string WorldTrace::subjectOfEvent(const LevelObject& object)
{
	const bool numbered = unnamed.count(object.getSerial()) != 0;
	std::string subject = subjectOf(object);
	if (!numbered)
		unnamed.erase(object.getSerial());
	return subject;
}

void WorldTrace::forgetUnnamed(const std::string& subject)
{
	if (subject.empty() || subject[0] != '#')
		return;
	// Its number is never given again: what its rows last said is not needed either.
	last.erase(subject);
	for (auto it = unnamed.begin(); it != unnamed.end(); ++it)
		if (subject.compare(1, std::string::npos, std::to_string(it->second)) == 0)
		{
			unnamed.erase(it);
			return;
		}
}

void WorldTrace::forgetLevelObjects()
{
	for (const std::string& subject : listedBefore)
		last.erase(subject);
	unnamed.clear();
	listedNow.clear();
	listedBefore.clear();
}

void WorldTrace::reportObject(const LevelObject& object, int list)
{
	const std::string subject = subjectOf(object);
	listedNow.push_back(subject);
	for (const SObjectField& field : objectFields)
		report(subject, field.name, field.read(object, list));
}

void WorldTrace::traceCamera(WorldTrace& trace)
{
	CameraManager* cameras = CameraManager::peekInstance();
	lumora::scene::ICameraSceneNode* camera = cameras != nullptr ? cameras->getCamera() : nullptr;
	if (camera == nullptr)
		return;
	const lumora::core::vector3df at = camera->getAbsolutePosition();
	const lumora::core::vector3df target = camera->getTarget();
	const float values[] = {at.X, at.Y, at.Z, target.X, target.Y, target.Z};
	const char* const names[] = {"x", "y", "z", "tx", "ty", "tz"};
	for (int i = 0; i < 6; ++i)
		trace.report("camera", names[i], coordinate(values[i]));
}

void WorldTrace::forEachObject(const std::function<void(LevelObject& object, int list)>& visit)
{
	LevelObject* player = Player::currentPlayer;
	bool playerListed = false;
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		for (int list = 0; list < GameObjectManager::kListCount; ++list)
			for (LevelObject* object = objects->getFirstObject(list); object != nullptr;
				 object = GameObjectManager::getNext(object))
			{
				playerListed = playerListed || object == player;
				visit(*object, list);
			}
	if (player != nullptr && !playerListed)
		visit(*player, -1);
}

void WorldTrace::traceLevel(WorldTrace& trace)
{
	// A second load in one run: how many loads finished, what the last unload left allocated;
	// nothing before a level was loaded.
	if (GS3DStuff::GetCompletedLoads() == 0)
		return;
	trace.report("level", "loads", std::to_string(GS3DStuff::GetCompletedLoads()));
	trace.report("level", "unloadlive", std::to_string(GS3DStuff::GetLiveBlocksAfterUnload()));
	trace.report("level", "loadlive", std::to_string(GS3DStuff::GetLiveBlocksAtLoadStart()));
}

void WorldTrace::traceObjectLists(WorldTrace& trace)
{
	trace.listedNow.clear();
	forEachObject([&trace](LevelObject& object, int list) { trace.reportObject(object, list); });
	// A subject met before and in no list now has left them; its object may be gone, so only its
	// list is written.
	std::sort(trace.listedNow.begin(), trace.listedNow.end());
	for (const std::string& subject : trace.listedBefore)
		if (!std::binary_search(trace.listedNow.begin(), trace.listedNow.end(), subject))
		{
			trace.report(subject, "list", "-1");
			trace.forgetUnnamed(subject);
		}
	trace.listedBefore = trace.listedNow;
}
