#include "lumora/io/attributes/CShapeAttributes.h"

#include <cmath>

namespace lumora
{
namespace io
{

CPosition2DAttribute::CPosition2DAttribute(const char* name, core::position2d<std::int32_t> value, bool readOnly)
	: CNumberListAttribute(name, false, 2, readOnly)
{
	setPosition2d(value);
}

CRectAttribute::CRectAttribute(const char* name, core::rect<std::int32_t> value, bool readOnly)
	: CNumberListAttribute(name, false, 4, readOnly)
{
	const std::int32_t c[4] = {value.UpperLeftCorner.X, value.UpperLeftCorner.Y, value.LowerRightCorner.X,
	                           value.LowerRightCorner.Y};
	setComponentsI(c, 4);
}

CLine2dAttribute::CLine2dAttribute(const char* name, core::line2d<float> value, bool readOnly)
	: CNumberListAttribute(name, value.start.X, value.start.Y, value.end.X, value.end.Y, readOnly)
{
}

CLine3dAttribute::CLine3dAttribute(const char* name, core::line3d<float> value, bool readOnly)
	: CNumberListAttribute(name, true, 6, readOnly)
{
	const float c[6] = {value.start.X, value.start.Y, value.start.Z, value.end.X, value.end.Y, value.end.Z};
	setComponentsF(c, 6);
}

CTriangleAttribute::CTriangleAttribute(const char* name, core::triangle3d<float> value, bool readOnly)
	: CNumberListAttribute(name, true, 9, readOnly)
{
	const float c[9] = {value.pointA.X, value.pointA.Y, value.pointA.Z, value.pointB.X, value.pointB.Y,
	                    value.pointB.Z, value.pointC.X, value.pointC.Y, value.pointC.Z};
	setComponentsF(c, 9);
}

core::plane3d<float> CTriangleAttribute::getPlane3d() const
{
	const core::triangle3d<float> t = getTriangle3d();
	const core::vector3d<float> u = t.pointB - t.pointA;
	const core::vector3d<float> v = t.pointC - t.pointA;
	core::vector3d<float> normal(u.Z * v.Y - u.Y * v.Z, u.X * v.Z - u.Z * v.X, u.Y * v.X - u.X * v.Y);
	const float lengthSQ = normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z;
	if (lengthSQ != 0.0f)
	{
		const float inverse = 1.0f / std::sqrt(lengthSQ);
		normal = core::vector3d<float>(normal.X * inverse, normal.Y * inverse, normal.Z * inverse);
	}
	const float d = -(normal.X * t.pointA.X + normal.Y * t.pointA.Y + normal.Z * t.pointA.Z);
	return core::plane3d<float>(normal, d);
}

CPlaneAttribute::CPlaneAttribute(const char* name, core::plane3d<float> value, bool readOnly)
	: CNumberListAttribute(name, value.Normal.X, value.Normal.Y, value.Normal.Z, value.D, readOnly)
{
}

CBBoxAttribute::CBBoxAttribute(const char* name, core::aabbox3d<float> value, bool readOnly)
	: CNumberListAttribute(name, true, 6, readOnly)
{
	const float c[6] = {value.MinEdge.X, value.MinEdge.Y, value.MinEdge.Z, value.MaxEdge.X, value.MaxEdge.Y, value.MaxEdge.Z};
	setComponentsF(c, 6);
}

} // namespace io
} // namespace lumora
