// Any words as behaviour conditions: the input, read as little-endian 32-bit words, is evaluated
// expression after expression against an owner whose linked objects form a small graph (a missing
// one, the owner itself, a chain). Every expression must move the cursor forward and never past
// the end, and with skip set no property may be read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "StateMachine/HierarchicalStateMachine.h"
#include "game/statemachine/BehaviorTestOwner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	// An exact-size copy, so the sanitizer sees any read past the last word.
	std::vector<std::int32_t> words(size / 4);
	for (std::size_t i = 0; i < words.size(); ++i)
		words[i] = static_cast<std::int32_t>(std::uint32_t(data[4 * i]) | std::uint32_t(data[4 * i + 1]) << 8 |
											 std::uint32_t(data[4 * i + 2]) << 16 | std::uint32_t(data[4 * i + 3]) << 24);

	BehaviorTestOwner owner(0), goal(0x7FFFFFF0), vehicle(-0x7FFFFFF0);
	owner.linked[0] = &goal;
	owner.linked[2] = &owner;
	owner.linked[3] = &vehicle;
	goal.linked[0] = &vehicle;
	vehicle.linked[1] = &owner;

	HierarchicalStateMachine::SeedRandom(static_cast<unsigned>(size));
	for (const bool skip : {false, true})
	{
		const int queriesBefore = owner.queries + goal.queries + vehicle.queries;
		const std::int32_t* cursor = words.data();
		const std::int32_t* end = words.data() + words.size();
		while (cursor < end)
		{
			const std::int32_t* before = cursor;
			HierarchicalStateMachine::EvalCondition(cursor, end, &owner, skip, "fuzz");
			if (cursor <= before || cursor > end)
				__builtin_trap();
		}
		if (skip && owner.queries + goal.queries + vehicle.queries != queriesBefore)
			__builtin_trap();
	}
	return 0;
}
