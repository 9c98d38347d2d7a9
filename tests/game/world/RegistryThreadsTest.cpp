// Test label: threads
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Game/World/PhysicAttributes.h"

namespace
{

// Each thread takes and gives back a slot 10000 times. fetch_add returns the count before it, so
// anything but 0 means the other thread holds that slot too.
TEST(PhysicsRegistry, TwoThreadsNeverShareASlot)
{
	PhysicAttributes::createWorld();
	std::atomic<int> holders[PhysicAttributes::kSlotCount] = {};
	std::atomic<int> clashes{0};
	std::atomic<int> noSlot{0};
	auto run = [&] {
		for (int i = 0; i < 10000; ++i)
		{
			PhysicAttributes o;
			o.create(1, nullptr, true);
			if (o.slot < 0)
				++noSlot;
			else if (holders[o.slot].fetch_add(1) != 0)
				++clashes;
			// Counted down before destroy() frees the slot; afterwards, the other thread could
			// already have taken it and a false clash would be counted.
			if (o.slot >= 0)
				holders[o.slot].fetch_sub(1);
			o.destroy();
		}
	};
	std::thread a(run), b(run);
	a.join();
	b.join();
	EXPECT_EQ(0, clashes.load());
	EXPECT_EQ(0, noSlot.load());
	EXPECT_EQ(0, PhysicAttributes::slotsInUse());
	PhysicAttributes::destroyWorld();
}

} // namespace
