/*
 * Loads a mesh of triangles and answers where a body stands, how high the ground is, where a route
 * goes next and what a segment hits. load reads the file and loadFromMemory checks it section by
 * section; a bad section ends in fail and an empty mesh. The caller's BodyRecord holds the
 * position, which walkTo and rayWalk move across shared edges or, failing that, links. Both leave
 * mWalkStamp in the triangles' flag words, so advanceStamp has to run before a new walk or old
 * marks still block it. References are either packed (group and number) or index positions (three
 * times the number).
 */
#include "Game/World/NavMesh.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <memory/TrackedAllocator.h>

#include "lumora/io/CMissingDataFile.h"

#include "Game/States/GetRotationDegrees.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/triangle3d.h"
#include "lumora/os/Printer.h"


namespace
{
constexpr const char* kNavMeshTag = "sources/Game/World/NavMesh";

// The arrays live here while a mesh is loaded; the heap only takes what does not fit.
alignas(16) unsigned char sNavMeshArena[NavMesh::kArenaBytes];

// A zero-sized table is a null pointer, so code that reads a table has to go by its count first.
// The line number is passed on to the allocator with the tag.
void* navAlloc(std::size_t bytes, int line)
{
	if (bytes == 0)
		return nullptr;
	return MemAlloc(static_cast<std::uint32_t>(bytes), kNavMeshTag, line, EMK_ARRAY);
}

//! Reads the file's fields front to back, never past its end.
struct SNavReader
{
	const unsigned char* at;
	std::size_t left;

	// All or nothing: when too few bytes are left, neither the output nor the cursor changes. With
	// zero bytes the copy is skipped, because the output may then be the null pointer navAlloc
	// gave.
	bool take(void* out, std::size_t bytes)
	{
		if (bytes > left)
			return false;
		if (bytes > 0)
			std::memcpy(out, at, bytes);
		at += bytes;
		left -= bytes;
		return true;
	}
	bool u16(std::uint16_t& out) { return take(&out, 2); }
	// Asked before allocating, so a count the file cannot back costs no memory and the takes that
	// follow it cannot fail.
	bool fits(std::size_t bytes) const { return bytes <= left; }
};

// Keeps NaN and infinity out of a walk: a NaN coordinate fails the comparison in insideEdge and
// would look outside whichever edge is tested.
bool navFinite3(const float p[3])
{
	return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

} // namespace

// The tables of one group, indexed by triangle number, except indices, which has three entries per
// triangle. A neighbour or link is packed: the top three bits are the group, the rest the triangle
// number, and kNoNumber in that part means none.
struct NavMesh::SGroup
{
	std::uint16_t indexCount;
	std::uint16_t* neighbours[3];
	// The low two bits come from the file and decide whether the triangle is open; the upper
	// fourteen hold the stamp of the last walk that entered it.
	std::uint16_t* flags;
	// Four two-bit fields. From the low end: two edges a mode 1 route does not leave by, the edge
	// it crosses to change triangle, and the lane count. Edges are stored plus one, so 0 names
	// none.
	std::uint8_t* lanes;
	std::uint16_t* linkCounts;
	// One array per triangle, null where its linkCounts entry is 0.
	std::uint16_t** links;
	std::uint16_t* indices;
};

const char* const NavMesh::KindNames[kKindCount] = {"road", "walkway", "second walkway", "none", "junction",
	"wall faces", "water", "none"};

// Each kind maps to the group of its own number until a file says otherwise. With no groups loaded
// groupOfKind still answers -1, because it checks against mGroupCount.
NavMesh::NavMesh()
	: mGroupCount(0), mGroups(nullptr), mVertices(nullptr), mVertexCount(0), mVertexWalls(nullptr),
	  mVertexWallCount(0), mWallList(nullptr), mWallListCount(0), mCost{nullptr, nullptr}, mWalkStamp(0),
	  mCrossings(0), mObserver(nullptr), mObserverContext(nullptr)
{
	for (int k = 0; k < kKindCount; ++k)
		mGroupOfKind[k] = k;
	mError[0] = 0;
}

NavMesh::~NavMesh()
{
	unload();
}

// Also run on a half-loaded mesh: the group array is zeroed when allocated, so tables the loader
// did not reach are null. Tables go before the array that points to them, and the pointers are
// cleared so a second call finds nothing to release. mError is left alone, which lets fail set it
// first.
void NavMesh::unload()
{
	if (mGroups != nullptr)
	{
		for (int g = 0; g < mGroupCount; ++g)
		{
			SGroup& group = mGroups[g];
			for (int e = 0; e < 3; ++e)
				MemFree(group.neighbours[e], EMK_ARRAY);
			MemFree(group.flags, EMK_ARRAY);
			MemFree(group.lanes, EMK_ARRAY);
			// A group without triangles, or one the loader did not get to, has no link array to
			// step through.
			if (group.links != nullptr)
				for (int t = 0; t < group.indexCount / 3; ++t)
					if (group.links[t] != nullptr)
						MemFree(group.links[t], EMK_ARRAY);
			MemFree(group.links, EMK_ARRAY);
			MemFree(group.linkCounts, EMK_ARRAY);
			MemFree(group.indices, EMK_ARRAY);
		}
		MemFree(mGroups, EMK_ARRAY);
	}
	MemFree(mVertices, EMK_ARRAY);
	MemFree(mVertexWalls, EMK_ARRAY);
	MemFree(mWallList, EMK_ARRAY);
	MemFree(mCost[0], EMK_ARRAY);
	MemFree(mCost[1], EMK_ARRAY);
	mGroups = nullptr;
	mVertices = nullptr;
	mVertexWalls = nullptr;
	mWallList = nullptr;
	mCost[0] = mCost[1] = nullptr;
	mGroupCount = 0;
	mVertexCount = 0;
	mVertexWallCount = 0;
	mWallListCount = 0;
	mWalkStamp = 0;
	for (int k = 0; k < kKindCount; ++k)
		mGroupOfKind[k] = k;
}

// Leaves the reason in mError, empties the mesh and returns false, so a loader can return its
// result directly.
bool NavMesh::fail(const char* name, const char* field)
{
	std::snprintf(mError, sizeof mError, "%s", field);
	lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused the navigation mesh: %s", name, field);
	unload();
	return false;
}

// The old mesh is gone even when the new one cannot be read. On failure the mesh is empty and
// mError tells why.
bool NavMesh::load(const char* name)
{
	unload();
	FileSystemBase* fs = FileSystemBase::GetInstance();
	// Stands in when no shared file system exists; it has to outlive the file opened through it,
	// hence the function-wide scope.
	FileSystemBase localFs;
	if (fs == nullptr)
		fs = &localFs;
	FileSystemBase::File* file = fs->Open(name);
	if (file == nullptr || !file->IsOpen())
	{
		fs->Close(file);
		// The one missing-data line of every reader; a file that is there but unreadable says so.
		if (!lumora::io::CMissingDataFile::report(name, "NavMesh", "no navigation mesh"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "NavMesh: %s cannot be opened", name);
		// The log line is already written and the mesh already empty, so this path does without
		// fail.
		std::snprintf(mError, sizeof mError, "missing file");
		return false;
	}
	const std::int64_t size = file->GetSize();
	// Exactly 64 MiB still passes. The bound also keeps the size plus one used for the buffer far
	// from overflow.
	if (size < 0 || size > std::int64_t(64) * 1024 * 1024)
	{
		fs->Close(file);
		return fail(name, "file size");
	}
	// Read whole (not cleared first), then checked and copied out field by field.
	std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<std::size_t>(size) + 1]);
	const bool read = readExact(*file, bytes.get(), size);
	fs->Close(file);
	if (!read)
		return fail(name, "short read");
	return loadFromMemory(bytes.get(), static_cast<std::size_t>(size), name);
}

// Expects the sections in one fixed order with no padding: group count, index counts, neighbours
// and flags, lanes, kinds, vertex walls, wall list, links, vertices, indices. Sizes come before
// the references that depend on them. The bytes are copied, so the caller's buffer may go away
// afterwards.
bool NavMesh::loadFromMemory(const void* bytes, std::size_t size, const char* name)
{
	unload();
	mError[0] = 0;
	SNavReader in{static_cast<const unsigned char*>(bytes), size};
	std::int32_t groupCount = 0;
	if (!in.take(&groupCount, 4))
		return fail(name, "group count: file too short");
	if (groupCount < 0 || groupCount > kMaxGroups)
		return fail(name, "group count: not 0 to 8");

	// Allocations below are made while this arena is open. The closer ends it on whichever return
	// is taken, and since a return value is worked out first, the unload inside fail still runs
	// with the arena open.
	SMemTempArena* arena = MemBeginTempArena(kArenaBytes, sNavMeshArena);
	struct SArenaCloser
	{
		SMemTempArena* arena;
		~SArenaCloser() { MemEndTempArena(arena); }
	} closer{arena};

	mGroupCount = groupCount;
	if (groupCount > 0)
	{
		mGroups = static_cast<SGroup*>(navAlloc(sizeof(SGroup) * groupCount, __LINE__));
		// The zeros matter to unload, which reads these pointers if a later section is refused.
		std::memset(mGroups, 0, sizeof(SGroup) * groupCount);
	}
	for (int g = 0; g < groupCount; ++g)
	{
		std::uint16_t count = 0;
		if (!in.u16(count))
			return fail(name, "index counts: file too short");
		// With at most 8191 triangles the highest number is 8190, so 8191, all thirteen bits set,
		// stays free to mean none. Index positions, at most 24570, fit in 16 bits too.
		if (count % 3 != 0 || count > kMaxTriangles * 3)
			return fail(name, "index counts: not a multiple of 3 up to 8191 triangles");
		mGroups[g].indexCount = count;
	}
	// Neighbours are checked once every group's size is known.
	for (int g = 0; g < groupCount; ++g)
	{
		SGroup& group = mGroups[g];
		const int tris = group.indexCount / 3;
		// Eight bytes a triangle: three neighbour words and one flag word. This one test covers
		// the four takes below, whose results are not looked at.
		if (!in.fits(std::size_t(8) * tris))
			return fail(name, "edge tables: file too short");
		for (int e = 0; e < 3; ++e)
		{
			group.neighbours[e] = static_cast<std::uint16_t*>(navAlloc(2u * tris, __LINE__));
			in.take(group.neighbours[e], 2u * tris);
		}
		group.flags = static_cast<std::uint16_t*>(navAlloc(2u * tris, __LINE__));
		in.take(group.flags, 2u * tris);
		// Stamps in the file mean nothing to this run's walks.
		for (int t = 0; t < tris; ++t)
			group.flags[t] &= 3;
	}
	int trianglesOf[kMaxGroups] = {};
	for (int g = 0; g < groupCount; ++g)
		trianglesOf[g] = mGroups[g].indexCount / 3;
	for (int g = 0; g < groupCount; ++g)
		for (int e = 0; e < 3; ++e)
		{
			// Branch-free over the table: groups past the last have no triangles, so they fail too.
			const std::uint16_t* table = mGroups[g].neighbours[e];
			const int count = trianglesOf[g];
			int bad = 0;
			for (int t = 0; t < count; ++t)
			{
				const int number = table[t] & kNoNumber;
				// With groups of 10 and 4 triangles, 0x2003 is group 1, triangle 3 and passes;
				// 0x2004 is triangle 4 of the same group and fails, as 4 is not below 4.
				bad |= (number != kNoNumber) & (number >= trianglesOf[table[t] >> 13]);
			}
			if (bad)
				return fail(name, "edge tables: a neighbour names no triangle");
		}
	for (int g = 0; g < groupCount; ++g)
	{
		const int tris = mGroups[g].indexCount / 3;
		if (!in.fits(tris))
			return fail(name, "lane bytes: file too short");
		mGroups[g].lanes = static_cast<std::uint8_t*>(navAlloc(tris, __LINE__));
		in.take(mGroups[g].lanes, tris);
	}
	std::int32_t kinds[kKindCount];
	if (!in.take(kinds, sizeof kinds))
		return fail(name, "group kinds: file too short");
	for (int k = 0; k < kKindCount; ++k)
	{
		// With groups loaded, a kind has to name one of them, since the cost table below is
		// indexed by it without another check. A mesh with no groups just needs numbers in the
		// range of kinds.
		const bool named = groupCount > 0 ? kinds[k] >= 0 && kinds[k] < groupCount : kinds[k] >= 0 && kinds[k] < kKindCount;
		if (!named)
			return fail(name, "group kinds: a kind names no group");
	}
	std::memcpy(mGroupOfKind, kinds, sizeof kinds);

	std::uint16_t count = 0;
	if (!in.u16(count))
		return fail(name, "vertex-wall count: file too short");
	if (!in.fits(2u * count))
		return fail(name, "vertex-wall table: file too short");
	mVertexWallCount = count;
	mVertexWalls = static_cast<std::uint16_t*>(navAlloc(2u * count, __LINE__));
	in.take(mVertexWalls, 2u * count);
	if (!in.u16(count))
		return fail(name, "wall list count: file too short");
	if (!in.fits(2u * count))
		return fail(name, "wall list: file too short");
	mWallListCount = count;
	mWallList = static_cast<std::uint16_t*>(navAlloc(2u * count, __LINE__));
	in.take(mWallList, 2u * count);
	std::uint32_t furthest = 0;
	// The table is read as pairs of start and length in the wall list. A pair of 10 and 3 ends at
	// 13, so the list needs at least 13 entries. The sum is made in 32 bits because two 16-bit
	// values can exceed 65535.
	for (int i = 0; i + 1 < mVertexWallCount; i += 2)
	{
		const std::uint32_t end = std::uint32_t(mVertexWalls[i]) + mVertexWalls[i + 1];
		furthest = end > furthest ? end : furthest;
	}
	if (furthest > std::uint32_t(mWallListCount))
		return fail(name, "vertex-wall table: an entry runs past the wall list");
	// Without groups this is -1, and an entry other than the sentinel is then refused before
	// mGroups is touched.
	const int wallGroup = groupCount > 0 ? mGroupOfKind[ENK_WALL_FACES] : -1;
	for (int i = 0; i < mWallListCount; ++i)
	{
		const std::uint16_t entry = mWallList[i];
		if (entry == physics_sentinel::kNone)
			continue;
		// Entries are index positions, not triangle numbers: 12 means triangle 4, and 13 is
		// refused.
		if (wallGroup < 0 || entry % 3 != 0 || entry >= mGroups[wallGroup].indexCount)
			return fail(name, "wall list: an entry is no wall-group triangle");
	}

	for (int g = 0; g < groupCount; ++g)
	{
		SGroup& group = mGroups[g];
		const int tris = group.indexCount / 3;
		// linkCounts and links stay null for an empty group; linkCount and unload both test for
		// that.
		if (tris == 0)
			continue;
		group.linkCounts = static_cast<std::uint16_t*>(navAlloc(2u * tris, __LINE__));
		group.links = static_cast<std::uint16_t**>(navAlloc(sizeof(std::uint16_t*) * tris, __LINE__));
		// Cleared before the first link is read, because unload goes over the whole array when a
		// triangle halfway is refused.
		std::memset(group.links, 0, sizeof(std::uint16_t*) * tris);
		std::memset(group.linkCounts, 0, 2u * tris);
		for (int t = 0; t < tris; ++t)
		{
			if (in.left < 2)
				return fail(name, "links: file too short");
			// Put together from two bytes, low byte first, straight from the cursor; the test
			// above stands in for the one in take.
			const std::uint16_t links = static_cast<std::uint16_t>(in.at[0] | (in.at[1] << 8));
			in.at += 2;
			in.left -= 2;
			group.linkCounts[t] = links;
			if (links == 0)
				continue;
			if (!in.fits(2u * links))
				return fail(name, "links: file too short");
			group.links[t] = static_cast<std::uint16_t*>(navAlloc(2u * links, __LINE__));
			in.take(group.links[t], 2u * links);
			for (int i = 0; i < links; ++i)
			{
				int lg = 0, lt = 0;
				// A link marked as none is accepted here and passed over by tryLinks. Others must
				// name an existing triangle, which can be checked at once because the group sizes
				// are known by now.
				if ((group.links[t][i] & kNoNumber) != kNoNumber && !unpack(group.links[t][i], lg, lt))
					return fail(name, "links: a link names no triangle");
			}
		}
	}
	if (!in.u16(count))
		return fail(name, "vertex count: file too short");
	// Six bytes a vertex: x, y and z as signed 16-bit numbers.
	if (!in.fits(6u * count))
		return fail(name, "vertices: file too short");
	mVertexCount = count;
	mVertices = static_cast<std::int16_t*>(navAlloc(6u * count, __LINE__));
	in.take(mVertices, 6u * count);
	for (int g = 0; g < groupCount; ++g)
	{
		SGroup& group = mGroups[g];
		if (!in.fits(2u * group.indexCount))
			return fail(name, "index arrays: file too short");
		group.indices = static_cast<std::uint16_t*>(navAlloc(2u * group.indexCount, __LINE__));
		in.take(group.indices, 2u * group.indexCount);
		const std::uint16_t* read = group.indices;
		const int count = group.indexCount;
		std::uint16_t highest = 0;
		for (int i = 0; i < count; ++i)
			highest = read[i] > highest ? read[i] : highest;
		// Comparing the highest index once covers the whole array. An empty group passes even when
		// there are no vertices.
		if (count > 0 && highest >= mVertexCount)
			return fail(name, "index arrays: a vertex number is not below the vertex count");
	}
	// Leftover bytes mean the counts and the contents disagree, so the mesh is refused although
	// the sections could be read.
	if (in.left != 0)
		return fail(name, "end: bytes after the index arrays");

	if (groupCount > 0)
	{
		mCost[0] = static_cast<float*>(navAlloc(sizeof(float) * groupCount, __LINE__));
		mCost[1] = static_cast<float*>(navAlloc(sizeof(float) * groupCount, __LINE__));
		// A group that no kind names keeps 999 in both modes, which stepAlongNavMesh treats as
		// closed.
		for (int g = 0; g < groupCount; ++g)
			mCost[0][g] = mCost[1][g] = 999.0f;
		// Kind by kind: when one group plays several kinds, the later kind wins.
		static const int kOrder[kKindCount] = {1, 0, 2, 3, 4, 5, 6, 7};
		for (int k : kOrder)
		{
			const int g = mGroupOfKind[k];
			// Both modes are written on each pass, so a group shared by two kinds keeps nothing of
			// the earlier one. Mode 0 goes on walkways, mode 1 on roads and junctions.
			mCost[0][g] = (k == ENK_WALKWAY || k == ENK_SECOND_WALKWAY) ? 1.0f : 999.0f;
			mCost[1][g] = (k == ENK_ROAD || k == ENK_JUNCTION) ? 1.0f : 999.0f;
		}
	}
	// Matches the cleared stamps in the flags, so right after loading isVisited is true everywhere
	// until advanceStamp is called.
	mWalkStamp = 0;
	return true;
}

// An unknown group counts as empty, which lets randomNavPoint take a group number unchecked.
int NavMesh::indexCount(int group) const
{
	return (group >= 0 && group < mGroupCount) ? mGroups[group].indexCount : 0;
}

const std::uint16_t* NavMesh::indices(int group) const
{
	return (group >= 0 && group < mGroupCount) ? mGroups[group].indices : nullptr;
}

// No range check here, nor in flags, laneByte, linkCount and link: group and triangle must come
// from a successful unpack or a loop over the counts.
std::uint16_t NavMesh::neighbour(int group, int tri, int edge) const
{
	return mGroups[group].neighbours[edge][tri];
}

std::uint16_t NavMesh::flags(int group, int tri) const
{
	return mGroups[group].flags[tri];
}

std::uint8_t NavMesh::laneByte(int group, int tri) const
{
	return mGroups[group].lanes[tri];
}

int NavMesh::linkCount(int group, int tri) const
{
	return mGroups[group].linkCounts != nullptr ? mGroups[group].linkCounts[tri] : 0;
}

// Valid for i below linkCount; a triangle with no links has a null array here.
std::uint16_t NavMesh::link(int group, int tri, int i) const
{
	return mGroups[group].links[tri][i];
}

// Gives -1 when the kind has no group in the loaded mesh, so callers test the sign before
// indexing.
int NavMesh::groupOfKind(int kind) const
{
	if (kind < 0 || kind >= kKindCount)
		return -1;
	const int g = mGroupOfKind[kind];
	return (g >= 0 && g < mGroupCount) ? g : -1;
}

float NavMesh::groupCost(int mode, int group) const
{
	if (mode < 0 || mode > 1 || group < 0 || group >= mGroupCount)
		return 999.0f;
	return mCost[mode][group];
}

// Splits a packed reference: 0x4005 is group 2, triangle 5. Both outputs are written even when the
// answer is false, so they may be used only after true.
bool NavMesh::unpack(std::uint16_t packed, int& group, int& tri) const
{
	group = packed >> 13;
	tri = packed & kNoNumber;
	return tri != kNoNumber && group < mGroupCount && tri < mGroups[group].indexCount / 3;
}

// Of the four values in the low bits, 0 and 3 can be entered; 1 and 2 close the triangle to walks
// and to locate.
bool NavMesh::isOpen(int group, int tri) const
{
	const int kind = mGroups[group].flags[tri] & 3;
	return kind == 0 || kind == 3;
}

bool NavMesh::isVisited(int group, int tri) const
{
	return (mGroups[group].flags[tri] & ~3u) == mWalkStamp;
}

// The low two bits must survive, since isOpen reads them from the same word.
void NavMesh::markVisited(int group, int tri)
{
	std::uint16_t& f = mGroups[group].flags[tri];
	f = static_cast<std::uint16_t>((f & 3) | mWalkStamp);
}

// Moving to a new stamp makes earlier marks stale without touching the triangles. Steps of 4 keep
// the low two bits clear for the flag. After 65532 the 16-bit value wraps to 0, where marks from
// long ago could match again.
void NavMesh::advanceStamp()
{
	mWalkStamp = static_cast<std::uint16_t>(mWalkStamp + 4);
	if (mWalkStamp == 0)
	{
		// Stamp 0 is also what every fresh triangle holds: clear all, then start from 4.
		for (int g = 0; g < mGroupCount; ++g)
			for (int t = 0; t < mGroups[g].indexCount / 3; ++t)
				mGroups[g].flags[t] &= 3;
		mWalkStamp = 4;
	}
}

// Vertices are stored with x and y at a quarter of their size and z at full size: a stored (10,
// -3, 7) becomes (40, -12, 7). centroid has to use the same scale.
void NavMesh::corners(int group, int tri, float out[9]) const
{
	const std::uint16_t* idx = mGroups[group].indices + 3 * tri;
	for (int c = 0; c < 3; ++c)
	{
		const std::int16_t* v = mVertices + 3 * idx[c];
		out[3 * c] = 4.0f * v[0];
		out[3 * c + 1] = 4.0f * v[1];
		out[3 * c + 2] = v[2];
	}
}

// Sums as integers first, so rounding comes in at the end alone: stored x values 1, 2 and 6 give 9
// * 4 / 3 = 12.
void NavMesh::centroid(int group, int tri, float out[3]) const
{
	const std::uint16_t* idx = mGroups[group].indices + 3 * tri;
	int sx = 0, sy = 0, sz = 0;
	for (int c = 0; c < 3; ++c)
	{
		const std::int16_t* v = mVertices + 3 * idx[c];
		sx += v[0];
		sy += v[1];
		sz += v[2];
	}
	out[0] = sx * 4.0f / 3.0f;
	out[1] = sy * 4.0f / 3.0f;
	out[2] = sz / 3.0f;
}

// Points towards positive z when the corners run counterclockwise in x and y, the winding
// insideEdge expects. A triangle with no area gets a zero vector instead of a division by zero.
void NavMesh::groundNormal(const float c[9], float out[3])
{
	const float ax = c[6] - c[3], ay = c[7] - c[4], az = c[8] - c[5];
	const float bx = c[0] - c[3], by = c[1] - c[4], bz = c[2] - c[5];
	out[0] = ay * bz - az * by;
	out[1] = az * bx - ax * bz;
	out[2] = ax * by - ay * bx;
	const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
	if (length > 0.0f)
		for (int i = 0; i < 3; ++i)
			out[i] /= length;
}

// True on the left of the edge and on the edge itself. For an edge from (0,0) to (4,0), a point at
// y = 1 gives 4 and is inside; y = -1 gives -4 and is outside. Points on a shared edge therefore
// belong to both triangles.
bool NavMesh::insideEdge(const float c[9], int edge, float x, float y)
{
	const float* a = c + 3 * edge;
	const float* b = c + 3 * ((edge + 1) % 3);
	return (y - a[1]) * (b[0] - a[0]) - (x - a[0]) * (b[1] - a[1]) >= 0.0f;
}

bool NavMesh::insideTriangle(const float c[9], float x, float y)
{
	return insideEdge(c, 0, x, y) && insideEdge(c, 1, x, y) && insideEdge(c, 2, x, y);
}

// Solves for the fractions s and u along the two segments; both must lie in 0 to 1, ends included.
// For (0,0)-(4,0) and (1,-1)-(1,1), det is 8, s is 2/8 and u is 4/8, so they cross. A segment of
// no length crosses nothing.
bool NavMesh::segmentCrosses(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy)
{
	const float rx = bx - ax, ry = by - ay;
	const float qx = dx - cx, qy = dy - cy;
	if ((rx == 0.0f && ry == 0.0f) || (qx == 0.0f && qy == 0.0f))
		return false;
	const float det = rx * qy - ry * qx;
	const float wx = cx - ax, wy = cy - ay;
	const float sNum = wx * qy - wy * qx;
	const float uNum = wx * ry - wy * rx;
	if (det == 0.0f)
		return sNum == 0.0f && uNum == 0.0f;
	const float s = sNum / det;
	const float u = uNum / det;
	return s >= 0.0f && s <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// Weighs the corner heights by the point's barycentric shares, in doubles. With corners (0,0,0),
// (4,0,8), (0,4,0) and the point (1,1), the shares are 0.5, 0.25 and 0.25 and the height is 2.
// Either winding works, as the sign of det cancels. On false, height is not written.
bool NavMesh::planeHeight(const float c[9], float x, float y, float& height)
{
	const double x0 = c[0], y0 = c[1], x1 = c[3], y1 = c[4], x2 = c[6], y2 = c[7];
	const double det = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
	if (det == 0.0)
		return false;
	const double l0 = ((y1 - y2) * (x - x2) + (x2 - x1) * (y - y2)) / det;
	const double l1 = ((y2 - y0) * (x - x2) + (x0 - x2) * (y - y2)) / det;
	const double l2 = 1.0 - l0 - l1;
	// Lets a point on an edge pass when rounding puts a share a hair outside 0 to 1.
	constexpr double kSlack = 1e-9;
	if (l0 < -kSlack || l1 < -kSlack || l2 < -kSlack || l0 > 1.0 + kSlack || l1 > 1.0 + kSlack || l2 > 1.0 + kSlack)
		return false;
	height = static_cast<float>(l0 * c[2] + l1 * c[5] + l2 * c[8]);
	return true;
}

void NavMesh::setCrossingObserver(void (*observer)(void*, int, int), void* context)
{
	mObserver = observer;
	mObserverContext = context;
}

// Called after the record has been placed on the new triangle. The count starts again with each
// walkTo or rayWalk.
void NavMesh::crossed(int group, int tri)
{
	++mCrossings;
	if (mObserver != nullptr)
		mObserver(mObserverContext, group, tri);
}

// navTriangle is stored as an index position, so readers divide by 3 to get the number. Without
// withNormal the record keeps the normal it had.
void NavMesh::placeRecord(BodyRecord& record, int group, int tri, bool withNormal) const
{
	record.navGroup = static_cast<std::int16_t>(group);
	record.navTriangle = static_cast<std::uint16_t>(3 * tri);
	corners(group, tri, record.corners);
	if (withNormal)
		groundNormal(record.corners, record.normal);
}

// Takes the first open triangle, in group and then number order, that holds the point in x and y;
// height plays no part. The record changes on success only, and then its position becomes the
// point too.
bool NavMesh::locate(BodyRecord& record, const float point[3]) const
{
	for (int g = 0; g < mGroupCount; ++g)
		for (int t = 0; t < mGroups[g].indexCount / 3; ++t)
		{
			if (!isOpen(g, t))
				continue;
			float c[9];
			corners(g, t, c);
			// A triangle with no area holds no point, whatever the edge tests say.
			if ((c[3] - c[0]) * (c[7] - c[1]) - (c[4] - c[1]) * (c[6] - c[0]) == 0.0f)
				continue;
			if (!insideTriangle(c, point[0], point[1]))
				continue;
			placeRecord(record, g, t, true);
			record.triangleChanged = 1;
			std::memcpy(record.position, point, sizeof record.position);
			return true;
		}
	return false;
}

// Tries the links in stored order and stops at the first triangle whose edge the move crosses or
// which holds the target. segmentMode tells the caller which of the two it was. Candidates are
// placed in the record before they are tested, so after false it may hold the last one tried.
bool NavMesh::tryLinks(BodyRecord& record, int group, int tri, const float from[3], const float to[3],
	bool& segmentMode)
{
	const int count = linkCount(group, tri);
	for (int i = 0; i < count; ++i)
	{
		int lg = 0, lt = 0;
		if (!unpack(link(group, tri, i), lg, lt) || !isOpen(lg, lt) || isVisited(lg, lt))
			continue;
		placeRecord(record, lg, lt, false);
		// Points into the record, so it shows the candidate just placed.
		const float* c = record.corners;
		for (int e = 0; e < 3; ++e)
		{
			const float* a = c + 3 * e;
			const float* b = c + 3 * ((e + 1) % 3);
			if (segmentCrosses(from[0], from[1], to[0], to[1], a[0], a[1], b[0], b[1]))
			{
				segmentMode = true;
				crossed(lg, lt);
				return true;
			}
		}
		if (insideTriangle(c, to[0], to[1]))
		{
			segmentMode = false;
			crossed(lg, lt);
			return true;
		}
	}
	return false;
}

// Moves the record towards the point and returns the ground height there, or kNoCeiling when there
// is none or the input is unusable. With segmentMode, an edge counts as left only if the move from
// the record's position really crosses it. The stamp is not advanced here, so the caller sees to
// that first.
float NavMesh::walkTo(PhysicAttributes& object, int index, const float point[3], bool segmentMode, bool guard)
{
	mCrossings = 0;
	if (index < 0 || index >= object.recordCount || !navFinite3(point))
		return physics_sentinel::kNoCeiling;
	BodyRecord& r = object.records[index];
	// The record may hold a triangle from another mesh; its numbers are checked before they index
	// the tables.
	if (r.navGroup < 0 || r.navGroup >= mGroupCount || r.navTriangle % 3 != 0 ||
		r.navTriangle >= mGroups[r.navGroup].indexCount)
		return physics_sentinel::kNoCeiling;
	// The whole-mesh search answers the same for the same point: it runs at most once a walk.
	bool searched = false;
	bool restart = true;
	while (restart)
	{
		restart = false;
		// Marking on entry is what ends the walk: a neighbour or link is taken only if unmarked,
		// so a triangle is not entered twice.
		markVisited(r.navGroup, r.navTriangle / 3);
		for (int k = 0; k < 3 && !restart; ++k)
		{
			if (insideEdge(r.corners, k, point[0], point[1]))
				continue;
			if (segmentMode)
			{
				const float* a = r.corners + 3 * k;
				const float* b = r.corners + 3 * ((k + 1) % 3);
				if (!segmentCrosses(r.position[0], r.position[1], point[0], point[1], a[0], a[1], b[0], b[1]))
					continue;
			}
			const int group = r.navGroup, tri = r.navTriangle / 3;
			int ng = 0, nt = 0;
			// The neighbour across the edge comes first; links are tried when it is absent, closed
			// or already visited.
			if (unpack(neighbour(group, tri, k), ng, nt) && isOpen(ng, nt) && !isVisited(ng, nt))
			{
				placeRecord(r, ng, nt, true);
				r.triangleChanged = 1;
				guard = false;
				crossed(ng, nt);
				restart = true;
				continue;
			}
			if (tryLinks(r, group, tri, r.position, point, segmentMode))
			{
				guard = false;
				restart = true;
				continue;
			}
			// Record 0 alone may fall back on the search of the whole mesh while the walk is still
			// going on.
			if (index == 0 && !searched)
			{
				searched = true;
				locate(r, point);
			}
		}
	}
	// Walls depend on the triangle, so they are rebuilt when it changed, and also when they have
	// just been switched on.
	if (r.triangleChanged || (r.wallsActive && !r.wallsWereActive))
		object.rebuildWalls(index);
	float height = 0.0f;
	if (planeHeight(r.corners, point[0], point[1], height))
		return height;
	// A record found by this search serves later calls; the present one still reports no height.
	// For records other than 0, an uncleared guard, meaning no triangle was crossed, prevents the
	// search.
	if ((index == 0 || !guard) && !searched)
		locate(r, point);
	return physics_sentinel::kNoCeiling;
}

// Scans from a random triangle for a centroid whose distance to centre lies between r0 and r1, and
// otherwise takes the one whose squared distance is closest to the middle of the two squares. With
// both radii 0 that is the nearest centroid, which stepAlongNavMesh uses.
bool NavMesh::randomNavPoint(float out[3], int group, std::uint16_t* position, const float centre[3], float r0,
	float r1)
{
	out[0] = out[1] = out[2] = 0.0f;
	const int count = indexCount(group);
	if (count < 3)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "randomNavPoint: group %d has no triangle", group);
		return false;
	}
	const int tris = count / 3;
	const int n = std::rand() % count;
	// Draws of 0 to 5 start at triangle 0, so triangle 1 is not a starting point; a draw of 17
	// starts at 5.
	const int first = n < 6 ? 0 : n / 3;
	const double inner = double(r0) * r0, outer = double(r1) * r1;
	const double target = (inner + outer) / 2.0;
	double best = std::numeric_limits<double>::infinity();
	int bestTri = -1;
	for (int i = 0; i < tris; ++i)
	{
		const int t = (first + i) % tris;
		float c[3];
		centroid(group, t, c);
		const double dx = c[0] - centre[0], dy = c[1] - centre[1], dz = c[2] - centre[2];
		const double d2 = dx * dx + dy * dy + dz * dz;
		if (d2 >= inner && d2 <= outer)
		{
			bestTri = t;
			break;
		}
		// Cut to whole units, so near-equal candidates tie and the one met first in the scan
		// stays.
		const double dev = std::trunc(std::fabs(d2 - target));
		if (dev < best)
		{
			best = dev;
			bestTri = t;
		}
	}
	// Happens when the distances are not finite, as no deviation is then below infinity.
	if (bestTri < 0)
		return false;
	if (position != nullptr)
		*position = static_cast<std::uint16_t>(3 * bestTri);
	centroid(group, bestTri, out);
	return true;
}

// Advances the route kept in the record by one step and writes the point to head for. A call
// enters the triangle across the stored routeEdge, picks an exit edge and aims at a spot on it.
// Where no step can be made, out stays equal to from.
void NavMesh::stepAlongNavMesh(float out[3], PhysicAttributes& object, int index, int mode, const float from[3])
{
	std::memcpy(out, from, 3 * sizeof(float));
	if (index < 0 || index >= object.recordCount || mode < 0 || mode > 1)
		return;
	BodyRecord& r = object.records[index];
	if (r.navTriangle == physics_sentinel::kNoTriangle || r.navGroup < 0 || r.navGroup >= mGroupCount)
		return;
	// Read before the route moves on, to recognise the edge that leads back.
	const std::uint16_t prev = r.routeTriangle;
	const auto routeValid = [&] {
		return r.routeGroup < mGroupCount && r.routeTriangle % 3 == 0 &&
		       r.routeTriangle < mGroups[r.routeGroup].indexCount;
	};
	// The edge is tested before it is used as an index. A missing or outdated route starts again
	// from the triangle the body stands on.
	if (r.routeEdge == physics_sentinel::kNone || r.routeEdge > 2 || !routeValid())
	{
		r.routeTriangle = r.navTriangle;
		r.routeGroup = static_cast<std::uint16_t>(r.navGroup);
	}
	else
	{
		int ng = 0, nt = 0;
		if (!unpack(neighbour(r.routeGroup, r.routeTriangle / 3, r.routeEdge), ng, nt))
		{
			// Nothing across the edge: the route ends here and the next call starts afresh.
			r.routeEdge = physics_sentinel::kNone;
			return;
		}
		r.routeGroup = static_cast<std::uint16_t>(ng);
		r.routeTriangle = static_cast<std::uint16_t>(3 * nt);
	}
	const int tg = r.routeGroup, tt = r.routeTriangle / 3;
	const std::uint8_t lanes = laneByte(tg, tt);
	int chosen = -1, fallback = -1;
	// A random first edge varies the choice where several exits are open.
	const int start = std::rand() % 3;
	for (int i = 0; i < 3 && chosen < 0; ++i)
	{
		const int k = (start + i) % 3;
		int ng = 0, nt = 0;
		if (!unpack(neighbour(tg, tt, k), ng, nt) || groupCost(mode, ng) == 999.0f)
			continue;
		// Turning back is kept for when no other edge will do.
		if (3 * nt == prev)
		{
			fallback = k;
			continue;
		}
		// With lanes 0x06 the low field is 2 and the next is 1, so edges 1 and 0 are ruled out and
		// edge 2 remains.
		if (mode == 1 && (k + 1 == (lanes & 3) || k + 1 == ((lanes >> 2) & 3)))
			continue;
		chosen = k;
	}
	if (chosen < 0)
		chosen = fallback;
	if (mode == 0 && chosen < 0)
	{
		const int walkway = groupOfKind(ENK_WALKWAY);
		std::uint16_t pos = physics_sentinel::kNoTriangle;
		float q[3];
		// A stuck walker heads for the centroid of the nearest walkway triangle. As routeEdge is
		// cleared, the next call starts from the body's own triangle again.
		if (walkway >= 0 && randomNavPoint(q, walkway, &pos, from, 0.0f, 0.0f))
		{
			r.routeGroup = static_cast<std::uint16_t>(walkway);
			r.routeTriangle = pos;
			r.routeEdge = physics_sentinel::kNone;
			std::memcpy(out, q, sizeof q);
		}
		else
			r.routeEdge = physics_sentinel::kNone;
		return;
	}
	const int e = chosen < 0 ? 0 : chosen;
	// The chosen edge is the one for changing triangle, for example edge 1 with lanes 0x20. The
	// route then moves into the neighbour at once and leaves it by the edge after the shared one,
	// going two triangles in one call.
	if (mode == 1 && ((lanes >> 4) & 3) == e + 1)
	{
		int ng = 0, nt = 0;
		r.routeEdge = physics_sentinel::kNone;
		if (!unpack(neighbour(tg, tt, e), ng, nt))
			return;
		r.routeGroup = static_cast<std::uint16_t>(ng);
		r.routeTriangle = static_cast<std::uint16_t>(3 * nt);
		for (int j = 0; j < 3; ++j)
		{
			int bg = 0, bt = 0;
			if (unpack(neighbour(ng, nt, j), bg, bt) && bg == tg && bt == tt)
			{
				r.routeEdge = static_cast<std::uint16_t>((j + 1) % 3);
				break;
			}
		}
		// The neighbour does not point back, so there is no shared edge to count from and out
		// keeps from.
		if (r.routeEdge == physics_sentinel::kNone)
			return;
	}
	else
		r.routeEdge = static_cast<std::uint16_t>(e);

	const int rg = r.routeGroup, rt = r.routeTriangle / 3;
	int ng = 0, nt = 0;
	// Applies when the exit edge leads from the road group into the junction group. The timer must
	// have run out, so it is not restarted while still counting.
	if (rg == groupOfKind(ENK_ROAD) && unpack(neighbour(rg, rt, r.routeEdge), ng, nt) &&
		ng == groupOfKind(ENK_JUNCTION) && object.junctionTimer <= 0)
	{
		r.atJunction = 1;
		object.junctionTimer = 5000;
	}
	// The top two bits give up to 3 lanes, and 0 is taken as one, which keeps the division below
	// valid. The lane is then held between 1 and that count.
	int laneCount = laneByte(rg, rt) >> 6;
	if (laneCount == 0)
		laneCount = 1;
	if (r.lane > laneCount)
		r.lane = static_cast<std::uint16_t>(laneCount);
	if (r.lane < 1)
		r.lane = 1;
	float c[9];
	corners(rg, rt, c);
	const float* a = c + 3 * r.routeEdge;
	const float* b = c + 3 * ((r.routeEdge + 1) % 3);
	// The middle of the lane as a fraction of the edge: with two lanes, lane 1 is at 0.25 and lane
	// 2 at 0.75.
	const float f = float(2 * r.lane - 1) / float(2 * laneCount);
	for (int i = 0; i < 3; ++i)
		out[i] = a[i] + (b[i] - a[i]) * f;
}

// Gives the heading of a lane triangle as a quaternion with w last. A bad position or a triangle
// with no lane edge yields the identity set at the top.
void NavMesh::laneRotation(int group, std::uint16_t position, float out[4]) const
{
	out[0] = out[1] = out[2] = 0.0f;
	out[3] = 1.0f;
	if (group < 0 || group >= mGroupCount || position % 3 != 0 || position >= mGroups[group].indexCount)
		return;
	const std::uint8_t b = laneByte(group, position / 3);
	float c[9];
	corners(group, position / 3, c);
	int from = 0, to = 0;
	const int cross = (b >> 4) & 3;
	if (cross != 0)
	{
		// The direction is the edge before the crossing edge, run backwards: a field of 1, edge 0,
		// gives i = 2 and goes from corner 0 to corner 2.
		const int i = (cross + 1) % 3;
		from = (i + 1) % 3;
		to = i;
	}
	else
	{
		const int i = (b & 3) - 1;
		if (i < 0)
			return;
		from = i;
		to = (i + 1) % 3;
	}
	// Height is left out, so the rotation turns from positive y in the ground plane without
	// tilting up a slope.
	const lumora::core::vector3d<float> d(c[3 * to] - c[3 * from], c[3 * to + 1] - c[3 * from + 1], 0.0f);
	lumora::core::quaternion q;
	lumora::core::quaternion::setFromTwoDirections(q, lumora::core::vector3d<float>(0.0f, 1.0f, 0.0f), d);
	lumora::core::CMatrix4<float> m;
	q.getMatrix(m);
	float degrees[3];
	GetRotationDegrees(m, degrees);
	// Dividing by 360 instead of 180 gives half angles in radians, which the quaternion products
	// below need. The z angle changes sign.
	const double hx = degrees[0] * M_PI / 360.0, hy = degrees[1] * M_PI / 360.0, hz = -degrees[2] * M_PI / 360.0;
	const double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy), sz = std::sin(hz),
				 cz = std::cos(hz);
	float r[4] = {float(sx * cy * cz - cx * sy * sz), float(cx * sy * cz + sx * cy * sz),
		float(cx * cy * sz - sx * sy * cz), float(cx * cy * cz + sx * sy * sz)};
	const float lengthSq = r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3];
	// Scales to unit length when rounding has moved it, and leaves a zero quaternion undivided.
	if (lengthSq != 1.0f && lengthSq > 0.0f)
	{
		const float inv = 1.0f / std::sqrt(lengthSq);
		for (float& v : r)
			v *= inv;
	}
	std::memcpy(out, r, sizeof r);
}

// Appends to out without clearing it: type 3 gives road triangles, 5 water and 8 both walkways,
// while other types add nothing. The box holds the three minimums, then the three maximums, and a
// centroid on its border counts as inside.
void NavMesh::collectSpawnPoints(int type, const float box[6], std::vector<SNavSpawnPoint>& out) const
{
	// The groups follow the loaded mesh's kinds at every call, so a later load is honoured.
	int kinds[2] = {-1, -1};
	if (type == 3)
		kinds[0] = ENK_ROAD;
	else if (type == 5)
		kinds[0] = ENK_WATER;
	else if (type == 8)
	{
		kinds[0] = ENK_WALKWAY;
		kinds[1] = ENK_SECOND_WALKWAY;
	}
	else
		return;
	const int road = groupOfKind(ENK_ROAD);
	for (int kind : kinds)
	{
		const int g = kind < 0 ? -1 : groupOfKind(kind);
		if (g < 0)
			continue;
		int matches = 0;
		for (int t = 0; t < mGroups[g].indexCount / 3; ++t)
		{
			float c[3];
			centroid(g, t, c);
			if (c[0] < box[0] || c[1] < box[1] || c[2] < box[2] || c[0] > box[3] || c[1] > box[4] || c[2] > box[5])
				continue;
			++matches;
			// Keeps the 4th, 8th and so on of the triangles inside the box, so 9 matches give 2
			// points. The counter starts again for each kind.
			if (kind == ENK_SECOND_WALKWAY && matches % 4 != 0)
				continue;
			SNavSpawnPoint p{};
			p.group = static_cast<std::uint8_t>(g);
			p.valid = 1;
			p.triangle = static_cast<std::uint16_t>(3 * t);
			std::memcpy(p.centroid, c, sizeof c);
			// Compares groups, not kinds, so another kind that shares the road's group gets a lane
			// rotation as well.
			if (g == road)
				laneRotation(g, p.triangle, p.rotation);
			out.push_back(p);
		}
	}
}

// Follows the segment from s to e over the mesh and stops at the first triangle it hits, giving
// point and normal. The record must already stand on a valid triangle, since nothing checks it
// here, and the stamp must have been advanced. The hit outputs are written only on true.
bool NavMesh::rayWalk(BodyRecord& w, const float plane[4], const float s[3], const float e[3], float hit[3],
	float normal[3])
{
	mCrossings = 0;
	// One pass per triangle under the segment's shadow, in the order of the recursive form.
	for (;;)
	{
		const int group = w.navGroup, tri = w.navTriangle / 3;
		markVisited(group, tri);
		// Points into the record, so placeRecord and tryLinks change what it shows; that is why
		// the edge loop is left once the walk has moved on.
		const float* c = w.corners;
		// A segment straight up or down has no query plane; the triangle under it is tested as is.
		bool above = plane[0] == 0.0f && plane[1] == 0.0f && plane[2] == 0.0f;
		for (int i = 0; i < 3 && !above; ++i)
			above = plane[0] * c[3 * i] + plane[1] * c[3 * i + 1] + plane[2] * c[3 * i + 2] + plane[3] > 1e-6f;
		if (above)
		{
			const lumora::core::triangle3d<float> triangle(lumora::core::vector3d<float>(c[0], c[1], c[2]),
				lumora::core::vector3d<float>(c[3], c[4], c[5]), lumora::core::vector3d<float>(c[6], c[7], c[8]));
			const lumora::core::line3d<float> line(lumora::core::vector3d<float>(s[0], s[1], s[2]),
				lumora::core::vector3d<float>(e[0], e[1], e[2]));
			lumora::core::vector3d<float> point;
			if (triangle.intersectLimitedLine(line, point))
			{
				hit[0] = point.X;
				hit[1] = point.Y;
				hit[2] = point.Z;
				const lumora::core::vector3d<float> a = triangle.pointB - triangle.pointA;
				const lumora::core::vector3d<float> b = triangle.pointC - triangle.pointB;
				// Worked out from the corners, as the record's own normal may belong to an earlier
				// triangle after a link. It faces the same way as in groundNormal and stays zero
				// for a triangle with no area.
				lumora::core::vector3d<float> n = a.crossProduct(b);
				if (n.getLengthSQ() > 0.0f)
					n.normalize();
				normal[0] = n.X;
				normal[1] = n.Y;
				normal[2] = n.Z;
				return true;
			}
		}
		bool moved = false;
		for (int k = 0; k < 3 && !moved; ++k)
		{
			const float* a = c + 3 * k;
			const float* b = c + 3 * ((k + 1) % 3);
			if (insideEdge(c, k, e[0], e[1]))
				continue;
			const float dx = e[0] - s[0], dy = e[1] - s[1];
			const float sideA = dx * (a[1] - s[1]) - dy * (a[0] - s[0]);
			const float sideB = dx * (b[1] - s[1]) - dy * (b[0] - s[0]);
			// The edge's ends must lie strictly on opposite sides of the segment's line. A line
			// through a corner gives 0, so that edge is passed over.
			if (!(sideA * sideB < 0.0f))
				continue;
			int ng = 0, nt = 0;
			if (unpack(neighbour(group, tri, k), ng, nt) && isOpen(ng, nt) && !isVisited(ng, nt))
			{
				placeRecord(w, ng, nt, true);
				crossed(ng, nt);
				moved = true;
				break;
			}
			// Filled in because tryLinks needs it; this walk does not read it.
			bool segmentMode = false;
			if (tryLinks(w, group, tri, s, e, segmentMode))
			{
				moved = true;
				break;
			}
			// The edges of this triangle are tested on, not those of a link that led nowhere.
			placeRecord(w, group, tri, true);
			if (k == 2)
				return false;
		}
		// Either the segment ends over this triangle or nothing open and unvisited leads on, so
		// there is no hit.
		if (!moved)
			return false;
	}
}
