// Writes the seeds of fuzz_streamed_batch_mesh into the folder given: the start-up containers in
// both byte orders as whole archives, and each of their members in the member form; then each
// container file named after the folder (the sample pack's) as a whole archive "pack-NAME".
//
//   streamed_batch_seeds FOLDER [CONTAINER...]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/StreamedBatchFuzz.h"

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: streamed_batch_seeds FOLDER [CONTAINER...]\n");
		return 2;
	}
	streamedfuzz::SStreamedFuzzFixture fixture;
	auto write = [&](const std::string& name, std::uint8_t mode, const streamedfuzz::Bytes& bytes) {
		std::FILE* f = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb");
		if (f == nullptr)
			return false;
		std::fwrite(&mode, 1, 1, f);
		std::fwrite(bytes.data(), 1, bytes.size(), f);
		return std::fclose(f) == 0;
	};
	bool ok = true;
	for (int order = 0; order < 2; ++order)
	{
		ok = write("container_" + std::to_string(order), std::uint8_t(order == 1 ? 0x20 : 0),
				   fixture.archive(order, 99, nullptr, 0)) && ok;
		for (std::size_t m = 0; m < fixture.ByOrder[order].size(); ++m)
			ok = write("member_" + std::to_string(order) + "_" + std::to_string(m), std::uint8_t(2 * m + 1 + 16 * order),
					   fixture.ByOrder[order][m].second) && ok;
	}
	for (int i = 2; i < argc; ++i)
	{
		std::ifstream in(argv[i], std::ios::binary);
		const streamedfuzz::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
		const std::string path = argv[i];
		if (!in.good() && !in.eof())
		{
			std::fprintf(stderr, "streamed_batch_seeds: cannot read %s\n", argv[i]);
			ok = false;
			continue;
		}
		ok = write("pack-" + path.substr(path.find_last_of('/') + 1), 0, bytes) && ok;
	}
	return ok ? 0 : 1;
}
