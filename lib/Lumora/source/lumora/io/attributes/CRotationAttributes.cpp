#include "lumora/io/attributes/CRotationAttributes.h"

#include <cmath>

namespace lumora
{
namespace io
{

CQuaternionAttribute::CQuaternionAttribute(const char* name, core::quaternion value, bool readOnly)
	: CNumberListAttribute(name, value.X, value.Y, value.Z, value.W, readOnly)
{
}

core::CMatrix4<float> CQuaternionAttribute::getMatrix() const
{
	const core::quaternion q = getQuaternion();
	const float x = q.X, y = q.Y, z = q.Z, w = q.W;
	const float m[16] = {1.0f - 2.0f * y * y - 2.0f * z * z,
	                     2.0f * x * y - 2.0f * z * w,
	                     2.0f * x * z + 2.0f * y * w,
	                     0.0f,
	                     2.0f * x * y + 2.0f * z * w,
	                     1.0f - 2.0f * x * x - 2.0f * z * z,
	                     2.0f * y * z - 2.0f * x * w,
	                     0.0f,
	                     2.0f * x * z - 2.0f * y * w,
	                     2.0f * y * z + 2.0f * x * w,
	                     1.0f - 2.0f * x * x - 2.0f * y * y,
	                     0.0f,
	                     0.0f,
	                     0.0f,
	                     0.0f,
	                     1.0f};
	return core::CMatrix4<float>(m, false);
}

CMatrixAttribute::CMatrixAttribute(const char* name, const core::CMatrix4<float>& value, bool readOnly)
	: CNumberListAttribute(name, true, 16, readOnly)
{
	setComponentsF(value.pointer(), 16);
}

core::quaternion CMatrixAttribute::getQuaternion() const
{
	const core::CMatrix4<float> matrix = getMatrix();
	const float* m = matrix.pointer();
	float x, y, z, w;
	const float trace = m[0] + m[5] + m[10];
	if (trace > 0.0f)
	{
		float s = std::sqrt(trace + 1.0f);
		w = s / 2.0f;
		s = 0.5f / s;
		x = (m[9] - m[6]) * s;
		y = (m[2] - m[8]) * s;
		z = (m[4] - m[1]) * s;
	}
	else if (m[0] > m[5] && m[0] > m[10])
	{
		float s = std::sqrt(m[0] - m[5] - m[10] + 1.0f);
		x = s / 2.0f;
		s = 0.5f / s;
		y = (m[1] + m[4]) * s;
		z = (m[8] + m[2]) * s;
		w = (m[9] - m[6]) * s;
	}
	else if (m[5] > m[10])
	{
		float s = std::sqrt(m[5] - m[0] - m[10] + 1.0f);
		y = s / 2.0f;
		s = 0.5f / s;
		x = (m[1] + m[4]) * s;
		z = (m[6] + m[9]) * s;
		w = (m[2] - m[8]) * s;
	}
	else
	{
		float s = std::sqrt(m[10] - m[0] - m[5] + 1.0f);
		z = s / 2.0f;
		s = 0.5f / s;
		x = (m[2] + m[8]) * s;
		y = (m[6] + m[9]) * s;
		w = (m[4] - m[1]) * s;
	}
	const float lengthSQ = x * x + y * y + z * z + w * w;
	// A zero length cannot be made unit; it is left as it is rather than turned into NaNs.
	if (lengthSQ != 1.0f && lengthSQ > 0.0f)
	{
		const float inverse = 1.0f / std::sqrt(lengthSQ);
		x *= inverse;
		y *= inverse;
		z *= inverse;
		w *= inverse;
	}
	return core::quaternion(x, y, z, w);
}

} // namespace io
} // namespace lumora
