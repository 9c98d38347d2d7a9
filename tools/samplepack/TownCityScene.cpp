#include "TownCityScene.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "SampleTown.h"

namespace town_scene
{
namespace
{
namespace st = sample_town;

struct SVec
{
	float X, Y, Z;
};

//! A vertex at p with texture coordinate (s, t) of the region's inner rectangle, s and t in 0..1.
void addVertex(SMeshData& m, SVec p, SVec n, int region, float s, float t)
{
	const st::SUvRect r = st::atlasRegion(region);
	m.Positions.insert(m.Positions.end(), {p.X, p.Y, p.Z});
	m.Normals.insert(m.Normals.end(), {n.X, n.Y, n.Z});
	m.TexCoords.insert(m.TexCoords.end(), {r.U0 + st::kAtlasMargin + s * (r.U1 - r.U0 - 2 * st::kAtlasMargin),
											  r.V0 + st::kAtlasMargin + t * (r.V1 - r.V0 - 2 * st::kAtlasMargin)});
}

//! A quad a b c d, counter-clockwise seen from the side the normal points to, as the triangles
//! (a b c) and (a c d): a collision quad keeps its vertices in ring order.
void addQuad(SMeshData& m, SVec a, SVec b, SVec c, SVec d, SVec n, int region)
{
	const auto first = static_cast<std::uint16_t>(m.vertexCount());
	addVertex(m, a, n, region, 0, 0);
	addVertex(m, b, n, region, 1, 0);
	addVertex(m, c, n, region, 1, 1);
	addVertex(m, d, n, region, 0, 1);
	for (int i : {0, 1, 2, 0, 2, 3})
		m.Indices.push_back(static_cast<std::uint16_t>(first + i));
}

//! A flat rectangle facing up.
void addFloor(SMeshData& m, float x0, float y0, float x1, float y1, float z, int region)
{
	addQuad(m, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, 1}, region);
}

//! The four walls and the top of a box, facing out; no bottom.
void addBox(SMeshData& m, SVec lo, SVec hi, int sides, int top)
{
	addQuad(m, {lo.X, lo.Y, lo.Z}, {hi.X, lo.Y, lo.Z}, {hi.X, lo.Y, hi.Z}, {lo.X, lo.Y, hi.Z}, {0, -1, 0}, sides);
	addQuad(m, {hi.X, lo.Y, lo.Z}, {hi.X, hi.Y, lo.Z}, {hi.X, hi.Y, hi.Z}, {hi.X, lo.Y, hi.Z}, {1, 0, 0}, sides);
	addQuad(m, {hi.X, hi.Y, lo.Z}, {lo.X, hi.Y, lo.Z}, {lo.X, hi.Y, hi.Z}, {hi.X, hi.Y, hi.Z}, {0, 1, 0}, sides);
	addQuad(m, {lo.X, hi.Y, lo.Z}, {lo.X, lo.Y, lo.Z}, {lo.X, lo.Y, hi.Z}, {lo.X, hi.Y, hi.Z}, {-1, 0, 0}, sides);
	addFloor(m, lo.X, lo.Y, hi.X, hi.Y, hi.Z, top);
}

SNode meshNode(std::string name, SMeshData mesh, SVec at = {0, 0, 0})
{
	SNode n;
	n.Name = std::move(name);
	n.Position[0] = at.X, n.Position[1] = at.Y, n.Position[2] = at.Z;
	n.Mesh = std::move(mesh);
	return n;
}

SNode holder(std::string name, SVec at, std::vector<SNode> children)
{
	SNode n = meshNode(std::move(name), {}, at);
	n.Children = std::move(children);
	return n;
}

//! Which band of the roads starting at roadStart the coordinate's strip lies in: -1 none, 0 a
//! walkway, 1 the carriageway.
int roadBand(float v, std::int32_t (*roadStart)(int), int count)
{
	for (int i = 0; i < count; ++i)
	{
		const float inside = v - static_cast<float>(roadStart(i));
		if (inside > 0 && inside < st::kRoadWidth)
			return inside < st::kWalkwayWidth || inside > st::kRoadWidth - st::kWalkwayWidth ? 0 : 1;
	}
	return -1;
}

//! The block whose column or row the coordinate lies in (0..2), clamped.
int blockIndex(float v, std::int32_t origin)
{
	return std::clamp(static_cast<int>((v - static_cast<float>(origin)) / st::kRoadPeriod), 0, 2);
}

//! Ground cell IJ, one floor rectangle per strip between two road-band edges: carriageways in
//! asphalt, walkways, and the block's floor by its use.
SNode groundCell(int i, int j)
{
	const st::SRect cell = st::groundCell(i, j);
	auto lines = [](std::int32_t lo, std::int32_t hi, std::int32_t (*roadStart)(int), int count) {
		std::vector<float> out{float(lo), float(hi)};
		for (int r = 0; r < count; ++r)
			for (std::int32_t edge : {0, st::kWalkwayWidth, st::kRoadWidth - st::kWalkwayWidth, st::kRoadWidth})
				if (roadStart(r) + edge > lo && roadStart(r) + edge < hi)
					out.push_back(float(roadStart(r) + edge));
		std::sort(out.begin(), out.end());
		return out;
	};
	const std::vector<float> xs = lines(cell.X0, cell.X1, st::avenueWest, st::kAvenueCount);
	const std::vector<float> ys = lines(cell.Y0, cell.Y1, st::streetSouth, st::kStreetCount);
	SMeshData m;
	for (std::size_t r = 0; r + 1 < ys.size(); ++r)
		for (std::size_t c = 0; c + 1 < xs.size(); ++c)
		{
			const float mx = (xs[c] + xs[c + 1]) / 2, my = (ys[r] + ys[r + 1]) / 2;
			const int avenue = roadBand(mx, st::avenueWest, st::kAvenueCount);
			const int street = roadBand(my, st::streetSouth, st::kStreetCount);
			int region = st::kBlockFloor[blockIndex(mx, st::avenueWest(0) + st::kRoadWidth)]
										[blockIndex(my, st::streetSouth(0) + st::kRoadWidth)];
			if (avenue == 1 || street == 1)
				region = st::EAR_ASPHALT;
			else if (avenue == 0 || street == 0)
				region = st::EAR_WALKWAY;
			addFloor(m, xs[c], ys[r], xs[c + 1], ys[r + 1], st::kGroundZ, region);
		}
	return meshNode("cell_" + std::to_string(i) + std::to_string(j) + "_ground-mesh", std::move(m));
}

//! The quay wall facing the sea on both sides of the pier, and the pier's deck and sides.
SNode harbourGround()
{
	const float quay = st::kQuayY, top = st::kGroundZ, floor = st::kSeaFloorZ;
	const st::SRect& p = st::kPier;
	SMeshData m;
	for (const auto& [x0, x1] : {std::pair<float, float>{float(st::kTownSouthWest.X), float(p.X0)},
								 std::pair<float, float>{float(p.X1), float(st::kTownNorthEast.X)}})
		addQuad(m, {x0, quay, floor}, {x1, quay, floor}, {x1, quay, top}, {x0, quay, top}, {0, -1, 0}, st::EAR_QUAY_STONE);
	addBox(m, {float(p.X0), float(p.Y0), floor}, {float(p.X1), float(p.Y1), top}, st::EAR_QUAY_STONE, st::EAR_PIER_PLANKS);
	return meshNode("harbour_ground-mesh", std::move(m));
}

SNode building(const st::SBuilding& b)
{
	SMeshData m;
	addBox(m, {float(b.Footprint.X0), float(b.Footprint.Y0), float(st::kGroundZ)},
		   {float(b.Footprint.X1), float(b.Footprint.Y1), float(b.Height)}, st::EAR_PLASTER, st::EAR_ROOF);
	return meshNode(std::string("bld_") + b.Name + "-mesh", std::move(m));
}

//! The heliport's terrace: the deck a box in the buildings' plaster; the ramp one sloped quad from
//! the deck's top down to the ground, closed by its two sides.
SNode terraceDeck()
{
	SMeshData m;
	const st::SRect& d = st::kTerraceDeck;
	addBox(m, {float(d.X0), float(d.Y0), float(st::kGroundZ)}, {float(d.X1), float(d.Y1), float(st::kTerraceTop)},
		   st::EAR_PLASTER, st::EAR_PLASTER);
	return meshNode(st::kTerraceDeckNode, std::move(m));
}

SNode terraceRamp()
{
	const st::SRect& r = st::kTerraceRamp;
	const float x0 = float(r.X0), x1 = float(r.X1), y0 = float(r.Y0), y1 = float(r.Y1);
	const float top = float(st::kTerraceTop), ground = float(st::kGroundZ);
	const float rise = top - ground, run = y1 - y0, len = std::sqrt(rise * rise + run * run);
	SMeshData m;
	addQuad(m, {x0, y0, top}, {x1, y0, top}, {x1, y1, ground}, {x0, y1, ground}, {0, rise / len, run / len},
			st::EAR_CONCRETE);
	// The sides: (foot of the upper end, foot, top), counter-clockwise seen from outside.
	for (const auto& [x, nx] : {std::pair<float, float>{x0, -1.0f}, std::pair<float, float>{x1, 1.0f}})
	{
		const auto first = static_cast<std::uint16_t>(m.vertexCount());
		addVertex(m, {x, y0, ground}, {nx, 0, 0}, st::EAR_CONCRETE, 0, 0);
		addVertex(m, {x, y1, ground}, {nx, 0, 0}, st::EAR_CONCRETE, 1, 0);
		addVertex(m, {x, y0, top}, {nx, 0, 0}, st::EAR_CONCRETE, 0, 1);
		const std::uint16_t order[2][3] = {{0, 2, 1}, {0, 1, 2}};
		for (std::uint16_t i : order[nx > 0 ? 1 : 0])
			m.Indices.push_back(static_cast<std::uint16_t>(first + i));
	}
	return meshNode(st::kTerraceRampNode, std::move(m));
}

//! A collision quad on the ground, centred on its node: from -w/2, -d/2 to w/2, d/2.
SMeshData groundQuad(float w, float d, int region)
{
	SMeshData m;
	addFloor(m, -w / 2, -d / 2, w / 2, d / 2, 0, region);
	return m;
}

//! A centred box of the given size standing on z 0.
SMeshData centredBox(float w, float d, float h, int sides, int top)
{
	SMeshData m;
	addBox(m, {-w / 2, -d / 2, 0}, {w / 2, d / 2, h}, sides, top);
	return m;
}

SNode withChild(SNode parent, SNode child)
{
	parent.Children.push_back(std::move(child));
	return parent;
}

SVec at(const st::SPoint& p)
{
	return {float(p.X), float(p.Y), float(p.Z)};
}

SNode fountain()
{
	// The basin: a prism of kFountainSides faces with a fan on top.
	SMeshData basin;
	const float r = st::kFountainRadius, h = st::kFountainHeight;
	const float step = 6.2831853f / st::kFountainSides;
	for (int k = 0; k < st::kFountainSides; ++k)
	{
		const float a0 = step * k, a1 = step * (k + 1), am = (a0 + a1) / 2;
		const SVec p0{r * std::cos(a0), r * std::sin(a0), 0}, p1{r * std::cos(a1), r * std::sin(a1), 0};
		addQuad(basin, p0, p1, {p1.X, p1.Y, h}, {p0.X, p0.Y, h}, {std::cos(am), std::sin(am), 0}, st::EAR_FOUNTAIN_STONE);
	}
	const auto centre = static_cast<std::uint16_t>(basin.vertexCount());
	addVertex(basin, {0, 0, h}, {0, 0, 1}, st::EAR_WINDOW_GLASS, 0.5f, 0.5f);
	for (int k = 0; k < st::kFountainSides; ++k)
		addVertex(basin, {r * std::cos(step * k), r * std::sin(step * k), h}, {0, 0, 1}, st::EAR_WINDOW_GLASS,
				  0.5f + 0.5f * std::cos(step * k), 0.5f + 0.5f * std::sin(step * k));
	for (int k = 0; k < st::kFountainSides; ++k)
		basin.Indices.insert(basin.Indices.end(), {centre, static_cast<std::uint16_t>(centre + 1 + k),
												   static_cast<std::uint16_t>(centre + 1 + (k + 1) % st::kFountainSides)});
	// Its collision circle: a quad whose vertex 0 lies at the radius on x.
	SMeshData circle;
	addQuad(circle, {r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}, {0, 0, 1}, st::EAR_FOUNTAIN_STONE);
	return holder("fountain", at(st::kSquareCentre),
				  {withChild(meshNode("prop_fountain", std::move(basin)),
							 meshNode("Plane_circle_fountain-mesh", std::move(circle)))});
}

SNode bench(const st::SProp& b)
{
	const float w = st::kBenchSize.X, d = st::kBenchSize.Y, h = st::kBenchSize.Z;
	return holder(std::string("bench_") + b.Name, at(b.Centre),
				  {withChild(meshNode(std::string("prop_bench_") + b.Name, centredBox(w, d, h, st::EAR_PIER_PLANKS, st::EAR_PIER_PLANKS)),
							 meshNode(std::string("Plane_bench_") + b.Name + "-mesh", groundQuad(w, d, st::EAR_PIER_PLANKS)))});
}

//! A lamp group: the post (a prop with its collision quad) and its light, so that the post's
//! group is the light's first "prop_" ancestor.
SNode lamp(const st::SProp& l)
{
	const std::string nn = l.Name;
	const float w = st::kLampPostSize.X, d = st::kLampPostSize.Y, h = st::kLampPostSize.Z;
	SMeshData head;
	const float hw = st::kLampHeadWidth / 2.0f, hh = st::kLampHeadHeight / 2.0f;
	addBox(head, {-hw, -hw, st::kLampLightZ - hh}, {hw, hw, st::kLampLightZ + hh}, st::EAR_LAMP_GLASS, st::EAR_SPARE_GREY);
	return holder("prop_lamp_" + nn, at(l.Centre),
				  {withChild(meshNode("prop_lamppost_" + nn + "-mesh", centredBox(w, d, h, st::EAR_SPARE_GREY, st::EAR_SPARE_GREY)),
							 meshNode("Plane_lamp_" + nn + "-mesh", groundQuad(w, d, st::EAR_SPARE_GREY))),
				   meshNode("light_" + nn + "-mesh", std::move(head))});
}

SNode coverWall(const st::SCoverWall& c)
{
	const st::SRect& f = c.Footprint;
	const float w = float(f.X1 - f.X0), d = float(f.Y1 - f.Y0);
	const SVec centre{(f.X0 + f.X1) / 2.0f, (f.Y0 + f.Y1) / 2.0f, float(st::kGroundZ)};
	return holder(std::string("cover_") + c.Name, centre,
				  {withChild(meshNode(std::string("Cover_wall_") + c.Name,
									  centredBox(w, d, st::kCoverWallHeight, st::EAR_CONCRETE, st::EAR_CONCRETE)),
							 meshNode(std::string("Plane_wall_") + c.Name + "-mesh", groundQuad(w, d, st::EAR_CONCRETE)))});
}

//! A tree billboard: one upright quad facing south, with its trunk's quad on the ground.
SNode tree(const st::SProp& t)
{
	const float hw = st::kTreeWidth / 2.0f, h = st::kTreeHeight;
	SMeshData card;
	addQuad(card, {-hw, 0, 0}, {hw, 0, 0}, {hw, 0, h}, {-hw, 0, h}, {0, -1, 0}, st::EAR_TREE_CROWNS);
	return holder(std::string("tree_") + t.Name, at(t.Centre),
				  {withChild(meshNode(std::string("Billboard_tree_") + t.Name, std::move(card)),
							 meshNode(std::string("Plane_trunk_") + t.Name + "-mesh",
									  groundQuad(st::kTrunkWidth, st::kTrunkWidth, st::EAR_PIER_PLANKS)))});
}

//! The park ramp: one sloped quad rising eastwards, centred on its node.
SNode jump()
{
	const st::SRect& j = st::kJump;
	const float hw = (j.X1 - j.X0) / 2.0f, hd = (j.Y1 - j.Y0) / 2.0f, top = st::kJumpTop;
	const float len = std::sqrt(top * top + 4 * hw * hw);
	SMeshData m;
	addQuad(m, {-hw, -hd, 0}, {hw, -hd, top}, {hw, hd, top}, {-hw, hd, 0}, {-top / len, 0, 2 * hw / len}, st::EAR_CONCRETE);
	return meshNode("Jump_park_01", std::move(m), {(j.X0 + j.X1) / 2.0f, (j.Y0 + j.Y1) / 2.0f, float(st::kGroundZ)});
}

//! The swimming zone: the sea's surface round the pier, its node at the water level.
SNode swimmingZone()
{
	const st::SRect& s = st::kSea;
	const st::SRect& p = st::kPier;
	const SVec centre{(s.X0 + s.X1) / 2.0f, (s.Y0 + s.Y1) / 2.0f, float(st::kWaterZ)};
	SMeshData m;
	for (const st::SRect& r : {st::SRect{s.X0, s.Y0, p.X0, s.Y1}, st::SRect{p.X1, s.Y0, s.X1, s.Y1},
							   st::SRect{p.X0, s.Y0, p.X1, p.Y0}})
		addFloor(m, r.X0 - centre.X, r.Y0 - centre.Y, r.X1 - centre.X, r.Y1 - centre.Y, 0, st::EAR_WINDOW_GLASS);
	return meshNode("Swimming_sea", std::move(m), centre);
}

} // namespace

SNode cityScene()
{
	SNode root;
	root.Name = "rezar";
	for (int j = 0; j < st::kCellCount; ++j)
		for (int i = 0; i < st::kCellCount; ++i)
			root.Children.push_back(groundCell(i, j));
	root.Children.push_back(harbourGround());
	for (const st::SBuilding& b : st::kBuildings)
		root.Children.push_back(building(b));
	root.Children.push_back(terraceDeck()); // combat: the heliport's terrace
	root.Children.push_back(terraceRamp());
	root.Children.push_back(fountain());
	for (const st::SProp& b : st::kBenches)
		root.Children.push_back(bench(b));
	for (const st::SProp& l : st::kLamps)
		root.Children.push_back(lamp(l));
	for (const st::SCoverWall& c : st::kCoverWalls)
		root.Children.push_back(coverWall(c));
	for (const st::SProp& t : st::kTrees)
		root.Children.push_back(tree(t));
	root.Children.push_back(jump());
	root.Children.push_back(swimmingZone());
	return root;
}

} // namespace town_scene
