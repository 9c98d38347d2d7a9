// Any bytes read as a pak archive: the directory and every member must stay inside the bytes.
#include "ArchiveFuzz.h"
#include "lumora/io/CPakReader.h"

using namespace lumora::io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	return fuzzArchive<CPakReader>(
		data, size, "fuzz.pak", [](IReadFile* member) { member->seek(-3, true); }, [](IReadFile*) {});
}
