// Quantized copies of mesh buffers: the new interleaved layouts, the stored integers and how
// closely they decode.
#include <gtest/gtest.h>

#include <cmath>

#include "lumora/scene/MeshBufferQuantization.h"
#include "lumora_scene/batching/BatchFixtures.h"

namespace quantization_test
{
using namespace lumora;
using namespace lumora::video;

//! Float positions, two float texture coordinates and float normals, interleaved (stride 32).
struct QuantizationTest : ::testing::Test
{
	// The vertices are copied to the buffer as raw bytes, so the field order is the layout:
	// position at 0, texture coordinates at 12, normal at 20. Reordering fields means changing the
	// layout table below too.
	struct SVertex
	{
		float x, y, z, u, v, nx, ny, nz;
	};
	// Builds one buffer that three streams share, told apart by their offsets. The indices are
	// fixed at 0, 1, 2, so at least three vertices are needed.
	boost::intrusive_ptr<scene::CMeshBuffer> interleaved(const std::vector<SVertex>& vertices)
	{
		auto buffer = batchtest::ownedBuffer(*scene.driver, EBT_VERTEX, vertices.data(), vertices.size() * sizeof(SVertex));
		auto streams = CVertexStreams::allocate((1u << EVA_POSITION) | (1u << EVA_TEXCOORD0) | (1u << EVA_NORMAL));
		const struct
		{
			E_VERTEX_ATTRIBUTE a;
			std::uint32_t offset;
			std::uint16_t count;
		} layout[] = {{EVA_POSITION, 0, 3}, {EVA_TEXCOORD0, 12, 2}, {EVA_NORMAL, 20, 3}};
		for (const auto& l : layout)
		{
			SVertexStream& s = *streams->getStream(l.a);
			s.Buffer = buffer, s.Offset = l.offset, s.ValueType = EVAVT_FLOAT, s.ComponentCount = l.count, s.Stride = 32;
		}
		streams->setVertexCount(static_cast<std::uint32_t>(vertices.size()));
		streams->updateStates(false);
		std::vector<std::uint16_t> indices = {0, 1, 2};
		CPrimitiveStream p(batchtest::ownedBuffer(*scene.driver, EBT_INDEX, indices.data(), 6), 0, 3, 0, 3, EIT_16BIT,
						   EPT_TRIANGLES);
		return new scene::CMeshBuffer(streams, p);
	}
	// Reads component k of vertex v through the stream's own offset and stride. With an offset of
	// 12 and a stride of 20, u of vertex 1 is at byte 32. T must match the stream's value type,
	// since no conversion takes place.
	template <class T>
	static T at(const SVertexStream& s, std::uint32_t v, std::uint32_t k)
	{
		T value;
		std::memcpy(&value, static_cast<const std::uint8_t*>(s.Buffer->getData()) + s.Offset + v * s.Stride + k * sizeof(T),
					sizeof(T));
		return value;
	}

	scenetest::SceneFixture scene;
	// Chosen for known results: z is flat, u spans exactly 0 to 1, v spans 0.25 to 1, and the
	// normals contain 1, -1 and a value that doesn't scale to a whole number.
	const std::vector<SVertex> triangle = {{0, 0, 0, 0, 0.25f, 0, 1, 0}, {10, 20, 0, 1, 0.5f, 0.6f, 0.8f, 0},
										   {3, 7, 0, 0.5f, 1, 0, 0, -1}};
};

// Quantizes the same source with byte normals and with short ones. Positions stay float in both
// runs.
TEST_F(QuantizationTest, StreamsOfOneBufferStayInterleavedInTheSmallerLayout)
{
	auto source = interleaved(triangle);
	for (bool shortNormals : {false, true})
	{
		SCOPED_TRACE(shortNormals);
		auto q = core::createQuantizedBuffer(source, shortNormals, false, scene.driver);
		ASSERT_TRUE(q);
		const CVertexStreams& s = *q->getVertexStreams();
		const SVertexStream& position = *s.getStream(EVA_POSITION);
		const SVertexStream& uv = *s.getStream(EVA_TEXCOORD0);
		const SVertexStream& normal = *s.getStream(EVA_NORMAL);
		EXPECT_EQ(position.Offset, 0u);
		EXPECT_EQ(position.ValueType, EVAVT_FLOAT);
		EXPECT_EQ(uv.Offset, 12u);
		EXPECT_EQ(uv.ValueType, EVAVT_SHORT);
		EXPECT_EQ(normal.Offset, 16u);
		EXPECT_EQ(normal.ValueType, shortNormals ? EVAVT_SHORT : EVAVT_BYTE);
		// Positions take 12 bytes and texture coordinates 4. Byte normals bring that to 19, padded
		// to 20; short normals bring it to 22, padded to 24.
		EXPECT_EQ(position.Stride, shortNormals ? 24 : 20);
		EXPECT_EQ(position.Buffer, normal.Buffer);
		EXPECT_EQ(position.Buffer->getSize(), 3u * position.Stride);
		EXPECT_EQ(q->getPrimitiveStream().IndexBuffer, source->getPrimitiveStream().IndexBuffer) << "shared";
		// The two states are separate: quantized texture coordinates must not mark the positions
		// as quantized.
		EXPECT_TRUE(s.hasState(EVSS_QUANTIZED_TEXCOORD0));
		EXPECT_FALSE(s.hasState(EVSS_QUANTIZED));
		if (shortNormals)
		{
			// The scale is symmetric, so 1 becomes 32767 and -1 becomes -32767.
			EXPECT_EQ(at<std::int16_t>(normal, 0, 1), 32767);
			EXPECT_EQ(at<std::int16_t>(normal, 0, 0), 0);
			EXPECT_EQ(at<std::int16_t>(normal, 2, 2), -32767);
		}
		else
			EXPECT_EQ(at<std::int8_t>(normal, 1, 1), 101) << "trunc(0.8 x 127)";
		// u over [0, 1]: scale 1/65535, offset 0.5, the ends at -32767 and 32767.
		const core::vector3d<float>* pair = s.getPair(1);
		// The first vector of the pair is the scale and the second the offset, with u in X and v
		// in Y. For v the range 0.25 to 1 gives a scale of 0.75 / 65535 and an offset of 0.625.
		EXPECT_FLOAT_EQ(pair[0].X, 1.0f / 65535.0f);
		EXPECT_FLOAT_EQ(pair[1].X, 0.5f);
		EXPECT_EQ(at<std::int16_t>(uv, 0, 0), -32767);
		EXPECT_EQ(at<std::int16_t>(uv, 1, 0), 32767);
		for (std::uint32_t v = 0; v < 3; ++v)
		{
			const float src[2] = {triangle[v].u, triangle[v].v};
			for (std::uint32_t k = 0; k < 2; ++k)
			{
				const float scale = k == 0 ? pair[0].X : pair[0].Y, offset = k == 0 ? pair[1].X : pair[1].Y;
				// One step is the allowed error. The end u = 0 is stored as -32767 and decodes to
				// 0.5 - 32767 / 65535, about half a step above 0, so an exact comparison would
				// fail.
				EXPECT_LE(std::fabs(offset + at<std::int16_t>(uv, v, k) * scale - src[k]), scale) << v << " " << k;
			}
		}
	}
}

// Here positions are quantized as well. Every z is 0, so that axis has no range and a scale of 0;
// dividing by it would give NaN or an arbitrary integer.
TEST_F(QuantizationTest, PositionsOnAFlatAxisStoreZeroAndDecodeToTheOffset)
{
	auto q = core::createQuantizedBuffer(interleaved(triangle), false, true, scene.driver);
	ASSERT_TRUE(q);
	const CVertexStreams& s = *q->getVertexStreams();
	const SVertexStream& position = *s.getStream(EVA_POSITION);
	EXPECT_EQ(position.ValueType, EVAVT_SHORT);
	EXPECT_TRUE(s.hasState(EVSS_QUANTIZED));
	const core::vector3d<float>* pair = s.getPair(0);
	EXPECT_EQ(pair[0].Z, 0.0f);
	// The offset is the middle of the range: 0 to 10 gives 5 in x, and 0 to 20 gives 10 in y.
	EXPECT_FLOAT_EQ(pair[1].X, 5.0f);
	EXPECT_FLOAT_EQ(pair[1].Y, 10.0f);
	const float source[3][3] = {{0, 0, 0}, {10, 20, 0}, {3, 7, 0}};
	const float scale[3] = {pair[0].X, pair[0].Y, pair[0].Z}, offset[3] = {pair[1].X, pair[1].Y, pair[1].Z};
	for (std::uint32_t v = 0; v < 3; ++v)
	{
		EXPECT_EQ(at<std::int16_t>(position, v, 2), 0);
		for (std::uint32_t k = 0; k < 3; ++k)
		{
			const float decoded = offset[k] + at<std::int16_t>(position, v, k) * scale[k];
			EXPECT_FALSE(std::isnan(decoded));
			// On z the scale is 0, so this bound demands an exact result there.
			EXPECT_LE(std::fabs(decoded - source[v][k]), scale[k]) << v << " " << k;
		}
	}
	// The box must come out in decoded units, not stored integers: the largest y is 20 to within
	// one step of 20 / 65535.
	core::aabbox3d<float> box;
	ASSERT_TRUE(s.computeBoundingBox(0, 3, box));
	EXPECT_NEAR(box.MaxEdge.Y, 20.0f, pair[0].Y);
}

// Position and normal come from separate buffers and must stay separate, each packed by itself.
TEST_F(QuantizationTest, StreamsOfTwoBuffersGetTwoBuffersWithTheirOwnStrides)
{
	auto source = batchtest::positionsBuffer(*scene.driver, {0, 0, 0, 1, 1, 1}, {0, 1, 0});
	const std::vector<float> normals = {0, 0, 1, 1, 0, 0};
	auto streams = CVertexStreams::allocate((1u << EVA_POSITION) | (1u << EVA_NORMAL));
	*streams->getStream(EVA_POSITION) = *source->getVertexStreams()->getStream(EVA_POSITION);
	SVertexStream& n = *streams->getStream(EVA_NORMAL);
	n.Buffer = batchtest::ownedBuffer(*scene.driver, EBT_VERTEX, normals.data(), 24);
	n.ValueType = EVAVT_FLOAT, n.ComponentCount = 3, n.Stride = 12;
	streams->setVertexCount(2);
	boost::intrusive_ptr<scene::CMeshBuffer> two = new scene::CMeshBuffer(streams, source->getPrimitiveStream());
	// Set on the source so that the check at the end has a value to find on the copy.
	two->setFlag(1);
	auto q = core::createQuantizedBuffer(two, false, false, scene.driver);
	ASSERT_TRUE(q);
	const SVertexStream& p = *q->getVertexStreams()->getStream(EVA_POSITION);
	const SVertexStream& qn = *q->getVertexStreams()->getStream(EVA_NORMAL);
	EXPECT_NE(p.Buffer, qn.Buffer);
	EXPECT_EQ(p.Stride, 12);
	// Three signed bytes per normal, with no padding to 4 as in the interleaved layout, so two
	// vertices take 6 bytes.
	EXPECT_EQ(qn.Stride, 3);
	EXPECT_EQ(qn.Buffer->getSize(), 6u);
	EXPECT_EQ(at<std::int8_t>(qn, 1, 0), 127);
	EXPECT_EQ(q->getFlag(), 1) << "the dynamic flag is copied";
}

TEST_F(QuantizationTest, TheBatchMeshQuantizesOnlyBatchesWithoutDynamicSegments)
{
	boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh();
	scene::CMeshBuffer owner;
	for (int b = 0; b < 2; ++b)
	{
		mesh->addBatch();
		mesh->addSegment(3, 3, 0);
		mesh->setBuffer(b, interleaved(triangle), scene.materials.make("m", 3, false));
	}
	// The batches are built alike; a Source on segment 1 is what makes batch 1 dynamic. It is set
	// before the sort, and the checks rely on the static batch being at position 0 afterwards.
	mesh->getSegmentById(1)->Source = &owner;
	mesh->sort(scene.driver);
	auto staticBefore = mesh->getMeshBuffer(0), dynamicBefore = mesh->getMeshBuffer(1);
	mesh->quantizeComponents(false, false, scene.driver);
	EXPECT_NE(mesh->getMeshBuffer(0), staticBefore);
	EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexStreams()->getStream(EVA_TEXCOORD0)->ValueType, EVAVT_SHORT);
	// The dynamic batch must keep the very same buffer object, not an equal copy.
	EXPECT_EQ(mesh->getMeshBuffer(1), dynamicBefore);
}

} // namespace quantization_test
