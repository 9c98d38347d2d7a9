#ifndef VECTA_ARRAY_H
#define VECTA_ARRAY_H

//! The player's growable array. Grows to n + n/2 when an element no longer fits and relocates by
//! copying bytes, so every element type must survive a bytewise move (numbers, pointers,
//! qs_string, smart_ptr, weak_ptr, values and records of these). Shrinking never frees the buffer.
//! An external buffer belongs to its user and is never moved or freed. Element access does not
//! check the index: that is the caller's duty.

#include <cstdint>
#include <new>
#include <utility>

#include "vecta/vecta_memory.h"

namespace vecta
{

template <class T>
class array
{
public:
	array() = default;
	//! An array over a buffer of the user's; it never grows beyond capacity.
	array(T* externalBuffer, int capacity)
		: Buffer(externalBuffer), Capacity(capacity), External(1) {}
	array(const array& other) { *this = other; }
	~array()
	{
		resize(0);
		if (!External)
			free_internal(Buffer, sizeof(T) * static_cast<std::size_t>(Capacity));
	}

	//! Copies element by element.
	array& operator=(const array& other)
	{
		if (this == &other)
			return *this;
		resize(0);
		reserve(other.Size);
		for (int i = 0; i < other.Size; ++i)
			push_back(other.Buffer[i]);
		return *this;
	}

	int size() const { return Size; }
	int capacity() const { return Capacity; }
	bool empty() const { return Size == 0; }
	T* data() { return Buffer; }
	const T* data() const { return Buffer; }
	T& operator[](int index) { return Buffer[index]; }
	const T& operator[](int index) const { return Buffer[index]; }
	T& back() { return Buffer[Size - 1]; }
	const T& back() const { return Buffer[Size - 1]; }

	//! Destroys the elements from n on, grows when n exceeds the capacity, default-constructs the
	//! new elements (zero for numbers and pointers).
	void resize(int n)
	{
		if (n < 0)
			n = 0;
		for (int i = n; i < Size; ++i)
			Buffer[i].~T();
		if (n < Size)
		{
			Size = n;
			return;
		}
		if (n > Capacity && !grow(n))
			return;
		for (int i = Size; i < n; ++i)
			new (&Buffer[i]) T();
		Size = n;
	}

	//! Destroys the elements from n on (n below 0 counts as 0); nothing when n is not below the
	//! size. The shrinking half of resize, small enough to inline where values are popped.
	void truncate(int n)
	{
		if (n < 0)
			n = 0;
		while (Size > n)
			Buffer[--Size].~T();
	}

	//! Makes room for n elements without changing the size.
	void reserve(int n)
	{
		if (n > Capacity && !External)
			setCapacity(n);
	}

	void clear() { resize(0); }

	void push_back(const T& value)
	{
		if (Size + 1 > Capacity)
		{
			if (&value >= Buffer && &value < Buffer + Size)
			{
				// The value lives in the buffer that is about to move.
				T copy(value);
				if (!grow(Size + 1))
					return;
				new (&Buffer[Size++]) T(copy);
				return;
			}
			if (!grow(Size + 1))
				return;
		}
		new (&Buffer[Size++]) T(value);
	}

	//! The common case inline (room left); growing, out of the way.
	void push_back(T&& value)
	{
		if (Size + 1 > Capacity)
		{
			pushGrowing(std::move(value));
			return;
		}
		new (&Buffer[Size++]) T(std::move(value));
	}
	//! Constructs the element in place from arguments that do not live in this array.
	template <class... Args>
	void emplace_back(Args&&... args)
	{
		if (Size + 1 > Capacity && !grow(Size + 1))
			return;
		new (&Buffer[Size++]) T(std::forward<Args>(args)...);
	}

	void pop_back() { resize(Size - 1); }

	//! Removes the element at index, moving the later ones down.
	void remove(int index)
	{
		if (index < 0 || index >= Size)
			return;
		Buffer[index].~T();
		for (int i = index; i + 1 < Size; ++i)
			relocate(&Buffer[i], &Buffer[i + 1]);
		--Size;
	}

	//! Index of the first element equal to value, or -1.
	int find(const T& value) const
	{
		for (int i = 0; i < Size; ++i)
			if (Buffer[i] == value)
				return i;
		return -1;
	}

private:
	static void relocate(T* to, T* from)
	{
		unsigned char* d = reinterpret_cast<unsigned char*>(to);
		const unsigned char* s = reinterpret_cast<const unsigned char*>(from);
		for (std::size_t i = 0; i < sizeof(T); ++i)
			d[i] = s[i];
	}

	[[gnu::noinline]] void pushGrowing(T&& value)
	{
		// The value may live in the buffer that is about to move.
		T moved(std::move(value));
		if (!grow(Size + 1))
			return;
		new (&Buffer[Size++]) T(std::move(moved));
	}

	// Capacity n + n/2; false (nothing changed) over an external buffer or a size beyond reach. Out
	// of the way of the inline pushes.
	[[gnu::noinline]] bool grow(int n)
	{
		if (External)
			return false;
		const std::int64_t wanted = static_cast<std::int64_t>(n) + n / 2;
		const std::int64_t limit = 0x7FFFFFFF / static_cast<std::int64_t>(sizeof(T));
		if (wanted > limit)
			return false;
		return setCapacity(static_cast<int>(wanted));
	}

	bool setCapacity(int capacity)
	{
		void* moved = realloc_internal(Buffer, sizeof(T) * static_cast<std::size_t>(capacity),
			sizeof(T) * static_cast<std::size_t>(Capacity));
		if (!moved)
			return false;
		Buffer = static_cast<T*>(moved);
		Capacity = capacity;
		return true;
	}

	T* Buffer = nullptr;
	std::int32_t Size = 0;
	std::int32_t Capacity = 0;
	std::int32_t External = 0;
};

} // namespace vecta

#endif
