// The buffered view of a qs_file: the SWF stream's small reads are served from a 4096-byte
// buffer, so that they do not each reach the file system. The unread part of the buffer is the
// view's ready window, from which readers take bytes without a call.
#include <cstring>
#include <new>

#include "vecta/qs_file.h"
#include "vecta/vecta_memory.h"

namespace vecta
{

namespace
{

struct SBufferedState
{
	static constexpr int kBufferSize = 4096;

	qs_file* source;
	qs_file* self;    // the view, whose ready window is the unread part of the buffer
	unsigned char buffer[kBufferSize];
	int fillPosition; // source position at which the buffer was filled
	int unread;       // bytes of the buffer not yet read
	int offset;       // read offset within the buffer

	// Takes account of the bytes readers took from the window.
	void sync()
	{
		if (!self->ReadCursor)
			return;
		offset = static_cast<int>(self->ReadCursor - buffer);
		unread = static_cast<int>(self->ReadLimit - self->ReadCursor);
	}
	void publish() { self->set_ready(buffer + offset, unread); }
};

int bufferedRead(void* dst, int bytes, void* data)
{
	SBufferedState* s = static_cast<SBufferedState*>(data);
	s->sync();
	unsigned char* out = static_cast<unsigned char*>(dst);
	int copied = 0;
	while (bytes > 0)
	{
		if (s->unread <= 0 && bytes >= SBufferedState::kBufferSize)
		{
			// A large read goes straight from the source, not through the buffer piece by piece.
			const int got = s->source->read_bytes(out + copied, bytes);
			copied += got > 0 ? got : 0;
			s->fillPosition = s->source->get_position();
			s->offset = 0;
			break;
		}
		if (s->unread <= 0)
		{
			s->fillPosition = s->source->get_position();
			s->offset = 0;
			const int got = s->source->read_bytes(s->buffer, SBufferedState::kBufferSize);
			s->unread = got > 0 ? (got < SBufferedState::kBufferSize ? got : SBufferedState::kBufferSize) : 0;
			if (s->unread == 0)
				break;
		}
		const int chunk = bytes < s->unread ? bytes : s->unread;
		std::memcpy(out + copied, s->buffer + s->offset, static_cast<std::size_t>(chunk));
		s->unread -= chunk;
		s->offset += chunk;
		copied += chunk;
		bytes -= chunk;
	}
	s->publish();
	return copied;
}

int bufferedWrite(const void*, int, void*)
{
	return 0;
}

int bufferedSeek(int position, void* data)
{
	SBufferedState* s = static_cast<SBufferedState*>(data);
	s->sync();
	const int filled = s->offset + s->unread;
	if (position >= s->fillPosition && position <= s->fillPosition + filled)
	{
		s->offset = position - s->fillPosition;
		s->unread = filled - s->offset;
		s->publish();
		return position;
	}
	s->source->set_position(position);
	s->fillPosition = s->source->get_position();
	s->offset = 0;
	s->unread = 0;
	s->publish();
	return s->fillPosition;
}

int bufferedSeekToEnd(void* data)
{
	SBufferedState* s = static_cast<SBufferedState*>(data);
	s->source->go_to_end();
	s->fillPosition = s->source->get_position();
	s->offset = 0;
	s->unread = 0;
	s->publish();
	return s->fillPosition;
}

int bufferedTell(const void* data)
{
	const SBufferedState* s = static_cast<const SBufferedState*>(data);
	const int offset = s->self->ReadCursor ? static_cast<int>(s->self->ReadCursor - s->buffer) : s->offset;
	return s->fillPosition + offset;
}

bool bufferedEof(void* data)
{
	SBufferedState* s = static_cast<SBufferedState*>(data);
	s->sync();
	return s->unread <= 0 && s->source->get_eof();
}

int bufferedClose(void* data)
{
	SBufferedState* s = static_cast<SBufferedState*>(data);
	s->~SBufferedState();
	free_internal(s);
	return 0;
}

} // namespace

qs_file* get_buffered_file(qs_file* source)
{
	if (!source)
		return nullptr;
	SBufferedState* state = new (swf::MEMHINT_NONE) SBufferedState();
	state->source = source;
	state->fillPosition = source->get_position();
	state->unread = 0;
	state->offset = 0;
	qs_file* file = new (swf::MEMHINT_NONE) qs_file(state, bufferedRead, bufferedWrite, bufferedSeek, bufferedSeekToEnd,
		bufferedTell, bufferedEof, bufferedClose);
	state->self = file;
	state->publish();
	return file;
}

} // namespace vecta
