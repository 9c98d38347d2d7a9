#ifndef LUMORA_IO_CENUMATTRIBUTE_H
#define LUMORA_IO_CENUMATTRIBUTE_H

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! One literal out of a list ("enum"). The current literal is free text: it need not be in the
//! list. As a number it is the position of the first list entry equal to it ignoring letter case.
class CEnumAttribute : public IAttribute
{
public:
	//! An empty list and literal, then setEnum with the literal and the literals.
	CEnumAttribute(const char* name, const char* literal, const char* const* literals, bool readOnly);

	//! Position of the literal in the list ignoring case, or -1.
	std::int32_t getInt() const override;
	float getFloat() const override { return static_cast<float>(getInt()); }
	//! True when the position is not 0 (so -1 counts as true).
	bool getBool() const override { return getInt() != 0; }
	core::stringc getString() const override { return Literal; }
	core::stringw getStringW() const override;
	const char* getEnum() const override { return Literal.c_str(); }
	//! The literal at that position of the list, or empty text when there is none.
	void setInt(std::int32_t value) override;
	void setFloat(float value) override;
	//! Any text becomes the current literal; null is empty.
	void setString(const char* text) override;
	using IAttribute::setString;
	//! Appends the null-ended literals (the list is never cleared), then sets the literal.
	void setEnum(const char* literal, const char* const* literals) override;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_ENUM; }
	const wchar_t* getTypeString() const override { return L"enum"; }

	const stringcArray& getLiterals() const { return Literals; }

private:
	core::stringc Literal;
	stringcArray Literals;
};

} // namespace io
} // namespace lumora

#endif
