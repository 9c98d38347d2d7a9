/*
 * Reports a plug-in library request on standard output and checks the base type sizes while
 * compiling.
 */
#include "vecta/qs_loadlib.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vecta
{

qs_loadlib::qs_loadlib(const char* name)
{
	// A null name counts as empty and prints 'lib.so'.
	const std::string file = std::string("lib") + (name ? name : "") + ".so";
	std::printf("can't load shared library '%s'\n", file.c_str());
}

bool qs_types_validate()
{
	static_assert(sizeof(std::int8_t) == 1 && sizeof(std::int16_t) == 2 && sizeof(std::int32_t) == 4 && sizeof(std::int64_t) == 8,
		"fixed-size integers");
	static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE floats");
	return true;
}

} // namespace vecta
