/*
 * Converts one stored float to and from integers and text through the shared core helpers; reading
 * it as an integer truncates, so 2.9 gives 2.
 */
#include "lumora/io/attributes/CFloatAttribute.h"

#include "lumora/core/TextConversions.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/io/attributes/CNumberListAttribute.h"

namespace lumora
{
namespace io
{

CFloatAttribute::CFloatAttribute(const char* name, float value, bool readOnly) : IAttribute(name, readOnly), Value(value) {}

std::int32_t CFloatAttribute::getInt() const { return core::truncateToInt32(Value); }

core::stringw CFloatAttribute::getStringW() const { return core::floatToStringW(Value); }

void CFloatAttribute::setString(const char* text)
{
	// Null text stores this 0 instead of keeping the old value.
	float value = 0.0f;
	if (text)
		core::parseFloat(text, value);
	Value = value;
}

} // namespace io
} // namespace lumora
