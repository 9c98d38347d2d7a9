#ifndef LUMORA_IO_CSTRINGATTRIBUTE_H
#define LUMORA_IO_CSTRINGATTRIBUTE_H

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! Text ("string"), kept narrow or wide as it was made: made from wide text the wide text is in
//! use, otherwise the narrow one. Numbers are read from the text and written as text; raw bytes
//! are kept as two lower-case hexadecimal digits each, in the narrow text.
class CStringAttribute : public IAttribute
{
public:
	//! Narrow text in use; a null text is empty.
	CStringAttribute(const char* name, const char* value, bool readOnly);
	//! Wide text in use; a null text is empty.
	CStringAttribute(const char* name, const wchar_t* value, bool readOnly);
	//! Narrow text in use, set from size bytes of data.
	CStringAttribute(const char* name, void* data, std::int32_t size, bool readOnly);

	//! atoi of the text.
	std::int32_t getInt() const override;
	//! parseFloat of the text.
	float getFloat() const override;
	//! "true" in any letter case.
	bool getBool() const override;
	core::stringc getString() const override;
	core::stringw getStringW() const override;
	//! Zeroes maxLength bytes, then decodes pairs of hexadecimal digits from the narrow text.
	void getBinary(void* out, std::int32_t maxLength) const override;
	void setInt(std::int32_t value) override;
	void setFloat(float value) override;
	void setString(const char* text) override;
	void setString(const wchar_t* text) override;
	//! The narrow text becomes two hexadecimal digits per byte; a negative size counts as 0.
	void setBinary(void* data, std::int32_t size) override;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_STRING; }
	const wchar_t* getTypeString() const override { return L"string"; }

	bool isWide() const { return IsWide; }

protected:
	//! The text in use, narrowed when wide.
	core::stringc narrowText() const;

	bool IsWide;
	core::stringc Value;
	core::stringw ValueW;
};

} // namespace io
} // namespace lumora

#endif
