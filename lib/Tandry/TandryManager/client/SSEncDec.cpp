#include "TandryManager/client/SSEncDec.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "TandryManager/client/KYDebugOut.h"

namespace
{
constexpr char kPackingAlphabet[] = "dC43uKrlxw2SfmnbBzjQcyJoPD8FHWeGZ5hL6gkTstvXUO-A9aY70REVNip_qI1M";
static_assert(sizeof(kPackingAlphabet) == 65, "the packing alphabet has 64 characters");
} // namespace

char Tandry_SSEncDec_GetCharFromKeyByIndex(int index)
{
	return index >= 0 && index < 64 ? kPackingAlphabet[index] : '\0';
}

char* SSEncDec_Bytes2Blob(const unsigned char* bytes, int length)
{
	if (bytes == nullptr || length < 0)
		return nullptr;
	const std::size_t characters = (static_cast<std::size_t>(length) * 8 + 5) / 6;
	char* packed = new (std::nothrow) char[characters + 1];
	if (packed == nullptr)
	{
		KY_DEBUG_OUT("SSEncDec_String2Blob: cannot allocate %d characters\n", static_cast<int>(characters));
		return nullptr;
	}
	std::uint32_t bits = 0;
	int bitCount = 0;
	std::size_t out = 0;
	for (int i = 0; i < length; ++i)
	{
		bits |= static_cast<std::uint32_t>(bytes[i]) << bitCount;
		bitCount += 8;
		while (bitCount >= 6)
		{
			packed[out++] = kPackingAlphabet[bits & 63u];
			bits >>= 6;
			bitCount -= 6;
		}
	}
	if (bitCount > 0)
		packed[out++] = kPackingAlphabet[bits & 63u];
	packed[out] = '\0';
	return packed;
}

char* SSEncDec_String2Blob(const char* text)
{
	if (text == nullptr)
		return nullptr;
	return SSEncDec_Bytes2Blob(reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
}
