#ifndef GAME_SPAWNING_SPAWNMANAGER_H
#define GAME_SPAWNING_SPAWNMANAGER_H

#include <cstdint>
#include <vector>

#include "lumora/core/vector3d.h"

class LevelObject;
class ObjectRecordReader;
class SpawnGroup;
class SpawnPoint;
struct SpawnKindProfile;
struct SpawnRecord;

//! The ambient life round the camera: the level's spawn points and groups, the metatype lists and
//! kind profiles they fill, the pool of pre-built objects spawning reuses, the distance table, and
//! the per-frame spawner that moves the reference points ahead of the camera and lets the groups
//! in reach put pooled objects at their places. Objects go back to the pool when the object
//! manager removes them. Main thread only.
class SpawnManager
{
public:
	static constexpr int kPoolSize = 256;
	static constexpr int kMetatypeCount = 256;
	static constexpr int kClassCount = 7;
	//! Ambient objects (kinds 17, 3, 16 and 8, seated drivers not counted) live at once at most.
	static constexpr int kAmbientLimit = 8;
	static constexpr int kMaxListCopy = 64;
	//! Record places within this ground distance of an enabled object are occupied.
	static constexpr float kOccupiedRadius = 500.0f;
	static constexpr float kFastOccupiedRadius = 1000.0f;
	static constexpr float kHeightLimit = 300.0f;
	//! A car place facing within about 80 degrees of the scripted character's is refused.
	static constexpr float kScriptedFacingDot = 0.173f;
	//! From this speed (km/h) on, the player's vehicle gets a lead and the wider crowding radius.
	static constexpr float kFastSpeed = 100.0f;

	//! One row of the distance table: the reference points of the row are kept by the manager.
	struct SDistanceRow
	{
		float minDistance = 0.0f;
		float maxDistance = 0.0f;
	};

	//! What the spawner reads of the rest of the game each frame. Filled from the game by default;
	//! tests give their own.
	struct SWorld
	{
		int wantedLevel = 0;
		bool night = false;
		int carCap = 0;
		int pedestrianCap = 0;
		int kind17Cap = 0;
		bool modelVariants = false;
		//! The object the car rule measures against, its facing and speed: the current player (his
		//! vehicle while seated), the camera without one. Its height is the reference points'.
		bool hasPlayer = false;
		lumora::core::vector3df observer;
		lumora::core::vector3df observerFacing{0.0f, -1.0f, 0.0f};
		float observerSpeed = 0.0f;
		//! The player's vehicle does 100 or more: a lead ahead and a wider occupancy radius.
		bool fast = false;
		int playerVehicleMetatype = -1;
	};

	static SpawnManager* getInstance();

	// ---- Level load and teardown -------------------------------------------------------------
	//! The factory's reader of a type-12 or type-13 record (positioned at its type code): builds the
	//! point or group, or refuses the record with the reader's log line. Never an object of a list.
	void readSpawnRecord(ObjectRecordReader& reader);
	//! Fills the pool: one object per listed metatype and the fixed counts, at most 256.
	void init();
	//! The distance table, the groups' records and the car groups' links; empties the loading list.
	void prepare();
	//! Deletes every pooled object, point and group and clears every table.
	void reset();
	//! A pooled character or vehicle the object manager took out of play: uncounted and, when it
	//! carries the pooled flag, back into the first empty slot.
	void onObjectRemoved(LevelObject* object);

	// ---- The frame ---------------------------------------------------------------------------
	//! The reference points from the scene camera (none: kept), and the relax time's count-down.
	void updateSpawnArea(int dtMs);
	//! The same from a given eye and target.
	void updateSpawnAreaFrom(const lumora::core::vector3df& eye, const lumora::core::vector3df& target, int dtMs);
	//! Appends the indices (in the group list) of the groups within reach this frame.
	void collectActiveGroups(std::vector<int>& groups);
	void updateGroup(int group, int dtMs);
	void relaxSpawnRules(float seconds);
	void setAmbientSpawning(bool on) { ambientSpawning = on; }
	bool getAmbientSpawning() const { return ambientSpawning; }
	//! The police metatype a group of that profile kind takes at the wanted level, or -1.
	int pickPoliceMetatype(const SpawnGroup& group, int wantedLevel);

	// ---- The steps of a group's update ---------------------------------------------------------
	bool canSpawnMore(const SpawnGroup& group);
	void collectCandidates(SpawnGroup& group);
	bool canSpawnAt(const SpawnGroup& group, const SpawnRecord& record);
	//! The object spawned, or none.
	LevelObject* spawnAt(SpawnGroup& group, const SpawnRecord& record);
	LevelObject* placePooledVariant(SpawnGroup& group, const SpawnRecord& record, int metatype);

	// ---- Queries -----------------------------------------------------------------------------
	//! The source point nearest to the position over the records of the kind's groups that are
	//! free of other objects (see the definition for the kind-17 sets); none when none qualifies.
	SpawnPoint* findNearestSpawnPoint(const lumora::core::vector3df& position, int kind, LevelObject* avoidObject,
									  bool wantSetB, bool wantSetA);
	//! Debug spawning at the player: the object spawned (counted, enabled, placed), or none.
	LevelObject* spawnObjectAtPlayer(int metatype);

	const std::vector<SpawnGroup*>& getGroups() const { return groups; }
	const std::vector<SpawnPoint*>& getPoints() const { return points; }
	const std::vector<SpawnPoint*>& getLoadingList() const { return loading; }
	int getListCount(int index) const;
	const std::uint8_t* getList(int index) const;
	const SpawnKindProfile* getProfile(int index) const;
	LevelObject* getPoolSlot(int slot) const { return slot >= 0 && slot < kPoolSize ? pool[slot] : nullptr; }
	//! Objects in the pool now.
	int pooledCount() const;
	//! Pooled objects of the metatype now.
	int pooledCount(int metatype) const;
	//! Puts the object into the first empty slot (flag 0x100 set); false when all are used.
	bool addToPool(LevelObject* object);
	int getPoliceBudget() const { return policeBudget; }
	void setPoliceBudget(int budget) { policeBudget = static_cast<std::uint8_t>(budget < 0 ? 0 : budget > 255 ? 255 : budget); }
	const SDistanceRow& getDistanceRow(int spawnClass) const;
	//! A row's reference points A and B.
	const lumora::core::vector3df& getPointA(int spawnClass) const;
	const lumora::core::vector3df& getPointB(int spawnClass) const;
	int getRelaxTime() const { return relaxTime; }
	//! Live ambient objects as the cap counts them: kinds 17, 3, 16 and 8 less seated drivers.
	int liveAmbientCount() const;
	static bool isPoliceMetatype(int metatype);

	//! The world the frame reads; null puts the game's back.
	void setWorldOverride(const SWorld* world);
	SWorld readWorld() const;

	//! The two centres the despawn test measures from (vehicles, everything else).
	const lumora::core::vector3df& getVehicleSpawnCentre() const { return vehicleCentre; }
	void setVehicleSpawnCentre(const lumora::core::vector3df& centre) { vehicleCentre = centre; }
	const lumora::core::vector3df& getSpawnCentre() const { return otherCentre; }
	void setSpawnCentre(const lumora::core::vector3df& centre) { otherCentre = centre; }

	//! Objects put in play by the groups so far, and where and facing which way the last one went.
	int getSpawnCount() const { return spawnCount; }
	const lumora::core::vector3df& getLastSpawnPosition() const { return lastSpawnPosition; }
	const lumora::core::vector3df& getLastSpawnFacing() const { return lastSpawnFacing; }
	//! The kind the last one was counted under (3 a car, 8 a pedestrian, ...), -1 before any.
	int getLastSpawnKind() const { return lastSpawnKind; }

	// The reference points of the last updateSpawnArea.
	lumora::core::vector3df nearPoint, nearPointB, middlePoint, farPointA, farPointB, waterPointA, waterPointB;

private:
	friend class SpawnPoint;
	friend class SpawnGroup;
	SpawnManager();
	~SpawnManager();
	//! Deletes the spawn groups and points (they unregister from the lists as they go).
	void releaseRecords();

	void registerPoint(SpawnPoint* point) { points.push_back(point); }
	void registerGroup(SpawnGroup* group) { groups.push_back(group); }
	void addToLoading(SpawnPoint* point);
	//! Out of every list (a point or group being deleted).
	void forget(SpawnPoint* point);
	//! Out of the loading list, from its end.
	void takeFromLoading(SpawnPoint* point);
	//! The first point of an index gives its list and profile.
	void claimList(int index, const std::vector<std::int32_t>& metatypes, int kind, const char* file, const char* name);
	int takePooled(int metatype);
	int driverCount() const;
	bool occupied(const lumora::core::vector3df& at, float radius, const LevelObject* avoid) const;
	int capOf(const SpawnGroup& group) const;
	static void shuffle(SpawnRecord** entries, int count);
	static void shuffle(std::uint8_t* entries, int count);
	//! The lane speed of a car group's place.
	static float laneSpeedOf(const SpawnGroup& group);

	std::uint8_t listCounts[kMetatypeCount] = {};
	std::uint8_t* lists[kMetatypeCount] = {};
	const SpawnKindProfile* profiles[kMetatypeCount] = {};
	LevelObject* pool[kPoolSize] = {};
	std::uint8_t policeBudget = 0;
	std::vector<SpawnGroup*> groups;
	std::vector<SpawnPoint*> points;
	std::vector<SpawnPoint*> loading;
	SDistanceRow distances[kClassCount];
	int relaxTime = 0;
	bool ambientSpawning = true;
	const SWorld* worldOverride = nullptr;
	//! The world of the frame being updated.
	SWorld frameWorld;
	lumora::core::vector3df vehicleCentre;
	lumora::core::vector3df otherCentre;
	int spawnCount = 0;
	lumora::core::vector3df lastSpawnPosition;
	lumora::core::vector3df lastSpawnFacing;
	int lastSpawnKind = -1;
	void noteSpawn(const LevelObject& object, int kind);
};

#endif
