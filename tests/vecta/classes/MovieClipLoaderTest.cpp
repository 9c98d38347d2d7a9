// MovieClipLoader: a writer-made movie loads a second one into its clip and traces what its
// listener hears; missing files with both kinds of opener, bad arguments and getProgress.
#include "../interp/ScriptTestSupport.h"

using vecta::as_value;
using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

//! l = {}; l.<event> = function (args) { trace('<event>' + ':' + each argument); } for each event,
//! then mcl = new MovieClipLoader() and trace(mcl.addListener(l)).
SwfActions loaderWithListener()
{
	// The listener's functions take three parameters, more than some events pass, so an argument
	// that was not given shows up as "undefined" in the traced line.
	SwfActions a;
	a.push({"l", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	for (const char* event : {"onLoadStart", "onLoadInit", "onLoadProgress", "onLoadComplete", "onLoadError"})
	{
		// Each function needs its own end label, since the five bodies lie in one script.
		const std::string end = std::string("end_") + event;
		// Object and member name are pushed ahead of the function. The SetMember after the end
		// label is outside the body and finds object, name and function on the stack.
		a.getVariable("l").push({event}).defineFunction("", {"a", "b", "c"}, end);
		a.push({event});
		for (const char* p : {"a", "b", "c"})
			a.push({":"}).op(SwfOp::Add2).getVariable(p).op(SwfOp::Add2);
		a.op(SwfOp::Trace);
		a.label(end).op(SwfOp::SetMember);
	}
	a.push({"mcl", 0, "MovieClipLoader"}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
	// The call is built by hand because the listener must be passed as an object read from a
	// variable, not as a pushed literal.
	a.getVariable("l");
	a.push({1}).getVariable("mcl").push({"addListener"}).op(SwfOp::CallMethod).op(SwfOp::Trace);
	return a;
}

//! trace(mcl.loadClip(url, clip)).
SwfActions& loadClip(SwfActions& a, const std::string& url)
{
	// Arguments go on in reverse: the clip, then the url, then their count of 2, followed by the
	// object and the method name.
	a.getVariable("clip").push({url, 2}).getVariable("mcl").push({"loadClip"});
	return a.op(SwfOp::CallMethod).op(SwfOp::Trace);
}

SwfWriter secondMovie()
{
	// The shape is defined but not placed; the tests need a readable movie and its length in
	// bytes.
	SwfWriter w;
	w.defineShape(1, 0, 200, 0, 200);
	w.showFrame();
	w.end();
	return w;
}

struct LoaderFixture : ScriptFixture
{
	Lines frame(vecta::root* r)
	{
		// Clearing first means that each call returns the lines of its own step alone.
		traces().clear();
		frames(r);
		return traces();
	}
};

} // namespace

TEST_F(LoaderFixture, ALoadedMovieReplacesTheClipAndTheListenerHearsEachStep)
{
	const std::vector<std::uint8_t> second = secondMovie().bytes();
	Files.add("menu2.swf", second);
	SwfActions a = loaderWithListener();
	loadClip(a, "menu2.swf");
	a.op(SwfOp::Stop);
	vecta::root* r = play(vecta_test::scriptMovie(a));
	ASSERT_NE(r, nullptr);
	// The first "true" is addListener's. onLoadStart is heard inside loadClip, hence before the
	// "true" that loadClip returns.
	EXPECT_EQ(frame(r), (Lines{"true", "onLoadStart:undefined:undefined:undefined", "true"}));
	// The clip's character is noted between the two steps, while the old one is still in place, so
	// that the next step can be shown to have put another character there under the same name.
	vecta::character* before = nullptr;
	as_value clip;
	ASSERT_TRUE(movieOf(r)->get_member("clip", &clip));
	before = static_cast<vecta::character*>(clip.to_object());

	// Loaded and total bytes are both the length of the whole file.
	const std::string n = std::to_string(second.size());
	EXPECT_EQ(frame(r), (Lines{"onLoadInit:null:undefined:undefined", "onLoadProgress:null:" + n + ":" + n,
							"onLoadComplete:null:" + n + ":" + n}));
	vecta::character* after = movieOf(r)->get_display_list().get_character(0);
	ASSERT_NE(after, nullptr);
	EXPECT_NE(after, before);
	EXPECT_EQ(after->get_name(), "clip");
	EXPECT_TRUE(frame(r).empty());
	EXPECT_EQ(r->get_frame_listeners().size(), 0); // the idle loader has left
}

TEST_F(LoaderFixture, AMissingFileIsAnErrorWithEitherOpener)
{
	SwfActions a = loaderWithListener();
	loadClip(a, "missing.swf");
	loadClip(a, "../outside.swf");
	// With the clip as its sole argument loadClip returns false and the listener hears nothing, so
	// this call adds one line where the two before it add two.
	a.getVariable("clip").push({1}).getVariable("mcl").push({"loadClip"}).op(SwfOp::CallMethod).op(SwfOp::Trace);
	a.op(SwfOp::Stop);
	const Lines expected = {"true", "onLoadError:undefined:URLNotFound:undefined", "false",
		"onLoadError:undefined:URLNotFound:undefined", "false", "false"};
	vecta::root* r = play(vecta_test::scriptMovie(a));
	EXPECT_EQ(frame(r), expected);
	EXPECT_TRUE(Log.contains("loadClip refuses '../outside.swf'"));

	Movies.clear();
	traces().clear();
	// The second half repeats the script with an opener that treats missing files differently, and
	// expects the same six lines. The main movie must be stored here too, because it is now loaded
	// through the player.
	vecta_test::MemoryFileSystem gameFiles(vecta_test::MemoryFileSystem::MISSING_IS_EMPTY);
	gameFiles.add("main.swf", vecta_test::scriptMovie(a).bytes());
	vecta::smart_ptr<vecta::root> game = Player->load_file("main.swf");
	ASSERT_TRUE(game);
	frames(game.get_ptr());
	EXPECT_EQ(traces(), expected);
}

TEST_F(LoaderFixture, GetProgressAnswersForSpritesAndUnloadClipEmptiesTheClip)
{
	SwfActions a;
	a.push({"mcl", 0, "MovieClipLoader"}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
	// "p" waits at the bottom of the stack as the name for the SetVariable that follows the call.
	a.push({"p"}).getVariable("clip").push({1}).getVariable("mcl").push({"getProgress"}).op(SwfOp::CallMethod);
	a.op(SwfOp::SetVariable);
	a.getVariable("p.bytesLoaded").op(SwfOp::Trace).getVariable("p.bytesTotal").op(SwfOp::Trace);
	a.callMethod("mcl", "getProgress", {5}).op(SwfOp::Trace);
	a.callMethod("mcl", "addListener").op(SwfOp::Trace);
	a.callMethod("mcl", "removeListener", {SwfPush::null()}).op(SwfOp::Trace);
	a.callMethod("mcl", "unloadClip").op(SwfOp::Trace);
	a.callMethod("mcl", "unloadClip", {"clip"}).op(SwfOp::Trace);
	a.op(SwfOp::Stop);
	vecta::root* r = play(vecta_test::scriptMovie(a));
	const Lines lines = frame(r);
	// Two byte counts and five call results; the check stops the test before the indexing below
	// could run past the end.
	ASSERT_EQ(lines.size(), 7u);
	EXPECT_EQ(lines[0], lines[1]); // the clip's movie is read whole
	// Two undefined values would also be equal, so the line above is not enough by itself.
	EXPECT_NE(lines[0], "undefined");
	EXPECT_EQ((Lines{lines.begin() + 2, lines.end()}), (Lines{"null", "false", "true", "false", "true"}));
	// The last call named its clip by the string "clip", and that was enough to take it off the
	// display list.
	EXPECT_EQ(movieOf(r)->get_display_list().size(), 0);
}

TEST_F(LoaderFixture, ALoadWhoseClipHasDiedMakesNothing)
{
	Files.add("menu2.swf", secondMovie().bytes());
	SwfActions a = loaderWithListener();
	loadClip(a, "menu2.swf");
	// The clip is removed in the same script that asked for the load, so the load is still pending
	// when its target goes.
	a.callMethod("clip", "removeMovieClip").op(SwfOp::Pop);
	a.op(SwfOp::Stop);
	vecta::root* r = play(vecta_test::scriptMovie(a));
	frame(r);
	// Marking comes before clearing; both run between the two steps so that the dead clip is
	// collected before the load is finished.
	Player->set_as_garbage();
	Player->clear_garbage();
	const Lines next = frame(r);
	ASSERT_FALSE(next.empty());
	// The listener still hears onLoadInit, but no new character appears in the list.
	EXPECT_EQ(next[0], "onLoadInit:null:undefined:undefined");
	EXPECT_EQ(movieOf(r)->get_display_list().size(), 0);
}
