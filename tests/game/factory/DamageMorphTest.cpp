/*
 * Builds tiny models in memory, loads them through the game factory and checks what the factory
 * changes: damage morphs with clamped weights, and car bodies whose second vertex stream gets a
 * buffer of its own. A test describes geometry with triangle or interleaved, open writes it to the
 * temporary folder and opens a database on it, and morph or streamsOf then constructs the object
 * to inspect. The fixture's database and mesh members are shared by these helpers, so open has to
 * come before streamsOf, and a later call replaces what an earlier one held.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Utils/CDamageMorphingMesh.h"
#include "Utils/CGameFactory.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace
{
using lumora::collada::CColladaDatabase;

// Puts one vertex on each axis at distance `offset`, so 2 gives (2,0,0), (0,2,0) and (0,0,2).
// Different offsets keep a morph's base and targets apart while their vertex counts match.
ColladaWriter::SMesh triangle(float offset)
{
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats({offset, 0, 0, 0, offset, 0, 0, 0, offset}), 9});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2};
	part.LastVertex = 2;
	mesh.Parts = {part};
	return mesh;
}

//! Four vertices of `stride` bytes: a position, then a second stream of `components` floats at
//! `offset`, every byte numbered so that a copy from the wrong place shows.
ColladaWriter::SMesh interleaved(std::uint32_t stride, std::uint32_t offset, std::uint32_t components)
{
	ColladaWriter::SMesh mesh;
	mesh.Interleaved = true;
	mesh.VertexCount = 4;
	mesh.Stride = stride;
	// The largest stride used here is 32, which makes 4 * 32 = 128 bytes, so the numbers run from
	// 0 to 127 without wrapping and no value occurs twice.
	for (std::uint32_t i = 0; i < 4 * stride; ++i)
		mesh.VertexBytes += static_cast<char>(i);
	mesh.Streams = {{0, lumora::video::EVAVT_FLOAT, 3, false, {}}, {offset, lumora::video::EVAVT_FLOAT, components, false, {}}};
	ColladaWriter::SPart part;
	// Two triangles sharing the edge 1-2 use all four vertices, which is why LastVertex is 3.
	part.Indices = {0, 1, 2, 2, 1, 3};
	part.LastVertex = 3;
	// Ties the texture coordinates to entry 1 of Streams, the one placed at `offset`; the position
	// is entry 0.
	part.Streams[lumora::video::EVA_TEXCOORD0] = 1;
	mesh.Parts = {part};
	return mesh;
}

struct GameGeometry : ::testing::Test
{
	GameGeometry() : device(new ColladaDevice(dir)) {}
	~GameGeometry() override
	{
		// Members are destroyed only after this body has run, so the database is released by hand
		// to go before the device is dropped.
		database.reset();
		device->drop();
	}
	lumora::video::IVideoDriver* driver() { return device->getVideoDriver(); }
	void open(const std::string& file, const std::string& bytes)
	{
		// ASSERT_TRUE can only be used in a function returning void, so open reports failure
		// through the test and hands nothing back.
		ASSERT_TRUE(dir.write(file, bytes));
		database = std::make_unique<CColladaDatabase>(file.c_str(), CGameFactory::getInstance());
	}
	//! A morph of "base" to the targets, built by the game factory.
	boost::intrusive_ptr<CDamageMorphingMesh> morph(std::vector<std::uint32_t> targets)
	{
		open("car_morph.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.addGeometry("base", triangle(1));
			c.addGeometry("t1", triangle(2));
			c.addGeometry("t2", triangle(3));
			c.addMorph({"dent", "#base", targets, std::vector<float>(targets.size(), 0.0f)});
		}));
		const auto mesh = database->constructController(driver(), "dent", nullptr);
		// The cast gives null when the controller is of another type, so a caller's ASSERT_TRUE on
		// the result also proves which class was built. The returned pointer holds its own
		// reference and outlives the local `mesh`.
		return boost::intrusive_ptr<CDamageMorphingMesh>(dynamic_cast<CDamageMorphingMesh*>(mesh.get()));
	}
	lumora::video::CVertexStreams* streamsOf(const char* geometry)
	{
		// Storing the mesh in the fixture keeps the returned raw stream pointer usable. The next
		// call replaces the mesh, so finish with one result before asking for another.
		mesh = database->constructGeometry(driver(), geometry);
		const auto buffer = mesh && mesh->getMeshBufferCount() > 0 ? mesh->getMeshBuffer(0) : nullptr;
		return buffer ? buffer->getVertexStreams().get() : nullptr;
	}

	TempDir dir;
	ColladaDevice* device;
	std::unique_ptr<CColladaDatabase> database;
	boost::intrusive_ptr<lumora::collada::IMesh> mesh;
};
} // namespace

TEST_F(GameGeometry, DamageWeightsClampAtOneAndOnlyChangesMarkTheMeshForReMorphing)
{
	const auto dent = morph({1, 2});
	ASSERT_TRUE(dent) << "the game factory builds damage morphs";
	EXPECT_TRUE(dent->changed);
	EXPECT_EQ(dent->getDamageMorphWeight1(), 0.0f);
	// Two steps of 0.7 would add up to 1.4; the stored weight stops at 1.
	dent->addDamageMorphWeight1(0.7f);
	dent->addDamageMorphWeight1(0.7f);
	EXPECT_EQ(dent->getDamageMorphWeight1(), 1.0f);

	// A newly built mesh is already marked as changed, so both marks are cleared first. Setting
	// 1.0 again and adding 0.5, which clamps from 1.5 back to 1.0, must then leave them clear.
	dent->changed = false;
	dent->setDirtyMask(0);
	dent->setDamageMorphWeight1(1.0f);
	dent->addDamageMorphWeight1(0.5f); // clamps to the weight it has
	EXPECT_FALSE(dent->changed) << "no change";
	EXPECT_EQ(dent->getDirtyMask(), 0u);
	// A real change sets both marks: the flag, and all 32 bits of the dirty mask.
	dent->setDamageMorphWeight2(-0.25f);
	EXPECT_EQ(dent->getDamageMorphWeight2(), -0.25f) << "no lower clamp";
	EXPECT_TRUE(dent->changed);
	EXPECT_EQ(dent->getDirtyMask(), 0xFFFFFFFFu);
	// Weight 2 is found at index 2 of the target list, not index 1.
	EXPECT_EQ(dent->getTargets()[2].Weight, -0.25f) << "the base's own list holds the weights";
}

TEST_F(GameGeometry, ASecondWeightOnAOneTargetMeshDoesNothing)
{
	const auto dent = morph({1});
	ASSERT_TRUE(dent);
	dent->changed = false;
	dent->setDirtyMask(0);
	// Setting and adding are both ignored when there is no second target: the getter still reads 0
	// and neither mark is raised, so no morph is redone for nothing.
	dent->setDamageMorphWeight2(0.5f);
	dent->addDamageMorphWeight2(0.5f);
	EXPECT_EQ(dent->getDamageMorphWeight2(), 0.0f);
	EXPECT_FALSE(dent->changed);
	EXPECT_EQ(dent->getDirtyMask(), 0u);
}

TEST_F(GameGeometry, ACarBodysSecondStreamMovesTightlyPackedIntoABufferOfItsOwn)
{
	struct SCase
	{
		std::uint32_t Stride, Offset, Components;
	};
	// The first two cases fill the stride exactly (12 + 8 = 20, 12 + 12 = 24). The third has 4
	// unused bytes before its second element and 8 after it, so a copy that assumes tight packing
	// in the source fails.
	for (const SCase c : {SCase{20, 12, 2}, SCase{24, 12, 3}, SCase{32, 16, 2}})
	{
		SCOPED_TRACE(c.Components * 4);
		const ColladaWriter::SMesh source = interleaved(c.Stride, c.Offset, c.Components);
		open("car_taxi.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& w) {
			w.addGeometry("car_body-mesh", source);
			w.addGeometry("car_door-mesh", source);
		}));
		lumora::video::CVertexStreams* body = streamsOf("car_body-mesh");
		ASSERT_NE(body, nullptr);
		ASSERT_EQ(body->getStreamCount(), 2);
		const lumora::video::SVertexStream& positions = body->begin()[0];
		const lumora::video::SVertexStream& second = body->begin()[1];
		const std::uint32_t element = c.Components * 4;
		ASSERT_TRUE(second.Buffer);
		EXPECT_NE(second.Buffer, positions.Buffer);
		EXPECT_EQ(second.Offset, 0u);
		EXPECT_EQ(second.Stride, element);
		EXPECT_EQ(second.ComponentCount, c.Components);
		ASSERT_EQ(second.Buffer->getSize(), 4 * element) << "sized by the real element";
		const auto* packed = static_cast<const std::uint8_t*>(second.Buffer->getData());
		// Vertex v is packed at v * element and comes from v * Stride + Offset. In the third case
		// vertex 2 is bytes 16 to 23 of the new buffer and bytes 80 to 87 of the source.
		for (std::uint32_t v = 0; v < 4; ++v)
			EXPECT_EQ(std::memcmp(packed + v * element, source.VertexBytes.data() + v * c.Stride + c.Offset, element), 0)
				<< "vertex " << v;
		EXPECT_EQ(positions.Stride, c.Stride) << "the first stream stays";

		// The door has the same geometry under another name, so only the name can explain a
		// different result. This call replaces the body's mesh, which is why the body's streams
		// are checked first.
		lumora::video::CVertexStreams* door = streamsOf("car_door-mesh");
		ASSERT_NE(door, nullptr);
		EXPECT_EQ(door->begin()[1].Buffer, door->begin()[0].Buffer) << "not a car body";
		// The next case writes the same file name, and open creates the new database before its
		// assignment frees the old one. Releasing here keeps the two from overlapping.
		database.reset();
		mesh = nullptr;
	}
}

TEST_F(GameGeometry, ACarBodyWithOneStreamOrAStreamPastItsBufferIsLeftAsBuilt)
{
	open("car_taxi.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& w) {
		w.addGeometry("car_body-single", triangle(1));
	}));
	lumora::video::CVertexStreams* single = streamsOf("car_body-single");
	ASSERT_NE(single, nullptr);
	EXPECT_EQ(single->getStreamCount(), 1);

	// Three floats at 16 in a stride of 20: the last vertex's element ends past the buffer.
	open("car_van.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& w) {
		// Vertex 3 starts at 60, so its second element would run from 76 to 88, while the buffer
		// has only 4 * 20 = 80 bytes.
		w.addGeometry("car_body-past", interleaved(20, 16, 3));
	}));
	lumora::video::CVertexStreams* past = streamsOf("car_body-past");
	if (past == nullptr)
		return; // the loader refuses such a part before the factory sees it
	ASSERT_EQ(past->getStreamCount(), 2);
	EXPECT_EQ(past->begin()[1].Buffer, past->begin()[0].Buffer) << "left as built";
	EXPECT_EQ(past->begin()[1].Offset, 16u);
}

TEST_F(GameGeometry, ACarBodyBuiltStreamByStreamKeepsItsPackedBuffersWithoutAComplaint)
{
	// The sample cars' form: positions and texture coordinates each from a source of their own, so
	// the stream set counts no vertices and the second stream is already packed alone.
	ColladaWriter::SMesh body = triangle(1);
	// Six floats at two per vertex make three vertices of 8 bytes, hence the 24-byte buffer
	// expected below.
	body.Sources.push_back({lumora::video::EVAVT_FLOAT, 2, ColladaWriter::floats({0, 0, 1, 0, 0, 1}), 6});
	body.Parts[0].Streams[lumora::video::EVA_TEXCOORD0] = 1;
	// The capture has to exist before the file is opened, so that warnings from loading and from
	// building the mesh both count.
	LogCapture log(lumora::ELL_WARNING);
	open("car_van.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& w) { w.addGeometry("car_body-sources", body); }));
	lumora::video::CVertexStreams* streams = streamsOf("car_body-sources");
	ASSERT_NE(streams, nullptr);
	ASSERT_EQ(streams->getStreamCount(), 2);
	const lumora::video::SVertexStream& second = streams->begin()[1];
	ASSERT_TRUE(second.Buffer);
	EXPECT_NE(second.Buffer, streams->begin()[0].Buffer);
	EXPECT_EQ(second.Offset, 0u);
	EXPECT_EQ(second.getStep(), 8u);
	EXPECT_EQ(second.Buffer->getSize(), 3u * 8u);
	EXPECT_EQ(log.text(), "");
}
