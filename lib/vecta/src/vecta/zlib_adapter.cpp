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

// zlib's per-call set-up and its slow path at the end of each input block cost a quarter of the
// time with 4096-byte blocks; 64 KB blocks bring it to within a few percent of one whole call.
constexpr int kBlockSize = 64 * 1024;
// Inflated bytes wait here for the reader: inflating in large steps keeps zlib on its fast path,
// which small requests (the stream's single bytes) would keep it off.
constexpr int kOutputSize = 256 * 1024;

struct SInflaterState
{
	qs_file* source;
	qs_file* self; // the view: its ready window is the unread part of the output block
	z_stream zstream;
	int initialStreamPosition; // source position of the compressed data
	int inflated;              // bytes zlib has produced since the start
	int unread;                // bytes of the output block not yet read
	int offset;                // read offset within the output block
	bool atEof;                // zlib reported the end of the stream
	bool error;
	bool initialised;
	unsigned char input[kBlockSize];
	unsigned char output[kOutputSize];

	void sync()
	{
		if (!self || !self->ReadCursor)
			return;
		offset = static_cast<int>(self->ReadCursor - output);
		unread = static_cast<int>(self->ReadLimit - self->ReadCursor);
	}
	void publish() { self->set_ready(output + offset, unread); }
	void dropWindow()
	{
		offset = 0;
		unread = 0;
		publish();
	}
	//! The reader's position: what was produced less what still waits.
	int logicalPosition() const { return inflated - unread; }
	//! Once the reader has taken every good byte, the view shows the error.
	void showError()
	{
		if (error && unread == 0)
			self->set_error(true);
	}

	void fail(const char* why)
	{
		if (!error)
		{
			// The compressed bytes zlib has not consumed are still in the input block.
			const int consumedTo = source->get_position() - static_cast<int>(zstream.avail_in);
			lumora::os::Printer::logf(lumora::ELL_WARNING, "inflater: %s at byte %d of the file, after %d inflated bytes",
				why, consumedTo, inflated);
		}
		error = true;
	}
};

// Inflates up to bytes into dst; what zlib produced.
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
	s->inflated += produced;
	return produced;
}

// Refills the output block; false when nothing more comes.
bool refill(SInflaterState* s)
{
	s->offset = 0;
	s->unread = inflateInto(s, s->output, kOutputSize);
	return s->unread > 0;
}

int inflaterRead(void* dst, int bytes, void* data)
{
	SInflaterState* s = static_cast<SInflaterState*>(data);
	s->sync();
	unsigned char* out = static_cast<unsigned char*>(dst);
	int copied = 0;
	while (bytes > 0)
	{
		if (s->unread == 0)
		{
			// A large request is inflated in place, without the detour through the block.
			if (bytes >= kOutputSize)
			{
				s->offset = 0; // the block no longer holds what lies just before the position
				copied += inflateInto(s, out + copied, bytes);
				break;
			}
			if (!refill(s))
				break;
		}
		const int chunk = bytes < s->unread ? bytes : s->unread;
		std::memcpy(out + copied, s->output + s->offset, static_cast<std::size_t>(chunk));
		s->offset += chunk;
		s->unread -= chunk;
		copied += chunk;
		bytes -= chunk;
	}
	s->publish();
	s->showError();
	return copied;
}

int inflaterWrite(const void*, int, void*)
{
	return 0;
}

// Moves forward to position, inflating and dropping what lies before it.
void skipTo(SInflaterState* s, int position)
{
	while (s->logicalPosition() < position)
	{
		if (s->unread == 0 && !refill(s))
			break;
		const int wanted = position - s->logicalPosition();
		const int step = wanted < s->unread ? wanted : s->unread;
		s->offset += step;
		s->unread -= step;
	}
}

int inflaterSeek(int position, void* data)
{
	SInflaterState* s = static_cast<SInflaterState*>(data);
	s->sync();
	const int blockStart = s->inflated - s->offset - s->unread;
	if (position >= blockStart && position <= s->inflated)
	{
		// Inside the bytes already inflated: only the read offset moves.
		s->unread = s->inflated - position;
		s->offset = position - blockStart;
		s->publish();
		return position;
	}
	if (s->error)
	{
		s->publish();
		s->showError();
		return s->logicalPosition();
	}
	if (position < s->logicalPosition())
	{
		s->atEof = false;
		if (!s->initialised || inflateReset(&s->zstream) != Z_OK)
		{
			s->fail("cannot restart inflation");
			s->publish();
			s->showError();
			return s->logicalPosition();
		}
		s->source->set_position(s->initialStreamPosition);
		s->zstream.next_in = s->input;
		s->zstream.avail_in = 0; // what was read ahead belongs to the old pass
		s->inflated = 0;
		s->offset = 0;
		s->unread = 0;
	}
	skipTo(s, position);
	s->publish();
	s->showError();
	return s->logicalPosition();
}

int inflaterSeekToEnd(void* data)
{
	SInflaterState* s = static_cast<SInflaterState*>(data);
	s->sync();
	s->dropWindow();
	while (refill(s))
	{
	}
	s->dropWindow();
	s->showError();
	return s->logicalPosition();
}

int inflaterTell(const void* data)
{
	const SInflaterState* s = static_cast<const SInflaterState*>(data);
	const int unread = s->self->ReadCursor ? static_cast<int>(s->self->ReadLimit - s->self->ReadCursor) : s->unread;
	return s->inflated - unread;
}

bool inflaterEof(void* data)
{
	SInflaterState* s = static_cast<SInflaterState*>(data);
	s->sync();
	return s->unread == 0 && (s->atEof || s->error);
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
	// Not value-initialised: the blocks are filled before they are read.
	SInflaterState* state = new (swf::MEMHINT_NONE) SInflaterState;
	std::memset(&state->zstream, 0, sizeof(state->zstream));
	state->source = source;
	state->self = nullptr;
	state->initialStreamPosition = source->get_position();
	state->inflated = 0;
	state->unread = 0;
	state->offset = 0;
	state->atEof = false;
	state->error = false;
	state->initialised = inflateInit(&state->zstream) == Z_OK;
	qs_file* file = new (swf::MEMHINT_NONE) qs_file(state, inflaterRead, inflaterWrite, inflaterSeek, inflaterSeekToEnd,
		inflaterTell, inflaterEof, inflaterClose);
	state->self = file;
	state->publish();
	if (!state->initialised)
	{
		state->fail("cannot start inflation");
		state->showError();
	}
	return file;
}

} // namespace zlib_adapter
} // namespace vecta
