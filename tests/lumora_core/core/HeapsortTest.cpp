/*
 * Checks heapsort against std::sort on arrays of 0 to 40 values, then with a comparator passed in.
 */
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "lumora/core/heapsort.h"

namespace
{

TEST(Heapsort, SortsLikeTheStandardSortForEverySizeAndWithRepeats)
{
	// The fixed seed gives the same values on each run.
	std::mt19937 random(11);
	for (std::size_t size = 0; size <= 40; ++size)
	{
		SCOPED_TRACE(size);
		// Range 3 forces repeats from size 4 on; range 1000 gives mostly distinct values.
		for (int range : {3, 1000})
		{
			std::vector<int> values(size);
			for (int& v : values)
				v = static_cast<int>(random() % range);
			std::vector<int> expected = values;
			std::sort(expected.begin(), expected.end());
			lumora::core::heapsort(values.data(), values.size());
			EXPECT_EQ(values, expected);
		}
	}
}

TEST(Heapsort, UsesTheGivenOrder)
{
	int values[] = {4, 9, 1, 7, 7, 0};
	lumora::core::heapsort(values, 6, [](int a, int b) { return a > b; });
	EXPECT_EQ(std::vector<int>(values, values + 6), (std::vector<int>{9, 7, 7, 4, 1, 0}));
}

} // namespace
