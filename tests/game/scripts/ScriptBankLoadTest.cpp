/*
 * Checks that script banks made by the test writers are read back by the game's command classes to
 * the same values. A command is modelled as an opcode with a list of typed fields; the writer
 * turns models into bytes, the loader makes commands from them, and differingFields() compares
 * both sides through the command's real class. Other tests damage the bytes or the opcode and
 * check which scripts survive and what is logged. Several compare the live block count before and
 * after, so whatever a bank or command owns has to be freed by the second count.
 */
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommands.h"
#include "Generated/RecordReader.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/ScriptBankWriter.h"
#include "fixtures/ScriptOpcodeTable.h"
#include "game/scripts/support/MemoryGameFile.h"
#include "game/scripts/support/TestBankLoader.h"
#include "memory/TrackedAllocator.h"

// Named after the file: the tests share unity batches.
namespace scriptbankloadtest
{
std::uint32_t liveBlocks()
{
	SMemStats stats{};
	MemGetStats(&stats);
	return stats.liveBlocks;
}

using script_bank::SCommand;
using script_bank::SField;

constexpr const char* kBankName = "./AIScripts_pyarray.bin";

SCommand command(int opcode, std::vector<SField> fields)
{
	SCommand c;
	c.Opcode = opcode;
	c.Fields = std::move(fields);
	return c;
}

//! A command of the opcode with random values by the writers' layout; strings of 0 to 3 bytes.
SCommand randomCommand(const script_bank::SOpcodeLayout& layout, std::mt19937& random)
{
	SCommand c;
	c.Opcode = layout.Opcode;
	for (script_bank::E_FIELD_KIND kind : layout.Fields)
	{
		switch (kind)
		{
		case script_bank::EFK_INT32: c.Fields.push_back(SField::int32(std::int32_t(random()))); break;
		// Steps of 1/8 from -1250 to 1250 have an exact float form, so the comparison can use ==;
		// a remainder of 10003 gives 3 / 8 = 0.375.
		case script_bank::EFK_FLOAT: c.Fields.push_back(SField::real(float(std::int32_t(random() % 20001) - 10000) / 8.0f)); break;
		case script_bank::EFK_UINT8: c.Fields.push_back(SField::flag(std::uint8_t(random()))); break;
		default:
		{
			std::string text(random() % 4, ' ');
			for (char& ch : text)
				ch = char('a' + random() % 26);
			c.Fields.push_back(SField::text(text));
		}
		}
	}
	return c;
}

//! Field n of the model, when it has that kind.
const SField* modelField(const SCommand& c, int n, script_bank::E_FIELD_KIND kind)
{
	// n counts from 1 like the m_field names, so field 3 is Fields[2]. A missing field or one of
	// another kind gives null, which the macros below report as a difference.
	if (n < 1 || std::size_t(n) > c.Fields.size() || c.Fields[std::size_t(n - 1)].Kind != kind)
		return nullptr;
	return &c.Fields[std::size_t(n - 1)];
}

bool sameText(const SRecordString& s, const SField* f)
{
	// Even an empty string needs a non-null text, with its terminator at text[0]. The terminator
	// is checked apart, as length does not count it.
	return f && s.text && s.length == std::int32_t(f->Text.size()) && f->Text.compare(0, f->Text.size(), s.text, std::size_t(s.length)) == 0 &&
		s.text[s.length] == '\0';
}

// Compares a loaded command with the model it was written from, field by field through the command
// class of its opcode; the fields that differ are named in the answer.
#define SAME_I(n) same(modelField(expected, n, script_bank::EFK_INT32) && c->m_field##n == modelField(expected, n, script_bank::EFK_INT32)->Int, n);
// Relies on the names c, expected and same where it is expanded; the null test comes first so that
// a missing field is never dereferenced.
#define SAME_F(n) same(modelField(expected, n, script_bank::EFK_FLOAT) && c->m_field##n == modelField(expected, n, script_bank::EFK_FLOAT)->Float, n);
#define SAME_B(n) same(modelField(expected, n, script_bank::EFK_UINT8) && c->m_field##n == modelField(expected, n, script_bank::EFK_UINT8)->Byte, n);
#define SAME_S(n) same(sameText(c->m_field##n, modelField(expected, n, script_bank::EFK_STRING)), n);
// One case per record: Name##Command picks the class to cast to, and fields expands to a check for
// each member. A command without fields leaves c unused, hence the void cast.
#define SAME_COMMAND(op, Name, fields)                                           \
	case op:                                                                     \
	{                                                                            \
		const Name##Command* c = static_cast<const Name##Command*>(command);     \
		(void)c;                                                                 \
		fields                                                                   \
		break;                                                                   \
	}

std::string differingFields(const ScriptCommand* command, const SCommand& expected)
{
	// Has to come before the switch: the static_cast in each case is valid only when the command's
	// opcode is the expected one.
	if (!command || command->getOpcode() != expected.Opcode)
		return "opcode " + std::to_string(expected.Opcode) + ": another command";
	std::string bad;
	auto same = [&](bool ok, int n) {
		if (!ok)
			bad += "opcode " + std::to_string(expected.Opcode) + " field " + std::to_string(n) + "; ";
	};
	switch (expected.Opcode)
	{
		KESTRANE_SCRIPT_COMMAND_RECORDS(SAME_COMMAND, SAME_I, SAME_F, SAME_B, SAME_S)
	default: return "opcode " + std::to_string(expected.Opcode) + ": no command";
	}
	return bad;
}
#undef SAME_COMMAND
#undef SAME_I
#undef SAME_F
#undef SAME_B
#undef SAME_S

TEST(ScriptBankLoad, OneCommandOfEveryOpcodeReadsBackToTheValuesWritten)
{
	std::mt19937 random(75);
	std::vector<SCommand> written;
	ScriptBankWriter writer;
	writer.reserveScripts(3); // script 0 and 2 stay empty
	for (const script_bank::SOpcodeLayout& layout : script_bank::layouts())
	{
		written.push_back(randomCommand(layout, random));
		ASSERT_TRUE(writer.addCommand(1, written.back())) << writer.error();
	}
	std::uint32_t before = liveBlocks();
	{
		MemoryGameFile file(writer.bytes());
		STestBank bank;
		ASSERT_TRUE(loadTestBank(file, kBankName, bank));
		EXPECT_TRUE(bank.complete);
		EXPECT_EQ(file.Tell(), file.GetSize());
		ASSERT_EQ(bank.scripts.size(), 3u);
		EXPECT_TRUE(bank.scripts[0].empty());
		EXPECT_TRUE(bank.scripts[2].empty());
		ASSERT_EQ(bank.scripts[1].size(), written.size());
		std::string bad;
		for (std::size_t i = 0; i < written.size(); ++i)
			bad += differingFields(bank.scripts[1][i], written[i]);
		EXPECT_EQ(bad, "");
	}
	EXPECT_EQ(liveBlocks(), before) << "the commands and their strings are freed";
}

//! Reads one entry followed by filler through the command of its opcode; the bytes the record took.
std::int64_t bytesTaken(const SCommand& c, ScriptCommand** out = nullptr)
{
	std::string entry = ScriptBankWriter::entry(c);
	// Eight bytes of filler let a reader that takes slightly too much run on without hitting the
	// end, so the error shows as a wrong count and not as a failed read.
	MemoryGameFile file(entry + std::string(8, '\xEE'));
	CRecordReader in(file, "entry");
	ScriptCommand* command = getScriptCommandFactory(c.Opcode)(nullptr);
	bool read = command->read(in);
	std::int64_t taken = read ? file.Tell() : -1;
	// With out given, the caller owns the command and has to destroy it, even after a failed read.
	if (out)
		*out = command;
	else
		destroyScriptCommand(command);
	EXPECT_EQ(std::int64_t(entry.size()), taken) << "writer and reader disagree on opcode " << c.Opcode;
	return taken;
}

TEST(ScriptBankLoad, EntriesTakeTheirLayoutsBytes)
{
	auto t = [](const char* s) { return SField::text(s); };
	auto i = [](std::int32_t v) { return SField::int32(v); };
	auto b = [](std::uint8_t v) { return SField::flag(v); };
	struct SCase
	{
		const char* what;
		SCommand entry;
		std::int64_t bytes;
	};
	// An entry is a 4-byte opcode, then 4 bytes for an int, 1 for a flag, and 4 plus the letters
	// for a string. Opcode 0 gives 4 + 4 + (4 + 1) + (4 + 2) = 19.
	const SCase kCases[] = {
		{"opcode 3", command(3, {}), 4},
		{"opcode 0, names of 1 and 2", command(0, {i(1), t("a"), t("bc")}), 19},
		{"opcode 2: two flags, then the length word", command(2, {b(1), b(0), t("xyz")}), 10 + 3},
		{"opcode 93", command(93, {i(1), i(2), t("spk"), i(4), i(5), i(6), i(7)}), 32 + 3},
		{"opcode 141, five names of 1", command(141, {t("a"), t("b"), t("c"), t("d"), t("e")}), 29},
		{"opcode 143", command(143, {t("pt"), i(2), i(3), t("car"), i(5)}), 24 + 5},
	};
	for (const SCase& c : kCases)
		EXPECT_EQ(bytesTaken(c.entry), c.bytes) << c.what;
}

TEST(ScriptBankLoad, Field3Of28IsAFloat)
{
	ScriptCommand* read = nullptr;
	// Read as an int, the bits of 1.5f would come out as 1069547520. The call itself checks the
	// entry's size, so its result is not needed here.
	bytesTaken(command(28, {SField::int32(4), SField::int32(5), SField::real(1.5f), SField::text("n")}), &read);
	auto* c = static_cast<PlayCinematicAnimationCommand*>(read);
	EXPECT_EQ(c->m_field3, 1.5f);
	EXPECT_EQ(c->m_field2, 5);
	destroyScriptCommand(read);
}

std::string int32Bytes(std::int32_t v)
{
	RecordWriter w;
	w.writeInt32(v);
	return w.bytes();
}

TEST(ScriptBankLoad, AnOpcodeWithoutCommandEndsTheBankBeforeIt)
{
	for (std::int32_t bad : {14, 114, 132, 133, -1, 168})
	{
		ScriptBankWriter writer;
		ASSERT_TRUE(writer.addCommand(0, command(3, {})));
		ASSERT_TRUE(writer.addCommand(0, command(99, {SField::int32(5)})));
		ASSERT_TRUE(writer.addCommand(1, command(131, {SField::int32(10)})));
		ASSERT_TRUE(writer.addCommand(2, command(103, {SField::int32(4)})));
		// An entry carries no size of its own, so the loader cannot step over an opcode it does
		// not know: command 140 behind it and the whole of script 3 are lost, though 4 scripts
		// were declared.
		writer.addRawEntry(2, int32Bytes(bad));
		ASSERT_TRUE(writer.addCommand(2, command(140, {SField::int32(100)})));
		ASSERT_TRUE(writer.addCommand(3, command(3, {})));
		MemoryGameFile file(writer.bytes());
		STestBank bank;
		LogCapture log;
		EXPECT_FALSE(loadTestBank(file, kBankName, bank)) << bad;
		EXPECT_FALSE(bank.complete);
		EXPECT_EQ(bank.declaredCount, 4);
		ASSERT_EQ(bank.scripts.size(), 3u) << bad;
		EXPECT_EQ(bank.scripts[0].size(), 2u);
		EXPECT_EQ(bank.scripts[1].size(), 1u);
		ASSERT_EQ(bank.scripts[2].size(), 1u) << bad;
		EXPECT_EQ(bank.scripts[2][0]->getOpcode(), 103);
		EXPECT_TRUE(log.contains("opcode " + std::to_string(bad))) << log.text();
	}
}

//! A bank of script 0 [99] and script 1 [0 (int, "ab", "cde")], as bytes.
std::string twoScriptBank()
{
	ScriptBankWriter writer;
	writer.addCommand(0, command(99, {SField::int32(5)}));
	writer.addCommand(1, command(0, {SField::int32(7), SField::text("ab"), SField::text("cde")}));
	return writer.bytes();
}

TEST(ScriptBankLoad, BadCountsAndRecordsAreRefusedWithTheFileScriptAndOpcode)
{
	// These are 41 bytes: script 1's count is at 16, its entry at 20, the int at 24, and the
	// lengths of "ab" and "cde" at 28 and 34.
	const std::string good = twoScriptBank();
	// Script 1's entry starts after the script count, script 0 (count, opcode, id) and its count.
	const std::size_t entry1 = 4 + 12 + 4;
	auto patched = [&](std::size_t at, std::int32_t value) {
		std::string bytes = good;
		std::memcpy(&bytes[at], int32Bytes(value).data(), 4);
		return bytes;
	};
	struct SCase
	{
		const char* what;
		std::string bytes;
		std::size_t scripts; // scripts kept: script 0 whole, script 1 empty
		const char* logged;
	};
	// The first case keeps 26 bytes, 2 of the int's 4; the second keeps 39, 1 of the 3 letters of
	// "cde". entry1 + 8 is the length word of "ab", and entry1 - 4 is the command count of script
	// 1.
	const SCase kCases[] = {
		{"short read inside the int field", good.substr(0, entry1 + 6), 2, "script 1, command 0: opcode 0"},
		{"string cut short", good.substr(0, good.size() - 2), 2, "script 1, command 0: opcode 0"},
		{"length past the bytes left", patched(entry1 + 8, 1000000), 2, "script 1, command 0: opcode 0"},
		{"negative length", patched(entry1 + 8, -5), 2, "script 1, command 0: opcode 0"},
		{"command count past the bytes left", patched(entry1 - 4, 1000000), 2, "script 1: command count 1000000"},
		{"negative command count", patched(entry1 - 4, -1), 2, "script 1: command count -1"},
		{"script count past the bytes left", patched(0, 0x7FFFFFFF), 0, "script count 2147483647"},
	};
	std::uint32_t before = liveBlocks();
	for (const SCase& c : kCases)
	{
		{
			MemoryGameFile file(c.bytes);
			STestBank bank;
			LogCapture log;
			EXPECT_FALSE(loadTestBank(file, kBankName, bank)) << c.what;
			EXPECT_EQ(bank.scripts.size(), c.scripts) << c.what;
			// A bad script count keeps no scripts at all; in the other cases the failed command is
			// not added, so script 1 is present but empty.
			if (c.scripts == 2)
			{
				EXPECT_EQ(bank.scripts[0].size(), 1u) << c.what;
				EXPECT_TRUE(bank.scripts[1].empty()) << c.what;
			}
			EXPECT_TRUE(log.contains(kBankName)) << c.what << "\n" << log.text();
			EXPECT_TRUE(log.contains(c.logged)) << c.what << "\n" << log.text();
		}
		// Counted after the inner block, when file, bank and log are gone, so a half-read command
		// left behind would show here.
		EXPECT_EQ(liveBlocks(), before) << c.what;
	}
}

TEST(ScriptBankLoad, ARecordReadTwiceKeepsOnlyItsSecondStrings)
{
	const SCommand names = command(141, {SField::text("a"), SField::text(""), SField::text("c"), SField::text("dd"), SField::text("e")});
	const std::string entry = ScriptBankWriter::entry(names);
	MemoryGameFile file(entry + entry);
	CRecordReader in(file, "twice");
	MemoryGameFile scalarFile(ScriptBankWriter::entry(command(99, {SField::int32(3)})));
	CRecordReader scalarIn(scalarFile, "scalars");
	// Counted from here on: only the records allocate.
	std::uint32_t before = liveBlocks();
	{
		WaitTargetsDownCommand c(nullptr);
		ASSERT_TRUE(c.read(in));
		ASSERT_TRUE(c.read(in));
		// Five strings, one block each, the empty one included; 10 would mean that the second read
		// kept the strings of the first.
		EXPECT_EQ(liveBlocks(), before + 5);
		EXPECT_STREQ(c.m_field4.text, "dd");
		EXPECT_STREQ(c.m_field2.text, "");
		c.clear();
		EXPECT_EQ(liveBlocks(), before);
		EXPECT_EQ(c.m_field4.text, nullptr);
		EXPECT_EQ(c.getOpcode(), 141);
		// Reads again after clear(), so the command goes out of scope with five strings for its
		// destructor to free.
		file.Seek(0);
		ASSERT_TRUE(c.read(in));
	}
	EXPECT_EQ(liveBlocks(), before) << "the destructor frees the strings";
	MissionStartCommand scalars(nullptr);
	ASSERT_TRUE(scalars.read(scalarIn));
	EXPECT_EQ(scalars.getMissionId(), 3);
	EXPECT_EQ(liveBlocks(), before) << "a record of scalars owns nothing";
}

TEST(ScriptBankLoad, AnEntryOfAnotherOpcodeIsRefusedAndCleared)
{
	WaitCommand wait(nullptr);
	// An entry of opcode 99 is given to a command of opcode 140: read() refuses it with one error
	// line, the field stays 0 and the command keeps its own opcode.
	MemoryGameFile file(ScriptBankWriter::entry(command(99, {SField::int32(3)})));
	CRecordReader in(file, "other");
	LogCapture log;
	EXPECT_FALSE(wait.read(in));
	EXPECT_EQ(wait.getOpcode(), 140);
	EXPECT_EQ(wait.m_field1, 0);
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 1u) << log.text();
}
} // namespace scriptbankloadtest
