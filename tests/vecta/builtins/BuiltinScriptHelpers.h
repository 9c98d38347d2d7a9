#ifndef KESTRANE_TESTS_VECTA_BUILTINS_BUILTINSCRIPTHELPERS_H
#define KESTRANE_TESTS_VECTA_BUILTINS_BUILTINSCRIPTHELPERS_H

// Assembler helpers of the built-in scripts: calls whose arguments may be variables, members,
// arrays and cases built by a function. Shared by the tests and the fuzz seed writer.

#include <string>
#include <vector>

#include "../interp/ScriptMovies.h"
#include "fixtures/SwfWriter.h"

namespace vecta_test
{

//! An argument of a call: a pushed constant or the value of a variable.
struct SArg
{
	SArg(const SwfPush& value) : Value(value) {}
	SArg(const char* text) : Value(text) {}
	SArg(int number) : Value(number) {}
	SArg(double number) : Value(number) {}
	SArg(bool flag) : Value(flag) {}
	static SArg var(const std::string& name)
	{
		SArg a(SwfPush::undefined());
		a.Variable = name;
		return a;
	}

	SwfPush Value;
	std::string Variable; // not empty: the variable's value
};

//! Pushes the arguments as a call expects them (the last first), then their count.
inline SwfActions& pushArgs(SwfActions& a, const std::vector<SArg>& args)
{
	for (auto it = args.rbegin(); it != args.rend(); ++it)
	{
		if (it->Variable.empty())
			a.push({it->Value});
		else
			a.getVariable(it->Variable);
	}
	return a.push({static_cast<int>(args.size())});
}

//! name(args...), its result left on the stack.
inline SwfActions& call(SwfActions& a, const std::string& name, const std::vector<SArg>& args = {})
{
	pushArgs(a, args).push({name});
	return a.op(SwfOp::CallFunction);
}

//! object.method(args...) of the object a variable holds, its result left on the stack.
inline SwfActions& callOn(SwfActions& a, const std::string& object, const std::string& method,
	const std::vector<SArg>& args = {})
{
	pushArgs(a, args).getVariable(object).push({method});
	return a.op(SwfOp::CallMethod);
}

//! variable = value.
inline SwfActions& set(SwfActions& a, const std::string& name, const SArg& value)
{
	a.push({name});
	if (value.Variable.empty())
		a.push({value.Value});
	else
		a.getVariable(value.Variable);
	return a.op(SwfOp::SetVariable);
}

//! trace(object.method(args...)).
inline SwfActions& traceOn(SwfActions& a, const std::string& object, const std::string& method,
	const std::vector<SArg>& args = {})
{
	return callOn(a, object, method, args).op(SwfOp::Trace);
}

//! trace(name(args...)).
inline SwfActions& traceCall(SwfActions& a, const std::string& name, const std::vector<SArg>& args = {})
{
	return call(a, name, args).op(SwfOp::Trace);
}

//! trace(object.member).
inline SwfActions& traceMember(SwfActions& a, const std::string& object, const std::string& member)
{
	return a.getVariable(object).push({member}).op(SwfOp::GetMember).op(SwfOp::Trace);
}

//! variable = [elements...] (InitArray).
inline SwfActions& setArray(SwfActions& a, const std::string& name, const std::vector<SArg>& elements)
{
	a.push({name});
	pushArgs(a, elements);
	return a.op(SwfOp::InitArray).op(SwfOp::SetVariable);
}

//! new name(args...), left on the stack.
inline SwfActions& construct(SwfActions& a, const std::string& name, const std::vector<SArg>& args = {})
{
	pushArgs(a, args).push({name});
	return a.op(SwfOp::NewObject);
}

//! variable = the value the builder leaves on the stack.
template <typename Build>
SwfActions& setTo(SwfActions& a, const std::string& name, Build build)
{
	a.push({name});
	build(a);
	return a.op(SwfOp::SetVariable);
}

//! A case whose script is built by a function of the assembler.
template <typename Build>
SScriptCase scriptCase(const char* name, Build build, std::vector<std::string> expected)
{
	SwfActions a;
	build(a);
	return SScriptCase{name, a, expected};
}

} // namespace vecta_test

#endif
