// The headless movie player run as a program on writer-made movies in a temporary folder: what
// it prints on each stream and how it exits.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptMovies.h"
#include "fixtures/GameProgram.h"
#include "fixtures/SwfWriter.h"
#include "fixtures/TempDir.h"

namespace
{

using vecta_test::scriptMovie;

// The range constructor keeps zero bytes, which SWF data contains; building from a C string would
// stop at the first of them.
std::string asText(const SwfWriter::Bytes& bytes)
{
	return std::string(bytes.begin(), bytes.end());
}

// A movie of frames frames, each running the script.
SwfWriter everyFrame(const SwfActions& script, int frames)
{
	// The header's frame count must match the number of showFrame tags written below. The cast
	// narrows to 16 bits, so frames has to stay under 65536.
	SwfWriter w;
	w.setFrameCount(static_cast<std::uint16_t>(frames));
	for (int f = 0; f < frames; ++f)
	{
		w.doAction(script);
		w.showFrame();
	}
	w.end();
	return w;
}

SwfActions traceViewport()
{
	// Each member gives one trace, so the printed order follows this list: xMin, yMin, xMax, yMax.
	SwfActions a;
	for (const char* member : {"xMin", "yMin", "xMax", "yMax"})
		a.getVariable("Viewport").push({member}).op(SwfOp::GetMember).op(SwfOp::Trace);
	return a;
}

SwfActions recursesForever()
{
	// The body of f runs up to the label "body" and calls f twice; the call after the label starts
	// it. The second call matters: a player that only cut off the deepest call would return to a
	// caller that descends again, and the work would double with each level.
	SwfActions a;
	a.defineFunction("f", {}, "body")
		.callFunction("f")
		.op(SwfOp::Pop)
		.callFunction("f")
		.op(SwfOp::Pop)
		.label("body")
		.callFunction("f")
		.op(SwfOp::Pop);
	return a;
}

std::string lines(const std::vector<std::string>& texts)
{
	// Each text gets its own newline, the last one too, as a trace prints it. An empty list gives
	// an empty string.
	std::string out;
	for (const std::string& t : texts)
		out += t + "\n";
	return out;
}

int lineCount(const std::string& text)
{
	// Counts newline characters, so a last line without one is not counted.
	int n = 0;
	for (char c : text)
		n += c == '\n';
	return n;
}

struct SPlayCase
{
	const char* name;
	std::string movie; // the file's bytes; empty: no file is written
	// Passed after the movie's path.
	std::vector<std::string> args;
	std::string out;
	std::string err;     // exact, unless errLines is set
	// While negative, err is compared exactly; zero would demand an empty stderr.
	int errLines = -1;   // >= 0: stderr is that many lines of any text
	int exitCode = 0;
};

std::vector<SPlayCase> playCases()
{
	const std::string tall(600, 'w');
	SwfWriter viewport;
	// The rectangle is in twips, 20 to a pixel: 9600 by 6400 is 480 by 320 pixels. The row asks
	// for a 960 by 640 window and still expects 480 and 320 from the script.
	viewport.setFrameRect(0, 480 * 20, 0, 320 * 20);
	viewport.doAction(traceViewport());
	viewport.showFrame();
	viewport.end();
	SwfWriter::Bytes cut = scriptMovie(SwfActions().trace(std::string(200, 'c'))).bytes();
	// The 200-character string makes the script's tag long enough that dropping 120 bytes from the
	// end lands inside it, not between two tags.
	cut.resize(cut.size() - 120);

	SwfActions loop;
	// The trace stands before the label, so it prints once however often the jump repeats.
	loop.trace("before").label("again").jump("again");
	SwfActions command;
	// The part of the URL after "FSCommand:" is the command and the target is its argument, hence
	// "fscommand quit now".
	command.getUrl("FSCommand:quit", "now");
	SwfActions mixed;
	mixed.trace("hi").push({1, 3}).op(SwfOp::Divide).op(SwfOp::Trace).trace(SwfPush::undefined());
	// function f() { trace("tick"); } setInterval(f, 50); trace("a,b,c".split(",").join("-"));
	// trace(Math.max(2, 7)); stop();
	SwfActions builtins;
	builtins.defineFunction("f", {}, "endF").trace("tick").label("endF");
	// Arguments are pushed last first, then their count, then the function's name: 50, f, 2,
	// "setInterval". The Pop drops the returned timer id. With four frames there are three later
	// advances, 250 ms in all; that holds five periods of 50 ms, yet three ticks are expected, one
	// for each advance.
	builtins.push({50}).getVariable("f").push({2, "setInterval"}).op(SwfOp::CallFunction).op(SwfOp::Pop);
	// The "-" and its count 1 wait at the bottom of the stack for join. split takes the five
	// values above them apart from that pair: its name, the string, the count and ",", and leaves
	// the array just where join needs its object.
	builtins.push({"-", 1, ",", 1, "a,b,c", "split"}).op(SwfOp::CallMethod).push({"join"}).op(SwfOp::CallMethod).op(SwfOp::Trace);
	builtins.callMethod("Math", "max", {2, 7}).op(SwfOp::Trace).op(SwfOp::Stop);

	// A row with five values expects exact stderr and exit code 0. A sixth value counts stderr
	// lines instead, and a seventh sets the exit code. So a script that is stopped still ends with
	// 0, while a file that is refused ends with 1.
	return {
		{"traces a string, a third and undefined", asText(scriptMovie(mixed).bytes()), {}, "hi\n0.33333333333333\nundefined\n", ""},
		// The timer is made in frame 1 and fires on each later advance of a twelfth of a second.
		{"runs the built-ins", asText(scriptMovie(builtins).bytes()), {"--frames", "4"}, lines({"a-b-c", "7", "tick", "tick", "tick"}), ""},
		{"plays past the last frame from the first", asText(everyFrame(SwfActions().getVariable("_currentframe").op(SwfOp::Trace), 3).bytes()),
			{"--frames", "5"}, lines({"1", "2", "3", "1", "2"}), ""},
		{"prints a long trace whole", asText(scriptMovie(SwfActions().trace(tall)).bytes()), {}, tall + "\n", ""},
		{"sets the viewport", asText(viewport.bytes()), {"--width", "960", "--height", "640"}, lines({"0", "0", "480", "320"}), ""},
		{"sends FSCommands to stderr", asText(scriptMovie(command).bytes()), {}, "", "fscommand quit now\n"},
		{"stops an endless loop", asText(scriptMovie(loop).bytes()), {}, "before\n", "", 1},
		{"stops runaway recursion", asText(scriptMovie(recursesForever()).bytes()), {}, "", "", 1},
		{"refuses a missing file", "", {}, "", "", 1, 1},
		{"refuses a file that is not SWF", "this is plain text, not a movie\n", {}, "", "", 1, 1},
		{"refuses a movie cut inside a tag", asText(cut), {}, "", "", 1, 1},
	};
}

TEST(SwfPlay, PrintsTracesOnStdoutAndTheRestOnStderr)
{
	const std::string program = SWFPLAY_PATH;
	for (const SPlayCase& c : playCases())
	{
		// A new folder for each row, so the missing-file row can't pick up the movie of an earlier
		// one.
		TempDir dir;
		if (!c.movie.empty())
		{
			ASSERT_TRUE(dir.write("movie.swf", c.movie));
		}
		// The path is passed even when no file was written; that is how the missing-file row
		// works.
		std::vector<std::string> args = {dir.file("movie.swf")};
		args.insert(args.end(), c.args.begin(), c.args.end());
		const SProgramRun run = runProgram(program, args, dir.path(), {}, 120);
		EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.describe();
		EXPECT_EQ(run.out, c.out) << c.name;
		if (c.errLines >= 0)
		{
			EXPECT_EQ(lineCount(run.err), c.errLines) << c.name << "\n" << run.err;
		}
		else
		{
			EXPECT_EQ(run.err, c.err) << c.name;
		}
		if (c.exitCode == 1)
		{
			EXPECT_NE(run.err.find("movie.swf"), std::string::npos) << c.name << ": the line names the file";
		}
	}
}

TEST(SwfPlay, FindsTheFilesAMovieImportsOrLoadsBesideIt)
{
	// sub/lib.swf exports a clip whose frame traces; sub/movie.swf imports and places it, and
	// loads sub/child.swf into a clip by its own name. Only the movie's folder holds the two.
	TempDir dir;
	SwfWriter library;
	SwfWriter timeline;
	timeline.doAction(SwfActions().trace("from the library"));
	timeline.showFrame();
	timeline.end();
	// The sprite's timeline needs its own end tag before it is embedded here.
	library.defineSprite(5, 1, timeline);
	// Only the name "Shared" joins the two files: the clip is character 5 here and character 7 in
	// the importing movie.
	library.exportAssets({{5, "Shared"}});
	library.showFrame();
	library.end();
	SwfWriter child;
	child.doAction(SwfActions().trace("from the child"));
	child.showFrame();
	child.end();
	SwfWriter empty;
	empty.showFrame();
	empty.end();
	SwfWriter movie;
	movie.importAssets("lib.swf", {{7, "Shared"}});
	movie.defineSprite(8, 1, empty);
	SwfPlace place;
	place.depth = 1;
	place.characterId = 7;
	movie.placeObject2(place);
	SwfPlace holder;
	holder.depth = 2;
	holder.characterId = 8;
	// The script reaches the clip by this name; without it holder.loadMovie would find nothing.
	holder.name = "holder";
	movie.placeObject2(holder);
	movie.doAction(SwfActions().callMethod("holder", "loadMovie", {std::string("child.swf")}).op(SwfOp::Pop).op(SwfOp::Stop));
	movie.showFrame();
	movie.end();
	ASSERT_TRUE(dir.write("sub/lib.swf", asText(library.bytes())));
	ASSERT_TRUE(dir.write("sub/child.swf", asText(child.bytes())));
	ASSERT_TRUE(dir.write("sub/movie.swf", asText(movie.bytes())));
	// In the first and third runs the working directory is the one above, which holds neither
	// lib.swf nor child.swf, so they are found only if names are resolved against the movie's
	// folder. A null movie stands for the full path.
	const struct
	{
		const char* from;
		std::string folder;
		const char* movie;
	} runs[] = {{"above the movie", dir.path(), "sub/movie.swf"}, {"in the movie's folder", dir.file("sub"), "movie.swf"},
		{"anywhere, by full path", dir.path(), nullptr}};
	for (const auto& r : runs)
	{
		const std::string path = r.movie ? std::string(r.movie) : dir.file("sub/movie.swf");
		const SProgramRun run = runProgram(SWFPLAY_PATH, {path, "--frames", "2"}, r.folder, {}, 60);
		EXPECT_EQ(run.exitCode, 0) << r.from << "\n" << run.describe();
		// The traces come first; what the exit prints after them is not this test's matter.
		EXPECT_EQ(run.out.rfind("from the library\nfrom the child\n", 0), 0u) << r.from << "\n" << run.describe();
	}
}

TEST(SwfPlay, BadArgumentsPrintTheUsage)
{
	TempDir dir;
	// The script would print "never" if the movie ran, so the empty stdout below shows that the
	// arguments are checked first.
	ASSERT_TRUE(dir.write("movie.swf", asText(scriptMovie(SwfActions().trace("never")).bytes())));
	const std::string movie = dir.file("movie.swf");
	// In order: a value that is no number, a width without a height, no arguments, an option
	// without its value, and two movies.
	const std::vector<std::vector<std::string>> cases = {
		{movie, "--frames", "x"}, {movie, "--width", "960"}, {}, {movie, "--frames"}, {movie, movie}};
	for (const auto& args : cases)
	{
		const SProgramRun run = runProgram(SWFPLAY_PATH, args, dir.path(), {}, 60);
		// 2 tells wrong arguments from a refused movie, which exits with 1.
		EXPECT_EQ(run.exitCode, 2) << run.describe();
		EXPECT_EQ(run.out, "");
		// Searching backwards from position 0 can match only at the start, so this tests the
		// prefix.
		EXPECT_EQ(run.err.rfind("usage: swfplay", 0), 0u) << run.err;
		EXPECT_EQ(lineCount(run.err), 1);
	}
}

} // namespace
