/*
 * Checks what a particle system draws by reading back the vertices it bakes. Particles are put
 * straight into the system, updateRenderData then sorts them and sets their box, and getRenderData
 * turns them into vertices and counts the indices to draw. That order matters, because a draw
 * repeated with the same bake id and no update between leaves the vertices as they are. Billboards
 * and mesh templates are both covered, along with the limits set by the vertex memory and the
 * index buffer. Expected corners are worked out by hand and mostly compared with a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "lumora_particles/ParticleFixtures.h"
#include "memory/TrackedAllocator.h"

using namespace lumora;
using namespace lumora::ps;

namespace
{
// Offsets in a billboard vertex: Position, TexCoord0, Normal, Color0.
constexpr std::uint32_t kPosition = 0, kTexCoord = 12, kNormal = 20, kColor = 32;
constexpr float kPi = 3.1415927f;
} // namespace

class ParticleBake : public ParticleSystemFixture
{
protected:
	//! The particles as given, sorted and boxed as after an update, then drawn once.
	const SRenderData& draw(IParticleSystem& system, const std::vector<SParticle>& particles)
	{
		// assign replaces the particles of an earlier draw, so a test can draw the same system
		// several times with new sets.
		system.Particles.assign(particles.begin(), particles.end());
		system.updateRenderData(system.begin(), system.end());
		return system.getRenderData(0);
	}

	// Reads the colour of vertex v from the first stream, at v * Stride + 32. The bytes are copied
	// because a vertex buffer is raw memory, not an array of integers.
	std::uint32_t colorOf(const SRenderData& data, std::uint32_t v)
	{
		const video::SVertexStream& first = *data.Streams->begin();
		std::uint32_t color;
		std::memcpy(&color, static_cast<const std::uint8_t*>(first.Buffer->getData()) + v * first.Stride + kColor, 4);
		return color;
	}

	// Looks at vertices 0 to 3 alone, which belong to the particle that the sort put first.
	void expectCorners(const SRenderData& data, const vector3df (&corners)[4], const char* what)
	{
		for (std::uint32_t v = 0; v < 4; ++v)
			EXPECT_TRUE(vertexVector(data, v, kPosition).equals(corners[v], 1e-5f))
				<< what << ", vertex " << v << ": " << vertexVector(data, v, kPosition).X << " "
				<< vertexVector(data, v, kPosition).Y << " " << vertexVector(data, v, kPosition).Z;
	}
};

TEST_F(ParticleBake, ABillboardFacesAnUnturnedViewer)
{
	SystemPtr system = makeSystem(true, 4);
	// Size 2 gives a quad that reaches 1 to each side of the particle, hence the corners at 1 and
	// -1.
	SParticle p = particleAt(vector3df(0, 0, 0), 2);
	p.color = 0x11223344u;
	const SRenderData& data = draw(*system, {p});
	EXPECT_EQ(data.Streams->getVertexCount(), 4u);
	EXPECT_EQ(data.Primitives.IndexCount, 6u);
	EXPECT_EQ(data.Primitives.VertexEnd, 4u);
	EXPECT_EQ(data.Primitives.IndexType, video::EIT_16BIT);
	EXPECT_EQ(data.Streams->getAttributeMask(), 0x60003u);

	const vector3df corners[4] = {{1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}};
	expectCorners(data, corners, "facing");
	// The first corner, at (1, 1), has u = 0, and u grows towards -x: the normal points along -z,
	// so the quad is seen from that side.
	const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
	for (std::uint32_t v = 0; v < 4; ++v)
	{
		// A texture coordinate takes 8 bytes, from 12 up to the normal at 20, so only X and Y of
		// this vector belong to it.
		const vector3df t = vertexVector(data, v, kTexCoord);
		EXPECT_EQ(t.X, uv[v][0]);
		EXPECT_EQ(t.Y, uv[v][1]);
		EXPECT_EQ(vertexVector(data, v, kNormal), vector3df(0, 0, -1));
		EXPECT_EQ(colorOf(data, v), 0x11223344u);
	}
}

// Corners run in the order upper and lower on one side, then lower and upper on the other. The
// edge from vertex 1 to vertex 0 is therefore the quad's up direction, and the cases can be
// checked by subtracting corners.
TEST_F(ParticleBake, BillboardFramesAsComputedByHand)
{
	struct SCase
	{
		const char* what;
		bool fixedRight, fixedUp, alignToVelocity;
		vector3df right, up;          // the fixed vectors
		vector3df velocity;
		// A spinAxisX of 1 turns the quad the other way: a quarter spin takes the corner (0.5,
		// 0.5) to (-0.5, 0.5) with 0, and to (0.5, -0.5) with 1.
		float spinAngle, spinAxisX;
		vector3df corners[4];
	};
	// With one fixed vector the other side is made perpendicular to it: for right (0.6, 0.8, 0),
	// vertex 0 minus vertex 1 is (-0.8, 0.6, 0). With both fixed nothing is halved or made square,
	// so (2, 0, 0) and (0, 3, 0) reach x = 2 and y = 3 at size 1. Along the velocity (4, 0, 0),
	// vertex 0 minus vertex 1 is (1, 0, 0): the direction counts, not the speed.
	const SCase cases[] = {
		{"fixed right (0.6, 0.8, 0)", true, false, false, {0.6f, 0.8f, 0}, {0, 0.5f, 0}, {}, 0, 0,
		 {{-0.1f, 0.7f, 0}, {0.7f, 0.1f, 0}, {0.1f, -0.7f, 0}, {-0.7f, -0.1f, 0}}},
		{"fixed up (0, 0.6, 0.8)", false, true, false, {0.5f, 0, 0}, {0, 0.6f, 0.8f}, {}, 0, 0,
		 {{0.5f, 0.3f, 0.4f}, {0.5f, -0.3f, -0.4f}, {-0.5f, -0.3f, -0.4f}, {-0.5f, 0.3f, 0.4f}}},
		{"both fixed: used as they are", true, true, false, {2, 0, 0}, {0, 3, 0}, {}, 0, 0,
		 {{-2, 3, 0}, {-2, -3, 0}, {2, -3, 0}, {2, 3, 0}}},
		{"along the velocity", false, false, true, {0.5f, 0, 0}, {0, 0.5f, 0}, {4, 0, 0}, 0, 0,
		 {{0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}},
		{"spun a quarter", false, false, false, {0.5f, 0, 0}, {0, 0.5f, 0}, {}, kPi / 2, 0,
		 {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}}},
		{"spun a quarter about the negated axis", false, false, false, {0.5f, 0, 0}, {0, 0.5f, 0}, {}, kPi / 2, 1,
		 {{0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}},
	};
	for (const SCase& c : cases)
	{
		// A new system for each case keeps the flags and vectors of one case out of the next.
		SystemPtr system = makeSystem(true, 4);
		system->fixedRight = c.fixedRight;
		system->fixedUp = c.fixedUp;
		system->alignToVelocity = c.alignToVelocity;
		system->FixedRightVector = c.right;
		system->FixedUpVector = c.up;
		SParticle p = particleAt(vector3df(0, 0, 0), 1);
		p.velocity = c.velocity;
		p.spinAngle = c.spinAngle;
		p.spinAxis.set(c.spinAxisX, 0, 0);
		expectCorners(draw(*system, {p}), c.corners, c.what);
	}
}

TEST_F(ParticleBake, AMeshParticlePointsItsTemplateZAlongItsVelocity)
{
	const SRenderData mesh = makeMesh({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}});
	// Elements 0, 5 and 10 are the diagonal, so this is a uniform scale of 2. The translation of
	// 100 and the particle size of 9 are large enough to show at once if either reached the
	// vertices.
	NodeTransform[0] = NodeTransform[5] = NodeTransform[10] = 2;
	NodeTransform.setTranslation(vector3df(100, 100, 100));
	SystemPtr system = makeSystem(false, 4, &mesh);
	SParticle p = particleAt(vector3df(5, 0, 0), 9);
	p.velocity.set(3, 0, 0);
	const SRenderData& data = draw(*system, {p});
	ASSERT_EQ(data.Streams->getVertexCount(), 3u);
	EXPECT_EQ(data.Primitives.IndexCount, 3u);
	// Scaled by the node (not moved by it, nor scaled by the size), then +z turned onto +x.
	EXPECT_TRUE(vertexVector(data, 0, 0).equals(vector3df(7, 0, 0), 1e-5f));
	// The turn that takes +z to +x takes +x to -z, so the scaled point (2, 0, 0) becomes (0, 0,
	// -2) before the particle's position is added. The y axis is the axis of the turn and keeps
	// its direction.
	EXPECT_TRUE(vertexVector(data, 1, 0).equals(vector3df(5, 0, -2), 1e-5f));
	EXPECT_TRUE(vertexVector(data, 2, 0).equals(vector3df(5, 2, 0), 1e-5f));
}

TEST_F(ParticleBake, AMeshParticleWithoutSpinIsUnspunAfterOneThatSpun)
{
	const SRenderData mesh = makeMesh({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
	SystemPtr system = makeSystem(false, 4, &mesh);
	SParticle spun = particleAt(vector3df(0, 0, -20));
	spun.spinAngle = kPi / 2;
	spun.spinAxis.set(0, 0, 1);
	SParticle still = particleAt(vector3df(0, 0, -5));
	// Given nearer first, so the sort has to swap them: the spun particle gets vertices 0 to 2 and
	// the still one vertices 3 to 5.
	const SRenderData& data = draw(*system, {still, spun});
	ASSERT_EQ(data.Streams->getVertexCount(), 6u);
	EXPECT_TRUE(vertexVector(data, 0, 0).equals(vector3df(0, 1, -20), 1e-5f)) << "the farther, spun, first";
	// If the spin of the particle baked before were carried over, this vertex would be at (0, 1,
	// -5) instead.
	EXPECT_TRUE(vertexVector(data, 3, 0).equals(vector3df(1, 0, -5), 1e-5f));
	EXPECT_TRUE(vertexVector(data, 4, 0).equals(vector3df(0, 1, -5), 1e-5f));
}

TEST_F(ParticleBake, BakesOnceAfterEachUpdate)
{
	SystemPtr system = makeSystem(true, 4);
	const SRenderData& data = draw(*system, {particleAt(vector3df(0, 0, 0), 2)});
	// Pins the number of parameters, so adding or removing one means changing this count.
	EXPECT_EQ(system->getParameters().size(), 41u);
	auto* bytes = static_cast<std::uint8_t*>(data.Streams->begin()->Buffer->getData());
	const float poison = 123;
	// The position is at offset 0, so this overwrites X of the first vertex. A bake would put 1
	// there, and 123 can remain only if nothing was baked.
	std::memcpy(bytes, &poison, sizeof poison);
	system->getRenderData(0);
	EXPECT_EQ(vertexVector(data, 0, kPosition).X, 123.0f) << "a second draw without an update";
	system->getRenderData(1);
	EXPECT_EQ(vertexVector(data, 0, kPosition).X, 1.0f) << "another bake id bakes";

	// The bake with id 1 has replaced the marker, so it is written again.
	std::memcpy(bytes, &poison, sizeof poison);
	system->updateRenderData(system->begin(), system->end());
	system->getRenderData(0);
	EXPECT_EQ(vertexVector(data, 0, kPosition).X, 1.0f) << "the first draw after an update";
}

TEST_F(ParticleBake, SortingAndDrawingTheMostParticlesTheSystemHoldsAsksTheHeapForNothing)
{
	SystemPtr system = makeSystem(true, 6);
	// The sort buffers were sized at the reset: the first update with a full system is a warm one.
	system->Particles.clear();
	// i * 7 % 6 gives 0, 1, 2, 3, 4, 5, so the particles go in nearest first and the sort has to
	// reverse them.
	for (int i = 0; i < 6; ++i)
		system->Particles.push_back(particleAt(vector3df(0, 0, float(i * 7 % 6))));
	// Read after the particles are added, so that growth of the list itself is not counted.
	const std::uint64_t start = MemThreadAllocationCount();
	system->updateRenderData(system->begin(), system->end());
	EXPECT_EQ(MemThreadAllocationCount() - start, 0u);
	for (std::size_t i = 1; i < system->Particles.size(); ++i)
		EXPECT_GE(system->Particles[i - 1].sortKey, system->Particles[i].sortKey) << "still sorted, at " << i;
	// So was the template copy the bake starts every particle from: drawn into a buffer of the
	// caller's, the first draw is warm too.
	std::vector<std::uint8_t> memory(static_cast<std::size_t>(system->getRenderBufferSizeNeeded()));
	system->setRenderBuffer(memory.data(), static_cast<std::int32_t>(memory.size()));
	// Read after the vector has allocated its memory, which leaves just the draw to be measured.
	const std::uint64_t drawn = MemThreadAllocationCount();
	// Six particles with six indices each.
	EXPECT_EQ(system->getRenderData(0).Primitives.IndexCount, 36u);
	EXPECT_EQ(MemThreadAllocationCount() - drawn, 0u);
}

TEST_F(ParticleBake, SortsFartherFirstFromTheCamerasPosition)
{
	struct SCase
	{
		const char* what;
		matrix4 camera; // the camera's world placement; the view is its inverse
	};
	// Row 0 becomes (0, 0, -1) and row 2 becomes (1, 0, 0). The inverse of this placement has the
	// translation (0, 0, -10), so merely negating the view's translation would put the camera at
	// (0, 0, 10). The squared distances would then be 325 and 100 and the order would be reversed.
	// The camera that is only moved cannot show this difference.
	matrix4 turned;     // a quarter turn about y, at (10, 0, 0)
	turned[0] = 0;
	turned[2] = -1;
	turned[8] = 1;
	turned[10] = 0;
	turned.setTranslation(vector3df(10, 0, 0));
	matrix4 moved;
	moved.setTranslation(vector3df(10, 0, 0));
	for (const SCase& c : {SCase{"moved", moved}, SCase{"turned", turned}})
	{
		SystemPtr system = makeSystem(true, 4);
		matrix4 view;
		ASSERT_TRUE(c.camera.getInverse(view));
		system->setParameter("ViewMatrix", view);
		// 5 from the camera, and 10 from it.
		draw(*system, {particleAt(vector3df(15, 0, 0)), particleAt(vector3df(0, 0, 0))});
		ASSERT_EQ(system->Particles.size(), 2u);
		EXPECT_EQ(system->Particles[0].position, vector3df(0, 0, 0)) << c.what;
		// Sort keys are squared distances: 10 * 10 for the particle at the origin and 5 * 5 for
		// the one at x = 15.
		EXPECT_NEAR(system->Particles[0].sortKey, 100.0f, 1e-3f) << c.what;
		EXPECT_NEAR(system->Particles[1].sortKey, 25.0f, 1e-3f) << c.what;
	}
}

TEST_F(ParticleBake, TheBoxHoldsEveryParticleAndStartsAtTheFirst)
{
	SystemPtr system = makeSystem(true, 4);
	// The box is made of positions alone: a single particle gives a box without extent, whatever
	// the size of its quad.
	draw(*system, {particleAt(vector3df(3, 4, 0))});
	EXPECT_EQ(*system->getParameter<core::aabbox3d<float>>("BBox"), core::aabbox3d<float>(3, 4, 0, 3, 4, 0))
		<< "not stretched to the origin";
	// The box starts again at each update: (3, 4, 0) from the draw before lies outside the one
	// expected here.
	draw(*system, {particleAt(vector3df(9, -1, -1)), particleAt(vector3df(11, 1, 1))});
	EXPECT_EQ(*system->getParameter<core::aabbox3d<float>>("BBox"), core::aabbox3d<float>(9, -1, -1, 11, 1, 1));
}

TEST_F(ParticleBake, NeverWritesPastTheBufferItWasGiven)
{
	SystemPtr system = makeSystem(true, 3);
	// Three particles of four vertices of 36 bytes, 432 in all.
	ASSERT_EQ(system->getRenderBufferSizeNeeded(), 3 * 4 * 36);
	const std::uint32_t room = 2 * 4 * 36;
	// The 64 bytes after the room told to the system are a guard zone. Their value must survive
	// the draw, which is why the size passed on is room and not memory.size().
	std::vector<std::uint8_t> memory(room + 64, 0xAB);
	system->setRenderBuffer(memory.data(), static_cast<std::int32_t>(room));
	EXPECT_FALSE(*system->getParameter<bool>("AllocateBuffer"));
	EXPECT_EQ(*system->getParameter<const void*>("RenderBuffer"), memory.data());

	const SRenderData& data = draw(*system, {particleAt({1, 0, 0}), particleAt({2, 0, 0}), particleAt({3, 0, 0})});
	EXPECT_EQ(data.Streams->getVertexCount(), 8u) << "only two particles fit";
	EXPECT_EQ(data.Primitives.IndexCount, 12u);
	EXPECT_EQ(data.Streams->begin()->Buffer->getData(), memory.data());
	for (std::uint32_t i = room; i < memory.size(); ++i)
		ASSERT_EQ(memory[i], 0xAB) << "byte " << i;

	// Nor draws particles its index buffer has no indices for.
	system->setParameter("OutIndexBuffer", makeIndexBuffer(Quad, 1));
	// The memory still has room for two particles but the index buffer serves one, and the smaller
	// limit wins. The update is needed for the next draw to bake again.
	system->updateRenderData(system->begin(), system->end());
	EXPECT_EQ(system->getRenderData(0).Primitives.IndexCount, 6u);

	// Null memory is ignored.
	system->setRenderBuffer(nullptr, 1000);
	EXPECT_EQ(*system->getParameter<const void*>("RenderBuffer"), memory.data());
}

TEST_F(ParticleBake, TheOwnBufferGrowsForTheParticlesOfAnUncappedSystem)
{
	SystemPtr system = makeSystem(true, 0);
	// The system is made without a maximum, but the indices still limit what is drawn, so the
	// buffer must serve all 40 quads.
	system->setParameter("OutIndexBuffer", makeIndexBuffer(Quad, 40));
	std::vector<SParticle> many;
	for (int i = 0; i < 40; ++i)
		many.push_back(particleAt(vector3df(static_cast<float>(i), 0, 0)));
	const SRenderData& data = draw(*system, many);
	EXPECT_EQ(data.Streams->getVertexCount(), 160u);
	// Vertex 159 is the last corner of the last particle. All particles lie at y = 0, so its
	// height is 0.5 whichever of them is sorted last.
	EXPECT_EQ(vertexVector(data, 159, kPosition).Y, 0.5f);
}

TEST_F(ParticleBake, NothingIsPreparedWithoutTemplateOrMaterial)
{
	// Built by hand with a mesh alone set before the reset. Updating and drawing are still allowed
	// then, but Streams stays null, so a caller has to check it or the index count first.
	SystemPtr system(PSManager::createBillboardParticleSystem());
	system->setParameter("RenderMesh", static_cast<const SRenderData*>(&Quad));
	system->reset();
	EXPECT_EQ(system->getRenderBufferSizeNeeded(), 0);
	const SRenderData& data = draw(*system, {particleAt({1, 0, 0})});
	EXPECT_EQ(data.Primitives.IndexCount, 0u);
	EXPECT_EQ(data.Streams, nullptr);
}

TEST_F(ParticleBake, ATemplateOfAnotherLayoutIsConvertedAndDequantised)
{
	// Positions stored as shorts with scale 0.5 and offset (1, 0, 0), in a buffer of their own.
	const std::int16_t shorts[3][3] = {{0, 0, 2}, {2, 0, 0}, {0, 2, 0}};
	// Each stored number is multiplied by the scale and then the offset is added: (0, 0, 2)
	// becomes (0, 0, 1) and then (1, 0, 1).
	video::SVertexStream stream;
	stream.Buffer = makeBuffer(video::EBT_VERTEX, shorts, sizeof shorts);
	stream.Attribute = video::EVA_POSITION;
	stream.ValueType = video::EVAVT_SHORT;
	stream.ComponentCount = 3;
	stream.Stride = 6;
	const vector3df pair[2] = {{0.5f, 0.5f, 0.5f}, {1, 0, 0}};
	SRenderData mesh;
	mesh.Streams = video::CVertexStreams::create(3, 1, 0, &stream, pair);
	mesh.Streams->setStates(video::EVSS_QUANTIZED);
	// Just the index data of this mesh is wanted, so its positions are all zero.
	mesh.Primitives = makeMesh({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}).Primitives;

	SystemPtr system = makeSystem(false, 2, &mesh);
	SParticle p = particleAt(vector3df(0, 0, 0));
	// The template's z axis already points this way, so no turn is mixed into the converted
	// positions.
	p.velocity.set(0, 0, 1);
	const SRenderData& data = draw(*system, {p});
	EXPECT_EQ(vertexVector(data, 0, 0), vector3df(1, 0, 1));
	EXPECT_EQ(vertexVector(data, 1, 0), vector3df(2, 0, 0));
	EXPECT_EQ(vertexVector(data, 2, 0), vector3df(1, 1, 0));
}
