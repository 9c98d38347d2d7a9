// swfplay over movies that once ended it or left memory behind: loads from a folder or a pipe,
// focus moved to clips and text fields, nested clips unloaded with their parents, and clip mouse
// handlers beside a loaded movie. Each run exits 0 with its traces, one log line per refused load
// and nothing from the sanitizers or the player's exit report.
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "ShutdownMovies.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"

namespace swfplay_ends
{

using namespace vecta_test;

// Copies the movie byte for byte; the iterator pair keeps zero bytes, which a C string would cut
// at.
std::string asText(const SwfWriter& w)
{
	const SwfWriter::Bytes bytes = w.bytes();
	return std::string(bytes.begin(), bytes.end());
}

// Puts a newline after every text, the last included, so the result can be compared with a run's
// whole output; no texts give an empty string.
std::string lines(const std::vector<std::string>& texts)
{
	std::string out;
	for (const std::string& t : texts)
		out += t + "\n";
	return out;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int count(const std::string& text, const std::string& what)
{
	int n = 0;
	for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
		++n;
	return n;
}

// Looks through both streams for every mark and does not stop at the first failure, so one run
// shows all the marks it left.
void expectNoReport(const SProgramRun& run, const char* name)
{
	for (const char* mark : {"Sanitizer", "runtime error", "m_ref_count", "terminate called", "memory leaks"})
	{
		EXPECT_EQ(run.err.find(mark), std::string::npos) << name << ": " << mark << "\n" << run.err;
		EXPECT_EQ(run.out.find(mark), std::string::npos) << name << ": " << mark << "\n" << run.out;
	}
}

struct SEndCase
{
	const char* name;
	SwfWriter movie;
	std::string out;
};


TEST(SwfPlayEndsCleanly, AFolderOrAPipeNamedByALoadIsAnErrorEvent)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("movie.swf", asText(loadNonFileMovie("folder.swf", "pipe.swf"))));
	ASSERT_EQ(::mkdir(dir.file("folder.swf").c_str(), 0755), 0);
	// Nothing opens the pipe for writing, so a plain blocking open for reading would wait forever
	// instead of failing.
	ASSERT_EQ(::mkfifo(dir.file("pipe.swf").c_str(), 0644), 0);
	const SProgramRun run = runProgram(SWFPLAY_PATH, {"movie.swf"}, dir.path(), {}, 60);
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	// The listener runs inside loadClip, so its line precedes the traced answer. The later
	// loadMovie adds no line, and "after" shows that the script went on.
	EXPECT_EQ(run.out, lines({"onLoadError:URLNotFound", "false", "onLoadError:URLNotFound", "false", "after"}));
	EXPECT_EQ(count(run.err, "failed to open 'folder.swf'"), 2) << run.err; // loadClip and loadMovie
	// Once only, as the pipe is the second path and loadMovie gets just the first.
	EXPECT_EQ(count(run.err, "failed to open 'pipe.swf'"), 1) << run.err;
	expectNoReport(run, "loads");
}

TEST(SwfPlayEndsCleanly, FocusNestedUnloadsAndMouseHandlersEndWithNothingLeft)
{
	// A nested clip's first "unload" is the script's own call before "placed"; the second comes
	// from its exit. At shutdown the handler is not expected to run, so that case has one.
	const std::vector<SEndCase> cases = {
		{"focus on a clip", focusMovie(EFocus::CLIP), lines({"box.inner in", "true"})},
		{"focus on a text field", focusMovie(EFocus::FIELD), lines({"box.field in", "true"})},
		{"a focused clip removed", focusMovie(EFocus::CLIP_REMOVED), lines({"box.inner in", "true", "box.inner out"})},
		{"a focused field whose clip is removed", focusMovie(EFocus::FIELD_IN_REMOVED_CLIP),
			lines({"box.field in", "true", "box.inner out", "box.field out"})},
		{"a nested clip removed by a tag", nestedClipMovie(ENestedExit::REMOVE_TAG), lines({"unload", "placed", "unload", "gone"})},
		{"a nested clip unloaded", nestedClipMovie(ENestedExit::UNLOAD_MOVIE), lines({"unload", "placed", "unload", "gone"})},
		{"a nested clip removed by script", nestedClipMovie(ENestedExit::REMOVE_MOVIE_CLIP), lines({"unload", "placed", "unload", "gone"})},
		{"a nested clip at the end", nestedClipMovie(ENestedExit::SHUTDOWN), lines({"unload", "placed", "gone"})},
		{"mouse handlers beside a loaded movie", mouseHandlersMovie(), lines({"ready"})},
	};
	for (const SEndCase& c : cases)
	{
		// A fresh folder per case, since all cases use the same file names.
		TempDir dir;
		ASSERT_TRUE(dir.write("movie.swf", asText(c.movie)));
		ASSERT_TRUE(dir.write("loaded.swf", asText(loadedMovie())));
		const SProgramRun run = runProgram(SWFPLAY_PATH, {"movie.swf", "--frames", "30"}, dir.path(), {}, 120);
		EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.describe();
		// The match is exact, which works because each script stops its root: a looping movie
		// would trace its lines again.
		EXPECT_EQ(run.out, c.out) << c.name;
		expectNoReport(run, c.name);
	}
}

} // namespace swfplay_ends
