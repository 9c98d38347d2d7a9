/*
 * Maps type identifiers to their names and back through one table indexed by the identifier, so
 * its order must follow the enumeration.
 */
#include "lumora/io/EAttributes.h"

#include <cwchar>

namespace lumora
{
namespace io
{

const wchar_t* const AttributeTypeNames[EAT_COUNT + 1] = {
	L"int",       L"float",     L"string",     L"bool",     L"enum",     L"color",      L"colorf",
	L"vector2d",  L"vector3d",  L"vector4d",   L"vector2di", L"vector3di", L"vector4di", L"position",
	L"rect",      L"matrix",    L"quaternion", L"box3d",    L"plane",    L"triangle",   L"line2d",
	L"line3d",    L"stringwarray", L"floatlist", L"intlist", L"binary",  L"texture",    L"light",
	L"userPointer", nullptr};

const wchar_t* getAttributeTypeName(std::int32_t type)
{
	// Also catches EAT_COUNT, whose slot holds the null end mark, and EAT_UNKNOWN, which lies past
	// the table.
	if (type < 0 || type >= EAT_COUNT)
		return L"unknown";
	return AttributeTypeNames[type];
}

E_ATTRIBUTE_TYPE getAttributeTypeFromName(const wchar_t* name)
{
	if (!name)
		return EAT_UNKNOWN;
	// Stops before the null end mark, which wcscmp must not receive.
	for (std::int32_t i = 0; i < EAT_COUNT; ++i)
	{
		if (std::wcscmp(AttributeTypeNames[i], name) == 0)
			return static_cast<E_ATTRIBUTE_TYPE>(i);
	}
	return EAT_UNKNOWN;
}

} // namespace io
} // namespace lumora
