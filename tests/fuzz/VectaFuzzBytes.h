/*
 * Backs a qs_file with a byte range in memory, passing the struct itself as the callbacks' handle.
 * The struct and its bytes must therefore outlive each file made from it, and files made from one
 * struct share a single position.
 */
#ifndef KESTRANE_FUZZ_VECTAFUZZBYTES_H
#define KESTRANE_FUZZ_VECTAFUZZBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vecta/qs_file.h"

//! The fuzz input served to the Flash player as a qs_file.
struct SFuzzBytes
{
	const std::uint8_t* data;
	int size;
	int position;

	static int read(void* dst, int count, void* handle)
	{
		SFuzzBytes* b = static_cast<SFuzzBytes*>(handle);
		const int left = b->size - b->position;
		const int n = count < left ? count : left;
		// Covers the end of the data and a negative count, which the cast below would turn into a
		// huge size. With size 10 and position 8, a count of 4 copies 2 bytes.
		if (n <= 0)
			return 0;
		std::memcpy(dst, b->data + b->position, static_cast<std::size_t>(n));
		b->position += n;
		return n;
	}
	static int seek(int position, void* handle)
	{
		SFuzzBytes* b = static_cast<SFuzzBytes*>(handle);
		b->position = position < 0 ? 0 : (position > b->size ? b->size : position);
		return 0;
	}
	static int seekEnd(void* handle)
	{
		SFuzzBytes* b = static_cast<SFuzzBytes*>(handle);
		b->position = b->size;
		return 0;
	}
	static int tell(const void* handle) { return static_cast<const SFuzzBytes*>(handle)->position; }
	static bool eof(void* handle)
	{
		const SFuzzBytes* b = static_cast<const SFuzzBytes*>(handle);
		return b->position >= b->size;
	}

	//! A new file over these bytes (not closing anything).
	vecta::qs_file* newFile() { return new vecta::qs_file(this, read, nullptr, seek, seekEnd, tell, eof, nullptr); }
};

#endif
