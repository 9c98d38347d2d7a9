// What the menu-movie builder writes beyond clips and labels, as the facade plays it: a label's
// frame script with an FSCommand and a native call, and a function on the root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFXTestSupport.h"
#include "vecta/as_value.h"
#include "vecta/builtin_methods.h"
#include "vecta/fn_call.h"

using namespace vecta_test;

namespace
{

// Keeps each FSCommand as "command(arguments)" and ignores all other events.
struct SCommands : RenderFX::EventListener
{
	void OnEvent(RenderFX::Event&) override {}
	void OnFSCommand(const char* command, const char* arguments) override { Seen.push_back(std::string(command) + "(" + arguments + ")"); }
	bool CanHandleEvent(RenderFX::Event&) override { return true; }
	std::vector<std::string> Seen;
};

int& nativeCalls()
{
	// The native function is a plain function with no object to count in, so the count lives here
	// and outlasts a single test.
	static int s_calls = 0;
	return s_calls;
}

void countNative(const vecta::fn_call&)
{
	++nativeCalls();
}

} // namespace

using MenuMovieWriterTest = RenderFXFixture;

TEST_F(MenuMovieWriterTest, LabelScriptsAndRootFunctionsRunInThePlayer)
{
	vecta::register_as_native_function("menuWriterNative", countNative);
	// The count is static, so it is reset before use.
	nativeCalls() = 0;
	menu_movie::SMenuMovie movie;
	SMenuClip panel = clip("panel", {textField("caption")}, {"show", "hide"});
	// Two frames per label let the test tell the label's first frame, where the script must not
	// run, from its last, where it must.
	panel.labelFrames = 2;
	SwfActions atShowEnd;
	menu_movie::fsCommand(atShowEnd, "UpdateAbout", "3");
	atShowEnd.callMethod("this", "menuWriterNative").op(SwfOp::Pop);
	panel.labelScripts = {{"show", atShowEnd}};
	movie.top = {panel};
	// setCaption(text): panel.caption.text = text
	SwfActions body;
	// SetMember takes an object, a member name and a value, pushed in that order: panel.caption,
	// the string "text", then the parameter text.
	body.getVariable("panel").push({"caption"}).op(SwfOp::GetMember).push({"text"}).getVariable("text").op(SwfOp::SetMember);
	movie.functions = {{"setCaption", {"text"}, body}};
	Files.add("menu.swf", MenuMovieBuilder().build(movie));
	ASSERT_TRUE(Fx.Load("menu.swf"));
	SCommands commands;
	Fx.SetEventListener(&commands);
	frame(); // the root defines its function

	const vecta::as_value caption("Hello");
	ASSERT_TRUE(Fx.InvokeASCallback(Fx.GetFlashRoot(), "setCaption", &caption, 1));
	EXPECT_STREQ(Fx.GetText(Fx.Find("panel.caption")), "Hello");

	ASSERT_TRUE(Fx.GotoFrame("panel", "show", true));
	EXPECT_TRUE(commands.Seen.empty()) << "not on the label's first frame";
	EXPECT_EQ(nativeCalls(), 0);
	frame(); // the second and last
	EXPECT_EQ(commands.Seen, (std::vector<std::string>{"UpdateAbout(3)"}));
	EXPECT_EQ(nativeCalls(), 1);
	// The stop on the last frame keeps the script from running a second time.
	frame();
	EXPECT_EQ(nativeCalls(), 1) << "stopped on the last frame";
	ASSERT_TRUE(Fx.GotoFrame("panel", "hide", true));
	frame();
	frame();
	EXPECT_EQ(commands.Seen.size(), 1u) << "\"hide\" has no script";
	// commands is a local and Fx outlives it, so the pointer is taken back.
	Fx.SetEventListener(nullptr);
}
