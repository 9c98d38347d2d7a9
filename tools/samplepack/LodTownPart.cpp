// The low-detail town of the far layer: its boxes and ground plane on one textured effect, and
// the effect's picture.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/ImageFixtures.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"

namespace
{
namespace st = sample_town;
namespace lv = lumora::video;

// Positions and texture coordinates of one mesh, every face a quad of its own four vertices.
struct SFaces
{
	// Three position floats and two texture floats per vertex; quad appends to both together,
	// which keeps them in step.
	std::vector<float> Positions, TexCoords;
	std::vector<std::uint32_t> Indices;

	void quad(const float (&corners)[4][3], float u)
	{
		// Taken before the corners go in, so the indices point at this quad's own vertices: the
		// second quad starts at 4 and gets 4, 5, 6, 4, 6, 7.
		const auto first = static_cast<std::uint32_t>(Positions.size() / 3);
		for (const auto& corner : corners)
		{
			Positions.insert(Positions.end(), corner, corner + 3);
			// One u for all four corners and a fixed v make the whole face sample a single point
			// of the picture, which gives it one flat colour.
			TexCoords.push_back(u);
			TexCoords.push_back(0.5f);
		}
		// Counter-clockwise seen from outside.
		for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
			Indices.push_back(first + i);
	}

	ColladaWriter::SMesh mesh() const
	{
		// Needs at least one quad: the bounds start from the first vertex, and LastVertex would
		// wrap around without any.
		ColladaWriter::SMesh out;
		const auto vertices = static_cast<std::int32_t>(Positions.size() / 3);
		// The last value counts floats, not vertices: the five faces of a town box have 20
		// vertices, so it is 60 here and 40 for the texture coordinates.
		out.Sources.push_back({lv::EVAVT_FLOAT, 3, ColladaWriter::floats(Positions), vertices * 3});
		out.Sources.push_back({lv::EVAVT_FLOAT, 2, ColladaWriter::floats(TexCoords), vertices * 2});
		ColladaWriter::SPart part;
		part.Indices = Indices;
		// The last index in use, not the count: 19 for 20 vertices.
		part.LastVertex = static_cast<std::uint32_t>(vertices - 1);
		part.Streams[1] = 1; // the texture coordinates
		out.Parts = {part};
		for (int k = 0; k < 3; ++k)
		{
			// Seeding both corners with a real vertex instead of zero keeps the origin out of the
			// bounds of a mesh that stands far from it.
			out.Box[k] = Positions[static_cast<std::size_t>(k)];
			out.Box[3 + k] = Positions[static_cast<std::size_t>(k)];
		}
		for (std::size_t v = 0; v < Positions.size(); v += 3)
		{
			for (int k = 0; k < 3; ++k)
			{
				out.Box[k] = std::min(out.Box[k], Positions[v + static_cast<std::size_t>(k)]);
				out.Box[3 + k] = std::max(out.Box[3 + k], Positions[v + static_cast<std::size_t>(k)]);
			}
		}
		return out;
	}
};

// The four walls and the roof of a box standing on the ground.
ColladaWriter::SMesh boxMesh(const st::SLodBox& box)
{
	const float x0 = static_cast<float>(box.Footprint.X0), y0 = static_cast<float>(box.Footprint.Y0);
	const float x1 = static_cast<float>(box.Footprint.X1), y1 = static_cast<float>(box.Footprint.Y1);
	// The height is measured up from kGroundZ, where the ground plane lies too, so the walls start
	// level with it and the box needs no bottom face.
	const float z0 = static_cast<float>(st::kGroundZ), z1 = static_cast<float>(st::kGroundZ + box.Height);
	SFaces faces;
	const float u = st::kLodWallU;
	faces.quad({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, u); // south
	faces.quad({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, u); // east
	faces.quad({{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}, u); // north
	faces.quad({{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}, u); // west
	faces.quad({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, u); // roof
	return faces.mesh();
}

ColladaWriter::SMesh groundMesh()
{
	const float half = static_cast<float>(st::kLodGroundSize) / 2.0f;
	const float cx = static_cast<float>(st::kSquareCentre.X), cy = static_cast<float>(st::kSquareCentre.Y);
	const float z = static_cast<float>(st::kGroundZ);
	SFaces faces;
	faces.quad({{cx - half, cy - half, z}, {cx + half, cy - half, z}, {cx + half, cy + half, z}, {cx - half, cy + half, z}},
			   st::kLodGroundU);
	return faces.mesh();
}

// Seen from far and above, faces are drawn from both sides.
constexpr unsigned kLooks = default_effects::TEXTURE | default_effects::NO_CULLING;

// Unlit texture: the fixed-function pass samples the effect's "Texture", the programmable one the same.
ColladaWriter::SEffect townEffect()
{
	ColladaWriter::SEffect effect;
	effect.Id = "lod_town-fx";
	ColladaWriter::SParameter texture;
	texture.Name = "Texture";
	texture.ValueType = 11;
	texture.Words = {-1};
	texture.ParameterType = lv::ESPT_TEXTURE;
	effect.FixedParameters = {texture};
	ColladaWriter::SPass pass = default_effects::fixedPass(kLooks, 1);
	ColladaWriter::SBinding binding;
	binding.ParameterType = lv::ESPT_TEXTURE;
	binding.Target = 0;
	pass.Bindings = {binding};
	effect.FixedTechniques.push_back({"Default", {pass}});
	default_effects::bindOpenFixedInputs(effect);
	effect.ProgrammableTechniques.push_back({"Default", {default_effects::programmablePass(kLooks, "Texture")}});
	return effect;
}

std::string lodTownContainer()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.addImage({"lod_town-image", st::kLodTextureFile, 0});
	collada.addEffect(townEffect());
	// The name and the value type 11 repeat those of the effect's parameter and have to change
	// together with them.
	collada.addMaterial({"lod_town-material", 0, "", "", {{"Texture", 11, {0}}}});

	std::vector<ColladaWriter::SNode> nodes;
	// The node "NAME" instances the geometry "NAME-mesh", which names the mesh node made of it.
	const auto addNode = [&](const std::string& name, const ColladaWriter::SMesh& mesh) {
		// The geometry URL below is this id with a "#" in front, so both must be built from the
		// same name.
		collada.addGeometry(name + "-mesh", mesh);
		ColladaWriter::SNode node;
		node.Uid = name;
		node.Name = name;
		node.GeometryUrls = {"#" + name + "-mesh"};
		node.GeometryMaterials = {{"", "", 0}};
		nodes.push_back(node);
	};
	addNode("lod_ground", groundMesh());
	for (int n = 0; n < st::kLodBoxCount; ++n)
	{
		char name[32];
		// Two digits with zero padding: n = 3 gives "lod_block_03". The buffer has room even for
		// the longest int.
		std::snprintf(name, sizeof(name), "lod_block_%02d", n);
		addNode(name, boxMesh(st::lodBox(n)));
	}
	// The list must be complete by now, and the scene instance below refers to the scene by this
	// same name.
	collada.addVisualScene("lod_town", nodes);
	collada.addSceneInstance("#lod_town");
	collada.finish();
	return container.build();
}

// Left half ground, right half walls, 24-bit, bottom row first.
std::string lodTownTexture()
{
	image_fixtures::Bytes row;
	for (std::uint16_t x = 0; x < st::kLodTextureSize; ++x)
	{
		// With a size of 8, x = 0 to 3 would be ground and 4 to 7 walls. kLodGroundU and kLodWallU
		// have to point into the matching halves.
		const st::SColour c = x < st::kLodTextureSize / 2 ? st::kLodGroundColour : st::kLodWallColour;
		// TGA stores the blue byte first.
		row.insert(row.end(), {c.B, c.G, c.R});
	}
	// The rows are all alike, so neither their order nor the v coordinate changes the colour a
	// face gets.
	const std::vector<image_fixtures::Bytes> rows(st::kLodTextureSize, row);
	const image_fixtures::Bytes stored = image_fixtures::tgaStore(rows, 3, 0);
	// Type 2 is uncompressed true colour; its 24 bits match the three bytes pushed for each pixel.
	const image_fixtures::Bytes file = image_fixtures::tga(2, st::kLodTextureSize, st::kLodTextureSize, 24, 0, stored);
	return std::string(file.begin(), file.end());
}
} // namespace

bool addLodTownPart(SPackParts& parts)
{
	// The container names its image kLodTextureFile, so the picture has to go into the pack under
	// that same name.
	bool ok = parts.Pack.addPackFile(st::kLodTownFile, lodTownContainer(), "lod town");
	// Runs even when adding the container failed; ok then stays false.
	ok = parts.Pack.addPackFile(st::kLodTextureFile, lodTownTexture(), "lod town") && ok;
	return ok;
}
