// Writes the seeds of fuzz_condition_bytecode: the words of the bytecode tests' cases, whole and
// broken, as little-endian 32-bit words. Usage: condition_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "game/statemachine/ConditionCases.h"

namespace
{
std::string littleEndian(const std::vector<std::int32_t>& words)
{
	std::string bytes;
	for (const std::int32_t word : words)
	{
		const auto bits = static_cast<std::uint32_t>(word);
		for (int shift = 0; shift < 32; shift += 8)
			bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
	}
	return bytes;
}
} // namespace

int main(int argc, char** argv)
{
	SeedFileList seeds;
	char name[32];
	for (std::size_t i = 0; i < kConditionCases.size(); ++i)
	{
		std::snprintf(name, sizeof name, "case-%02zu.bin", i);
		seeds.emplace_back(name, littleEndian(kConditionCases[i].words));
	}
	for (std::size_t i = 0; i < kBrokenConditionCases.size(); ++i)
	{
		std::snprintf(name, sizeof name, "broken-%02zu.bin", i);
		seeds.emplace_back(name, littleEndian(kBrokenConditionCases[i].words));
	}
	return writeSeedFiles(argc, argv, "condition_seeds", seeds);
}
