// Fuzzed scene files: the bytes are loaded as a scene into a manager with the default node and
// animator factories. The scene built is then saved and loaded into a fresh manager twice; a
// file the manager wrote must load, and once the values have passed through their text form
// the second copy must save to the same bytes as the first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SceneFileFuzz.h"
#include "lumora/os/Printer.h"

using namespace lumora;

namespace
{
//! A saved copy of what the bytes built, after one more save-and-load round.
std::string copyOf(SSceneFileRig& rig, const std::string& saved)
{
	scene::CSceneManager* manager = rig.newManager();
	if (!SSceneFileRig::load(manager, saved))
		__builtin_trap();
	std::string again = SSceneFileRig::save(manager);
	manager->drop();
	return again;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static bool quiet = [] {
		os::Printer::setLogLevel(ELL_NONE);
		return true;
	}();
	(void)quiet;
	static SSceneFileRig rig;
	if (size > (1u << 16))
		return 0;

	scene::CSceneManager* manager = rig.newManager();
	SSceneFileRig::load(manager, std::string(reinterpret_cast<const char*>(data), size));
	const std::string first = SSceneFileRig::save(manager);
	manager->drop();

	const std::string second = copyOf(rig, first);
	if (copyOf(rig, second) != second)
		__builtin_trap();
	return 0;
}
