/*
 * Exercises the blending of a morphing mesh: a base triangle and two targets are written to a
 * container, loaded as a controller, given a material and prepared for rendering. The tests read
 * positions and normals back from mesh buffer 0, so a prepare call has to come first. They cover
 * the normalized and relative methods, the dirty mask of a persistent output, temporary process
 * buffers that are fetched for drawing and then released, and records naming meshes that do not
 * exist.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_collada/SkinTestSupport.h"

namespace morphingmeshtest
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CMorphingMesh;
using lumora::collada::EPBS_DRAWING;
using lumora::collada::EPBS_REGISTRATION;
using lumora::core::vector3d;
using skintest::expectNear;

//! Three vertices at the given x, y, z offsets, with normals along z scaled by the offset.
ColladaWriter::SMesh triangle(float offset)
{
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3,
							ColladaWriter::floats({offset, 0, 0, 0, offset, 0, 0, 0, offset}), 9});
	// These normals have the length of the offset instead of 1, so a blend shows in their Z.
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3,
							ColladaWriter::floats({0, 0, offset, 0, 0, offset, 0, 0, offset}), 9});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2};
	part.LastVertex = 2;
	part.Streams[5] = 1;
	mesh.Parts = {part};
	return mesh;
}

struct MorphingMeshTest : ::testing::Test
{
	MorphingMeshTest() : device(new ColladaDevice(dir)) {}
	~MorphingMeshTest() override
	{
		// The mesh goes before its database, and both go before the device.
		mesh.reset();
		database.reset();
		device->drop();
	}

	//! A morph over base "base" (offset 1) with targets t1 (offset 2) and t2 (offset 1000000).
	void build(const char* file, std::int32_t method, std::vector<float> weights, bool temporary,
			   std::vector<std::uint32_t> targets = {1, 2}, const char* baseUrl = "#base")
	{
		ASSERT_TRUE(dir.write(file, writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.addGeometry("base", triangle(1));
			c.addGeometry("t1", triangle(2));
			c.addGeometry("t2", triangle(1000000));
			// Targets are indices into the geometries in the order added: 0 is base, 1 is t1, 2 is
			// t2, and 7 names none.
			ColladaWriter::SMorph morph{"morph", baseUrl, targets, weights};
			morph.Method = method;
			c.addMorph(morph);
		})));
		database = std::make_unique<CColladaDatabase>(file, &CColladaDatabase::DefaultFactory);
		const boost::intrusive_ptr<lumora::collada::IMesh> built = database->constructController(&driver, "morph", nullptr);
		// When no controller was built, the cast of null gives null, mesh is left empty and
		// build() returns; callers check mesh before using it.
		mesh = dynamic_cast<CMorphingMesh*>(built.get());
		if (!mesh)
			return;
		mesh->setMaterial(0, skintest::material(driver, "morphed", skintest::kPosition | skintest::kNormal, {}), nullptr);
		mesh->init(&driver, temporary);
	}

	//! Vertex v's position and normal in the output buffer.
	vector3d<float> position(std::uint32_t v) const { return output(lumora::video::EVA_POSITION, v); }
	vector3d<float> normal(std::uint32_t v) const { return output(lumora::video::EVA_NORMAL, v); }
	vector3d<float> output(lumora::video::E_VERTEX_ATTRIBUTE attribute, std::uint32_t v) const
	{
		return skintest::vertexOf(*mesh->getMeshBuffer(0)->getVertexStreams()->getStream(attribute), v);
	}

	TempDir dir;
	ColladaDevice* device;
	RecordingDriver driver;
	std::unique_ptr<CColladaDatabase> database;
	boost::intrusive_ptr<CMorphingMesh> mesh;
};

TEST_F(MorphingMeshTest, RelativeWithAllWeightsZeroGivesTheBase)
{
	build("relative.bdae", 1, {0, 0}, false);
	ASSERT_TRUE(mesh);
	// Bit 0 stands for buffer 0's kept process buffer; a temporary build leaves the mask at 0.
	EXPECT_EQ(mesh->getProcessBufferMask(), 1u);
	mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, &driver, 0);
	expectNear(position(0), {1, 0, 0}, "position");
	expectNear(normal(2), {0, 0, 1}, "normal");
}

TEST_F(MorphingMeshTest, WeightsBlendAsTheMethodSays)
{
	struct SCase
	{
		const char* name;
		std::int32_t method;
		std::vector<float> weights;
		float x; // of vertex 0
	};
	// Vertex 0 has x = 1 in the base, 2 in t1 and 1000000 in t2. Normalized gives the base the
	// weight 1 minus the sum, so half of t1 is 0.5 * 1 + 0.5 * 2 = 1.5. Relative keeps the base
	// whole: 1 + 0.5 * 2 = 2.
	const SCase cases[] = {
		{"normalized, one target of weight 1: that target", 0, {1, 0}, 2},
		{"normalized, half a target: halfway", 0, {0.5f, 0}, 1.5f},
		{"relative, half a target: base plus half", 1, {0.5f, 0}, 2},
		// The base's weight, -0.0000005, is too small to come first: t1 is copied, then the tiny
		// weight still adds 0.5 of t2's million.
		{"normalized, a weight of 0.0000005 is added but not chosen first", 0, {1, 0.0000005f}, 2.5f},
	};
	int n = 0;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string file = "case" + std::to_string(n++) + ".bdae";
		build(file.c_str(), c.method, c.weights, false);
		ASSERT_TRUE(mesh);
		mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, &driver, 0);
		EXPECT_NEAR(position(0).X, c.x, 1e-3f);
		EXPECT_NEAR(normal(0).Z, c.x, 1e-3f) << "normals blend like positions";
	}
}

TEST_F(MorphingMeshTest, APersistentOutputChangesOnlyWithTheDirtyMask)
{
	build("dirty.bdae", 1, {0, 0}, false);
	ASSERT_TRUE(mesh);
	mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, &driver, 0);
	// Preparing has cleared the bit of buffer 0; until it is set again the output is reused as it
	// stands.
	EXPECT_EQ(mesh->getDirtyMask() & 1u, 0u);
	// Entry 0 is the base, so entry 1 is t1: the 3 expected at the end is 1 + 1 * 2, where t2
	// would give 1000001.
	mesh->getTargets()[1].Weight = 1;
	mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, &driver, 0);
	expectNear(position(0), {1, 0, 0}, "unchanged without the mask");
	mesh->setDirtyMask(0xFFFFFFFFu);
	mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, &driver, 0);
	expectNear(position(0), {3, 0, 0}, "base plus target");
}

TEST_F(MorphingMeshTest, PersistentAndTemporaryProcessBuffersGiveTheSameVertices)
{
	build("persistent.bdae", 0, {0.25f, 0}, false);
	ASSERT_TRUE(mesh);
	mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, &driver, 0);
	// Copied now, since the next build() replaces the mesh they are read from.
	const vector3d<float> kept[2] = {position(1), normal(1)};
	build("temporary.bdae", 0, {0.25f, 0}, true);
	ASSERT_TRUE(mesh);
	EXPECT_EQ(mesh->getProcessBufferMask(), 0u);
	driver.Calls.clear();
	ASSERT_EQ(mesh->onPrepareBufferForRendering(EPBS_DRAWING, &driver, 0), 4u);
	// Read before the release, while the buffer fetched for this draw is still held.
	expectNear(position(1), kept[0], "position");
	expectNear(normal(1), kept[1], "normal");
	mesh->releaseProcessBuffer(&driver, 0);
	EXPECT_EQ(driver.Calls, (std::vector<std::string>{"getProcessBuffer 0 0 3 20001", "releaseProcessBuffer 0 0 20001"}));
	EXPECT_EQ(mesh->getProcessBufferMask(), 0u);
}

TEST_F(MorphingMeshTest, BadRecordsAreLoggedAndNeverReadOutOfRange)
{
	LogCapture log;
	// Index 7 is dropped together with its weight, leaving 1 + 1 * 2 = 3.
	build("range.bdae", 1, {1, 1}, false, {1, 7});
	ASSERT_TRUE(mesh) << "a target index beyond the geometries is left out";
	EXPECT_TRUE(log.contains("target 1 names no geometry"));
	mesh->onPrepareBufferForRendering(EPBS_REGISTRATION, &driver, 0);
	expectNear(position(0), {3, 0, 0}, "base plus the one good target");

	build("nobase.bdae", 1, {1, 1}, false, {1, 2}, "#nothing");
	EXPECT_FALSE(mesh) << "a morph without a base is not built";
	EXPECT_TRUE(log.contains("Morph without a base mesh"));
}

} // namespace morphingmeshtest
