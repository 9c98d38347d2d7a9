/*
 * Checks a pool that lends out matrix4 records: how it grows, what state a lent record is in, and
 * which pointers it takes back. The first three tests build pools of their own with a small first
 * growth, so capacity and free count start from known values. The last one borrows from the shared
 * pool and returns the record, leaving nothing lent there.
 */
#include "lumora/core/Matrix4Pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using lumora::core::matrix4;
using lumora::memory::Matrix4Pool;

TEST(Matrix4Pool, GrowsByTheNextGrowthWhichThenDoubles)
{
	Matrix4Pool pool(2);
	EXPECT_EQ(pool.getCapacity(), 0u);

	struct Step { unsigned int taken; unsigned int capacity; unsigned int nextGrowth; };
	// A third take finds both records lent, so 4 more make 6 and the next growth becomes 8; the
	// seventh take finds 6 of 6 lent and makes 14.
	const Step steps[] = {{1, 2, 4}, {2, 2, 4}, {3, 6, 8}, {6, 6, 8}, {7, 14, 16}};
	std::vector<matrix4*> held;
	for (const Step& s : steps)
	{
		while (held.size() < s.taken)
			held.push_back(pool.take());
		EXPECT_EQ(pool.getCapacity(), s.capacity) << "after " << s.taken;
		EXPECT_EQ(pool.getNextGrowth(), s.nextGrowth) << "after " << s.taken;
		EXPECT_EQ(pool.getFreeCount(), s.capacity - s.taken) << "after " << s.taken;
	}
	// Two equal pointers would mean that one record was lent twice.
	for (size_t i = 0; i < held.size(); ++i)
		for (size_t j = i + 1; j < held.size(); ++j)
			EXPECT_NE(held[i], held[j]);
	for (matrix4* m : held)
		EXPECT_TRUE(pool.giveBack(m));
	EXPECT_EQ(pool.getFreeCount(), 14u);
}

TEST(Matrix4Pool, TakenRecordsAreFlaggedIdentitiesAndGivenBackOnesComeFirst)
{
	Matrix4Pool pool(4);
	matrix4* m = pool.take();
	ASSERT_NE(m, nullptr);
	const matrix4 identity;
	EXPECT_EQ(std::memcmp(m, &identity, sizeof(matrix4)), 0);

	(*m)[12] = 5.0f;
	ASSERT_TRUE(pool.giveBack(m));
	matrix4* again = pool.take();
	EXPECT_EQ(again, m);
	EXPECT_TRUE(again->getIdentityFlag());
	EXPECT_EQ((*again)[12], 0.0f);
}

TEST(Matrix4Pool, RefusesWhatItDidNotHandOut)
{
	Matrix4Pool pool(4);
	matrix4* m = pool.take();
	const unsigned int freeBefore = pool.getFreeCount();

	matrix4 local;
	EXPECT_FALSE(pool.giveBack(&local));
	// Lies inside a lent record but not at its start, so a check of the address range alone would
	// wrongly accept it.
	matrix4* inside = reinterpret_cast<matrix4*>(reinterpret_cast<unsigned char*>(m) + 4);
	EXPECT_FALSE(pool.giveBack(inside));
	EXPECT_TRUE(pool.giveBack(nullptr));
	EXPECT_EQ(pool.getFreeCount(), freeBefore);

	Matrix4Pool other(4);
	EXPECT_FALSE(other.giveBack(m));
	EXPECT_TRUE(pool.giveBack(m));
}

TEST(Matrix4Pool, SharedPoolIsOneInstance)
{
	Matrix4Pool& shared = Matrix4Pool::getShared();
	EXPECT_EQ(&shared, &Matrix4Pool::getShared());
	matrix4* m = shared.take();
	ASSERT_NE(m, nullptr);
	EXPECT_TRUE(shared.owns(m));
	EXPECT_TRUE(shared.giveBack(m));
}
