#ifndef LUMORA_OS_EENDIAN_H
#define LUMORA_OS_EENDIAN_H

namespace lumora
{
namespace os
{

//! Byte order asked of a writer. Only EE_BIG_ENDIAN (1) swaps; every other value,
//! including codes outside the enumeration, writes the native little-endian order.
enum E_ENDIAN : int
{
	EE_NATIVE = 0,
	EE_BIG_ENDIAN = 1,
	EE_LITTLE_ENDIAN = 2,
	EE_COUNT
};

//! Names of the codes, in code order, ending with null.
constexpr const char* const EndianNames[] = {"native", "big", "little", nullptr};

//! True when output in this order must be byte-swapped.
constexpr bool isByteSwapped(E_ENDIAN order)
{
	return order == EE_BIG_ENDIAN;
}

} // namespace os
} // namespace lumora

#endif
