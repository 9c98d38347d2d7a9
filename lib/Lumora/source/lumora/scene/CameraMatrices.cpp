/*
 * Builds view and projection matrices element by element from zero, for row vectors with the
 * translation in elements 12 to 14.
 */
#include "lumora/scene/CameraMatrices.h"

#include <cmath>

namespace lumora
{
namespace scene
{
namespace
{
// A matrix of zeros, flag cleared, to be filled element by element.
core::CMatrix4<float> zeroMatrix()
{
	const float zeros[16] = {};
	return core::CMatrix4<float>(zeros, false);
}
} // namespace

core::CMatrix4<float> buildCameraLookAtMatrix(const core::vector3d<float>& eye, const core::vector3d<float>& target,
											  const core::vector3d<float>& up)
{
	core::vector3d<float> z = target - eye;
	z.normalize();
	// An up vector parallel to z leaves x, and with it y, zero.
	core::vector3d<float> x = z.crossProduct(up);
	x.normalize();
	// Already of unit length, since x and z are perpendicular unit vectors.
	const core::vector3d<float> y = x.crossProduct(z);

	core::CMatrix4<float> m = zeroMatrix();
	m[0] = x.X;
	m[4] = x.Y;
	m[8] = x.Z;
	m[1] = y.X;
	m[5] = y.Y;
	m[9] = y.Z;
	m[2] = z.X;
	m[6] = z.Y;
	m[10] = z.Z;
	// These move the eye to the origin: eye (0,0,-10) looking at (0,0,0) gives element 14 = 10,
	// the target's depth.
	m[12] = -x.dotProduct(eye);
	m[13] = -y.dotProduct(eye);
	m[14] = -z.dotProduct(eye);
	m[15] = 1.0f;
	return m;
}

core::CMatrix4<float> buildProjectionMatrixPerspective(float fieldOfViewRadians, float aspect, float zNear, float zFar,
													   bool farAtInfinity)
{
	const double yScale = 1.0 / std::tan(fieldOfViewRadians * 0.5);
	const double xScale = yScale / aspect;
	core::CMatrix4<float> m = zeroMatrix();
	m[0] = static_cast<float>(xScale);
	m[5] = static_cast<float>(yScale);
	// Copies view z into w for the perspective divide.
	m[11] = 1.0f;
	if (farAtInfinity)
	{
		m[10] = 1.0f;
		m[14] = -zNear;
	}
	else
	{
		// With near 1 and far 5 these are 1.25 and -1.25: z = 1 gives 0, z = 5 gives 5 / 5 = 1.
		m[10] = zFar / (zFar - zNear);
		m[14] = -(zNear * zFar) / (zFar - zNear);
	}
	m[15] = 0.0f;
	return m;
}

core::CMatrix4<float> buildProjectionMatrixOrtho(float mag, float aspect, float zNear, float zFar)
{
	core::CMatrix4<float> m = zeroMatrix();
	m[0] = 2.0f / (2.0f * mag * aspect);
	m[5] = 2.0f / (2.0f * mag);
	m[10] = 1.0f / (zFar - zNear);
	m[14] = zNear / (zNear - zFar);
	m[15] = 1.0f;
	return m;
}

} // namespace scene
} // namespace lumora
