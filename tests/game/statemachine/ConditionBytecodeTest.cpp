/*
 * Evaluates conditions stored as lists of 32-bit words and checks the result, how far the cursor
 * moved and which queries reached the owner. The evaluator takes the cursor by reference and reads
 * operators in front of their operands, so every operand must be consumed even when its value
 * isn't needed. Counters in the test owners show whether a query really ran, and a captured log
 * shows whether an error was reported. A literal n is stored as 23 + n: 24 is 1 and 30 is 7.
 */
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "StateMachine/HierarchicalStateMachine.h"
#include "fixtures/LogCapture.h"
#include "game/statemachine/BehaviorTestOwner.h"
#include "game/statemachine/ConditionCases.h"

namespace condition_bytecode_test
{

//! The owner of the cases: properties answer their id, the first linked object's 100 + id, the
//! second linked object is missing.
struct CaseOwners
{
	// The other three links stay null, which gives the cases a missing object to switch to.
	CaseOwners() { owner.linked[0] = &first; }
	BehaviorTestOwner owner;
	BehaviorTestOwner first{100};
};

TEST(ConditionBytecode, EvaluatesEachCaseAndStopsJustPastTheExpression)
{
	for (const SConditionCase& c : kConditionCases)
	{
		SCOPED_TRACE(c.name);
		CaseOwners owners;
		LogCapture log;
		const std::int32_t* cursor = c.words.data();
		const std::int32_t* end = c.words.data() + c.words.size();
		EXPECT_EQ(HierarchicalStateMachine::EvalCondition(cursor, end, &owners.owner, c.skip), c.expected);
		// A negative count in the table means that the whole list is consumed.
		const long consumed = c.consumed < 0 ? static_cast<long>(c.words.size()) : c.consumed;
		EXPECT_EQ(cursor - c.words.data(), consumed);
		EXPECT_EQ(owners.owner.queries, c.ownerQueries);
		EXPECT_EQ(owners.first.queries, c.firstLinkedQueries);
		EXPECT_EQ(log.count(), 0u) << log.text();
	}
}

TEST(ConditionBytecode, QueriesTheGivenPropertyIdOfTheSwitchedContext)
{
	CaseOwners owners;
	// Traced: 21 with literal 1 switches to the first linked object, and 22 with literal 7 queries
	// property 7 there. The owner itself sees only the link lookup.
	const std::vector<std::int32_t> words = {21, 24, 22, 30};
	const std::int32_t* cursor = words.data();
	HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), &owners.owner, false);
	EXPECT_EQ(owners.first.lastQueriedId, 7);
	EXPECT_EQ(owners.owner.linkLookups, 1);
}

TEST(ConditionBytecode, SkipStillSwitchesTheContextButQueriesNothing)
{
	CaseOwners owners;
	// or: the first operand holds, so the second (a context switch and a property) runs with skip.
	const std::vector<std::int32_t> words = {2, 24, 21, 24, 22, 30};
	const std::int32_t* cursor = words.data();
	EXPECT_EQ(HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), &owners.owner, false), 1);
	EXPECT_EQ(owners.owner.linkLookups, 1);
	EXPECT_EQ(owners.first.queries, 0);
	// The skipped operand must still be walked to its end, or an expression following it would
	// start in the middle.
	EXPECT_EQ(cursor, words.data() + words.size());
}

TEST(ConditionBytecode, RandomDrawsFromTheSeededCLibraryGenerator)
{
	CaseOwners owners;
	const std::vector<std::int32_t> words = {20, 23 + 1000};
	std::vector<std::int32_t> drawn;
	HierarchicalStateMachine::SeedRandom(1234);
	for (int i = 0; i < 5; ++i)
	{
		const std::int32_t* cursor = words.data();
		drawn.push_back(HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), &owners.owner, false));
	}
	// Evaluator and test draw from the same C library generator, so the five draws are collected
	// first and the seed is set again before comparing. Mixing the two loops would have each take
	// the other's numbers.
	std::srand(1234);
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(drawn[i], std::rand() % 1000);
}

TEST(ConditionBytecode, AnExpressionPastItsWordsOrNestedTooDeepIsZeroWithOneLogLine)
{
	for (const SBrokenConditionCase& c : kBrokenConditionCases)
	{
		SCOPED_TRACE(c.name);
		// Words that would make the expression hold follow the end: reading them would show.
		std::vector<std::int32_t> buffer = c.words;
		buffer.insert(buffer.end(), {24, 24, 24});
		CaseOwners owners;
		LogCapture log;
		// The pointers are taken after the insert, which may move the buffer, and the end comes
		// from the original length, so the extra words lie beyond it.
		const std::int32_t* cursor = buffer.data();
		const std::int32_t* end = buffer.data() + c.words.size();
		EXPECT_EQ(HierarchicalStateMachine::EvalCondition(cursor, end, &owners.owner, false, "Patrol"), 0);
		// On failure the cursor is left at the end, so nothing more of the broken list is read.
		EXPECT_EQ(cursor, end);
		EXPECT_EQ(owners.owner.linkLookups, c.linkLookups);
		EXPECT_EQ(owners.owner.queries, 0);
		ASSERT_EQ(log.count(), 1u) << log.text();
		EXPECT_TRUE(log.contains("Patrol")) << log.text();
		EXPECT_TRUE(log.contains(c.logFragment)) << log.text();
	}
}

TEST(ConditionBytecode, SixtyFourNestedOperatorsStillEvaluate)
{
	CaseOwners owners;
	LogCapture log;
	// 64 negations around the literal 1 cancel out in pairs, so the result is 1.
	const std::vector<std::int32_t> words = nestedNots(64, 24);
	const std::int32_t* cursor = words.data();
	EXPECT_EQ(HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), &owners.owner, false), 1);
	EXPECT_EQ(cursor, words.data() + words.size());
	EXPECT_EQ(log.count(), 0u) << log.text();
}

TEST(ConditionBytecode, ANullOwnerAnswersZeroToItsQueries)
{
	// The list queries a property through a linked object and another on the owner directly.
	// Without an owner both give 0, yet all the words are still consumed.
	const std::vector<std::int32_t> words = {14, 21, 24, 22, 30, 22, 30};
	const std::int32_t* cursor = words.data();
	EXPECT_EQ(HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), nullptr, false), 0);
	EXPECT_EQ(cursor, words.data() + words.size());
}

} // namespace condition_bytecode_test
