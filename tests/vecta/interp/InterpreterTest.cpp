// The interpreter's loop and the actions that move the program: one writer-made movie or code
// block per group of cases, its traces and log compared with what the cases expect.
#include "ScriptTestSupport.h"
#include "vecta/as_s_function.h"
#include "vecta/do_action.h"

using vecta::as_value;
using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

// Runs scripts in two ways. A test either plays a movie with the script in its frame and reads the
// traces and log, or calls stage() for an idle movie and executes assembled blocks on that movie's
// environment. The second way gives access to what a script cannot show: the stack, the target,
// the registers and the buffer's bytes. stage() does not advance the movie, so a script passed to
// it waits for frames(Root).
struct InterpreterFixture : ScriptFixture
{
	//! The root movie of a played movie whose first frame is script (not yet run).
	vecta::sprite_instance* stage(const SwfActions& script = SwfActions())
	{
		Root = play(vecta_test::scriptMovie(script));
		return movieOf(Root);
	}
	vecta::root* Root = nullptr;
};

} // namespace

TEST_F(InterpreterFixture, EndAloneRunsNothingAndOnlyTheNormalEndPutsTheTargetBack)
{
	vecta::sprite_instance* movie = stage();
	ASSERT_NE(movie, nullptr);
	vecta::as_environment* env = movie->get_environment();
	// A value below the block's own work: the stack size of 1 afterwards shows that End took
	// nothing and left nothing.
	env->push(as_value("kept"));

	assemble(SwfActions().end()).execute(env);
	EXPECT_EQ(env->get_target(), movie);
	EXPECT_EQ(env->get_stack_size(), 1);

	assemble(SwfActions().setTarget("clip").end()).execute(env);
	EXPECT_EQ(env->get_target()->get_name(), "clip"); // End leaves the target as the code set it
	// Put back by hand, because a block returns to the target it was entered with; starting the
	// next one from clip would make its check meaningless.
	env->set_target(movie);
	assemble(SwfActions().setTarget("clip")).execute(env);
	EXPECT_EQ(env->get_target(), movie);
	EXPECT_TRUE(traces().empty());
}

TEST_F(InterpreterFixture, FsCommandsGoToTheHostAndOtherUrlsToTheLoader)
{
	// Four URLs: the first two carry the exact prefix, one in the action itself and one from the
	// stack, and become host commands. The lower-case ones must not, which the count of 2 below
	// proves.
	vecta::sprite_instance* movie = stage(SwfActions()
		.getUrl("FSCommand:quit", "now")
		.push({"FSCommand:show", "menu"}).getUrl2()
		.getUrl("fscommand:quit", "now")
		.getUrl("fscommand:quit.swf", "_level0"));
	frames(Root);
	ASSERT_EQ(commands().size(), 2u);
	EXPECT_EQ(commands()[0].movie, movie);
	EXPECT_EQ(commands()[0].command, "quit");
	EXPECT_EQ(commands()[0].args, "now");
	EXPECT_EQ(commands()[1].command, "show");
	EXPECT_EQ(commands()[1].args, "menu");
	// The prefix is exact: in lower case the URL is a file to load.
	EXPECT_EQ(Files.opens("fscommand:quit.swf"), 1);
}

TEST_F(InterpreterFixture, APushLiteralIsInternedOnceAndRewrittenForEveryLaterRun)
{
	// trace("literal"); function f() { trace("literal2"); } f(); f();
	SwfActions script;
	script.trace("literal");
	script.defineFunction("f", {}, "endF").trace("literal2").label("endF");
	script.callFunction("f").op(SwfOp::Pop).callFunction("f").op(SwfOp::Pop);
	vecta::sprite_instance* movie = stage();
	vecta::action_buffer buffer = assemble(script);
	// The traced literal starts with a Push: one byte of action code and two of length, so byte 3
	// is the first item's type. Type 0 is a string in the code; the run rewrites it to 10, a
	// dictionary reference.
	const int frameLiteral = 3; // Push header, then the type byte of the first item
	ASSERT_EQ(buffer.get_data()[frameLiteral], 0);

	buffer.execute(movie->get_environment());
	EXPECT_EQ(buffer.get_data()[frameLiteral], 10);
	EXPECT_EQ(buffer.get_dictionary_size(), 2);
	EXPECT_EQ(*buffer.get_dictionary_entry(0), "literal");
	EXPECT_EQ(*buffer.get_dictionary_entry(1), "literal2");
	// The function shares the block: it sees the entry its first call made.
	as_value f;
	ASSERT_TRUE(movie->get_member("f", &f));
	const vecta::as_s_function* function = static_cast<vecta::as_s_function*>(f.to_object());
	// Both must point at the same bytes, otherwise the rewrite made inside f would not be seen by
	// the block and the second run would meet the literal again.
	EXPECT_EQ(function->get_action_buffer().get_buffer(), buffer.get_buffer());

	buffer.execute(movie->get_environment());
	EXPECT_EQ(buffer.get_dictionary_size(), 2);
	EXPECT_EQ(traces(), (Lines{"literal", "literal2", "literal2", "literal", "literal2", "literal2"}));
}

TEST_F(InterpreterFixture, ConstantPoolEntriesAndTheirBounds)
{
	SwfActions script;
	script.constantPool({"first", "second"});
	// Pushed as entry 1 and then entry 0, so the traces come out as first, second.
	script.push({SwfPush::constant8(1), SwfPush::constant16(0)}).op(SwfOp::Trace).op(SwfOp::Trace);
	script.push({SwfPush::constant8(2)}).op(SwfOp::Trace);
	// A type-10 record straight from the file, past the dictionary.
	script.op(SwfOp::Push, {10, 0x40, 0x00, 'x', 0}).op(SwfOp::Trace);
	script.constantPool({"again"});
	EXPECT_EQ(run(script), (Lines{"first", "second", "0", "0"}));
	EXPECT_TRUE(Log.contains("error: dict_lookup(2) is out of bounds!\n"));
	// The index bytes 0x40, 0x00 are little-endian: 64. An out-of-range lookup logs an error and
	// the script goes on, tracing 0.
	EXPECT_TRUE(Log.contains("error: dict_lookup(64) is out of bounds!\n"));
	EXPECT_TRUE(Log.contains("decl_dict was already processed at 0\n"));
}

TEST_F(InterpreterFixture, AConstantPoolStringWithoutItsTerminatorIsInvalid)
{
	SwfActions script;
	// Two entries are announced, but the bytes end inside the second. The first stays usable and
	// the second reads as a placeholder text.
	script.op(SwfOp::ConstantPool, {2, 0, 'a', 0, 'b', 'c'});
	script.push({SwfPush::constant8(1), SwfPush::constant8(0)}).op(SwfOp::Trace).op(SwfOp::Trace);
	EXPECT_EQ(run(script), (Lines{"a", "<invalid>"}));
	EXPECT_TRUE(Log.contains("error: action buffer dict length exceeded\n"));
}

TEST_F(InterpreterFixture, RegistersOutsideAFunction2BodyAreTheFourGlobalOnes)
{
	SwfActions script;
	// StoreRegister leaves its value on the stack, so one push feeds both stores and one Pop
	// clears it. Registers run from 0 to 3: the store to 4 is logged and dropped.
	script.push({"three"}).storeRegister(3).storeRegister(4).op(SwfOp::Pop);
	script.push({SwfPush::reg(3), SwfPush::reg(5)}).op(SwfOp::Trace).op(SwfOp::Trace);
	EXPECT_EQ(run(script), (Lines{"undefined", "three"}));
	EXPECT_TRUE(Log.contains("store_register[4] -- register out of bounds!"));
	EXPECT_TRUE(Log.contains("push register[5] -- register out of bounds!\n"));
}

TEST_F(InterpreterFixture, WithScopesNestEightDeepAndANinthOnlyPopsItsOperand)
{
	// Nine objects o1..o9, each {n: i}; with (o1) ... with (o9) trace(n); then trace("after").
	SwfActions script;
	for (int i = 1; i <= 9; ++i)
	{
		const std::string name = "o" + std::to_string(i);
		script.push({name, "n", i, 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	}
	// Lies under all the with operands. If the ninth with left its object on the stack, the trace
	// after the end label would print that instead of the marker.
	script.push({"marker"});
	for (int i = 1; i <= 9; ++i)
		script.getVariable("o" + std::to_string(i)).with("end");
	script.getVariable("n").op(SwfOp::Trace);
	script.label("end").op(SwfOp::Trace);
	EXPECT_EQ(run(script), (Lines{"8", "marker"}));
}

TEST_F(InterpreterFixture, ANamedFunctionIsDefinedOnceWhenItsCodeRunsAgain)
{
	vecta::sprite_instance* movie = stage();
	vecta::action_buffer buffer = assemble(SwfActions().defineFunction("f", {}, "end").trace("body").label("end"));
	buffer.execute(movie->get_environment());
	as_value first, second;
	ASSERT_TRUE(movie->get_member("f", &first));
	buffer.execute(movie->get_environment());
	ASSERT_TRUE(movie->get_member("f", &second));
	EXPECT_EQ(first.to_object(), second.to_object());
	EXPECT_TRUE(traces().empty()); // the body is skipped, not run
}

TEST_F(InterpreterFixture, UnbuiltActionsAreSkippedByTheirLengthAndTheRecognisedOnesSaySo)
{
	SwfActions script;
	// Try with 6 bytes of data (flags, three block sizes; no catch name), then its blocks in turn.
	script.op(SwfOp::Try, {0, 8, 0, 8, 0, 0, 0});
	script.trace("try").trace("catch");
	// Codes below 0x80 are one byte long; those from 0x80 carry a length. The three data bytes of
	// 0xFE must be jumped over, or they would run as actions.
	script.op(SwfOp::WaitForFrame, {9, 0, 5}).op(SwfOp::FsCommand2).op(0x7F).op(0xFE, {1, 2, 3});
	// Throw is passed over without popping, so the value is still there for Trace.
	script.push({"thrown"}).op(SwfOp::Throw).op(SwfOp::Trace);
	EXPECT_EQ(run(script), (Lines{"try", "catch", "thrown"}));
	EXPECT_TRUE(Log.contains("todo opcode: 2A\n"));
	EXPECT_EQ(Log.text().find("todo opcode: 8F"), std::string::npos);
}

TEST_F(InterpreterFixture, JumpsAndBranchesStayInsideTheirSection)
{
	SwfActions loop;
	// i = 3; do { trace(i); i--; } while (i > 0)
	loop.push({"i", 3}).op(SwfOp::SetVariable).label("top");
	loop.getVariable("i").op(SwfOp::Trace);
	loop.push({"i"}).getVariable("i").op(SwfOp::Decrement).op(SwfOp::SetVariable);
	loop.getVariable("i").push({0}).op(SwfOp::Greater).branchIf("top");
	// The condition is true and the offset of 100 points past the end, so the section ends instead
	// of going on to the next trace.
	loop.push({true}).op(SwfOp::If, {100, 0}).trace("not reached");
	EXPECT_EQ(run(loop), (Lines{"3", "2", "1"}));
	EXPECT_TRUE(Log.contains("-- this section only runs to"));

	traces().clear();
	// The offset bytes give 0x8000, which is -32768 as a signed 16-bit number: a target before the
	// block's start, which ends the run.
	run(SwfActions().trace("once").op(SwfOp::Jump, {0x00, 0x80}).trace("not reached"));
	EXPECT_EQ(traces(), (Lines{"once"}));
	EXPECT_TRUE(Log.contains("lies before this section"));
}

TEST_F(InterpreterFixture, GotoFrame2TakesALabelOrAFrameNumberCountedFromOne)
{
	SwfActions script;
	script.push({"THREE"}).gotoFrame2(false).push({"_currentframe"}).op(SwfOp::GetVariable).op(SwfOp::Trace);
	script.push({2}).gotoFrame2(true).push({"_currentframe"}).op(SwfOp::GetVariable).op(SwfOp::Trace);
	script.push({"3"}).gotoFrame2(false).push({"_currentframe"}).op(SwfOp::GetVariable).op(SwfOp::Trace);
	// A boolean is neither a label nor a frame number here: read as 1 it would have moved to frame
	// 1, but the movie stays on 3.
	script.push({true}).gotoFrame2(false).push({"_currentframe"}).op(SwfOp::GetVariable).op(SwfOp::Trace);
	vecta::root* r = play(vecta_test::labelledMovie(script));
	frames(r);
	EXPECT_EQ(traces(), (Lines{"3", "2", "3", "3"}));
	EXPECT_EQ(movieOf(r)->get_play_state(), vecta::character::STOP);
}

TEST_F(InterpreterFixture, SetTargetWithTheEmptyNameReturnsToTheEntryTarget)
{
	SwfActions script;
	script.setTarget("clip").getVariable("_name").op(SwfOp::Trace);
	// The root's _target is a slash, which shows that the empty name led back to the movie the
	// script started on.
	script.setTarget("").push({"_target"}).op(SwfOp::GetVariable).op(SwfOp::Trace);
	script.push({"clip"}).op(SwfOp::SetTarget2).getVariable("_name").op(SwfOp::Trace);
	EXPECT_EQ(run(script), (Lines{"clip", "/", "clip"}));
}

TEST_F(InterpreterFixture, Function2PreloadsRegistersAndACallLeavesTheCallerAsItWas)
{
	// function f(a, b) with flags this | arguments | _root and a, b in registers 4 and 5.
	SwfActions script;
	script.defineFunction2("f", 5, 0x01 | 0x04 | 0x40, {{4, "a"}, {5, "b"}}, "end");
	script.push({SwfPush::reg(1), "n"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	script.push({SwfPush::reg(2), "length"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	script.push({SwfPush::reg(3)}).getVariable("_root").op(SwfOp::Equals2).op(SwfOp::Trace);
	script.push({SwfPush::reg(4), SwfPush::reg(5)}).op(SwfOp::Add2).op(SwfOp::Trace);
	script.push({"local", 1}).op(SwfOp::DefineLocal).push({"left", "behind"});
	script.label("end");
	vecta::sprite_instance* movie = stage();
	vecta::as_environment* env = movie->get_environment();
	assemble(script).execute(env);
	SwfActions object;
	object.push({"o", "n", "self", 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
	object.getVariable("o").push({"f"}).getVariable("f").op(SwfOp::SetMember);
	assemble(object).execute(env);

	env->push(as_value("under"));
	const int stack = env->get_stack_size();
	const int locals = env->get_local_frame_top();
	const int registers = env->get_local_register_count();
	// Arguments go on the stack last first, so a is 10, b is 20 and the sum is 30. The third has
	// no parameter but still counts in arguments.length, which is 3.
	assemble(SwfActions().push({30, 20, 10, 3}).getVariable("o").push({"f"}).op(SwfOp::CallMethod)).execute(env);
	EXPECT_EQ(traces(), (Lines{"self", "3", "true", "30"}));
	EXPECT_EQ(env->get_stack_size(), stack + 1); // the call's result
	EXPECT_EQ(env->get_local_frame_top(), locals);
	EXPECT_EQ(env->get_local_register_count(), registers);
	EXPECT_EQ(env->top(1).to_qs_string(), "under");
	EXPECT_EQ(env->find_local("local", true), -1);
}

TEST_F(InterpreterFixture, AFrameLevelCycleOutlivesTwoGarbagePasses)
{
	// var o = {}; o.child = {parent: o}; stop(); ... 61 frames on: trace(o.child.parent == o).
	SwfActions set;
	set.push({"o", 0}).op(SwfOp::InitObject).op(SwfOp::DefineLocal);
	// Builds an object whose parent is o and stores it as o.child, so the two hold each other and
	// reference counts alone cannot tell whether they are still in use.
	set.getVariable("o").push({"child", "parent"}).getVariable("o").push({1}).op(SwfOp::InitObject).op(SwfOp::SetMember);
	SwfActions check;
	check.getVariable("o").push({"child"}).op(SwfOp::GetMember).push({"parent"}).op(SwfOp::GetMember);
	check.getVariable("o").op(SwfOp::Equals2).op(SwfOp::Trace);
	SwfWriter w;
	w.setFrameCount(62);
	w.doAction(set);
	for (int f = 0; f < 61; ++f)
		w.showFrame();
	w.doAction(check);
	w.showFrame();
	w.end();
	vecta::root* r = play(w);
	frames(r, 62); // 12 frames a second: passes at 0, 2 and 4 seconds
	EXPECT_EQ(traces(), (Lines{"true"}));
}
