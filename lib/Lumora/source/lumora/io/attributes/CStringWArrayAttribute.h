#ifndef LUMORA_IO_CSTRINGWARRAYATTRIBUTE_H
#define LUMORA_IO_CSTRINGWARRAYATTRIBUTE_H

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! A list of wide texts ("stringwarray"). It has no text form of its own: the attribute files
//! write it text by text.
class CStringWArrayAttribute : public IAttribute
{
public:
	CStringWArrayAttribute(const char* name, const stringwArray& value, bool readOnly);

	stringwArray getArray() const override { return Value; }
	void setArray(const stringwArray& value) override { Value = value; }

	E_ATTRIBUTE_TYPE getType() const override { return EAT_STRINGWARRAY; }
	const wchar_t* getTypeString() const override { return L"stringwarray"; }

private:
	stringwArray Value;
};

} // namespace io
} // namespace lumora

#endif
