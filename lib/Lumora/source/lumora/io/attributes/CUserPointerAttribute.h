#ifndef LUMORA_IO_CUSERPOINTERATTRIBUTE_H
#define LUMORA_IO_CUSERPOINTERATTRIBUTE_H

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! A pointer the bag carries for its owner ("userPointer"); never dereferenced or owned.
//! Its text getters give empty text; it is read from "0x" and hexadecimal digits.
class CUserPointerAttribute : public IAttribute
{
public:
	CUserPointerAttribute(const char* name, void* value, bool readOnly);

	//! The low 32 bits of the pointer.
	std::int32_t getInt() const override;
	bool getBool() const override { return Value != nullptr; }
	void* getUserPointer() const override { return Value; }
	void setUserPointer(void* value) override { Value = value; }
	//! "0x" then hexadecimal digits; any other text leaves the value as it was.
	void setString(const char* text) override;
	using IAttribute::setString;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_USER_POINTER; }
	const wchar_t* getTypeString() const override { return L"userPointer"; }

	//! Copies "0x" and the pointer in lower-case hexadecimal (no leading zeros) into the buffer of
	//! bufferSize characters, cut to fit. Answers the characters copied.
	std::int32_t getValueText(char* buffer, std::int32_t bufferSize) const;

private:
	void* Value;
};

} // namespace io
} // namespace lumora

#endif
