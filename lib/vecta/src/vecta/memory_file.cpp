// A read-only qs_file over memory that stays the caller's. Every byte is ready from the start, so
// readers take them straight from the window and the read callback has nothing more to give.
#include <new>

#include "vecta/qs_file.h"
#include "vecta/vecta_memory.h"

namespace vecta
{

namespace
{

struct SMemoryState
{
	qs_file* self;
	const std::uint8_t* start;
	int size;
	int base; // position of the first byte
};

int memoryRead(void*, int, void*)
{
	return 0;
}

int memoryWrite(const void*, int, void*)
{
	return 0;
}

int memoryTell(const void* data)
{
	const SMemoryState* s = static_cast<const SMemoryState*>(data);
	return s->base + static_cast<int>(s->self->ReadCursor - s->start);
}

int memorySeek(int position, void* data)
{
	SMemoryState* s = static_cast<SMemoryState*>(data);
	int offset = position - s->base;
	if (offset < 0)
		offset = 0;
	if (offset > s->size)
		offset = s->size;
	s->self->ReadCursor = s->start + offset;
	return s->base + offset;
}

int memorySeekToEnd(void* data)
{
	SMemoryState* s = static_cast<SMemoryState*>(data);
	return memorySeek(s->base + s->size, data);
}

bool memoryEof(void* data)
{
	const SMemoryState* s = static_cast<const SMemoryState*>(data);
	return s->self->ReadCursor >= s->self->ReadLimit;
}

int memoryClose(void* data)
{
	free_internal(data);
	return 0;
}

} // namespace

qs_file* get_memory_file(const void* data, int size, int base)
{
	SMemoryState* state = static_cast<SMemoryState*>(malloc_internal(sizeof(SMemoryState)));
	state->start = data && size > 0 ? static_cast<const std::uint8_t*>(data) : nullptr;
	state->size = state->start ? size : 0;
	state->base = base;
	qs_file* file = new (swf::MEMHINT_NONE) qs_file(state, memoryRead, memoryWrite, memorySeek, memorySeekToEnd,
		memoryTell, memoryEof, memoryClose);
	state->self = file;
	file->ReadCursor = state->start;
	file->ReadLimit = state->start + state->size;
	return file;
}

} // namespace vecta
