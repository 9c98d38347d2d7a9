#ifndef GAME_WORLD_NAVMESH_H
#define GAME_WORLD_NAVMESH_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct BodyRecord;
class PhysicAttributes;

//! A spawn point as the spawner keeps it.
struct SNavSpawnPoint
{
	std::uint8_t group;
	std::uint8_t valid;
	std::uint16_t triangle; //!< position of the triangle's first corner
	std::uint16_t reserved;
	float centroid[3];
	float rotation[4];      //!< x, y, z, w
	std::uint32_t extra[2];
};

//! The navigation mesh: triangle groups over one vertex array, loaded from "./nav_mesh_arrays.bin",
//! and the walks over it. Triangles are named by group and the position of their first corner in
//! the group's index array (3 x triangle number); cross references pack group x 8192 + number,
//! number 8191 meaning none. The loader checks every count and reference, so every walk may trust
//! the arrays. Main thread only: the walk stamp and the triangle flags are shared by every walk.
class NavMesh
{
public:
	static constexpr int kMaxGroups = 8;
	static constexpr int kMaxTriangles = 8191;
	static constexpr std::uint16_t kNoNumber = 0x1FFF;
	static constexpr int kKindCount = 8;
	//! Bytes of the static buffer the arrays are carved from.
	static constexpr std::uint32_t kArenaBytes = 0xB4000;

	enum E_NAV_KIND
	{
		ENK_ROAD = 0,
		ENK_WALKWAY = 1,
		ENK_SECOND_WALKWAY = 2,
		ENK_UNUSED_3 = 3,
		ENK_JUNCTION = 4,
		ENK_WALL_FACES = 5,
		ENK_WATER = 6,
		ENK_UNUSED_7 = 7
	};
	static const char* const KindNames[kKindCount];

	NavMesh();
	~NavMesh();
	NavMesh(const NavMesh&) = delete;
	NavMesh& operator=(const NavMesh&) = delete;

	//! Reads the mesh through the game's file system. A refused or missing file leaves no mesh and
	//! gives one log line naming the file and the field; answers false then.
	bool load(const char* name);
	//! The same over bytes in memory; name is only for the log line.
	bool loadFromMemory(const void* bytes, std::size_t size, const char* name);
	void unload();
	//! Why the last load failed ("" after a success).
	const char* lastError() const { return mError; }

	// ---- The arrays -----------------------------------------------------------------------
	int groupCount() const { return mGroupCount; }
	int indexCount(int group) const;
	int triangleCount(int group) const { return indexCount(group) / 3; }
	const std::uint16_t* indices(int group) const;
	//! Packed neighbour across edge (0..2) of triangle number tri.
	std::uint16_t neighbour(int group, int tri, int edge) const;
	std::uint16_t flags(int group, int tri) const;
	int triangleKind(int group, int tri) const { return flags(group, tri) & 3; }
	std::uint8_t laneByte(int group, int tri) const;
	int linkCount(int group, int tri) const;
	std::uint16_t link(int group, int tri, int i) const;
	int vertexCount() const { return mVertexCount; }
	const std::int16_t* vertex(int v) const { return mVertices + 3 * v; }
	int vertexWallCount() const { return mVertexWallCount; }
	const std::uint16_t* vertexWalls() const { return mVertexWalls; }
	int wallListCount() const { return mWallListCount; }
	const std::uint16_t* wallList() const { return mWallList; }
	//! Group that plays the kind, or -1 when it names none of the loaded groups.
	int groupOfKind(int kind) const;
	int storedGroupOfKind(int kind) const { return mGroupOfKind[kind]; }
	//! Mode 0 pedestrians, 1 vehicles: 1.0 passable, 999.0 closed (999 for a group not loaded).
	float groupCost(int mode, int group) const;

	//! A packed reference names a loaded triangle; out receives group and number.
	bool unpack(std::uint16_t packed, int& group, int& tri) const;
	bool isOpen(int group, int tri) const;
	bool isVisited(int group, int tri) const;
	void markVisited(int group, int tri);
	//! Advances the stamp by 4 before a walk; on a wrap every stamp is cleared first so an old mark
	//! never counts for the new walk.
	void advanceStamp();
	std::uint16_t walkStamp() const { return mWalkStamp; }

	//! Corners of triangle number tri in game units (x, y, z three times).
	void corners(int group, int tri, float out[9]) const;
	void centroid(int group, int tri, float out[3]) const;
	//! normalize((c2 - c1) x (c0 - c1)); the zero vector stays as it is.
	static void groundNormal(const float c[9], float out[3]);
	static bool insideEdge(const float c[9], int edge, float x, float y);
	static bool insideTriangle(const float c[9], float x, float y);
	//! The segment a -> b crosses the edge c -> d (both parameters in [0, 1]).
	static bool segmentCrosses(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
	//! Height of the triangle's plane at (x, y), or false when the point is outside it.
	static bool planeHeight(const float c[9], float x, float y, float& height);

	// ---- Walks ----------------------------------------------------------------------------
	//! Moves the record towards point; the ground height there, or 999999.
	float walkTo(PhysicAttributes& object, int index, const float point[3], bool segmentMode, bool relocateGuard);
	//! Whole-mesh search: puts the record on the first open triangle holding the point.
	bool locate(BodyRecord& record, const float point[3]) const;
	//! Sets the record's triangle (group, number, corners, normal).
	void placeRecord(BodyRecord& record, int group, int tri, bool withNormal) const;
	//! The next waypoint of an AI walker: mode 0 pedestrian, 1 vehicle.
	void stepAlongNavMesh(float out[3], PhysicAttributes& object, int index, int mode, const float from[3]);
	//! A random centroid of the group at a distance between r0 and r1 from centre (the nearest to
	//! the ring when none is in it). False with a log line for an empty or unknown group.
	bool randomNavPoint(float out[3], int group, std::uint16_t* position, const float centre[3], float r0, float r1);
	//! Spawn points of object type 3 (cars), 5 (boats) or 8 (characters) whose centroid lies in box.
	void collectSpawnPoints(int type, const float box[6], std::vector<SNavSpawnPoint>& out) const;
	//! The spawn rotation of a car on a road triangle (x, y, z, w).
	void laneRotation(int group, std::uint16_t position, float out[4]) const;

	//! The ground ray's walk from the walker's triangle along S -> E under the query plane
	//! (normal, offset); true with the hit point and normal.
	bool rayWalk(BodyRecord& walker, const float plane[4], const float start[3], const float end[3], float hit[3],
		float normal[3]);
	//! Triangles entered by the last walk or ray (for tools and tests).
	int lastCrossings() const { return mCrossings; }
	//! Called with every triangle a walk or a ray enters, when set.
	void setCrossingObserver(void (*observer)(void* context, int group, int tri), void* context);

private:
	struct SGroup;
	bool fail(const char* name, const char* field);
	bool tryLinks(BodyRecord& record, int group, int tri, const float from[3], const float to[3], bool& segmentMode);
	void crossed(int group, int tri);

	int mGroupCount;
	SGroup* mGroups;
	std::int16_t* mVertices;
	int mVertexCount;
	std::uint16_t* mVertexWalls;
	int mVertexWallCount;
	std::uint16_t* mWallList;
	int mWallListCount;
	std::int32_t mGroupOfKind[kKindCount];
	float* mCost[2];
	std::uint16_t mWalkStamp;
	int mCrossings;
	void (*mObserver)(void*, int, int);
	void* mObserverContext;
	char mError[160];
};

#endif
