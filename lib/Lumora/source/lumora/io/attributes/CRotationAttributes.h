#ifndef LUMORA_IO_CROTATIONATTRIBUTES_H
#define LUMORA_IO_CROTATIONATTRIBUTES_H

#include "lumora/io/attributes/CNumberListAttribute.h"

namespace lumora
{
namespace io
{

//! "quaternion": X, Y, Z, W. As a matrix it is the rotation matrix of the quaternion as it is
//! (not normalised).
class CQuaternionAttribute : public CNumberListAttribute
{
public:
	CQuaternionAttribute(const char* name, core::quaternion value, bool readOnly);
	core::CMatrix4<float> getMatrix() const override;
	E_ATTRIBUTE_TYPE getType() const override { return EAT_QUATERNION; }
	const wchar_t* getTypeString() const override { return L"quaternion"; }
};

//! "matrix": the 16 elements in storage order. As a quaternion it is the rotation of the matrix
//! by the trace method, normalised.
class CMatrixAttribute : public CNumberListAttribute
{
public:
	CMatrixAttribute(const char* name, const core::CMatrix4<float>& value, bool readOnly);
	core::quaternion getQuaternion() const override;
	E_ATTRIBUTE_TYPE getType() const override { return EAT_MATRIX; }
	const wchar_t* getTypeString() const override { return L"matrix"; }
};

} // namespace io
} // namespace lumora

#endif
