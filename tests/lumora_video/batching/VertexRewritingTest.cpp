// Rewriting one draw for a merged buffer: indices rebased into triangle lists, vertices copied
// into a shared float layout under the world and texture transforms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/video/ProcessBufferStreams.h"
#include "lumora/video/VertexRewriting.h"
#include "lumora_video/batching/BatchingFixtures.h"

namespace vertex_rewriting_test
{
using namespace lumora;
using namespace lumora::video;

using Triangle = std::array<std::uint16_t, 3>;

struct RewritingTest : BatchingFixture
{
	//! The triangles written into a fresh 16-triangle destination from triangle 0.
	std::vector<Triangle> rewrite(const CPrimitiveStream& src, unsigned first, unsigned end, int offset)
	{
		// 16 triangles of three 2-byte indices take 96 bytes. The 0xEE fill makes an index that is
		// counted but not written show up as 0xEEEE.
		CPrimitiveStream dst(buffer(EBT_INDEX, std::vector<std::uint8_t>(96, 0xEE)), 0, 0, 0, 0, EIT_16BIT, EPT_TRIANGLES);
		const std::uint32_t count = core::overridePrimitiveStream(src, first, end, dst, 0, offset);
		std::vector<Triangle> out(count);
		// An empty vector may have a null data pointer, which memcpy must not be given even for 0
		// bytes.
		if (count != 0)
			std::memcpy(out.data(), dst.IndexBuffer->getData(), count * 6);
		return out;
	}
	CPrimitiveStream indexed(std::vector<std::uint16_t> indices, E_PRIMITIVE_TYPE type)
	{
		const auto count = static_cast<std::uint32_t>(indices.size());
		return CPrimitiveStream(buffer(EBT_INDEX, bytesOf(indices)), 0, count, 0, 100, EIT_16BIT, type);
	}
};

TEST_F(RewritingTest, PrimitivesBecomeRebasedTriangleLists)
{
	// Every second strip triangle has its corners swapped to keep the winding: corners 1, 2, 3
	// become 2, 1, 3 in the indexed form, hence 13, 12, 14, and 1, 3, 2 in the unindexed one,
	// hence 6, 8, 7. Both are rotations of the same order. A fan keeps its first corner and needs
	// no swap.
	const std::vector<std::uint16_t> i = {1, 2, 3, 4, 5};
	struct Case
	{
		const char* what;
		CPrimitiveStream src;
		unsigned first, end;
		// Added to each index. An unindexed stream has its first vertex added as well, so 4 + 6 =
		// 10 starts the unindexed list; -1 acts as 65535 in 16 bits, and 1 + 65535 wraps to 0.
		int offset;
		// Empty where no triangle comes out: an empty primitive range, or a type that is not made
		// of triangles.
		std::vector<Triangle> expected;
	} cases[] = {
		{"indexed strip", indexed(i, EPT_TRIANGLE_STRIP), 0, 3, 10, {{11, 12, 13}, {13, 12, 14}, {13, 14, 15}}},
		{"indexed fan", indexed(i, EPT_TRIANGLE_FAN), 0, 3, 10, {{11, 12, 13}, {11, 13, 14}, {11, 14, 15}}},
		{"indexed list", indexed({1, 2, 3, 4, 5, 6}, EPT_TRIANGLES), 0, 2, 10, {{11, 12, 13}, {14, 15, 16}}},
		{"list copied as it is", indexed({1, 2, 3, 4, 5, 6}, EPT_TRIANGLES), 1, 2, 0, {{4, 5, 6}}},
		{"offset wraps in 16 bits", indexed({1, 2, 3}, EPT_TRIANGLES), 0, 1, -1, {{0, 1, 2}}},
		{"unindexed list", CPrimitiveStream(nullptr, 0, 6, 4, 10, EIT_NONE, EPT_TRIANGLES), 0, 2, 6,
		 {{10, 11, 12}, {13, 14, 15}}},
		{"unindexed strip", CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP), 0, 2, 5,
		 {{5, 6, 7}, {6, 8, 7}}},
		{"unindexed fan", CPrimitiveStream(nullptr, 0, 4, 2, 6, EIT_NONE, EPT_TRIANGLE_FAN), 0, 2, 0,
		 {{2, 3, 4}, {2, 4, 5}}},
		{"two unindexed vertices", CPrimitiveStream(nullptr, 0, 2, 0, 2, EIT_NONE, EPT_TRIANGLE_STRIP), 0, 0, 0, {}},
		{"lines are not rewritten", indexed(i, EPT_LINES), 0, 2, 0, {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(rewrite(c.src, c.first, c.end, c.offset), c.expected);
	}
}

TEST_F(RewritingTest, IntegerDirectionsAndFoldedDequantizationDecodeAsStored)
{
	core::STransformNormalComponent identity;
	// Two vectors of three shorts, 6 bytes apart. The values must come out divided by 32767 and
	// not renormalised: (1, 0, -1) keeps its length of about 1.41.
	const std::int16_t shorts[6] = {32767, 0, -32767, 16384, 1, -1};
	float out[6];
	core::copyComponentBSF<core::vector3d<float>, core::STransformNormalComponent>(out, 12, shorts, 6, EVAVT_SHORT, 2,
																				   identity);
	for (int k = 0; k < 6; ++k)
		EXPECT_FLOAT_EQ(out[k], shorts[k] / 32767.0f);
	const std::int8_t bytes[6] = {127, -127, 0, 64, 1, -1};
	core::copyComponentBSF<core::vector3d<float>, core::STransformNormalComponent>(out, 12, bytes, 3, EVAVT_BYTE, 2,
																				   identity);
	for (int k = 0; k < 6; ++k)
		EXPECT_NEAR(out[k], bytes[k] / 127.0f, 1e-7);

	// A quantized position through a general matrix: folded equals decode-then-transform.
	core::CMatrix4<float> world;
	// Elements 12 to 14 hold the translation, and each group of four before them holds what one
	// input axis adds to x, y and z.
	const float m[16] = {0.5f, 0.2f, 0, 0, -0.3f, 2.0f, 0.1f, 0, 0, 0.4f, 1.5f, 0, 7.0f, -3.0f, 2.0f, 1};
	world = core::CMatrix4<float>(m);
	const float scale[3] = {0.01f, 0.002f, 0.5f}, offset[3] = {3.0f, -1.0f, 10.0f};
	const std::int16_t q[3] = {-32767, 1234, 32767};
	core::STransformPositionComponent position;
	position.Matrix = world;
	position.IsIdentity = false;
	position.Scale = scale;
	position.Offset = offset;
	float folded[3];
	// The shorts are read raw here, as the scale and offset now sit in the matrix: (q * scale +
	// offset) * M + t equals q * (scale * M) + (offset * M + t). They decode to -324.67, 1.468 and
	// 16393.5, so x becomes -162.335 - 0.4404 + 7, about -155.775.
	core::copyComponent<core::vector3d<float>, core::vector3d<short>, core::STransformPositionComponent>(
		folded, 12, q, 6, 1, core::foldDequantization(position));
	float decoded[3];
	for (int k = 0; k < 3; ++k)
		decoded[k] = offset[k] + q[k] * scale[k];
	for (int r = 0; r < 3; ++r)
		EXPECT_NEAR(folded[r], decoded[0] * m[r] + decoded[1] * m[4 + r] + decoded[2] * m[8 + r] + m[12 + r], 1e-5);

	core::STransformTexCoordComponent texture;
	texture.Matrix = world;
	texture.IsIdentity = false;
	texture.Scale = scale;
	texture.Offset = offset;
	float uv[2];
	// Two of the three shorts in the 6-byte source element are read, so matrix elements 8 to 11
	// play no part; the scale and offset are passed unfolded in the transform.
	core::copyComponentSF<core::vector2d<float>, core::STransformTexCoordComponent>(uv, 8, q, 6, EVAVT_SHORT, 1, texture);
	EXPECT_NEAR(uv[0], decoded[0] * m[0] + decoded[1] * m[4] + m[12], 1e-5);
	EXPECT_NEAR(uv[1], decoded[0] * m[1] + decoded[1] * m[5] + m[13], 1e-5);
}

TEST(PositionCopyTest, EveryLayoutAndCountTransformsEachVertexAndTouchesNothingElse)
{
	// Packed and interleaved strides take different loops, as do whole groups of four vertices,
	// the vertices left over and the last vertex of an interleaved run.
	struct SCase
	{
		bool quantized;
		std::uint32_t srcStride, dstStride;
	};
	// 12 and 6 bytes are the packed sizes of three floats and three shorts; larger strides leave
	// gaps that must be skipped in the source and left alone in the destination.
	const SCase layouts[] = {{false, 12, 12}, {false, 32, 24}, {false, 12, 20}, {true, 6, 12}, {true, 16, 12}, {true, 6, 28}};
	const float e[16] = {0.8f, 0.1f, 0, 0, -0.1f, 0.8f, 0.2f, 0, 0, -0.2f, 0.9f, 0, 5, 6, 7, 1};
	core::STransformPositionComponent c;
	c.Matrix = core::CMatrix4<float>(e);
	c.IsIdentity = false;
	// The counts lie on both sides of 4 and 256 and include 0, so that full groups, remainders and
	// the empty copy are each met.
	for (const SCase& layout : layouts)
		for (std::uint32_t count : {0u, 1u, 3u, 4u, 5u, 9u, 255u, 257u, 600u})
		{
			SCOPED_TRACE(::testing::Message() << (layout.quantized ? "16-bit" : "float") << " source stride "
											  << layout.srcStride << ", destination stride " << layout.dstStride
											  << ", " << count << " vertices");
			std::vector<std::uint8_t> src(std::size_t(layout.srcStride) * count + 4);
			std::vector<float> values(3 * std::size_t(count));
			for (std::uint32_t i = 0; i < 3 * count; ++i)
			{
				// Spreads values over -30000 to 30000 in a repeatable way. The unsigned
				// subtraction wraps and the cast to 16 bits brings the sign back: i = 0 gives
				// -30000, i = 1 gives 7919 - 30000 = -22081.
				const auto v = static_cast<std::int16_t>((i * 7919u) % 60001u - 30000);
				values[i] = layout.quantized ? float(v) : float(v) * 0.25f;
				std::uint8_t* at = src.data() + std::size_t(i / 3) * layout.srcStride;
				if (layout.quantized)
					std::memcpy(at + 2 * (i % 3), &v, 2);
				else
					std::memcpy(at + 4 * (i % 3), &values[i], 4);
			}
			// The 16 bytes behind the last vertex belong to no position, so a write that runs past
			// the end changes the fill and is counted as touched.
			std::vector<std::uint8_t> dst(std::size_t(layout.dstStride) * count + 16, 0xEE);
			void* end =
				layout.quantized
					? core::copyComponent<core::vector3d<float>, core::vector3d<short>, core::STransformPositionComponent>(
						  dst.data(), layout.dstStride, src.data(), layout.srcStride, count, c)
					: core::copyComponent<core::vector3d<float>, core::STransformPositionComponent>(
						  dst.data(), layout.dstStride, src.data(), layout.srcStride, count, c);
			EXPECT_EQ(end, dst.data() + std::size_t(layout.dstStride) * count);
			std::uint32_t wrong = 0, touched = 0;
			for (std::size_t b = 0; b < dst.size(); ++b)
			{
				const std::size_t vertex = b / layout.dstStride, within = b % layout.dstStride;
				if (vertex < count && within < 12)
					continue;
				touched += dst[b] != 0xEE ? 1 : 0;
			}
			for (std::uint32_t i = 0; i < count; ++i)
			{
				float got[3];
				std::memcpy(got, dst.data() + std::size_t(i) * layout.dstStride, 12);
				const float x = values[3 * i], y = values[3 * i + 1], z = values[3 * i + 2];
				for (int r = 0; r < 3; ++r)
					wrong += std::fabs(got[r] - (x * e[r] + y * e[4 + r] + z * e[8 + r] + e[12 + r])) > 1e-3f ? 1 : 0;
			}
			EXPECT_EQ(wrong, 0u) << "values transformed wrongly";
			EXPECT_EQ(touched, 0u) << "bytes written outside the positions";
		}
}

TEST_F(RewritingTest, StridesLayTheMaskedStreamsBackToBack)
{
	auto set = CVertexStreams::allocate((1u << EVA_POSITION) | (1u << EVA_COLOR0) | (1u << EVA_NORMAL));
	set->getStream(EVA_POSITION)->ValueType = EVAVT_FLOAT, set->getStream(EVA_POSITION)->ComponentCount = 3;
	set->getStream(EVA_COLOR0)->ValueType = EVAVT_UBYTE, set->getStream(EVA_COLOR0)->ComponentCount = 4;
	set->getStream(EVA_NORMAL)->ValueType = EVAVT_FLOAT, set->getStream(EVA_NORMAL)->ComponentCount = 3;
	set->getStream(EVA_NORMAL)->Offset = 99;
	// Three floats take 12 bytes and four colour bytes 4, so the stride is 16 and the colour
	// starts at 12.
	EXPECT_EQ(detail::getStrides((1u << EVA_POSITION) | (1u << EVA_COLOR0), set), 16);
	EXPECT_EQ(set->getStream(EVA_POSITION)->Offset, 0u);
	EXPECT_EQ(set->getStream(EVA_COLOR0)->Offset, 12u);
	EXPECT_EQ(set->getStream(EVA_NORMAL)->Offset, 99u) << "outside the mask";
	EXPECT_EQ(detail::getStrides(0, set), 0);
}

//! Vertices copied into a position, texture, normal, colour layout of stride 36.
struct VertexCopyTest : BatchingFixture
{
	void SetUp() override
	{
		const std::uint32_t mask = (1u << EVA_POSITION) | (1u << EVA_TEXCOORD0) | (1u << EVA_NORMAL) | (1u << EVA_COLOR0);
		dst = CVertexStreams::allocate(mask);
		// Room for 8 vertices of 36 bytes; the 0xAB fill lets a test see which vertices were left
		// alone.
		auto data = buffer(EBT_VERTEX, std::vector<std::uint8_t>(36 * 8, 0xAB));
		const struct
		{
			E_VERTEX_ATTRIBUTE a;
			std::uint32_t offset;
			std::uint16_t type, count;
		} layout[] = {{EVA_POSITION, 0, EVAVT_FLOAT, 3}, {EVA_TEXCOORD0, 12, EVAVT_FLOAT, 2},
					  {EVA_NORMAL, 20, EVAVT_FLOAT, 3}, {EVA_COLOR0, 32, EVAVT_UBYTE, 4}};
		for (const auto& l : layout)
		{
			SVertexStream* s = dst->getStream(l.a);
			// The four streams share one interleaved buffer and differ in their offsets: 12 + 8 +
			// 12 + 4 bytes fill the stride of 36.
			s->Buffer = data, s->Offset = l.offset, s->ValueType = l.type, s->ComponentCount = l.count, s->Stride = 36;
		}
		dstMap = mapOf(*dst);
	}
	boost::intrusive_ptr<CMaterial> material(bool withDiffuse)
	{
		std::vector<TestShader::SParam> parameters = {{"texture matrix", ESPT_TEXTURE_MATRIX, ESPVT_FLOAT4X4}};
		if (withDiffuse)
			parameters.push_back({"diffuse", ESPT_DIFFUSE_COLOR, ESPVT_COLORF});
		boost::intrusive_ptr<const IShader> s = new AttributeShader(
			&driver, withDiffuse ? 11 : 12, {EVA_POSITION, EVA_TEXCOORD0, EVA_NORMAL, EVA_COLOR0}, parameters);
		return CMaterial::allocate(build(withDiffuse ? "diffuse" : "plain", s));
	}
	template <bool TextureMatrices>
	void copy(const boost::intrusive_ptr<CVertexStreams>& src, const CMaterial* m, std::uint16_t first,
			  std::uint16_t end, std::uint16_t base)
	{
		const std::vector<std::uint8_t> srcMap = mapOf(*src);
		core::overrideVertexStreams<true, TextureMatrices, true>(srcMap.data(), src, first, end, dstMap.data(), dst, m,
																  0, &driver, base, 0xFFFFFFFFu);
	}
	const SVertexStream& out(E_VERTEX_ATTRIBUTE a) const { return *dst->getStream(a); }
	static std::uint16_t parameterId(const CMaterial& m, const char* name)
	{
		return m.getMaterialRenderer()->getParameterID(name);
	}
	CPrimitiveStream indexedStream(std::vector<std::uint16_t> indices)
	{
		// The stream claims three indices and the vertex range 0 to 3 whatever is passed in. Two
		// indices therefore make a stream that runs past its buffer, and an index of 7 one that
		// leaves its range.
		return CPrimitiveStream(buffer(EBT_INDEX, bytesOf(indices)), 0, 3, 0, 3, EIT_16BIT, EPT_TRIANGLES);
	}

	boost::intrusive_ptr<CVertexStreams> dst;
	std::vector<std::uint8_t> dstMap;
};

TEST_F(VertexCopyTest, MissingAttributesGetNeutralValuesAndTheDiffuseColour)
{
	auto src = streams(3, {{EVA_POSITION, EVAVT_FLOAT, 3, bytesOf(std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9})}});
	auto tinted = material(true);
	tinted->setParameter(parameterId(*tinted, "diffuse"), 0, SColorf(1.0f, 0.0f, 0.2f, 1.0f));
	// Source vertices 1 and 2, the end being exclusive, land at 4 and 5, which is why x reads 4
	// and then 7.
	copy<true>(src, tinted.get(), 1, 3, 4);
	for (std::uint32_t v = 4; v < 6; ++v)
	{
		EXPECT_EQ(read<float>(out(EVA_POSITION), v, 0), v == 4 ? 4.0f : 7.0f);
		EXPECT_EQ(read<float>(out(EVA_TEXCOORD0), v, 0), 0.0f);
		EXPECT_EQ(read<float>(out(EVA_NORMAL), v, 1), 1.0f);
		EXPECT_EQ(read<float>(out(EVA_NORMAL), v, 2), 0.0f);
		EXPECT_EQ(read<std::uint8_t>(out(EVA_COLOR0), v, 0), 255);
		EXPECT_EQ(read<std::uint8_t>(out(EVA_COLOR0), v, 1), 0);
		// The blue part of the diffuse colour: 0.2 * 255 = 51.
		EXPECT_EQ(read<std::uint8_t>(out(EVA_COLOR0), v, 2), 51);
	}
	EXPECT_EQ(read<std::uint8_t>(out(EVA_POSITION), 3, 0), 0xAB) << "before the base";
	EXPECT_EQ(read<std::uint8_t>(out(EVA_POSITION), 6, 0), 0xAB) << "after the range";

	copy<true>(src, material(false).get(), 0, 1, 0);
	EXPECT_EQ(read<std::uint32_t>(out(EVA_COLOR0), 0, 0), 0xFFFFFFFFu) << "white without a diffuse colour";
}

TEST_F(VertexCopyTest, TheWorldAndTextureMatricesApplyAndNormalsStayPerpendicular)
{
	// A right triangle in the x-y plane, its normal along z, under a non-uniform scale.
	auto src = streams(3, {{EVA_POSITION, EVAVT_FLOAT, 3, bytesOf(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0})},
						   {EVA_TEXCOORD0, EVAVT_FLOAT, 2, bytesOf(std::vector<float>{0, 0, 1, 0, 0, 1})},
						   {EVA_NORMAL, EVAVT_FLOAT, 3, bytesOf(std::vector<float>{0.6f, 0, 0.8f, 0.6f, 0, 0.8f, 0.6f, 0, 0.8f})}});
	core::CMatrix4<float> world;
	// x scales by 4 and moves by 10, so the vertex at x = 1 ends at 14.
	world[0] = 4.0f, world[5] = 1.0f, world[10] = 1.0f, world[12] = 10.0f;
	// The copy gets the world matrix through the driver it is passed, so the transform has to be
	// set before copy runs.
	driver.setTransform(ETS_WORLD, world);
	auto m = material(true);
	core::CMatrix4<float> shift;
	// Element 13 shifts the second texture coordinate: 1 + 0.25 = 1.25 at vertex 2.
	shift[13] = 0.25f;
	m->setParameter(parameterId(*m, "texture matrix"), 0, shift);
	copy<true>(src, m.get(), 0, 3, 0);
	EXPECT_EQ(read<float>(out(EVA_POSITION), 1, 0), 14.0f);
	EXPECT_EQ(read<float>(out(EVA_TEXCOORD0), 2, 1), 1.25f);
	// The surface x-z slope shrinks by 4 along x: the normal (0.6, 0, 0.8) becomes parallel to
	// (0.15, 0, 0.8), unit length.
	const float nx = read<float>(out(EVA_NORMAL), 0, 0), nz = read<float>(out(EVA_NORMAL), 0, 2);
	EXPECT_NEAR(nx * nx + nz * nz, 1.0f, 1e-5);
	// Multiplying the normal by the world matrix itself would give a ratio of 2.4 / 0.8 = 3;
	// dividing x by its scale gives 0.6 / 4 = 0.15 instead. The ratio does not depend on the
	// length, which is why the length has its own check.
	EXPECT_NEAR(nx / nz, 0.15f / 0.8f, 1e-5);

	copy<false>(src, m.get(), 0, 3, 0);
	EXPECT_EQ(read<float>(out(EVA_TEXCOORD0), 2, 1), 1.0f) << "the generic form leaves texture coordinates";
}

TEST_F(VertexCopyTest, ARewriteThatWouldLeaveABufferIsRefused)
{
	auto src = streams(3, {{EVA_POSITION, EVAVT_FLOAT, 3, bytesOf(std::vector<float>(9, 1.0f))}});
	auto m = material(true);
	const std::vector<std::uint8_t> srcMap = mapOf(*src);
	// 12 bytes hold six 16-bit indices, thus two triangles, while dst holds 8 vertices.
	CPrimitiveStream dstPrimitive(buffer(EBT_INDEX, std::vector<std::uint8_t>(12)), 0, 0, 0, 0, EIT_16BIT, EPT_TRIANGLES);
	auto check = [&](const CPrimitiveStream& p, std::uint32_t first, std::uint32_t end, std::uint32_t base,
					 std::uint32_t triangle) {
		return core::canRewrite(srcMap.data(), *src, p, dstMap.data(), *dst, dstPrimitive, m.get(), 0, first, end, 0,
								p.getPrimitiveCount(), base, triangle, 0xFFFFFFFFu);
	};
	// Created before the accepted call, so the count of 5 at the end also shows that this call
	// logs no error.
	LogCapture log;
	const CPrimitiveStream three(nullptr, 0, 3, 0, 3, EIT_NONE, EPT_TRIANGLES);
	// Fits to the last place: 5 + 3 = 8 vertices and 1 + 1 = 2 triangles. One step more in either,
	// as in 6 + 3 = 9 or 2 + 1 = 3, is refused.
	EXPECT_TRUE(check(three, 0, 3, 5, 1));
	EXPECT_FALSE(check(CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLES), 0, 4, 0, 0)) << "past the source";
	EXPECT_FALSE(check(three, 0, 3, 6, 0)) << "past the destination's 8 vertices";
	EXPECT_FALSE(check(three, 0, 3, 0, 2)) << "past the destination's 2 triangles";
	EXPECT_FALSE(check(indexedStream({0, 1, 7}), 0, 3, 0, 0)) << "an index outside the draw";
	// Three indices need 6 bytes and the buffer holds 4.
	EXPECT_FALSE(check(indexedStream({0, 1}), 0, 3, 0, 0)) << "indices past their buffer";
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 5u) << log.text();
}

} // namespace vertex_rewriting_test
