#ifndef LUMORA_IO_CBINARYATTRIBUTE_H
#define LUMORA_IO_CBINARYATTRIBUTE_H

#include "lumora/io/attributes/CStringAttribute.h"

namespace lumora
{
namespace io
{

//! Raw bytes ("binary"), kept as hexadecimal text exactly as a string attribute keeps them.
class CBinaryAttribute : public CStringAttribute
{
public:
	//! size bytes of data (none when data is null or size is not positive).
	CBinaryAttribute(const char* name, void* data, std::int32_t size, bool readOnly);

	E_ATTRIBUTE_TYPE getType() const override { return EAT_BINARY; }
	const wchar_t* getTypeString() const override { return L"binary"; }
};

} // namespace io
} // namespace lumora

#endif
