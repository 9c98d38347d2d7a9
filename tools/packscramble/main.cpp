// packscramble: turns a data folder into a scrambled one. Every file is copied under the name
// "fileNNNNNN.dat" with its first four bytes scrambled, and "file000000.dat" receives the
// scrambled map from stored to requested names, with exactly the rule the engine reads.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "lumora/io/CObfuscationRule.h"

namespace stdfs = std::filesystem;
using lumora::core::stringc;
using lumora::io::CObfuscationRule;

namespace
{

// Replaces whatever out held with the file's raw bytes. An empty file gives an empty string and
// true; false means the file did not open or the stream went bad.
bool readWhole(const stdfs::path& path, std::string& out)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return !in.bad();
}

bool writeWhole(const stdfs::path& path, const char* bytes, std::size_t size)
{
	// Truncating drops the tail of a longer file left under the same name by an earlier run.
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(bytes, std::streamsize(size));
	return bool(out);
}

int usage()
{
	std::fprintf(stderr, "usage: packscramble SOURCE_FOLDER OUTPUT_FOLDER [KEY_BYTE]\n");
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 3 || argc > 4)
		return usage();
	const stdfs::path source = argv[1];
	const stdfs::path output = argv[2];
	unsigned char key = CObfuscationRule::DefaultKey;
	if (argc == 4)
	{
		char* end = nullptr;
		// Base 0 lets the prefix choose the radix: "90", "0x5A" and "0132" all give 90. The check
		// below refuses trailing characters, as in "12x", and values outside 0 to 255.
		const long value = std::strtol(argv[3], &end, 0);
		if (!end || *end || value < 0 || value > 255)
			return usage();
		key = (unsigned char)value;
	}

	std::error_code error;
	if (!stdfs::is_directory(source, error))
	{
		std::fprintf(stderr, "packscramble: %s is not a folder\n", source.c_str());
		return 1;
	}
	stdfs::create_directories(output, error);
	// The error code is tested, not the return value, which is also false when the folder already
	// exists.
	if (error)
	{
		std::fprintf(stderr, "packscramble: cannot make %s\n", output.c_str());
		return 1;
	}

	// Sorted, so the same folder always gives the same pack.
	std::vector<stdfs::path> files;
	// The list is complete before anything is written, so files this run creates cannot join it.
	for (stdfs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error))
		if (it->is_regular_file())
			files.push_back(it->path());
	std::sort(files.begin(), files.end());

	std::vector<std::pair<stringc, stringc>> lines;
	// Number 0 is kept for the map, "file000000.dat".
	int index = 1;
	for (const stdfs::path& file : files)
	{
		// With source "data", the file "data/gui/a.png" is requested as "gui/a.png", with forward
		// slashes on every platform.
		const std::string requested = file.lexically_relative(source).generic_string();
		// The map is made of "stored:requested\n" lines.
		if (requested.find_first_of(":\n") != std::string::npos)
		{
			std::fprintf(stderr, "packscramble: skipping %s: ':' and line breaks cannot be mapped\n", requested.c_str());
			continue;
		}
		char stored[32];
		// The index advances only past the check above, so a skipped file leaves no gap in the
		// numbers.
		std::snprintf(stored, sizeof(stored), "file%06d.dat", index++);
		std::string bytes;
		if (!readWhole(file, bytes))
		{
			std::fprintf(stderr, "packscramble: cannot read %s\n", file.c_str());
			return 1;
		}
		// Only the copy in memory is changed; the source file stays as it was.
		CObfuscationRule::scrambleHead(reinterpret_cast<unsigned char*>(bytes.data()), (long long)bytes.size(), 0);
		if (!writeWhole(output / stored, bytes.data(), bytes.size()))
		{
			std::fprintf(stderr, "packscramble: cannot write %s\n", (output / stored).c_str());
			return 1;
		}
		lines.emplace_back(stringc(stored), stringc(requested.c_str()));
	}

	// KEY_BYTE reaches the map alone; scrambleHead is given no key. A failed read or write returns
	// before this point, so that run writes no map.
	const stringc map = CObfuscationRule::buildScrambledMap(lines, key);
	if (!writeWhole(output / "file000000.dat", map.data(), map.size()))
	{
		std::fprintf(stderr, "packscramble: cannot write the map\n");
		return 1;
	}
	std::printf("packscramble: %zu files mapped into %s\n", lines.size(), output.c_str());
	return 0;
}
