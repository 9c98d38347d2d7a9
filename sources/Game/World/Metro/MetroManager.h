#ifndef GAME_WORLD_METRO_METROMANAGER_H
#define GAME_WORLD_METRO_METROMANAGER_H

#include <vector>

#include "Game/World/Metro/MetroTrack.h"

class Metro;
struct SMetroPathRecord;

//! The level's metro: one train per track of "./MetroPath.pyarray", each made from metatype 156,
//! owned here and stepped around the frame's physics steps. Made and loaded while the level
//! loads, destroyed at unload; main thread only.
class MetroManager
{
public:
	//! An empty manager that becomes the instance.
	MetroManager();
	//! destroy().
	~MetroManager();
	MetroManager(const MetroManager&) = delete;
	MetroManager& operator=(const MetroManager&) = delete;

	//! The manager the level made, or null while there is none.
	static MetroManager* getInstance();

	//! Once: a train for every track whose path is a placed path of at least two points (others
	//! are skipped with a log line); station indices outside the path are dropped with a log line.
	//! False when the file was missing or bad (the tracks read before the fault still run).
	bool load(const char* fileName = nullptr);
	//! Deletes every train and forgets the tracks; the manager is no longer the instance.
	void destroy();
	bool isLoaded() const { return loaded; }

	//! Before the frame's physics steps; with the "showPath" tweak set each path is drawn first.
	void preStep();
	//! After them.
	void postStep();

	int getTrackCount() const { return static_cast<int>(tracks.size()); }
	//! Null outside the list.
	MetroTrack* getTrack(int i);

private:
	void addTrack(const SMetroPathRecord& record);
	void drawPaths() const;

	std::vector<MetroTrack> tracks;
	bool loaded = false;
};

#endif
