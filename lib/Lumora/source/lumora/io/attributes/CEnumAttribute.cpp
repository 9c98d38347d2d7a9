/*
 * Keeps a current literal beside a list of known ones and finds the number by searching at every
 * read, so new text changes the number too, and text outside the list reads as -1.
 */
#include "lumora/io/attributes/CEnumAttribute.h"

#include <strings.h>

#include "lumora/core/TextConversions.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/io/attributes/CNumberListAttribute.h"

namespace lumora
{
namespace io
{

CEnumAttribute::CEnumAttribute(const char* name, const char* literal, const char* const* literals, bool readOnly)
	: IAttribute(name, readOnly)
{
	setEnum(literal, literals);
}

std::int32_t CEnumAttribute::getInt() const
{
	for (std::size_t i = 0; i < Literals.size(); ++i)
	{
		// The first match wins, so entries appended a second time do not move a literal's number.
		if (strcasecmp(Literals[i].c_str(), Literal.c_str()) == 0)
			return static_cast<std::int32_t>(i);
	}
	return -1;
}

core::stringw CEnumAttribute::getStringW() const { return core::widenString(Literal.c_str()); }

void CEnumAttribute::setInt(std::int32_t value)
{
	// The sign is tested before the cast, which would turn -1 into a huge index.
	if (value >= 0 && static_cast<std::size_t>(value) < Literals.size())
		Literal = Literals[static_cast<std::size_t>(value)];
	else
		Literal.clear();
}

void CEnumAttribute::setFloat(float value) { setInt(core::truncateToInt32(value)); }

void CEnumAttribute::setString(const char* text) { Literal = text ? text : ""; }

void CEnumAttribute::setEnum(const char* literal, const char* const* literals)
{
	if (literals)
	{
		std::size_t count = 0;
		while (literals[count])
			++count;
		Literals.reserve(Literals.size() + count);
		for (std::size_t i = 0; i < count; ++i)
			Literals.emplace_back(literals[i]);
	}
	// Runs even when the list is null, so a call can change the literal alone.
	setString(literal);
}

} // namespace io
} // namespace lumora
