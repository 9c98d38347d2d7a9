#ifndef KESTRANE_TESTS_VECTA_AS3_AS3MOVIES_H
#define KESTRANE_TESTS_VECTA_AS3_AS3MOVIES_H

// ActionScript 3 movies of the reader and interpreter tests: a block of one class whose
// constructor is the given code, registered as the main timeline's class by a SymbolClass of id
// 0. The fuzz targets' seeds are these movies too.

#include <string>
#include <vector>

#include "fixtures/AbcWriter.h"
#include "fixtures/SwfWriter.h"

namespace vecta_test
{

//! A block of one class "Main" whose instance initializer runs code (with localCount locals);
//! its class and script initializers only return. The caller may add pool entries first.
inline AbcWriter mainClassBlock(const AbcCode& code, AbcWriter abc = AbcWriter(), std::uint32_t localCount = 1)
{
	const std::uint32_t mainName = abc.qname("Main");
	const std::uint32_t objectName = abc.qname("Object");
	AbcClass main;
	main.name = mainName;
	main.superName = objectName;
	main.iinit = abc.method(code, localCount);
	main.cinit = abc.method(AbcCode().returnvoid());
	abc.classes.push_back(main);
	AbcScript script;
	script.init = abc.method(AbcCode().returnvoid());
	abc.scripts.push_back(script);
	return abc;
}

//! A one-frame movie of the block and a SymbolClass naming "Main" for id 0.
inline SwfWriter as3Movie(const AbcWriter& abc, const std::string& className = "Main")
{
	SwfWriter w(9);
	w.fileAttributes(0x08);
	w.tag(82, AbcWriter::doAbcBody(abc.bytes()));
	w.symbolClass({{0, className}});
	w.showFrame();
	w.end();
	return w;
}

//! Blocks whose constructors trace, with the lines they print; the seeds of the fuzz targets.
struct SAs3Case
{
	const char* name;
	AbcWriter block;
	std::vector<std::string> expected;
};

inline std::vector<SAs3Case> as3TraceCases()
{
	std::vector<SAs3Case> cases;
	auto add = [&](const char* name, const std::vector<std::string>& expected, auto build) {
		AbcWriter abc;
		const std::uint32_t trace = abc.qname("trace");
		AbcCode code;
		code.prologue();
		build(abc, code, trace);
		code.returnvoid();
		cases.push_back({name, mainClassBlock(code, abc), expected});
	};
	add("pushbyte sign-extends", {"-1"}, [](AbcWriter&, AbcCode& c, std::uint32_t trace) {
		c.findpropstrict(trace).pushbyte(0xFF).callpropvoid(trace, 1);
	});
	add("pool constants", {"hello", "-7", "2.5"}, [](AbcWriter& abc, AbcCode& c, std::uint32_t trace) {
		abc.ints.push_back(-7);
		abc.doubles.push_back(2.5);
		c.traceString(trace, abc.string("hello"));
		c.findpropstrict(trace).pushint(1).callpropvoid(trace, 1);
		c.findpropstrict(trace).pushdouble(1).callpropvoid(trace, 1);
	});
	add("unknown names", {"null", "undefined"}, [](AbcWriter& abc, AbcCode& c, std::uint32_t trace) {
		const std::uint32_t nothing = abc.qname("nothingHere");
		c.findpropstrict(trace).findpropstrict(nothing).callpropvoid(trace, 1);
		c.findpropstrict(trace).getlex(nothing).callpropvoid(trace, 1);
	});
	add("the deeper argument is argument 0", {"first"}, [](AbcWriter& abc, AbcCode& c, std::uint32_t trace) {
		c.findpropstrict(trace).pushstring(abc.string("first")).pushstring(abc.string("second")).callpropvoid(trace, 2);
	});
	add("a property set on this reads back", {"stored", "undefined"},
		[](AbcWriter& abc, AbcCode& c, std::uint32_t trace) {
			const std::uint32_t k = abc.qname("k");
			c.getlocal(0).pushstring(abc.string("stored")).initproperty(k);
			c.findpropstrict(trace).getlocal(0).getproperty(k).callpropvoid(trace, 1);
			c.findpropstrict(trace).pushbyte(1).getproperty(k).callpropvoid(trace, 1); // no object
		});
	add("a branch ends the method", {"before"}, [](AbcWriter& abc, AbcCode& c, std::uint32_t trace) {
		c.traceString(trace, abc.string("before"));
		c.pushbyte(0).op(0x12).op(0).op(0).op(0); // iffalse +0
		c.traceString(trace, abc.string("after"));
	});
	return cases;
}

} // namespace vecta_test

#endif
