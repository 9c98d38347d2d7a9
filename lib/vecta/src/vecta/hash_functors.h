#ifndef VECTA_HASH_FUNCTORS_H
#define VECTA_HASH_FUNCTORS_H

//! The hash functors of the player's tables, and the key that refers to a name kept elsewhere.

#include <cstddef>
#include <cstdint>

#include "vecta/qs_string.h"

namespace vecta
{

//! Byte hash of a plain fixed-size key (integers, pointers, small records): 5381, then
//! h * 65599 + byte from the highest address down.
template <class T>
struct fixed_size_hash
{
	std::uint32_t operator()(const T& key) const
	{
		const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&key);
		std::uint32_t h = 5381;
		for (std::size_t i = sizeof(T); i > 0; --i)
			h = h * 65599u + bytes[i - 1];
		return h;
	}
};

//! Case-sensitive string hash, computed anew on every call (all 32 bits).
struct string_hash_functor
{
	std::uint32_t operator()(const qs_string& key) const { return qs_string::compute_hash(key.c_str(), key.length()); }
};

//! The cached case-insensitive hash of the key (stored into it on first use), sign-extended
//! from bit 23.
struct stringi_hash_functor
{
	std::uint32_t operator()(const qs_string& key) const
	{
		const std::uint32_t h = key.get_hashi();
		return (h & 0x800000u) ? (h | 0xFF000000u) : h;
	}
};

//! A key holding only a pointer to a name owned elsewhere (a member's name, a permanent string).
//! Equal when the pointers are the same or the texts are equal ignoring case.
struct stringi_pointer
{
	const qs_stringi* pointer = nullptr;

	stringi_pointer() = default;
	stringi_pointer(const qs_stringi* p) : pointer(p) {}
	bool operator==(const stringi_pointer& other) const
	{
		if (pointer == other.pointer)
			return true;
		if (!pointer || !other.pointer)
			return false;
		return qs_string::stricmp(pointer->c_str(), other.pointer->c_str()) == 0;
	}
};

//! stringi_hash_functor applied to the pointed-at string (0 for a null key).
struct string_pointer_hash_functor
{
	std::uint32_t operator()(const stringi_pointer& key) const
	{
		return key.pointer ? stringi_hash_functor()(*key.pointer) : 0;
	}
};

} // namespace vecta

#endif
