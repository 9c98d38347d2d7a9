// Mesh-buffer stream records: the exact bytes for the layout cases, in both byte orders, and
// what the readers make of them and of malformed records.
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/scene/StreamRecords.h"
#include "lumora_scene/batching/BatchFixtures.h"

namespace stream_records_test
{
using namespace lumora;
using namespace lumora::video;
using Bytes = std::vector<std::uint8_t>;

//! Packs values the way a little- or big-endian file holds them, independently of the writer.
struct Packer
{
	bool big;
	Bytes out;
	// The argument's type decides how many bytes are appended, so callers spell out the width:
	// std::uint16_t(3) adds two bytes, a plain 3 would add four. Reversing for big assumes a
	// little-endian host. Returning the packer lets the fields of a record be chained.
	template <class T>
	Packer& operator()(T v)
	{
		std::uint8_t b[sizeof(T)];
		std::memcpy(b, &v, sizeof(T));
		for (std::size_t i = 0; i < sizeof(T); ++i)
			out.push_back(b[big ? sizeof(T) - 1 - i : i]);
		return *this;
	}
	Packer& zeros(std::size_t n)
	{
		out.insert(out.end(), n, 0);
		return *this;
	}
};

struct StreamRecordsTest : ::testing::Test
{
	// One stream to build. The data holds count values per vertex without gaps, in the host's byte
	// order.
	struct SSpec
	{
		E_VERTEX_ATTRIBUTE attribute;
		std::uint16_t type, count;
		Bytes data; // one buffer per stream, packed
	};
	// Gives each spec a buffer of its own, so the interleaving seen in a written record is the
	// writer's work. Offset and Stride are not set here.
	boost::intrusive_ptr<CVertexStreams> set(std::uint32_t vertices, const std::vector<SSpec>& specs)
	{
		std::uint32_t mask = 0;
		for (const SSpec& s : specs)
			mask |= 1u << s.attribute;
		auto streams = CVertexStreams::allocate(mask);
		for (const SSpec& s : specs)
		{
			SVertexStream& v = *streams->getStream(s.attribute);
			v.Buffer = batchtest::ownedBuffer(*scene.driver, EBT_VERTEX, s.data.data(), s.data.size());
			v.ValueType = s.type, v.ComponentCount = s.count;
		}
		streams->setVertexCount(vertices);
		return streams;
	}
	// Returns whatever the callback wrote; it may write several records one after another.
	static Bytes written(const std::function<void(io::IWriteFile*)>& write)
	{
		io::CMemoryWriteFile file(16);
		write(&file);
		return Bytes(file.getBuffer(), file.getBuffer() + file.getBufferSize());
	}
	// Files owns the readers, so the returned pointer stays valid until the fixture ends. When the
	// vector grows, only the owning pointers move, which lets a test hold two readers at once.
	io::CMemoryReadFile* reader(Bytes& bytes)
	{
		Files.emplace_back(new io::CMemoryReadFile(bytes.data(), int(bytes.size()), "record", false));
		return Files.back().get();
	}
	template <class T>
	static Bytes bytesOf(std::initializer_list<T> values)
	{
		Bytes b(values.size() * sizeof(T));
		std::memcpy(b.data(), values.begin(), b.size());
		return b;
	}
	// Reads component k of vertex v as a T, stepping by getStep rather than by the Stride field.
	template <class T>
	static T element(const SVertexStream& s, std::uint32_t v, std::uint32_t k)
	{
		T value;
		std::memcpy(&value, static_cast<const std::uint8_t*>(s.Buffer->getData()) + s.Offset + v * s.getStep() + k * sizeof(T),
					sizeof(T));
		return value;
	}

	scenetest::SceneFixture scene;
	std::vector<std::unique_ptr<io::CMemoryReadFile>> Files;
};

TEST_F(StreamRecordsTest, AVertexRecordHasTheExactBytesInBothOrders)
{
	// Float positions, a 3-byte colour and 16-bit texture coordinates: offsets 0, 12, 16, stride 20.
	auto streams = set(2, {{EVA_POSITION, EVAVT_FLOAT, 3, bytesOf<float>({1.5f, -2, 3, 4, 5, 6})},
						   {EVA_TEXCOORD0, EVAVT_SHORT, 2, bytesOf<std::int16_t>({7, -8, 9, 10})},
						   {EVA_COLOR0, EVAVT_UBYTE, 3, Bytes{1, 2, 3, 4, 5, 6}}});
	// Only the texture coordinates get a non-zero pair. The loaded set must then report them as
	// quantized and the positions as not.
	streams->getPair(1)[0] = core::vector3d<float>(0.25f, 0.5f, 0);
	EXPECT_EQ(io::getVertexStreamsStride(streams), 20u);
	for (bool swap : {false, true})
	{
		SCOPED_TRACE(swap);
		Packer golden{swap, {}};
		// The record starts with the stream count. Then come 12 bytes per stream (offset,
		// attribute, type, component count, stride), 24 bytes per pair and the vertex count.
		golden(std::uint32_t(3));
		golden(std::uint32_t(0))(std::uint16_t(EVA_POSITION))(std::uint16_t(EVAVT_FLOAT))(std::uint16_t(3))(std::uint16_t(20));
		golden(std::uint32_t(12))(std::uint16_t(EVA_TEXCOORD0))(std::uint16_t(EVAVT_SHORT))(std::uint16_t(2))(std::uint16_t(20));
		golden(std::uint32_t(16))(std::uint16_t(EVA_COLOR0))(std::uint16_t(EVAVT_UBYTE))(std::uint16_t(3))(std::uint16_t(20));
		golden.zeros(24);                        // position pair
		golden(0.25f)(0.5f)(0.0f).zeros(12);     // texture pair
		golden(std::uint32_t(2));
		// The colour ends at byte 19 of the vertex, and one zero byte fills the stride of 20.
		// Single bytes are the same in both orders.
		golden(1.5f)(-2.0f)(3.0f)(std::int16_t(7))(std::int16_t(-8))(std::uint8_t(1))(std::uint8_t(2))(std::uint8_t(3)).zeros(1);
		golden(4.0f)(5.0f)(6.0f)(std::int16_t(9))(std::int16_t(10))(std::uint8_t(4))(std::uint8_t(5))(std::uint8_t(6)).zeros(1);
		std::uint32_t before = 0;
		Bytes bytes = written([&](io::IWriteFile* f) { before = io::save(boost::intrusive_ptr<const CVertexStreams>(streams), f, swap); });
		EXPECT_EQ(bytes, golden.out);
		// The return value is the number of bytes ahead of the vertex data: 4 + 36 + 48 + 4 = 92.
		// Two vertices of 20 bytes follow, 132 in all.
		EXPECT_EQ(before, 4u + 36 + 24 + 24 + 4);

		auto back = io::loadVS(reader(bytes), swap, scene.driver);
		ASSERT_TRUE(back);
		EXPECT_EQ(back->getVertexCount(), 2u);
		EXPECT_EQ(element<float>(*back->getStream(EVA_POSITION), 1, 2), 6.0f);
		EXPECT_EQ(element<std::int16_t>(*back->getStream(EVA_TEXCOORD0), 0, 1), -8);
		EXPECT_EQ(element<std::uint8_t>(*back->getStream(EVA_COLOR0), 1, 0), 4);
		EXPECT_EQ(back->getStream(EVA_COLOR0)->Stride, 20);
		EXPECT_EQ(back->getPair(1)[0].Y, 0.5f);
		EXPECT_TRUE(back->hasState(EVSS_QUANTIZED_TEXCOORD0));
		EXPECT_FALSE(back->hasState(EVSS_QUANTIZED));
	}
	auto two = set(1, {{EVA_POSITION, EVAVT_FLOAT, 3, bytesOf<float>({0, 0, 0})},
					   {EVA_TEXCOORD0, EVAVT_SHORT, 2, bytesOf<std::int16_t>({0, 0})}});
	// Without the colour, 12 + 4 = 16 needs no padding.
	EXPECT_EQ(io::getVertexStreamsStride(two), 16u);
}

// Writes two awkward layouts and finds the values again through the offsets and strides that were
// read back. With a stride of 9, the floats can't all lie on 4-byte boundaries, so the comparison
// goes by bytes.
TEST_F(StreamRecordsTest, LayoutsWithPaddingOrAnOddStrideReadBackWhereTheHeadersSay)
{
	struct Case
	{
		const char* what;
		std::vector<SSpec> specs;
		std::uint32_t stride;
	} cases[] = {
		{"three zero bytes after each vertex",
		 {{EVA_POSITION, EVAVT_FLOAT, 3, bytesOf<float>({1, 2, 3, 4, 5, 6, 7, 8, 9})},
		  {EVA_COLOR0, EVAVT_UBYTE, 1, Bytes{10, 20, 30}}},
		 16},
		{"a stride of 9 after a 4-byte element",
		 {{EVA_POSITION, EVAVT_UBYTE, 1, Bytes{1, 2, 3}},
		  {EVA_TEXCOORD0, EVAVT_FLOAT, 1, bytesOf<float>({0.5f, 1.5f, 2.5f})},
		  {EVA_COLOR0, EVAVT_UBYTE, 1, Bytes{7, 8, 9}}},
		 9},
	};
	for (const Case& c : cases)
		for (bool swap : {false, true})
		{
			SCOPED_TRACE(std::string(c.what) + (swap ? " swapped" : ""));
			auto streams = set(3, c.specs);
			ASSERT_EQ(io::getVertexStreamsStride(streams), c.stride);
			std::uint32_t before = 0;
			Bytes bytes = written([&](io::IWriteFile* f) { before = io::save(boost::intrusive_ptr<const CVertexStreams>(streams), f, swap); });
			// The padding after the last vertex is written too: with a stride of 16, three
			// vertices take 48 bytes.
			ASSERT_EQ(bytes.size(), before + 3 * c.stride) << "exactly v x stride bytes of data";
			// Runs only for the stride of 16. Position and colour fill bytes 0 to 12 of a vertex,
			// and bytes 13 to 15 must be zero rather than leftover memory.
			for (std::uint32_t v = 0; c.stride == 16 && v < 3; ++v)
			{
				EXPECT_EQ(Bytes(bytes.begin() + before + 16 * v + 13, bytes.begin() + before + 16 * v + 16), Bytes(3, 0));
			}
			auto back = io::loadVS(reader(bytes), swap, scene.driver);
			ASSERT_TRUE(back);
			for (const SSpec& s : c.specs)
			{
				const SVertexStream& got = *back->getStream(s.attribute);
				// The expected values lie packed, so they advance by the element's size, while the
				// loaded ones advance by the stride.
				const std::uint32_t size = getVertexValueTypeSize(s.type) * s.count;
				for (std::uint32_t v = 0; v < 3; ++v)
					EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(got.Buffer->getData()) + got.Offset + v * got.Stride,
										  s.data.data() + v * size, size),
							  0)
						<< "attribute " << s.attribute << " vertex " << v;
			}
		}
}

TEST_F(StreamRecordsTest, PrimitiveRecordsKeepTheirIndicesAndHeader)
{
	for (bool swap : {false, true})
	{
		SCOPED_TRACE(swap);
		Bytes eight{1, 2, 3};
		// Three indices of one byte. The header is six 32-bit values, 24 bytes, which is also what
		// save returns.
		CPrimitiveStream bytesStream(batchtest::ownedBuffer(*scene.driver, EBT_INDEX, eight.data(), 3), 0, 3, 0, 4, EIT_8BIT,
									 EPT_TRIANGLES);
		Bytes b8 = written([&](io::IWriteFile* f) { EXPECT_EQ(io::save(bytesStream, f, swap), 24u); });
		Packer golden{swap, {}};
		// In order: primitive type, index type, index count, primitive count, first vertex, end
		// vertex. Three indices of a triangle list make one primitive.
		golden(std::uint32_t(EPT_TRIANGLES))(std::uint32_t(EIT_8BIT))(std::uint32_t(3))(std::uint32_t(1))(std::uint32_t(0))(std::uint32_t(4));
		golden(std::uint8_t(1))(std::uint8_t(2))(std::uint8_t(3));
		EXPECT_EQ(b8, golden.out);

		const Bytes wide = bytesOf<std::uint32_t>({0x01020304u, 5, 6});
		CPrimitiveStream wideStream(batchtest::ownedBuffer(*scene.driver, EBT_INDEX, wide.data(), 12), 0, 3, 0, 7, EIT_32BIT,
									EPT_TRIANGLES);
		Bytes b32 = written([&](io::IWriteFile* f) { io::save(wideStream, f, swap); });
		// Byte 24 is the first one after the header. The index 0x01020304 starts with 04 in
		// little-endian order and with 01 in big-endian order, which shows that the indices are
		// swapped and not only the header.
		EXPECT_EQ(b32[24], swap ? 1 : 4);
		bool ok = false;
		CPrimitiveStream back = io::loadPS(reader(b32), swap, scene.driver, &ok);
		ASSERT_TRUE(ok);
		EXPECT_EQ(back.IndexType, EIT_32BIT);
		EXPECT_EQ(static_cast<const std::uint32_t*>(back.IndexBuffer->getData())[0], 0x01020304u);
		EXPECT_EQ(back.VertexEnd, 7u);

		// The index count of 99 is deliberately at odds with the vertex range 2 to 9. Without
		// indices the range decides, so 9 - 2 = 7 must come back, and nothing follows the header.
		CPrimitiveStream none(nullptr, 0, 99, 2, 9, EIT_NONE, EPT_TRIANGLE_STRIP);
		Bytes header = written([&](io::IWriteFile* f) { io::save(none, f, swap); });
		EXPECT_EQ(header.size(), 24u);
		CPrimitiveStream unindexed = io::loadPS(reader(header), swap, scene.driver, &ok);
		ASSERT_TRUE(ok);
		EXPECT_FALSE(unindexed.IndexBuffer);
		EXPECT_EQ(unindexed.IndexCount, 7u) << "end - first";
		EXPECT_EQ(unindexed.PrimitiveType, EPT_TRIANGLE_STRIP);
	}
}

// Both readers get the same two records in a row, and after the first one they must stand at the
// same position. If the header-only reader skipped a wrong amount, whatever it read next would
// start in the wrong place.
TEST_F(StreamRecordsTest, TheHeaderOnlyReaderEndsWhereTheFullReaderEnds)
{
	auto mb = batchtest::positionsBuffer(*scene.driver, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
	mb->setFlag(1);
	for (bool swap : {false, true})
	{
		std::uint32_t vertexData = 0, primitiveHeader = 0;
		Bytes bytes = written([&](io::IWriteFile* f) {
			ASSERT_TRUE(io::save(boost::intrusive_ptr<const scene::CMeshBuffer>(mb), f, swap, &vertexData, &primitiveHeader));
			io::save(boost::intrusive_ptr<const scene::CMeshBuffer>(mb), f, swap);
		});
		// One flag byte, the stream count, one stream header, one pair and the vertex count come
		// to 45 bytes ahead of the vertex data.
		EXPECT_EQ(vertexData, 1u + 4 + 12 + 24 + 4);
		EXPECT_EQ(primitiveHeader, 24u);
		io::CMemoryReadFile* full = reader(bytes);
		auto loaded = io::loadMB(full, swap, scene.driver);
		ASSERT_TRUE(loaded);
		EXPECT_EQ(loaded->getFlag(), 1);
		EXPECT_EQ(batchtest::xOf(*loaded, 1), 1.0f);
		EXPECT_EQ(batchtest::indexOf(*loaded, 2), 2);
		io::SPrimitiveStreamDesc desc;
		io::CMemoryReadFile* headers = reader(bytes);
		auto layout = io::loadHeadersAndSkipData(headers, desc, swap);
		ASSERT_TRUE(layout);
		// The first record takes 45 bytes, 36 of vertices, 24 of primitive header and 6 of
		// indices, 111 in all.
		EXPECT_EQ(headers->getPos(), full->getPos());
		// The layout is known but no data was read, so the stream has a stride and no buffer.
		EXPECT_FALSE(layout->getStream(EVA_POSITION)->Buffer);
		EXPECT_EQ(layout->getStream(EVA_POSITION)->Stride, 12);
		EXPECT_EQ(desc.IndexCount, 3u);
		EXPECT_EQ(desc.PrimitiveCount, 1u);
		EXPECT_TRUE(io::loadMB(full, swap, scene.driver)) << "the next record starts there";
	}
}

// Damages one field of a good record per case and expects both readers to refuse it.
TEST_F(StreamRecordsTest, MalformedRecordsAreRefusedBeforeAnythingIsAllocated)
{
	auto mb = batchtest::positionsBuffer(*scene.driver, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
	const Bytes good = written([&](io::IWriteFile* f) { io::save(boost::intrusive_ptr<const scene::CMeshBuffer>(mb), f, false); });
	// Overwrites bytes of a fresh copy from the given offset on; the replacement must fit inside
	// the record. The record was saved without swapping, so multi-byte values are given low byte
	// first.
	auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
		Bytes b = good;
		std::copy(with.begin(), with.end(), b.begin() + at);
		return b;
	};
	// Offsets add up the fields ahead of the target. The stream header begins at 1 + 4 = 5, so its
	// attribute is at 9 and its value type at 11. The vertex count at 41 becomes 65536. The
	// primitive header begins at 45 + 36 = 81, so its index type is at 85 and its index count at
	// 89, which becomes 256.
	struct Case
	{
		const char* what;
		Bytes bytes;
	} cases[] = {
		{"attribute 24", patched(1 + 4 + 4, {24, 0})},
		{"value type 7", patched(1 + 4 + 6, {7, 0})},
		{"header count 25", patched(1, {25, 0, 0, 0})},
		{"more vertices than bytes", patched(1 + 4 + 12 + 24, {0, 0, 1, 0})},
		{"more indices than bytes", patched(1 + 4 + 12 + 24 + 4 + 36 + 8, {0, 1, 0, 0})},
		{"index type 3", patched(1 + 4 + 12 + 24 + 4 + 36 + 4, {3, 0, 0, 0})},
		{"cut short", Bytes(good.begin(), good.end() - 1)},
		{"empty", Bytes()},
	};
	for (Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		LogCapture log;
		EXPECT_FALSE(io::loadMB(reader(c.bytes), false, scene.driver));
		EXPECT_TRUE(log.contains("refused")) << log.text();
		io::SPrimitiveStreamDesc desc;
		// The header-only reader must refuse the same bytes, even when just the last byte of the
		// index data it would skip is missing.
		EXPECT_FALSE(io::loadHeadersAndSkipData(reader(c.bytes), desc, false));
	}
	// The unchanged record still loads, which shows that the refusals above come from the damage
	// and not from the way the record was built.
	Bytes ok = good;
	EXPECT_TRUE(io::loadMB(reader(ok), false, scene.driver));
}

} // namespace stream_records_test
