// Writes the seeds of fuzz_preferences: preferences files of the preferences tests' kinds, whole
// and broken, written from the file's field table. Usage: preferences_seeds FOLDER
#include <cstdint>
#include <string>

#include "SeedFiles.h"

namespace
{
std::string int32(std::int32_t value)
{
	std::string out;
	for (int shift = 0; shift < 32; shift += 8)
		out += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
	return out;
}

std::string intField(std::int32_t tag, std::int32_t value)
{
	return int32(tag) + int32(4) + int32(value);
}
} // namespace

int main(int argc, char** argv)
{
	std::string playlist = "KESTRANE_NONE";
	playlist.resize(128, '\0');
	const std::string whole = intField(-1, 0x01010530) + intField(0, 0x800000) + intField(1, 0xC004) + intField(2, 1) +
							  intField(3, 0) + intField(4, 55) + intField(5, 80) + intField(6, 30) + int32(7) + int32(128) +
							  playlist + intField(8, 2);
	SeedFileList seeds = {
		{"whole.bin", whole},
		{"steering-only.bin", intField(-1, 0x01010530) + intField(0, 2)},
		{"tag-9.bin", intField(0, 2) + intField(9, 1)},
		{"cut.bin", whole.substr(0, whole.size() - 2)},
		{"long-playlist.bin", int32(7) + int32(129) + playlist + "x"},
	};
	return writeSeedFiles(argc, argv, "preferences_seeds", seeds);
}
