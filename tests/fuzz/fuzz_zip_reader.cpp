// Any bytes read as a zip archive: the walk, the look-ups and every member's open and read must
// stay inside the bytes.
#include "ArchiveFuzz.h"
#include "lumora/io/CZipReader.h"

using namespace lumora::io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	return fuzzArchive<CZipReader>(
		data, size, "fuzz.zip", [](IReadFile*) {}, [](IReadFile* file) { CZipReader::isValid(file); });
}
