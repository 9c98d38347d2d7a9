#include <cmath>

#include <gtest/gtest.h>

#include "Game/States/GetRotationDegrees.h"
#include "lumora/core/quaternion.h"

namespace
{

TEST(GetRotationDegrees, AnglesTable)
{
	struct SCase
	{
		const char* name;
		lumora::core::quaternion rotation;
		float x, y, z;
	};
	const float h = std::sqrt(0.5f);
	const SCase cases[] = {
		{"identity", {0, 0, 0, 1}, 0, 0, 0},
		// The engine's table is the transpose of the column-vector form: a quaternion of -90 degrees
		// about z reads back as +90, and one of +90 as 270.
		{"quarter turn about -z", {0, 0, -h, h}, 0, 0, 90},
		{"quarter turn about +z", {0, 0, h, h}, 0, 0, 270},
		{"half turn about z", {0, 0, 1, 0}, 0, 0, 180},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		lumora::core::CMatrix4<float> m;
		c.rotation.getMatrix(m);
		float angles[3];
		GetRotationDegrees(m, angles);
		EXPECT_NEAR(c.x, angles[0], 1e-3);
		EXPECT_NEAR(c.y, angles[1], 1e-3);
		EXPECT_NEAR(c.z, angles[2], 1e-3);
		for (float a : angles)
		{
			EXPECT_GE(a, 0.0f);
			EXPECT_LT(a, 360.0f);
		}
	}
}

TEST(GetRotationDegrees, AStraightUpAxisTakesTheSecondForm)
{
	// m[2] = -1: y = 90, x = 0 and z from m[4] and m[5].
	float values[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
	const lumora::core::CMatrix4<float> m(values);
	float angles[3];
	GetRotationDegrees(m, angles);
	EXPECT_NEAR(0.0f, angles[0], 1e-4);
	EXPECT_NEAR(90.0f, angles[1], 1e-4);
	EXPECT_NEAR(0.0f, angles[2], 1e-4);
	// A value past 1 from rounding still gives a finite angle.
	values[2] = -1.0000001f;
	GetRotationDegrees(lumora::core::CMatrix4<float>(values), angles);
	EXPECT_TRUE(std::isfinite(angles[1]));
}

} // namespace
