#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankPrinter.h"
#include "fixtures/ScriptBankWriter.h"
#include "fixtures/ScriptOpcodeTable.h"
#include "fixtures/TempDir.h"
#include "game/pack/SamplePackRun.h"

#if defined(BANKWRITE_PATH) && defined(BANKDUMP_PATH)

// Named after the file: the tests share unity batches.
namespace banktoolstest
{
using namespace script_bank;

pack_test::SRun bankwrite(const std::string& description, const std::string& output)
{
	std::string command = BANKWRITE_PATH;
	command += ' ';
	command += pack_test::quoted(description);
	command += ' ';
	command += pack_test::quoted(output);
	return pack_test::runCommand(command);
}

pack_test::SRun bankdump(const std::string& bank, const char* options = "")
{
	std::string command = BANKDUMP_PATH;
	command += ' ';
	command += pack_test::quoted(bank);
	command += options;
	return pack_test::runCommand(command);
}

std::string sampleText(const char* name)
{
	// Appended step by step: the one-expression form trips a false array-bounds warning of GCC 12.
	std::string path = KESTRANE_SOURCE_DIR;
	path += "/tools/samplepack/story/";
	path += name;
	return pack_test::readFileBytes(path);
}

// A JSON dump read by Python's own parser, each command a line of its values: strings as the hex of
// their bytes, floats as the hex of their little-endian bits.
constexpr const char* kJsonLines =
	"import json, struct, sys\n"
	"for s in json.load(sys.stdin)['scripts']:\n"
	"    for c in s['commands']:\n"
	"        out = [str(c['opcode'])]\n"
	"        for f in c['fields']:\n"
	"            if isinstance(f, str): out.append('s' + f.encode('latin-1').hex())\n"
	"            elif isinstance(f, float): out.append('f' + struct.pack('<f', f).hex())\n"
	"            else: out.append(str(f))\n"
	"        print(' '.join(out))\n";

std::string hexOf(const void* data, std::size_t size)
{
	static const char digits[] = "0123456789abcdef";
	std::string out;
	for (std::size_t i = 0; i < size; ++i)
	{
		const unsigned char b = static_cast<const unsigned char*>(data)[i];
		out += digits[b >> 4];
		out += digits[b & 15];
	}
	return out;
}

TEST(BankTools, SampleDescriptionsPrintBackAsWritten)
{
	struct SCase
	{
		const char* Text;
		const char* Bank;
		std::size_t Scripts;
	} const cases[] = {{"story.txt", "allscripts_pyarray.bin", 113}, {"ai.txt", "AIScripts_pyarray.bin", 12}};
	for (const SCase& c : cases)
	{
		TempDir dir;
		const std::string text = sampleText(c.Text);
		SBank described;
		std::string error;
		ASSERT_TRUE(readDescription(text, described, error)) << c.Text << ": " << error;
		EXPECT_EQ(c.Scripts, described.Scripts.size());
		dir.write(c.Text, text);
		const pack_test::SRun written = bankwrite(dir.file(c.Text), dir.file(c.Bank));
		ASSERT_EQ(0, written.Exit) << written.Err;
		const pack_test::SRun dumped = bankdump(dir.file(c.Bank));
		ASSERT_EQ(0, dumped.Exit) << dumped.Err;
		// The bank keeps everything but the names and the comments.
		EXPECT_EQ(printDescription(withoutNames(described)), dumped.Out);
		// The dump is a description that writes the same bytes again.
		dir.write("again.txt", dumped.Out);
		ASSERT_EQ(0, bankwrite(dir.file("again.txt"), dir.file("again.bin")).Exit);
		EXPECT_EQ(dir.read(c.Bank), dir.read("again.bin"));
#ifdef KESTRANE_SAMPLE_DATA_DIR
		// The sample pack writes its bank from the same text.
		EXPECT_EQ(dir.read(c.Bank),
			pack_test::readFileBytes(std::string(KESTRANE_SAMPLE_DATA_DIR) + "/_packMac/" + c.Bank));
#endif
	}
	// Script 1 starts the first mission, 10 and 20 are the missions, 78 and 79 the side missions'
	// stops, 110 to 112 the failure screen's reactions; everything else is empty.
	SBank story;
	std::string error;
	ASSERT_TRUE(readDescription(sampleText("story.txt"), story, error));
	for (std::size_t i = 0; i < story.Scripts.size(); ++i)
	{
		if (i != 1 && i != 10 && i != 20 && i != 78 && i != 79 && (i < 110 || i > 112))
		{
			EXPECT_TRUE(story.Scripts[i].Commands.empty()) << i;
		}
	}
	const auto opcodes = [&](std::size_t index) {
		std::vector<std::int32_t> found;
		for (const SCommand& command : story.Scripts[index].Commands)
			found.push_back(command.Opcode);
		return found;
	};
	// The first mission's opening cut-scene follows its start (99) and comes before its checkpoint (94),
	// which the first tutorial (165) follows; only the second mission restores its checkpoint itself (130).
	EXPECT_EQ((std::vector<std::int32_t>{142, 99, 88, 85, 126, 93, 93, 126, 89, 91, 84, 90, 94, 165, 138, 143, 137, 6,
										 143, 137, 100, 131}),
			  opcodes(10));
	EXPECT_EQ((std::vector<SCommand>{{87, {SField::flag(0)}}}), story.Scripts[78].Commands);
	EXPECT_EQ((std::vector<SCommand>{{87, {SField::flag(1)}}}), story.Scripts[79].Commands);
	EXPECT_EQ((std::vector<std::int32_t>{130, 142, 143, 99, 160, 160, 159, 161, 100, 166}), opcodes(20));
	EXPECT_EQ((std::vector<SCommand>{{131, {SField::int32(10)}}}), story.Scripts[1].Commands);
	// Each reaction shows its text as the mission message (101) and ends.
	for (const auto& [slot, text] : {std::pair{110, 20510}, std::pair{111, 20511}, std::pair{112, 20512}})
		EXPECT_EQ((std::vector<SCommand>{{101, {SField::int32(text)}}}), story.Scripts[(std::size_t)slot].Commands)
			<< slot;
	EXPECT_EQ("ChapterStartup", story.Scripts[1].Name);
}

TEST(BankTools, SampleAiRoutinesWorkOnTheirSubject)
{
	SBank ai;
	std::string error;
	ASSERT_TRUE(readDescription(sampleText("ai.txt"), ai, error)) << error;
	ASSERT_EQ(12u, ai.Scripts.size());
	// 0 the pedestrian's stays empty; 1 drives the path, 2 walks, 3 chases, 4 the player's, 5 falls,
	// 6 to 9 the player's jumps and landings, 10 a traffic driver's next waypoint and steering, 11 his
	// reached waypoint cleared.
	const std::vector<std::int32_t> expected[] = {
		{}, {16, 23}, {18}, {55, 67, 23}, {45}, {2}, {28}, {28}, {28}, {28}, {111, 18, 23}, {109}};
	for (std::size_t i = 0; i < ai.Scripts.size(); ++i)
	{
		SCOPED_TRACE(ai.Scripts[i].Name);
		std::vector<std::int32_t> found;
		for (const SCommand& command : ai.Scripts[i].Commands)
		{
			found.push_back(command.Opcode);
			// Each command names the behaviour's own character (an event's value follows the name).
			EXPECT_NE(std::find(command.Fields.begin(), command.Fields.end(), SField::text("Subject")),
				command.Fields.end());
		}
		EXPECT_EQ(expected[i], found);
	}
	// The fall knocks the character down forward and hard, as a death does.
	EXPECT_EQ((std::vector<SField>{SField::flag(1), SField::flag(1), SField::text("Subject")}), ai.Scripts[5].Commands[0].Fields);
}

TEST(BankTools, WriteRefusesAWrongLineAndWritesNothing)
{
	struct SCase
	{
		const char* Line;
		const char* Error;
	} const cases[] = {
		{"  SelectSubjectCommand 1 0", "line 4: SelectSubjectCommand: field 3 (string) is missing"},
		{"  RunScriptCommand \"10\"", "line 4: RunScriptCommand: field 1: a string where an int32 is due"},
		{"  114", "line 4: opcode 114 has no command"},
		{"  RunScriptCommnd 10", "line 4: unknown command 'RunScriptCommnd'"},
	};
	for (const SCase& c : cases)
	{
		TempDir dir;
		dir.write("bad.txt", std::string("bank story\nscript 0\n  RunScriptCommand 1\n") + c.Line + "\nend\n");
		const pack_test::SRun run = bankwrite(dir.file("bad.txt"), dir.file("out.bin"));
		EXPECT_EQ(1, run.Exit);
		EXPECT_EQ(dir.file("bad.txt") + ": " + c.Error + "\n", run.Err);
		EXPECT_FALSE(dir.exists("out.bin"));
	}
}

TEST(BankTools, DumpPrintsJsonAndRefusesACutBank)
{
	TempDir dir;
	ScriptBankWriter writer;
	ASSERT_TRUE(writer.addCommand(1, {28, {SField::int32(4), SField::int32(-5), SField::real(1.5f), SField::text("Me")}}));
	ASSERT_TRUE(writer.addCommand(1, {98, {SField::flag(1), SField::int32(7)}}));
	const std::string bytes = writer.bytes();
	dir.write("AIScripts_pyarray.bin", bytes);
	const pack_test::SRun json = bankdump(dir.file("AIScripts_pyarray.bin"), " --json");
	EXPECT_EQ(0, json.Exit) << json.Err;
	EXPECT_EQ("{\"bank\": \"ai\", \"scripts\": [\n"
			  "  {\"index\": 0, \"commands\": []},\n"
			  "  {\"index\": 1, \"commands\": [\n"
			  "    {\"opcode\": 28, \"class\": \"PlayCinematicAnimationCommand\", \"fields\": [4, -5, 1.5, \"Me\"]},\n"
			  "    {\"opcode\": 98, \"class\": \"SetFactionEnabledCommand\", \"fields\": [1, 7]}\n"
			  "  ]}\n"
			  "]}\n",
		json.Out);
	dir.write("cut.bin", bytes.substr(0, bytes.size() - 1));
	const pack_test::SRun cut = bankdump(dir.file("cut.bin"));
	EXPECT_EQ(1, cut.Exit);
	EXPECT_EQ("", cut.Out);
	EXPECT_EQ(dir.file("cut.bin") + ": byte 34: script 1, command 1: SetFactionEnabledCommand field 2 (int32) is cut\n",
		cut.Err);
}

TEST(BankTools, DumpsEveryOpcodeAsJsonThatParsesToTheValuesWritten)
{
	TempDir dir;
	std::mt19937 random(7);
	ScriptBankWriter writer;
	std::string expected;
	int byte = 0;
	for (const SOpcodeLayout& layout : layouts())
	{
		SCommand c{layout.Opcode, {}};
		expected += std::to_string(layout.Opcode);
		for (E_FIELD_KIND kind : layout.Fields)
		{
			if (kind == EFK_INT32)
			{
				c.Fields.push_back(SField::int32((std::int32_t)random()));
				expected += " " + std::to_string(c.Fields.back().Int);
			}
			else if (kind == EFK_FLOAT)
			{
				c.Fields.push_back(SField::real((float)(std::int32_t)random() / 4096.0f));
				expected += " f" + hexOf(&c.Fields.back().Float, 4);
			}
			else if (kind == EFK_UINT8)
			{
				c.Fields.push_back(SField::flag((std::uint8_t)random()));
				expected += " " + std::to_string((int)c.Fields.back().Byte);
			}
			else
			{
				// Every byte value turns up in some string.
				std::string text((std::size_t)(1 + random() % 4), '\0');
				for (char& ch : text)
					ch = (char)(byte++ % 256);
				c.Fields.push_back(SField::text(text));
				expected += " s" + hexOf(text.data(), text.size());
			}
		}
		expected += "\n";
		ASSERT_TRUE(writer.addCommand((int)(layout.Opcode % 5), c)) << writer.error();
	}
	ASSERT_GE(byte, 256);
	dir.write("bank.bin", writer.bytes());
	dir.write("lines.py", kJsonLines);
	const pack_test::SRun json = bankdump(dir.file("bank.bin"), " --json");
	ASSERT_EQ(0, json.Exit) << json.Err;
	dir.write("bank.json", json.Out);
	const pack_test::SRun parsed = pack_test::runCommand(
		"python3 " + pack_test::quoted(dir.file("lines.py")) + " < " + pack_test::quoted(dir.file("bank.json")));
	ASSERT_EQ(0, parsed.Exit) << parsed.Err;
	// The dump lists the scripts in order, so the commands come sorted by opcode within each script.
	std::string sorted;
	for (int script = 0; script < 5; ++script)
	{
		std::size_t start = 0;
		while (start < expected.size())
		{
			const std::size_t end = expected.find('\n', start);
			const std::string line = expected.substr(start, end + 1 - start);
			if (std::atoi(line.c_str()) % 5 == script)
				sorted += line;
			start = end + 1;
		}
	}
	EXPECT_EQ(sorted, parsed.Out);
}

} // namespace banktoolstest

#endif
