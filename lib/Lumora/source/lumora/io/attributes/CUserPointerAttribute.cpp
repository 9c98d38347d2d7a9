#include "lumora/io/attributes/CUserPointerAttribute.h"

#include <cinttypes>
#include <cstdio>

namespace lumora
{
namespace io
{

CUserPointerAttribute::CUserPointerAttribute(const char* name, void* value, bool readOnly)
	: IAttribute(name, readOnly), Value(value)
{
}

std::int32_t CUserPointerAttribute::getInt() const
{
	return static_cast<std::int32_t>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Value)));
}

// Pointers are 64-bit here, so the text carries every hexadecimal digit of the pointer rather
// than 32 bits of it.
void CUserPointerAttribute::setString(const char* text)
{
	if (!text)
		return;
	std::uintptr_t value = 0;
	if (std::sscanf(text, "0x%" SCNxPTR, &value) == 1)
		Value = reinterpret_cast<void*>(value);
}

std::int32_t CUserPointerAttribute::getValueText(char* buffer, std::int32_t bufferSize) const
{
	char text[2 + 2 * sizeof(void*) + 1];
	std::snprintf(text, sizeof(text), "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(Value));
	return copyAttributeText(text, buffer, bufferSize);
}

} // namespace io
} // namespace lumora
