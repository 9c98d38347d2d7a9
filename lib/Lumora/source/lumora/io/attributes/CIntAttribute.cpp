/*
 * Holds the integer conversions that need shared helpers: a float is cut toward zero, so 2.9
 * stores 2 and -2.9 stores -2, while text goes through the common integer routines in both
 * directions.
 */
#include "lumora/io/attributes/CIntAttribute.h"

#include "lumora/core/TextConversions.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/io/AttributeText.h"
#include "lumora/io/attributes/CNumberListAttribute.h"

namespace lumora
{
namespace io
{

CIntAttribute::CIntAttribute(const char* name, std::int32_t value, bool readOnly) : IAttribute(name, readOnly), Value(value) {}

core::stringw CIntAttribute::getStringW() const { return core::intToStringW(Value); }

void CIntAttribute::setFloat(float value) { Value = core::truncateToInt32(value); }

void CIntAttribute::setString(const char* text) { Value = textToInt(text); }

} // namespace io
} // namespace lumora
