/*
 * Builds one train per usable record of the metro file and steps them all around the physics.
 * load() looks each path up by name among the placed objects, so the paths must exist before it
 * runs. preStep() sets the velocities the physics step will use, and postStep() brings the trains
 * up to date with the result. The manager owns the trains, and destroy() deletes them and allows
 * another load.
 */
#include "Game/World/Metro/MetroManager.h"

#include "Game/World/Metro/Metro.h"
#include "Game/World/Metro/MetroPathFile.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/Path.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"

namespace metromanager
{
MetroManager* gInstance = nullptr;
// 100,000 units per kilometre over 3,600 seconds: 72 km/h becomes 2,000 units per second.
constexpr float kKmhToUnitsPerSecond = 27.777779f;
constexpr std::uint32_t kPathColour = 0xFFFF0000;
} // namespace metromanager

MetroManager::MetroManager()
{
	metromanager::gInstance = this;
}

MetroManager::~MetroManager()
{
	destroy();
}

MetroManager* MetroManager::getInstance()
{
	return metromanager::gInstance;
}


bool MetroManager::load(const char* fileName)
{
	if (loaded)
		return true;
	// Set before reading, so a failed read is not repeated: later calls return true until
	// destroy() resets the flag.
	loaded = true;
	const char* name = fileName != nullptr ? fileName : MetroPathFile::kFileName;
	std::vector<SMetroPathRecord> records;
	const bool whole = MetroPathFile::read(name, records);
	for (const SMetroPathRecord& record : records)
		addTrack(record);
	return whole;
}

void MetroManager::addTrack(const SMetroPathRecord& record)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	LevelObject* found = objects != nullptr ? objects->findObjectByName(record.name.c_str()) : nullptr;
	if (found == nullptr || found->getCategory() != EOT_PATH)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "metro: track \"%s\" names no placed path; the track is skipped",
								  record.name.c_str());
		return;
	}
	auto* path = static_cast<Path*>(found);
	if (path->getPointCount() < 2)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "metro: path \"%s\" has %d points, fewer than two; the track is skipped",
								  record.name.c_str(), path->getPointCount());
		return;
	}
	LevelObject* made = objects->createFromMetatype(Metro::kTrainMetatype);
	if (made == nullptr || made->getCategory() != EOT_METRO)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "metro: metatype %d makes no train; track \"%s\" is skipped",
								  Metro::kTrainMetatype, record.name.c_str());
		// Deleting null does nothing, so this covers both a failed creation and an object of the
		// wrong category.
		delete made;
		return;
	}
	auto* train = static_cast<Metro*>(made);
	// No list holds a train: it must not unlink itself from one at its end.
	train->ownerList = nullptr;

	MetroTrack track;
	track.train = train;
	track.path = path;
	track.name = record.name;
	track.speed = static_cast<float>(record.speedKmh) * metromanager::kKmhToUnitsPerSecond;
	for (int station : record.stations)
	{
		// Valid indices stop one short of the count: a path of 10 points accepts 0 to 9.
		if (station < 0 || station >= path->getPointCount())
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "metro: station %d of track \"%s\" is outside its %d points; ignored",
									  station, record.name.c_str(), path->getPointCount());
			continue;
		}
		track.stations.push_back(station);
	}
	// Activation comes first because start() gives a velocity only to a train that has a body.
	train->onActivate();
	track.start();
	// The copy shares the train pointer, which is harmless as MetroTrack has no destructor that
	// deletes it.
	tracks.push_back(track);
}

void MetroManager::destroy()
{
	for (MetroTrack& track : tracks)
	{
		delete track.train;
		track.train = nullptr;
	}
	tracks.clear();
	tracks.shrink_to_fit();
	loaded = false;
	// A manager made later may have taken over as the instance, and this one must not clear it.
	if (metromanager::gInstance == this)
		metromanager::gInstance = nullptr;
}

MetroTrack* MetroManager::getTrack(int i)
{
	// The pointer goes into the vector, so adding tracks or calling destroy() can invalidate it.
	return i >= 0 && i < getTrackCount() ? &tracks[static_cast<std::size_t>(i)] : nullptr;
}

void MetroManager::preStep()
{
	if (showPath)
		drawPaths();
	for (MetroTrack& track : tracks)
		track.preStep();
}

void MetroManager::postStep()
{
	for (MetroTrack& track : tracks)
		track.postStep();
}

void MetroManager::drawPaths() const
{
	for (const MetroTrack& track : tracks)
	{
		lumora::core::vector3df from;
		lumora::core::vector3df to;
		// Ends at the first missing point, so a path of four points draws three lines.
		for (int i = 0; track.point(i, from) && track.point(i + 1, to); ++i)
			GS3DStuff::DebugDrawLine(from, to, metromanager::kPathColour);
	}
}
