#include "lumora/io/attributes/CRotationAttributes.h"

namespace lumora
{
namespace io
{

CQuaternionAttribute::CQuaternionAttribute(const char* name, core::quaternion value, bool readOnly)
	: CNumberListAttribute(name, value.X, value.Y, value.Z, value.W, readOnly)
{
}

// The value type's own conversions, so an attribute and a plain quaternion never disagree.
core::CMatrix4<float> CQuaternionAttribute::getMatrix() const { return getQuaternion().getMatrix(); }

CMatrixAttribute::CMatrixAttribute(const char* name, const core::CMatrix4<float>& value, bool readOnly)
	: CNumberListAttribute(name, true, 16, readOnly)
{
	setComponentsF(value.pointer(), 16);
}

core::quaternion CMatrixAttribute::getQuaternion() const { return core::quaternion(getMatrix()); }

} // namespace io
} // namespace lumora
