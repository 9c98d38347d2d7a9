/*
 * Checks the table that maps each attribute slot to the index of the vertex stream feeding it,
 * with 0xFF for a slot without one. A map is built from a stream set directly or through slot and
 * source pairs, and set later changes an existing table. The tests compare the whole table, so
 * slots that should stay untouched are checked too.
 */
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/CVertexAttributeMap.h"

using namespace lumora::video;

namespace
{

// Position, TexCoord0, Normal.
const std::uint32_t kMask = (1u << EVA_POSITION) | (1u << EVA_TEXCOORD0) | (1u << EVA_NORMAL);

std::vector<int> tableOf(const CVertexAttributeMap& map)
{
	return std::vector<int>(map.getTable(), map.getTable() + EVA_COUNT);
}

// Fills the table with 0xFF first, so a test names just the slots it expects to be fed.
std::vector<int> tableWith(std::initializer_list<std::pair<int, int>> slots)
{
	std::vector<int> table(EVA_COUNT, 0xFF);
	for (const auto& slot : slots)
		table[slot.first] = slot.second;
	return table;
}

TEST(VertexAttributeMap, EachStreamFeedsItsOwnAttribute)
{
	boost::intrusive_ptr<const CVertexStreams> streams = CVertexStreams::allocate(kMask);
	boost::intrusive_ptr<CVertexAttributeMap> map(new CVertexAttributeMap(streams));
	EXPECT_EQ(tableOf(*map), tableWith({{EVA_POSITION, 0}, {EVA_TEXCOORD0, 1}, {EVA_NORMAL, 2}}));
	EXPECT_EQ(map->getReferenceCount(), 1);

	boost::intrusive_ptr<CVertexAttributeMap> empty(new CVertexAttributeMap(nullptr));
	EXPECT_EQ(tableOf(*empty), tableWith({}));
	// Slot 200 lies past the table and must give the no-stream value instead of reading beyond it.
	EXPECT_EQ(empty->getStream(200), CVertexAttributeMap::kNoStream);
}

struct PairCase
{
	const char* name;
	// Alternates target slot and source attribute, two bytes per pair.
	std::vector<std::uint8_t> pairs;
	bool sorted;
	std::vector<int> expected;
};

// Streams 0, 1 and 2 hold Position, TexCoord0 and Normal. With sorted set, a search goes on from
// where the last one succeeded, so sources must ascend; a Position asked for after TexCoord0 is
// missed, while the unsorted search finds it as stream 0.
const PairCase kPairCases[] = {
	{"one stream feeds another slot", {EVA_TEXCOORD1, EVA_TEXCOORD0}, false, tableWith({{EVA_TEXCOORD1, 1}})},
	{"sorted: a smaller source after TexCoord0 is not found",
	 {EVA_TEXCOORD1, EVA_TEXCOORD0, EVA_TEXCOORD0 + 2, EVA_POSITION}, true, tableWith({{EVA_TEXCOORD1, 1}})},
	{"unsorted: every search starts at the front",
	 {EVA_TEXCOORD1, EVA_TEXCOORD0, EVA_TEXCOORD0 + 2, EVA_POSITION}, false,
	 tableWith({{EVA_TEXCOORD1, 1}, {EVA_TEXCOORD0 + 2, 0}})},
	{"sorted in ascending source order", {EVA_POSITION, EVA_POSITION, EVA_COLOR0, EVA_TEXCOORD0, EVA_TANGENT, EVA_NORMAL},
	 true, tableWith({{EVA_POSITION, 0}, {EVA_COLOR0, 1}, {EVA_TANGENT, 2}})},
	{"a source without a stream leaves the slot", {EVA_COLOR0, EVA_COLOR0}, false, tableWith({})},
	{"a slot beyond the table is skipped", {EVA_COUNT, EVA_POSITION, EVA_NORMAL, EVA_NORMAL}, false,
	 tableWith({{EVA_NORMAL, 2}})},
};

TEST(VertexAttributeMap, PairsMapSlotsToSourceStreams)
{
	LogCapture log;
	boost::intrusive_ptr<const CVertexStreams> streams = CVertexStreams::allocate(kMask);
	for (const PairCase& c : kPairCases)
	{
		CVertexAttributeMap* map = new CVertexAttributeMap(
			streams, static_cast<std::uint32_t>(c.pairs.size() / 2), c.pairs.data(), c.sorted);
		boost::intrusive_ptr<CVertexAttributeMap> held(map);
		EXPECT_EQ(tableOf(*map), c.expected) << c.name;
	}
	EXPECT_TRUE(log.contains("slot 24"));
}

// Position is redirected to stream 2, where Normal lies, while the other slots keep what the
// constructor gave them. One stream may feed two slots.
TEST(VertexAttributeMap, SetKeepsSlotsNoPairNames)
{
	boost::intrusive_ptr<const CVertexStreams> streams = CVertexStreams::allocate(kMask);
	boost::intrusive_ptr<CVertexAttributeMap> map(new CVertexAttributeMap(streams));
	const std::uint8_t pairs[] = {EVA_POSITION, EVA_NORMAL};
	map->set(streams, 1, pairs, false);
	EXPECT_EQ(tableOf(*map), tableWith({{EVA_POSITION, 2}, {EVA_TEXCOORD0, 1}, {EVA_NORMAL, 2}}));
	map->set(nullptr, 1, pairs, false); // nothing to read from: nothing changes
	EXPECT_EQ(map->getStream(EVA_POSITION), 2);
}

} // namespace
