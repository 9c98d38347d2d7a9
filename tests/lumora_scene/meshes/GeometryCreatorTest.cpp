/*
 * Checks the vertex and index data of generated cubes, spheres, cylinders, cones, hill planes and
 * arrows against values worked out by hand. Each mesh is created through a recording driver, and a
 * VertexReader then decodes its buffer by vertex or index number. The tests therefore pin the
 * vertex layout and winding as well as the shape, and a reordering that looks the same on screen
 * still fails here. The expected counts follow from the subdivision, so small subdivisions are
 * used to keep the tables short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/RecordingDriver.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora_scene/meshes/MeshTestSupport.h"

using namespace lumora;
using meshtest::kFullMask;
using meshtest::VertexReader;
using V3 = core::vector3d<float>;

namespace
{
constexpr float kTolerance = 1e-5f;

// Compares each component on its own. A tolerance of 0 demands equal values, which the sphere's
// seam check uses.
void expectNear(const V3& expected, const V3& actual, float tolerance = kTolerance)
{
	EXPECT_NEAR(expected.X, actual.X, tolerance);
	EXPECT_NEAR(expected.Y, actual.Y, tolerance);
	EXPECT_NEAR(expected.Z, actual.Z, tolerance);
}

// Here first is a position in the index buffer, not a vertex number. Only as many indices as
// expected holds are compared, so callers check the total count separately.
void expectIndices(const VertexReader& reader, std::uint32_t first, const std::vector<std::uint16_t>& expected)
{
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_EQ(expected[i], reader.index(first + static_cast<std::uint32_t>(i))) << "index " << first + i;
}

void expectIndicesBelow(const VertexReader& reader, std::uint32_t vertices)
{
	// The assert stops this helper at the first bad index, not the calling test, so one broken
	// mesh does not flood the output.
	for (std::uint32_t i = 0; i < reader.indexCount(); ++i)
		ASSERT_LT(reader.index(i), vertices) << "index " << i;
}

// Declare it before the meshes in a test, so that the driver is destroyed after them.
struct SGeometryFixture
{
	RecordingDriver driver;
};
} // namespace

TEST(GeometryCreator, ACubeOfEdgeTwoSpansPlusMinusOneWithItsFacesInTheTableOrder)
{
	SGeometryFixture f;
	boost::intrusive_ptr<scene::IMesh> cube = scene::createCubeMesh(kFullMask, &f.driver, 2.0f);
	ASSERT_TRUE(cube);
	ASSERT_EQ(1u, cube->getMeshBufferCount());
	EXPECT_EQ(core::aabbox3d<float>(-1, -1, -1, 1, 1, 1), cube->getBoundingBox());
	EXPECT_FALSE(cube->getMaterial(0));
	const VertexReader cubeReader(*cube->getMeshBuffer(0));
	EXPECT_EQ(24u, cubeReader.vertexCount());
	EXPECT_EQ(36u, cubeReader.indexCount());

	// The unit table, doubled: vertex 4f to 4f + 3 of face f, with the face normal.
	struct SFace
	{
		V3 normal;
		V3 corners[4];
	};
	const SFace faces[6] = {
		{{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
		{{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
		{{0, 0, 1}, {{1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}}},
		{{-1, 0, 0}, {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}}},
		{{0, 1, 0}, {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}}},
		{{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
	};
	const float texture[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
	for (std::uint32_t face = 0; face < 6; ++face)
	{
		SCOPED_TRACE("face " + std::to_string(face));
		for (std::uint32_t k = 0; k < 4; ++k)
		{
			const std::uint32_t v = 4 * face + k;
			EXPECT_EQ(faces[face].corners[k], cubeReader.position(v));
			EXPECT_EQ(faces[face].normal, cubeReader.normal(v));
			EXPECT_EQ(texture[k][0], cubeReader.u(v));
			EXPECT_EQ(texture[k][1], cubeReader.texV(v));
			EXPECT_EQ(0xFFFFFFFFu, cubeReader.color(v));
		}
		// Each face is cut into two triangles sharing the diagonal from its first to its third
		// corner. Face 2 starts at vertex 8, so indices 12 to 17 are 8, 9, 10, 8, 10, 11.
		const std::uint16_t first = static_cast<std::uint16_t>(4 * face);
		expectIndices(cubeReader, 6 * face,
					  {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2), first,
					   static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3)});
	}

	// Without normals and colours the streams are narrower and the positions the same.
	boost::intrusive_ptr<scene::IMesh> bare = scene::createCubeMesh(1u, &f.driver, 2.0f);
	// Mask 1 leaves only the position, three floats of 4 bytes each. Vertex 6 is corner 2 of face
	// 1, which is (1, 1, 1) in the table above.
	EXPECT_EQ(12u, bare->getMeshBuffer(0)->getVertexStreams()->getStream(video::EVA_POSITION)->Stride);
	EXPECT_EQ(V3(1, 1, 1), VertexReader(*bare->getMeshBuffer(0)).position(6));
}

TEST(GeometryCreator, SpherePolygonCountsStayWithinSixteenBitIndices)
{
	struct SCase
	{
		std::uint32_t askedX, askedY, x, y;
	};
	// Each row holds x + 1 vertices because the seam is stored twice, and the poles add 2. 300 x
	// 200 is cut to 162 x 200, giving 163 * 200 + 2 = 32602 vertices, and 200 x 200 to 200 x 163,
	// giving 201 * 163 + 2 = 32765. Requests below 2 are raised to 2.
	const SCase cases[] = {{300, 200, 162, 200}, {200, 200, 200, 163}, {1, 1, 2, 2}, {16, 8, 16, 8}};
	SGeometryFixture f;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.askedX) + " x " + std::to_string(c.askedY));
		boost::intrusive_ptr<scene::IMesh> sphere = scene::createSphereMesh(kFullMask, &f.driver, 1.0f, c.askedX, c.askedY);
		const VertexReader reader(*sphere->getMeshBuffer(0));
		EXPECT_EQ((c.x + 1) * c.y + 2, reader.vertexCount());
		EXPECT_EQ(6 * c.x * c.y, reader.indexCount());
		EXPECT_LE(reader.vertexCount(), 65536u);
		expectIndicesBelow(reader, reader.vertexCount());
	}
}

TEST(GeometryCreator, TheSmallestSphereHasTheRowsPolesAndIndicesOfItsTable)
{
	SGeometryFixture f;
	boost::intrusive_ptr<scene::IMesh> sphere = scene::createSphereMesh(kFullMask, &f.driver, 3.0f, 1, 1);
	const VertexReader reader(*sphere->getMeshBuffer(0));
	// Two rows of three vertices and two poles: 3 * 2 + 2 = 8. The poles come last, top at 6 and
	// bottom at 7.
	ASSERT_EQ(8u, reader.vertexCount());
	// X = Y = 2, row pitch 3: rows at half a turn and a whole turn of the row angle.
	expectNear(V3(3, 0, 0), reader.position(0));
	expectNear(V3(-3, 0, 0), reader.position(1));
	// The seam vertex must equal the row's first one exactly, or a crack could show. Only its U
	// differs, 1 instead of 0, so the texture does not run backwards over the last column.
	expectNear(reader.position(0), reader.position(2), 0);
	EXPECT_EQ(0.0f, reader.u(0));
	EXPECT_NEAR(0.5f, reader.u(1), kTolerance);
	EXPECT_EQ(1.0f, reader.u(2)); // the seam copy
	EXPECT_NEAR(0.5f, reader.texV(0), kTolerance);
	// The second row already lies on the bottom pole, at the full row angle, so its vertices share
	// that point.
	expectNear(V3(0, -3, 0), reader.position(3));
	expectNear(V3(1, 0, 0), reader.normal(0));
	expectNear(V3(0, 3, 0), reader.position(6));
	expectNear(V3(0, -3, 0), reader.position(7));
	EXPECT_EQ(V3(0, 1, 0), reader.normal(6));
	EXPECT_EQ(0.5f, reader.u(7));
	EXPECT_EQ(1.0f, reader.texV(7));
	for (std::uint32_t v = 0; v < 8; ++v)
		EXPECT_EQ(0x64FFFFFFu, reader.color(v));
	// The first twelve indices form the band between the two rows. After them, triangles at the
	// top pole 6 alternate with triangles at the bottom pole 7.
	expectIndices(reader, 0, {3, 0, 1, 3, 1, 4, 4, 1, 2, 4, 2, 5, 6, 1, 0, 3, 4, 7, 6, 2, 1, 4, 3, 7});
	EXPECT_NEAR(3.0f, sphere->getBoundingBox().MaxEdge.Y, kTolerance);
}

TEST(GeometryCreator, CylindersCloseTheirTopOnlyWhenAsked)
{
	SGeometryFixture f;
	const video::SColor colour(10, 20, 30, 40);
	for (bool closeTop : {false, true})
	{
		SCOPED_TRACE(closeTop ? "closed top" : "open top");
		boost::intrusive_ptr<scene::IMesh> cylinder =
			scene::createCylinderMesh(kFullMask, &f.driver, 1.0f, 2.0f, 3, colour, closeTop, 0.0f);
		const VertexReader reader(*cylinder->getMeshBuffer(0));
		// Each of the 3 steps adds four vertices, a bottom and top pair at its angle and another
		// pair half a step on. That makes 12, plus the bottom centre at 12 and, when closed, the
		// top centre at 13.
		EXPECT_EQ(closeTop ? 14u : 13u, reader.vertexCount());
		// The half steps give 6 segments. The sides need 6 * 2 triangles, or 36 indices, and each
		// cap 6 triangles, or 18, so the totals are 54 open and 72 closed.
		EXPECT_EQ(closeTop ? 72u : 54u, reader.indexCount());
		expectIndicesBelow(reader, reader.vertexCount());
		// One third of a turn, the angle of step 1, whose four vertices are 4 to 7. Even numbers
		// lie on the bottom ring and odd ones on the top.
		const float angle = 1.0f * (1.0f / 3.0f) * 6.2831855f;
		expectNear(V3(std::cos(angle), 0, std::sin(angle)), reader.position(4));
		expectNear(V3(std::cos(angle), 2, std::sin(angle)), reader.position(5));
		EXPECT_NEAR(1.0f / 3.0f, reader.u(4), kTolerance);
		EXPECT_EQ(1.0f, reader.texV(5));
		EXPECT_NEAR(1.0f / 3.0f + 1.0f / 6.0f, reader.u(6), kTolerance);
		// Normals are the normalised positions, not purely radial ones. At height 2 and radius 1
		// the top ring's normal has Y = 2 / sqrt(5), about 0.89.
		expectNear(V3(std::cos(angle), 2, std::sin(angle)).normalize(), reader.normal(5));
		EXPECT_EQ(V3(0, 0, 0), reader.position(12));
		EXPECT_EQ(V3(0, -1, 0), reader.normal(12));
		EXPECT_EQ(colour.color, reader.color(12));
		expectIndices(reader, 0, {2, 0, 1, 2, 1, 3});
		// The last segment wraps from vertices 10 and 11 back to 0 and 1, since the cylinder has
		// no separate seam vertices.
		expectIndices(reader, 30, {0, 10, 11, 0, 11, 1});
		expectIndices(reader, 36, {12, 0, 2});
		expectIndices(reader, 51, {12, 10, 0});
		if (closeTop)
		{
			EXPECT_EQ(V3(0, 2, 0), reader.position(13));
			expectIndices(reader, 54, {1, 13, 3});
			expectIndices(reader, 69, {11, 13, 1});
		}
	}
	// Zero steps cannot form a ring, so no mesh is returned.
	EXPECT_FALSE(scene::createCylinderMesh(kFullMask, &f.driver, 1, 1, 0, colour, false, 0));
}

TEST(GeometryCreator, OnlyTheConesBottomCentreTakesTheBottomColour)
{
	SGeometryFixture f;
	const video::SColor top(255, 0, 0, 255), bottom(0, 0, 255, 255);
	// Three steps again become six ring vertices, followed by the apex at 6 and the bottom centre
	// at 7. The last argument slants the cone by moving only the apex, here to X = 0.5.
	boost::intrusive_ptr<scene::IMesh> cone = scene::createConeMesh(kFullMask, &f.driver, 1.0f, 2.0f, 3, top, bottom, 0.5f);
	const VertexReader reader(*cone->getMeshBuffer(0));
	ASSERT_EQ(8u, reader.vertexCount());
	// Six side triangles and six bottom ones, 12 * 3 = 36. The bottom fan starts at index 18, and
	// the last triangle of each fan wraps back to vertex 0.
	EXPECT_EQ(36u, reader.indexCount());
	for (std::uint32_t v = 0; v < 8; ++v)
		EXPECT_EQ(v == 7 ? bottom.color : top.color, reader.color(v)) << "vertex " << v;
	EXPECT_EQ(V3(0.5f, 2, 0), reader.position(6));
	EXPECT_EQ(V3(0, 1, 0), reader.normal(6));
	EXPECT_EQ(V3(0, 0, 0), reader.position(7));
	EXPECT_EQ(V3(0, -1, 0), reader.normal(7));
	const float half = 6.2831855f / 3 * 0.5f;
	expectNear(V3(std::cos(half), 0, std::sin(half)), reader.position(1));
	expectIndices(reader, 0, {0, 6, 1});
	expectIndices(reader, 15, {5, 6, 0});
	expectIndices(reader, 18, {7, 0, 1});
	expectIndices(reader, 33, {7, 5, 0});
}

TEST(GeometryCreator, AFlatHillPlaneLiesInTheXZPlaneWithNormalsDown)
{
	SGeometryFixture f;
	boost::intrusive_ptr<video::CMaterial> material; // kept as given: null
	boost::intrusive_ptr<scene::IMesh> plane = scene::createHillPlaneMesh(
		kFullMask, &f.driver, {2, 1}, {2, 3}, material, nullptr, 0.0f, {0, 0}, {2, 3});
	const VertexReader reader(*plane->getMeshBuffer(0));
	// 2 x 3 tiles need 3 * 4 = 12 corners and 2 * 3 * 6 = 36 indices. Vertices run along y first,
	// so number 6 is x = 1, y = 2, from 1 * 4 + 2.
	ASSERT_EQ(12u, reader.vertexCount());
	EXPECT_EQ(36u, reader.indexCount());
	for (std::uint32_t v = 0; v < 12; ++v)
	{
		EXPECT_EQ(0.0f, reader.position(v).Y);
		EXPECT_EQ(V3(0, -1, 0), reader.normal(v)) << "vertex " << v;
	}
	// The plane is centred on the origin: 2 tiles of width 2 start at X = -2, and 3 tiles of depth
	// 1 at Z = -1.5.
	EXPECT_EQ(V3(-2, 0, -1.5f), reader.position(0));
	EXPECT_EQ(V3(0, 0, 0.5f), reader.position(6)); // x = 1, y = 2
	EXPECT_EQ(1.0f, reader.u(6));
	EXPECT_EQ(-1.0f, reader.texV(6));
	expectIndices(reader, 0, {0, 1, 4, 1, 5, 4});
	EXPECT_EQ(core::aabbox3d<float>(-2, 0, -1.5f, 2, 0, 1.5f), plane->getBoundingBox());
}

TEST(GeometryCreator, HillsFollowSineAndCosineAndTinyHillCountsMeanOne)
{
	SGeometryFixture f;
	// Both hill counts must give the same surface, since counts near zero are replaced by one.
	// Taken literally, the second would leave the plane almost flat.
	for (const core::dimension2d<float> hills : {core::dimension2d<float>(1, 1), core::dimension2d<float>(0.001f, 0)})
	{
		boost::intrusive_ptr<scene::IMesh> plane =
			scene::createHillPlaneMesh(1u, &f.driver, {1, 1}, {4, 2}, nullptr, nullptr, 2.0f, hills, {1, 1});
		const VertexReader reader(*plane->getMeshBuffer(0));
		// x = 1, y = 1: px = -1 of a half width 2, pz = 0: sin(-pi / 2) cos(0) x 2.
		EXPECT_NEAR(-2.0f, reader.position(4).Y, kTolerance);
		// Vertex 0 has px = -2, so its height is sin(-pi) * 2, which is zero apart from rounding.
		EXPECT_NEAR(0.0f, reader.position(0).Y, kTolerance);
	}
}

TEST(GeometryCreator, AnArrowSpansFromTheGroundToItsTotalHeight)
{
	SGeometryFixture f;
	const video::SColor shaftColour(1, 2, 3, 4), headColour(5, 6, 7, 8);
	boost::intrusive_ptr<scene::IMesh> arrow =
		scene::createArrowMesh(kFullMask, &f.driver, 4, 6, 3.0f, 2.0f, 0.25f, 0.5f, shaftColour, headColour);
	ASSERT_TRUE(arrow);
	ASSERT_EQ(2u, arrow->getMeshBufferCount());
	const core::aabbox3d<float>& box = arrow->getBoundingBox();
	EXPECT_EQ(0.0f, box.MinEdge.Y);
	EXPECT_EQ(3.0f, box.MaxEdge.Y);
	EXPECT_NEAR(0.5f, box.MaxEdge.X, kTolerance);
	const VertexReader shaft(*arrow->getMeshBuffer(0));
	// Four steps give 4 * 4 + 1 = 17 vertices, so the shaft's top is left open, under the head.
	EXPECT_EQ(17u, shaft.vertexCount());
	const VertexReader head(*arrow->getMeshBuffer(1));
	// The head's height is the total less the shaft, 3 - 2 = 1, and its six steps put 12 ring
	// vertices before the apex.
	EXPECT_EQ(V3(0, 3, 0), head.position(12));  // the apex, lifted by the shaft height
	EXPECT_EQ(V3(0, 2, 0), head.position(13));  // the bottom centre, in the shaft's colour
	EXPECT_EQ(shaftColour.color, head.color(13));
	EXPECT_EQ(headColour.color, head.color(12));
}

TEST(GeometryCreator, TerrainsAreNotBuiltHere)
{
	SGeometryFixture f;
	EXPECT_FALSE(scene::createTerrainMesh(nullptr, nullptr, {1, 1}, 1, &f.driver, {17, 17}, false));
}
