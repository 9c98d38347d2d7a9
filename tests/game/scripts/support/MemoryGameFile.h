#ifndef KESTRANE_TESTS_GAME_SCRIPTS_SUPPORT_MEMORYGAMEFILE_H
#define KESTRANE_TESTS_GAME_SCRIPTS_SUPPORT_MEMORYGAMEFILE_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "IO/FileSystem/FileSystemBase.h"

//! A game file over bytes held in memory, so the record readers run on a fixture without a disk.
//! maxRead, when positive, cuts every Read to that many bytes (a file that answers short).
class MemoryGameFile : public FileSystemBase::File
{
public:
	explicit MemoryGameFile(std::string bytes, std::int64_t maxRead = 0)
		: File(nullptr), bytes(std::move(bytes)), maxRead(maxRead)
	{
	}

	std::int64_t GetSize() override { return std::int64_t(bytes.size()); }
	std::int64_t Read(void* buffer, std::int64_t count) override
	{
		if (count <= 0 || position >= GetSize())
			return 0;
		std::int64_t n = std::min(count, GetSize() - position);
		if (maxRead > 0)
			n = std::min(n, maxRead);
		std::memcpy(buffer, bytes.data() + position, std::size_t(n));
		position += n;
		return n;
	}
	void Seek(std::int64_t to) override { position = std::clamp<std::int64_t>(to, 0, GetSize()); }
	std::int64_t Tell() override { return position; }

private:
	std::string bytes;
	std::int64_t maxRead;
	std::int64_t position = 0;
};

#endif
