/*
 * Writes small Collada containers with the test writer, loads them from a stream and compares the
 * loader's records field by field with what was put in. One test covers a mesh with separate
 * vertex sources, a two-level node tree and the instance lists; the other covers interleaved
 * vertices. The writer's finish() hands back the data positions of what it wrote, so several
 * records are checked by address as well as by value. ASSERT lines guard pointers and counts that
 * later lines go through, so they have to stay ahead of those reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/ContainerWriter.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora_collada/ContainerTestSupport.h"

using namespace containertest;
using lumora::res::File;
namespace collada = lumora::collada;

namespace
{
// A null pointer must not reach the std::string result, so it becomes a marker that then shows up
// in the failed comparison.
std::string text(const lumora::res::String& value)
{
	const char* chars = File::string(value);
	return chars != nullptr ? chars : "<unreadable>";
}
} // namespace

// The writer places every field by its own offsets; reading them back through the loader's
// records shows a field at a wrong offset.
TEST(ColladaRecords, WrittenScenesAndMeshesReadBackThroughTheRecords)
{
	ContainerWriter writer;
	ColladaWriter colladaWriter(writer);
	colladaWriter.setUpAxis(2);
	ColladaWriter::SMesh mesh;
	// The last number counts single floats, not vertices: three vertices of three components give
	// 9.
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 9});
	mesh.Box[3] = 1;
	mesh.Box[4] = 1;
	ColladaWriter::SPart part;
	part.Kind = 1;
	part.Indices = {0, 1, 2};
	part.FirstVertex = 0;
	part.LastVertex = 2;
	// Slot 5 gets source 0 and the other slots keep the writer's default. Below, EMPS_NORMAL must
	// read 0 while EMPS_TEXCOORD0 still reads kNoStream.
	part.Streams[5] = 0;
	mesh.Parts.push_back(part);
	colladaWriter.addGeometry("triangle", mesh);
	// The values are uid, name, scope id, position, rotation, scale, visibility, children and
	// geometry URLs. Position 1, 2, 3 and scale 4, 5, 6 share no number, so a mix-up of the two
	// fails below.
	ColladaWriter::SNode child{"leaf", "Leaf", "leaf-scope", {1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f}, {4, 5, 6}, 0, {}, {"#triangle"}};
	ColladaWriter::SNode top{"top", "Top", "", {7, 8, 9}, {0, 0, 0, 1}, {1, 1, 1}, 1, {child}, {}};
	colladaWriter.addVisualScene("scene", {top});
	colladaWriter.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = colladaWriter.finish();

	File file;
	ASSERT_EQ(0, loadStreamed(file, writer.build()));
	// A streamed image holds its data straight behind the 60-byte header, without the relocation
	// table, so data position 0 is byte 60 of the image.
	auto at = [&file](std::uint32_t dataPosition) { return file.getHeader() + 60 + dataPosition; };
	const collada::SCollada* root = collada::getRoot(file);
	ASSERT_EQ(reinterpret_cast<const collada::SCollada*>(at(written.Root)), root);
	EXPECT_EQ("0,0,0,764", text(root->Version));
	EXPECT_EQ(2, root->UpAxis);
	EXPECT_EQ(0, root->Cameras.Count);
	// A table without entries has a null data pointer as well as a zero count.
	EXPECT_EQ(0u, root->Cameras.Data.Value);

	ASSERT_EQ(1, root->Geometries.Count);
	const collada::SGeometry& geometry = File::table(root->Geometries)[0];
	EXPECT_EQ(at(written.Geometries), reinterpret_cast<const std::uint8_t*>(&geometry));
	EXPECT_EQ("triangle", text(geometry.Id));
	EXPECT_EQ(0, geometry.Kind);
	const collada::SMesh* meshRecord = File::record(geometry.Mesh);
	ASSERT_EQ(at(written.Meshes[0]), reinterpret_cast<const std::uint8_t*>(meshRecord));
	// Zero goes with a Vertices field that leads to a vertex source. The interleaved test gets 1
	// here and reads the same field as a different record.
	EXPECT_EQ(0u, meshRecord->SharedVertices);
	EXPECT_EQ(1, meshRecord->VertexSourceCount);
	EXPECT_EQ(1.0f, meshRecord->Box[3]);
	EXPECT_EQ(1.0f, meshRecord->Box[4]);
	const collada::SVertexSource* source = File::record(lumora::res::Ptr32<collada::SVertexSource>{meshRecord->Vertices.Value});
	ASSERT_NE(nullptr, source);
	EXPECT_EQ(9, source->ValueCount);
	// Float 3 is the x of the second vertex, the first value in the list that is not 0.
	EXPECT_EQ(1.0f, static_cast<const float*>(source->Data.get())[3]);
	ASSERT_EQ(1, meshRecord->Parts.Count);
	const collada::SMeshPart& partRecord = File::table(meshRecord->Parts)[0];
	EXPECT_EQ(1, partRecord.PrimitiveKind);
	EXPECT_EQ(3u, partRecord.IndexCount);
	EXPECT_EQ(2u, partRecord.LastVertex);
	EXPECT_EQ(0, partRecord.Streams[collada::EMPS_NORMAL]);
	EXPECT_EQ(collada::kNoStream, partRecord.Streams[collada::EMPS_TEXCOORD0]);
	EXPECT_EQ(2, static_cast<const std::uint16_t*>(partRecord.Indices.get())[2]);

	ASSERT_EQ(1, root->VisualScenes.Count);
	const collada::SVisualScene& scene = File::table(root->VisualScenes)[0];
	EXPECT_EQ("scene", text(scene.Id));
	ASSERT_EQ(1, scene.Nodes.Count);
	const collada::SNode& topRecord = File::table(scene.Nodes)[0];
	EXPECT_EQ(at(written.Nodes[0]), reinterpret_cast<const std::uint8_t*>(&topRecord));
	EXPECT_EQ("top", text(topRecord.Uid));
	EXPECT_EQ("Top", text(topRecord.Name));
	// An empty scope id comes back as a null pointer, not as a pointer to an empty string.
	EXPECT_FALSE(topRecord.ScopeId.Chars);
	EXPECT_EQ(9.0f, topRecord.Position[2]);
	EXPECT_EQ(1, topRecord.Visible);
	EXPECT_EQ(nullptr, topRecord.Billboard.get());
	ASSERT_EQ(1, topRecord.Children.Count);
	const collada::SNode& leaf = File::table(topRecord.Children)[0];
	EXPECT_EQ("leaf-scope", text(leaf.ScopeId));
	EXPECT_EQ(3.0f, leaf.Position[2]);
	EXPECT_EQ(0.5f, leaf.Rotation[3]);
	EXPECT_EQ(4.0f, leaf.Scale[0]);
	EXPECT_EQ(6.0f, leaf.Scale[2]);
	EXPECT_EQ(0, leaf.Visible);
	ASSERT_EQ(1, leaf.Instances.Count);
	const collada::SInstanceEntry& instance = File::table(leaf.Instances)[0];
	EXPECT_EQ(collada::EIK_GEOMETRY, instance.Kind);
	// The entry's Instance field carries no record type of its own. Kind tells which record it
	// leads to, so it is checked before the pointer is rebuilt with that type.
	const auto* geometryInstance = File::record(lumora::res::Ptr32<collada::SInstanceGeometry>{instance.Instance.Value});
	ASSERT_NE(nullptr, geometryInstance);
	EXPECT_EQ("#triangle", text(geometryInstance->Url));
	EXPECT_FALSE(geometryInstance->FileName.Chars);

	ASSERT_EQ(1, root->SceneInstances.Count);
	const collada::SInstanceEntry& sceneInstance = File::table(root->SceneInstances)[0];
	EXPECT_EQ(collada::EIK_VISUAL_SCENE, sceneInstance.Kind);
	const auto* url = File::record(lumora::res::Ptr32<collada::SInstanceUrl>{sceneInstance.Instance.Value});
	ASSERT_NE(nullptr, url);
	EXPECT_EQ("#scene", text(url->Url));
}

TEST(ColladaRecords, InterleavedVertexRecordsReadBackThroughTheRecords)
{
	ContainerWriter writer;
	ColladaWriter colladaWriter(writer);
	ColladaWriter::SMesh mesh;
	mesh.Interleaved = true;
	mesh.VertexCount = 2;
	// Three floats take bytes 0 to 11 and four unsigned bytes take 12 to 15, which makes a stride
	// of 16. Two such vertices fill the 32 bytes below.
	mesh.Stride = 16;
	mesh.VertexBytes = std::string(32, 'v');
	mesh.Streams = {{0, lumora::video::EVAVT_FLOAT, 3, true, {1, 2, 3, 4, 5, 6}}, {12, lumora::video::EVAVT_UBYTE, 4, false, {}}};
	ColladaWriter::SPart part;
	part.Indices = {0, 1};
	part.LastVertex = 1;
	mesh.Parts.push_back(part);
	colladaWriter.addGeometry("strip", mesh);
	const ColladaWriter::SWritten written = colladaWriter.finish();

	File file;
	ASSERT_EQ(0, loadStreamed(file, writer.build()));
	const collada::SMesh* meshRecord = File::record(File::table(collada::getRoot(file)->Geometries)[0].Mesh);
	ASSERT_NE(nullptr, meshRecord);
	EXPECT_EQ(1u, meshRecord->SharedVertices);
	const auto* vertices = File::record(lumora::res::Ptr32<collada::SInterleavedVertices>{meshRecord->Vertices.Value});
	ASSERT_EQ(file.getHeader() + 60 + written.VertexRecords[0], reinterpret_cast<const std::uint8_t*>(vertices));
	EXPECT_EQ(2u, vertices->VertexCount);
	EXPECT_EQ(16u, vertices->Stride);
	// Byte 31 is the last of the 32, so the whole vertex block must have arrived.
	EXPECT_EQ('v', static_cast<const char*>(vertices->Data.get())[31]);
	ASSERT_EQ(2, vertices->Streams.Count);
	const collada::SInterleavedStream* streams = File::table(vertices->Streams);
	EXPECT_EQ(12u, streams[1].Offset);
	EXPECT_EQ(4u, streams[1].ComponentCount);
	// The second stream was written with its range flag off, which leaves this pointer null; the
	// first has six range values, the last of them 6.
	EXPECT_FALSE(streams[1].Range);
	ASSERT_NE(nullptr, File::record(streams[0].Range));
	EXPECT_EQ(6.0f, streams[0].Range.get()->Values[5]);
	EXPECT_EQ(0u, vertices->Buffer.Index);
}
