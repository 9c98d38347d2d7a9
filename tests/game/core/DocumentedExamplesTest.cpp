#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <png.h>

#include <gtest/gtest.h>

#include "DocumentedCommands.h"
#include "fixtures/GameProgram.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "fixtures/TempDir.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"

// The command lines README.md, docs/*.md, run.sh and test.sh show are run here as a user would type them, so a
// renamed option or a file an example no longer writes fails a test. "./run.sh ARGS" builds and
// runs the game; here the game program of this build runs with the same ARGS, headless and on the
// virtual clock, on the sample pack the build writes (./run.sh writes the same pack into build/data/
// and starts there unless --data names another folder). "./test.sh" is what runs these tests, so
// it is left to CI.

namespace
{

std::string readSource(const std::string& name)
{
	return testsupport::sourceTreeFile(name);
}

bool has(const std::vector<std::string>& words, const std::string& word)
{
	for (const std::string& w : words)
		if (w == word)
			return true;
	return false;
}

//! Size of a PNG file, or false when it is no PNG.
bool pngSize(const std::string& path, unsigned& width, unsigned& height)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return false;
	width = image.width;
	height = image.height;
	png_image_free(&image);
	return true;
}

//! What a user who reads the game's arguments is promised: the files given to --touch-script and
//! --dev-script exist before the run, each --save-frame FILE is a picture of the screen after it and
//! each --world-trace FILE a trace.
class GameExample
{
public:
	GameExample(const TempDir& dir, std::vector<std::string> args) : mDir(dir), mArgs(std::move(args)) {}

	void Run(const std::string& where) const
	{
		for (size_t i = 0; i + 1 < mArgs.size(); ++i)
		{
			if (mArgs[i] == "--touch-script" || mArgs[i] == "--dev-script")
			{
				EXPECT_TRUE(mDir.exists(mArgs[i + 1])) << where << ": reads " << mArgs[i + 1] << ", which no example before it writes";
			}
		}

		std::vector<std::string> args = mArgs;
		if (!has(args, "--headless"))
			args.insert(args.begin(), "--headless");
		if (!has(args, "--virtual-clock"))
			args.insert(args.begin(), "--virtual-clock");
		if (!has(args, "--data"))
			args.insert(args.begin(), {"--data", samplePackDataDir()});
		const SProgramRun run = runGameProgram(args, mDir.path());
		ASSERT_EQ(run.exitCode, 0) << where << "\n" << run.describe();
		if (!has(mArgs, "--data"))
		{
			EXPECT_TRUE(game_run::missingDataLines(run.err).empty()) << where << ": the pack lacks a file\n" << run.err;
		}

		for (size_t i = 0; i + 1 < mArgs.size(); ++i)
			if (mArgs[i] == "--world-trace")
			{
				// Written where the command was typed, under its header line.
				EXPECT_EQ(mDir.read(mArgs[i + 1]).rfind("tick,subject,field,value\n", 0), 0u)
					<< where << ": no trace " << mArgs[i + 1];
			}

		for (size_t i = 0; i + 1 < mArgs.size(); ++i)
			if (mArgs[i] == "--audio-wav")
			{
				// A RIFF WAVE file where the command was typed.
				const std::string wav = mDir.read(mArgs[i + 1]);
				EXPECT_TRUE(wav.size() > 44 && wav.compare(0, 4, "RIFF") == 0 && wav.compare(8, 4, "WAVE") == 0)
					<< where << ": no sound file " << mArgs[i + 1];
			}

		// A screen other than the default one changes the picture's size.
		const bool defaultScreen = !has(mArgs, "--points") && !has(mArgs, "--screen-scale") && !has(mArgs, "--tablet");
		for (size_t i = 0; i + 2 < mArgs.size(); ++i)
		{
			if (mArgs[i] != "--save-frame")
				continue;
			const std::string& file = mArgs[i + 2];
			unsigned width = 0, height = 0;
			// Where the command was typed, though the game enters its data pack.
			ASSERT_TRUE(pngSize(mDir.file(file), width, height)) << where << ": no picture " << file << "\n" << run.describe();
			EXPECT_FALSE(std::filesystem::exists(std::string(samplePackDataDir()) + "/_packMac/" + file)) << where;
			if (defaultScreen)
			{
				EXPECT_EQ(width, 480u) << where;
				EXPECT_EQ(height, 320u) << where;
			}
			// The example into the town promises its start view.
			if (file == "town.png" && defaultScreen)
			{
				town_view::SPicture picture;
				ASSERT_TRUE(town_view::read(mDir.file(file), picture)) << where;
				EXPECT_EQ(town_view::checkStartView(picture), "") << where;
				// The sample town loads without a complaint, so that a line on stderr means something: a
				// warning or error is about this machine (no sound output, a texture format its GL
				// refuses); any other fails.
				const std::vector<std::string> leftOut = {
					"aurix: no output unit", "aurix: an emitter cannot be made", "OpenGL|ES driver init: S3TC textures are refused"};
				std::string complaints;
				for (const std::string& line : game_run::complaintLines(run.err, leftOut))
					complaints += line + "\n";
				EXPECT_EQ(complaints, "") << where;
			}
		}
	}

private:
	const TempDir& mDir;
	std::vector<std::string> mArgs;
};

//! The documents whose command lines are run: the README, every Markdown file under docs/, and the
//! headers of run.sh and test.sh.
std::vector<std::pair<std::string, std::vector<SDocumentedCommand>>> documentedSources()
{
	std::vector<std::pair<std::string, std::vector<SDocumentedCommand>>> sources;
	sources.push_back({"README.md", markdownCommands("README.md", readSource("README.md"))});
	std::vector<std::string> docs;
	std::error_code error;
	for (const auto& entry : std::filesystem::directory_iterator(std::string(KESTRANE_SOURCE_DIR) + "/docs", error))
	{
		if (entry.is_regular_file() && entry.path().extension() == ".md")
			docs.push_back("docs/" + entry.path().filename().string());
	}
	std::sort(docs.begin(), docs.end());
	for (const std::string& doc : docs)
		sources.push_back({doc, markdownCommands(doc, readSource(doc))});
	for (const char* script : {"run.sh", "test.sh"})
		sources.push_back({script, scriptHeaderCommands(script, readSource(script))});
	return sources;
}

bool isGameRun(const SDocumentedCommand& command)
{
	return command.text.compare(0, 8, "./run.sh") == 0;
}

//! One documented game run with the shell lines before it in its document, which make its files.
struct SGameExample
{
	SDocumentedCommand command;
	std::vector<SDocumentedCommand> before;
};

void PrintTo(const SGameExample& example, std::ostream* out)
{
	*out << example.command.where << ": " << example.command.text;
}

std::vector<SGameExample> documentedGameRuns()
{
	std::vector<SGameExample> out;
	for (const auto& source : documentedSources())
	{
		std::vector<SDocumentedCommand> shellLines;
		for (const SDocumentedCommand& command : source.second)
		{
			if (isGameRun(command))
				out.push_back({command, shellLines});
			else
				shellLines.push_back(command);
		}
	}
	return out;
}

//! Runs a shell line that only makes files for the examples after it, in dir.
void runShellLine(const SDocumentedCommand& command, const TempDir& dir)
{
	std::vector<std::string> words;
	std::string redirect;
	ASSERT_TRUE(splitCommand(command.text, words, redirect)) << command.where << ": " << command.text;
	if (words[0] == "./test.sh")
		return;
	ASSERT_TRUE(words[0] == "printf" || words[0] == "echo")
		<< command.where << " shows a command line no test knows how to run: " << command.text;
	const SProgramRun run = runProgram("/bin/sh", {"-c", command.text}, dir.path());
	ASSERT_EQ(run.exitCode, 0) << command.where << "\n" << run.describe();
	if (!redirect.empty())
	{
		EXPECT_TRUE(dir.exists(redirect)) << command.where << ": " << redirect << " not written";
	}
}

} // namespace

TEST(DocumentedExamples, SplitsCommandLinesAsTheShellDoes)
{
	const struct
	{
		const char* line;
		bool ok;
		std::vector<std::string> words;
		const char* redirect;
	} cases[] = {
		{"./run.sh --frames 120 --save-frame 60 frame.png", true, {"./run.sh", "--frames", "120", "--save-frame", "60", "frame.png"}, ""},
		{"printf '1 began 1 2 3\\n' > touch.txt", true, {"printf", "1 began 1 2 3\\n"}, "touch.txt"},
		{"./run.sh --data \"my data\"", true, {"./run.sh", "--data", "my data"}, ""},
		{"./run.sh | tee out", false, {}, ""},
		{"./run.sh; rm -rf x", false, {}, ""},
		{"./run.sh --data $HOME", false, {}, ""},
		{"printf x > a b", false, {}, ""},
		{"printf 'open", false, {}, ""},
	};
	for (const auto& c : cases)
	{
		std::vector<std::string> words;
		std::string redirect;
		ASSERT_EQ(splitCommand(c.line, words, redirect), c.ok) << c.line;
		if (c.ok)
		{
			EXPECT_EQ(words, c.words) << c.line;
			EXPECT_EQ(redirect, c.redirect) << c.line;
		}
	}
}

TEST(DocumentedExamples, FindsTheCommandLinesOfCodeBlocksAndScriptHeaders)
{
	const std::string markdown = "Text `./run.sh --not-a-block`\n\n"
								 "    ./run.sh --frames 3   # runs\n"
								 "                          # only a comment\n"
								 "    printf '# kept' > a.txt\n"
								 "text again\n    not a block: no blank line before\n\n"
								 "```\n./run.sh --fenced\n```\n";
	std::vector<std::string> texts;
	for (const SDocumentedCommand& c : markdownCommands("doc.md", markdown))
		texts.push_back(c.where + " " + c.text);
	EXPECT_EQ(texts, (std::vector<std::string>{"doc.md:3 ./run.sh --frames 3", "doc.md:5 printf '# kept' > a.txt",
											   "doc.md:10 ./run.sh --fenced"}));

	const std::string script = "#!/usr/bin/env bash\n# Runs it, e.g. ./run.sh --frames 120.\n# No command here.\nset -e\n"
							   "# ./run.sh --after-the-header\n";
	const std::vector<SDocumentedCommand> header = scriptHeaderCommands("run.sh", script);
	ASSERT_EQ(header.size(), 1u);
	EXPECT_EQ(header[0].text, "./run.sh --frames 120");
	EXPECT_EQ(header[0].where, "run.sh:2");

	const std::string table = "| option | effect |\n|---|---|\n| `--frames N` | stop |\n"
							  "| `--points WxH`, `--tablet` | the screen (`--not-this`) |\n\n| `--other-table` | x |\n";
	texts.clear();
	for (const SDocumentedCommand& c : markdownOptionForms("doc.md", table))
		texts.push_back(c.text);
	EXPECT_EQ(texts, (std::vector<std::string>{"--frames N", "--points WxH", "--tablet"}));
}

TEST(DocumentedExamples, EveryCommandLineIsOneTheTestsKnowAndTheReadmeShowsGameRuns)
{
	ASSERT_FALSE(readSource("README.md").empty()) << "README.md not found";
	size_t gameRuns = 0;
	for (const auto& source : documentedSources())
	{
		for (const SDocumentedCommand& command : source.second)
		{
			std::vector<std::string> words;
			std::string redirect;
			ASSERT_TRUE(splitCommand(command.text, words, redirect)) << command.where << ": " << command.text;
			const bool known = words[0] == "./run.sh" || words[0] == "./test.sh" || words[0] == "printf" || words[0] == "echo";
			EXPECT_TRUE(known) << command.where << " shows a command line no test knows how to run: " << command.text;
			gameRuns += isGameRun(command);
		}
	}
	// The README shows how to run the game, and run.sh its own example.
	EXPECT_GE(gameRuns, 2u);
}

// Each documented game run is a test of its own, named after where it stands; it runs in a folder
// the shell lines before it in its document wrote to, as a reader who types them in order has it.
class DocumentedGameRun : public testing::TestWithParam<SGameExample>
{
};

TEST_P(DocumentedGameRun, RunsAsTheDocumentSaysItDoes)
{
	const SGameExample& example = GetParam();
	TempDir dir;
	for (const SDocumentedCommand& line : example.before)
	{
		SCOPED_TRACE(line.where + ": " + line.text);
		ASSERT_NO_FATAL_FAILURE(runShellLine(line, dir));
	}
	SCOPED_TRACE(example.command.where + ": " + example.command.text);
	std::vector<std::string> words;
	std::string redirect;
	ASSERT_TRUE(splitCommand(example.command.text, words, redirect)) << example.command.where;
	ASSERT_TRUE(redirect.empty()) << example.command.where;
	GameExample(dir, std::vector<std::string>(words.begin() + 1, words.end())).Run(example.command.where);
}

INSTANTIATE_TEST_SUITE_P(DocumentedExamples, DocumentedGameRun, testing::ValuesIn(documentedGameRuns()),
						 [](const testing::TestParamInfo<SGameExample>& info) {
							 // "README.md:109" -> "README_md_109"
							 std::string name = info.param.command.where;
							 for (char& c : name)
								 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
							 return name;
						 });

TEST(DocumentedExamples, EveryOptionOfTheReadmeTableIsAcceptedByTheGame)
{
	std::vector<SDocumentedCommand> forms;
	for (const auto& source : documentedSources())
	{
		if (source.first.size() > 3 && source.first.compare(source.first.size() - 3, 3, ".md") == 0)
		{
			const std::vector<SDocumentedCommand> more = markdownOptionForms(source.first, readSource(source.first));
			forms.insert(forms.end(), more.begin(), more.end());
		}
	}
	ASSERT_GE(forms.size(), 8u) << "the README's option table was not found";
	// Values for the table's placeholders; FILE starts as a touch script (a developer script for
	// --dev-script), so it serves every kind, files the game writes too.
	const std::map<std::string, std::string> values = {{"N", "2"}, {"WxH", "480x320"}, {"S", "2"}, {"FILE", "option-file"},
		{"URL", "http://127.0.0.1:9"}, {"MODE", "menu"}};
	for (const SDocumentedCommand& form : forms)
	{
		SCOPED_TRACE(form.where + ": " + form.text);
		TempDir dir;
		const bool devScript = form.text.rfind("--dev-script", 0) == 0;
		ASSERT_TRUE(dir.write("option-file", devScript ? "1 play\n2 camera 0 0 100 0 100 100 5\n"
													   : "1 began 1 10 10\n2 ended 1 10 10\n"));
		std::vector<std::string> words;
		std::string redirect;
		ASSERT_TRUE(splitCommand(form.text, words, redirect) && redirect.empty()) << form.text;
		std::vector<std::string> args = {"--frames", "3"};
		for (const std::string& word : words)
		{
			const auto value = values.find(word);
			args.push_back(word == "DIR" ? dir.path() : value != values.end() ? value->second : word);
		}
		GameExample(dir, args).Run(form.where);
	}
}
