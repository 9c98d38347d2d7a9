// The batch bakers over the fixed-function driver without GL: layouts, which materials merge, the
// batch material and the vertices baked into the append buffer.
#include <GLES/gl.h>

#include <cstring>

#include "fixtures/LogCapture.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CFixedGLLightBaker.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora_video/batching/BatchingFixtures.h"
#include "lumora_video/gl/GLDriverHarness.h"

namespace baker_test
{
using namespace lumora;
using namespace lumora::video;

//! A fixed-function shader that reads exactly the listed attributes.
class ListedFixedShader : public CFixedGLShader
{
public:
	// The base class gets a pointer into the Attributes member, so the vector must not grow or be
	// reassigned after construction. The count is narrowed to 8 bits, which limits the list to 255
	// entries.
	ListedFixedShader(IVideoDriver* driver, std::vector<std::uint16_t> attributes)
		: CFixedGLShader(900, "listed", driver), Attributes(attributes.size())
	{
		for (std::size_t i = 0; i < attributes.size(); ++i)
			Attributes[i].Type = attributes[i];
		VertexAttributes = Attributes.data();
		VertexAttributeCount = static_cast<std::uint8_t>(Attributes.size());
	}

private:
	std::vector<SShaderVertexAttributeDef> Attributes;
};

class BakerTest : public NoGLDriverTest
{
protected:
	// The tests look at the first append buffer only, so a layout or draw to be inspected has to
	// go there.
	scene::CAppendMeshBuffer& appendBuffer() const { return *Driver->getAppendBuffers()[0]; }

	//! (offset, value type, components) of the append buffer's stream of the attribute.
	std::array<std::uint32_t, 3> layoutOf(E_VERTEX_ATTRIBUTE a) const
	{
		const SVertexStream* s = appendBuffer().getVertexStreams()->getStream(a);
		// A stream without a buffer gives {0xFFFF, 0xFFFF, 0}, a value no laid-out attribute has,
		// so a comparison can tell it from offset 0.
		if (!s->Buffer)
			return {0xFFFF, 0xFFFF, 0};
		return {s->Offset, s->ValueType, s->ComponentCount};
	}

	static SFixedGLShaderFragmentState textured()
	{
		SFixedGLShaderFragmentState fs;
		fs.setActiveUnitCount(1);
		return fs;
	}
	static SFixedGLShaderVertexState lit(bool colorMaterial)
	{
		SFixedGLShaderVertexState vs;
		vs.setLightCount(1);
		vs.setColorMaterialEnable(colorMaterial);
		return vs;
	}
	boost::intrusive_ptr<CMaterial> over(const boost::intrusive_ptr<const IShader>& s, const char* name,
										 detail::renderpass::SRenderState state = {})
	{
		return material(renderer(name, {s}, {state}));
	}
	// Makes the shader create its baker, keyed by its own hash, and hands it out by reference. The
	// shader must stay alive while the reference is used.
	IBatchBaker& bakerOf(const boost::intrusive_ptr<const IShader>& s)
	{
		s->initBatchBaker(s->getHashValue());
		return *s->getBatchBaker();
	}
	static std::uint16_t id(const CMaterial& m, E_SHADER_PARAMETER_TYPE type)
	{
		return m.getMaterialRenderer()->getParameterID(type);
	}
};

TEST_F(BakerTest, AppendBufferLayoutsFollowTheShadersAttributes)
{
	using L = std::array<std::uint32_t, 3>;
	const L none = {0xFFFF, 0xFFFF, 0};
	boost::intrusive_ptr<IShader> listed = new AttributeShader(Driver, 5, {EVA_POSITION, EVA_COLOR0, EVA_TEXCOORD0}, {});
	CGenericBaker generic(listed.get());
	generic.configureAppendBuffer(Driver->getAppendBuffers()[0]);
	// Attributes are packed without padding: three floats take bytes 0 to 11, the four colour
	// bytes 12 to 15 and two floats 16 to 23, which makes the stride 24.
	EXPECT_EQ(layoutOf(EVA_POSITION), (L{0, EVAVT_FLOAT, 3}));
	EXPECT_EQ(layoutOf(EVA_COLOR0), (L{12, EVAVT_UBYTE, 4}));
	EXPECT_EQ(layoutOf(EVA_TEXCOORD0), (L{16, EVAVT_FLOAT, 2}));
	EXPECT_EQ(appendBuffer().VertexStride, 24u);
	EXPECT_EQ(generic.getVertexAttributeMap()->getStream(EVA_TEXCOORD0), EVA_TEXCOORD0);

	boost::intrusive_ptr<CFixedGLShader> noColour = new ListedFixedShader(Driver, {EVA_POSITION, EVA_TEXCOORD0});
	CFixedGLNoLightBaker unlitBaker(noColour.get());
	unlitBaker.configureAppendBuffer(Driver->getAppendBuffers()[0]);
	EXPECT_EQ(layoutOf(EVA_POSITION), (L{0, EVAVT_FLOAT, 3}));
	EXPECT_EQ(layoutOf(EVA_TEXCOORD0), (L{12, EVAVT_FLOAT, 2}));
	// The shader lists no colour, so the baker puts it after the listed attributes: 12 bytes of
	// position and 8 of texture coordinates come first.
	EXPECT_EQ(layoutOf(EVA_COLOR0), (L{20, EVAVT_UBYTE, 4})) << "the unlit baker adds the colour it bakes";
	EXPECT_EQ(appendBuffer().VertexStride, 24u);

	// The same shader and buffer under the generic baker, which adds nothing: 12 + 8 = 20 bytes,
	// and the colour stream left by the unlit baker has to be gone.
	CGenericBaker plain(noColour.get());
	plain.configureAppendBuffer(Driver->getAppendBuffers()[0]);
	EXPECT_EQ(layoutOf(EVA_COLOR0), none) << "reset detached the earlier layout";
	EXPECT_EQ(appendBuffer().VertexStride, 20u);

	boost::intrusive_ptr<IShader> skinned = new AttributeShader(Driver, 6, {EVA_POSITION, EVA_SKIN_WEIGHTS}, {});
	CGenericBaker skin(skinned.get());
	skin.configureAppendBuffer(Driver->getAppendBuffers()[0]);
	EXPECT_EQ(layoutOf(EVA_SKIN_WEIGHTS), none) << "attributes past Binormal are not laid out";
	// Position alone is counted, so the skipped attribute leaves no hole in the vertex either.
	EXPECT_EQ(appendBuffer().VertexStride, 12u);
}

TEST_F(BakerTest, UnlitMaterialsDifferingInColourAndTextureMatrixMergeAndCarryTheirColours)
{
	auto s = shader(unlit(), textured());
	auto red = over(s, "red"), blue = over(s, "blue");
	red->setParameter(id(*red, ESPT_DIFFUSE_COLOR), 0, SColor(255, 0, 0, 255));
	blue->setParameter(id(*blue, ESPT_DIFFUSE_COLOR), 0, SColor(0, 0, 255, 255));
	core::CMatrix4<float> shift;
	// Element 12 is the translation in u: a baked u of 0 becomes 0.5.
	shift[12] = 0.5f;
	blue->setParameter(id(*blue, ESPT_TEXTURE_MATRIX), 0, shift);

	IBatchBaker& baker = bakerOf(s);
	EXPECT_FALSE(baker.isCompatible(nullptr, 0));
	EXPECT_FALSE(baker.isCompatible(red, 0)) << "no batch begun";
	// Begins a batch for red. From here on isCompatible() compares a candidate with this batch,
	// where before it had nothing to compare with and refused even red itself.
	auto batch = baker.getBatchMaterial(red, 0);
	ASSERT_TRUE(batch);
	EXPECT_TRUE(baker.isCompatible(blue, 0));
	SColor white;
	ASSERT_TRUE(batch->getParameter(id(*batch, ESPT_DIFFUSE_COLOR), 0, white));
	EXPECT_EQ(white, SColor(0xFFFFFFFFu)) << "the colour travels in the vertices";
	detail::renderpass::SRenderState blended;
	blended.BlendEnable = 1;
	// Colour and texture matrix can be baked into vertices, but a render state holds for the whole
	// draw call, so a differing one keeps a material out.
	EXPECT_FALSE(baker.isCompatible(over(s, "blended", blended), 0));

	Driver->setOption(EVDO_BATCHING, true);
	const std::uint32_t mask = 1u << EVA_TEXCOORD0; // no colours of their own
	use(red);
	draw(streams(quad(0, 0, 4, 4), mask), CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP));
	use(blue);
	draw(streams(quad(4, 0, 8, 4), mask), CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP));
	const scene::CAppendMeshBuffer& b = appendBuffer();
	// VertexUsed counts bytes; divided by the stride it gives the vertices, four from each strip.
	ASSERT_EQ(b.VertexUsed / b.VertexStride, 8u) << "both quads in one batch";
	const SVertexStream& colours = *b.getVertexStreams()->getStream(EVA_COLOR0);
	const SVertexStream& uvs = *b.getVertexStreams()->getStream(EVA_TEXCOORD0);
	for (std::uint32_t v = 0; v < 8; ++v)
	{
		EXPECT_EQ(BatchingFixture::read<std::uint32_t>(colours, v, 0),
				  (v < 4 ? SColor(255, 0, 0, 255) : SColor(0, 0, 255, 255)).color) << v;
		// The material's texture matrix is applied on the CPU while baking, so vertices 4 to 7
		// already hold the shifted u and one draw call can serve both materials.
		EXPECT_EQ(BatchingFixture::read<float>(uvs, v, 0), v < 4 ? 0.0f : 0.5f) << v;
	}
	// Each four-vertex strip is baked as two separate triangles, six indices, so two quads fill
	// exactly twelve.
	std::uint16_t indices[12];
	std::memcpy(indices, b.IndexBuffer->getData(), sizeof indices);
	// Index 6 is the first of the second quad. Its vertex 0 follows the four of the first quad and
	// so becomes 4.
	EXPECT_EQ(indices[6], 4) << "the second quad's triangles address its own vertices";
	// Cleared right before the flush, so the count covers the batch and nothing earlier.
	gl.clearCounts();
	Driver->flush();
	EXPECT_EQ(gl.count("glDrawElements"), 1u);
}

TEST_F(BakerTest, LitMaterialsMergeOnColoursOnlyWithColourMaterial)
{
	for (bool colorMaterial : {false, true})
	{
		SCOPED_TRACE(colorMaterial);
		auto s = shader(lit(colorMaterial), plain());
		auto a = over(s, colorMaterial ? "cm a" : "a"), b = over(s, colorMaterial ? "cm b" : "b");
		a->setParameter(id(*a, ESPT_DIFFUSE_COLOR), 0, SColor(200, 10, 10, 255));
		b->setParameter(id(*b, ESPT_DIFFUSE_COLOR), 0, SColor(10, 200, 10, 255));
		IBatchBaker& baker = bakerOf(s);
		// A shader state with a light count above zero has to get the light baker rather than the
		// unlit one.
		ASSERT_NE(dynamic_cast<CFixedGLLightBaker*>(&baker), nullptr);
		auto batch = baker.getBatchMaterial(a, 0);
		ASSERT_TRUE(batch);
		// The batch material has a technique for each way of lighting: 1 takes the colour from the
		// vertices, 0 from the material.
		EXPECT_EQ(batch->getTechnique(), colorMaterial ? 1 : 0);
		EXPECT_TRUE(baker.isCompatible(a, 0));
		// The two differ in diffuse colour alone. Per-vertex colour can carry that with colour
		// material on; otherwise the difference must keep b out.
		EXPECT_EQ(baker.isCompatible(b, 0), colorMaterial);
		// Diffuse is made equal first, so the specular colour is the one difference left and the
		// refusal holds with and without colour material.
		b->setParameter(id(*b, ESPT_DIFFUSE_COLOR), 0, SColor(200, 10, 10, 255));
		b->setParameter(id(*b, ESPT_SPECULAR_COLOR), 0, SColor(1, 2, 3, 4));
		EXPECT_FALSE(baker.isCompatible(b, 0)) << "other colours than the baked ones must agree";
	}
}

TEST_F(BakerTest, TheBatchMaterialIsOneInstanceRefreshedForEachBatch)
{
	auto s = shader(unlit(), plain());
	detail::renderpass::SRenderState blended;
	blended.BlendEnable = 1;
	auto solid = over(s, "solid"), glass = over(s, "glass", blended);
	IBatchBaker& baker = bakerOf(s);
	auto* fixed = dynamic_cast<CFixedGLNoLightBaker*>(&baker);
	ASSERT_NE(fixed, nullptr);
	// Taken before the first batch material is asked for, since that request is what adds the
	// renderer.
	const std::uint16_t before = Driver->getMaterialRendererManager()->getMaterialRendererCount();
	auto first = baker.getBatchMaterial(solid, 0);
	const std::uint16_t batchRenderer = fixed->getBatchRendererId();
	// 0xFFFF is the id of a baker that has no batch renderer yet.
	ASSERT_NE(batchRenderer, 0xFFFF);
	EXPECT_EQ(Driver->getMaterialRendererManager()->getMaterialRendererCount(), before + 1);
	EXPECT_STREQ(first->getMaterialRenderer()->getTechnique(0).name.c_str(), "ZeTechnique");
	// Must be checked before glass is asked for: that call rewrites this very pass, and first
	// would then show blending on.
	EXPECT_EQ(first->getMaterialRenderer()->getTechnique(0).passes[0].renderState.BlendEnable, 0u);
	auto second = baker.getBatchMaterial(glass, 0);
	// The same object comes back with new contents, so a caller holding an earlier batch material
	// sees it change with the next batch.
	EXPECT_EQ(second, first);
	EXPECT_EQ(fixed->getBatchRendererId(), batchRenderer);
	EXPECT_EQ(second->getMaterialRenderer()->getTechnique(0).passes[0].renderState.BlendEnable, 1u);
	EXPECT_TRUE(baker.isCompatible(glass, 0));
	// The comparison goes by the latest batch only; solid, which began the first one, no longer
	// fits.
	EXPECT_FALSE(baker.isCompatible(solid, 0));
}

TEST_F(BakerTest, AnAppendBufferOwnsItsBlocksAndKeepsOrDropsItsLayout)
{
	// Sizes are in bytes: 240 for vertices and 60 for indices, the latter enough for 30 indices of
	// 16 bits.
	boost::intrusive_ptr<scene::CAppendMeshBuffer> b =
		new scene::CAppendMeshBuffer(240, 60, Driver, EBU_CLIENT, 0xFFFFFFFFu);
	ASSERT_TRUE(b->VertexBuffer && b->IndexBuffer);
	EXPECT_EQ(b->VertexBuffer->getSize(), 240u);
	EXPECT_EQ(b->IndexBuffer->getSize(), 60u);
	EXPECT_TRUE(b->VertexBuffer->hasFlag(EBUF_OWNS_DATA));
	EXPECT_EQ(b->getPrimitiveStream().IndexType, EIT_16BIT);
	EXPECT_EQ(b->getPrimitiveStream().PrimitiveType, EPT_TRIANGLES);
	EXPECT_EQ(b->getPrimitiveStream().IndexBuffer, b->IndexBuffer);
	// The stride is 1, not 0, before any layout is set, so dividing the used bytes by it is
	// defined.
	EXPECT_EQ(b->VertexStride, 1u);
	EXPECT_EQ(b->getFlag(), 1);
	EXPECT_EQ(b->getVertexStreams()->getStreamCount(), EVA_COUNT);

	auto s = shader(unlit(), plain());
	bakerOf(s).configureAppendBuffer(b);
	// Sets the counters by hand, as if one 16-byte vertex and six units of index data had been
	// appended, so that clear() has something to zero.
	b->VertexUsed = 16, b->IndexUsed = 6;
	b->clear();
	EXPECT_EQ(b->VertexUsed + b->IndexUsed, 0u);
	// clear() empties the buffer for the next batch but keeps the layout: 12 bytes of position and
	// 4 of colour, with the streams still attached.
	EXPECT_EQ(b->VertexStride, 16u);
	EXPECT_EQ(b->getVertexStreams()->getStream(EVA_COLOR0)->Buffer, b->VertexBuffer);
	// Mapped on purpose: reset() has to undo the mapping as well as detach the streams, leaving
	// neither a stale pointer nor an open map count.
	ASSERT_TRUE(b->mapBuffers());
	b->reset();
	EXPECT_EQ(b->MappedVertices, nullptr);
	EXPECT_EQ(b->VertexBuffer->getMapNesting(), 0u);
	EXPECT_FALSE(b->getVertexStreams()->getStream(EVA_COLOR0)->Buffer);
	EXPECT_TRUE(b->ConfiguredStreams.empty());
}

TEST_F(BakerTest, ADrawReachingPastItsBuffersBakesNothing)
{
	Driver->setOption(EVDO_BATCHING, true);
	use(flat("flat", SColor(1, 2, 3, 255)));
	LogCapture log;
	// Indices address vertex 7 of a 4-vertex draw.
	std::vector<std::uint8_t>& bytes = Blocks.emplace_back(std::vector<std::uint8_t>{0, 0, 1, 0, 7, 0});
	// The six bytes are the 16-bit indices 0, 1 and 7, low byte first. They live in the fixture's
	// Blocks, so they remain valid after this statement.
	auto indices = Driver->createBuffer(EBT_INDEX, EBU_CLIENT, 6, bytes.data(), false);
	draw(streams(quad(0, 0, 4, 4), 0), CPrimitiveStream(indices, 0, 3, 0, 4, EIT_16BIT, EPT_TRIANGLES));
	EXPECT_TRUE(log.contains("index outside")) << log.text();
	std::uint16_t written[3];
	std::memcpy(written, appendBuffer().IndexBuffer->getData(), sizeof written);
	// The third index is the telling one: a baked triangle could start with index 0, which looks
	// the same as untouched memory.
	EXPECT_EQ(written[2], 0) << "nothing written";
}

} // namespace baker_test
