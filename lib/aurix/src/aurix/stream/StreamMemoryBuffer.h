#ifndef AURIX_STREAM_STREAMMEMORYBUFFER_H
#define AURIX_STREAM_STREAMMEMORYBUFFER_H

#include "aurix/stream/StreamInterface.h"

namespace aurix
{

//! What the memory stream factory takes.
struct MemoryStreamDesc
{
	const void* data = nullptr;
	std::int32_t size = 0;   //!< in bytes
	bool copy = false;       //!< copy the bytes into a block of the stream's own
};

//! Sound data in a memory block: the caller's bytes in place (never freed), or a copy of its own.
class StreamMemoryBuffer : public StreamInterface
{
public:
	//! A null description gives an empty stream; a failed copy gives an empty stream and a log line.
	explicit StreamMemoryBuffer(const MemoryStreamDesc* desc);
	~StreamMemoryBuffer() override;

	StreamMemoryBuffer(const StreamMemoryBuffer&) = delete;
	StreamMemoryBuffer& operator=(const StreamMemoryBuffer&) = delete;

	void RefreshSize() override {}
	std::int32_t GetSize() const override { return Size; }
	StreamCursorInterface* CreateCursor() override;
	int IsFileStream() const override { return 0; }

	const std::uint8_t* GetData() const { return Data; }
	bool OwnsData() const { return OwnsBytes; }

private:
	std::int32_t Size = 0;
	const std::uint8_t* Data = nullptr;
	bool OwnsBytes = true;
};

} // namespace aurix

#endif
