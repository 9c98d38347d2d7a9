/*
 * Writes random commands for each opcode layout into a single script of a bank held in memory,
 * then reads the bank back through the game's record reader and command factories. randomCommand
 * fills a command by its layout, ScriptBankWriter turns it into bytes, and expectRecord compares
 * the record read with the command written. File and reader share one read position, so entries
 * must be read in the order they were written, and an entry read with a wrong size shifts those
 * after it.
 */
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Generated/RecordReader.h"
#include "Generated/ScriptCommandRecords.h"
#include "fixtures/ScriptBankWriter.h"
#include "fixtures/ScriptOpcodeTable.h"
#include "game/scripts/support/MemoryGameFile.h"

// A bank of the writers' layout table read through the game's factories and records: the two
// transcriptions of the layouts meet here, so a field placed wrongly on either side shows.
namespace
{
using namespace script_bank;

// Floats are compared by their bits, so 0.0 and -0.0 count as different and a NaN with the same
// bits counts as equal.
std::uint32_t bitsOf(float value)
{
	std::uint32_t bits = 0;
	std::memcpy(&bits, &value, sizeof(bits));
	return bits;
}

// n counts from 1, as the m_field numbers do. A number outside the table records a failure and
// yields an empty field, so the comparison goes on without reading past the vector.
const SField& fieldOf(const SCommand& command, int n)
{
	static const SField missing;
	if (n < 1 || n > (int)command.Fields.size())
	{
		ADD_FAILURE() << "opcode " << command.Opcode << ": the game reads a field " << n << " the table does not have";
		return missing;
	}
	return command.Fields[(std::size_t)n - 1];
}

// The stored length decides how much is copied, so zero bytes inside the text survive. The byte
// after the text must still be a terminator.
std::string textOf(const SRecordString& s)
{
	if (s.text == nullptr || s.length < 0)
		return "(no block)";
	EXPECT_EQ('\0', s.text[s.length]);
	return std::string(s.text, (std::size_t)s.length);
}

#define ROUND_TRIP_I(n) EXPECT_EQ(fieldOf(expected, n).Int, r->m_field##n) << "opcode " << op << " field " << n;
#define ROUND_TRIP_F(n) \
	EXPECT_EQ(bitsOf(fieldOf(expected, n).Float), bitsOf(r->m_field##n)) << "opcode " << op << " field " << n;
#define ROUND_TRIP_B(n) EXPECT_EQ(fieldOf(expected, n).Byte, r->m_field##n) << "opcode " << op << " field " << n;
#define ROUND_TRIP_S(n) \
	EXPECT_EQ(fieldOf(expected, n).Text, textOf(r->m_field##n)) << "opcode " << op << " field " << n;
// The ASSERT returns from expectRecord when the record has another type, so r is not null when the
// fields are compared.
#define ROUND_TRIP_CASE(opcode, Name, fields)                                  \
	case opcode:                                                               \
	{                                                                          \
		const int op = opcode;                                                 \
		const auto* r = dynamic_cast<const S##Name##Record*>(command);         \
		ASSERT_NE(nullptr, r) << "opcode " << op << " is not an S" #Name "Record"; \
		fields                                                                 \
		return;                                                                \
	}

void expectRecord(const ScriptCommand* command, const SCommand& expected)
{
	switch (expected.Opcode)
	{
		// The list expands to one case per record, each with its own field checks.
		KESTRANE_SCRIPT_COMMAND_RECORDS(ROUND_TRIP_CASE, ROUND_TRIP_I, ROUND_TRIP_F, ROUND_TRIP_B, ROUND_TRIP_S)
	default:
		ADD_FAILURE() << "the game's list has no record of opcode " << expected.Opcode;
	}
}

#undef ROUND_TRIP_CASE
#undef ROUND_TRIP_I
#undef ROUND_TRIP_F
#undef ROUND_TRIP_B
#undef ROUND_TRIP_S

SCommand randomCommand(const SOpcodeLayout& layout, std::mt19937& random)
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
			// Dividing by 65536 keeps the value finite, between -32768 and 32768, and mostly gives
			// it a fraction.
			c.Fields.push_back(SField::real((float)((std::int32_t)random()) / 65536.0f));
			break;
		case EFK_UINT8:
			c.Fields.push_back(SField::flag((std::uint8_t)random()));
			break;
		case EFK_STRING:
		case EFK_COUNT:
		{
			// The length is 0 to 3, so empty strings occur too, and a character may be any byte,
			// zero included.
			std::string text((std::size_t)(random() % 4), '\0');
			for (char& ch : text)
				ch = (char)random();
			c.Fields.push_back(SField::text(text));
			break;
		}
		}
	return c;
}
} // namespace

TEST(BankGameRoundTrip, EveryOpcodeReadsBackThroughTheGamesFactoriesToTheValuesWritten)
{
	// The fixed seed gives the same bank on every run, so a failure can be repeated.
	std::mt19937 random(75);
	std::vector<SCommand> written;
	ScriptBankWriter writer;
	for (const SOpcodeLayout& layout : layouts())
		for (int copy = 0; copy < 2; ++copy)
		{
			written.push_back(randomCommand(layout, random));
			ASSERT_TRUE(writer.addCommand(0, written.back())) << writer.error();
		}
	MemoryGameFile file(writer.bytes());
	CRecordReader in(file, "every.bin");
	std::int32_t scripts = 0;
	std::int32_t commands = 0;
	ASSERT_TRUE(in.readInt32(scripts) && in.readInt32(commands));
	ASSERT_EQ(1, scripts);
	ASSERT_EQ((std::int32_t)written.size(), commands);
	for (const SCommand& expected : written)
	{
		// The loader's steps: remember the entry, read its opcode, go back, build, read the record.
		const std::int64_t at = file.Tell();
		std::int32_t opcode = -1;
		ASSERT_TRUE(in.readInt32(opcode));
		file.Seek(at);
		ASSERT_EQ(expected.Opcode, opcode);
		const ScriptCommandFactory factory = getScriptCommandFactory(opcode);
		ASSERT_NE(nullptr, factory) << opcode;
		ScriptCommand* command = factory(nullptr);
		ASSERT_NE(nullptr, command);
		EXPECT_TRUE(command->read(in)) << "opcode " << opcode;
		EXPECT_EQ(opcode, command->getOpcode());
		const std::string entry = ScriptBankWriter::entry(expected);
		// The size is checked apart from the values: a record that reads too much or too little
		// would otherwise show up only at the next entry.
		EXPECT_EQ(at + (std::int64_t)entry.size(), file.Tell()) << "opcode " << opcode << " read another size";
		expectRecord(command, expected);
		destroyScriptCommand(command);
		// After a failed read the later entries would only repeat the failure.
		if (in.failed())
			break;
	}
	EXPECT_EQ(0, in.bytesLeft());
}

TEST(BankGameRoundTrip, TheOpcodesWithoutACommandAgree)
{
	// Both ends are included, so a negative opcode and kOpcodeCount itself are tried as well.
	for (int opcode = -1; opcode <= kOpcodeCount; ++opcode)
		EXPECT_EQ(findLayout(opcode) != nullptr, getScriptCommandFactory(opcode) != nullptr) << opcode;
}
