#ifndef KESTRANE_TESTS_VECTA_INTERP_SCRIPTMOVIES_H
#define KESTRANE_TESTS_VECTA_INTERP_SCRIPTMOVIES_H

// The movies of the interpreter, MovieClip and button tests, made by the fixtures' SWF writer and
// action assembler, with the traces they are expected to print. The fuzz targets' seeds are these
// movies (tests/fuzz/write_vecta_seeds.cpp writes them out), so a change here changes both.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/SwfWriter.h"

namespace vecta_test
{

//! A script and the lines its traces print.
struct SScriptCase
{
	const char* name;
	SwfActions script;
	std::vector<std::string> expected;
};

//! Defines shape 1 (0 to 400 twips square) in w and answers a sprite timeline placing it at
//! depth 1 in its first frame (shown); the caller adds the rest and defines the sprite.
inline SwfWriter spriteOfShape1(SwfWriter& w)
{
	w.defineShape(1, 0, 400, 0, 400);
	SwfWriter sprite;
	SwfPlace shape;
	shape.depth = 1;
	shape.characterId = 1;
	sprite.placeObject2(shape);
	sprite.showFrame();
	return sprite;
}

//! Shape 1 (0 to 400 twips square); sprite 10 of one frame showing it. The root (550 × 400
//! pixels, 12 frames a second) places sprite 10 as "clip" at depth 1 and runs the script in its
//! first frame; it has frames frames, the rest empty.
inline SwfWriter scriptMovie(const SwfActions& script, int frames = 1)
{
	SwfWriter w;
	w.setFrameCount(static_cast<std::uint16_t>(frames));
	SwfWriter sprite = spriteOfShape1(w);
	sprite.end();
	w.defineSprite(10, 1, sprite);
	SwfPlace clip;
	clip.depth = 1;
	clip.characterId = 10;
	clip.name = "clip";
	w.placeObject2(clip);
	w.doAction(script);
	for (int f = 0; f < frames; ++f)
		w.showFrame();
	w.end();
	return w;
}

//! The value and conversion actions, each traced.
inline std::vector<SScriptCase> valueActionCases()
{
	auto traced = [](std::vector<SwfPush> operands, std::uint8_t code) {
		SwfActions a;
		a.push(operands).op(code).op(SwfOp::Trace);
		return a;
	};
	std::vector<SScriptCase> cases = {
		{"ToInteger rounds down", traced({-1.5}, SwfOp::ToInteger), {"-2"}},
		{"a left shift of 32 gives 0", traced({1, 32}, SwfOp::BitLShift), {"0"}},
		{"a right shift stops at 31", traced({-8, 40}, SwfOp::BitRShift), {"-1"}},
		{"an unsigned shift of a negative gives 0", traced({-1, 0}, SwfOp::BitURShift), {"0"}},
		{"bit operations read 32-bit integers", traced({6.9, 3}, SwfOp::BitAnd), {"2"}},
		{"modulo by 0 is undefined", traced({5, 0}, SwfOp::Modulo), {"undefined"}},
		{"modulo keeps the dividend's sign", traced({-7, 3}, SwfOp::Modulo), {"-1"}},
		{"division by 0 is an infinity", traced({1, 0}, SwfOp::Divide), {"inf"}},
		{"a third has 14 digits", traced({1, 3}, SwfOp::Divide), {"0.33333333333333"}},
		{"Add2 of a number and a string joins them", traced({1, "2"}, SwfOp::Add2), {"12"}},
		{"Add adds numbers whatever they were", traced({1, "2"}, SwfOp::Add), {"3"}},
		{"Less2 of a string compares with the empty text", traced({"a", 5}, SwfOp::Less2), {"false"}},
		{"Less2 of strings is byte order", traced({"abc", "abd"}, SwfOp::Less2), {"true"}},
		{"Greater of numbers", traced({3, 2}, SwfOp::Greater), {"true"}},
		{"Equals2 converts", traced({1, "1"}, SwfOp::Equals2), {"true"}},
		{"StrictEquals is the same test", traced({1, "1"}, SwfOp::StrictEquals), {"true"}},
		{"StringEquals compares own strings", traced({"a", 1}, SwfOp::StringEquals), {"false"}},
		{"StringLess gives one boolean", traced({"b", "a"}, SwfOp::StringLess), {"false"}},
		{"StringGreater gives one boolean", traced({"b", "a"}, SwfOp::StringGreater), {"true"}},
		{"StringAdd takes non-strings as empty", traced({"x", 5}, SwfOp::StringAdd), {"x"}},
		{"StringLength counts characters", traced({"\xC3\xA9"}, SwfOp::StringLength), {"1"}},
		{"StringLength of a number is 0", traced({123}, SwfOp::StringLength), {"0"}},
		{"StringExtract takes bytes", [] {
			 SwfActions a;
			 a.push({"a\xC3\xA9", 1, 2}).op(SwfOp::StringExtract).op(SwfOp::Trace);
			 return a;
		 }(), {"a\xC3"}},
		{"StringExtract of a negative count is empty", [] {
			 SwfActions a;
			 a.push({"abc", 2, -5}).op(SwfOp::StringExtract).op(SwfOp::Trace);
			 return a;
		 }(), {""}},
		{"CharToAscii reads the first byte", traced({"A"}, SwfOp::CharToAscii), {"65"}},
		{"AsciiToChar makes one byte", traced({66}, SwfOp::AsciiToChar), {"B"}},
		{"Not of an empty string", traced({""}, SwfOp::Not), {"true"}},
		{"And of numbers", traced({1, 0}, SwfOp::And), {"false"}},
		{"Increment", traced({"4"}, SwfOp::Increment), {"5"}},
		{"ToString of a boolean", traced({true}, SwfOp::ToString), {"true"}},
		{"TypeOf null", [] {
			 SwfActions a;
			 a.push({SwfPush::null()}).op(SwfOp::TypeOf).op(SwfOp::Trace);
			 return a;
		 }(), {"null"}},
		{"Push of a float, undefined and a boolean", [] {
			 SwfActions a;
			 a.push({SwfPush::f32(0.5f), SwfPush::undefined(), false}).op(SwfOp::Trace).op(SwfOp::Trace).op(SwfOp::Trace);
			 return a;
		 }(), {"false", "undefined", "0.5"}},
	};
	return cases;
}

//! Variables, members, objects and calls, each traced.
inline std::vector<SScriptCase> objectActionCases()
{
	std::vector<SScriptCase> cases;
	{
		SwfActions a;
		a.push({"", "found"}).op(SwfOp::SetVariable).push({7}).op(SwfOp::GetVariable).op(SwfOp::Trace);
		cases.push_back({"GetVariable of a number looks up the empty name", a, {"found"}});
	}
	{
		SwfActions a;
		a.push({"below", 0, "nothing"}).op(SwfOp::CallFunction).op(SwfOp::Trace).op(SwfOp::Trace);
		cases.push_back({"CallFunction of a non-function leaves undefined", a, {"undefined", "below"}});
	}
	{
		SwfActions a;
		a.push({"below", 0, "Nope"}).op(SwfOp::NewObject).op(SwfOp::Trace).op(SwfOp::Trace);
		cases.push_back({"NewObject of an unknown class pushes undefined", a, {"undefined", "below"}});
	}
	{
		SwfActions a;
		a.push({"below", "a", 1, "b", 2, 2}).op(SwfOp::InitObject).op(SwfOp::PushDuplicate);
		a.push({"a"}).op(SwfOp::GetMember).op(SwfOp::Trace);
		a.push({"b"}).op(SwfOp::GetMember).op(SwfOp::Trace).op(SwfOp::Trace);
		cases.push_back({"InitObject with two pairs", a, {"1", "2", "below"}});
	}
	{
		SwfActions a;
		a.push({"c", "b", "a", 3}).op(SwfOp::InitArray).op(SwfOp::PushDuplicate);
		a.push({0}).op(SwfOp::GetMember).op(SwfOp::Trace);
		a.push({"length"}).op(SwfOp::GetMember).op(SwfOp::Trace);
		cases.push_back({"InitArray makes element 0 of the first popped", a, {"a", "3"}});
	}
	{
		// function A() {} function B() {} B extends A; trace(new B() instanceof A), of B, of Object.
		SwfActions a;
		a.defineFunction("A", {}, "endA").label("endA");
		a.defineFunction("B", {}, "endB").label("endB");
		a.getVariable("B").getVariable("A").op(SwfOp::Extends);
		a.push({0, "B"}).op(SwfOp::NewObject).getVariable("A").op(SwfOp::InstanceOf).op(SwfOp::Trace);
		a.push({0, "B"}).op(SwfOp::NewObject).getVariable("B").op(SwfOp::InstanceOf).op(SwfOp::Trace);
		a.getVariable("A").push({0, "B"}).op(SwfOp::NewObject).op(SwfOp::CastOp).op(SwfOp::TypeOf).op(SwfOp::Trace);
		cases.push_back({"after Extends an instance of B is one of A", a, {"true", "true", "object"}});
	}
	{
		SwfActions a;
		a.push({"o", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
		a.getVariable("o").push({"x", 5}).op(SwfOp::SetMember);
		a.getVariable("o").push({"x"}).op(SwfOp::Delete).op(SwfOp::Trace);
		a.getVariable("o").push({"x"}).op(SwfOp::GetMember).op(SwfOp::Trace);
		a.getVariable("o").push({"y"}).op(SwfOp::Delete).op(SwfOp::Trace);
		cases.push_back({"Delete of a member", a, {"true", "undefined", "false"}});
	}
	{
		SwfActions a;
		a.push({"v", 3}).op(SwfOp::SetVariable).push({"v"}).op(SwfOp::Delete2).op(SwfOp::Trace);
		a.push({"nothing"}).op(SwfOp::Delete2).op(SwfOp::Trace);
		cases.push_back({"Delete2 of a variable", a, {"true", "false"}});
	}
	{
		// o = {x: 2}; o[1] = "one"; trace(o[1]); trace(o["1"]).
		SwfActions a;
		a.push({"o", "x", 2, 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
		a.getVariable("o").push({1, "one"}).op(SwfOp::SetMember);
		a.getVariable("o").push({1}).op(SwfOp::GetMember).op(SwfOp::Trace);
		a.getVariable("o").push({"1"}).op(SwfOp::GetMember).op(SwfOp::Trace);
		cases.push_back({"a numbered member of a plain object is kept by its name", a, {"one", "one"}});
	}
	{
		// function f(a, b) { return a + b; } trace(f(2, 3)); trace(f.length) as undefined.
		SwfActions a;
		a.defineFunction("f", {"a", "b"}, "endF");
		a.getVariable("a").getVariable("b").op(SwfOp::Add2).op(SwfOp::Return);
		a.label("endF");
		a.callFunction("f", {2, 3}).op(SwfOp::Trace);
		cases.push_back({"a function returns a value", a, {"5"}});
	}
	{
		// o = {n: "o"}; o.f = function(x) { trace(this.n); trace(x); }; o.f("arg").
		SwfActions a;
		a.push({"o", "n", "o", 1}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
		a.getVariable("o").push({"f"}).defineFunction("", {"x"}, "endF");
		a.push({"this"}).op(SwfOp::GetVariable).push({"n"}).op(SwfOp::GetMember).op(SwfOp::Trace);
		a.getVariable("x").op(SwfOp::Trace);
		a.label("endF").op(SwfOp::SetMember);
		a.push({"arg", 1}).getVariable("o").push({"f"}).op(SwfOp::CallMethod).op(SwfOp::Pop);
		cases.push_back({"CallMethod passes this and the arguments", a, {"o", "arg"}});
	}
	{
		// function C(v) { this.v = v; } c = new C(9); trace(c.v).
		SwfActions a;
		a.defineFunction("C", {"v"}, "endC");
		a.push({"this"}).op(SwfOp::GetVariable).push({"v"}).getVariable("v").op(SwfOp::SetMember);
		a.label("endC");
		a.push({"c", 9, 1, "C"}).op(SwfOp::NewObject).op(SwfOp::SetVariable);
		a.getVariable("c").push({"v"}).op(SwfOp::GetMember).op(SwfOp::Trace);
		cases.push_back({"NewObject runs a script constructor", a, {"9"}});
	}
	{
		// o = {}; o.__resolve = function(name) { return "resolved " + name; }; trace(o.missing).
		SwfActions a;
		a.push({"o", 0}).op(SwfOp::InitObject).op(SwfOp::SetVariable);
		a.getVariable("o").push({"__resolve"}).defineFunction("", {"name"}, "endR");
		a.push({"resolved "}).getVariable("name").op(SwfOp::Add2).op(SwfOp::Return);
		a.label("endR").op(SwfOp::SetMember);
		a.getVariable("o").push({"missing"}).op(SwfOp::GetMember).op(SwfOp::Trace);
		cases.push_back({"GetMember asks __resolve for a missing member", a, {"resolved missing"}});
	}
	{
		// var x = 1 inside a function does not reach the caller.
		SwfActions a;
		a.defineFunction("f", {}, "endF").push({"x", 1}).op(SwfOp::DefineLocal).getVariable("x").op(SwfOp::Trace);
		a.label("endF");
		a.callFunction("f").op(SwfOp::Pop).getVariable("x").op(SwfOp::Trace);
		cases.push_back({"DefineLocal stays in its function", a, {"1", "undefined"}});
	}
	return cases;
}

//! A 3-frame root with the frames labelled "one", "two" and "three" and a script in its first
//! frame.
inline SwfWriter labelledMovie(const SwfActions& script)
{
	SwfWriter w;
	w.setFrameCount(3);
	w.frameLabel("one");
	w.doAction(script);
	w.showFrame();
	w.frameLabel("two");
	w.showFrame();
	w.frameLabel("three");
	w.showFrame();
	w.end();
	return w;
}

//! Shape 1 (0 to 400 twips square); sprite 10 of six frames showing it, frame 3 labelled
//! "intro"; sprite 11 of one frame exported as "lib". The root places sprite 10 as "clip" at depth
//! 1, translated to (100, 50) pixels, and runs the script in its only frame.
inline SwfWriter clipMethodsMovie(const SwfActions& script)
{
	SwfWriter w;
	SwfWriter sprite = spriteOfShape1(w);
	sprite.showFrame();
	sprite.frameLabel("intro");
	for (int f = 2; f < 6; ++f)
		sprite.showFrame();
	sprite.end();
	w.defineSprite(10, 6, sprite);
	SwfWriter library;
	library.showFrame();
	library.end();
	w.defineSprite(11, 1, library);
	w.exportAssets({{11, "lib"}});
	SwfPlace clip;
	clip.depth = 1;
	clip.characterId = 10;
	clip.name = "clip";
	SwfMatrix at;
	at.translateX = 2000;
	at.translateY = 1000;
	clip.matrix = at;
	w.placeObject2(clip);
	w.doAction(script);
	w.showFrame();
	w.end();
	return w;
}

//! The condition actions of button 20 in the buttons movie, each tracing its text, in file order.
inline std::vector<std::pair<std::uint16_t, std::string>> buttonConditions()
{
	return {{0x08, "release"}, {0x0C, "press or release"}, {0x10, "drag out"}, {0x20, "drag over"},
		{0x40, "release outside"}, {0x01, "roll over"}, {0x02, "roll out"}, {16 << 9, "pgup"}, {17 << 9, "pgdn"},
		{65 << 9, "A"}, {7 << 9, "seven"}, {19 << 9, "nineteen"}};
}

//! Shapes 1 (0 to 400 twips) and 2 (0 to 800); sound 30. Buttons, placed in this order at depths 1
//! to 4 of the root's only frame:
//!   20 "b2" (DefineButton2): shape 1 up, shape 2 over, shape 1 as hit area, no down record, the
//!      condition actions of buttonConditions() and a sound on roll over (2 loops) and roll out
//!      (stop);
//!   21 "b1" (DefineButton) at (1000, 0) twips: shape 1 up and hit area, one block tracing
//!      "old release";
//!   22 "hit" (DefineButton2, action offset 0) at (2000, 0): shape 1 as hit area only;
//!   23 "broken": a record of the missing character 99, then shape 1 up.
inline SwfWriter buttonsMovie()
{
	SwfWriter w;
	w.defineShape(1, 0, 400, 0, 400);
	w.defineShape(2, 0, 800, 0, 800);
	w.defineSound(30, 3, 1, true, false, 4, {0, 0, 1, 0, 2, 0, 3, 0});
	auto record = [](std::uint8_t states, std::uint16_t id) {
		SwfButtonRecord r;
		r.states = states;
		r.characterId = id;
		return r;
	};
	std::vector<SwfButtonCondition> conditions;
	for (const auto& [word, text] : buttonConditions())
	{
		SwfActions a;
		a.trace(text).end();
		conditions.push_back({word, a.bytes()});
	}
	w.defineButton2(20, false, {record(0x01, 1), record(0x02, 2), record(0x08, 1)}, conditions);
	SwfSoundInfo loops;
	loops.loops = 2;
	SwfSoundInfo stop;
	stop.stop = true;
	w.defineButtonSound(20, {{{30, stop}, {30, loops}, {0, {}}, {0, {}}}});
	w.defineButton(21, {record(0x09, 1)}, SwfActions().trace("old release").end().bytes());
	w.defineButton2(22, true, {record(0x08, 1)}, {});
	w.defineButton2(23, false, {record(0x01, 99), record(0x01, 1)}, {{0x08, SwfActions().trace("broken").end().bytes()}});
	const char* names[] = {"b2", "b1", "hit", "broken"};
	for (int i = 0; i < 4; ++i)
	{
		SwfPlace place;
		place.depth = i + 1;
		place.characterId = 20 + i;
		place.name = names[i];
		if (i == 1 || i == 2)
		{
			SwfMatrix at;
			at.translateX = 1000 * i;
			place.matrix = at;
		}
		w.placeObject2(place);
	}
	w.showFrame();
	w.end();
	return w;
}

} // namespace vecta_test

#endif
