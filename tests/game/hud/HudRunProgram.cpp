/*
 * Writes the scripts into a temporary folder, runs the game there as a child process, then gathers
 * its trace and saved frames into one SRunResult. A script that cannot be written or a nonzero
 * exit code returns early, so rows and frames are filled only after a clean exit.
 */
#include "game/hud/HudRunProgram.h"

#include <cstdlib>
#include <filesystem>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"

namespace hud_run
{

SRunResult runGame(bool window, const std::vector<SScriptFile>& scripts, std::vector<std::string> args,
				   const std::string& traceFile, const std::string& kept, const std::vector<SSavedFrame>& saved)
{
	SRunResult result;
	if (window && std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
	{
		result.skipped = true;
		return result;
	}
	TempDir dir;
	for (const SScriptFile& script : scripts)
		if (!dir.write(script.name, script.text))
		{
			result.failure = "cannot write " + script.name;
			return result;
		}
	// A frame "start" at tick 1040 adds --save-frame 1040 start.png, the name the file is read
	// back under below.
	for (const SSavedFrame& f : saved)
		args.insert(args.end(), {"--save-frame", std::to_string(f.tick), std::string(f.name) + ".png"});
	SProgramRun run;
	if (window)
	{
		// Must come before the program starts; an empty folder name means there is nowhere to
		// write.
		if (const std::string documents = namedDocumentsFolder(args, dir.path());
			!documents.empty() && !writeTutorialsOffPreferences(documents))
		{
			result.failure = "cannot write the preferences into " + documents;
			return result;
		}
		// The display's own libraries keep blocks to the end.
		std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + gameProgramPath() + "'";
		for (const std::string& arg : args)
			command.append(" '").append(arg).append("'");
		run = runProgram("/bin/sh", {"-c", command}, dir.path());
	}
	else
	{
		args.insert(args.begin(), "--headless");
		run = runGameProgram(args, dir.path());
	}
	if (run.exitCode != 0)
	{
		result.failure = run.describe();
		return result;
	}
	const std::string keptIn = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/" + kept;
	// With an error code the copies do not throw, so a failed copy leaves the run's result as it
	// is.
	std::error_code ignored;
	std::filesystem::copy_file(dir.file(traceFile), keptIn + ".csv", std::filesystem::copy_options::overwrite_existing,
							   ignored);
	for (const SSavedFrame& f : saved)
	{
		const std::string png = std::string(f.name) + ".png";
		std::filesystem::copy_file(dir.file(png), keptIn + "_" + png, std::filesystem::copy_options::overwrite_existing,
								   ignored);
		// The frame's entry is made even when loading fails, so loadFailures has to be checked
		// before its pixels are used.
		result.loadFailures[f.name] = result.frames[f.name].load(dir.file(png));
	}
	result.rows = trace_rows::readTrace(dir.file(traceFile));
	if (result.rows.empty())
		result.failure = "no trace rows\n" + run.describe();
	return result;
}

} // namespace hud_run
