#ifndef LUMORA_RES_RESTYPES_H
#define LUMORA_RES_RESTYPES_H

#include <cstdint>

namespace lumora
{
namespace res
{

//! A 32-bit pointer slot of a container record. In the file it holds an offset; once the container
//! is relocated it holds an address in the low reservation (CLowArena), so a 32-bit value reaches
//! it. Read only through get(), which widens the value; never cast the field to a pointer. An
//! address is not proof of anything: a reader checks the bytes it reads with File::isReadable.
template <class T>
struct Ptr32
{
	std::uint32_t Value;

	T* get() const { return reinterpret_cast<T*>(static_cast<std::uintptr_t>(Value)); }
	explicit operator bool() const { return Value != 0; }
};

//! A string field (`res::String`): a pointer to zero-terminated characters that follow their
//! 32-bit length. The length does not count the terminating zero.
struct String
{
	Ptr32<const char> Chars;
};

//! A table (`res::vector`): a signed 32-bit count, then a pointer to the first of count records.
template <class T>
struct vector
{
	std::int32_t Count;
	Ptr32<T> Data;
};

//! A run-time field that holds an engine object: an index into the container's table of counted
//! references (CObjectTable), 0 for none. Stored as 0 in the file.
template <class T>
struct Ref32
{
	std::uint32_t Index;
};

static_assert(sizeof(Ptr32<int>) == 4 && sizeof(String) == 4 && sizeof(vector<int>) == 8 && sizeof(Ref32<int>) == 4,
			  "record fields are 32-bit words");

} // namespace res
} // namespace lumora

#endif
