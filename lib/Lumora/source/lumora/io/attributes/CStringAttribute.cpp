#include "lumora/io/attributes/CStringAttribute.h"

#include <strings.h>

#include "lumora/core/TextConversions.h"
#include "lumora/io/AttributeText.h"

namespace lumora
{
namespace io
{

CStringAttribute::CStringAttribute(const char* name, const char* value, bool readOnly)
	: IAttribute(name, readOnly), IsWide(false)
{
	setString(value);
}

CStringAttribute::CStringAttribute(const char* name, const wchar_t* value, bool readOnly)
	: IAttribute(name, readOnly), IsWide(true)
{
	setString(value);
}

CStringAttribute::CStringAttribute(const char* name, void* data, std::int32_t size, bool readOnly)
	: IAttribute(name, readOnly), IsWide(false)
{
	setBinary(data, size);
}

core::stringc CStringAttribute::narrowText() const { return IsWide ? core::narrowString(ValueW.c_str()) : Value; }

std::int32_t CStringAttribute::getInt() const { return textToInt(narrowText().c_str()); }

float CStringAttribute::getFloat() const
{
	float value = 0.0f;
	core::parseFloat(narrowText().c_str(), value);
	return value;
}

bool CStringAttribute::getBool() const { return strcasecmp(narrowText().c_str(), "true") == 0; }

core::stringc CStringAttribute::getString() const { return narrowText(); }

core::stringw CStringAttribute::getStringW() const { return IsWide ? ValueW : core::widenString(Value.c_str()); }

void CStringAttribute::getBinary(void* out, std::int32_t maxLength) const { hexToBytes(Value, out, maxLength); }

void CStringAttribute::setInt(std::int32_t value)
{
	if (IsWide)
		ValueW = core::intToStringW(value);
	else
		Value = core::intToString(value);
}

void CStringAttribute::setFloat(float value)
{
	if (IsWide)
		ValueW = core::floatToStringW(value);
	else
		Value = core::floatToString(value);
}

void CStringAttribute::setString(const char* text)
{
	if (IsWide)
		ValueW = core::widenString(text);
	else
		Value = text ? text : "";
}

void CStringAttribute::setString(const wchar_t* text)
{
	if (IsWide)
		ValueW = text ? text : L"";
	else
		Value = core::narrowString(text);
}

// Binary text is always the narrow text, whatever the wide flag says.
void CStringAttribute::setBinary(void* data, std::int32_t size) { Value = bytesToHex(data, size); }

} // namespace io
} // namespace lumora
