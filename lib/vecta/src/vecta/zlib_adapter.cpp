#include "vecta/zlib_adapter.h"

#include <cstring>
#include <new>

#include <zlib.h>

#include "lumora/os/Printer.h"
#include "vecta/qs_file.h"
#include "vecta/vecta_memory.h"

namespace vecta
{
namespace zlib_adapter
{

namespace
{

constexpr int kBlockSize = 4096;

struct SInflaterState
{
	qs_file* source;
	qs_file* self; // the view, whose error state mirrors the inflater's
	z_stream zstream;
	int initialStreamPosition; // source position of the compressed data
	int logicalPosition;       // bytes produced so far
	bool atEof;                // zlib reported the end of the stream
	bool error;
	bool initialised;
	unsigned char input[kBlockSize];

	void fail(const char* why)
	{
		if (!error)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "inflater: %s at byte %d of the inflated data", why, logicalPosition);
		error = true;
		if (self)
			self->set_error(true);
	}
};

int inflateInto(SInflaterState* s, unsigned char* dst, int bytes)
{
	if (s->error || s->atEof || bytes <= 0)
		return 0;
	s->zstream.next_out = dst;
	s->zstream.avail_out = static_cast<uInt>(bytes);
	while (s->zstream.avail_out > 0)
	{
		if (s->zstream.avail_in == 0)
		{
			const int got = s->source->read_bytes(s->input, kBlockSize);
			if (got < 1)
			{
				s->fail("compressed data ends early");
				break;
			}
			s->zstream.next_in = s->input;
			s->zstream.avail_in = static_cast<uInt>(got > kBlockSize ? kBlockSize : got);
		}
		const int result = inflate(&s->zstream, Z_SYNC_FLUSH);
		if (result == Z_STREAM_END)
		{
			s->atEof = true;
			break;
		}
		if (result != Z_OK)
		{
			s->fail("corrupt compressed data");
			break;
		}
	}
	const int produced = bytes - static_cast<int>(s->zstream.avail_out);
	s->logicalPosition += produced;
	return produced;
}

int inflaterRead(void* dst, int bytes, void* data)
{
	return inflateInto(static_cast<SInflaterState*>(data), static_cast<unsigned char*>(dst), bytes);
}

int inflaterWrite(const void*, int, void*)
{
	return 0;
}

void skipTo(SInflaterState* s, int position)
{
	unsigned char scratch[kBlockSize];
	while (s->logicalPosition < position && !s->error)
	{
		const int wanted = position - s->logicalPosition;
		if (inflateInto(s, scratch, wanted < kBlockSize ? wanted : kBlockSize) == 0)
			break;
	}
}

int inflaterSeek(int position, void* data)
{
	SInflaterState* s = static_cast<SInflaterState*>(data);
	if (s->error)
		return s->logicalPosition;
	if (position < s->logicalPosition)
	{
		s->atEof = false;
		if (!s->initialised || inflateReset(&s->zstream) != Z_OK)
		{
			s->fail("cannot restart inflation");
			return s->logicalPosition;
		}
		s->source->set_position(s->initialStreamPosition);
		s->zstream.next_in = s->input;
		s->zstream.avail_in = 0; // what was read ahead belongs to the old pass
		s->logicalPosition = 0;
	}
	skipTo(s, position);
	return s->logicalPosition;
}

int inflaterSeekToEnd(void* data)
{
	SInflaterState* s = static_cast<SInflaterState*>(data);
	unsigned char scratch[kBlockSize];
	while (!s->error && inflateInto(s, scratch, kBlockSize) > 0)
	{
	}
	return s->logicalPosition;
}

int inflaterTell(const void* data)
{
	return static_cast<const SInflaterState*>(data)->logicalPosition;
}

bool inflaterEof(void* data)
{
	const SInflaterState* s = static_cast<const SInflaterState*>(data);
	return s->atEof || s->error;
}

int inflaterClose(void* data)
{
	SInflaterState* s = static_cast<SInflaterState*>(data);
	int result = 0;
	if (s->initialised)
	{
		if (s->zstream.avail_in > 0)
			s->source->set_position(s->source->get_position() - static_cast<int>(s->zstream.avail_in));
		if (inflateEnd(&s->zstream) != Z_OK)
			result = 5;
	}
	s->~SInflaterState();
	free_internal(s);
	return result;
}

} // namespace

qs_file* make_inflater(qs_file* source)
{
	if (!source)
		return nullptr;
	SInflaterState* state = new (swf::MEMHINT_NONE) SInflaterState();
	std::memset(&state->zstream, 0, sizeof(state->zstream));
	state->source = source;
	state->self = nullptr;
	state->initialStreamPosition = source->get_position();
	state->logicalPosition = 0;
	state->atEof = false;
	state->error = false;
	state->initialised = inflateInit(&state->zstream) == Z_OK;
	qs_file* file = new (swf::MEMHINT_NONE) qs_file(state, inflaterRead, inflaterWrite, inflaterSeek, inflaterSeekToEnd,
		inflaterTell, inflaterEof, inflaterClose);
	state->self = file;
	if (!state->initialised)
		state->fail("cannot start inflation");
	return file;
}

} // namespace zlib_adapter
} // namespace vecta
