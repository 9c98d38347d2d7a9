/*
 * Checks the text form of a script bank in both directions, and its JSON print. The first test
 * reads a description, compares the bank field by field, prints it and reads the print again, so
 * reader and printer must agree on one canonical form. The second feeds the reader wrong
 * descriptions and compares the full message, line number included. The last builds banks directly
 * and compares the JSON with exact text.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankPrinter.h"

namespace
{
using namespace script_bank;

// Returns the message the reader gives for a wrong description. A description that is accepted
// fails the test here, with its text shown.
std::string describedError(const std::string& text)
{
	SBank bank;
	std::string error;
	EXPECT_FALSE(readDescription(text, bank, error)) << text;
	return error;
}
} // namespace

TEST(BankDescription, ReadsCommandsByNameOrNumberWithEveryFieldForm)
{
	const char* const text = "# the mission's start\n"
							 "\n"
							 "bank ai   # the AI bank\n"
							 "script 4 Chase\n"
							 "  RunScriptCommand -12\n"
							 "  131 2147483647  # by number\n"
							 "  PlayCinematicAnimationCommand 1 2 1.5 \"a \\\"b\\\" #c\\\\\\x41\\x00\\xff\\t\\n\"\n"
							 "\tSetFacingCommand -0.25 1.0e+30 \"\"\n"
							 "  SelectSubjectCommand 0 255 \"#\"\n"
							 "end\n"
							 "script 1\n"
							 "end\n";
	SBank bank;
	std::string error;
	ASSERT_TRUE(readDescription(text, bank, error)) << error;
	EXPECT_EQ(EB_AI, bank.Kind);
	// The highest index sets the size: script 4 makes five scripts, and 0, 2 and 3, which the text
	// leaves out, become empty and unnamed. Script 4 may come before script 1 in the text.
	ASSERT_EQ(5u, bank.Scripts.size());
	EXPECT_EQ("Chase", bank.Scripts[4].Name);
	EXPECT_EQ("", bank.Scripts[1].Name);
	for (int empty : {0, 1, 2, 3})
		EXPECT_TRUE(bank.Scripts[(std::size_t)empty].Commands.empty());
	const std::vector<SCommand>& c = bank.Scripts[4].Commands;
	ASSERT_EQ(5u, c.size());
	// The name and the number 131 lead to the same opcode, so both lines give equal commands apart
	// from the value.
	EXPECT_EQ((SCommand{131, {SField::int32(-12)}}), c[0]);
	EXPECT_EQ((SCommand{131, {SField::int32(2147483647)}}), c[1]);
	// The length 14 is passed because the string holds a zero byte, at which a plain C string
	// would end.
	EXPECT_EQ((SCommand{28, {SField::int32(1), SField::int32(2), SField::real(1.5f),
						   SField::text(std::string("a \"b\" #c\\A\0\xff\t\n", 14))}}),
		c[2]);
	EXPECT_EQ((SCommand{61, {SField::real(-0.25f), SField::real(1.0e30f), SField::text("")}}), c[3]);
	EXPECT_EQ((SCommand{2, {SField::flag(0), SField::flag(255), SField::text("#")}}), c[4]);
	// The canonical form names the classes and reads back to the same bank.
	const std::string printed = printDescription(bank);
	// The print lists all five scripts in index order, drops the comments and writes names for
	// numbers. Text is normalised as well: \x41 comes back as a plain A, while the zero byte and
	// \xff stay in hex.
	EXPECT_EQ("bank ai\nscript 0\nend\nscript 1\nend\nscript 2\nend\nscript 3\nend\nscript 4 Chase\n"
			  "  RunScriptCommand -12\n  RunScriptCommand 2147483647\n"
			  "  PlayCinematicAnimationCommand 1 2 1.5 \"a \\\"b\\\" #c\\\\A\\x00\\xff\\t\\n\"\n"
			  "  SetFacingCommand -0.25 1.0e+30 \"\"\n  SelectSubjectCommand 0 255 \"#\"\nend\n",
		printed);
	SBank again;
	ASSERT_TRUE(readDescription(printed, again, error)) << error;
	EXPECT_EQ(bank, again);
}

TEST(BankDescription, RefusesAWrongLineNamingIt)
{
	// Lines count from 1, comments included. An error found only at the end of the text names the
	// line after the last newline, as with the lone comment, but a script left open is named by
	// the line that opened it. The number cases sit just outside their ranges: 2147483648 is one
	// past int32, 256 one past uint8, and 1.0e39 is above the largest float, about 3.4e38. A float
	// needs its point, so a bare 1 is refused.
	struct SCase
	{
		const char* Text;
		const char* Error;
	} const cases[] = {
		{"bank story\nscript 0\n  SelectSubjectCommand 1 0\nend\n", "line 3: SelectSubjectCommand: field 3 (string) is missing"},
		{"bank story\nscript 0\n  RunScriptCommand \"10\"\nend\n", "line 3: RunScriptCommand: field 1: a string where an int32 is due"},
		{"bank story\nscript 0\n  114\nend\n", "line 3: opcode 114 has no command"},
		{"bank story\nscript 0\n  168 1\nend\n", "line 3: opcode 168 has no command"},
		{"bank story\nscript 0\n  RunScriptCommandd 10\nend\n", "line 3: unknown command 'RunScriptCommandd'"},
		{"bank story\nscript 0\n  RunScriptCommand 10 11\nend\n", "line 3: RunScriptCommand takes 1 fields, not 2"},
		{"bank story\nscript 0\n  EnableCatchUpCommand Me\nend\n", "line 3: EnableCatchUpCommand: field 1: a quoted string is due, not 'Me'"},
		{"bank story\nscript 0\n  RunScriptCommand 2147483648\nend\n", "line 3: RunScriptCommand: field 1: '2147483648' is not an int32"},
		{"bank story\nscript 0\n  RunScriptCommand 1.0\nend\n", "line 3: RunScriptCommand: field 1: '1.0' is not an int32"},
		{"bank story\nscript 0\n  SetFacingCommand 1 2.0 \"\"\nend\n",
			"line 3: SetFacingCommand: field 1: '1' is not a float (written with a point)"},
		{"bank story\nscript 0\n  SetFacingCommand 1.0e39 2.0 \"\"\nend\n",
			"line 3: SetFacingCommand: field 1: '1.0e39' is not a float (written with a point)"},
		{"bank story\nscript 0\n  SetFacingCommand nan 2.0 \"\"\nend\n",
			"line 3: SetFacingCommand: field 1: 'nan' is not a float (written with a point)"},
		{"bank story\nscript 0\n  SetFacingCommand 1.0 -inf \"\"\nend\n",
			"line 3: SetFacingCommand: field 2: '-inf' is not a float (written with a point)"},
		{"bank story\nscript 0\n  SelectSubjectCommand 256 0 \"\"\nend\n",
			"line 3: SelectSubjectCommand: field 1: '256' is not a uint8 (0 or 1 for a flag)"},
		{"bank story\nscript 0\n  EnableCatchUpCommand \"Me\nend\n", "line 3: string without its closing quote"},
		{"bank story\nscript 0\n  EnableCatchUpCommand \"\\q\"\nend\n", "line 3: unknown escape \\q"},
		{"bank story\nscript 0\n  EnableCatchUpCommand \"\\x4\"\nend\n", "line 3: \\x wants two hex digits"},
		{"bank story\nscript 0\n  EnableCatchUpCommand \"a\"\"b\"\nend\n", "line 3: no space after a string"},
		{"# nothing yet\nscript 0\nend\n", "line 2: the description starts with 'bank story' or 'bank ai'"},
		{"bank town\n", "line 1: the description starts with 'bank story' or 'bank ai'"},
		{"# only a comment\n", "line 2: no 'bank story' or 'bank ai' line"},
		{"bank story\nbank ai\n", "line 2: a second 'bank' line"},
		{"bank story\n  RunScriptCommand 10\n", "line 2: a command outside 'script' ... 'end'"},
		{"bank story\nend\n", "line 2: 'end' without 'script'"},
		{"bank story\nscript 0\nend now\n", "line 3: 'end' takes nothing"},
		{"bank story\nscript 0\nscript 1\nend\n", "line 3: 'script' inside script 0, which has no 'end'"},
		{"bank story\nscript 7\n  RunScriptCommand 0\n", "line 2: script 7 has no 'end'"},
		{"bank story\nscript 0\nend\nscript 0\nend\n", "line 4: script 0 is described twice"},
		{"bank story\nscript 0 A\nend\nscript 1 A\nend\n", "line 4: a second script named 'A'"},
		{"bank story\nscript 0 A B\nend\n", "line 2: 'script N' takes one name, a word"},
		{"bank story\nscript -1\nend\n", "line 2: 'script' wants an index from 0 to 65535"},
		{"bank story\nscript 65536\nend\n", "line 2: 'script' wants an index from 0 to 65535"},
	};
	// The right side is a std::string, so this compares the characters of the whole message and
	// not pointers.
	for (const SCase& c : cases)
		EXPECT_EQ(c.Error, describedError(c.Text)) << c.Text;
}

TEST(BankPrinter, PrintsJsonWithEscapedBytesAndNullForNonFiniteFloats)
{
	// The bank is filled by hand because the reader refuses non-finite floats such as -inf. Its
	// kind is left at the default, which prints as story.
	SBank bank;
	bank.Scripts.resize(2);
	bank.Scripts[1].Name = "Run";
	bank.Scripts[1].Commands = {{131, {SField::int32(-3)}},
		{61, {SField::real(0.5f), SField::real(INFINITY), SField::text(std::string("q\"\\\x01\xe9", 5))}},
		{86, {SField::flag(1)}}};
	// Script 0 has no name, so its "name" entry is left out instead of printed empty.
	EXPECT_EQ("{\"bank\": \"story\", \"scripts\": [\n"
			  "  {\"index\": 0, \"commands\": []},\n"
			  "  {\"index\": 1, \"name\": \"Run\", \"commands\": [\n"
			  "    {\"opcode\": 131, \"class\": \"RunScriptCommand\", \"fields\": [-3]},\n"
			  "    {\"opcode\": 61, \"class\": \"SetFacingCommand\", \"fields\": [0.5, null, \"q\\\"\\\\\\u0001\\u00e9\"]},\n"
			  "    {\"opcode\": 86, \"class\": \"SetHudWidgetVisibleCommand\", \"fields\": [1]}\n"
			  "  ]}\n"
			  "]}\n",
		printJson(bank));
	// Without scripts the list closes on the same line, with no line breaks inside the brackets.
	EXPECT_EQ("{\"bank\": \"ai\", \"scripts\": []}\n", printJson(SBank{EB_AI, {}}));
}
