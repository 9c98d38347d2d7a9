#ifndef KESTRANE_FUZZ_ARCHIVEFUZZ_H
#define KESTRANE_FUZZ_ARCHIVEFUZZ_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lumora/io/CMemoryReadFile.h"

//! Mounts the bytes as a Reader archive under every case and path flag pair, looks each member up
//! by its stored name, reads it to its end and hands it to afterRead; at the end the archive file
//! goes to afterWalk. Inputs over 16 MiB are passed over: the structure is what is being tried.
template <class Reader, class AfterRead, class AfterWalk>
int fuzzArchive(const std::uint8_t* data, std::size_t size, const char* fileName, AfterRead afterRead,
                AfterWalk afterWalk)
{
	using lumora::io::IReadFile;
	if (size > (1u << 24))
		return 0;
	std::vector<std::uint8_t> bytes(data, data + size);
	IReadFile* file = new lumora::io::CMemoryReadFile(bytes.data(), int(bytes.size()), fileName, false);
	for (int flags = 0; flags < 4; ++flags)
	{
		Reader* reader = new Reader(file, flags & 1, flags & 2);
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
			afterRead(member);
			member->drop();
		}
		reader->drop();
		file->seek(0);
	}
	afterWalk(file);
	file->drop();
	return 0;
}

#endif
