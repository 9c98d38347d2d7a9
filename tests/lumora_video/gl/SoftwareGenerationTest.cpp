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

namespace
{
//! One vertex of a tangent frame.
struct SFrameVertex
{
	Vector P, T, B, N;
};

//! Streams over one buffer: position, tangent, binormal and normal packed one attribute after
//! the other (stride 0), or interleaved at the given stride with padding after them: all four
//! from stride 48 on, position and normal alone below. The buffer's bytes are kept in `bytes`.
boost::intrusive_ptr<CVertexStreams> frameStreams(IVideoDriver& driver, const std::vector<SFrameVertex>& vertices,
												   std::uint32_t stride, std::vector<std::uint8_t>& bytes)
{
	const std::uint32_t n = static_cast<std::uint32_t>(vertices.size());
	const bool all = stride == 0 || stride >= 48;
	const std::vector<E_VERTEX_ATTRIBUTE> order =
		all ? std::vector<E_VERTEX_ATTRIBUTE>{EVA_POSITION, EVA_TANGENT, EVA_BINORMAL, EVA_NORMAL}
			: std::vector<E_VERTEX_ATTRIBUTE>{EVA_POSITION, EVA_NORMAL};
	const std::uint32_t count = static_cast<std::uint32_t>(order.size());
	const std::uint32_t step = stride != 0 ? stride : 12;
	bytes.assign(stride != 0 ? n * stride : n * 12 * count, 0xEE);
	auto offsetOf = [&](std::uint32_t a) { return stride != 0 ? 12u * a : 12u * n * a; };
	auto valueOf = [](const SFrameVertex& v, E_VERTEX_ATTRIBUTE a) {
		return a == EVA_POSITION ? v.P : a == EVA_TANGENT ? v.T : a == EVA_BINORMAL ? v.B : v.N;
	};
	for (std::uint32_t k = 0; k < n; ++k)
		for (std::uint32_t a = 0; a < count; ++a)
		{
			const Vector value = valueOf(vertices[k], order[a]);
			const float xyz[3] = {value.X, value.Y, value.Z};
			std::memcpy(bytes.data() + offsetOf(a) + k * step, xyz, sizeof(xyz));
		}
	auto buffer = driver.createBuffer(EBT_VERTEX, EBU_CLIENT, unsigned(bytes.size()), bytes.data(), false);
	std::uint32_t mask = 0;
	for (E_VERTEX_ATTRIBUTE a : order)
		mask |= 1u << a;
	auto set = CVertexStreams::allocate(mask);
	set->setupStreams(buffer, mask);
	for (std::uint32_t a = 0; a < count; ++a)
	{
		SVertexStream& stream = *set->getStream(order[a]);
		stream.Offset = offsetOf(a);
		stream.Stride = static_cast<std::uint16_t>(step);
	}
	set->setVertexCount(n);
	return set;
}
} // namespace

TEST_F(NoGLDriverTest, LightColoursOfInterleavedStreamsAreThoseOfPackedStreams)
{
	const std::vector<SFrameVertex> vertices = {
		{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
		{{1, 2, 3}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
		{{-2, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
	};
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	core::CMatrix4<float>& t = *light->transformationSource.matrix;
	t = core::CMatrix4<float>();
	t[12] = t[13] = t[14] = 1.0f; // a point light at (1, 1, 1); its z axis (0, 0, 1)
	const CPrimitiveStream primitives(nullptr, 0, 3, 0, 3, EIT_NONE, EPT_TRIANGLES);
	std::vector<std::uint8_t> packedBytes, interleavedBytes;
	auto packed = frameStreams(*Driver, vertices, 0, packedBytes);
	const float r = 0.5f + 0.5f / std::sqrt(3.0f);
	const struct
	{
		E_COLOR_GEN mode;
		std::uint32_t stride;
		float first[3]; // worked out by hand for the first vertex
		float second[3];
	} cases[] = {
		{ECG_OBJECT_SPACE_POINT_LIGHT, 32, {r, r, r}, {0.5f, 0.5f - 0.5f / std::sqrt(5.0f), 0.5f - 1.0f / std::sqrt(5.0f)}},
		{ECG_TANGENT_SPACE_DIRECTIONAL_LIGHT, 64, {0.5f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.5f}},
		{ECG_TANGENT_SPACE_POINT_LIGHT, 64, {r, r, r}, {0.5f - 1.0f / std::sqrt(5.0f), 0.5f - 0.5f / std::sqrt(5.0f), 0.5f}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.mode);
		auto interleaved = frameStreams(*Driver, vertices, c.stride, interleavedBytes);
		core::SScopedProcessArray<SColorf> fromPacked, fromInterleaved;
		ASSERT_TRUE(detail::softColorGen(c.mode, core::CMatrix4<float>(), light.get(), packed.get(),
										 mapOf(*packed).data(), primitives, fromPacked));
		ASSERT_TRUE(detail::softColorGen(c.mode, core::CMatrix4<float>(), light.get(), interleaved.get(),
										 mapOf(*interleaved).data(), primitives, fromInterleaved));
		for (int k = 0; k < 3; ++k)
		{
			EXPECT_NEAR(fromInterleaved[k].r, fromPacked[k].r, 1e-6f) << k;
			EXPECT_NEAR(fromInterleaved[k].g, fromPacked[k].g, 1e-6f) << k;
			EXPECT_NEAR(fromInterleaved[k].b, fromPacked[k].b, 1e-6f) << k;
			EXPECT_EQ(fromPacked[k].a, 1.0f);
		}
		const SColorf* got[2] = {&fromPacked[0], &fromPacked[1]};
		const float* want[2] = {c.first, c.second};
		for (int k = 0; k < 2; ++k)
		{
			EXPECT_NEAR(got[k]->r, want[k][0], 1e-5f) << k;
			EXPECT_NEAR(got[k]->g, want[k][1], 1e-5f) << k;
			EXPECT_NEAR(got[k]->b, want[k][2], 1e-5f) << k;
		}
	}
}

namespace
{
//! Sphere-mapped and light-coloured quads on Mesa, seen far down the view axis.
class SoftwareGenerationDrawTest : public GLDriverTest
{
protected:
	static constexpr float kDepth = -10000.0f;

	void SetUp() override
	{
		GLDriverTest::SetUp();
		Driver->setTransform(ETS_PROJECTION, pixelProjection(0.0f, 20000.0f));
	}

	//! Texel (x, y) of a 4 x 4 texture is (60x, 60y, 100).
	boost::intrusive_ptr<ITexture> distinctTexels()
	{
		STextureDesc desc;
		desc.Format = R8G8B8A8;
		desc.Width = 4;
		desc.Height = 4;
		boost::intrusive_ptr<ITexture> texture = Driver->createTexture("texels", desc);
		auto* data = static_cast<std::uint8_t*>(texture->lock());
		for (int i = 0; i < 16; ++i)
		{
			data[i * 4 + 0] = std::uint8_t(60 * (i % 4));
			data[i * 4 + 1] = std::uint8_t(60 * (i / 4));
			data[i * 4 + 2] = 100;
			data[i * 4 + 3] = 255;
		}
		texture->unlock();
		texture->setMinFilter(ETFT_NEAREST);
		texture->setMagFilter(ETFT_NEAREST);
		return texture;
	}

	//! A quad over pixels (8, 8) to (24, 24) whose normals all are n, as floats or as bytes.
	boost::intrusive_ptr<CVertexStreams> quadWithNormal(const Vector& n, bool byteNormals)
	{
		const std::uint32_t stride = byteNormals ? 16 : 24;
		std::vector<std::uint8_t>& bytes = Blocks.emplace_back(4 * stride, 0);
		const std::vector<STestVertex> corners = quad(8, 8, 24, 24, kDepth);
		for (std::uint32_t k = 0; k < 4; ++k)
		{
			const float p[3] = {corners[k].X, corners[k].Y, corners[k].Z};
			std::memcpy(bytes.data() + k * stride, p, 12);
			if (byteNormals)
			{
				const std::int8_t b[3] = {std::int8_t(n.X * 127), std::int8_t(n.Y * 127), std::int8_t(n.Z * 127)};
				std::memcpy(bytes.data() + k * stride + 12, b, 3);
			}
			else
			{
				const float f[3] = {n.X, n.Y, n.Z};
				std::memcpy(bytes.data() + k * stride + 12, f, 12);
			}
		}
		auto buffer = Driver->createBuffer(EBT_VERTEX, EBU_CLIENT, unsigned(bytes.size()), bytes.data(), false);
		const std::uint32_t mask = 1u << EVA_POSITION | 1u << EVA_NORMAL;
		auto set = CVertexStreams::allocate(mask);
		set->setupStreams(buffer, mask);
		for (SVertexStream& stream : *set)
			stream.Stride = static_cast<std::uint16_t>(stride);
		set->getStream(EVA_NORMAL)->Offset = 12;
		if (byteNormals)
			set->getStream(EVA_NORMAL)->ValueType = EVAVT_BYTE;
		set->setVertexCount(4);
		return set;
	}
};
} // namespace

TEST_F(SoftwareGenerationDrawTest, ASphereMappedUnitSamplesWhereTheReflectionPointsAndByteNormalsSampleTheOrigin)
{
	SFixedGLShaderVertexState v;
	v.setTexGen(0, ETGT_SPHERE_MAP);
	SFixedGLShaderFragmentState f;
	f.setActiveUnitCount(1);
	auto m = material(renderer("sphere mapped", {shader(v, f)}, {{}}));
	auto texture = distinctTexels();
	ASSERT_TRUE(texture);
	m->setParameter(m->getMaterialRenderer()->getParameterID(ESPT_TEXTURE), 0, texture);
	// Eye vector (0, 0, -1), n = (0.6, 0.48, 0.64): u . n = -0.64, r = u + 1.28 n =
	// (0.768, 0.6144, -0.1808), m = 0.5 / sqrt(0.768^2 + 0.6144^2 + 0.8192^2) = 0.5 / 1.28, so the
	// coordinates are (0.5 + 0.3, 0.5 - 0.24) = (0.8, 0.26): texel (3, 1).
	const Vector n(0.6f, 0.48f, 0.64f);
	const struct
	{
		bool bytes;
		int r, g;
		const char* message;
	} cases[] = {{false, 180, 60, nullptr}, {true, 0, 0, "software texgen from non float normals not supported"}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.bytes ? "byte normals" : "float normals");
		LogCapture log;
		clear(SColor(0, 0, 0, 255));
		use(m);
		draw(quadWithNormal(n, c.bytes), strip(4));
		for (int xy : {9, 16, 22})
			EXPECT_TRUE(nearColor(pixel(xy, xy), c.r, c.g, 100)) << xy;
		if (c.message != nullptr)
			EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << log.text();
		else
			EXPECT_EQ(log.text(), "");
	}
}

TEST_F(SoftwareGenerationDrawTest, ATangentSpaceLightWithoutABinormalStreamDrawsTheCurrentVertexColour)
{
	SFixedGLShaderVertexState v;
	v.setColorGen(ECG_TANGENT_SPACE_POINT_LIGHT);
	auto m = material(renderer("tangent light", {shader(v, plain())}, {{}}, 1));
	boost::intrusive_ptr<CLight> l = CLight::allocate();
	m->setParameter(m->getMaterialRenderer()->getParameterID(ESPT_LIGHT), 0, l);
	std::vector<std::uint8_t> bytes;
	auto set = frameStreams(*Driver, {{{8, 8, kDepth}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
									  {{8, 24, kDepth}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
									  {{24, 8, kDepth}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
									  {{24, 24, kDepth}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
							0, bytes);
	// The same streams without the binormal one.
	auto withoutBinormal = CVertexStreams::allocate(1u << EVA_TANGENT | 1u << EVA_NORMAL);
	for (E_VERTEX_ATTRIBUTE a : {EVA_POSITION, EVA_TANGENT, EVA_NORMAL})
	{
		SVertexStream& to = *withoutBinormal->getStream(a);
		const auto kept = to.Attribute;
		to = *set->getStream(a);
		to.Attribute = kept;
	}
	withoutBinormal->setVertexCount(4);
	LogCapture log;
	clear(SColor(0, 0, 0, 255));
	use(m);
	draw(withoutBinormal, strip(4));
	EXPECT_TRUE(log.contains("Tangent space colorgen need the binormal stream!", ELL_ERROR)) << log.text();
	EXPECT_TRUE(nearColor(pixel(16, 16), 255, 255, 255)) << "the current vertex colour";

	// With every stream a light at the eye side of the quad's centre lights it from straight in
	// front: c = (0, 0, 1), the colour (0.5, 0.5, 1).
	(*l->transformationSource.matrix)[12] = 16.0f;
	(*l->transformationSource.matrix)[13] = 16.0f;
	(*l->transformationSource.matrix)[14] = 0.0f;
	clear(SColor(0, 0, 0, 255));
	use(m);
	draw(set, strip(4));
	EXPECT_TRUE(nearColor(pixel(16, 16), 128, 128, 255, 1));
}
