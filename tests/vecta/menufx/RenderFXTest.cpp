// The facade over writer-made menu movies: loading, finding by dotted path, collecting by
// pattern, frames and labels, enabling, script calls and display callbacks.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFXTestSupport.h"
#include "vecta/as_value.h"
#include "vecta/display_list.h"
#include "vecta/player.h"
#include "vecta/root.h"
#include "vecta/sprite_instance.h"

using namespace vecta_test;

namespace
{

vecta::sprite_instance* sprite(vecta::character* ch)
{
	return ch && ch->is(vecta::AS_SPRITE) ? static_cast<vecta::sprite_instance*>(ch) : nullptr;
}

std::vector<std::string> names(const vecta::array<vecta::character*>& list)
{
	std::vector<std::string> out;
	for (int i = 0; i < list.size(); ++i)
		out.push_back(list[i]->get_name().c_str());
	return out;
}

//! a > (x, b > (btnX, x)), menu > a, help.
std::vector<SMenuClip> findMovie()
{
	return {clip("a", {clip("x"), clip("b", {clip("btnX", {}, buttonLabels()), clip("x")})}), clip("menu", {clip("a")}),
		clip("help")};
}

} // namespace

using FindTest = RenderFXFixture;

TEST_F(FindTest, PathsResolveFromTheMenuRootTheMovieAndAsTargets)
{
	ASSERT_TRUE(load(findMovie()));
	vecta::sprite_instance* movie = sprite(Fx.GetFlashRoot());
	ASSERT_NE(movie, nullptr);
	vecta::sprite_instance* a = sprite(movie->get_display_list().get_character_at_depth(1));
	vecta::sprite_instance* menu = sprite(movie->get_display_list().get_character_at_depth(2));
	ASSERT_NE(a, nullptr);
	ASSERT_NE(menu, nullptr);
	vecta::sprite_instance* b = sprite(a->get_display_list().get_character_at_depth(2));
	ASSERT_NE(b, nullptr);
	vecta::character* btnX = b->get_display_list().get_character_at_depth(1);
	vecta::character* menuA = menu->get_display_list().get_character_at_depth(1);

	struct SCase
	{
		const char* what;
		vecta::character* menuRoot;
		const char* path;
		vecta::character* expected;
	};
	const SCase cases[] = {
		{"a name below a name below a name", movie, "a.b.btnX", btnX},
		{"the shallower of two names wins", movie, "a.x", a->get_display_list().get_character_at_depth(1)},
		{"the start's own name matches the first part", menu, "menu.a", menuA},
		{"a name outside the menu clip, through the movie", menuA, "help", movie->get_display_list().get_character_at_depth(3)},
		{"a slash path, through the target lookup", movie, "/a/b", b},
		{"a path to nothing", movie, "a.nothing", nullptr},
		{"no path", movie, nullptr, nullptr},
	};
	for (const SCase& c : cases)
	{
		Fx.setMenuRoot(c.menuRoot);
		EXPECT_EQ(Fx.Find(c.path), c.expected) << c.what;
	}
}

TEST_F(FindTest, AMenuClipTheMovieRemovedLeavesTheSearchAtTheMovie)
{
	ASSERT_TRUE(load(findMovie()));
	Fx.setMenuRoot(Fx.Find("menu"));
	sprite(Fx.GetFlashRoot())->remove_display_object(Fx.Find("menu"));
	for (int i = 0; i < 70; ++i)
		frame(); // past a garbage pass
	EXPECT_EQ(Fx.GetMenuRoot(), nullptr);
	EXPECT_NE(Fx.Find("help"), nullptr);
	RenderFX::Cursor cursor;
	cursor.state = 1;
	Fx.UpdateCursor(cursor, 0);
	EXPECT_EQ(Fx.GetFocus(0), nullptr);
}

TEST_F(FindTest, AGarbagePassAskedForDropsARemovedClipAtOnceAndPutsThePeriodicOneOff)
{
	ASSERT_TRUE(load(findMovie()));
	frame();
	vecta::player* p = Fx.GetPlayer();
	const int before = p->get_heap_size();
	sprite(Fx.GetFlashRoot())->remove_display_object(Fx.Find("menu"));
	frame();
	ASSERT_EQ(p->get_heap_size(), before) << "the periodic pass is not due yet";
	Fx.GetRoot()->collect_garbage();
	const int after = p->get_heap_size();
	EXPECT_LT(after, before) << "the removed clip and its child went";
	sprite(Fx.GetFlashRoot())->remove_display_object(Fx.Find("help"));
	// 34 ms frames: 58 of them stay within the 2 s the asked-for pass put the next one off by.
	for (int i = 0; i < 58; ++i)
		frame();
	EXPECT_EQ(p->get_heap_size(), after);
	for (int i = 0; i < 2; ++i)
		frame();
	EXPECT_LT(p->get_heap_size(), after) << "then the periodic pass comes";
}

TEST_F(FindTest, FindCharactersFiltersByPatternVisibilityEnablingAndNames)
{
	ASSERT_TRUE(load({clip("btnA"), clip("hiddenbtn"), clip("box", {clip("btnInBox")}), clip("off", {clip("btnInOff")}),
		textField("btnText")}));
	Fx.Find("hiddenbtn")->set_visible(false);
	sprite(Fx.Find("off"))->set_enabled(false);
	vecta::character* movie = Fx.GetFlashRoot();

	struct SCase
	{
		const char* pattern;
		int flags;
		std::vector<std::string> expected;
	};
	const SCase cases[] = {
		{"btn", 3, {"btnA", "btnInBox", "btnText"}},
		{"btn", 0, {"btnA", "hiddenbtn", "btnInBox", "btnInOff", "btnText"}},
		{nullptr, 4, {"btnA", "hiddenbtn", "box", "btnInBox", "off", "btnInOff", "btnText"}},
		{nullptr, 0, {"", "btnA", "hiddenbtn", "box", "btnInBox", "off", "btnInOff", "btnText"}},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(names(Fx.FindCharacters(movie, c.pattern, c.flags)), c.expected) << (c.pattern ? c.pattern : "all") << c.flags;

	Fx.FindCharacters(Fx.Find("box"), "btn", 0);
	EXPECT_EQ(names(Fx.CollectCharacters(Fx.Find("off"), "btn", 0)), (std::vector<std::string>{"btnInBox", "btnInOff"}));
	EXPECT_TRUE(Fx.FindCharacters(nullptr, "btn", 0).size() == 0);
}

using FrameTest = RenderFXFixture;

TEST_F(FrameTest, GotoFrameByLabelAndNumberSetsThePlayState)
{
	ASSERT_TRUE(load(findMovie()));
	vecta::sprite_instance* btn = sprite(Fx.Find("btnX"));
	ASSERT_NE(btn, nullptr);
	using vecta::character;

	struct SCase
	{
		const char* what;
		bool byLabel;
		const char* label;
		int frame;
		bool play;
		character::play_state before;
		bool answer;
		int frameAfter;
		character::play_state after;
	};
	// "pressed" is frame 1, "released" 2 and so on.
	const SCase cases[] = {
		{"a label, stopped", true, "pressed", 0, false, character::PLAY, true, 1, character::STOP},
		{"a label, playing", true, "released", 0, true, character::STOP, true, 2, character::PLAY},
		{"a missing label leaves the clip", true, "nowhere", 0, true, character::STOP, false, 0, character::STOP},
		{"a number, playing", false, nullptr, 3, true, character::STOP, true, 3, character::PLAY},
		{"a number, stopped", false, nullptr, 4, false, character::PLAY, true, 4, character::STOP},
	};
	for (const SCase& c : cases)
	{
		btn->goto_frame(0);
		btn->set_play_state(c.before);
		const bool answer = c.byLabel ? Fx.GotoFrame(btn, c.label, c.play) : Fx.GotoFrame(btn, c.frame, c.play);
		EXPECT_EQ(answer, c.answer) << c.what;
		EXPECT_EQ(btn->get_current_frame(), c.frameAfter) << c.what;
		EXPECT_EQ(btn->get_play_state(), c.after) << c.what;
	}

	EXPECT_TRUE(Fx.GotoFrame("a.b.btnX", "hide", false));
	EXPECT_EQ(btn->get_current_frame(), 9);
	EXPECT_FALSE(Fx.GotoFrame("a.nothing", "hide", false));
	EXPECT_FALSE(Fx.GotoFrame(static_cast<vecta::character*>(nullptr), "hide", false));
}

TEST_F(FrameTest, GotoFrameOnATextFieldAnswersFalse)
{
	ASSERT_TRUE(load({textField("btnText")}));
	vecta::character* field = Fx.Find("btnText");
	ASSERT_NE(field, nullptr);
	EXPECT_FALSE(Fx.GotoFrame(field, "pressed", true));
	EXPECT_FALSE(Fx.GotoFrame(field, 1, true));
}

TEST_F(FrameTest, SetEnabledPlaysTheTransitionOfAChange)
{
	ASSERT_TRUE(load({clip("btnX", {}, buttonLabels()), clip("plain", {}, {"focus_out", "disabled"})}));
	vecta::sprite_instance* btn = sprite(Fx.Find("btnX"));
	vecta::sprite_instance* plain = sprite(Fx.Find("plain"));
	ASSERT_NE(btn, nullptr);
	ASSERT_NE(plain, nullptr);

	struct SCase
	{
		const char* what;
		vecta::sprite_instance* clip;
		bool enabledBefore;
		bool enable;
		int behavior;
		int frameAfter;
	};
	const SCase cases[] = {
		{"enabling an enabled clip plays nothing", btn, true, true, 0, 0},
		{"disabling plays disabled", btn, true, false, 0, 7},
		{"enabling plays activated", btn, false, true, 0, 6},
		{"without activated, focus_out", plain, false, true, 0, 1},
		{"no transitions: nothing played", btn, true, false, RenderFX::INPUT_NO_TRANSITIONS, 0},
	};
	for (const SCase& c : cases)
	{
		c.clip->goto_frame(0);
		c.clip->set_enabled(c.enabledBefore);
		Fx.SetInputBehavior(c.behavior);
		Fx.SetEnabled(c.clip, c.enable);
		EXPECT_EQ(c.clip->get_current_frame(), c.frameAfter) << c.what;
		EXPECT_EQ(c.clip->get_enabled(), c.enable) << c.what;
	}
	Fx.SetInputBehavior(0);
	Fx.SetEnabled("nothing", false);
	Fx.SetEnabled(static_cast<vecta::character*>(nullptr), false);
	Fx.SetVisible("plain", false);
	EXPECT_FALSE(plain->get_visible());
}

using LoadTest = RenderFXFixture;

TEST_F(LoadTest, TheWorkFolderIsThePathsFolder)
{
	const struct
	{
		const char* path;
		const char* folder;
	} cases[] = {{"menus/a.swf", "menus/"}, {"menus\\a.swf", "menus\\"}, {"a.swf", ""}};
	for (const auto& c : cases)
	{
		Files.add(c.path, MenuMovieBuilder().build({clip("a")}));
		ASSERT_TRUE(Fx.Load(c.path)) << c.path;
		EXPECT_STREQ(Fx.GetPlayer()->get_workdir(), c.folder) << c.path;
		EXPECT_STREQ(Fx.GetFilename(), c.path);
		EXPECT_EQ(Fx.GetMenuRoot(), Fx.GetFlashRoot());
	}
}

TEST_F(LoadTest, SetOrientationHandsTheCodeToTheRenderHandler)
{
	ASSERT_TRUE(load({clip("a")}));
	ASSERT_EQ(vecta::s_render_handler, &Render);
	for (int code : {3, 1, 0})
	{
		Fx.SetOrientation(code);
		EXPECT_EQ(Render.get_orientation(), code);
	}
	vecta::s_render_handler = nullptr;
	Fx.SetOrientation(3); // no handler: nothing to tell
	vecta::s_render_handler = &Render;
}

TEST_F(LoadTest, AMovieThatCannotBeReadLeavesTheFacadeEmptyAndUsable)
{
	EXPECT_FALSE(Fx.Load("menus/missing.swf"));
	EXPECT_TRUE(Log.contains("menus/missing.swf"));
	EXPECT_EQ(Fx.GetRoot(), nullptr);
	EXPECT_EQ(Fx.GetFlashRoot(), nullptr);
	EXPECT_EQ(Fx.Find("a"), nullptr);
	Fx.Update(100, true);
	Fx.Render();
	Fx.SetViewport(0, 0, 100, 100);
	EXPECT_FALSE(Fx.GotoFrame("a", "show", true));
	EXPECT_FALSE(Fx.InvokeASCallback("a", "f", nullptr, 0));

	// The game's opener answers an empty file for a missing path; then a good movie.
	Files.add("empty.swf", {});
	EXPECT_FALSE(Fx.Load("empty.swf"));
	EXPECT_TRUE(load({clip("a")}));
	EXPECT_NE(Fx.Find("a"), nullptr);
}

TEST_F(LoadTest, InitializeASecondTimeChangesNothing)
{
	vecta::player_context* context = RenderFX::GetDefaultContext();
	ASSERT_NE(context, nullptr);
	const vecta::file_opener_callback opener = vecta::get_file_opener_callback();
	const vecta::fscommand_callback commands = vecta::get_fscommand_callback();
	EXPECT_NE(commands, nullptr);
	RenderFX::InitializationParameters parameters{};
	RenderFX::Initialize(parameters);
	EXPECT_EQ(RenderFX::GetDefaultContext(), context);
	EXPECT_EQ(vecta::get_file_opener_callback(), opener);
	EXPECT_EQ(vecta::get_fscommand_callback(), commands);
}

TEST_F(LoadTest, UnloadEmptiesTheFacade)
{
	ASSERT_TRUE(load({clip("a")}));
	Fx.Unload();
	EXPECT_EQ(Fx.GetRoot(), nullptr);
	EXPECT_EQ(Fx.GetPlayer(), nullptr);
	EXPECT_EQ(Fx.GetMenuRoot(), nullptr);
	EXPECT_STREQ(Fx.GetFilename(), "");
	EXPECT_EQ(Fx.Find("a"), nullptr);
}

using ScriptCallTest = RenderFXFixture;

TEST_F(ScriptCallTest, InvokeASCallbackCallsTheMethodOfTheSpritesScopeOnTheCharacter)
{
	// a.hello = function(v) { trace(v + " " + this._name); }: a name found in the clip's scope.
	SwfActions script;
	script.getVariable("a").push({"hello"}).defineFunction("", {"v"}, "endA");
	script.getVariable("v").push({" "}).op(SwfOp::Add2);
	script.push({"this"}).op(SwfOp::GetVariable).push({"_name"}).op(SwfOp::GetMember).op(SwfOp::Add2).op(SwfOp::Trace);
	script.label("endA").op(SwfOp::SetMember);
	ASSERT_TRUE(load({clip("a", {textField("btnText")})}, &script));
	frame();
	traces().clear();

	const vecta::as_value args[] = {vecta::as_value("one")};
	EXPECT_TRUE(Fx.InvokeASCallback("a", "hello", args, 1));
	EXPECT_TRUE(Fx.InvokeASCallback("a.btnText", "hello", args, 1));
	EXPECT_TRUE(Fx.InvokeASCallback("a", "nothingHere", args, 1));
	EXPECT_EQ(traces(), (std::vector<std::string>{"one a", "one btnText"}));

	vecta::smart_ptr<vecta::character> orphan(new (swf::MEMHINT_NONE) vecta::character(Fx.GetPlayer(), nullptr, 99));
	EXPECT_FALSE(Fx.InvokeASCallback(orphan.get_ptr(), "hello", args, 1));
	EXPECT_FALSE(Fx.InvokeASCallback(static_cast<vecta::character*>(nullptr), "hello", args, 1));
	EXPECT_FALSE(Fx.InvokeASCallback("a.nothing", "hello", args, 1));
}

namespace
{

struct SDisplayCall
{
	vecta::character* character = nullptr;
	vecta::matrix world;
	void* user = nullptr;
	int calls = 0;
};

SDisplayCall& displayCall()
{
	static SDisplayCall s_call;
	return s_call;
}

void recordDisplay(const vecta::render_state& state, void* user)
{
	SDisplayCall& call = displayCall();
	call.character = state.m_character;
	call.world = *state.m_world_matrix;
	call.user = user;
	++call.calls;
}

} // namespace

TEST_F(ScriptCallTest, ADisplayCallbackIsCalledWhenTheClipIsDrawn)
{
	ASSERT_TRUE(load(findMovie()));
	vecta::character* btn = Fx.Find("a.b.btnX");
	ASSERT_NE(btn, nullptr);
	displayCall() = SDisplayCall();
	int user = 0;
	EXPECT_TRUE(Fx.RegisterDisplayCallback(btn, recordDisplay, &user));
	EXPECT_FALSE(Fx.RegisterDisplayCallback(nullptr, recordDisplay, &user));
	Fx.Render();
	EXPECT_EQ(displayCall().calls, 1);
	EXPECT_EQ(displayCall().character, btn);
	EXPECT_EQ(displayCall().user, &user);
	EXPECT_TRUE(displayCall().world == btn->get_world_matrix());
}

using BadInputTest = RenderFXFixture;

TEST_F(BadInputTest, MissingClipsLabelsAndWrongKindsAreLoggedAndDoNothing)
{
	ASSERT_TRUE(load({clip("a", {textField("field", "kept")}, {"show"})}));
	vecta::character* a = Fx.Find("a");
	vecta::character* field = Fx.Find("a.field");
	const struct
	{
		const char* what;
		bool (*op)(RenderFX&, vecta::character*, vecta::character*);
		const char* line;
	} cases[] = {
		{"a path to nothing", [](RenderFX& fx, vecta::character*, vecta::character*) { return fx.GotoFrame("a.none", "show", true); },
			"no character at \"a.none\""},
		{"a missing label", [](RenderFX& fx, vecta::character* clip, vecta::character*) { return fx.GotoFrame(clip, "gone", true); },
			"\"a\" has no frame label \"gone\""},
		{"frames of a text field", [](RenderFX& fx, vecta::character*, vecta::character* f) { return fx.GotoFrame(f, 2, true); },
			"\"field\" is not a clip"},
		{"a text on a clip",
			[](RenderFX& fx, vecta::character* clip, vecta::character*) {
				fx.SetText(clip, "x", false);
				return false;
			},
			"\"a\" is not a text field"},
		{"enabling a text field",
			[](RenderFX& fx, vecta::character*, vecta::character* f) {
				fx.SetEnabled(f, false);
				return false;
			},
			"\"field\" is not a clip"},
		{"a script call at nothing",
			[](RenderFX& fx, vecta::character*, vecta::character*) { return fx.InvokeASCallback("none", "f", nullptr, 0); },
			"no character at \"none\""},
		{"a text at nothing",
			[](RenderFX& fx, vecta::character*, vecta::character*) {
				fx.FormatText("a.none", "%d", 1);
				return false;
			},
			"no character at \"a.none\""},
	};
	for (const auto& c : cases)
	{
		VectaLog::lines().clear();
		EXPECT_FALSE(c.op(Fx, a, field)) << c.what;
		EXPECT_TRUE(Log.contains(c.line)) << c.what << ": " << Log.text();
	}
	EXPECT_STREQ(Fx.GetText(field), "kept");
	EXPECT_EQ(a->get_current_frame(), 0);

	// The facade's own transitions try labels quietly.
	VectaLog::lines().clear();
	Fx.SetEnabled(a, false);
	Fx.SetEnabled(a, true);
	Fx.SetFocus(a, 0);
	EXPECT_EQ(Log.text(), "");
}
