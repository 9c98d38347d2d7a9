/*
 * Holds sound bytes either borrowed or copied, and gives out cursors over them.
 */
#include "aurix/stream/StreamMemoryBuffer.h"

#include <cstring>

#include "aurix/stream/StreamMemoryBufferCursor.h"
#include "lumora/os/Printer.h"

namespace aurix
{

StreamMemoryBuffer::StreamMemoryBuffer(const MemoryStreamDesc* desc)
{
	if (!desc || !desc->data || desc->size < 1)
		return;
	// Borrowed bytes must stay valid as long as the stream and its cursors use them.
	if (!desc->copy)
	{
		Data = static_cast<const std::uint8_t*>(desc->data);
		Size = desc->size;
		OwnsBytes = false;
		return;
	}
	void* copy = AurixAllocBuffer((std::size_t)desc->size);
	if (!copy)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "aurix: no memory to copy a sound of %d bytes", (int)desc->size);
		return;
	}
	std::memcpy(copy, desc->data, (std::size_t)desc->size);
	// OwnsBytes is already true by default, so the destructor frees this copy; only the borrowing
	// branch clears it.
	Data = static_cast<const std::uint8_t*>(copy);
	Size = desc->size;
}

StreamMemoryBuffer::~StreamMemoryBuffer()
{
	if (OwnsBytes)
		AurixFreeBuffer(const_cast<std::uint8_t*>(Data));
}

StreamCursorInterface* StreamMemoryBuffer::CreateCursor()
{
	return new StreamMemoryBufferCursor(this);
}

} // namespace aurix
