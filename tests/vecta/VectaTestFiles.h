#ifndef KESTRANE_TESTS_VECTA_VECTATESTFILES_H
#define KESTRANE_TESTS_VECTA_VECTATESTFILES_H

// Test helpers of the Flash player: a qs_file over bytes in memory that counts the calls that
// reach it. SWF bit strings are written with the fixtures' SwfBitWriter.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vecta/qs_file.h"

namespace vecta_test
{

//! Bytes served through qs_file callbacks; counts reads and seeks.
struct MemorySource
{
	std::vector<std::uint8_t> bytes;
	int position = 0;
	int reads = 0;
	int seeks = 0;

	explicit MemorySource(std::vector<std::uint8_t> data) : bytes(std::move(data)) {}

	//! A qs_file over this source (not closing it).
	std::unique_ptr<vecta::qs_file> file()
	{
		return std::make_unique<vecta::qs_file>(this, read, nullptr, seek, seekToEnd, tell, eof, nullptr);
	}

	static int read(void* dst, int count, void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		++s->reads;
		int left = static_cast<int>(s->bytes.size()) - s->position;
		int n = count < left ? count : left;
		if (n <= 0)
			return 0;
		std::copy(s->bytes.begin() + s->position, s->bytes.begin() + s->position + n, static_cast<std::uint8_t*>(dst));
		s->position += n;
		return n;
	}
	static int seek(int pos, void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		++s->seeks;
		if (pos < 0)
			pos = 0;
		if (pos > static_cast<int>(s->bytes.size()))
			pos = static_cast<int>(s->bytes.size());
		s->position = pos;
		return 0;
	}
	static int seekToEnd(void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		++s->seeks;
		s->position = static_cast<int>(s->bytes.size());
		return 0;
	}
	static int tell(const void* data) { return static_cast<const MemorySource*>(data)->position; }
	static bool eof(void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		return s->position >= static_cast<int>(s->bytes.size());
	}
};

} // namespace vecta_test

#endif
