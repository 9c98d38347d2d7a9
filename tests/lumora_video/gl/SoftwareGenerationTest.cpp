// Sphere-map coordinates and light-vector colours computed on the CPU, against values worked out
// by hand.
#include <cmath>

#include "fixtures/LogCapture.h"
#include "lumora/video/CLight.h"
#include "lumora/video/SoftwareGeneration.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;
using Vector = core::vector3d<float>;

namespace
{
// The attribute map of a stream set: each attribute's place in it, 0xFF when absent.
std::vector<std::uint8_t> mapOf(const CVertexStreams& streams)
{
	std::vector<std::uint8_t> map(EVA_COUNT, 0xFF);
	std::uint8_t slot = 0;
	for (const SVertexStream& stream : streams)
	{
		if (stream.Attribute < EVA_COUNT)
			map[stream.Attribute] = slot;
		++slot;
	}
	return map;
}
} // namespace

TEST(SphereMapTexCoords, ReflectTheEyeVectorAboutTheNormal)
{
	const core::CMatrix4<float> identity;
	const float s = std::sqrt(0.5f);
	struct SCase
	{
		Vector position, normal;
		float u, v;
	};
	// In front of the eye, facing it: the reflection points back, the map's centre. Tilted 45
	// degrees about y: the reflection runs along x, r = (1, 0, 0), m = 0.5 / sqrt(2).
	// At the eye-space origin the eye vector is 0: r = 0 and m = 0.5.
	const SCase cases[] = {{{0, 0, -1}, {0, 0, 1}, 0.5f, 0.5f},
						   {{0, 0, -1}, {s, 0, s}, 0.5f + 0.5f / std::sqrt(2.0f), 0.5f},
						   {{0, 0, -1}, {0, s, s}, 0.5f, 0.5f - 0.5f / std::sqrt(2.0f)},
						   {{0, 0, 0}, {0, 0, 1}, 0.5f, 0.5f}};
	for (const SCase& c : cases)
	{
		core::vector2d<float> uv;
		computeSphereMapTexCoords(identity, nullptr, 1, &c.position, 12, &c.normal, 12, &uv, 8);
		EXPECT_NEAR(uv.X, c.u, 1e-5f);
		EXPECT_NEAR(uv.Y, c.v, 1e-5f);
	}
	// The model-view moves the vertex in front of the eye: the same as the first case.
	float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
	const Vector origin(0, 0, 0), facing(0, 0, 1);
	core::vector2d<float> uv;
	computeSphereMapTexCoords(core::CMatrix4<float>(m, false), nullptr, 1, &origin, 12, &facing, 12, &uv, 8);
	EXPECT_NEAR(uv.X, 0.5f, 1e-5f);
	EXPECT_NEAR(uv.Y, 0.5f, 1e-5f);
}

TEST_F(NoGLDriverTest, ObjectSpaceLightColoursAreTheLightVectorMappedToColour)
{
	std::vector<STestVertex> vertices(2);
	vertices[1].X = 1.0f;
	auto set = streams(vertices, 1u << EVA_NORMAL);
	const std::vector<std::uint8_t> map = mapOf(*set);
	const CPrimitiveStream primitives(nullptr, 0, 2, 0, 2, EIT_NONE, EPT_LINES);
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	ASSERT_NE(light->transformationSource.matrix, nullptr);
	// A point light at the first vertex; the second sees it along -x.
	core::CMatrix4<float>& at = *light->transformationSource.matrix;
	at = core::CMatrix4<float>();
	core::SScopedProcessArray<SColorf> colours;
	ASSERT_TRUE(detail::softColorGen(ECG_OBJECT_SPACE_POINT_LIGHT, core::CMatrix4<float>(), light.get(), set.get(),
									 map.data(), primitives, colours));
	const float first[4] = {colours[0].r, colours[0].g, colours[0].b, colours[0].a};
	const float second[4] = {colours[1].r, colours[1].g, colours[1].b, colours[1].a};
	const float wantFirst[4] = {0.5f, 0.5f, 0.5f, 1.0f}, wantSecond[4] = {0.0f, 0.5f, 0.5f, 1.0f};
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_NEAR(first[i], wantFirst[i], 1e-5f) << i;
		EXPECT_NEAR(second[i], wantSecond[i], 1e-5f) << i;
	}

	// Without a light the pass fails with a line; a tangent-space mode needs its streams.
	LogCapture log;
	EXPECT_FALSE(detail::softColorGen(ECG_OBJECT_SPACE_POINT_LIGHT, core::CMatrix4<float>(), nullptr, set.get(),
									  map.data(), primitives, colours));
	EXPECT_TRUE(log.contains("the pass has no colour-generation light", ELL_ERROR));
	EXPECT_FALSE(detail::softColorGen(ECG_TANGENT_SPACE_POINT_LIGHT, core::CMatrix4<float>(), light.get(), set.get(),
									  map.data(), primitives, colours));
	EXPECT_TRUE(log.contains("Tangent space colorgen need the tangent stream!", ELL_ERROR));
}
