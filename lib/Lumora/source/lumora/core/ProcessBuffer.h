#ifndef LUMORA_CORE_PROCESSBUFFER_H
#define LUMORA_CORE_PROCESSBUFFER_H

#include <cstddef>
#include <cstdint>

namespace lumora
{
namespace core
{

//! Takes a scratch block of at least size bytes from the top of the process-buffer heap (blocks
//! are 4-byte aligned). When the heap lacks room the block comes from the general heap if excess
//! is enabled, else the answer is null.
void* allocProcessBuffer(std::size_t size);

//! Gives a block back. Blocks outside the heap (excess blocks) go back to the general heap; null
//! is ignored; a pointer that is not a live block of the heap is refused with a log line.
void releaseProcessBuffer(void* block);

//! Whether a full heap may overflow into the general heap (true at load).
void setProcessBufferHeapExcessEnabled(bool enabled);
bool isProcessBufferHeapExcessEnabled();

//! Bytes between the heap's start and its top (blocks in use and holes below them).
std::size_t getProcessBufferHeapUsedBytes();

//! True when the pointer lies in the heap's span.
bool isInProcessBufferHeap(const void* pointer);

//! Logs every block in use at level error ("0x%08lx: %8d": address, data bytes); answers their number.
int listProcessBufferBlocks();

namespace detail
{
//! Registers the process-buffer heap's start-up/shut-down step once.
void registerProcessBufferHeapInit();
} // namespace detail

//! Holder of one process buffer (or null), typed by element. Assigning a new buffer releases the
//! previous one; destruction releases the held one.
template <typename T>
class SScopedProcessArray
{
	// Heap blocks are only 4-byte aligned.
	static_assert(alignof(T) <= 4, "process buffers hold elements of at most 4-byte alignment");

public:
	SScopedProcessArray() = default;
	explicit SScopedProcessArray(T* buffer) : Buffer(buffer) {}
	SScopedProcessArray(const SScopedProcessArray&) = delete;
	SScopedProcessArray& operator=(const SScopedProcessArray&) = delete;
	~SScopedProcessArray() { releaseProcessBuffer(Buffer); }

	SScopedProcessArray& operator=(T* buffer)
	{
		reset(buffer);
		return *this;
	}

	//! Releases the held buffer and holds the new one.
	void reset(T* buffer = nullptr)
	{
		if (buffer == Buffer)
			return;
		releaseProcessBuffer(Buffer);
		Buffer = buffer;
	}

	//! Releases the held buffer and takes a new one for count elements; null when none is had.
	T* allocate(std::size_t count)
	{
		reset();
		Buffer = static_cast<T*>(allocProcessBuffer(count * sizeof(T)));
		return Buffer;
	}

	T* get() const { return Buffer; }
	T& operator[](std::size_t index) const { return Buffer[index]; }
	explicit operator bool() const { return Buffer != nullptr; }

private:
	T* Buffer = nullptr;
};

} // namespace core
} // namespace lumora

#endif
