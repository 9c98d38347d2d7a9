#ifndef KESTRANE_TESTS_GAME_SUPPORT_SOURCETREEFILE_H
#define KESTRANE_TESTS_GAME_SUPPORT_SOURCETREEFILE_H

#include <fstream>
#include <iterator>
#include <string>

// Only the test programs the build gives KESTRANE_SOURCE_DIR can include this.
#ifndef KESTRANE_SOURCE_DIR
#error "this test program is not given the source folder (KESTRANE_SOURCE_DIR)"
#endif

namespace testsupport
{
//! A file of the source tree by its path from the tree's root; empty when it cannot be read.
inline std::string sourceTreeFile(const std::string& path)
{
	// Appended in place: GCC 12 sees a false bounds fault in the chained + once inlined.
	std::string full = KESTRANE_SOURCE_DIR;
	full += '/';
	full += path;
	std::ifstream in(full, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace testsupport

#endif
