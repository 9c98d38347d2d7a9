// The MovieClip methods, called by scripts on the clip "clip" of the clip-methods movie.
#include <cmath>

#include "ScriptTestSupport.h"
#include "vecta/canvas.h"

using vecta::sprite_instance;

namespace
{

using Lines = std::vector<std::string>;

// Each runOnClip() plays a new clip-methods movie with the given script, so Root, Movie and Clip
// are replaced and pointers from an earlier run must not be kept. The traces are not cleared
// between runs: a test that runs twice clears them itself. Scripts report through traces, and what
// a test needs beyond them, such as the play state or the canvas, is read from Clip afterwards.
struct ClipMethodFixture : vecta_test::ScriptFixture
{
	//! Plays the clip-methods movie with script in its frame; the traces of that frame.
	Lines runOnClip(const SwfActions& script)
	{
		Root = play(vecta_test::clipMethodsMovie(script));
		Movie = movieOf(Root);
		// Looked up before the script runs and cast only after the sprite check; a missing clip
		// leaves Clip null, so tests assert on it before use.
		vecta::character* clip = Movie ? Movie->get_display_list().get_character_by_name("clip") : nullptr;
		Clip = clip && clip->is(vecta::AS_SPRITE) ? static_cast<sprite_instance*>(clip) : nullptr;
		frames(Root);
		return traces();
	}
	//! trace(variable.member)
	static SwfActions& traceMember(SwfActions& a, const std::string& variable, const std::string& member)
	{
		return a.getVariable(variable).push({member}).op(SwfOp::GetMember).op(SwfOp::Trace);
	}
	vecta::canvas* canvasOf(sprite_instance* clip)
	{
		vecta::character_def* def = clip->get_canvas();
		return def ? static_cast<vecta::canvas*>(def) : nullptr;
	}

	vecta::root* Root = nullptr;
	sprite_instance* Movie = nullptr;
	sprite_instance* Clip = nullptr;
};

} // namespace

TEST_F(ClipMethodFixture, GotoTakesFrameNumbersFromOneAndLabelsInAnyCase)
{
	SwfActions a;
	a.callMethod("clip", "gotoAndPlay", {5}).op(SwfOp::Pop);
	traceMember(a, "clip", "_currentframe");
	// Back to frame 1, so that the next call has to move: from frame 5 the string would pass
	// without being understood.
	a.callMethod("clip", "gotoAndStop", {1}).op(SwfOp::Pop);
	a.callMethod("clip", "gotoAndPlay", {"5"}).op(SwfOp::Pop);
	traceMember(a, "clip", "_currentframe");
	a.callMethod("clip", "gotoAndPlay", {"INTRO"}).op(SwfOp::Pop);
	traceMember(a, "clip", "_currentframe");
	// Set playing again on frame 6, the last, so that the STOP checked at the end can only come
	// from nextFrame.
	a.callMethod("clip", "gotoAndStop", {6}).op(SwfOp::Pop).callMethod("clip", "play").op(SwfOp::Pop);
	a.callMethod("clip", "nextFrame").op(SwfOp::Pop);
	traceMember(a, "clip", "_currentframe");
	EXPECT_EQ(runOnClip(a), (Lines{"5", "5", "3", "6"}));
	ASSERT_NE(Clip, nullptr);
	EXPECT_EQ(Clip->get_play_state(), vecta::character::STOP); // nextFrame on the last frame only stops
}

TEST_F(ClipMethodFixture, AGotoToTheCurrentFrameStopsAndAGotoOfNothingDoesNothing)
{
	// The clip is already on frame 1, so even gotoAndPlay leaves it stopped.
	runOnClip(SwfActions().callMethod("clip", "gotoAndPlay", {1}).op(SwfOp::Pop));
	ASSERT_NE(Clip, nullptr);
	EXPECT_EQ(Clip->get_play_state(), vecta::character::STOP);

	traces().clear();
	SwfActions nothing;
	nothing.callMethod("clip", "gotoAndStop", {NAN}).op(SwfOp::Pop);
	nothing.callMethod("clip", "gotoAndStop", {SwfPush::undefined()}).op(SwfOp::Pop);
	nothing.callMethod("clip", "gotoAndStop").op(SwfOp::Pop);
	runOnClip(nothing);
	EXPECT_EQ(Clip->get_play_state(), vecta::character::PLAY);
	EXPECT_EQ(Clip->get_current_frame(), 0);
	EXPECT_TRUE(Log.contains("error: sprite_goto_and_stop needs one arg\n"));
}

TEST_F(ClipMethodFixture, DepthsAreScriptDepthsAndSwapDepthsMovesOrSwapsClips)
{
	SwfActions a;
	a.push({"e"}).callMethod("_root", "createEmptyMovieClip", {"e", 10}).op(SwfOp::SetVariable);
	// Gives 0 for a clip with no children; with children at 0 and 7 the second call gives 8, one
	// above the highest.
	a.callMethod("e", "getNextHighestDepth").op(SwfOp::Trace);
	a.callMethod("e", "createEmptyMovieClip", {"a", 0}).op(SwfOp::Pop);
	a.callMethod("e", "createEmptyMovieClip", {"b", 7}).op(SwfOp::Pop);
	a.callMethod("e", "getNextHighestDepth").op(SwfOp::Trace);
	a.callMethod("clip", "swapDepths", {3}).op(SwfOp::Pop);
	a.callMethod("clip", "getDepth").op(SwfOp::Trace);
	a.callMethod("_root", "createTextField", {"t", 5, 0, 0, 10, 10}).op(SwfOp::Pop);
	// Depth 5 holds a text field, not a clip, so nothing moves. The next swap proves it: e, at 10,
	// ends up at 3, where clip still was.
	a.callMethod("clip", "swapDepths", {5}).op(SwfOp::Pop);
	a.callMethod("clip", "swapDepths", {10}).op(SwfOp::Pop);
	a.callMethod("clip", "getDepth").op(SwfOp::Trace);
	a.callMethod("e", "getDepth").op(SwfOp::Trace);
	a.callMethod("_root", "getInstanceAtDepth", {10}).push({"_name"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	EXPECT_EQ(runOnClip(a), (Lines{"0", "8", "3", "10", "3", "clip"}));
	EXPECT_TRUE(Log.contains("It is impossible to swap NULL character\n"));
}

TEST_F(ClipMethodFixture, ClipsAreMadeByExportNameOrAsCopiesWithTheirInitObjects)
{
	SwfActions a;
	a.callMethod("clip", "attachMovie", {"nothing", "x", 20}).op(SwfOp::TypeOf).op(SwfOp::Trace);
	// Kept in a register so the next call can pass the object as an argument; the Pop drops the
	// value left on the stack.
	a.push({"v", 7, 1}).op(SwfOp::InitObject).storeRegister(1).op(SwfOp::Pop);
	a.callMethod("_root", "attachMovie", {"lib", "attached", 21, SwfPush::reg(1)}).op(SwfOp::Pop);
	traceMember(a, "attached", "v");
	a.push({"w", "copied", 1}).op(SwfOp::InitObject).storeRegister(2).op(SwfOp::Pop);
	// Called on clip, yet the copy is then found by name from the root: it is made beside the
	// original, not inside it.
	a.callMethod("clip", "duplicateMovieClip", {"dup", 30, SwfPush::reg(2)}).op(SwfOp::Pop);
	traceMember(a, "dup", "w");
	// One argument short of the six needed, so no field is made and the call gives null.
	a.callMethod("clip", "createTextField", {"t", 5, 0, 0, 10}).op(SwfOp::TypeOf).op(SwfOp::Trace);
	a.callMethod("clip", "createEmptyMovieClip", {"far", 60000}).op(SwfOp::TypeOf).op(SwfOp::Trace);
	a.push({0, "MovieClip"}).op(SwfOp::NewObject).op(SwfOp::TypeOf).op(SwfOp::Trace);
	EXPECT_EQ(runOnClip(a), (Lines{"null", "7", "copied", "null", "null", "movieclip"}));
	EXPECT_TRUE(Log.contains("createTextField: the number of arguments must be 6\n"));
	EXPECT_TRUE(Log.contains("error: createEmptyMovieClip: depth 60000 is outside the script depths"));
}

TEST_F(ClipMethodFixture, TheDrawingApiFillsTheCanvasWithItsColoursAndLineWidths)
{
	SwfActions a;
	// Alpha is a percentage: 50 becomes 127 of 255 (127.5 cut down), and 200 and -1 are clamped to
	// 255 and 0.
	a.callMethod("clip", "beginFill", {0xFF0000, 50}).op(SwfOp::Pop);
	a.callMethod("clip", "beginFill", {0x00FF00, 200}).op(SwfOp::Pop);
	a.callMethod("clip", "beginFill", {0x0000FF, -1}).op(SwfOp::Pop);
	a.callMethod("clip", "lineStyle", {300}).op(SwfOp::Pop);
	// Pixels become twips, 20 to a pixel: (1, 2) is stored as (20, 40).
	a.callMethod("clip", "moveTo", {1, 2}).op(SwfOp::Pop);
	a.callMethod("clip", "lineTo", {3, 4}).op(SwfOp::Pop);
	a.callMethod("clip", "lineStyle").op(SwfOp::Pop);
	a.callMethod("clip", "curveTo", {5, 6, 7, 8}).op(SwfOp::Pop);
	a.callMethod("clip", "endFill").op(SwfOp::Pop);
	runOnClip(a);
	ASSERT_NE(Clip, nullptr);
	vecta::canvas* c = canvasOf(Clip);
	ASSERT_NE(c, nullptr);
	ASSERT_EQ(c->m_fill_styles.size(), 3);
	EXPECT_EQ(c->m_fill_styles[0].m_color, vecta::rgba(255, 0, 0, 127));
	EXPECT_EQ(c->m_fill_styles[1].m_color, vecta::rgba(0, 255, 0, 255));
	EXPECT_EQ(c->m_fill_styles[2].m_color, vecta::rgba(0, 0, 255, 0));
	ASSERT_EQ(c->m_line_styles.size(), 1);
	EXPECT_EQ(c->m_line_styles[0].m_width, 5100); // clamped to 255 pixels
	// The line of (1, 2) to (3, 4) pixels has the line style; the curve after lineStyle() none.
	const vecta::path* line = nullptr;
	const vecta::path* curve = nullptr;
	for (int i = 0; i < c->m_paths.size(); ++i)
		for (int j = 0; j < c->m_paths[i].m_edges.size(); ++j)
		{
			const vecta::edge& e = c->m_paths[i].m_edges[j];
			if (e.m_ax == 60 && e.m_ay == 80 && !line) // the curve's path closes back here too
				line = &c->m_paths[i];
			if (e.m_cx == 100 && e.m_ax == 140)
				curve = &c->m_paths[i];
		}
	ASSERT_NE(line, nullptr);
	ASSERT_NE(curve, nullptr);
	// Style numbers count from 1, with 0 for none, so 1 means m_line_styles[0].
	EXPECT_EQ(line->m_line, 1);
	EXPECT_EQ(line->m_ax, 20);
	EXPECT_EQ(curve->m_line, 0);
	EXPECT_EQ(c->m_current_path, -1);
	EXPECT_EQ(c->m_current_fill, 0);

	traces().clear();
	// The lineTo comes first so that clear has a drawing to remove.
	runOnClip(SwfActions().callMethod("clip", "lineTo", {3, 4}).op(SwfOp::Pop).callMethod("clip", "clear").op(SwfOp::Pop));
	EXPECT_FALSE(Clip->has_canvas());
}

TEST_F(ClipMethodFixture, HitTestsBoundsAndPointsAreInPixels)
{
	SwfActions a;
	// localToGlobal below turns (1, 2) into (101, 52), so the clip's origin is at (100, 50); 20
	// pixels wide and high, it has (110, 60) at its centre.
	a.callMethod("clip", "hitTest", {110, 60}).op(SwfOp::Trace);
	// A string coordinate is not converted to a number, so the same point now answers false.
	a.callMethod("clip", "hitTest", {"110", 60}).op(SwfOp::Trace);
	a.callMethod("clip", "hitTest", {"clip"}).op(SwfOp::Trace);
	a.callMethod("clip", "hitTest").op(SwfOp::Trace);
	a.push({"b"}).callMethod("clip", "getBounds").op(SwfOp::SetVariable);
	for (const char* side : {"xMin", "yMin", "xMax", "yMax"})
		traceMember(a, "b", side);
	a.push({"p", "x", 1, "y", 2, 2}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.callMethod("clip", "localToGlobal", {SwfPush::undefined()}).op(SwfOp::Pop);
	// The register holds the same object as p, not a copy, so the method's in-place change shows
	// in p.
	a.push({"p"}).op(SwfOp::GetVariable).storeRegister(1).op(SwfOp::Pop);
	a.callMethod("clip", "localToGlobal", {SwfPush::reg(1)}).op(SwfOp::Pop);
	traceMember(a, "p", "x");
	traceMember(a, "p", "y");
	// Without x and y there is nothing to convert, and both come back as NaN.
	a.push({"q", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	a.push({"q"}).op(SwfOp::GetVariable).storeRegister(1).op(SwfOp::Pop);
	a.callMethod("clip", "globalToLocal", {SwfPush::reg(1)}).op(SwfOp::Pop);
	traceMember(a, "q", "x");
	traceMember(a, "q", "y");
	EXPECT_EQ(runOnClip(a), (Lines{"true", "false", "true", "false", "0", "0", "20", "20", "101", "52", "NaN", "NaN"}));
	EXPECT_TRUE(Log.contains("hitTest() wrong parameters\n"));
}
