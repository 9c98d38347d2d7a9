// The developer's bake mode run as a developer runs it: the game program, headless, with
// "-saveBatch OUT [-loadBdae SCENE]" over a writer-made collada scene in a plain data pack. The
// container it writes is read back as the game reads the city (a streamed batch mesh of 48-byte
// records) and compared segment by segment with the scene it came from.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/PhysicsBodyData.h"
#include "fixtures/ContainerMembers.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/pack/SamplePackRun.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "samplepack/SampleTown.h"
#include "samplepack/TownCityCollada.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/EVertexAttribute.h"

namespace batch_bake_run_test
{
using namespace lumora;

//! What the game streams of one segment: its box and how much it draws.
struct SSegmentShape
{
	float Box[6];
	std::uint32_t Vertices;
	std::uint32_t Triangles;
	//! Its drawn flag and game record as text, other segments named by their boxes; empty for a
	//! shape worked out from a scene.
	std::string Record = {};
};

// --- the scene ---------------------------------------------------------------------------------

//! One mesh node: its vertices (x, y, z) in the node's space, its triangles, where the node puts
//! them and which of the two materials it draws with.
struct SPiece
{
	const char* Name;
	std::vector<float> Positions;
	std::vector<std::uint32_t> Indices;
	float Position[3];
	float Scale[3];
	std::int32_t Material; // 0 solid stone, 1 blended glass
};

std::vector<float> quad(float w, float h) { return {0, 0, 0, w, 0, 0, 0, h, 0, w, h, 0}; }

std::vector<float> cuboid(float x, float y, float z)
{
	std::vector<float> corners;
	for (int k = 0; k < 8; ++k)
		corners.insert(corners.end(), {k & 1 ? x : 0, k & 2 ? y : 0, k & 4 ? z : 0});
	return corners;
}
const std::vector<std::uint32_t> kQuadIndices = {0, 1, 2, 2, 1, 3};
const std::vector<std::uint32_t> kCuboidIndices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 6, 5, 7, 0, 1, 4, 4, 1, 5,
												   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 5, 3, 7};

//! A row of n quads sharing their edges: 2n + 2 vertices.
SPiece strip(const char* name, int n, float x, float y)
{
	SPiece piece{name, {}, {}, {x, y, 0}, {1, 1, 1}, 0};
	for (int k = 0; k <= n; ++k)
		piece.Positions.insert(piece.Positions.end(), {100.0f * k, 0, 0, 100.0f * k, 50, 0});
	for (std::uint32_t k = 0; k < std::uint32_t(n); ++k)
		piece.Indices.insert(piece.Indices.end(), {2 * k, 2 * k + 2, 2 * k + 1, 2 * k + 1, 2 * k + 2, 2 * k + 3});
	return piece;
}

//! A few pieces of a town: ground, blocks (one scaled), a row of kerbs and a glass roof.
std::vector<SPiece> townPieces()
{
	return {
		{"ground-mesh", quad(4000, 3000), kQuadIndices, {55000, 10900, 0}, {1, 1, 1}, 0},
		{"block_a-mesh", cuboid(400, 300, 900), kCuboidIndices, {56000, 11500, 0}, {1, 1, 1}, 0},
		{"block_b-mesh", cuboid(400, 300, 900), kCuboidIndices, {57000, 12500, 0}, {2, 1, 0.5f}, 0},
		strip("kerb-mesh", 5, 55200, 13000),
		{"roof-mesh", quad(400, 300), kQuadIndices, {56000, 11500, 905}, {1, 1, 1}, 1},
	};
}

ColladaWriter::SMesh meshOf(const SPiece& piece)
{
	const std::size_t count = piece.Positions.size() / 3;
	std::vector<float> normals, uvs;
	for (std::size_t v = 0; v < count; ++v)
	{
		normals.insert(normals.end(), {0, 0, 1});
		uvs.insert(uvs.end(), {piece.Positions[3 * v] / 4000, piece.Positions[3 * v + 1] / 4000});
	}
	ColladaWriter::SMesh mesh;
	mesh.Sources = {{video::EVAVT_FLOAT, 3, ColladaWriter::floats(piece.Positions), std::int32_t(3 * count)},
					{video::EVAVT_FLOAT, 2, ColladaWriter::floats(uvs), std::int32_t(2 * count)},
					{video::EVAVT_FLOAT, 3, ColladaWriter::floats(normals), std::int32_t(3 * count)}};
	ColladaWriter::SPart part;
	part.Indices = piece.Indices;
	part.LastVertex = std::uint32_t(count - 1);
	part.Streams[1] = 1; // first texture coordinate
	part.Streams[5] = 2; // normal
	mesh.Parts = {part};
	for (int k = 0; k < 3; ++k)
	{
		mesh.Box[k] = 1e30f;
		mesh.Box[3 + k] = -1e30f;
	}
	for (std::size_t v = 0; v < count; ++v)
		for (int k = 0; k < 3; ++k)
		{
			mesh.Box[k] = std::min(mesh.Box[k], piece.Positions[3 * v + k]);
			mesh.Box[3 + k] = std::max(mesh.Box[3 + k], piece.Positions[3 * v + k]);
		}
	return mesh;
}

//! The collada container of the pieces, with a lamp light among them.
std::string sceneOf(const std::vector<SPiece>& pieces)
{
	ContainerWriter container;
	ColladaWriter c(container);
	c.addEffect({"stone", {}, {{"t", {default_effects::fixedPass(0, 0)}}}});
	c.addEffect({"glass", {}, {{"t", {default_effects::fixedPass(default_effects::BLEND, 0)}}}});
	c.addMaterial({"stone", 0, "", "#stone", {}});
	c.addMaterial({"glass", 1, "", "#glass", {}});
	std::vector<ColladaWriter::SNode> nodes;
	for (const SPiece& piece : pieces)
	{
		c.addGeometry(piece.Name, meshOf(piece));
		ColladaWriter::SNode node;
		node.Uid = node.Name = piece.Name;
		std::copy(piece.Position, piece.Position + 3, node.Position);
		std::copy(piece.Scale, piece.Scale + 3, node.Scale);
		node.GeometryUrls = {std::string("#") + piece.Name};
		node.GeometryMaterials = {{"", "", piece.Material}};
		nodes.push_back(node);
	}
	c.addLight({"lamp", 1, {255, 200, 120, 255}, 1.0f, {1.0f, 0.0f, 0.0f}});
	ColladaWriter::SNode lamp;
	lamp.Uid = lamp.Name = "lamp-light";
	lamp.Position[2] = 480;
	c.addLightInstance("lamp-light", "#lamp");
	nodes.push_back(lamp);
	c.addVisualScene("town", nodes);
	c.addSceneInstance("#town");
	c.finish();
	return container.build();
}

//! The sun scene as the pack holds it: lights under "sun_dummy-node" and "moon_dummy-node".
std::string sunScene()
{
	ContainerWriter container;
	ColladaWriter c(container);
	c.addLight({"sun", 3, {255, 240, 200, 255}, 1.0f, {}});
	c.addLight({"moon", 3, {80, 90, 140, 255}, 1.0f, {}});
	ColladaWriter::SNode sun, moon, sunLight, moonLight;
	sunLight.Uid = sunLight.Name = "Direct01-light";
	moonLight.Uid = moonLight.Name = "Direct02-light";
	c.addLightInstance("Direct01-light", "#sun");
	c.addLightInstance("Direct02-light", "#moon");
	sun.Uid = sun.Name = "sun_dummy-node";
	sun.Position[2] = 1000;
	sun.Children = {sunLight};
	moon.Uid = moon.Name = "moon_dummy-node";
	moon.Position[2] = -1000;
	moon.Children = {moonLight};
	c.addVisualScene("sky", {sun, moon});
	c.addSceneInstance("#sky");
	c.finish();
	return container.build();
}

bool byBox(const SSegmentShape& a, const SSegmentShape& b)
{
	return std::tie(a.Box[0], a.Box[1], a.Box[2], a.Vertices) < std::tie(b.Box[0], b.Box[1], b.Box[2], b.Vertices);
}

//! What each piece becomes: one segment of its world box and its own vertices and triangles.
std::vector<SSegmentShape> shapesOf(const std::vector<SPiece>& pieces)
{
	std::vector<SSegmentShape> shapes;
	for (const SPiece& piece : pieces)
	{
		SSegmentShape shape{{1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f},
							std::uint32_t(piece.Positions.size() / 3),
							std::uint32_t(piece.Indices.size() / 3)};
		for (std::size_t v = 0; v < piece.Positions.size(); v += 3)
			for (int k = 0; k < 3; ++k)
			{
				const float world = piece.Positions[v + k] * piece.Scale[k] + piece.Position[k];
				shape.Box[k] = std::min(shape.Box[k], world);
				shape.Box[3 + k] = std::max(shape.Box[3 + k], world);
			}
		shapes.push_back(shape);
	}
	std::sort(shapes.begin(), shapes.end(), byBox);
	return shapes;
}

// --- reading the container back ----------------------------------------------------------------

boost::intrusive_ptr<video::CMaterial> gMaterial;
struct SOneMaterial : scene::CBatchMesh::IMaterialSource
{
	boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver*, std::uint32_t) override
	{
		return gMaterial;
	}
};
scene::CBatchMesh::IMaterialSource* openOneMaterial(io::IReadFile*, collada::CColladaFactory*, collada::CRootSceneNode*)
{
	return new SOneMaterial;
}

//! The container with a "materials.bdae" member added (the bake writes none; a tool adds it).
std::string withMaterialsMember(const std::string& archive)
{
	const batchtest::Bytes complete = batchtest::withEmptyMaterials(batchtest::Bytes(archive.begin(), archive.end()));
	return std::string(complete.begin(), complete.end());
}

//! The record size "header.bin" names (the word at 40), or 0.
std::uint32_t storedRecordSize(const std::string& archive)
{
	io::CMemoryReadFile in(const_cast<char*>(archive.data()), int(archive.size()), "baked", false);
	io::CZipReader zip(&in, false, false);
	io::IReadFile* header = zip.isZip() && zip.findFile("header.bin") >= 0 ? zip.openFile("header.bin") : nullptr;
	unsigned char bytes[44] = {};
	const bool read = header != nullptr && header->read(bytes, sizeof(bytes)) == int(sizeof(bytes));
	if (header != nullptr)
		header->drop();
	if (!read)
		return 0;
	const bool big = bytes[3] == 1;
	std::uint32_t size = 0;
	for (int k = 0; k < 4; ++k)
		size |= std::uint32_t(bytes[40 + (big ? 3 - k : k)]) << (8 * k);
	return size;
}

std::string boxText(const scene::CBatchMesh& mesh, std::int64_t id)
{
	const scene::CBatchMesh::SSegment* segment = id >= 0 ? mesh.getSegmentById(std::uint32_t(id)) : nullptr;
	if (segment == nullptr || segment->Box == nullptr)
		return "none";
	char text[128];
	const core::aabbox3d<float>& b = *segment->Box;
	std::snprintf(text, sizeof text, "[%.1f %.1f %.1f %.1f %.1f %.1f]", b.MinEdge.X, b.MinEdge.Y, b.MinEdge.Z, b.MaxEdge.X,
				  b.MaxEdge.Y, b.MaxEdge.Z);
	return text;
}

//! What the game keeps of a segment besides its geometry, comparable across segment orders.
std::string recordText(CWorldBatchMesh& mesh, std::uint32_t id)
{
	const scene::CBatchMesh::SSegment* segment = mesh.getSegmentById(id);
	const auto* extension = reinterpret_cast<const std::uint8_t*>(segment) + sizeof(scene::CBatchMesh::SSegment);
	const BatchSegmentInfo* r = mesh.getGameData().resolve(SegmentGameDataTable::readHandle(extension));
	std::string text = segment->Enabled != 0 ? "drawn" : "hidden";
	if (r == nullptr)
		return text;
	char line[256];
	std::snprintf(line, sizeof line, " type %u linked %s", unsigned(r->type), r->linkedId != 0 ? boxText(mesh, r->linkedId).c_str() : "none");
	text += line;
	if (const SegmentCollisionInfo* c = r->collision)
	{
		std::snprintf(line, sizeof line, " at %.3f %.3f %.3f", c->x, c->y, c->angle);
		text += line;
		if (c->bodyData != nullptr)
		{
			std::snprintf(line, sizeof line, " body %.2f %.2f of %s", c->bodyData->bottom, c->bodyData->top,
						  boxText(mesh, c->bodyData->segment).c_str());
			text += line;
		}
		if (c->shape != nullptr && c->shape->type == physics::e_circleShape)
		{
			std::snprintf(line, sizeof line, " circle %.3f", static_cast<const physics::b2CircleDef*>(c->shape)->radius);
			text += line;
		}
		else if (c->shape != nullptr)
		{
			const auto* p = static_cast<const physics::b2PolygonDef*>(c->shape);
			for (int k = 0; k < p->vertexCount; ++k)
			{
				std::snprintf(line, sizeof line, " (%.3f %.3f)", p->vertices[k].x, p->vertices[k].y);
				text += line;
			}
		}
	}
	for (const SCollisionFace& f : r->entries)
	{
		std::snprintf(line, sizeof line, " face %u %u %u %u", unsigned(f.A), unsigned(f.B), unsigned(f.C), unsigned(f.Up));
		text += line;
	}
	return text;
}

//! Every segment of the container as the game streams it; empty when it does not load.
std::vector<SSegmentShape> shapesOf(const std::string& archive)
{
	video::CNullDriver driver(static_cast<IDevice*>(nullptr));
	video::CMaterialRendererManager& renderers = *driver.getMaterialRendererManager();
	renderers.beginMaterialRenderer("baked city", true);
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(new video::CNullShader(1, "baked", &driver), video::detail::renderpass::SRenderState());
	renderers.endTechnique(true, 0);
	gMaterial = video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()));
	scene::CBatchMesh::setMaterialSourceOpener(openOneMaterial);

	std::vector<SSegmentShape> shapes;
	{
		std::string complete = withMaterialsMember(archive);
		// The world's mesh, which reads the game records after the segment records.
		boost::intrusive_ptr<CWorldBatchMesh> mesh = new CWorldBatchMesh(storedRecordSize(archive), 65536, 4, 65536, 2);
		io::CMemoryReadFile file(complete.data(), int(complete.size()), "baked.bdae", false);
		if (mesh->load(&file, &driver, nullptr, nullptr, nullptr))
			for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
			{
				const scene::CBatchMesh::SSegment* record = mesh->getSegmentById(s);
				const auto* stream = mesh->getSegmentStream(s);
				const auto& batch = mesh->getBatchStreams()[mesh->getSegmentTable()[s].BatchIndex];
				SSegmentShape shape{{}, batch.Stride ? stream->VertexBytes / batch.Stride : 0,
									batch.IndexSize ? stream->IndexBytes / batch.IndexSize / 3 : 0,
									recordText(*mesh, s)};
				if (record->Box != nullptr)
				{
					const core::aabbox3d<float>& box = *record->Box;
					const float corners[6] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z,
											  box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
					std::copy(corners, corners + 6, shape.Box);
				}
				shapes.push_back(shape);
			}
	}
	scene::CBatchMesh::setMaterialSourceOpener(nullptr);
	gMaterial = nullptr;
	std::sort(shapes.begin(), shapes.end(), byBox);
	return shapes;
}

//! Same segments, boxes within 0.01, same vertex and triangle counts.
void expectSameShapes(const std::vector<SSegmentShape>& actual, const std::vector<SSegmentShape>& expected)
{
	ASSERT_EQ(actual.size(), expected.size()) << "segments";
	for (std::size_t s = 0; s < actual.size(); ++s)
	{
		for (int k = 0; k < 6; ++k)
			EXPECT_NEAR(actual[s].Box[k], expected[s].Box[k], 0.01f) << "segment " << s << " box value " << k;
		EXPECT_EQ(actual[s].Vertices, expected[s].Vertices) << "segment " << s;
		EXPECT_EQ(actual[s].Triangles, expected[s].Triangles) << "segment " << s;
		if (!expected[s].Record.empty())
		{
			EXPECT_EQ(actual[s].Record, expected[s].Record) << "segment " << s;
		}
	}
}

std::string packCity()
{
	return pack_test::readFileBytes(std::string(samplePackDataDir()) + "/" + sample_town::kPackFolder + "/" +
									sample_town::kCityBatchFile);
}

// --- the runs ----------------------------------------------------------------------------------

//! A plain pack "data/_packMac/" in a fresh folder, which the start-up enters: the bake's paths
//! are taken from there, so the default scene "../../bdae_tobatch/rezar.bdae" lies beside "data".
struct BatchBakeRun : ::testing::Test
{
	BatchBakeRun() { EXPECT_TRUE(dir.makeDir("data/_packMac")); }

	static std::string pack(const std::string& name) { return "data/_packMac/" + name; }

	//! With a file size limit (KiB, 0 none) every write past it fails, as on a full disk.
	SProgramRun bake(std::vector<std::string> launchOptions, int fileLimitKiB = 0)
	{
		std::vector<std::string> args = {"--headless", "--frames", "5", "--data", "data"};
		args.insert(args.end(), launchOptions.begin(), launchOptions.end());
		if (fileLimitKiB == 0)
			return runGameProgram(args, dir.path());
		EXPECT_TRUE(addMissingBuiltInEffects(dir.file("data/_packMac")));
		args.insert(args.end(), {"--documents", dir.file("documents")});
		// Ignored, the signal of a write past the limit turns into a failed write.
		args.insert(args.begin(), {"-c", "ulimit -f " + std::to_string(fileLimitKiB) + " && trap '' XFSZ && exec \"$0\" \"$@\"",
								   gameProgramPath()});
		return runProgram("/bin/bash", args, dir.path());
	}

	TempDir dir;
};

TEST_F(BatchBakeRun, BakesTheSceneIntoAContainerOfOneSegmentPerMeshNode)
{
	const std::vector<SPiece> pieces = townPieces();
	struct Case
	{
		const char* what;
		std::string scenePath; // from the folder
		std::string scene;
		std::vector<std::string> options;
		// Worked out from the pieces here; a scene made elsewhere compares with the container its
		// maker baked (shapesOf of that container's bytes).
		std::vector<SSegmentShape> expected;
		bool sun = false; // the pack holds "sun.bdae"
	} cases[] = {
		{"the scene named", pack("city.bdae"), sceneOf(pieces), {"-saveBatch", "baked.bdae", "-loadBdae", "city.bdae"},
		 shapesOf(pieces)},
		{"the default scene", "bdae_tobatch/rezar.bdae", sceneOf(pieces), {"-saveBatch", "baked.bdae"}, shapesOf(pieces)},
		{"with the sun, which adds no segment", pack("city.bdae"), sceneOf(pieces),
		 {"-saveBatch", "baked.bdae", "-loadBdae", "city.bdae"}, shapesOf(pieces), true},
		// The town unbaked, as `samplepack --city-scene` writes it, bakes into the pack's city,
		// every segment with the pack's game record.
		{"the town", pack("city.bdae"), writeCityCollada(town_scene::cityScene()),
		 {"-saveBatch", "baked.bdae", "-loadBdae", "city.bdae"},
		 shapesOf(packCity())},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(dir.write(c.scenePath, c.scene));
		ASSERT_TRUE(dir.write(pack("baked.bdae"), "an older container"));
		std::remove(dir.file(pack("sun.bdae")).c_str());
		if (c.sun)
		{
			ASSERT_TRUE(dir.write(pack("sun.bdae"), sunScene()));
		}

		const SProgramRun run = bake(c.options);
		ASSERT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_NE(run.out.find(" " + std::to_string(c.expected.size()) + " segments"), std::string::npos) << run.describe();
		EXPECT_EQ(run.err.find("no sun scene") == std::string::npos, c.sun) << run.describe();
		EXPECT_FALSE(dir.exists(pack("baked.bdae.part"))) << "the partial file became the container";
		const pack_test::SRun unzip = pack_test::runCommand("unzip -t " + pack_test::quoted(dir.file(pack("baked.bdae"))));
		EXPECT_EQ(unzip.Exit, 0) << unzip.Out << unzip.Err;

		const std::string baked = dir.read(pack("baked.bdae"));
		EXPECT_EQ(storedRecordSize(baked), 48u) << "the game's segment records";
		expectSameShapes(shapesOf(baked), c.expected);
	}
	GS3DStuff::ResetLevelArena();
}

TEST_F(BatchBakeRun, AFailedBakeSaysWhyAndKeepsTheOldContainer)
{
	struct Case
	{
		const char* what;
		std::string scene; // the bytes of "city.bdae"; none when empty
		std::string output;
		std::string named; // what the error line names
		int fileLimitKiB = 0;
	} cases[] = {
		{"no scene file", "", "baked.bdae", "city.bdae"},
		{"a scene that is no container", "not a collada container at all", "baked.bdae", "city.bdae"},
		{"a scene without meshes", sceneOf({}), "baked.bdae", "city.bdae"},
		{"an output folder that does not exist", sceneOf(townPieces()), "missing/baked.bdae", "missing/baked.bdae"},
		// About 190 KiB of vertices: the container breaks off at 64 KiB.
		{"a container that cannot be written whole", sceneOf({strip("quay-mesh", 3000, 0, 0)}), "baked.bdae", "baked.bdae", 64},
	};
	const std::string old = "an older container, kept byte for byte";
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		std::remove(dir.file(pack("city.bdae")).c_str());
		if (!c.scene.empty())
		{
			ASSERT_TRUE(dir.write(pack("city.bdae"), c.scene));
		}
		ASSERT_TRUE(dir.write(pack("baked.bdae"), old));

		const SProgramRun run = bake({"-saveBatch", c.output, "-loadBdae", "city.bdae"}, c.fileLimitKiB);
		EXPECT_EQ(run.exitCode, 1) << run.describe();
		bool named = false;
		for (const std::string& line : pack_test::lines(run.err))
			named = named || (line.find("batch bake:") != std::string::npos && line.find(c.named) != std::string::npos);
		EXPECT_TRUE(named) << "a line names " << c.named << "\n" << run.describe();
		EXPECT_EQ(dir.read(pack("baked.bdae")), old);
		EXPECT_FALSE(dir.exists(pack("baked.bdae.part")));
	}
}

} // namespace batch_bake_run_test
