/*
 * Turns a truth value into text and back; the comparison is exact and case-sensitive, so "TRUE",
 * "1" and null text all store false.
 */
#include "lumora/io/attributes/CBoolAttribute.h"

#include <cstring>

namespace lumora
{
namespace io
{

CBoolAttribute::CBoolAttribute(const char* name, bool value, bool readOnly) : IAttribute(name, readOnly), Value(value) {}

core::stringw CBoolAttribute::getStringW() const { return Value ? core::stringw(L"true") : core::stringw(L"false"); }

void CBoolAttribute::setString(const char* text) { Value = text && std::strcmp(text, "true") == 0; }

} // namespace io
} // namespace lumora
