#ifndef KESTRANE_TESTS_VECTA_BUILTINS_BUILTINTESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_BUILTINS_BUILTINTESTSUPPORT_H

// The fixture of the built-in tests: the script fixture of the interpreter tests running tables
// of scripts compared with their traces.

#include <string>
#include <vector>

#include "../interp/ScriptTestSupport.h"
#include "BuiltinScriptHelpers.h"

namespace vecta_test
{

struct BuiltinFixture : ScriptFixture
{
	//! The traces of a one-frame movie that runs script and stops.
	std::vector<std::string> runOnce(SwfActions script)
	{
		traces().clear();
		script.op(SwfOp::Stop);
		return run(script);
	}
	void expectCases(const std::vector<SScriptCase>& cases)
	{
		for (const SScriptCase& c : cases)
			EXPECT_EQ(runOnce(c.script), c.expected) << c.name;
	}
};

} // namespace vecta_test

#endif
