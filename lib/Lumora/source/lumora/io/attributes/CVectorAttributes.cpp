/*
 * Builds the float and integer vector attributes on top of CNumberListAttribute, which holds the
 * components in X, Y, Z, W order. Float vectors go straight to a base constructor, while integer
 * vectors first size the base and then fill it. The 3D and 4D float types also turn their
 * components into a matrix.
 */
#include "lumora/io/attributes/CVectorAttributes.h"

namespace lumora
{
namespace io
{

CVector2DAttribute::CVector2DAttribute(const char* name, core::vector2d<float> value, bool readOnly)
	: CNumberListAttribute(name, value.X, value.Y, readOnly)
{
}

CVector3DAttribute::CVector3DAttribute(const char* name, core::vector3d<float> value, bool readOnly)
	: CNumberListAttribute(name, value.X, value.Y, value.Z, readOnly)
{
}

core::CMatrix4<float> CVector3DAttribute::getMatrix() const
{
	// Starts from the identity, so only the translation elements change: (1, 2, 3) puts 1, 2, 3 in
	// elements 12 to 14 and leaves element 15 at 1.
	core::CMatrix4<float> matrix;
	matrix[12] = valueF(0);
	matrix[13] = valueF(1);
	matrix[14] = valueF(2);
	return matrix;
}

CVector4DAttribute::CVector4DAttribute(const char* name, core::vector4d<float> value, bool readOnly)
	: CNumberListAttribute(name, value.X, value.Y, value.Z, value.W, readOnly)
{
}

core::CMatrix4<float> CVector4DAttribute::getMatrix() const
{
	core::CMatrix4<float> matrix;
	matrix[12] = valueF(0);
	matrix[13] = valueF(1);
	matrix[14] = valueF(2);
	// W replaces the identity's 1 here, so the result equals the 3D vector's matrix only when W is
	// 1.
	matrix[15] = valueF(3);
	return matrix;
}

CVector2DIAttribute::CVector2DIAttribute(const char* name, core::vector2d<std::int32_t> value, bool readOnly)
	: CNumberListAttribute(name, false, 2, readOnly)
{
	const std::int32_t c[2] = {value.X, value.Y};
	// The count must match the 2 given to the base constructor above.
	setComponentsI(c, 2);
}

CVector3DIAttribute::CVector3DIAttribute(const char* name, core::vector3d<std::int32_t> value, bool readOnly)
	: CNumberListAttribute(name, false, 3, readOnly)
{
	const std::int32_t c[3] = {value.X, value.Y, value.Z};
	setComponentsI(c, 3);
}

CVector4DIAttribute::CVector4DIAttribute(const char* name, core::vector4d<std::int32_t> value, bool readOnly)
	: CNumberListAttribute(name, false, 4, readOnly)
{
	const std::int32_t c[4] = {value.X, value.Y, value.Z, value.W};
	setComponentsI(c, 4);
}

} // namespace io
} // namespace lumora
