// One program holds every fuzz target and runs the one named by the link it was started through
// (fuzz_<name>, made by the build beside it): the targets then share one copy of the game's code on
// disk instead of one each. Each target's entry point is renamed <name>_testOneInput at its compile.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

#define KESTRANE_FUZZ_TARGET(name) extern "C" int name##_testOneInput(const std::uint8_t*, std::size_t);
#include "FuzzTargetList.inc"
#undef KESTRANE_FUZZ_TARGET

namespace
{
struct SFuzzTarget
{
	std::string_view name;
	FuzzEntry entry;
};

#define KESTRANE_FUZZ_TARGET(name) {#name, name##_testOneInput},
const SFuzzTarget kFuzzTargets[] = {
#include "FuzzTargetList.inc"
};
#undef KESTRANE_FUZZ_TARGET

FuzzEntry gFuzzEntry = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
	std::string_view program = *argc > 0 ? (*argv)[0] : "";
	const std::size_t slash = program.rfind('/');
	if (slash != std::string_view::npos)
		program.remove_prefix(slash + 1);
	for (const SFuzzTarget& target : kFuzzTargets)
		if (target.name == program)
			gFuzzEntry = target.entry;
	if (gFuzzEntry)
		return 0;
	std::fprintf(stderr, "fuzz: no target is named \"%.*s\"; start one of its links beside it:",
				 int(program.size()), program.data());
	for (const SFuzzTarget& target : kFuzzTargets)
		std::fprintf(stderr, " %.*s", int(target.name.size()), target.name.data());
	std::fprintf(stderr, "\n");
	std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	return gFuzzEntry(data, size);
}
