// Any bytes as the selector file "./PhonePerformanceSelector.array", read by the game's own selector
// from a data folder in a fresh temporary folder, for both GPU keys and for no key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <brix/Fs.h>

#include "Game/Performance/PerformanceProfiles.h"

namespace
{

const char* const kSelectorFile = "./PhonePerformanceSelector.array";

//! The data folder of the run: made once in a temporary folder, removed at exit.
struct DataFolder
{
	DataFolder()
	{
		// Memory-backed when there is such a folder: rewriting a file on disk every run is slow.
		const char* base = std::getenv("TMPDIR");
		if (!base || !*base)
			base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
		std::string pattern = std::string(base) + "/kestrane-fuzz-XXXXXX";
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back('\0');
		if (!mkdtemp(name.data()))
			std::abort();
		dir = name.data();
		file = dir + "/PhonePerformanceSelector.array";
		roots.SetDataDir((dir + "/").c_str());
	}
	~DataFolder()
	{
		std::remove(file.c_str());
		rmdir(dir.c_str());
	}

	bool write(const std::uint8_t* data, std::size_t size) const
	{
		std::FILE* out = std::fopen(file.c_str(), "wb");
		if (!out)
			return false;
		const bool whole = std::fwrite(data, 1, size, out) == size;
		return std::fclose(out) == 0 && whole;
	}

	std::string dir;
	std::string file;
	brix::Fs roots;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static DataFolder folder;
	if (size > (1u << 20) || !folder.write(data, size))
		return 0;

	const char* keys[] = {ProfileKeyForRenderer("PowerVR MBX"), ProfileKeyForRenderer(nullptr), nullptr};
	for (const char* key : keys)
	{
		SelectPerformanceProfile(key, kSelectorFile);
		// A chosen profile lies inside the file: each needs at least its 4-byte key count.
		const std::int64_t index = gPerformanceProfileIndex;
		if (index < 0 || (index > 0 && 4 + index * 4 > std::int64_t(size)))
			__builtin_trap();
		if (key == nullptr && index != 0)
			__builtin_trap();
	}
	ResetPerformanceProfiles();
	return 0;
}
