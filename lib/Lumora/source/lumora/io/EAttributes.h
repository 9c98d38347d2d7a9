#ifndef LUMORA_IO_EATTRIBUTES_H
#define LUMORA_IO_EATTRIBUTES_H

#include <cstdint>

namespace lumora
{
namespace io
{

//! Type identifiers of attribute values. The numbers are stored in files and must not change;
//! the names of AttributeTypeNames are the element names of the attribute files.
enum E_ATTRIBUTE_TYPE : std::int32_t
{
	EAT_INT = 0,
	EAT_FLOAT = 1,
	EAT_STRING = 2,
	EAT_BOOL = 3,
	EAT_ENUM = 4,
	EAT_COLOR = 5,
	EAT_COLORF = 6,
	EAT_VECTOR2D = 7,
	EAT_VECTOR3D = 8,
	EAT_VECTOR4D = 9,
	EAT_VECTOR2DI = 10,
	EAT_VECTOR3DI = 11,
	EAT_VECTOR4DI = 12,
	EAT_POSITION2D = 13,
	EAT_RECT = 14,
	EAT_MATRIX = 15,
	EAT_QUATERNION = 16,
	EAT_BBOX = 17,
	EAT_PLANE = 18,
	EAT_TRIANGLE3D = 19,
	EAT_LINE2D = 20,
	EAT_LINE3D = 21,
	EAT_STRINGWARRAY = 22,
	EAT_FLOATARRAY = 23,
	EAT_INTARRAY = 24,
	EAT_BINARY = 25,
	EAT_TEXTURE = 26,
	EAT_LIGHT = 27,
	EAT_USER_POINTER = 28,
	//! Number of real types; no attribute answers it.
	EAT_COUNT = 29,
	//! What a bag answers for an attribute that does not exist.
	EAT_UNKNOWN = 30
};

//! Type names by identifier, EAT_COUNT entries ("int" ... "userPointer"), then null.
extern const wchar_t* const AttributeTypeNames[EAT_COUNT + 1];

//! The name of a type; "unknown" for anything outside 0 to EAT_COUNT - 1.
const wchar_t* getAttributeTypeName(std::int32_t type);

//! The type of a name, compared exactly (letter case included); EAT_UNKNOWN for a null or unknown name.
E_ATTRIBUTE_TYPE getAttributeTypeFromName(const wchar_t* name);

} // namespace io
} // namespace lumora

#endif
