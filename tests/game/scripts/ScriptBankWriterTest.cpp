#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/RecordWriter.h"
#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankPrinter.h"
#include "fixtures/ScriptBankReader.h"
#include "fixtures/ScriptBankWriter.h"
#include "fixtures/ScriptOpcodeTable.h"

namespace
{
using namespace script_bank;

std::int32_t int32At(const std::string& bytes, std::size_t at)
{
	std::uint32_t v = 0;
	for (int i = 0; i < 4; ++i)
		v |= (std::uint32_t)(unsigned char)bytes[at + (std::size_t)i] << (8 * i);
	return (std::int32_t)v;
}

SCommand command(std::int32_t opcode, std::vector<SField> fields)
{
	SCommand c;
	c.Opcode = opcode;
	c.Fields = std::move(fields);
	return c;
}

SField s(const char* text)
{
	return SField::text(text);
}

// One command of every opcode with random values and strings of 0 to 3 bytes of any value.
SBank everyOpcode(unsigned seed)
{
	std::mt19937 random(seed);
	SBank bank;
	bank.Scripts.resize(3);
	for (const SOpcodeLayout& layout : layouts())
	{
		SCommand c;
		c.Opcode = layout.Opcode;
		for (E_FIELD_KIND kind : layout.Fields)
			switch (kind)
			{
			case EFK_INT32:
				c.Fields.push_back(SField::int32((std::int32_t)random()));
				break;
			case EFK_FLOAT:
				c.Fields.push_back(SField::real(std::ldexp((float)(random() % 2000001) - 1000000.0f, (int)(random() % 40) - 20)));
				break;
			case EFK_UINT8:
				c.Fields.push_back(SField::flag((std::uint8_t)random()));
				break;
			case EFK_STRING:
			case EFK_COUNT:
			{
				std::string text((std::size_t)(random() % 4), '\0');
				for (char& ch : text)
					ch = (char)random();
				c.Fields.push_back(SField::text(text));
				break;
			}
			}
		bank.Scripts[(std::size_t)(layout.Opcode % 3)].Commands.push_back(c);
	}
	return bank;
}
} // namespace

TEST(ScriptOpcodeTable, HoldsEveryCommandOnceWithFixedBytesThatAddUp)
{
	const std::vector<SOpcodeLayout>& all = layouts();
	ASSERT_EQ(164u, all.size());
	for (std::int32_t opcode : {14, 114, 132, 133, -1, 168})
		EXPECT_EQ(nullptr, findLayout(opcode)) << opcode;
	int shapes[6] = {}; // one string, one int32, nothing, two strings, uint8+string, int32+string
	int withoutText = 0;
	for (const SOpcodeLayout& layout : all)
	{
		ASSERT_EQ(&layout, findLayout(layout.Opcode));
		EXPECT_EQ(&layout, findLayoutByClass(layout.ClassName)) << "class named twice: " << layout.ClassName;
		int fixed = 4;
		std::string kinds;
		for (E_FIELD_KIND kind : layout.Fields)
		{
			fixed += kind == EFK_UINT8 ? 1 : 4;
			kinds += fieldKindLetter(kind);
		}
		EXPECT_EQ(fixed, layout.FixedBytes) << layout.Opcode;
		const char* const shapeKinds[6] = {"s", "i", "", "ss", "bs", "is"};
		for (int k = 0; k < 6; ++k)
			shapes[k] += kinds == shapeKinds[k];
		withoutText += kinds.find('s') == std::string::npos;
		const bool floats = kinds.find('f') != std::string::npos;
		EXPECT_EQ(layout.Opcode == 28 || layout.Opcode == 61, floats) << layout.Opcode;
	}
	EXPECT_EQ(65, shapes[0]);
	EXPECT_EQ(20, shapes[1]);
	EXPECT_EQ(13, shapes[2]);
	EXPECT_EQ(9, shapes[3]);
	EXPECT_EQ(8, shapes[4]);
	EXPECT_EQ(8, shapes[5]);
	EXPECT_EQ(48, withoutText);
}

TEST(ScriptOpcodeTable, RefusesAMalformedTable)
{
	struct SCase
	{
		const char* Text;
		const char* Error;
	} const cases[] = {
		{"3\tA\t-\t4\n3\tB\t-\t4\n", "line 2: bad or repeated opcode '3'"},
		{"168\tA\t-\t4\n", "line 1: bad or repeated opcode '168'"},
		{"0\tA\tiq\t8\n", "line 1: bad field kind 'q'"},
		{"0\tA\ti\n", "line 1: expected 4 columns"},
		{"# c\n0\t\ti\t8\n", "line 2: no class name"},
		{"0\tA\ti\tx\n", "line 1: bad fixed bytes 'x'"},
	};
	for (const SCase& c : cases)
	{
		std::vector<SOpcodeLayout> out;
		std::string error;
		EXPECT_FALSE(parseOpcodeTable(c.Text, out, error)) << c.Text;
		EXPECT_EQ(c.Error, error);
	}
}

TEST(ScriptBankWriter, EntriesTakeTheirLayoutsBytes)
{
	struct SCase
	{
		SCommand Command;
		std::size_t Size;
	} const cases[] = {
		{command(3, {}), 4},
		{command(0, {SField::int32(7), s("a"), s("bc")}), 19},
		{command(2, {SField::flag(1), SField::flag(0), s("abcd")}), 10 + 4},
		{command(93, {SField::int32(1), SField::int32(2), s("xyz"), SField::int32(4), SField::int32(5), SField::int32(6),
						 SField::int32(7)}),
			32 + 3},
		{command(141, {s("a"), s("b"), s("c"), s("d"), s("e")}), 29},
		{command(143, {s("ab"), SField::int32(1), SField::int32(2), s("cde"), SField::int32(3)}), 24 + 5},
		{command(86, {SField::flag(200)}), 5},
	};
	for (const SCase& c : cases)
	{
		const std::string bytes = ScriptBankWriter::entry(c.Command);
		EXPECT_EQ(c.Size, bytes.size()) << "opcode " << c.Command.Opcode;
		EXPECT_EQ(c.Command.Opcode, int32At(bytes, 0));
	}
	// The flags of opcode 2 sit right behind the opcode, the length word right behind them.
	const std::string two = ScriptBankWriter::entry(command(2, {SField::flag(1), SField::flag(0), s("ab")}));
	EXPECT_EQ(std::string("\x01\x00\x02\x00\x00\x00" "ab", 8), two.substr(4));
	// Field 3 of opcode 28 is the float's bits.
	const std::string cinematic =
		ScriptBankWriter::entry(command(28, {SField::int32(1), SField::int32(2), SField::real(1.5f), s("")}));
	ASSERT_EQ(20u, cinematic.size());
	EXPECT_EQ(0x3FC00000, int32At(cinematic, 12));
}

TEST(ScriptBankWriter, RefusesACommandThatDoesNotMatchItsLayout)
{
	struct SCase
	{
		SCommand Command;
		const char* Error;
	} const cases[] = {
		{command(114, {}), "opcode 114 has no command"},
		{command(168, {}), "opcode 168 has no command"},
		{command(131, {}), "RunScriptCommand takes 1 fields, not 0"},
		{command(131, {s("10")}), "RunScriptCommand field 1 is int32, not string"},
		{command(28, {SField::int32(1), SField::int32(2), SField::int32(3), s("")}),
			"PlayCinematicAnimationCommand field 3 is float, not int32"},
	};
	for (const SCase& c : cases)
	{
		ScriptBankWriter writer;
		EXPECT_FALSE(writer.addCommand(0, c.Command));
		EXPECT_EQ(c.Error, writer.error());
		EXPECT_EQ(0, writer.getScriptCount());
		EXPECT_EQ("", ScriptBankWriter::entry(c.Command));
	}
}

TEST(ScriptBankWriter, WritesCountsAndEntriesWithEmptyScriptsBelowTheHighest)
{
	ScriptBankWriter writer;
	ASSERT_TRUE(writer.addCommand(2, command(131, {SField::int32(10)})));
	ASSERT_TRUE(writer.addCommand(2, command(3, {})));
	writer.addRawEntry(3, std::string("\x72\x00\x00\x00", 4));
	RecordWriter expected;
	expected.writeInt32(4).writeInt32(0).writeInt32(0);
	expected.writeInt32(2).writeInt32(131).writeInt32(10).writeInt32(3);
	expected.writeInt32(1).writeInt32(114);
	EXPECT_EQ(expected.bytes(), writer.bytes());
	ScriptBankWriter empty;
	empty.reserveScripts(6);
	EXPECT_EQ(28u, empty.bytes().size());
}

TEST(ScriptBankWriter, EveryOpcodeReadsBackPrintsAndDescribesTheSame)
{
	for (unsigned seed : {1u, 2u, 3u})
	{
		const SBank bank = everyOpcode(seed);
		ScriptBankWriter writer;
		ASSERT_TRUE(writer.addBank(bank)) << writer.error();
		SBank back;
		std::string error;
		ASSERT_TRUE(readBank(writer.bytes(), EB_STORY, back, error)) << error;
		EXPECT_EQ(bank, back);
		const std::string text = printDescription(back);
		SBank described;
		ASSERT_TRUE(readDescription(text, described, error)) << error;
		EXPECT_EQ(bank, described);
		EXPECT_EQ(text, printDescription(described));
	}
}

TEST(ScriptBankReader, RefusesABankItCannotReadWhole)
{
	const std::string good = ScriptBankWriter::entry(command(131, {SField::int32(10)}));
	struct SCase
	{
		std::string Third; // the third script's entries
		std::int32_t Count;
		const char* Error;
	} const cases[] = {
		{std::string("\x0E\x00\x00\x00", 4), 1, "byte 32: script 2, command 0: opcode 14 has no command"},
		{good + std::string("\x72\x00\x00\x00", 4), 2, "byte 40: script 2, command 1: opcode 114 has no command"},
		{std::string("\x84\x00\x00\x00", 4), 1, "byte 32: script 2, command 0: opcode 132 has no command"},
		{std::string("\x85\x00\x00\x00", 4), 1, "byte 32: script 2, command 0: opcode 133 has no command"},
		{std::string("\xFF\xFF\xFF\xFF", 4), 1, "byte 32: script 2, command 0: opcode -1 has no command"},
		{std::string("\xA8\x00\x00\x00", 4), 1, "byte 32: script 2, command 0: opcode 168 has no command"},
		// RunScriptCommand without its field, then a string longer than the file.
		{std::string("\x83\x00\x00\x00", 4), 1,
			"byte 32: script 2, command 0: RunScriptCommand field 1 (int32) is cut"},
		{std::string("\x01\x00\x00\x00\x09\x00\x00\x00" "abc", 11), 1,
			"byte 32: script 2, command 0: EnableCatchUpCommand field 1 (string) is cut or its length is wrong"},
		{std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF", 8), 1,
			"byte 32: script 2, command 0: EnableCatchUpCommand field 1 (string) is cut or its length is wrong"},
		{std::string("\x3D\x00\x00\x00\x00\x00\x80\x3F\x00\x00\xC0\x7F", 12), 1,
			"byte 32: script 2, command 0: SetFacingCommand field 2 (float) is cut or not finite"},
		{good, 3, "byte 28: script 2: the command count does not fit the file"},
		{good + "xy", 1, "byte 40: 2 bytes after the last script"},
	};
	for (const SCase& c : cases)
	{
		RecordWriter bytes;
		bytes.writeInt32(3).writeInt32(1).writeBytes(good).writeInt32(1).writeBytes(good);
		bytes.writeInt32(c.Count).writeBytes(c.Third);
		SBank bank;
		std::string error;
		EXPECT_FALSE(readBank(bytes.bytes(), EB_STORY, bank, error));
		EXPECT_EQ(c.Error, error);
	}
	SBank bank;
	std::string error;
	EXPECT_FALSE(readBank(std::string("\x00\x00\x00\x40", 4), EB_AI, bank, error));
	EXPECT_EQ("byte 0: the script count does not fit the file", error);
}
