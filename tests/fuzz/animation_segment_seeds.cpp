// Writes the seeds of fuzz_animation_segment: blocks made by the tests' animation writer, with
// the record's real offset and size and with a size cut short.
//   animation_segment_seeds DIRECTORY
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "AnimationSegmentFuzz.h"
#include "fixtures/AnimationWriter.h"

namespace
{
// Puts three key times first, then one value array for each entry of kChannelTypes. A keyFormat of
// 4 stores the times as 32-bit integers, anything else as bytes.
std::string block(int keyFormat)
{
	AnimationDataBlock b;
	if (keyFormat == 4)
		b.add(AnimationDataBlock::s32({0, 500, 1000}), 3);
	else
		b.add(AnimationDataBlock::u8({0, 15, 30}), 3);
	// Twenty floats give each of the three keys up to six whole components.
	for (std::size_t i = 0; i < std::size(animationsegmentfuzz::kChannelTypes); ++i)
		b.add(AnimationDataBlock::f32({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), 20);
	return b.build();
}

bool write(const std::filesystem::path& file, std::uint8_t mode, std::uint32_t offset, std::uint32_t size, const std::string& bytes)
{
	std::string input(animationsegmentfuzz::kHeaderSize, '\0');
	input[0] = static_cast<char>(mode);
	// The offset lands on bytes 1 to 4 and the size on 5 to 8, so kHeaderSize has to be at least
	// 9.
	std::memcpy(&input[1], &offset, 4);
	std::memcpy(&input[5], &size, 4);
	std::ofstream out(file, std::ios::binary);
	out << input << bytes;
	return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: animation_segment_seeds DIRECTORY\n");
		return 2;
	}
	const std::filesystem::path dir(argv[1]);
	// With an error code the call does not throw; a folder that can't be made shows up as a failed
	// write below.
	std::error_code error;
	std::filesystem::create_directories(dir, error);
	const std::string ms = block(4);
	// The first failed write skips the rest.
	const bool ok = write(dir / "milliseconds", 0, 0, 0, ms) && write(dir / "frames", 0, 0, 0, block(1)) &&
					write(dir / "short", 2, 0, static_cast<std::uint32_t>(ms.size() / 2), ms) &&
					write(dir / "far", 1, 1u << 30, 0, ms);
	return ok ? 0 : 1;
}
