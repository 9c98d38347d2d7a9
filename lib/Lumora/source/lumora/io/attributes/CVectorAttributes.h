/*
 * Declares six attribute types that differ in component count, number kind, type tag and matrix
 * form, and leave storage to CNumberListAttribute. Callers reach them through the virtual getters,
 * so getType and getTypeString have to name the same type within a class. A matrix is built anew
 * on request and returned by value, so changing it does not touch the attribute.
 */
#ifndef LUMORA_IO_CVECTORATTRIBUTES_H
#define LUMORA_IO_CVECTORATTRIBUTES_H

#include "lumora/io/attributes/CNumberListAttribute.h"

namespace lumora
{
namespace io
{

//! Float vectors x, y (, z (, w)): "vector2d", "vector3d", "vector4d". As a matrix a 2D vector is
//! the identity, a 3D vector a translation, a 4D vector fills elements 12 to 15.
class CVector2DAttribute : public CNumberListAttribute
{
public:
	CVector2DAttribute(const char* name, core::vector2d<float> value, bool readOnly);
	// The components play no part here: (5, 7) gives the identity just as (0, 0) does.
	core::CMatrix4<float> getMatrix() const override { return core::CMatrix4<float>(); }
	E_ATTRIBUTE_TYPE getType() const override { return EAT_VECTOR2D; }
	const wchar_t* getTypeString() const override { return L"vector2d"; }
};

// Its getMatrix is defined in the source file because it reads the stored components at the time
// of the call.
class CVector3DAttribute : public CNumberListAttribute
{
public:
	CVector3DAttribute(const char* name, core::vector3d<float> value, bool readOnly);
	core::CMatrix4<float> getMatrix() const override;
	E_ATTRIBUTE_TYPE getType() const override { return EAT_VECTOR3D; }
	const wchar_t* getTypeString() const override { return L"vector3d"; }
};

// The fourth component reaches the matrix too: (0, 0, 0, 1) gives the identity, but (0, 0, 0, 0)
// does not.
class CVector4DAttribute : public CNumberListAttribute
{
public:
	CVector4DAttribute(const char* name, core::vector4d<float> value, bool readOnly);
	core::CMatrix4<float> getMatrix() const override;
	E_ATTRIBUTE_TYPE getType() const override { return EAT_VECTOR4D; }
	const wchar_t* getTypeString() const override { return L"vector4d"; }
};

//! Integer vectors: "vector2di", "vector3di", "vector4di". As a matrix they are the identity.
class CVector2DIAttribute : public CNumberListAttribute
{
public:
	CVector2DIAttribute(const char* name, core::vector2d<std::int32_t> value, bool readOnly);
	core::CMatrix4<float> getMatrix() const override { return core::CMatrix4<float>(); }
	E_ATTRIBUTE_TYPE getType() const override { return EAT_VECTOR2DI; }
	const wchar_t* getTypeString() const override { return L"vector2di"; }
};

class CVector3DIAttribute : public CNumberListAttribute
{
public:
	CVector3DIAttribute(const char* name, core::vector3d<std::int32_t> value, bool readOnly);
	// Unlike the float 3D vector this gives no translation, so (1, 2, 3) still answers the
	// identity.
	core::CMatrix4<float> getMatrix() const override { return core::CMatrix4<float>(); }
	E_ATTRIBUTE_TYPE getType() const override { return EAT_VECTOR3DI; }
	const wchar_t* getTypeString() const override { return L"vector3di"; }
};

class CVector4DIAttribute : public CNumberListAttribute
{
public:
	CVector4DIAttribute(const char* name, core::vector4d<std::int32_t> value, bool readOnly);
	// W is not carried over either; element 15 keeps the identity's 1.
	core::CMatrix4<float> getMatrix() const override { return core::CMatrix4<float>(); }
	E_ATTRIBUTE_TYPE getType() const override { return EAT_VECTOR4DI; }
	const wchar_t* getTypeString() const override { return L"vector4di"; }
};

} // namespace io
} // namespace lumora

#endif
