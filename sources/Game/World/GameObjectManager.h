#ifndef GAME_WORLD_GAMEOBJECTMANAGER_H
#define GAME_WORLD_GAMEOBJECTMANAGER_H

#include <cstdint>
#include <set>
#include <string>

#include "Game/World/CIndexedObjectList.h"
#include "Game/World/CObjectNameIndex.h"
#include "Game/World/GameObjectList.h"
#include "Game/World/LevelObject.h"
#include "lumora/core/vector3d.h"

class ObjectRecordReader;

//! Owns every game object of the running level and the templates they are made from: the
//! metatypes ("./metatypes.gmap", one serialized object record each, kept serialized and parsed
//! again at every creation), the three object lists, the live counters per category and the
//! factory that turns a record into an object of its type's class. Made at every level load and
//! destroyed at unload; main thread only.
//!
//! Bad data never crashes it: counts, sizes and lengths are checked against the bytes left, a
//! record whose reader would pass its entry's end is refused with a log line naming the file and
//! the entry and reading goes on at the next entry, placeholder metatypes and indices outside the
//! table give no object.
class GameObjectManager
{
public:
	static constexpr int kActive = 0;
	static constexpr int kAlwaysUpdated = 1;
	//! The old name of the always-updated list, where proximity objects wait for the camera.
	static constexpr int kProximity = kAlwaysUpdated;
	static constexpr int kInactive = 2;
	static constexpr int kListCount = 3;
	static constexpr int kMetatypeCount = 256;
	static constexpr int kCategoryCount = 30;
	static constexpr const char* kMetatypeFile = "./metatypes.gmap";

	//! Makes the manager, loads "./metatypes.gmap" (a missing or bad file leaves no metatypes, with
	//! a log line) and zeroes the counters; a second call keeps the first manager.
	static GameObjectManager* createInstance();
	//! Null outside a level.
	static GameObjectManager* getInstance() { return instance; }
	//! Destroys the objects of lists 0, 2 and 1, in that order, then the manager.
	static void destroyInstance();

	//! Frees the metatypes and destroys the lists 1, 2 and 0 with every object in them.
	virtual ~GameObjectManager();
	//! Takes the object out of its list; answers its follower (null when it is in none).
	virtual LevelObject* unlinkObject(LevelObject* object);
	//! Uncounts the object's category and destroys it (out of its list first); answers the follower.
	//! The destroy hook hears of it first.
	virtual LevelObject* destroyObject(LevelObject* object);

	//! Told of each object just before destroyObject deletes it: the frame's lists of objects,
	//! gathered before the update, drop one that goes in the middle of it (a driver taken by his
	//! car's explosion).
	using DestroyHook = void (*)(LevelObject* object);
	static void setDestroyHook(DestroyHook hook) { destroyHook = hook; }

	//! Lists 0 and 2 by kind; any other kind (-1 included) gives list 1.
	GameObjectList& getList(int kind);
	//! The first object of list 0 or 1; any other kind gives list 2.
	LevelObject* getFirstObject(int kind);
	//! The object after this one in its list; null at the end or in no list.
	static LevelObject* getNext(const LevelObject* object);
	//! Appends to list 0, 1 or 2 (any other kind: list 2), out of any list it was in.
	void addObject(LevelObject* object, int kind);
	//! Unlinks the object from its list, if any (the loader's name for unlinkObject).
	void takeOutOfLists(LevelObject* object) { unlinkObject(object); }
	//! Number of objects in a list (walks it).
	int countObjects(int kind);

	//! Live counters per category 0-29; other categories are ignored.
	void incrementTypeCount(int category);
	void decrementTypeCount(int category);
	int getTypeCount(int category) const;

	//! The factory: builds the object of the record's type from the reader (positioned at the type
	//! code), runs its update once and answers it. Null for spawn points and groups (handed to the
	//! spawn manager), for a refused record, and for a type whose class is not built yet (skipped,
	//! with one log line per type and file).
	LevelObject* createObject(ObjectRecordReader& reader);
	//! A new object from the metatype, not listed, with its metatype set; null for a placeholder or
	//! an index outside the table, with a log line.
	LevelObject* createFromMetatype(int index);
	//! createFromMetatype, appended to the list of its list kind (1: list 1, 0: list 0, 2 or none:
	//! list 2), its name dropped.
	LevelObject* spawnFromMetatype(int index);
	//! A driver of the metatype for the vehicle, made its driver, placed at it, enabled, given the
	//! vehicle's animations, seated at the wheel and counted. Index -1 draws one of the vehicle's
	//! own driver metatypes (its record's list); a vehicle whose list is empty gets none (one log
	//! line per metatype). An object that is not a character is seated through the stand-in traits.
	LevelObject* spawnDriver(LevelObject* vehicle, int index);
	//! A pedestrian of the metatype, or for index -1 one of the pedestrian table's by group (-1:
	//! drawn) and band (-1: drawn; other negatives count as 0-70); the row's draw is made even
	//! where the row does not use it.
	LevelObject* spawnRandomPedestrian(int index, int group, int band);
	//! spawnRandomPedestrian with band -1, enabled, placed on the navigation triangle and counted.
	LevelObject* spawnPedestrianAt(int index, int group, const lumora::core::vector3df& position, int navGroup,
								   int navTriangle);
	//! The pedestrian table: the metatype for a group, a band 0-99 and a draw 0-99.
	static int pickPedestrianMetatype(int group, int band, int r);

	//! The first object of lists 0, 2, then 1 with exactly this name, through the name index (the
	//! lists are walked only for a name that several objects carry). With recreate, a dead car
	//! found is destroyed and made again from its metatype, with the name, in list 0.
	LevelObject* findObjectByName(const char* name, bool recreate = false);
	//! The metatype whose name is the longest case-insensitive prefix of the name (the first among
	//! equal lengths; placeholders skipped); -1 when none.
	int findMetatypeByName(const char* name) const;
	//! Takes the object out of play: a named (level-placed) object is despawned and kept, a spawned
	//! one handed back to the spawn manager or destroyed. Answers the follower in its list.
	LevelObject* removeObject(LevelObject* object);

	//! Reads the metatype file; false (no metatypes, a log line) when it is missing or bad. Entries
	//! whose size is refused become placeholders.
	bool loadMetatypes(const char* fileName = kMetatypeFile);
	//! First pass over a level object file: builds only spawn points and spawn groups.
	bool loadSpawnPoints(const char* fileName);
	//! Second pass: builds every other record and lists it (flags bits 0-1 both clear: list 2,
	//! else the list of its list kind).
	bool loadLevelObjects(const char* fileName);
	//! The loader's names of the two passes.
	bool loadFirstKindObjects(const char* fileName) { return loadSpawnPoints(fileName); }
	bool loadObjects(const char* fileName) { return loadLevelObjects(fileName); }

	int getMetatypeCount() const { return metatypeCount; }
	//! The serialized record of a metatype and its size; null and 0 outside the table.
	const unsigned char* getMetatypeBlob(int index) const;
	int getMetatypeSize(int index) const;
	//! The type code of a metatype (-1 for a placeholder or outside the table).
	int getMetatypeType(int index) const;

	//! The category of a metatype in the category table (255 none yet); kept for the in-game
	//! state's callers.
	int getObjectType(int metatype) const;
	void setObjectType(int metatype, int type);

	//! Records counted by loadLevelObjects over every file since start.
	static int getLevelObjectTotal() { return levelObjectTotal; }
	//! The draw of the spawning operations (std::rand by default); tests set their own.
	using FRandom = int (*)();
	static void setRandomSource(FRandom source) { random = source != nullptr ? source : defaultRandom; }

	GameObjectManager(const GameObjectManager&) = delete;
	GameObjectManager& operator=(const GameObjectManager&) = delete;

	static GameObjectManager* instance;
	static DestroyHook destroyHook;

private:
	GameObjectManager();
	void freeMetatypes();
	//! Reads a level object file, building the records the pass takes; false when it cannot be read.
	bool loadFile(const char* fileName, bool spawnPass);
	//! The factory, with the metatype the object is made from (255: found by its name).
	LevelObject* build(ObjectRecordReader& reader, int metatype);
	void reportSkipped(const char* file, int type);
	static int defaultRandom();

	int metatypeCount = 0;
	unsigned char** metatypeBlobs = nullptr;
	int* metatypeSizes = nullptr;
	int* typeCounts = nullptr;
	//! The lists' named objects; declared before the lists, which keep it in step, so that it
	//! outlives them.
	CObjectNameIndex names;
	CIndexedObjectList activeList{names};
	CIndexedObjectList inactiveList{names};
	CIndexedObjectList alwaysList{names};
	//! File and type code pairs already reported as skipped (one line each).
	std::set<std::string> skippedReported;
	//! Vehicle metatypes already reported for naming no drivers (one line each).
	std::set<int> driverlessReported;

	static int levelObjectTotal;
	static FRandom random;
};

#endif
