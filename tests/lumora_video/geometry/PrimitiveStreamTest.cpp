/*
 * Checks how many primitives a stream of each type yields for small and extreme counts, and the
 * byte size of each index type.
 */
#include <gtest/gtest.h>

#include "lumora/video/CPrimitiveStream.h"

using namespace lumora::video;

namespace
{

struct CountCase
{
	E_PRIMITIVE_TYPE type;
	std::uint32_t expected[7]; // for counts 0 to 6
};

// Incomplete primitives are dropped: 5 vertices make 1 triangle, and 5 in a quad strip still make
// 1 quad. Strips and fans must give 0 below their minimum, where an unsigned subtraction would
// wrap. An unknown type counts as 0.
const CountCase kCountCases[] = {
	{EPT_POINTS, {0, 1, 2, 3, 4, 5, 6}},
	{EPT_LINE_STRIP, {0, 0, 1, 2, 3, 4, 5}},
	{EPT_LINE_LOOP, {0, 1, 2, 3, 4, 5, 6}},
	{EPT_LINES, {0, 0, 1, 1, 2, 2, 3}},
	{EPT_TRIANGLE_STRIP, {0, 0, 0, 1, 2, 3, 4}},
	{EPT_TRIANGLE_FAN, {0, 0, 0, 1, 2, 3, 4}},
	{EPT_TRIANGLES, {0, 0, 0, 1, 1, 1, 2}},
	{EPT_QUAD_STRIP, {0, 0, 0, 0, 1, 1, 2}},
	{EPT_QUADS, {0, 0, 0, 0, 1, 1, 1}},
	{static_cast<E_PRIMITIVE_TYPE>(9), {0, 0, 0, 0, 0, 0, 0}},
};

TEST(PrimitiveStream, CountsPrimitivesOfEveryType)
{
	for (const CountCase& c : kCountCases)
		for (std::uint32_t n = 0; n < 7; ++n)
		{
			CPrimitiveStream stream(nullptr, 0, n, 0, n, EIT_NONE, c.type);
			EXPECT_EQ(stream.getPrimitiveCount(), c.expected[n]) << "type " << c.type << ", count " << n;
		}
	// A strip loses two from its count, so 0xFFFFFFFF gives 0xFFFFFFFD, without overflow on the
	// way.
	CPrimitiveStream large(nullptr, 0, 0xFFFFFFFFu, 0, 0, EIT_16BIT, EPT_TRIANGLE_STRIP);
	EXPECT_EQ(large.getPrimitiveCount(), 0xFFFFFFFDu);
}

TEST(PrimitiveStream, IndexSizesComeFromAThreeEntryTable)
{
	EXPECT_EQ(getIndexTypeSize(EIT_8BIT), 1u);
	EXPECT_EQ(getIndexTypeSize(EIT_16BIT), 2u);
	EXPECT_EQ(getIndexTypeSize(EIT_32BIT), 4u);
	EXPECT_EQ(getIndexTypeSize(EIT_NONE), 0u);
	EXPECT_EQ(getIndexTypeSize(static_cast<E_INDEX_TYPE>(3)), 0u);
}

} // namespace
