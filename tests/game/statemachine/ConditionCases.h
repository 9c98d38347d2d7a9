// Condition words with what they evaluate to against a BehaviorTestOwner whose properties answer
// the id and whose first linked object's answer 100 + id (the second linked object is missing).
// The bytecode tests run them; the condition fuzz target's seeds are their words and those of
// the broken cases below.
#ifndef KESTRANE_TESTS_GAME_STATEMACHINE_CONDITIONCASES_H
#define KESTRANE_TESTS_GAME_STATEMACHINE_CONDITIONCASES_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SConditionCase
{
	const char* name;
	std::vector<std::int32_t> words;
	std::int32_t expected;
	int ownerQueries = 0;         // property queries of the owner
	int firstLinkedQueries = 0;   // property queries of the first linked object
	bool skip = false;
	int consumed = -1;            // words the expression takes; -1: all of them
};

inline const std::vector<SConditionCase> kConditionCases = {
	{"equal literals", {11, 24, 24}, 1},
	{"and skips the property when the first operand is 0", {1, 23, 22, 30}, 0},
	{"or skips the property when the first operand holds", {2, 24, 22, 30}, 1},
	{"and reads the property when the first operand holds", {1, 24, 22, 30}, 1, 1},
	{"or reads the property when the first operand is 0", {2, 23, 22, 23}, 0, 1},
	{"random of 0 is 0", {20, 23}, 0},
	{"division by 0 is 0", {17, 30, 23}, 0},
	{"a negative word is itself", {-5}, -5},
	{"a selector outside 1 to 4 keeps the context", {21, 32, 25}, 2},
	{"property 7 of the first linked object", {21, 24, 22, 30}, 107, 0, 1},
	{"a missing linked object answers 0", {21, 25, 22, 30}, 0},
	{"modulo takes the sign of a", {19, -7, 25}, -1},
	{"addition wraps around", {14, 0x7FFFFFFF, 0x7FFFFFFF}, -48},
	{"multiplication wraps around", {16, 0x7FFFFFFF, 25}, -48},
	{"subtraction wraps around", {15, INT_MIN, 24}, INT_MAX},
	{"the lowest value over -1 wraps to itself", {17, INT_MIN, -1}, INT_MIN},
	{"the lowest value modulo -1 is 0", {19, INT_MIN, -1}, 0},
	{"negating the lowest value wraps to itself", {18, INT_MIN}, INT_MIN},
	{"division truncates toward zero", {17, -7, 25}, -3},
	{"exclusive or of truth values", {3, 24, 30}, 0},
	{"not", {4, 23}, 1},
	{"bitwise and, or, exclusive or", {7, 6, 5, 35, 29, 26, 24}, 6},   // ((12 & 6) | 3) ^ 1
	{"bitwise complement", {8, 23}, -1},
	{"comparisons", {1, 9, 24, 25, 1, 10, 25, 25, 1, 12, 25, 25, 13, 26, 25}, 1},
	{"a comparison that fails", {9, 25, 24}, 0},
	{"a word of 0 is 0", {0}, 0},
	{"with skip the property answers its id", {22, 30}, 7, 0, 0, true},
	{"with skip the random draw answers n", {20, 33}, 10, 0, 0, true},
	{"a property's raw word is not an operator", {14, 22, 4, 24}, -18, 1},   // property -19, plus 1
	{"the cursor stops after the expression", {4, 23, 11, 24}, 1, 0, 0, false, 2},
};

//! Words that end before their expression does, or nest too deep: 0 with one log line.
struct SBrokenConditionCase
{
	const char* name;
	std::vector<std::int32_t> words;
	const char* logFragment;
	int linkLookups;   // linked objects looked up before the words ran out
};

//! count operators "not" around one literal.
inline std::vector<std::int32_t> nestedNots(int count, std::int32_t literal)
{
	std::vector<std::int32_t> words(static_cast<std::size_t>(count), 4);
	words.push_back(literal);
	return words;
}

inline const std::vector<SBrokenConditionCase> kBrokenConditionCases = {
	{"and cut short", {1, 23}, "runs past", 0},
	{"or cut short after a holding operand", {2, 24}, "runs past", 0},
	{"property without its raw word", {22}, "runs past", 0},
	{"context switch without its expression", {21, 24}, "runs past", 1},
	{"context switch without its selector", {21}, "runs past", 0},
	{"empty words", {}, "runs past", 0},
	{"65 nested operators", nestedNots(65, 24), "nests more than 64", 0},
};

#endif
