// The tests' action assembler against byte code written out by hand.
#include <gtest/gtest.h>

#include "fixtures/SwfWriter.h"

using Bytes = std::vector<std::uint8_t>;

// Other tests build their scripts with this assembler, so its output is held against literal
// bytes; a wrong length or offset here would make those scripts test something else.
TEST(SwfActionAssembler, WritesTheBytesOfTheActionsAsTheFileFormatLaysThemOut)
{
	struct SCase
	{
		const char* name;
		SwfActions actions;
		Bytes expected;
	};
	// Lengths and offsets are little-endian. The backward jump holds 0xFFFA, which is -6: five
	// bytes of the jump itself and one of the action before it. The function's body size of 9 is a
	// seven-byte Push and two single-byte actions.
	const SCase cases[] = {
		{"a Push of a string and a double (high half first)", SwfActions().push({"hi", 0.5}),
			{0x96, 13, 0, 0, 'h', 'i', 0, 6, 0x00, 0x00, 0xE0, 0x3F, 0, 0, 0, 0}},
		{"a backward Jump counts from the end of the jump", SwfActions().label("top").op(0x06).jump("top"),
			{0x06, 0x99, 2, 0, 0xFA, 0xFF}},
		{"an If to a later label", SwfActions().branchIf("later").op(0x07).label("later").op(0x06),
			{0x9D, 2, 0, 1, 0, 0x07, 0x06}},
		{"a DefineFunction2 with two register parameters and its body size",
			SwfActions()
				.defineFunction2("f", 3, 0x0002, {{1, "a"}, {2, "b"}}, "end")
				.push({SwfPush::reg(1), SwfPush::reg(2)})
				.op(0x47)
				.op(0x3E)
				.label("end"),
			{0x8E, 15, 0, 'f', 0, 2, 0, 3, 2, 0, 1, 'a', 0, 2, 'b', 0, 9, 0, 0x96, 4, 0, 4, 1, 4, 2, 0x47, 0x3E}},
		{"a ConstantPool and its indexes", SwfActions().constantPool({"x"}).push({SwfPush::constant8(0), SwfPush::constant16(1)}),
			{0x88, 4, 0, 1, 0, 'x', 0, 0x96, 5, 0, 8, 0, 9, 1, 0}},
		{"GetURL and GetURL2", SwfActions().getUrl("u", "t").getUrl2(2), {0x83, 4, 0, 'u', 0, 't', 0, 0x9A, 1, 0, 2}},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(c.actions.bytes(), c.expected) << c.name;
}
