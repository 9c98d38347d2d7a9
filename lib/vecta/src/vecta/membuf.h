#ifndef VECTA_MEMBUF_H
#define VECTA_MEMBUF_H

//! A growable byte buffer (file contents, native-image data, inflated data). A read-only buffer
//! shows bytes that belong to someone else: it is never grown or freed.

#include <cstdint>

namespace vecta
{

class membuf
{
public:
	//! Empty and writable.
	membuf() = default;
	//! A read-only view of size bytes of someone else's.
	membuf(const void* data, int size);
	~membuf();

	membuf(const membuf&) = delete;
	membuf& operator=(const membuf&) = delete;

	//! The capacity used for a size: 256 for 0, else the size rounded up to a multiple of 256.
	static int capacity(int size);

	//! Makes count bytes of storage and records count as the capacity (a smaller count keeps the
	//! block); contents are kept. Nothing on a read-only buffer or for a negative count.
	void reserve(int count);
	//! Sets the size, reserving capacity(n) first when n exceeds the capacity; false (nothing
	//! changed) on a read-only buffer or when the storage cannot be had.
	bool resize(int n);
	//! Appends bytes; false when the buffer cannot grow.
	bool append(const void* data, int bytes);

	int size() const { return Size; }
	int get_capacity() const { return Capacity; }
	void* data() { return Data; }
	const void* data() const { return Data; }
	bool is_read_only() const { return ReadOnly; }

private:
	std::int32_t Size = 0;
	std::int32_t Capacity = 0;
	void* Data = nullptr;
	bool ReadOnly = false;
	std::int32_t Allocated = 0; // bytes of the block behind Data (the recorded capacity may be less)
};

} // namespace vecta

#endif
