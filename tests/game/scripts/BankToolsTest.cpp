#include <string>

#include <gtest/gtest.h>

#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankPrinter.h"
#include "fixtures/ScriptBankWriter.h"
#include "fixtures/TempDir.h"
#include "game/pack/SamplePackRun.h"

#if defined(BANKWRITE_PATH) && defined(BANKDUMP_PATH)

namespace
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
} // namespace

TEST(BankTools, SampleDescriptionsPrintBackAsWritten)
{
	struct SCase
	{
		const char* Text;
		const char* Bank;
		std::size_t Scripts;
	} const cases[] = {{"story.txt", "allscripts_pyarray.bin", 113}, {"ai.txt", "AIScripts_pyarray.bin", 6}};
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
	// Script 1 starts the first mission; everything else is empty.
	SBank story;
	std::string error;
	ASSERT_TRUE(readDescription(sampleText("story.txt"), story, error));
	for (std::size_t i = 0; i < story.Scripts.size(); ++i)
	{
		if (i != 1)
		{
			EXPECT_TRUE(story.Scripts[i].Commands.empty()) << i;
		}
	}
	EXPECT_EQ((std::vector<SCommand>{{131, {SField::int32(10)}}}), story.Scripts[1].Commands);
	EXPECT_EQ("ChapterStartup", story.Scripts[1].Name);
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

#endif
