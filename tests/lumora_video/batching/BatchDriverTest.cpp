// The compile's batch driver: which draws it cuts and how, the layout of the pieces, the batches
// it fills and closes, and what it leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "fixtures/LogCapture.h"
#include "lumora/core/ParameterKey.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CBatchDriver.h"
#include "lumora_video/batching/BatchingFixtures.h"

namespace batch_driver_test
{
using namespace lumora;
using namespace lumora::video;

//! One vertex as the tests compare them.
struct SVertex
{
	float p[3] = {0, 0, 0};
	float uv[2] = {0, 0};
	float n[3] = {0, 0, 0};
	// The comparison is exact, because cutting is expected to copy attribute values unchanged. A
	// vertex with a NaN component differs even from itself.
	bool operator==(const SVertex& o) const
	{
		return std::equal(p, p + 3, o.p) && std::equal(uv, uv + 2, o.uv) && std::equal(n, n + 3, o.n);
	}
};

//! Every baked piece, kept alive with its buffers.
struct SegmentRecorder : CBatchDriver::ISegmentCallback
{
	struct SPiece
	{
		boost::intrusive_ptr<const CVertexStreams> streams;
		CPrimitiveStream primitive;
		// The number of batches closed when the piece was baked, which is the index its own batch
		// will get in BatchRecorder.
		std::uint32_t batch;
	};
	// The primitive is copied by value because the draw hands it over by pointer and the tests
	// read it after the call has ended.
	void onSegment(const SBatchDraw& draw) override { pieces.push_back({draw.Streams, *draw.Primitive, *batches}); }
	std::vector<SPiece> pieces;
	// Points at BatchRecorder::count; open sets it before a draw can arrive.
	const std::uint32_t* batches = nullptr;
};

//! Every closed batch: its vertex and index bytes.
struct BatchRecorder : CBatchDriver::IEndOfBatchCallback
{
	struct SBatch
	{
		std::uint32_t vertexUsed;
		std::uint32_t indexUsed;
		std::uint32_t stride;
		std::vector<std::uint8_t> vertices;
		std::vector<std::uint16_t> indices;
	};
	void onEndOfBatch(scene::CAppendMeshBuffer& buffer, const boost::intrusive_ptr<CMaterial>&) override
	{
		// The contents are copied during the callback, so a recorded batch does not depend on what
		// is appended to the buffer later.
		SBatch b{buffer.VertexUsed, buffer.IndexUsed, buffer.VertexStride, {}, {}};
		const auto* v = static_cast<const std::uint8_t*>(buffer.VertexBuffer->getData());
		b.vertices.assign(v, v + buffer.VertexUsed);
		b.indices.resize(buffer.IndexUsed / 2);
		std::memcpy(b.indices.data(), buffer.IndexBuffer->getData(), buffer.IndexUsed);
		batches.push_back(std::move(b));
		++count;
	}
	// Reads the first float of a vertex, which is its x as long as the position lies at the start
	// of the record.
	float x(std::size_t batch, std::uint32_t vertex) const
	{
		float f;
		std::memcpy(&f, batches[batch].vertices.data() + vertex * batches[batch].stride, 4);
		return f;
	}
	std::vector<SBatch> batches;
	std::uint32_t count = 0;
};

// Gives one fixed answer and counts the questions, so a test can see how often the choice is asked
// for.
struct SplitAnswer : ISplitSegmentChoiceCallback
{
	explicit SplitAnswer(bool a) : answer(a) {}
	bool mayCut(const SBatchDraw& draw) override
	{
		++asked;
		EXPECT_NE(draw.Primitive, nullptr);
		return answer;
	}
	bool answer;
	int asked = 0;
};

//! A source mesh as separate arrays before it is laid into buffers.
struct SMesh
{
	std::vector<SVertex> vertices;
	std::vector<std::uint16_t> indices;
};

//! A grid of cols x rows quads of size 1 from the origin, sharing corner vertices.
SMesh gridMesh(std::uint32_t cols, std::uint32_t rows, float spacing = 1.0f)
{
	// Vertices are stored row by row, cols + 1 to a row. A grid of 5 x 5 quads has 6 * 6 = 36
	// vertices and 5 * 5 * 2 = 50 triangles.
	SMesh m;
	for (std::uint32_t j = 0; j <= rows; ++j)
		for (std::uint32_t i = 0; i <= cols; ++i)
		{
			SVertex v;
			v.p[0] = static_cast<float>(i) * spacing;
			v.p[1] = static_cast<float>(j) * spacing;
			v.uv[0] = static_cast<float>(i) / static_cast<float>(cols);
			v.uv[1] = static_cast<float>(j) / static_cast<float>(rows);
			v.n[2] = 1.0f;
			// The normal varies with i + j, which lets the comparisons notice normals taken from
			// another diagonal of the grid.
			v.n[0] = static_cast<float>(i + j) * 0.01f;
			m.vertices.push_back(v);
		}
	for (std::uint32_t j = 0; j < rows; ++j)
		for (std::uint32_t i = 0; i < cols; ++i)
		{
			// With 4 columns, the quad at i = 2, j = 1 has a = 1 * 5 + 2 = 7, b = 8, c = 12 and d
			// = 13. Vertex numbers have to stay below 65536 to survive the casts.
			const auto a = static_cast<std::uint16_t>(j * (cols + 1) + i);
			const auto b = static_cast<std::uint16_t>(a + 1);
			const auto c = static_cast<std::uint16_t>(a + cols + 1);
			const auto d = static_cast<std::uint16_t>(c + 1);
			m.indices.insert(m.indices.end(), {a, b, c, c, b, d});
		}
	return m;
}

//! How the source's attributes lie in buffers.
enum class Layout
{
	PositionsOnly,      // one buffer, stride 12
	ThreeBuffers,       // position 12, texcoord 8, normal 12, each in its own buffer
	Interleaved,        // one buffer of stride 32: 4 bytes of padding, position at 4, texcoord at 16
	TwoBuffersSameStep, // position and normal, stride 12 each, in two buffers
};

struct BatchDriverTest : BatchingFixture
{
	// Room for 87381 vertices of 12 bytes, more than 16-bit indices can reach, so with positions
	// alone the index limit is met before the bytes run out.
	static constexpr std::uint32_t kVertexBytes = 1u << 20;
	static constexpr std::uint32_t kIndexBytes = 1u << 18;

	//! The batch driver over the fixture's driver, batching with a material whose shader reads the
	//! layout's attributes.
	void open(Layout layout = Layout::PositionsOnly)
	{
		// These are the attributes laidOut puts into the streams for the same layout; the two
		// choices have to change together.
		std::vector<std::uint16_t> attributes{EVA_POSITION};
		if (layout == Layout::ThreeBuffers || layout == Layout::Interleaved)
			attributes.push_back(EVA_TEXCOORD0);
		if (layout == Layout::ThreeBuffers || layout == Layout::TwoBuffersSameStep)
			attributes.push_back(EVA_NORMAL);
		// A test may open several times, and each opening gets its own renderer name and number:
		// r1 with 61, then r2 with 62.
		++renderers;
		material = CMaterial::allocate(build(("r" + std::to_string(renderers)).c_str(),
											 new AttributeShader(&driver, static_cast<unsigned short>(60 + renderers),
																 attributes, {})),
									   "m");
		// Replaces the driver of an earlier open. The recorders keep what they hold, so tests that
		// open again clear segments.pieces themselves.
		batch = std::make_unique<CBatchDriver>(kVertexBytes, kIndexBytes, &driver);
		segments.batches = &batches.count;
		batch->setCallbacks(&batches, &segments, split);
		batch->openAppendBuffer();
		batch->setMaterial(material, 0, nullptr);
		// Taken last, so the buffers made while opening are not counted as buffers made for
		// pieces.
		buffersBefore = batch->getCreatedBufferCount();
	}
	void TearDown() override
	{
		// The batch driver was made over the fixture's driver, so it goes before the base class
		// tears down.
		batch.reset();
		BatchingFixture::TearDown();
	}

	// The value of which selects the content: 0 position, 1 texcoord, 2 normal, 3 position with
	// the texcoord 12 bytes behind it. The first vertex starts after lead bytes.
	std::vector<std::uint8_t> bytesOfStream(const SMesh& m, int which, std::uint32_t stride, std::uint32_t lead)
	{
		// Bytes that are not written stay 0xCD, so padding read as vertex data does not pass for
		// zeros.
		std::vector<std::uint8_t> out(lead + m.vertices.size() * stride, 0xCD);
		for (std::size_t v = 0; v < m.vertices.size(); ++v)
		{
			std::uint8_t* at = out.data() + lead + v * stride;
			const SVertex& s = m.vertices[v];
			if (which == 0 || which == 3)
				std::memcpy(at, s.p, 12);
			if (which == 1)
				std::memcpy(at, s.uv, 8);
			if (which == 2)
				std::memcpy(at, s.n, 12);
			if (which == 3)
				std::memcpy(at + 12, s.uv, 8);
		}
		return out;
	}

	boost::intrusive_ptr<CVertexStreams> laidOut(const SMesh& m, Layout layout)
	{
		std::uint32_t mask = 1u << EVA_POSITION;
		if (layout == Layout::ThreeBuffers || layout == Layout::Interleaved)
			mask |= 1u << EVA_TEXCOORD0;
		if (layout == Layout::ThreeBuffers || layout == Layout::TwoBuffersSameStep)
			mask |= 1u << EVA_NORMAL;
		auto set = CVertexStreams::allocate(mask);
		auto place = [&](E_VERTEX_ATTRIBUTE a, const boost::intrusive_ptr<IBuffer>& b, std::uint32_t offset,
						 std::uint16_t components, std::uint16_t stride) {
			// The stream exists because the attribute's bit is in mask; place must not be called
			// for an attribute the mask lacks.
			SVertexStream& s = *set->getStream(a);
			s.Buffer = b, s.Offset = offset, s.ValueType = EVAVT_FLOAT, s.ComponentCount = components, s.Stride = stride;
		};
		if (layout == Layout::Interleaved)
		{
			// Four leading bytes put the position at 4 and the texcoord at 4 + 12 = 16; 20 of a
			// record's 32 bytes are used.
			const auto b = buffer(EBT_VERTEX, bytesOfStream(m, 3, 32, 4));
			place(EVA_POSITION, b, 4, 3, 32);
			place(EVA_TEXCOORD0, b, 16, 2, 32);
		}
		else
		{
			place(EVA_POSITION, buffer(EBT_VERTEX, bytesOfStream(m, 0, 12, 0)), 0, 3, 12);
			if (layout == Layout::ThreeBuffers)
				place(EVA_TEXCOORD0, buffer(EBT_VERTEX, bytesOfStream(m, 1, 8, 0)), 0, 2, 8);
			if (layout != Layout::PositionsOnly && layout != Layout::Interleaved)
				place(EVA_NORMAL, buffer(EBT_VERTEX, bytesOfStream(m, 2, 12, 0)), 0, 3, 12);
		}
		set->setVertexCount(static_cast<std::uint32_t>(m.vertices.size()));
		set->updateStates(false);
		return set;
	}

	//! Draws the mesh through the batch driver as a 16-bit triangle list.
	void drawMesh(const SMesh& m, Layout layout = Layout::PositionsOnly, E_PRIMITIVE_TYPE type = EPT_TRIANGLES,
				  E_INDEX_TYPE indexType = EIT_16BIT)
	{
		const boost::intrusive_ptr<CVertexStreams> set = laidOut(m, layout);
		// The vertex range covers the whole mesh, including vertices that no index names. The
		// buffer holds 16-bit values whatever indexType says, so a 32-bit draw is one by its label
		// alone.
		CPrimitiveStream primitive(buffer(EBT_INDEX, bytesOf(m.indices)), 0,
								   static_cast<std::uint32_t>(m.indices.size()), 0,
								   static_cast<std::uint32_t>(m.vertices.size()), indexType, type);
		batch->draw(set, primitive, nullptr, nullptr);
		// Comparing a piece's streams with this pointer tells whether the piece is the source
		// itself or a copy.
		lastSource = set;
	}

	//! Vertex v of a piece, read back through its streams.
	static SVertex vertexOf(const CVertexStreams& set, std::uint32_t v)
	{
		// Attributes without a stream stay zero, so vertices are comparable between sets that
		// carry the same attributes.
		SVertex out;
		for (const SVertexStream& s : set)
		{
			if (!s.Buffer)
				continue;
			float* to = s.Attribute == EVA_POSITION ? out.p : (s.Attribute == EVA_NORMAL ? out.n : out.uv);
			for (std::uint32_t c = 0; c < s.ComponentCount; ++c)
				to[c] = read<float>(s, v, c);
		}
		return out;
	}
	static std::uint16_t indexOf(const CPrimitiveStream& p, std::uint32_t i)
	{
		std::uint16_t v;
		// IndexOffset counts bytes, while i counts indices of 2 bytes.
		std::memcpy(&v, static_cast<const std::uint8_t*>(p.IndexBuffer->getData()) + p.IndexOffset + 2 * i, 2);
		return v;
	}
	//! The source triangles of the mesh as vertex triples, for comparing pieces against.
	static std::vector<std::array<SVertex, 3>> trianglesOf(const CVertexStreams& set, const CPrimitiveStream& p)
	{
		// Index values are used as vertex numbers of the set, without adding VertexStart.
		// Expanding them into vertices makes a piece comparable with its source, although the two
		// number their vertices differently.
		std::vector<std::array<SVertex, 3>> out;
		for (std::uint32_t t = 0; t < p.getPrimitiveCount(); ++t)
			out.push_back({vertexOf(set, indexOf(p, 3 * t)), vertexOf(set, indexOf(p, 3 * t + 1)),
						   vertexOf(set, indexOf(p, 3 * t + 2))});
		return out;
	}

	std::unique_ptr<CBatchDriver> batch;
	boost::intrusive_ptr<CMaterial> material;
	SegmentRecorder segments;
	BatchRecorder batches;
	// Handed over by open, so a test has to set it before opening.
	ISplitSegmentChoiceCallback* split = nullptr;
	boost::intrusive_ptr<CVertexStreams> lastSource;
	std::uint32_t buffersBefore = 0;
	int renderers = 0;
};

// The 4 x 4 quads make 32 triangles, or 96 indices, and lie within one cell of 1000. Equal stream
// pointers show that the source is passed on without a copy.
TEST_F(BatchDriverTest, ADrawOfOneClusterIsBakedFromItsOwnBuffers)
{
	open();
	batch->setSplitCellSize({1000, 1000, 1000});
	drawMesh(gridMesh(4, 4));
	ASSERT_EQ(segments.pieces.size(), 1u);
	EXPECT_EQ(segments.pieces[0].streams, lastSource);
	EXPECT_EQ(segments.pieces[0].primitive.IndexCount, 96u);
	EXPECT_EQ(batch->getCreatedBufferCount(), buffersBefore) << "no piece buffers";
}

TEST_F(BatchDriverTest, KdCuttingStartsAtTwiceTheClusterBytes)
{
	// 36 vertices of 12 bytes, 50 triangles.
	const SMesh m = gridMesh(5, 5);
	// The mesh has 432 bytes. A cluster size of 217 doubles to 434 and leaves it whole; 216
	// doubles to exactly 432 and cuts it, with 216 / 12 = 18 vertices per cluster.
	const std::uint32_t bytes = 36 * 12;
	struct Case
	{
		const char* name;
		std::uint32_t clusterBytes;
		std::size_t pieces;
	};
	// At exactly twice, 18 vertices per cluster: 6 neighbours, ceil(50 / 7) clusters.
	const Case cases[] = {{"below twice", bytes / 2 + 1, 1}, {"exactly twice", bytes / 2, 8}, {"off", 0, 1}};
	for (const Case& c : cases)
	{
		segments.pieces.clear();
		open();
		batch->setSplitSize(c.clusterBytes);
		drawMesh(m);
		EXPECT_EQ(segments.pieces.size(), c.pieces) << c.name;
		std::uint32_t triangles = 0;
		for (const auto& piece : segments.pieces)
		{
			// The limit of 7 triangles holds for clusters; an uncut piece has all 50.
			if (c.pieces > 1)
			{
				EXPECT_LE(piece.primitive.getPrimitiveCount(), 7u) << c.name;
			}
			triangles += piece.primitive.getPrimitiveCount();
		}
		EXPECT_EQ(triangles, 50u) << c.name;
	}
}

TEST_F(BatchDriverTest, ACutPieceCopiesSharedVerticesOnceInOrderOfFirstUse)
{
	open();
	// The near quad spans x 0 to 1 and falls into cell 0, the far one starts at 10 and falls into
	// cell 10 / 5 = 2, hence the keys 000 and 200 below.
	batch->setSplitCellSize({5, 5, 5});
	SMesh m = gridMesh(1, 1);
	SMesh far = gridMesh(1, 1);
	for (SVertex& v : far.vertices)
	{
		// The far corners are appended behind the four near ones and become vertices 4 to 7.
		v.p[0] += 10.0f;
		m.vertices.push_back(v);
	}
	// The far quad lists its corners out of order: 6 5 4, 5 6 7.
	m.indices.insert(m.indices.end(), {6, 5, 4, 5, 6, 7});
	drawMesh(m);
	ASSERT_EQ(segments.pieces.size(), 2u);
	// Pieces come in increasing key order of their cells.
	const bool nearFirst = core::getParameterKey("000") < core::getParameterKey("200");
	const auto& farPiece = segments.pieces[nearFirst ? 1 : 0];
	const auto& nearPiece = segments.pieces[nearFirst ? 0 : 1];
	EXPECT_EQ(farPiece.streams->getVertexCount(), 4u);
	EXPECT_EQ(farPiece.primitive.VertexStart, 0u);
	EXPECT_EQ(farPiece.primitive.VertexEnd, 4u);
	std::vector<std::uint16_t> indices;
	for (std::uint32_t i = 0; i < 6; ++i)
		indices.push_back(indexOf(farPiece.primitive, i));
	// New numbers are handed out at first use: 6 becomes 0, 5 becomes 1, 4 becomes 2 and 7 becomes
	// 3, so 6 5 4 5 6 7 turns into 0 1 2 1 0 3.
	EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 0, 3}));
	const std::uint16_t sources[] = {6, 5, 4, 7};
	for (std::uint32_t v = 0; v < 4; ++v)
		EXPECT_TRUE(std::equal(m.vertices[sources[v]].p, m.vertices[sources[v]].p + 3, vertexOf(*farPiece.streams, v).p))
			<< v;
	// The near quad owns the first four source vertices, so the indices of a fresh quad pick its
	// triangles out of lastSource.
	EXPECT_EQ(trianglesOf(*nearPiece.streams, nearPiece.primitive),
			  trianglesOf(*lastSource, CPrimitiveStream(buffer(EBT_INDEX, bytesOf(gridMesh(1, 1).indices)), 0, 6, 0, 4,
														 EIT_16BIT, EPT_TRIANGLES)));
	EXPECT_EQ(batch->getCreatedBufferCount(), buffersBefore + 4) << "a vertex and an index buffer per piece";
}

TEST_F(BatchDriverTest, PiecesAreCopiedWholeOnlyFromOneInterleavedBuffer)
{
	struct Case
	{
		const char* name;
		Layout layout;
		std::vector<std::uint32_t> offsets;
		std::uint16_t stride;
	};
	// Packing three buffers gives a stride of 12 + 8 + 12 = 32, and two give 12 + 12 = 24. The
	// interleaved case also has 32, but as the source record's own stride, with the position moved
	// from 4 to 0 and the texcoord from 16 to 12.
	const Case cases[] = {
		{"three buffers: packed", Layout::ThreeBuffers, {0, 12, 20}, 32},
		{"one interleaved buffer: whole records", Layout::Interleaved, {0, 12}, 32},
		{"equal steps in two buffers: packed", Layout::TwoBuffersSameStep, {0, 12}, 24},
	};
	const SMesh m = gridMesh(8, 8);
	for (const Case& c : cases)
	{
		segments.pieces.clear();
		open(c.layout);
		// Cells of 4 over 8 x 8 unit quads make 2 * 2 = 4 pieces.
		batch->setSplitCellSize({4, 4, 4});
		drawMesh(m, c.layout);
		ASSERT_EQ(segments.pieces.size(), 4u) << c.name;
		std::vector<std::array<SVertex, 3>> cut;
		for (const auto& piece : segments.pieces)
		{
			std::vector<std::uint32_t> offsets;
			for (const SVertexStream& s : *piece.streams)
			{
				offsets.push_back(s.Offset);
				EXPECT_EQ(s.Stride, c.stride) << c.name;
				EXPECT_EQ(s.Buffer, piece.streams->begin()->Buffer) << c.name << ": one new buffer";
			}
			EXPECT_EQ(offsets, c.offsets) << c.name;
			// The buffer holds the piece's vertices and no spare bytes.
			EXPECT_EQ(piece.streams->begin()->Buffer->getSize(), piece.streams->getVertexCount() * c.stride) << c.name;
			const auto triangles = trianglesOf(*piece.streams, piece.primitive);
			cut.insert(cut.end(), triangles.begin(), triangles.end());
		}
		// Every source triangle, with every attribute, is in exactly one piece.
		auto source = trianglesOf(*lastSource, CPrimitiveStream(buffer(EBT_INDEX, bytesOf(m.indices)), 0,
															   static_cast<std::uint32_t>(m.indices.size()), 0,
															   static_cast<std::uint32_t>(m.vertices.size()),
															   EIT_16BIT, EPT_TRIANGLES));
		// Equal counts, together with one match for each source triangle, mean that nothing is
		// lost, doubled or added. This works because the triangles of a grid differ from one
		// another.
		ASSERT_EQ(cut.size(), source.size()) << c.name;
		for (const auto& t : source)
			EXPECT_EQ(std::count(cut.begin(), cut.end(), t), 1) << c.name;
	}
}

// Together the draws have 65000 + 600 = 65600 vertices, more than the 65536 that 16-bit indices
// can tell apart. Their 787200 bytes would still fit kVertexBytes, so it is the index limit that
// closes the batch.
TEST_F(BatchDriverTest, APieceThatWouldPassTheBatchIndexLimitClosesTheBatchFirst)
{
	open();
	SMesh big;
	big.vertices.resize(65000);
	for (std::size_t v = 0; v < big.vertices.size(); ++v)
		big.vertices[v].p[0] = static_cast<float>(v);
	// Three indices are enough, because the whole vertex range is appended and not just the
	// vertices they name.
	big.indices = {0, 1, 2};
	drawMesh(big);
	EXPECT_EQ(batches.count, 0u);
	SMesh small;
	small.vertices.resize(600);
	small.vertices[0].p[0] = -7.0f;
	small.indices = {0, 1, 599};
	drawMesh(small);
	ASSERT_EQ(batches.count, 1u) << "flushed before the 600";
	EXPECT_EQ(batches.batches[0].vertexUsed, 65000u * 12);
	// The second batch is still open and reaches the recorder through this flush.
	batch->flush();
	ASSERT_EQ(batches.count, 2u);
	EXPECT_EQ(batches.batches[1].vertexUsed, 600u * 12);
	EXPECT_EQ(batches.x(1, 0), -7.0f);
	// Batch number 1 shows that the first batch was closed before the second piece was reported.
	EXPECT_EQ(segments.pieces[1].batch, 1u);
}

// The second piece starts at byte 72000, beyond what 16 bits can express, while its vertex number
// 6000 is still a small index. A byte position cut to 16 bits would overwrite part of the first
// draw.
TEST_F(BatchDriverTest, ABatchPastSixtyFourKilobytesPlacesTheNextPieceBehindTheLast)
{
	open();
	SMesh first;
	first.vertices.resize(6000); // 72000 bytes of positions
	for (std::size_t v = 0; v < first.vertices.size(); ++v)
		first.vertices[v].p[0] = static_cast<float>(v);
	first.indices = {0, 1, 5999};
	drawMesh(first);
	SMesh second = gridMesh(1, 1);
	second.vertices[0].p[0] = -3.0f;
	drawMesh(second);
	batch->flush();
	ASSERT_EQ(batches.count, 1u);
	const BatchRecorder::SBatch& b = batches.batches[0];
	EXPECT_EQ(b.vertexUsed, 6004u * 12);
	EXPECT_EQ(b.indexUsed, 9u * 2);
	EXPECT_EQ(batches.x(0, 5999), 5999.0f) << "the first draw is intact";
	EXPECT_EQ(batches.x(0, 6000), -3.0f);
	// The first three indices belong to the first draw; the quad's 0 1 2 2 1 3 follow, shifted by
	// 6000.
	EXPECT_EQ(std::vector<std::uint16_t>(b.indices.begin() + 3, b.indices.end()),
			  (std::vector<std::uint16_t>{6000, 6001, 6002, 6002, 6001, 6003}));
}

TEST_F(BatchDriverTest, ASplitChoiceOfNoGivesOneSegmentPerDraw)
{
	SplitAnswer no(false);
	split = &no;
	open();
	batch->setSplitCellSize({1, 1, 1});
	drawMesh(gridMesh(4, 4));
	drawMesh(gridMesh(3, 2));
	// The choice is put once per draw, not once per cell or triangle.
	EXPECT_EQ(no.asked, 2);
	EXPECT_EQ(segments.pieces.size(), 2u);

	SplitAnswer yes(true);
	split = &yes;
	segments.pieces.clear();
	open();
	batch->setSplitCellSize({1, 1, 1});
	drawMesh(gridMesh(4, 4));
	// Unit cells over 4 x 4 unit quads give one piece per quad.
	EXPECT_EQ(segments.pieces.size(), 16u);
}

TEST_F(BatchDriverTest, PointsLinesAndWideIndicesAreLeftOutAndCounted)
{
	struct Case
	{
		const char* name;
		E_PRIMITIVE_TYPE type;
		E_INDEX_TYPE indexType;
	};
	const Case cases[] = {{"points", EPT_POINTS, EIT_16BIT},
						  {"lines", EPT_LINES, EIT_16BIT},
						  {"32-bit indices", EPT_TRIANGLES, EIT_32BIT}};
	open();
	batch->setSplitCellSize({1, 1, 1});
	std::uint32_t dropped = 0;
	for (const Case& c : cases)
	{
		drawMesh(gridMesh(2, 2), Layout::PositionsOnly, c.type, c.indexType);
		// The count is checked after each draw, so a failure names the kind that was not left out.
		EXPECT_EQ(batch->getDroppedDrawCount(), ++dropped) << c.name;
	}
	EXPECT_TRUE(segments.pieces.empty());
	// As a triangle list this mesh would be cut by the cells of 1; the strip goes through in one
	// piece.
	drawMesh(gridMesh(2, 2), Layout::PositionsOnly, EPT_TRIANGLE_STRIP);
	EXPECT_EQ(segments.pieces.size(), 1u) << "a strip is baked, uncut";
}

TEST_F(BatchDriverTest, DrawsThatNameBytesOutsideTheirBuffersAreLeftOutWithALogLine)
{
	struct Case
	{
		const char* name;
		std::uint32_t indexCount;
		std::uint32_t vertexEnd;
		std::uint16_t badIndex;
		const char* line;
	};
	// The quad has 4 vertices and 6 indices. Index 9 is outside 0 to 3, 12 indices need 24 bytes
	// where the buffer has 12, and a range up to 40 needs 480 bytes where the stream has 48.
	const Case cases[] = {
		{"index past the vertex range", 6, 4, 9, "outside its vertex range"},
		{"indices past their buffer", 12, 4, 0, "run past their buffer"},
		{"vertex range past the stream", 6, 40, 0, "runs past a stream"},
	};
	open();
	batch->setSplitCellSize({1, 1, 1});
	for (const Case& c : cases)
	{
		SMesh m = gridMesh(1, 1);
		// A badIndex of 0 leaves the indices as they are.
		if (c.badIndex != 0)
			m.indices[4] = c.badIndex;
		const auto set = laidOut(m, Layout::PositionsOnly);
		// Built by hand because drawMesh takes its counts from the mesh and so cannot state wrong
		// ones.
		CPrimitiveStream primitive(buffer(EBT_INDEX, bytesOf(m.indices)), 0, c.indexCount, 0, c.vertexEnd, EIT_16BIT,
								   EPT_TRIANGLES);
		LogCapture log(ELL_WARNING);
		batch->draw(set, primitive, nullptr, nullptr);
		EXPECT_TRUE(log.contains(c.line)) << c.name << ": " << log.text();
	}
	EXPECT_EQ(batch->getDroppedDrawCount(), 3u);
	EXPECT_TRUE(segments.pieces.empty());
}

TEST_F(BatchDriverTest, PositionsThatAreNotFiniteAreBakedUncutWithALogLine)
{
	for (bool kd : {false, true})
	{
		segments.pieces.clear();
		open();
		// The 25 vertices take 300 bytes, more than twice 48, so without the NaN this size would
		// cut the mesh.
		if (kd)
			batch->setSplitSize(48); // 4 vertices per cluster
		else
			batch->setSplitCellSize({1, 1, 1});
		SMesh m = gridMesh(4, 4);
		m.vertices[7].p[1] = std::numeric_limits<float>::quiet_NaN();
		LogCapture log(ELL_WARNING);
		drawMesh(m);
		EXPECT_EQ(segments.pieces.size(), 1u) << kd;
		EXPECT_EQ(segments.pieces[0].streams, lastSource) << kd;
		// There is one line for the draw, not one for each triangle that touches the vertex.
		EXPECT_EQ(log.count(ELL_WARNING), 1u) << log.text();
	}
}

TEST_F(BatchDriverTest, ACellSizeZeroOnSomeAxesOnlyTurnsCuttingOff)
{
	open();
	LogCapture log(ELL_WARNING);
	batch->setSplitCellSize({1, 0, 1});
	EXPECT_EQ(log.count(ELL_WARNING), 1u);
	drawMesh(gridMesh(4, 4));
	EXPECT_EQ(segments.pieces.size(), 1u);
	// The size reads back as zero on all three axes, not just on y. With 1 on each axis this mesh
	// would give 16 pieces.
	EXPECT_EQ(batch->getSplitCellSize(), core::vector3d<float>(0, 0, 0));
}

} // namespace batch_driver_test
