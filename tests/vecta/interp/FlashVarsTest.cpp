// The player's flash vars reach a movie through the root's first advance, before its first
// frame's script runs.
#include "ScriptTestSupport.h"

using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;
using FlashVars = ScriptFixture;

} // namespace

TEST_F(FlashVars, ThePlayersFlashVarsAreSetBeforeTheFirstFrameRuns)
{
	Player->set_flash_vars(vecta::qs_string("who=me,count=3"));
	SwfActions a;
	a.getVariable("who").op(SwfOp::Trace);
	a.getVariable("count").push({1}).op(SwfOp::Add2).op(SwfOp::Trace); // a string: joined
	a.op(SwfOp::Stop);
	vecta::root* r = play(vecta_test::scriptMovie(a));
	ASSERT_NE(r, nullptr);
	EXPECT_TRUE(traces().empty()) << "nothing runs before the first advance";
	frames(r);
	EXPECT_EQ(traces(), (Lines{"me", "31"}));
}
