#ifndef AURIX_STREAM_STREAMMEMORYBUFFERCURSOR_H
#define AURIX_STREAM_STREAMMEMORYBUFFERCURSOR_H

#include "aurix/stream/StreamInterface.h"

namespace aurix
{

class StreamMemoryBuffer;

//! A read position on a memory stream; hands out pointers into the block.
class StreamMemoryBufferCursor : public StreamCursorInterface
{
public:
	explicit StreamMemoryBufferCursor(StreamMemoryBuffer* stream) : Stream(stream) {}

	int Seek(std::int32_t offset, int whence) override;
	std::int32_t Tell() override { return Position; }
	std::int32_t Read(void* buffer, std::int32_t count) override;
	std::int32_t ReadPointer(void** out, std::int32_t count) override;
	//! Position equals the size (position 0 without a stream).
	bool IsEnd() override;
	int SupportsPointer() const override { return 1; }
	StreamInterface* GetStream() const override;

private:
	std::int32_t available(std::int32_t count) const;

	StreamMemoryBuffer* Stream;
	std::int32_t Position = 0;
};

} // namespace aurix

#endif
