// NetConnection, NetStream, TextFormat and Sound in writer-made movies, their traces compared
// with the lines written here and Sound's calls with those a capturing sound handler records.
#include "../CapturingSoundHandler.h"
#include "../interp/ScriptTestSupport.h"

using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

//! name = new className(args...).
SwfActions& newMediaObject(SwfActions& a, const std::string& name, const std::string& className, const std::vector<SwfPush>& args)
{
	// The name goes on the stack first, so it is still there for SetVariable once NewObject has
	// taken its class, count and arguments. The arguments go on in reverse, which leaves the first
	// one nearest the top: {"Sans", 12} is pushed as 12, "Sans", 2, "TextFormat".
	a.push({name});
	for (auto it = args.rbegin(); it != args.rend(); ++it)
		a.push({*it});
	return a.push({static_cast<int>(args.size()), className}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
}

struct MediaFixture : ScriptFixture
{
	Lines runOnce(SwfActions script)
	{
		// Lines of an earlier run are dropped first, and the Stop is added to this function's own
		// copy, so the caller's script stays as it was.
		traces().clear();
		script.op(SwfOp::Stop);
		return run(script);
	}
};

//! for (k in object) trace(k) would list the members; here their count is traced through the
//! enumeration: each name pushed and counted.
SwfActions& traceMemberCount(SwfActions& a, const std::string& object)
{
	a.push({"count", 0}).op(SwfOp::SetVariable);
	a.getVariable(object).op(SwfOp::Enumerate2);
	// The name is duplicated because Equals2 consumes what it compares. The null that ends the
	// enumeration leaves the loop. Labels carry the object's name, so one script can count several
	// objects.
	a.label("loop_" + object).op(SwfOp::PushDuplicate).push({SwfPush::null()}).op(SwfOp::Equals2);
	a.branchIf("done_" + object);
	// The counted name is dropped, then "count" is pushed below the value, in the order
	// SetVariable expects.
	a.op(SwfOp::Pop).push({"count"}).getVariable("count").op(SwfOp::Increment).op(SwfOp::SetVariable);
	a.jump("loop_" + object);
	a.label("done_" + object).op(SwfOp::Pop);
	return a.getVariable("count").op(SwfOp::Trace);
}

} // namespace

// A single null argument connects. A string, no argument and two nulls each give false.
TEST_F(MediaFixture, NetConnectionConnectsOnlyToNullAndNetStreamMakesNothing)
{
	SwfActions a;
	newMediaObject(a, "nc", "NetConnection", {});
	a.callMethod("nc", "connect", {SwfPush::null()}).op(SwfOp::Trace);
	a.callMethod("nc", "connect", {"rtmp"}).op(SwfOp::Trace);
	a.callMethod("nc", "connect").op(SwfOp::Trace);
	a.callMethod("nc", "connect", {SwfPush::null(), SwfPush::null()}).op(SwfOp::Trace);
	a.callFunction("NetStream").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"true", "false", "false", "false", "undefined"}));
	EXPECT_TRUE(Log.contains("video requires FFMPEG library\n"));
}

TEST_F(MediaFixture, TextFormatNamesItsArgumentsAndNothingElse)
{
	SwfActions a;
	newMediaObject(a, "tf", "TextFormat", {"Sans", 12});
	a.getVariable("tf.font").op(SwfOp::Trace).getVariable("tf.size").op(SwfOp::Trace);
	traceMemberCount(a, "tf");
	// The values 0 to 13 are their own positions, so each member shows which argument it came
	// from: leading is 12, leftMargin is 9. Fourteen arguments give 13 members, so the last one
	// names nothing.
	std::vector<SwfPush> fourteen;
	for (int i = 0; i < 14; ++i)
		fourteen.push_back(i);
	newMediaObject(a, "all", "TextFormat", fourteen);
	a.getVariable("all.leading").op(SwfOp::Trace).getVariable("all.leftMargin").op(SwfOp::Trace);
	traceMemberCount(a, "all");
	newMediaObject(a, "mixed", "TextFormat", {SwfPush::null(), SwfPush::undefined(), true, 1.5, "x"});
	// The fifth argument, "x", arrives as italic unconverted, although null and undefined stand
	// before it.
	a.getVariable("mixed.italic").op(SwfOp::Trace);
	EXPECT_EQ(runOnce(a), (Lines{"Sans", "12", "2", "12", "9", "13", "x"}));
}

TEST_F(MediaFixture, SoundTalksToTheHandlerOnlyWithinItsBounds)
{
	SwfActions a;
	newMediaObject(a, "s", "Sound", {});
	// Of these volumes 50 alone reaches the handler; 101 and -1 lie just outside the range.
	for (int volume : {101, -1, 50})
		a.callMethod("s", "setVolume", {volume}).op(SwfOp::Pop);
	a.callMethod("s", "setVolume").op(SwfOp::Pop);
	a.callMethod("s", "start", {0, 3}).op(SwfOp::Pop);
	a.callMethod("s", "stop").op(SwfOp::Pop);
	a.getVariable("s.position").op(SwfOp::Trace);
	a.callMethod("s", "loadSound", {"../secret.mp3", false}).op(SwfOp::Pop);
	a.callMethod("s", "loadSound", {"music.mp3", false}).op(SwfOp::Pop);
	a.callMethod("s", "attachSound", {"noSuchExport"}).op(SwfOp::Pop);
	{
		// The block ends the handler's life before the quiet run below, which needs to find none.
		vecta_test::CapturingSoundHandler handler;
		EXPECT_EQ(runOnce(a), Lines{"-1"});
		// The comparison is exact, so it also shows that the refused volumes, the refused path and
		// the unknown export made no call.
		EXPECT_EQ(handler.Lines, (std::vector<std::string>{"set_sound_volume -1 50", "start_playback -1 loops 3",
									 "stop_playback -1", "load_sound_file music.mp3"}));
		EXPECT_TRUE(Log.contains("set volume of sound needs one argument\n"));
		EXPECT_TRUE(Log.contains("loadSound refuses '../secret.mp3'"));
	}
	// Without a handler nothing is called and setVolume(50) logs nothing.
	vecta_test::VectaLog::lines().clear();
	SwfActions quiet;
	newMediaObject(quiet, "s", "Sound", {});
	quiet.callMethod("s", "setVolume", {50}).op(SwfOp::Pop);
	quiet.getVariable("s.position").op(SwfOp::Trace);
	// The position reads -1 with a handler and undefined without one.
	EXPECT_EQ(runOnce(quiet), Lines{"undefined"});
	EXPECT_EQ(Log.text(), "");
}
