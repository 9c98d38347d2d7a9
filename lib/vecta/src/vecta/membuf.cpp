#include "vecta/membuf.h"

#include <cstring>

#include "vecta/vecta_memory.h"

namespace vecta
{

membuf::membuf(const void* data, int size)
	: Size(size > 0 ? size : 0), Capacity(size > 0 ? size : 0), Data(const_cast<void*>(data)), ReadOnly(true)
{
}

membuf::~membuf()
{
	// A block whose recorded capacity fell to 0 is still ours, so only the read-only mark keeps it.
	if (!ReadOnly)
		free_internal(Data);
}

int membuf::capacity(int size)
{
	if (size <= 0)
		return 256;
	if (size > 0x7FFFFF00)
		return 0x7FFFFF00;
	return (size + 255) & ~255;
}

void membuf::reserve(int count)
{
	if (ReadOnly || count < 0)
		return;
	if (!Data)
	{
		if (count > 0)
		{
			Data = malloc_internal(static_cast<std::size_t>(count));
			Allocated = Data ? count : 0;
		}
	}
	else if (Allocated < count)
	{
		// The recorded capacity may be below the block's size: copy what the block holds.
		void* moved = realloc_internal(Data, static_cast<std::size_t>(count), static_cast<std::size_t>(Allocated));
		if (!moved)
			return;
		Data = moved;
		Allocated = count;
	}
	Capacity = count;
}

bool membuf::resize(int n)
{
	if (ReadOnly || n < 0)
		return false;
	if (n > Allocated)
	{
		reserve(capacity(n));
		if (Allocated < n)
			return false;
	}
	Size = n;
	return true;
}

bool membuf::append(const void* bytes, int count)
{
	if (count <= 0)
		return true;
	const int old = Size;
	if (count > 0x7FFFFF00 - old || !resize(old + count))
		return false;
	std::memcpy(static_cast<unsigned char*>(Data) + old, bytes, static_cast<std::size_t>(count));
	return true;
}

} // namespace vecta
