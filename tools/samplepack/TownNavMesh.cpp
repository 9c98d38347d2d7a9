#include "TownNavMesh.h"

#include <algorithm>
#include <vector>

#include "SampleTown.h"

namespace
{
namespace st = sample_town;

enum E_TOWN_CELL
{
	ETC_NONE,
	ETC_WALKWAY,
	ETC_JUNCTION,
	ETC_NORTHBOUND,
	ETC_SOUTHBOUND,
	ETC_EASTBOUND,
	ETC_WESTBOUND,
	ETC_WATER,
	ETC_DECK,
	ETC_RAMP
};

// Lane bytes: the excluded exits (edge + 1) in bits 0..3, the cross-over edge + 1 in bits 4..5, one
// lane in bits 6..7. Avenue quads split south-west to north-east into A (SW, SE, NE) and
// B (SW, NE, NW); street quads south-east to north-west into C (SW, SE, NW) and D (SE, NE, NW).
constexpr std::uint8_t laneByte(int excludedA, int excludedB, int crossOver)
{
	return static_cast<std::uint8_t>((excludedA + 1) | ((excludedB + 1) << 2) | ((crossOver + 1) << 4) | (1 << 6));
}
// Northbound: A crosses over into B, which leaves by its north edge.
constexpr std::uint8_t kNorthA = laneByte(0, 1, 2), kNorthB = laneByte(0, 2, 0);
// Southbound: B crosses over into A, which leaves by its south edge.
constexpr std::uint8_t kSouthA = laneByte(1, 2, 2), kSouthB = laneByte(1, 2, 0);
// Eastbound: C crosses over into D, which leaves by its east end.
constexpr std::uint8_t kEastC = laneByte(2, 0, 1), kEastD = laneByte(1, 2, 2);
// Westbound: D crosses over into C, which leaves by its west end.
constexpr std::uint8_t kWestC = laneByte(0, 1, 1), kWestD = laneByte(0, 1, 2);
// A junction's four cells (one per pair of crossing lanes, split as the avenue quads) lead a car
// round it counter-clockwise, as traffic keeping right turns: each cell leaves onto its outgoing
// lane or on to the next cell, never back onto the lane that comes in nor to the cell before it
// (by direction, so a cell the grid cuts in two keeps the rule). Indexed [avenue band - 1][street band - 1]: the west (southbound) column first, the south
// (eastbound) row first; none excluded is edge -1.
struct SJunctionCell
{
	std::uint8_t First;
	std::uint8_t Second;
};
constexpr SJunctionCell kJunctionCells[2][2] = {
	{{laneByte(-1, -1, -1), laneByte(1, 2, -1)}, // south-west: out south or east
	 {laneByte(1, -1, -1), laneByte(1, -1, -1)}}, // north-west: out west or south
	{{laneByte(0, -1, -1), laneByte(2, -1, -1)}, // south-east: out east or north
	 {laneByte(0, 1, -1), laneByte(-1, -1, -1)}}}; // north-east: out north or west

//! Which band of a road the coordinate lies in: -1 none, 0 walkway, 1 first lane, 2 second lane.
int townBand(std::int32_t v, std::int32_t (*roadStart)(int), int count)
{
	for (int i = 0; i < count; ++i)
	{
		const std::int32_t r = roadStart(i);
		if (v > r && v < r + st::kRoadWidth)
		{
			const std::int32_t inside = v - r;
			if (inside < st::kWalkwayWidth || inside > st::kRoadWidth - st::kWalkwayWidth)
				return 0;
			return inside < st::kWalkwayWidth + st::kLaneWidth ? 1 : 2;
		}
	}
	return -1;
}

bool inRect(const st::SRect& r, std::int32_t x, std::int32_t y)
{
	return x > r.X0 && x < r.X1 && y > r.Y0 && y < r.Y1;
}

E_TOWN_CELL townCell(std::int32_t x, std::int32_t y)
{
	if (y < st::kTownSouthWest.Y)
	{
		if (inRect(st::kPier, x, y))
			return ETC_WALKWAY;
		return inRect(st::kSea, x, y) ? ETC_WATER : ETC_NONE;
	}
	if (x < st::kTownSouthWest.X || x > st::kTownNorthEast.X || y > st::kTownNorthEast.Y)
		return ETC_NONE;
	const int avenue = townBand(x, st::avenueWest, st::kAvenueCount);
	const int street = townBand(y, st::streetSouth, st::kStreetCount);
	if (avenue > 0 && street > 0)
		return ETC_JUNCTION;
	if (avenue > 0) // the west lane runs south, the east lane north: traffic keeps right
		return avenue == 1 ? ETC_SOUTHBOUND : ETC_NORTHBOUND;
	if (street > 0) // the south lane runs east, the north lane west
		return street == 1 ? ETC_EASTBOUND : ETC_WESTBOUND;
	if (avenue == 0 || street == 0)
		return ETC_WALKWAY;
	if (inRect(st::kTerraceDeck, x, y))
		return ETC_DECK;
	if (inRect(st::kTerraceRamp, x, y))
		return ETC_RAMP;
	for (const st::SBuilding& b : st::kBuildings)
		if (inRect(b.Footprint, x, y))
			return ETC_NONE;
	return ETC_WALKWAY;
}

void addLines(std::vector<std::int32_t>& lines, std::initializer_list<std::int32_t> values)
{
	lines.insert(lines.end(), values);
}

//! The terrace's walkways at their heights: the deck flat on top, the ramp falling to its foot. The
//! deck's cells on its west edge link to the floor cells beside them, so a walker steps off the
//! deck there and drops; nothing leads back up but the ramp.
void addTerraceCell(NavMeshWriter& w, E_TOWN_CELL cell, std::int32_t x0, std::int32_t y0, std::int32_t x1,
	std::int32_t y1, int westFloorTriangle)
{
	const std::int32_t z0 = cell == ETC_DECK ? st::kTerraceTop : st::terraceRampZ(y0);
	const std::int32_t z1 = cell == ETC_DECK ? st::kTerraceTop : st::terraceRampZ(y1);
	const std::int32_t sw[3] = {x0, y0, z0}, se[3] = {x1, y0, z0}, ne[3] = {x1, y1, z1}, nw[3] = {x0, y1, z1};
	const int first = w.addTriangleAt(st::kNavWalkwayGroup, sw, se, ne);
	const int second = w.addTriangleAt(st::kNavWalkwayGroup, sw, ne, nw);
	if (cell != ETC_DECK || x0 != st::kTerraceDeck.X0 || westFloorTriangle < 0 || first < 0 || second < 0)
		return;
	for (int from : {second, first})
		for (int to : {westFloorTriangle, westFloorTriangle + 1})
			w.addLink(st::kNavWalkwayGroup, from, st::kNavWalkwayGroup, to);
}

//! An upright face over the ground edge a -> b whose top runs from za to zb; a corner whose top
//! meets the ground leaves one triangle.
void addSlopedWall(NavMeshWriter& w, std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by,
	std::int32_t za, std::int32_t zb)
{
	const std::int32_t a0[3] = {ax, ay, st::kGroundZ}, b0[3] = {bx, by, st::kGroundZ};
	const std::int32_t b1[3] = {bx, by, zb}, a1[3] = {ax, ay, za};
	if (zb != st::kGroundZ)
		w.addTriangleAt(st::kNavWallGroup, a0, b0, b1);
	if (za != st::kGroundZ)
		w.addTriangleAt(st::kNavWallGroup, a0, zb != st::kGroundZ ? b1 : b0, a1);
}

//! The terrace's faces: the deck's south, east and west faces and the ramp's two sides, on the
//! floor's ground vertices. A face only stops walkers in front of it, so the west one keeps the
//! floor's walkers from climbing the drop while the deck's step off through its back.
void addTerraceWalls(NavMeshWriter& w, const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys)
{
	const st::SRect& d = st::kTerraceDeck;
	const st::SRect& r = st::kTerraceRamp;
	for (std::size_t c = 0; c + 1 < xs.size(); ++c)
		if (xs[c] >= d.X0 && xs[c + 1] <= d.X1)
			w.addWallFace(st::kNavWallGroup, xs[c], d.Y0, xs[c + 1], d.Y0, st::kGroundZ, st::kTerraceTop);
	for (std::size_t k = 0; k + 1 < ys.size(); ++k)
	{
		const std::int32_t y0 = ys[k], y1 = ys[k + 1];
		if (y0 >= d.Y0 && y1 <= d.Y1)
		{
			w.addWallFace(st::kNavWallGroup, d.X1, y0, d.X1, y1, st::kGroundZ, st::kTerraceTop);
			w.addWallFace(st::kNavWallGroup, d.X0, y1, d.X0, y0, st::kGroundZ, st::kTerraceTop);
		}
		if (y0 >= r.Y0 && y1 <= r.Y1)
		{
			addSlopedWall(w, r.X1, y0, r.X1, y1, st::terraceRampZ(y0), st::terraceRampZ(y1));
			addSlopedWall(w, r.X0, y1, r.X0, y0, st::terraceRampZ(y1), st::terraceRampZ(y0));
		}
	}
}

void sortLines(std::vector<std::int32_t>& lines)
{
	std::sort(lines.begin(), lines.end());
	lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

} // namespace

NavMeshWriter townNavMesh()
{
	NavMeshWriter w;
	for (int k = 0; k < 8; ++k)
		w.setGroupOfKind(k, st::kNavGroupOfKind[k]);
	w.setGroupCount(5);

	// One grid through every edge of the town: road bands and lanes, buildings, pier and sea.
	std::vector<std::int32_t> xs, ys;
	for (int i = 0; i < st::kAvenueCount; ++i)
	{
		const std::int32_t r = st::avenueWest(i);
		addLines(xs, {r, r + st::kWalkwayWidth, r + st::kWalkwayWidth + st::kLaneWidth,
						 r + st::kRoadWidth - st::kWalkwayWidth, r + st::kRoadWidth});
	}
	for (int j = 0; j < st::kStreetCount; ++j)
	{
		const std::int32_t r = st::streetSouth(j);
		addLines(ys, {r, r + st::kWalkwayWidth, r + st::kWalkwayWidth + st::kLaneWidth,
						 r + st::kRoadWidth - st::kWalkwayWidth, r + st::kRoadWidth});
	}
	for (const st::SBuilding& b : st::kBuildings)
	{
		addLines(xs, {b.Footprint.X0, b.Footprint.X1});
		addLines(ys, {b.Footprint.Y0, b.Footprint.Y1});
	}
	addLines(xs, {st::kSea.X0, st::kSea.X1, st::kPier.X0, st::kPier.X1, st::kTownNorthEast.X});
	addLines(ys, {st::kSea.Y0, st::kSea.Y1, st::kPier.Y0, st::kPier.Y1, st::kTownNorthEast.Y});
	addLines(xs, {st::kTerraceDeck.X0, st::kTerraceDeck.X1, st::kTerraceRamp.X0, st::kTerraceRamp.X1});
	addLines(ys, {st::kTerraceDeck.Y0, st::kTerraceDeck.Y1, st::kTerraceRamp.Y0, st::kTerraceRamp.Y1});
	sortLines(xs);
	sortLines(ys);

	for (std::size_t row = 0; row + 1 < ys.size(); ++row)
	{
		int westOfDeck = -1; // the first triangle of the floor cell beside the deck's west edge
		for (std::size_t col = 0; col + 1 < xs.size(); ++col)
		{
			const std::int32_t x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
			const E_TOWN_CELL cell = townCell((x0 + x1) / 2, (y0 + y1) / 2);
			if (cell == ETC_NONE)
				continue;
			if (cell == ETC_DECK || cell == ETC_RAMP)
			{
				addTerraceCell(w, cell, x0, y0, x1, y1, westOfDeck);
				continue;
			}
			if (cell == ETC_WALKWAY && x1 == st::kTerraceDeck.X0)
				westOfDeck = w.triangleCount(st::kNavWalkwayGroup);
			const std::int32_t z = cell == ETC_WATER ? st::kWaterZ : st::kGroundZ;
			const std::int32_t sw[3] = {x0, y0, z}, se[3] = {x1, y0, z}, ne[3] = {x1, y1, z}, nw[3] = {x0, y1, z};
			switch (cell)
			{
			case ETC_NORTHBOUND:
				w.addTriangleAt(st::kNavRoadGroup, sw, se, ne, 0, kNorthA);
				w.addTriangleAt(st::kNavRoadGroup, sw, ne, nw, 0, kNorthB);
				break;
			case ETC_SOUTHBOUND:
				w.addTriangleAt(st::kNavRoadGroup, sw, se, ne, 0, kSouthA);
				w.addTriangleAt(st::kNavRoadGroup, sw, ne, nw, 0, kSouthB);
				break;
			case ETC_EASTBOUND:
				w.addTriangleAt(st::kNavRoadGroup, sw, se, nw, 0, kEastC);
				w.addTriangleAt(st::kNavRoadGroup, se, ne, nw, 0, kEastD);
				break;
			case ETC_WESTBOUND:
				w.addTriangleAt(st::kNavRoadGroup, sw, se, nw, 0, kWestC);
				w.addTriangleAt(st::kNavRoadGroup, se, ne, nw, 0, kWestD);
				break;
			case ETC_JUNCTION:
			{
				const int column = townBand((x0 + x1) / 2, st::avenueWest, st::kAvenueCount) - 1;
				const int row = townBand((y0 + y1) / 2, st::streetSouth, st::kStreetCount) - 1;
				const SJunctionCell& lanes = kJunctionCells[column][row];
				w.addQuad(st::kNavJunctionGroup, sw, se, ne, nw, 0, lanes.First, lanes.Second);
				break;
			}
			default:
			{
				const int group = cell == ETC_WATER ? st::kNavWaterGroup : st::kNavWalkwayGroup;
				w.addQuad(group, sw, se, ne, nw);
				break;
			}
			}
		}
	}

	// The buildings' walls, one face per grid step, facing out: the faces run counter-clockwise
	// round each footprint, so each faces the right of its direction.
	for (const st::SBuilding& b : st::kBuildings)
	{
		const st::SRect& f = b.Footprint;
		for (std::size_t c = 0; c + 1 < xs.size(); ++c)
			if (xs[c] >= f.X0 && xs[c + 1] <= f.X1)
			{
				w.addWallFace(st::kNavWallGroup, xs[c], f.Y0, xs[c + 1], f.Y0, st::kGroundZ, b.Height);
				w.addWallFace(st::kNavWallGroup, xs[c + 1], f.Y1, xs[c], f.Y1, st::kGroundZ, b.Height);
			}
		for (std::size_t r = 0; r + 1 < ys.size(); ++r)
			if (ys[r] >= f.Y0 && ys[r + 1] <= f.Y1)
			{
				w.addWallFace(st::kNavWallGroup, f.X1, ys[r], f.X1, ys[r + 1], st::kGroundZ, b.Height);
				w.addWallFace(st::kNavWallGroup, f.X0, ys[r + 1], f.X0, ys[r], st::kGroundZ, b.Height);
			}
	}
	addTerraceWalls(w, xs, ys); // combat: the heliport's terrace
	// The quay wall faces the sea, from the sea floor to the quay, except where the pier stands.
	for (std::size_t c = 0; c + 1 < xs.size(); ++c)
		if (xs[c] >= st::kTownSouthWest.X && xs[c + 1] <= st::kTownNorthEast.X &&
			!(xs[c] >= st::kPier.X0 && xs[c + 1] <= st::kPier.X1))
			w.addWallFace(st::kNavWallGroup, xs[c], st::kQuayY, xs[c + 1], st::kQuayY, st::kSeaFloorZ,
				st::kGroundZ - st::kSeaFloorZ);
	return w;
}
