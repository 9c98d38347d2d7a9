// TextField and TextFormat driven by writer-made scripts, traces compared with the lines here.
#include "../interp/ScriptTestSupport.h"
#include "vecta/event_id.h"
#include "vecta/root.h"

namespace
{

using Lines = std::vector<std::string>;

struct TextFieldScriptTest : vecta_test::ScriptFixture
{
	Lines runOnce(SwfActions script)
	{
		traces().clear();
		script.op(SwfOp::Stop);
		return run(script);
	}
};

//! name = new className().
SwfActions& make(SwfActions& a, const std::string& name, const std::string& className)
{
	return a.push({name, 0, className}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
}

//! object.member = value.
SwfActions& set(SwfActions& a, const std::string& path, const SwfPush& value)
{
	const std::size_t dot = path.find('.');
	a.getVariable(path.substr(0, dot));
	return a.push({path.substr(dot + 1), value}).op(SwfOp::SetMember);
}

//! object.method(variables...), its result left on the stack.
SwfActions& callWith(SwfActions& a, const std::string& object, const std::string& method, const Lines& variables)
{
	for (auto it = variables.rbegin(); it != variables.rend(); ++it)
		a.getVariable(*it);
	a.push({static_cast<int>(variables.size())}).getVariable(object).push({method});
	return a.op(SwfOp::CallMethod);
}

SwfActions& traceOf(SwfActions& a, const std::string& path)
{
	return a.getVariable(path).op(SwfOp::Trace);
}

TEST_F(TextFieldScriptTest, TextFormatsGoBackAndForth)
{
	SwfActions a;
	make(a, "t", "TextField");
	set(a, "t.text", "x");
	// Only "size": 400 twips, margins, colour and font kept.
	make(a, "k", "TextFormat");
	set(a, "k.size", 20);
	callWith(a, "t", "setTextFormat", {"k"}).op(SwfOp::Pop);
	a.push({"g"});
	callWith(a, "t", "getTextFormat", {}).op(SwfOp::SetVariable);
	traceOf(a, "g.size");
	traceOf(a, "g.leftMargin");
	traceOf(a, "g.color");
	traceOf(a, "g.font");
	traceOf(a, "g.align");
	// Two arguments: nothing.
	set(a, "k.size", 30);
	callWith(a, "t", "setTextFormat", {"k", "k"}).op(SwfOp::Pop);
	a.push({"g"});
	callWith(a, "t", "getTextFormat", {}).op(SwfOp::SetVariable);
	traceOf(a, "g.size");
	// The negative colour of opaque black sets black; an upper-case alignment is ignored.
	set(a, "t.textColor", 255);
	make(a, "black", "TextFormat");
	set(a, "black.color", -16777216);
	set(a, "black.align", "CENTER");
	set(a, "black.font", "Mono");
	callWith(a, "t", "setTextFormat", {"black"}).op(SwfOp::Pop);
	traceOf(a, "t.textColor");
	a.push({"g"});
	callWith(a, "t", "getTextFormat", {}).op(SwfOp::SetVariable);
	traceOf(a, "g.align");
	traceOf(a, "g.font");
	EXPECT_EQ(runOnce(a), (Lines{"20", "0", "-16777216", "Times New Roman", "left", "20", "0", "left", "Mono"}));
}

TEST_F(TextFieldScriptTest, TextPropertiesAnswerTheFieldsState)
{
	SwfActions a;
	make(a, "t", "TextField");
	set(a, "t.htmlText", "<b>x</b>");
	traceOf(a, "t.htmlText");
	traceOf(a, "t.text");
	set(a, "t.text", "ab");
	set(a, "t.textWidth", 5000); // read-only: the measured width stays
	traceOf(a, "t.textWidth");
	traceOf(a, "t.textHeight");
	traceOf(a, "t.type");
	set(a, "t.type", "dynamic");
	traceOf(a, "t.type");
	set(a, "t.type", "INPUT");
	traceOf(a, "t.type");
	set(a, "t.type", "other");
	traceOf(a, "t.type");
	set(a, "t.backgroundColor", 0x123456);
	traceOf(a, "t.backgroundColor");
	set(a, "t.border", true);
	traceOf(a, "t.border");
	traceOf(a, "t.multiline");
	// Glyphs of the fresh font are missing: 512 em units each, 6 pixels at 12 pixels.
	// The box is 0 wide, so each glyph has a line of its own.
	EXPECT_EQ(runOnce(a), (Lines{"<b>x</b>", "<b>x</b>", "6", "36", "input", "dynamic", "input", "input",
							  "1193046", "true", "false"}));
}

} // namespace

namespace
{

TEST_F(TextFieldScriptTest, FocusCallsTheHandlersAndJoinsTheKeyListeners)
{
	SwfWriter w;
	SwfEditText f;
	f.bounds = {0, 2000, 0, 400};
	w.tag(37, SwfText::defineEditTextBody(9, f));
	SwfPlace place;
	place.characterId = 9;
	place.name = "field";
	w.placeObject2(place);
	w.showFrame();
	w.end();
	vecta::root* r = play(w);
	ASSERT_NE(r, nullptr);
	vecta::character* ch = movieOf(r)->get_display_list().get_character_by_name("field");
	ASSERT_NE(ch, nullptr);
	ASSERT_TRUE(ch->is(vecta::AS_EDIT_TEXT));
	int in = 0, out = 0;
	ch->set_member(vecta::qs_stringi("onSetFocus"), vecta_test::nativeValue(Player.get_ptr(), [&](const vecta::fn_call&) { ++in; }));
	ch->set_member(vecta::qs_stringi("onKillFocus"), vecta_test::nativeValue(Player.get_ptr(), [&](const vecta::fn_call&) { ++out; }));
	const int listeners = r->get_key_listeners().size();
	EXPECT_TRUE(ch->on_event(vecta::event_id(vecta::event_id::SETFOCUS)));
	EXPECT_TRUE(ch->on_event(vecta::event_id(vecta::event_id::SETFOCUS))) << "again: no second call";
	EXPECT_EQ(in, 1);
	EXPECT_EQ(r->get_active_entity(), ch);
	EXPECT_EQ(r->get_key_listeners().size(), listeners + 1);
	EXPECT_TRUE(ch->on_event(vecta::event_id(vecta::event_id::KILLFOCUS)));
	EXPECT_EQ(out, 1);
	EXPECT_EQ(r->get_key_listeners().size(), listeners);
}

} // namespace
