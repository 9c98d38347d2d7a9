// Any bytes read as a zip archive: the walk, the look-ups and every member's open and read must
// stay inside the bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CZipReader.h"

using namespace lumora::io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 24))
		return 0;
	std::vector<std::uint8_t> bytes(data, data + size);
	CMemoryReadFile* file = new CMemoryReadFile(bytes.data(), int(bytes.size()), "fuzz.zip", false);
	for (int flags = 0; flags < 4; ++flags)
	{
		CZipReader* reader = new CZipReader(file, flags & 1, flags & 2);
		for (int i = 0; i < reader->getFileCount(); ++i)
		{
			reader->findFile(reader->getFileInfo(i)->names.stored.c_str());
			IReadFile* member = reader->openFile(i);
			if (!member)
				continue;
			char buffer[512];
			while (member->read(buffer, sizeof(buffer)) > 0)
			{
			}
			member->drop();
		}
		reader->drop();
		file->seek(0);
	}
	CZipReader::isValid(file);
	file->drop();
	return 0;
}
