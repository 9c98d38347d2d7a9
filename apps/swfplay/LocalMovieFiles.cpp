#include "LocalMovieFiles.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <vector>

#include "vecta/qs_file.h"

namespace
{

// Memory files point into these bytes, so they live as long as the program.
std::deque<std::vector<std::uint8_t>>& loadedFiles()
{
	static std::deque<std::vector<std::uint8_t>> s_files;
	return s_files;
}

} // namespace

vecta::qs_file* openLocalMovieFile(const char* path)
{
	if (!path || !*path)
		return nullptr;
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return nullptr;
	std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	if (in.bad())
		return nullptr;
	loadedFiles().push_back(std::move(bytes));
	const std::vector<std::uint8_t>& kept = loadedFiles().back();
	return vecta::get_memory_file(kept.data(), static_cast<int>(kept.size()));
}
