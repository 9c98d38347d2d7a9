/*
 * Tests scene nodes that run particle systems built from container records. emitter() fills a
 * record with telling values, ParticleNodes::build() writes and loads a scene with one node per
 * emitter, and collect() gathers the particle nodes in scene order, so that node i belongs to
 * emitter i. The tests read the bound parameters by name, and check render meshes and index
 * buffers, the clock, bounding boxes, forces, drawing and animation tracks. A node's first
 * onAnimate() call starts its clock without making particles, so tests that need particles call it
 * twice.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/collada/CAnimationBlock.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CForceSceneNode.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "particlesystem/include/IParticleSystem.h"
#include "particlesystem/include/PSManager.h"

namespace particlenodetest
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CParticleSystemSceneNode;
using lumora::collada::CRootSceneNode;
using Emitter = ColladaWriter::SShapeEmitter;

//! A billboard emitter with every particle word set apart, so a value read from the wrong word shows.
Emitter emitter(const char* id, std::int32_t type = 0, std::int32_t direction = 1, std::int32_t spinAxisType = 1)
{
	Emitter e;
	e.Id = id;
	// Words are addressed by byte offset in the record; offset 8 holds the emitter type.
	e.setInt(8, type);
	e.Sizes = {2.0f, 3.0f, 4.0f};
	e.setInt(24, 50);
	// Each word gets its offset divided by 8, from 4 at offset 32 to 8.5 at 68, so a test can work
	// out the value it expects from the offset alone. Offset 36 is left as the writer has it.
	for (std::uint32_t offset = 32; offset <= 68; offset += 4)
		if (offset != 36)
			e.setFloat(offset, static_cast<float>(offset) / 8.0f);
	e.setInt(72, direction);
	// Three components of the vector followed by its variation; SpinAxis is laid out alike.
	e.Direction = {0.0f, 0.6f, 0.8f, 0.25f};
	e.setInt(80, 0);
	for (std::uint32_t offset = 92; offset <= 132; offset += 4)
		e.setFloat(offset, static_cast<float>(offset) / 16.0f);
	// Offset 100 holds an integer, so this has to follow the loop, which has just put a float
	// there.
	e.setInt(100, 2);
	e.setInt(136, spinAxisType);
	e.SpinAxis = {1.0f, 0.0f, 0.0f, 0.5f};
	return e;
}

void collect(lumora::scene::ISceneNode* at, std::vector<CParticleSystemSceneNode*>& found)
{
	// Visits a node before its children, and siblings in order, which is what ties the result to
	// the order of the emitters. The type code makes the cast valid.
	if (at->getType() == CParticleSystemSceneNode::TypeCode)
		found.push_back(static_cast<CParticleSystemSceneNode*>(at));
	for (lumora::scene::ISceneNode* child : at->getChildren())
		collect(child, found);
}

// Looks a parameter up by name and type. If it is not found the test fails, but a default T is
// returned instead of reading through null, so the remaining checks still run.
template <class T>
T value(CParticleSystemSceneNode& node, const char* name)
{
	const T* stored = node.getParticleSystem()->getParameter<T>(name);
	EXPECT_NE(stored, nullptr) << name;
	return stored != nullptr ? *stored : T{};
}

//! A domain size the model starts with, for the sizes an emitter type does not bind.
float unbound(const char* name)
{
	lumora::ps::IParticleSystem* fresh = lumora::ps::PSManager::createBillboardParticleSystem();
	const float kept = *fresh->getParameter<float>(name);
	delete fresh;
	return kept;
}

struct ParticleNodes : ::testing::Test
{
	ParticleNodes() : device(new ColladaDevice(dir)) {}
	~ParticleNodes() override
	{
		// The nodes go before the device they were built on. A test that drops root itself sets it
		// to null, so that it is not dropped twice.
		if (root != nullptr)
			root->drop();
		device->drop();
	}
	//! One scene node per emitter, each instancing it (with the forces given to all).
	std::vector<CParticleSystemSceneNode*> build(const std::vector<Emitter>& emitters,
												 const std::vector<ColladaWriter::SForce>& forces = {},
												 const std::vector<std::string>& references = {})
	{
		// EXPECT is used because ASSERT needs a function returning void; when no scene is
		// constructed the result is an empty list, which the callers' size checks catch.
		EXPECT_TRUE(dir.write("ps.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			std::vector<ColladaWriter::SNode> nodes;
			c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
			c.addMaterial({"m", 0, "", "#fx", {}});
			for (const Emitter& e : emitters)
			{
				c.addShapeEmitter(e);
				ColladaWriter::SNode n;
				n.Uid = n.Name = "at-" + e.Id;
				nodes.push_back(n);
				// Binds material 0, the one record "m". references names the nodes that hold
				// forces, such as "#holder-gravity" for a force called gravity.
				c.addEmitterInstance({n.Uid, "#" + e.Id, {{"", "", 0}}, 0, references});
			}
			for (const ColladaWriter::SForce& force : forces)
			{
				c.addForce(force);
				ColladaWriter::SNode holder;
				holder.Uid = holder.Name = "holder-" + force.Id;
				nodes.push_back(holder);
				c.addForceInstance(holder.Uid, "#" + force.Id);
			}
			c.addVisualScene("world", nodes);
			c.addSceneInstance("#world");
		})));
		// The database ends with this function, while the scene lives on in root until the test or
		// the fixture drops it.
		CColladaDatabase database("ps.bdae", &CColladaDatabase::DefaultFactory);
		root = database.constructScene(device->getVideoDriver());
		std::vector<CParticleSystemSceneNode*> found;
		if (root != nullptr)
			collect(root, found);
		return found;
	}

	TempDir dir;
	ColladaDevice* device;
	CRootSceneNode* root = nullptr;
};

TEST_F(ParticleNodes, EveryRecordWordReachesItsParameterByKind)
{
	struct SCase
	{
		std::int32_t Type, Direction, SpinAxisType;
		float RadiusLength, Width, Height;
		lumora::core::vector3d<float> Dir;
		float DirVariation;
		lumora::core::vector3d<float> Axis;
		float AxisVariation;
	};
	const lumora::core::vector3d<float> none(0, 0, 0), given(0, 0.6f, 0.8f);
	const float r = unbound("RadiusLength"), w = unbound("Width"), h = unbound("Height");
	// The record's sizes are 2, 3, 4. Type 0 takes all three; type 1 takes the first as
	// RadiusLength; type 2 takes the first and puts the second into Height; type 5 takes none.
	// Direction 1 binds the vector and its variation 0.25; direction 2 binds no vector but takes
	// the array's second number, 0.6, as variation; 0 and 3 bind nothing. Spin axis type 0 leaves
	// axis and variation at zero.
	const SCase cases[] = {{0, 0, 0, 2, 3, 4, none, 0, none, 0},
						   {1, 1, 1, 2, w, h, given, 0.25f, {1, 0, 0}, 0.5f},
						   {2, 2, 0, 2, w, 3, none, 0.6f, none, 0},
						   {5, 3, 1, r, w, h, none, 0, {1, 0, 0}, 0.5f}};
	std::vector<Emitter> emitters;
	for (const SCase& c : cases)
		emitters.push_back(emitter(("e" + std::to_string(emitters.size())).c_str(), c.Type, c.Direction, c.SpinAxisType));
	const std::vector<CParticleSystemSceneNode*> nodes = build(emitters);
	ASSERT_EQ(nodes.size(), std::size(cases));
	for (std::size_t i = 0; i < nodes.size(); ++i)
	{
		SCOPED_TRACE(i);
		CParticleSystemSceneNode& node = *nodes[i];
		ASSERT_NE(node.getParticleSystem(), nullptr);
		const SCase& c = cases[i];
		EXPECT_EQ(value<std::int32_t>(node, "EmitterType"), c.Type);
		EXPECT_EQ(value<float>(node, "RadiusLength"), c.RadiusLength);
		EXPECT_EQ(value<float>(node, "Width"), c.Width);
		EXPECT_EQ(value<float>(node, "Height"), c.Height);
		EXPECT_EQ(value<std::int32_t>(node, "MaxParticles"), 50);
		// Dividing these offsets by 8 or 16 is exact in binary, so EXPECT_EQ needs no tolerance.
		const struct
		{
			const char* Name;
			std::uint32_t Offset;
		} floats[] = {{"BirthRate", 32}, {"Life", 40}, {"LifeVariation", 44}, {"TargetSize", 48},
					  {"SizeVariation", 52}, {"SizeGrowthTime", 56}, {"SizeFadeTime", 60}, {"Speed", 64},
					  {"SpeedVariation", 68}};
		for (const auto& f : floats)
			EXPECT_EQ(value<float>(node, f.Name), static_cast<float>(f.Offset) / 8.0f) << f.Name;
		// Offset 100 is missing here because it is the integer AnimKeyMappingType, checked as 2
		// below.
		const struct
		{
			const char* Name;
			std::uint32_t Offset;
		} anims[] = {{"AnimOffset", 92}, {"AnimOffsetVariation", 96}, {"AnimLength", 104},
					 {"AnimLengthVariation", 108}, {"AnimScaleMultiplier", 112}, {"AnimScaleMultiplierVariation", 116},
					 {"SpinTime", 120}, {"SpinVariation", 124}, {"SpinPhase", 128}, {"SpinPhaseVariation", 132}};
		for (const auto& f : anims)
			EXPECT_EQ(value<float>(node, f.Name), static_cast<float>(f.Offset) / 16.0f) << f.Name;
		EXPECT_EQ(value<std::int32_t>(node, "AnimKeyMappingType"), 2);
		EXPECT_EQ(value<std::int32_t>(node, "SpinAxisType"), c.SpinAxisType);
		EXPECT_EQ(value<lumora::core::vector3d<float>>(node, "Direction"), c.Dir);
		EXPECT_EQ(value<float>(node, "DirectionVariation"), c.DirVariation);
		EXPECT_EQ(value<lumora::core::vector3d<float>>(node, "SpinAxis"), c.Axis);
		EXPECT_EQ(value<float>(node, "SpinAxisVariation"), c.AxisVariation);
	}
}

TEST_F(ParticleNodes, ArraysMissingOrNotNumbersBindNothingWithALogLine)
{
	Emitter missing = emitter("missing");
	missing.Sizes.clear();
	Emitter nan = emitter("nan");
	// The NaN must not reach the system: Direction is expected to read as zeros.
	nan.Direction = {0, 0, std::numeric_limits<float>::quiet_NaN(), 1};
	LogCapture log;
	const std::vector<CParticleSystemSceneNode*> nodes = build({missing, nan});
	ASSERT_EQ(nodes.size(), 2u);
	EXPECT_EQ(value<float>(*nodes[0], "Width"), unbound("Width"));
	EXPECT_EQ(value<lumora::core::vector3d<float>>(*nodes[1], "Direction"), lumora::core::vector3d<float>(0, 0, 0));
	EXPECT_TRUE(log.contains("\"missing\"")) << log.text();
	EXPECT_TRUE(log.contains("\"nan\"")) << log.text();
}

TEST_F(ParticleNodes, BillboardsShareOneIndexBufferFilledForTheLargestMaximumInEitherOrder)
{
	// With the small emitter first, the shared buffer has to grow when the large one arrives; with
	// the large one first, it must not shrink to 50.
	for (const bool largeFirst : {false, true})
	{
		SCOPED_TRACE(largeFirst);
		Emitter small = emitter("small"), large = emitter("large");
		large.setInt(24, 200);
		const std::vector<CParticleSystemSceneNode*> nodes =
			build(largeFirst ? std::vector<Emitter>{large, small} : std::vector<Emitter>{small, large});
		ASSERT_EQ(nodes.size(), 2u);
		EXPECT_EQ(nodes[0]->getIndexBuffer(), nodes[1]->getIndexBuffer());
		EXPECT_EQ(nodes[0]->getIndexBuffer(), CParticleSystemSceneNode::getBillboardIndexBuffer());
		ASSERT_GE(CParticleSystemSceneNode::getBillboardMaxParticles(), 200);
		const auto* indices = static_cast<const std::uint16_t*>(nodes[0]->getIndexBuffer()->getData());
		ASSERT_NE(indices, nullptr);
		// Billboard i uses vertices 4i to 4i + 3 as two triangles, 0 1 2 and 0 2 3. For the 200th,
		// i = 199 and 4 * 199 = 796; its six indices start at 199 * 6 = 1194.
		const std::uint16_t last[6] = {796, 797, 798, 796, 798, 799};
		EXPECT_EQ(std::memcmp(indices + 199 * 6, last, sizeof(last)), 0);
		// Dropped here so that the next pass starts without a shared buffer, and set to null so
		// that the destructor does not drop it again.
		root->drop();
		root = nullptr;
		EXPECT_FALSE(CParticleSystemSceneNode::getBillboardIndexBuffer()) << "gone with the last billboard node";
	}
}

TEST_F(ParticleNodes, ShapeCodesGiveTheirVariantAndMesh)
{
	struct SCase
	{
		std::int32_t Shape;
		bool System, Billboard;
		std::uint32_t Vertices;
	};
	// Codes 1 and 2 give mesh particles of 24 vertices, 3 and 4 billboards of 4, and 5 has no
	// variant: its node exists but holds no particle system.
	const SCase cases[] = {{1, true, false, 24}, {2, true, false, 24}, {3, true, true, 4}, {4, true, true, 4}, {5, false, false, 0}};
	std::vector<Emitter> emitters;
	for (const SCase& c : cases)
	{
		emitters.push_back(emitter(("s" + std::to_string(c.Shape)).c_str()));
		emitters.back().Shape = c.Shape;
	}
	LogCapture log;
	const std::vector<CParticleSystemSceneNode*> nodes = build(emitters);
	ASSERT_EQ(nodes.size(), std::size(cases));
	for (std::size_t i = 0; i < nodes.size(); ++i)
	{
		SCOPED_TRACE(cases[i].Shape);
		EXPECT_EQ(nodes[i]->getParticleSystem() != nullptr, cases[i].System);
		if (nodes[i]->getParticleSystem() == nullptr)
			continue;
		EXPECT_EQ(nodes[i]->isBillboard(), cases[i].Billboard);
		EXPECT_EQ(nodes[i]->getAttributeMask(), cases[i].Billboard ? 0x60003u : 0x20003u);
		// The parameter's value is itself a pointer, so both the lookup and the pointer found are
		// checked.
		const auto* mesh = nodes[i]->getParticleSystem()->getParameter<const lumora::ps::SRenderData*>("RenderMesh");
		ASSERT_NE(mesh, nullptr);
		ASSERT_NE(*mesh, nullptr);
		EXPECT_EQ((*mesh)->Streams->getVertexCount(), cases[i].Vertices);
	}
	EXPECT_TRUE(log.contains("\"s5\"")) << log.text();
	// The last node is the one without a system; updating it must still work and report no
	// particles.
	nodes.back()->onAnimate(1000);
	EXPECT_EQ(nodes.back()->getParticleCount(), 0);
}

TEST_F(ParticleNodes, MeshParticlesRepeatTheTemplateIndicesPerCopy)
{
	Emitter quads = emitter("quads");
	quads.Shape = 2;
	quads.setInt(24, 3);
	const std::vector<CParticleSystemSceneNode*> nodes = build({quads});
	ASSERT_EQ(nodes.size(), 1u);
	const auto& buffer = nodes[0]->getIndexBuffer();
	ASSERT_TRUE(buffer);
	// The template has 36 indices and 24 vertices. Three copies make 108 indices of 2 bytes.
	ASSERT_EQ(buffer->getSize(), 108u * 2);
	const auto* indices = static_cast<const std::uint16_t*>(buffer->getData());
	// The third copy starts at index 2 * 36 = 72 and its vertices at 2 * 24 = 48.
	for (std::uint32_t i = 0; i < 36; ++i)
		EXPECT_EQ(indices[72 + i], indices[i] + 48);
}

TEST_F(ParticleNodes, MaximaBeyondSixteenBitIndicesAreCut)
{
	Emitter billboards = emitter("billboards"), cubes = emitter("cubes");
	// A 16-bit index reaches 65536 vertices. At 4 vertices each that is 16384 billboards, and
	// 20000 would need 80000; at 24 each it is 2730 cubes.
	billboards.setInt(24, 20000);
	cubes.Shape = 1;
	cubes.setInt(24, 5000);
	LogCapture log;
	const std::vector<CParticleSystemSceneNode*> nodes = build({billboards, cubes});
	ASSERT_EQ(nodes.size(), 2u);
	EXPECT_EQ(nodes[0]->getMaxParticles(), 16384);
	// The system needs the cut value as well, or it could make particles whose vertices no 16-bit
	// index reaches.
	EXPECT_EQ(value<std::int32_t>(*nodes[0], "MaxParticles"), 16384);
	EXPECT_EQ(nodes[1]->getMaxParticles(), 65536 / 24);
	EXPECT_TRUE(log.contains("\"billboards\"")) << log.text();
	EXPECT_TRUE(log.contains("\"cubes\"")) << log.text();
}

TEST_F(ParticleNodes, BillboardOrientationFollowsFlagsAndMode)
{
	Emitter fixed = emitter("fixed");
	// Flags 6 and Orientation 1 together give both a fixed right and a fixed up vector; "facing"
	// keeps the writer's defaults for these fields and has neither.
	fixed.Flags = 6;
	fixed.Orientation = 1;
	fixed.A[0] = 1;
	fixed.B[2] = 1;
	const std::vector<CParticleSystemSceneNode*> nodes = build({fixed, emitter("facing")});
	ASSERT_EQ(nodes.size(), 2u);
	const lumora::ps::IParticleSystem& f = *nodes[0]->getParticleSystem();
	EXPECT_TRUE(f.fixedRight);
	EXPECT_TRUE(f.fixedUp);
	EXPECT_EQ(f.FixedRightVector, lumora::core::vector3d<float>(1, 0, 0));
	EXPECT_EQ(f.FixedUpVector, lumora::core::vector3d<float>(0, 0, 1));
	EXPECT_FALSE(nodes[1]->getParticleSystem()->fixedRight);
	EXPECT_FALSE(nodes[1]->getParticleSystem()->fixedUp);
}

TEST_F(ParticleNodes, TheClockStartsAtTheFirstUpdateAndATimeGoingBackRestarts)
{
	Emitter e = emitter("clock");
	// At 10 particles a second and a life of 100 seconds, the 500 ms step below makes about 5 and
	// none of them dies.
	e.setFloat(32, 10.0f); // rate
	e.setFloat(40, 100.0f); // life
	const std::vector<CParticleSystemSceneNode*> nodes = build({e});
	ASSERT_EQ(nodes.size(), 1u);
	CParticleSystemSceneNode& node = *nodes[0];
	node.onAnimate(60000);
	EXPECT_EQ(node.getParticleCount(), 0) << "a minute of scene time is not one step";
	node.onAnimate(60500);
	const std::int32_t after = node.getParticleCount();
	EXPECT_GT(after, 0);
	EXPECT_LE(after, 6);
	// Kept as copies, since the restart replaces the particles in the system.
	std::vector<lumora::core::vector3d<float>> first;
	for (const auto& p : node.getParticleSystem()->Particles)
		first.push_back(p.position);
	node.onAnimate(1000);
	EXPECT_EQ(node.getParticleCount(), 0) << "restarted";
	node.onAnimate(1500);
	ASSERT_EQ(node.getParticleCount(), after);
	for (std::size_t i = 0; i < first.size(); ++i)
		EXPECT_EQ(node.getParticleSystem()->Particles[i].position, first[i]) << "same seed, same particles";
}

TEST_F(ParticleNodes, LookupCloneAndBoxesOfTheirOwn)
{
	const std::vector<CParticleSystemSceneNode*> nodes = build({emitter("fire"), emitter("smoke")});
	ASSERT_EQ(nodes.size(), 2u);
	// The lookup ignores case: the emitter is called "fire".
	EXPECT_EQ(root->getParticleSystem("FIRE"), nodes[0]);
	EXPECT_EQ(root->getParticleSystem("nothing"), nullptr);
	EXPECT_EQ(nodes[0]->clone(), nullptr);
	nodes[0]->getParticleSystem()->getParameter<lumora::core::aabbox3d<float>>("BBox")->reset(1, 1, 1);
	nodes[1]->getParticleSystem()->getParameter<lumora::core::aabbox3d<float>>("BBox")->reset(5, 5, 5);
	// Both references are held at once: if the nodes shared one box, a would read 5, the value
	// asked for last.
	const lumora::core::aabbox3d<float>& a = nodes[0]->getBoundingBox();
	const lumora::core::aabbox3d<float>& b = nodes[1]->getBoundingBox();
	EXPECT_EQ(a.MinEdge, lumora::core::vector3d<float>(1, 1, 1));
	EXPECT_EQ(b.MinEdge, lumora::core::vector3d<float>(5, 5, 5));

	nodes[0]->setPosition(lumora::core::vector3d<float>(10, 0, 0));
	// The box in the system is in world space, x from 9 to 11. Taking off the node's position of
	// 10 gives -1 to 1, so the absolute position has to be up to date before the boxes are read.
	nodes[0]->updateAbsolutePosition(false);
	*nodes[0]->getParticleSystem()->getParameter<lumora::core::aabbox3d<float>>("BBox") =
		lumora::core::aabbox3d<float>(9, -1, -1, 11, 1, 1);
	EXPECT_EQ(nodes[0]->getBoundingBox(), lumora::core::aabbox3d<float>(-1, -1, -1, 1, 1, 1)) << "relative to the node";
	EXPECT_EQ(nodes[0]->getTransformedBoundingBox(), lumora::core::aabbox3d<float>(9, -1, -1, 11, 1, 1));
}

TEST_F(ParticleNodes, ForcesAttachThroughTheirReferenceAndANameOfNothingIsSkipped)
{
	const std::vector<CParticleSystemSceneNode*> nodes =
		build({emitter("blood")}, {{"gravity", 0, {980.0f, 0.0f, 0.0f}}}, {"#holder-gravity", "#nowhere"});
	ASSERT_EQ(nodes.size(), 1u);
	EXPECT_EQ(nodes[0]->getParticleSystem()->getForceCount(), 1);
}

TEST_F(ParticleNodes, GeometryParticlesCopyTheContainerMeshTheRecordNames)
{
	ASSERT_TRUE(dir.write("debris.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("quad", twoPartQuad());
		// The emitter names a node, not a geometry: "#shape" is the node whose geometry is the
		// quad.
		c.addMeshEmitter({"debris", "#shape"});
		ColladaWriter::SNode shape, at;
		shape.Uid = shape.Name = "shape";
		shape.GeometryUrls = {"#quad"};
		at.Uid = at.Name = "at";
		c.addEmitterInstance({"at", "#debris", {}, 0, {}});
		c.addVisualScene("world", {shape, at});
		c.addSceneInstance("#world");
	})));
	CColladaDatabase database("debris.bdae", &CColladaDatabase::DefaultFactory);
	root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	std::vector<CParticleSystemSceneNode*> nodes;
	collect(root, nodes);
	ASSERT_EQ(nodes.size(), 1u);
	ASSERT_NE(nodes[0]->getParticleSystem(), nullptr);
	EXPECT_FALSE(nodes[0]->isBillboard());
	const auto* mesh = nodes[0]->getParticleSystem()->getParameter<const lumora::ps::SRenderData*>("RenderMesh");
	ASSERT_TRUE(mesh != nullptr && *mesh != nullptr);
	EXPECT_EQ((*mesh)->Primitives.IndexCount, 6u) << "mesh buffer 0 of the quad";
}

TEST_F(ParticleNodes, ANodeWithoutMaterialNeverMakesParticles)
{
	ASSERT_TRUE(dir.write("bare.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addShapeEmitter(emitter("bare"));
		ColladaWriter::SNode at;
		at.Uid = at.Name = "at";
		c.addEmitterInstance({"at", "#bare", {}, 0, {}});
		c.addVisualScene("world", {at});
		c.addSceneInstance("#world");
	})));
	LogCapture log;
	CColladaDatabase database("bare.bdae", &CColladaDatabase::DefaultFactory);
	root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	std::vector<CParticleSystemSceneNode*> nodes;
	collect(root, nodes);
	ASSERT_EQ(nodes.size(), 1u);
	nodes[0]->onAnimate(1000);
	// At the record's rate of 4 a second, the 4 seconds since the first call would make about 16
	// particles if the node could run.
	nodes[0]->onAnimate(5000);
	EXPECT_EQ(nodes[0]->getParticleCount(), 0);
	EXPECT_TRUE(log.contains("\"bare\"")) << log.text();
}

TEST_F(ParticleNodes, OnlyANodeWithParticlesIsDrawnWithItsFirstMaterialInOneCall)
{
	ASSERT_TRUE(dir.write("drawn.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
		c.addMaterial({"red", 0, "", "#fx", {}});
		Emitter e = emitter("spark");
		e.setFloat(32, 100.0f);
		e.setFloat(40, 10.0f);
		c.addShapeEmitter(e);
		ColladaWriter::SNode at;
		at.Uid = at.Name = "at";
		c.addEmitterInstance({"at", "#spark", {{"", "", 0}}, 0, {}});
		c.addVisualScene("world", {at});
		c.addSceneInstance("#world");
	})));
	// A recording driver in place of the device's, so the draw calls can be inspected.
	RecordingDriver driver;
	auto* manager = new lumora::scene::CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr);
	CColladaDatabase database("drawn.bdae", &CColladaDatabase::DefaultFactory);
	// Kept out of root, so the fixture leaves it alone and the test drops it below.
	CRootSceneNode* scene = database.constructScene(&driver);
	ASSERT_NE(scene, nullptr);
	manager->getRootSceneNode()->addChild(scene);
	std::vector<CParticleSystemSceneNode*> nodes;
	collect(scene, nodes);
	ASSERT_EQ(nodes.size(), 1u);
	ASSERT_EQ(nodes[0]->getMaterialCount(), 1u);
	EXPECT_EQ(nodes[0]->getMaterial(0), scene->hasMaterial("red"));
	manager->drawAll();
	EXPECT_TRUE(driver.Draws.empty()) << "no particle yet";
	// The first call starts the clock; the 100 ms after it give about 10 particles at 100 a
	// second, and they go out in one draw.
	nodes[0]->onAnimate(1000);
	nodes[0]->onAnimate(1100);
	ASSERT_GT(nodes[0]->getParticleCount(), 0);
	manager->drawAll();
	ASSERT_EQ(driver.Draws.size(), 1u);
	EXPECT_EQ(driver.Draws[0].materialName, "red");
	scene->drop();
	manager->drop();
}

TEST_F(ParticleNodes, TheMaterialsDiffuseColourTrackDrivesTheParticles)
{
	ASSERT_TRUE(dir.write("tracked.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
		c.addMaterial({"glow", 0, "", "#fx", {}});
		ColladaWriter::SAnimation diffuse;
		diffuse.Id = "fade";
		// The target is the material's id. Target, channel type 25 and sub-target 255 together
		// form the key with which getAnimation finds the record again below.
		diffuse.Target = "glow";
		diffuse.ChannelType = 25;
		diffuse.SubTarget = 255;
		c.addAnimation(diffuse);
		c.addShapeEmitter(emitter("ember"));
		ColladaWriter::SNode at;
		at.Uid = at.Name = "at";
		c.addEmitterInstance({"at", "#ember", {{"", "", 0}}, 0, {}});
		c.addVisualScene("world", {at});
		c.addSceneInstance("#world");
	})));
	CColladaDatabase database("tracked.bdae", &CColladaDatabase::DefaultFactory);
	root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	std::vector<CParticleSystemSceneNode*> nodes;
	collect(root, nodes);
	ASSERT_EQ(nodes.size(), 1u);
	const lumora::collada::SAnimation* expected = database.getAnimation("glow", 25, static_cast<unsigned char>(255));
	ASSERT_NE(expected, nullptr);
	// The track is bound as a pointer to the database's own record, not as a copy.
	EXPECT_EQ(value<const lumora::collada::SAnimation*>(*nodes[0], "DiffuseColorTrack"), expected);
	EXPECT_EQ(value<const lumora::collada::SAnimation*>(*nodes[0], "TextureTransformTrack"), nullptr);
}

TEST_F(ParticleNodes, ResidentAnimationDataIsBoundForTheColourTracks)
{
	// The writers are used directly here, because the animation data is added after finish() has
	// returned the root it is written to.
	ContainerWriter container;
	ColladaWriter c(container);
	c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
	c.addMaterial({"glow", 0, "", "#fx", {}});
	c.addShapeEmitter(emitter("ember"));
	ColladaWriter::SNode at;
	at.Uid = at.Name = "at";
	c.addEmitterInstance({"at", "#ember", {{"", "", 0}}, 0, {}});
	c.addVisualScene("world", {at});
	c.addSceneInstance("#world");
	const ColladaWriter::SWritten written = c.finish();
	SAnimationLayout colour;
	colour.Id = "fade";
	colour.Target = "glow";
	SAnimationLayout::SChannel channel;
	channel.Type = 25;
	channel.Components = 4;
	colour.Channels = {channel};
	AnimationDataBlock block;
	block.add(AnimationDataBlock::s32({0, 1000}), 2);
	block.add(AnimationDataBlock::f32({1, 1, 1, 1, 0, 0, 0, 0}), 8);
	writeAnimations(container, written.Root, {colour});
	setWholeRange(container, written.Root, 0, 1000);
	writeResidentSegment(container, written.Root, 0, 1000, block.build());
	ASSERT_TRUE(dir.write("blocks.bdae", container.build()));

	ASSERT_NE(lumora::collada::CAnimationStreamingManager::Instance, nullptr);
	CColladaDatabase database("blocks.bdae", &CColladaDatabase::DefaultFactory);
	root = database.constructScene(device->getVideoDriver());
	ASSERT_NE(root, nullptr);
	std::vector<CParticleSystemSceneNode*> nodes;
	collect(root, nodes);
	ASSERT_EQ(nodes.size(), 1u);
	boost::intrusive_ptr<lumora::collada::CAnimationBlock> current;
	std::uint32_t size = 0;
	const std::uint8_t* data = lumora::collada::getAnimationData(database, 0, 0, current, size);
	ASSERT_NE(data, nullptr);
	// Equal addresses show that the node is bound to the resident data itself.
	EXPECT_EQ(value<const void*>(*nodes[0], "AnimationDatabase"), static_cast<const void*>(data));
}

TEST_F(ParticleNodes, WithoutAnimationDataNoBlockIsBound)
{
	std::vector<CParticleSystemSceneNode*> nodes = build({emitter("bare")});
	ASSERT_EQ(nodes.size(), 1u);
	EXPECT_EQ(value<const void*>(*nodes[0], "AnimationDatabase"), nullptr);
}

} // namespace particlenodetest
