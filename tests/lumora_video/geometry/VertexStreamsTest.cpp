/*
 * Checks a set of vertex streams from allocation through setup, sharing, copying and cloning to
 * the bounding box of its positions. An attribute mask fixes which streams exist and their order;
 * setup then gives them buffers, offsets and formats, and the state bits are derived from those
 * buffers. In the masks used here bit 0 is Position, bits 1 to 16 are the texture sets, bit 17 is
 * Normal and bit 18 is Color0. Reference counts and mapping states are checked along the way,
 * since each filled stream holds a reference to its buffer.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "CTestBuffer.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/VertexBoundingBox.h"

using namespace lumora;
using namespace lumora::video;

namespace
{

std::vector<int> attributesOf(const CVertexStreams& streams)
{
	std::vector<int> attributes;
	for (const SVertexStream& stream : streams)
		attributes.push_back(stream.Attribute);
	return attributes;
}

struct AllocateCase
{
	const char* name;
	int texCoordCount; // -1: the mask-only form
	std::uint32_t mask;
	std::vector<int> attributes;
	// Counts texture sets only. Pair 0 exists besides these, so valid indices run from 0 to
	// pairCount inclusive.
	int pairCount;
};

// Position is added whatever the mask says. For example, 0x60006 has bits 1, 2, 17 and 18, which
// gives streams 0, 1, 2, 17, 18 and two pairs. In the count form the first sets are merged with
// the mask: count 1 with 0x20008 gives sets 1 and 3, so two pairs.
const AllocateCase kAllocateCases[] = {
	{"empty mask still has a position", -1, 0, {EVA_POSITION}, 0},
	{"texture coordinates give pairs", -1, 0x60006, {0, 1, 2, 17, 18}, 2},
	{"bits past the last attribute are ignored", -1, 0xFFFFFFFFu,
	 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, 16},
	{"count form adds the first sets", 2, 0x40000, {0, 1, 2, 18}, 2},
	{"the mask's own sets keep their streams and get pairs", 1, 0x20008, {0, 1, 3, 17}, 2},
	{"count form with no sets", 0, 0x20000, {0, 17}, 0},
};

TEST(VertexStreams, AllocateLaysStreamsOutInAttributeOrder)
{
	for (const AllocateCase& c : kAllocateCases)
	{
		boost::intrusive_ptr<CVertexStreams> streams =
			c.texCoordCount < 0 ? CVertexStreams::allocate(c.mask)
			                    : CVertexStreams::allocate(static_cast<std::uint8_t>(c.texCoordCount), c.mask);
		ASSERT_TRUE(streams) << c.name;
		EXPECT_EQ(attributesOf(*streams), c.attributes) << c.name;
		EXPECT_EQ(streams->getStreamCount(), c.attributes.size()) << c.name;
		EXPECT_EQ(streams->getPairCount(), c.pairCount) << c.name;
		EXPECT_EQ(streams->getVertexCount(), 0u);
		// With no buffers yet, nothing contradicts either state, so both start set.
		EXPECT_EQ(streams->getStates(), EVSS_HOMOGENEOUS | EVSS_CPU_DATA);
		// Streams exist but none has a buffer, and the active mask reports just those that do.
		EXPECT_EQ(streams->getActiveAttributeMask(), 0u);
		for (const SVertexStream& stream : *streams)
		{
			EXPECT_FALSE(stream.Buffer);
			EXPECT_EQ(stream.ValueType, EVAVT_NONE);
			EXPECT_EQ(stream.Stride, 0);
		}
		for (int k = 0; k <= c.pairCount; ++k)
			EXPECT_EQ(streams->getPair(k)[0], core::vector3d<float>(0, 0, 0)) << c.name;
		EXPECT_EQ(streams->getPair(c.pairCount + 1), nullptr) << c.name;
	}
}

// Texture sets take attributes 1 to 16, so a 17th would run into attribute 17, the normal.
TEST(VertexStreams, AllocateRefusesMoreThanSixteenTextureSets)
{
	LogCapture log;
	EXPECT_FALSE(CVertexStreams::allocate(static_cast<std::uint8_t>(17), 0));
	EXPECT_TRUE(log.contains("17"));
}

// A miss is reported as end() of the whole set, even when a shorter range was searched, so callers
// compare with that and not with the range end they passed.
TEST(VertexStreams, GetStreamFindsExactAttributesOnly)
{
	boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(0x60002);
	EXPECT_EQ(streams->getStream(EVA_NORMAL), streams->begin() + 2);
	EXPECT_EQ(streams->getStream(EVA_TEXCOORD1), streams->end());
	// A search that starts past the stream does not find it.
	EXPECT_EQ(streams->getStream(EVA_TEXCOORD0, streams->begin() + 2, streams->end()), streams->end());
	// The end of a shortened range is still the end of the whole array.
	EXPECT_EQ(streams->getStream(EVA_COLOR0, streams->begin(), streams->begin() + 2), streams->end());
}

struct InterleaveCase
{
	std::uint32_t setMask;
	std::uint32_t layoutMask;
	std::vector<int> offsets; // per stream; -1 for an empty stream
	std::uint32_t stride;
};

// Offsets add up the default sizes in attribute order: position 12, uv 8, normal 12, colour 4. So
// position, uv and colour lie at 0, 12 and 20 with stride 24. A stream left out of the layout
// takes no room, which is why the Position-only row has stride 12.
const InterleaveCase kInterleaveCases[] = {
	{0x40002, 0x40003, {0, 12, 20}, 24},                       // position, uv, colour
	{0x20001, 0x20001, {0, 12}, 24},                           // position, normal
	{0xC20003, 0xC20003, {0, 12, 20, 32, 48}, 52},             // skinned: weights and indices
	{0x40002, 0x00001, {0, -1, -1}, 12},                       // unselected streams become empty
	{0x40002, 0xFFFFFFFFu, {0, 12, 20}, 24},                   // all bits select what the set has
};

TEST(VertexStreams, InterleavedSetupUsesTheDefaultLayouts)
{
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(256);
	for (const InterleaveCase& c : kInterleaveCases)
	{
		boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(c.setMask);
		// Allocation sets the homogeneous state, so it is cleared to show that setupStreams puts
		// it back.
		streams->setStates(0);
		EXPECT_EQ(streams->setupStreams(buffer, c.layoutMask), c.stride);
		ASSERT_EQ(streams->getStreamCount(), c.offsets.size());
		int k = 0;
		for (const SVertexStream& stream : *streams)
		{
			const int expected = c.offsets[k++];
			if (expected < 0)
			{
				EXPECT_FALSE(stream.Buffer);
				EXPECT_EQ(stream.Stride, 0);
				continue;
			}
			EXPECT_EQ(stream.Buffer, buffer);
			EXPECT_EQ(static_cast<int>(stream.Offset), expected) << "attribute " << stream.Attribute;
			EXPECT_EQ(stream.Stride, c.stride);
			EXPECT_EQ(stream.ValueType, detail::SVertexAttributeTypeInspection::Defaults[stream.Attribute].ValueType);
		}
		EXPECT_TRUE(streams->hasState(EVSS_HOMOGENEOUS));
	}
}

// Records are indexed by stream position, while the mask is made of attribute bits. Skipping
// TexCoord0 does not shift the rest: colour still reads data[2].
TEST(VertexStreams, SetupFromRecordsGoesByStreamPosition)
{
	boost::intrusive_ptr<CTestBuffer> a = CTestBuffer::make(64);
	boost::intrusive_ptr<CTestBuffer> b = CTestBuffer::make(64);
	boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(0x40002);
	const SVertexStreamData data[3] = {
		{a.get(), 0, EVAVT_FLOAT, 3, 12},
		{b.get(), 4, EVAVT_FLOAT, 2, 8},
		{a.get(), 36, EVAVT_UBYTE, 4, 4},
	};
	// Bit 31 names no stream of the set and is missing from the returned mask, which holds what
	// was really set up.
	EXPECT_EQ(streams->setupStreams(data, 0x40001 | 0x80000000u, false), 0x40001u);
	const SVertexStream* s = streams->begin();
	EXPECT_EQ(s[0].Buffer, a);
	EXPECT_FALSE(s[1].Buffer); // TexCoord0 was not in the mask
	EXPECT_EQ(s[2].Buffer, a);
	EXPECT_EQ(s[2].Offset, 36u);
	EXPECT_EQ(s[2].ValueType, EVAVT_UBYTE);
	EXPECT_EQ(s[2].ComponentCount, 4);
	EXPECT_EQ(s[2].Stride, 4);
	EXPECT_EQ(streams->getActiveAttributeMask(), 0x40001u);
	// The local handle plus streams 0 and 2.
	EXPECT_EQ(a->getReferenceCount(), 3);
	EXPECT_TRUE(streams->hasState(EVSS_HOMOGENEOUS));

	// Adding TexCoord0 brings in buffer b, and with two different buffers the set is no longer
	// homogeneous.
	EXPECT_EQ(streams->setupStreams(data, 0x40003, false), 0x40003u);
	EXPECT_FALSE(streams->hasState(EVSS_HOMOGENEOUS));
	streams.reset();
	EXPECT_EQ(a->getReferenceCount(), 1);
	EXPECT_EQ(b->getReferenceCount(), 1);
}

struct HomogeneityCase
{
	const char* name;
	// One character per stream; the set allocated in the test has three.
	const char* buffers; // per stream: 'a', 'b', '-' none, 'n' a buffer without CPU copy
	bool force;
	bool homogeneous;
	bool cpuData;
};

// Empty streams are ignored for both states, so a set without buffers keeps both. The force
// argument has the effect of denying homogeneity even for a single shared buffer.
const HomogeneityCase kHomogeneityCases[] = {
	{"one buffer", "aaa", false, true, true},
	{"gaps do not matter", "a-a", false, true, true},
	{"two buffers", "aab", false, false, true},
	{"a gap does not hide a second buffer", "a-b", false, false, true},
	{"no buffers", "---", false, true, true},
	{"forced", "aaa", true, false, true},
	{"a buffer without CPU copy", "n-n", false, true, false},
};

TEST(VertexStreams, StatesFollowTheStreamBuffers)
{
	unsigned char bytes[16] = {};
	boost::intrusive_ptr<CTestBuffer> a = CTestBuffer::make(16, bytes);
	boost::intrusive_ptr<CTestBuffer> b = CTestBuffer::make(16, bytes);
	boost::intrusive_ptr<CTestBuffer> n = CTestBuffer::make(16);
	for (const HomogeneityCase& c : kHomogeneityCases)
	{
		boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(0x40002);
		int k = 0;
		for (SVertexStream& stream : *streams)
		{
			const char which = c.buffers[k++];
			stream.Buffer = which == 'a' ? a : which == 'b' ? b : which == 'n' ? n : nullptr;
		}
		// A bit unrelated to the buffers, set to show that updateStates leaves it alone. It also
		// clears the two derived bits, so these must be computed anew.
		streams->setStates(EVSS_QUANTIZED);
		streams->updateStates(c.force);
		EXPECT_EQ(streams->hasState(EVSS_HOMOGENEOUS), c.homogeneous) << c.name;
		EXPECT_EQ(streams->hasState(EVSS_CPU_DATA), c.cpuData) << c.name;
		EXPECT_TRUE(streams->hasState(EVSS_QUANTIZED)) << c.name;

		// updateHomogeneityInternal may touch one bit only: EVSS_CPU_DATA stays set even in the
		// row whose buffers have no CPU copy.
		streams->setStates(EVSS_CPU_DATA);
		streams->updateHomogeneityInternal(c.force);
		EXPECT_EQ(streams->getStates(), (c.homogeneous ? EVSS_HOMOGENEOUS : 0) | EVSS_CPU_DATA) << c.name;
	}
}

TEST(VertexStreams, SetStreamsSharesTheOtherSetsBuffersWithMovedOffsets)
{
	LogCapture log;
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(256);
	boost::intrusive_ptr<CVertexStreams> source = CVertexStreams::allocate(0x60002);
	source->setupStreams(buffer, 0xFFFFFFFFu); // offsets 0, 12, 20, 32
	boost::intrusive_ptr<CVertexStreams> target = CVertexStreams::allocate(0x40006);

	// Streams are matched by attribute, not by position: colour is stream 3 in both sets, but
	// stream 2 is Normal in the source and TexCoord1 in the target. The offset 8 is added to the
	// source's, so colour goes from 32 to 40.
	EXPECT_EQ(target->setStreams(source, 0x40003, 8, false), 0x40003u);
	const SVertexStream* t = target->begin();
	EXPECT_EQ(t[0].Offset, 8u);
	EXPECT_EQ(t[1].Offset, 20u);
	EXPECT_FALSE(t[2].Buffer); // TexCoord1: not in the source
	EXPECT_EQ(t[3].Buffer, buffer);
	EXPECT_EQ(t[3].Offset, 40u);
	EXPECT_EQ(t[3].Stride, 36);
	EXPECT_TRUE(target->hasState(EVSS_HOMOGENEOUS));

	// Negative offsets would point before the buffer: only the colour stream is taken.
	EXPECT_EQ(target->setStreams(source, 0x40003, -16, true), 0x40000u);
	EXPECT_EQ(t[0].Offset, 8u);
	EXPECT_EQ(t[1].Offset, 20u);
	EXPECT_EQ(t[3].Offset, 16u);
	EXPECT_TRUE(log.contains("not taken"));
	// All buffers are the same here; the force argument alone turns the state off.
	EXPECT_FALSE(target->hasState(EVSS_HOMOGENEOUS));

	target->addOffset(4);
	EXPECT_EQ(t[0].Offset, 12u);
	EXPECT_EQ(t[3].Offset, 20u);
}

TEST(VertexStreams, CopyStreamsCopiesMatchingLayoutsInsideTheBuffers)
{
	LogCapture log;
	// Source: 4 vertices of position (3 floats) and colour (4 bytes), interleaved, stride 16.
	boost::intrusive_ptr<CTestBuffer> sourceBuffer = CTestBuffer::makeOwned(64);
	auto* bytes = static_cast<unsigned char*>(sourceBuffer->getData());
	// Each byte holds its own offset, so a copied value tells where it came from.
	for (int i = 0; i < 64; ++i)
		bytes[i] = static_cast<unsigned char>(i);
	boost::intrusive_ptr<CVertexStreams> source = CVertexStreams::allocate(0x40001);
	source->setupStreams(sourceBuffer, 0x40001);

	// Target: 4 vertices, position and colour, but colour as floats.
	boost::intrusive_ptr<CTestBuffer> targetBuffer = CTestBuffer::makeOwned(4 * 12);
	boost::intrusive_ptr<CVertexStreams> target = CVertexStreams::allocate(0x40001);
	// The two records overlap at offset 0. That does no harm because the colour stream, whose
	// value type differs from the source's, is not copied.
	const SVertexStreamData data[2] = {{targetBuffer.get(), 0, EVAVT_FLOAT, 3, 12},
	                                   {targetBuffer.get(), 0, EVAVT_FLOAT, 4, 12}};
	target->setupStreams(data, 0x40001, false);

	// Takes source vertices 1 and 2, the end being exclusive, and writes them from target vertex 2
	// on. With strides 16 and 12, source byte 16 lands at 24 and source byte 32 at 36.
	EXPECT_EQ(target->copyStreams(source, 1, 3, 2, 0xFFFFFFFFu), 0x1u); // colour layouts differ
	const auto* copied = static_cast<const unsigned char*>(targetBuffer->getData());
	EXPECT_EQ(copied[24], 16); // source vertex 1 lands on target vertex 2
	EXPECT_EQ(copied[36], 32); // source vertex 2 on target vertex 3
	EXPECT_EQ(copied[0], 0);
	EXPECT_TRUE(targetBuffer->hasFlag(EBUF_DIRTY));
	// Both buffers were mapped for the copy, and each mapping has to be ended before copyStreams
	// returns.
	EXPECT_EQ(sourceBuffer->getMapState(), 0);
	EXPECT_EQ(targetBuffer->getMapState(), 0);

	// Past the end of the target: refused, nothing written.
	std::vector<unsigned char> before(copied, copied + 48);
	// Three vertices from target vertex 2 on would need 5 * 12 = 60 bytes, and the buffer has 48.
	// The range is checked before writing, so the two vertices that would fit are not copied
	// either.
	EXPECT_EQ(target->copyStreams(source, 0, 3, 2, 0x1), 0u);
	EXPECT_EQ(std::vector<unsigned char>(copied, copied + 48), before);
	EXPECT_TRUE(log.contains("leaves its buffers"));
	// Past the end of the source, or to a negative vertex.
	EXPECT_EQ(target->copyStreams(source, 2, 5, 0, 0x1), 0u);
	EXPECT_EQ(target->copyStreams(source, 0, 1, -1, 0x1), 0u);
	EXPECT_EQ(std::vector<unsigned char>(copied, copied + 48), before);
}

TEST(VertexStreams, CloneSharesBuffersAndCopiesStatesAndPairs)
{
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(64);
	boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(0x2);
	streams->setupStreams(buffer, 0x3);
	streams->setVertexCount(3);
	// setStates replaces all bits, including the homogeneous one from setupStreams. The clone must
	// carry exactly these bits and not derive its own.
	streams->setStates(EVSS_QUANTIZED | EVSS_QUANTIZED_TEXCOORD0);
	streams->getPair(1)[0] = core::vector3d<float>(2, 3, 4);
	boost::intrusive_ptr<CVertexStreams> copy = streams->clone();
	EXPECT_EQ(copy->getVertexCount(), 3u);
	EXPECT_EQ(copy->getStates(), EVSS_QUANTIZED | EVSS_QUANTIZED_TEXCOORD0);
	EXPECT_EQ(copy->getPair(1)[0], core::vector3d<float>(2, 3, 4));
	EXPECT_EQ(copy->begin()[1].Offset, 12u);
	// The local handle, two streams of the original and two of the clone; releasing the original
	// takes away two.
	EXPECT_EQ(buffer->getReferenceCount(), 5);
	streams.reset();
	EXPECT_EQ(buffer->getReferenceCount(), 3);
	EXPECT_EQ(copy->getReferenceCount(), 1);
}

struct BoxCase
{
	const char* name;
	std::vector<float> values; // the vertices, componentCount floats each
	std::uint16_t componentCount;
	std::uint32_t first;
	std::uint32_t end;
	core::aabbox3d<float> expected;
};

// The end index is exclusive: range 1 to 3 covers the vertices (1,1,1) and (2,0,2), which leaves
// the nines on both sides out. An empty range succeeds with a zero box and does not count as an
// error.
const BoxCase kBoxCases[] = {
	{"no vertices give the zero box", {1, 2, 3}, 3, 0, 0, {0, 0, 0, 0, 0, 0}},
	{"one vertex", {1, 2, 3}, 3, 0, 1, {1, 2, 3, 1, 2, 3}},
	{"every axis on its own", {1, -2, 3, -1, 5, 0, 4, 0, -7}, 3, 0, 3, {-1, -2, -7, 4, 5, 3}},
	{"a range of the vertices", {9, 9, 9, 1, 1, 1, 2, 0, 2, 9, 9, 9}, 3, 1, 3, {1, 0, 1, 2, 1, 2}},
	{"two components leave z at 0", {1, 2, -3, 4}, 2, 0, 2, {-3, 2, 0, 1, 4, 0}},
	{"a fourth component is not read", {1, 1, 1, 100, 2, 2, 2, -100}, 4, 0, 2, {1, 1, 1, 2, 2, 2}},
};

TEST(VertexStreams, BoundingBoxOfThePositions)
{
	for (const BoxCase& c : kBoxCases)
	{
		const std::uint32_t bytes = static_cast<std::uint32_t>(c.values.size() * sizeof(float));
		boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::makeOwned(bytes);
		std::memcpy(buffer->getData(), c.values.data(), bytes);
		boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(0);
		const SVertexStreamData data = {buffer.get(), 0, EVAVT_FLOAT, c.componentCount,
		                                static_cast<std::uint16_t>(c.componentCount * 4)};
		streams->setupStreams(&data, 1, false);
		core::aabbox3d<float> box;
		ASSERT_TRUE(streams->computeBoundingBox(c.first, c.end, box)) << c.name;
		EXPECT_EQ(box, c.expected) << c.name;
		EXPECT_EQ(buffer->getMapState(), 0) << c.name;
	}
}

// Each coordinate becomes value * pair[0] + pair[1]: x runs from -10 * 0.5 + 1 = -4 to 20 * 0.5 +
// 1 = 11. The z scale is negative, so 4 becomes -1 and -4 becomes 7; minimum and maximum trade
// places and have to be put in order again.
TEST(VertexStreams, QuantizedBoxesAreDequantisedByTheFirstPair)
{
	// Positions as signed shorts at an odd offset and stride, behind a byte of something else.
	unsigned char bytes[1 + 2 * 7] = {};
	// With offset 1 and stride 7 the shorts start at bytes 1 and 8, so one of the two vertices is
	// always misaligned and must not be read through a plain short pointer.
	const short vertices[2][3] = {{-10, 0, 4}, {20, 8, -4}};
	std::memcpy(bytes + 1, vertices[0], 6);
	std::memcpy(bytes + 8, vertices[1], 6);
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::make(sizeof(bytes), bytes);
	boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(0);
	const SVertexStreamData data = {buffer.get(), 1, EVAVT_SHORT, 3, 7};
	streams->setupStreams(&data, 1, false);
	streams->setStates(EVSS_QUANTIZED);
	streams->getPair(0)[0] = core::vector3d<float>(0.5f, 1, -1);
	streams->getPair(0)[1] = core::vector3d<float>(1, 2, 3);
	core::aabbox3d<float> box;
	ASSERT_TRUE(streams->computeBoundingBox(0, 2, box));
	EXPECT_EQ(box, core::aabbox3d<float>(-4, 2, -1, 11, 10, 7));
}

TEST(VertexStreams, BoundingBoxRefusesRangesOutsideTheBuffer)
{
	LogCapture log;
	boost::intrusive_ptr<CTestBuffer> buffer = CTestBuffer::makeOwned(24); // two float positions
	boost::intrusive_ptr<CVertexStreams> streams = CVertexStreams::allocate(0);
	streams->setupStreams(buffer, 1);
	const core::aabbox3d<float> untouched(5, 5, 5, 6, 6, 6);
	core::aabbox3d<float> box = untouched;
	EXPECT_FALSE(streams->computeBoundingBox(1, 3, box));
	// 0x40000000 * 12 is a multiple of 2^32, so a 32-bit product would wrap to 0 and seem to fit
	// into the 24 bytes.
	EXPECT_FALSE(streams->computeBoundingBox(0, 0x40000000u, box));
	EXPECT_FALSE(streams->computeBoundingBox(2, 1, box));
	// A refused call leaves the caller's box as it was, so the return value has to be checked
	// before the box is used.
	EXPECT_EQ(box, untouched);
	EXPECT_TRUE(log.contains("leaves the position buffer"));
	EXPECT_TRUE(streams->computeBoundingBox(0, 2, box));

	// A fresh set has a position stream but no buffer behind it, so there is nothing to measure.
	boost::intrusive_ptr<CVertexStreams> empty = CVertexStreams::allocate(0);
	EXPECT_FALSE(empty->computeBoundingBox(0, 1, box));
}

// Each array holds two vertices of two components, so the stride is twice the value size and z
// stays 0. The first values lie where a wrong signedness would show: 200 read as a signed byte
// would be -56, and 60000 as a signed short -5536.
TEST(VertexBoundingBox, EveryValueTypeConvertsToFloat)
{
	const signed char s8[] = {-5, 3, 7, 2};
	const unsigned char u8[] = {200, 3, 7, 250};
	const short s16[] = {-300, 3, 7, 2};
	const unsigned short u16[] = {60000, 3, 7, 2};
	const int s32[] = {-70000, 3, 7, 2};
	const unsigned int u32[] = {4000000000u, 3, 7, 2};
	struct Case
	{
		E_VERTEX_ATTRIBUTE_VALUE_TYPE type;
		const void* data;
		std::uint32_t stride;
		core::aabbox3d<float> expected;
	};
	const Case cases[] = {
		{EVAVT_BYTE, s8, 2, {-5, 2, 0, 7, 3, 0}},
		{EVAVT_UBYTE, u8, 2, {7, 3, 0, 200, 250, 0}},
		{EVAVT_SHORT, s16, 4, {-300, 2, 0, 7, 3, 0}},
		{EVAVT_USHORT, u16, 4, {7, 2, 0, 60000, 3, 0}},
		{EVAVT_INT, s32, 8, {-70000, 2, 0, 7, 3, 0}},
		{EVAVT_UINT, u32, 8, {7, 2, 0, 4000000000.0f, 3, 0}},
	};
	for (const Case& c : cases)
	{
		core::aabbox3d<float> box;
		ASSERT_TRUE(core::computeBoundingBox(c.data, c.type, 2, c.stride, 2, box));
		EXPECT_EQ(box, c.expected) << "value type " << c.type;
	}
	core::aabbox3d<float> box(1, 1, 1, 2, 2, 2);
	// A value type without a size or conversion is refused, and the box keeps its old content.
	EXPECT_FALSE(core::computeBoundingBox(s8, EVAVT_NONE, 2, 2, 2, box));
	EXPECT_EQ(box, core::aabbox3d<float>(1, 1, 1, 2, 2, 2));
}

} // namespace
