// The batch-mesh container: what save writes, byte for byte where it matters, what load gives back
// in either byte order, and the containers load refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixtures/LogCapture.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "fixtures/ZipFixture.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora_scene/batching/BatchFixtures.h"
#include "fixtures/ContainerMembers.h"

namespace container_test
{
using namespace lumora;
using scene::CBatchMesh;
using batchtest::Bytes;
using batchtest::containerArchive;
using batchtest::containerMembers;
using batchtest::Members;

//! A material container stand-in: its bytes are one byte per batch naming a material of the test.
std::vector<boost::intrusive_ptr<video::CMaterial>>* Palette = nullptr;
// Turns a batch position into a material. With Choice {1, 0}, index 0 gives the palette's entry 1.
// An index past Choice, or a byte past the palette, gives null instead of reading out of range.
struct SPaletteSource : CBatchMesh::IMaterialSource
{
	Bytes Choice;
	boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver*, std::uint32_t index) override
	{
		return index < Choice.size() && Choice[index] < Palette->size() ? (*Palette)[Choice[index]] : nullptr;
	}
};
// SetUp installs this as the mesh's opener for the materials member. Choice takes its size from
// the member, so a member without bytes gives a source that answers null for any index.
CBatchMesh::IMaterialSource* openPalette(io::IReadFile* member, collada::CColladaFactory*, collada::CRootSceneNode*)
{
	auto* source = new SPaletteSource;
	source->Choice.resize(std::size_t(member->getSize()));
	member->read(source->Choice.data(), unsigned(source->Choice.size()));
	return source;
}

// Reads a T stored at a byte offset in the given order. For big-endian data the bytes are reversed
// first, so 00 00 00 05 becomes 05 00 00 00 and reads as 5 on a little-endian host. The copy
// through raw matters because some fields lie at odd offsets. The caller must make sure that
// offset + sizeof(T) stays inside b, as nothing here checks it.
template <class T>
T at(const Bytes& b, std::size_t offset, bool big)
{
	std::uint8_t raw[sizeof(T)];
	for (std::size_t i = 0; i < sizeof(T); ++i)
		raw[i] = b[offset + (big ? sizeof(T) - 1 - i : i)];
	T v;
	std::memcpy(&v, raw, sizeof(T));
	return v;
}

struct ContainerTest : ::testing::Test
{
	void SetUp() override
	{
		// The global points at the member vector itself, so the materials assigned two lines down
		// are visible through it.
		Palette = &palette;
		CBatchMesh::setMaterialSourceOpener(openPalette);
		palette = {scene.materials.make("glass", 4, true), scene.materials.make("stone", 4, false)};
	}
	void TearDown() override
	{
		// The opener and the pointer are global and outlive the fixture. Without this reset,
		// Palette would point into a destroyed object.
		CBatchMesh::setMaterialSourceOpener(nullptr);
		Palette = nullptr;
	}
	//! A transparent batch of two segments created before a solid one of three, sorted.
	boost::intrusive_ptr<CBatchMesh> sortedMesh()
	{
		// Ids follow creation: the transparent batch owns segments 0 and 1, the solid one 2, 3 and
		// 4. Sorting then moves the solid batch to position 0, so batch positions and segment ids
		// run in different orders, and a mix-up of the two shows in the tests.
		boost::intrusive_ptr<CBatchMesh> mesh = new CBatchMesh();
		const std::uint32_t sizes[2] = {2, 3};
		for (std::uint32_t b = 0; b < 2; ++b)
		{
			mesh->addBatch();
			std::vector<float> xyz;
			std::vector<std::uint16_t> indices;
			for (std::uint32_t k = 0; k < sizes[b]; ++k)
			{
				// The layer encodes batch and segment: 0 and 1 for the first batch, then 10, 11
				// and 12 for the second.
				mesh->addSegment(3, 3, static_cast<std::int16_t>(10 * b + k));
				for (std::uint32_t v = 0; v < 3; ++v)
				{
					// A vertex carries its own address: x is the batch, y the segment within the
					// batch, z the vertex within the segment. Indices count from the start of the
					// batch, so segment 1 uses 3, 4 and 5.
					xyz.insert(xyz.end(), {float(b), float(k), float(v)});
					indices.push_back(static_cast<std::uint16_t>(3 * k + v));
				}
			}
			mesh->setBuffer(b, batchtest::positionsBuffer(*scene.driver, xyz, indices), palette[b]);
		}
		// Id 3 is the middle segment of the solid batch. Clearing its flag gives the round trip a
		// record that differs from its neighbours.
		mesh->getSegmentById(3)->Enabled = 0;
		mesh->sort(scene.driver);
		mesh->initStaticSegmentBoundingBoxes();
		mesh->updateBoundingBox();
		return mesh;
	}
	Bytes saved(const CBatchMesh& mesh, int endian, bool streaming)
	{
		io::CMemoryWriteFile file(256);
		EXPECT_TRUE(mesh.save(&file, scene.driver, endian, true, streaming));
		return Bytes(file.getBuffer(), file.getBuffer() + file.getBufferSize());
	}
	//! The container completed by one material per batch, as its batch position names it.
	static Bytes completed(Bytes archive, Bytes choice)
	{
		Members members = containerMembers(archive);
		members.emplace_back("materials.bdae", choice);
		return containerArchive(members);
	}
	bool load(CBatchMesh& mesh, Bytes& archive)
	{
		io::CMemoryReadFile file(archive.data(), int(archive.size()), "container", false);
		return mesh.load(&file, scene.driver, nullptr, nullptr, nullptr);
	}

	scenetest::SceneFixture scene;
	std::vector<boost::intrusive_ptr<video::CMaterial>> palette;
};

TEST_F(ContainerTest, SaveThenLoadGivesTheMeshBackInEveryByteOrder)
{
	auto mesh = sortedMesh();
	// The solid batch went first: it starts at position 2, the transparent one at 0.
	ASSERT_EQ(mesh->getBatches()[0].FirstSegment, 2);
	// Only endian 1 is expected to give big-endian data; 2 must give the same little-endian fields
	// as 0.
	for (int endian : {0, 1, 2})
		for (bool streaming : {false, true})
		{
			SCOPED_TRACE(std::to_string(endian) + (streaming ? " streaming" : ""));
			const bool big = endian == 1;
			Bytes archive = saved(*mesh, endian, streaming);
			Members members = containerMembers(archive);
			std::vector<std::string> names;
			for (const auto& m : members)
				names.push_back(m.first);
			std::vector<std::string> expected = {"header.bin", "segments_table.bin", "batch_info.bin", "segments_info.bin",
												 "batch_data.bin"};
			// The streaming member goes in third place, which moves the members after it up by
			// one. The lookups below pick index 3 instead of 2, and 4 instead of 3, for that
			// reason.
			if (streaming)
				expected.insert(expected.begin() + 2, "segment_streaming_info.bin");
			ASSERT_EQ(names, expected);
			const Bytes& header = members[0].second;
			ASSERT_EQ(header.size(), 44u);
			EXPECT_EQ(Bytes(header.begin(), header.begin() + 3), (Bytes{'B', 'A', 'T'}));
			EXPECT_EQ(header[3], big ? 1 : 0);
			// The counts sit at fixed offsets: 2 batches at 32 and 5 segments at 36.
			EXPECT_EQ(at<std::uint32_t>(header, 32, big), 2u);
			EXPECT_EQ(at<std::uint32_t>(header, 36, big), 5u);
			EXPECT_EQ(at<std::uint32_t>(header, 40, big), 44u);
			const Bytes& info = members[streaming ? 3 : 2].second;
			EXPECT_EQ(Bytes(info.begin(), info.begin() + 4), (Bytes{'A', 'B', 'A', 'T'}));
			EXPECT_EQ(at<std::uint16_t>(info, 4, big), 3) << "the solid batch's segments";
			EXPECT_EQ(at<std::uint16_t>(info, 10, big), 0) << "material index = batch position";
			// A batch record takes 12 + 24 = 36 bytes, so the second record's material index is at
			// 36 + 10 = 46.
			EXPECT_EQ(at<std::uint16_t>(info, 12 + 24 + 10, big), 1);
			const Bytes& records = members[streaming ? 4 : 3].second;
			// Five records of 49 bytes make 245. With an odd record size, a field's alignment
			// changes from one record to the next.
			ASSERT_EQ(records.size(), 5u * 49);
			EXPECT_EQ(at<std::uint32_t>(records, 0, big), 2u) << "the first stored record carries its position";
			// The second stored record is segment 3, the solid batch's k = 1, hence layer 10 + 1 =
			// 11. Its vertices follow the three of segment 2, hence a vertex start of 3.
			EXPECT_EQ(at<std::int16_t>(records, 49 + 41, big), 11) << "layer at its odd offset";
			EXPECT_EQ(at<std::uint16_t>(records, 49 + 43, big), 3) << "vertex start";

			// Position 0 is now the solid batch and must get palette entry 1, the stone; position
			// 1 gets entry 0, the glass.
			Bytes full = completed(archive, {1, 0});
			boost::intrusive_ptr<CBatchMesh> back = new CBatchMesh();
			ASSERT_TRUE(load(*back, full));
			ASSERT_EQ(back->getMeshBufferCount(), 2u);
			EXPECT_EQ(back->getMaterial(0), palette[1]) << "built from the batch's own index";
			EXPECT_EQ(back->getMaterial(1), palette[0]);
			for (std::uint32_t b = 0; b < 2; ++b)
			{
				EXPECT_EQ(back->getBatches()[b].FirstSegment, mesh->getBatches()[b].FirstSegment);
				EXPECT_EQ(back->getBatches()[b].EndSegment, mesh->getBatches()[b].EndSegment);
				EXPECT_EQ(back->getBatches()[b].StaticSegmentCount, mesh->getBatches()[b].StaticSegmentCount);
				// Vertex 4 and index 5 exist in both batches, as the smaller one has six of each.
				// Since x is the batch number, swapped buffers would show here.
				EXPECT_EQ(batchtest::xOf(*back->getMeshBuffer(b), 4), batchtest::xOf(*mesh->getMeshBuffer(b), 4));
				EXPECT_EQ(batchtest::indexOf(*back->getMeshBuffer(b), 5), batchtest::indexOf(*mesh->getMeshBuffer(b), 5));
				const auto* map = back->getMaterialVertexAttributeMap(b)->get(0, 0).get();
				const auto* original = mesh->getMaterialVertexAttributeMap(b)->get(0, 0).get();
				ASSERT_TRUE(map && original);
				EXPECT_EQ(std::memcmp(map->getTable(), original->getTable(), video::EVA_COUNT), 0);
			}
			// Records are stored batch by batch, beginning with segment 2, yet the loaded mesh
			// must have them placed by id.
			for (std::uint32_t id = 0; id < 5; ++id)
			{
				const CBatchMesh::SSegment& a = *mesh->getSegmentById(id);
				const CBatchMesh::SSegment& b = *back->getSegmentById(id);
				EXPECT_EQ(back->getSegmentAt(id)->Id, id) << "every record at its id";
				EXPECT_EQ(b.IndexStart, a.IndexStart);
				EXPECT_EQ(b.VertexEnd, a.VertexEnd);
				EXPECT_EQ(b.RenderingLayer, a.RenderingLayer);
				EXPECT_EQ(b.Enabled, a.Enabled);
				EXPECT_EQ(b.Box->MaxEdge, a.Box->MaxEdge);
				EXPECT_TRUE(b.OwnsBox);
			}
			EXPECT_EQ(back->getStaticBoundingBox().MaxEdge, mesh->getStaticBoundingBox().MaxEdge);
		}
}

// Overwrites the box in the header and expects the loaded mesh to report the one that fits its
// vertices. These span 0 to 1 in x and 0 to 2 in y and z, far from the stored -50 to 50.
TEST_F(ContainerTest, ALoadedMeshRecomputesItsStaticBoxFromTheSegmentsRead)
{
	auto mesh = sortedMesh();
	const core::aabbox3d<float> expected = mesh->getBoundingBox();
	for (int endian : {0, 1})
	{
		SCOPED_TRACE(endian);
		Bytes archive = saved(*mesh, endian, false);
		Members members = containerMembers(archive);
		// A stored box that disagrees with the geometry: the loader must not trust it.
		Bytes& header = members[0].second;
		// The box is six floats from byte 4 on, the minimum corner first. For i = 3, the maximum
		// x, bytes 16 to 19 are replaced, reversed when the container is big-endian.
		for (int i = 0; i < 6; ++i)
		{
			const float wrong = i < 3 ? -50.0f : 50.0f;
			std::uint8_t raw[4];
			std::memcpy(raw, &wrong, 4);
			for (int k = 0; k < 4; ++k)
				header[4 + 4 * i + k] = raw[endian == 1 ? 3 - k : k];
		}
		// Building the zip anew keeps its sizes and checksums in step with the changed header, so
		// only the box is wrong.
		Bytes full = completed(containerArchive(members), {1, 0});
		boost::intrusive_ptr<CBatchMesh> back = new CBatchMesh();
		ASSERT_TRUE(load(*back, full));
		EXPECT_EQ(back->getStaticBoundingBox().MinEdge, expected.MinEdge);
		EXPECT_EQ(back->getStaticBoundingBox().MaxEdge, expected.MaxEdge);
		EXPECT_EQ(back->getBoundingBox().MinEdge, expected.MinEdge);
		EXPECT_EQ(back->getBoundingBox().MaxEdge, expected.MaxEdge);
	}
}

// Checks the offset table against positions worked out by hand. An entry is two 32-bit offsets
// into batch_data.bin, vertices then indices, and entries follow the stored order of the segments.
TEST_F(ContainerTest, StreamingOffsetsPointAtEachSegmentsVerticesAndIndices)
{
	auto mesh = sortedMesh();
	Bytes archive = saved(*mesh, 1, true);
	Members members = containerMembers(archive);
	const Bytes& offsets = members[2].second;
	const Bytes& data = members[5].second;
	ASSERT_EQ(offsets.size(), 5u * 8);
	// Batch 0's record starts at 0: vertex data after 1 + 4 + 12 + 24 + 4 bytes, 9 vertices of 12.
	const std::uint32_t v0 = 45, i0 = 45 + 9 * 12 + 24;
	// The mesh was saved big-endian, yet the table is read as little-endian, while the float from
	// the data member below is read as big-endian.
	EXPECT_EQ(at<std::uint32_t>(offsets, 0, false), v0) << "always little-endian";
	EXPECT_EQ(at<std::uint32_t>(offsets, 4, false), i0);
	// Segment 1 starts three vertices and three indices later: 45 + 36 = 81 and 177 + 6 = 183.
	EXPECT_EQ(at<std::uint32_t>(offsets, 8, false), v0 + 3 * 12);
	EXPECT_EQ(at<std::uint32_t>(offsets, 12, false), i0 + 3 * 2);
	EXPECT_EQ(at<float>(data, v0 + 3 * 12 + 4, true), 1.0f) << "segment 1's first vertex, y = its position";
	// The second batch's record begins after nine 2-byte indices, at 177 + 18 = 195. Its first
	// segment is entry 3, at byte 24 of the table: vertices at 195 + 45 = 240, and indices at 240
	// + 72 + 24 = 336.
	const std::uint32_t r1 = i0 + 9 * 2;
	EXPECT_EQ(at<std::uint32_t>(offsets, 24, false), r1 + 45);
	EXPECT_EQ(at<std::uint32_t>(offsets, 28, false), r1 + 45 + 6 * 12 + 24);
}

TEST_F(ContainerTest, AMeshWithoutBatchesSavesEmptyMembersAndLoadsEmpty)
{
	boost::intrusive_ptr<CBatchMesh> empty = new CBatchMesh();
	Bytes archive = saved(*empty, 0, true);
	Members members = containerMembers(archive);
	ASSERT_EQ(members.size(), 6u);
	// Starts at 1 because the header keeps its bytes even without batches; the other members must
	// be present but empty.
	for (std::size_t m = 1; m < members.size(); ++m)
		EXPECT_TRUE(members[m].second.empty()) << members[m].first;
	EXPECT_EQ(at<std::uint32_t>(members[0].second, 32, false), 0u);
	TempDir dir;
	// The container goes to disk so that Python can test it as a zip, independently of this
	// library's own reader.
	ASSERT_TRUE(ZipFixture::writeFile(dir.file("empty.bdae"), std::string(archive.begin(), archive.end())));
	ASSERT_TRUE(haveTools({"python3"}));
	EXPECT_TRUE(ZipFixture::pythonTestPasses(dir.file("empty.bdae")));
	Bytes full = completed(archive, {});
	boost::intrusive_ptr<CBatchMesh> back = new CBatchMesh();
	ASSERT_TRUE(load(*back, full));
	EXPECT_EQ(back->getMeshBufferCount(), 0u);
	EXPECT_EQ(back->getSegmentCount(), 0u);
}

TEST_F(ContainerTest, InconsistentContainersAreRefusedNamingTheMember)
{
	auto mesh = sortedMesh();
	Bytes archive = saved(*mesh, 0, false);
	// Unpacks the intact archive anew on each call, so the cases don't affect one another. A name
	// that matches no member would leave the container unchanged.
	auto variant = [&](const char* name, const std::function<void(Bytes&)>& change, bool withMaterials = true) {
		Members members = containerMembers(archive);
		if (withMaterials)
			members.emplace_back("materials.bdae", Bytes{1, 0});
		for (auto& m : members)
			if (m.first == name)
				change(m.second);
		return containerArchive(members);
	};
	// The member is the name the log must contain, which need not be the member that was changed.
	// Raising the segment count in the header from 5 to 6 must be reported against
	// segments_table.bin, which still fits five. Setting the first record's position from 2 to 4
	// makes it collide with another record, and 100 bytes hold two records of 49 with 2 left over.
	struct Case
	{
		const char* member;
		Bytes bytes;
	} cases[] = {
		{"materials.bdae", variant("header.bin", [](Bytes&) {}, false)},
		{"segments_table.bin", variant("header.bin", [](Bytes& b) { b[36] = 6; })},
		{"header.bin", variant("header.bin", [](Bytes& b) { b.pop_back(); })},
		{"segments_info.bin", variant("segments_info.bin", [](Bytes& b) { b[0] = 4; })},
		{"segments_info.bin", variant("segments_info.bin", [](Bytes& b) { b.resize(100); })},
		{"batch_info.bin", variant("batch_info.bin", [](Bytes& b) { b[0] = 'X'; })},
		{"batch_data.bin", variant("batch_data.bin", [](Bytes& b) { b.resize(b.size() / 2); })},
		{"segments_table.bin", variant("segments_table.bin", [](Bytes& b) { b[0] = 9; })},
	};
	for (Case& c : cases)
	{
		SCOPED_TRACE(c.member);
		LogCapture log;
		boost::intrusive_ptr<CBatchMesh> back = new CBatchMesh();
		EXPECT_FALSE(load(*back, c.bytes));
		EXPECT_TRUE(log.contains(c.member)) << log.text();
		// A refused load must leave the mesh empty, even where the fault lies in a member other
		// than the header.
		EXPECT_EQ(back->getMeshBufferCount(), 0u);
		EXPECT_EQ(back->getSegmentCount(), 0u);
	}
}

} // namespace container_test
