#ifndef LUMORA_IO_CSHAPEATTRIBUTES_H
#define LUMORA_IO_CSHAPEATTRIBUTES_H

#include "lumora/io/attributes/CNumberListAttribute.h"

namespace lumora
{
namespace io
{

//! "position": x, y as integers.
class CPosition2DAttribute : public CNumberListAttribute
{
public:
	CPosition2DAttribute(const char* name, core::position2d<std::int32_t> value, bool readOnly);
	E_ATTRIBUTE_TYPE getType() const override { return EAT_POSITION2D; }
	const wchar_t* getTypeString() const override { return L"position"; }
};

//! "rect": upper-left x, y, lower-right x, y as integers.
class CRectAttribute : public CNumberListAttribute
{
public:
	CRectAttribute(const char* name, core::rect<std::int32_t> value, bool readOnly);
	E_ATTRIBUTE_TYPE getType() const override { return EAT_RECT; }
	const wchar_t* getTypeString() const override { return L"rect"; }
};

//! "line2d": start x, y, end x, y.
class CLine2dAttribute : public CNumberListAttribute
{
public:
	CLine2dAttribute(const char* name, core::line2d<float> value, bool readOnly);
	E_ATTRIBUTE_TYPE getType() const override { return EAT_LINE2D; }
	const wchar_t* getTypeString() const override { return L"line2d"; }
};

//! "line3d": start x, y, z, end x, y, z.
class CLine3dAttribute : public CNumberListAttribute
{
public:
	CLine3dAttribute(const char* name, core::line3d<float> value, bool readOnly);
	E_ATTRIBUTE_TYPE getType() const override { return EAT_LINE3D; }
	const wchar_t* getTypeString() const override { return L"line3d"; }
};

//! "triangle": points A, B, C. As a plane it is the plane through the three points.
class CTriangleAttribute : public CNumberListAttribute
{
public:
	CTriangleAttribute(const char* name, core::triangle3d<float> value, bool readOnly);
	//! Normal (C - A) x (B - A) made unit length, D = -(normal . A); a degenerate triangle gives a
	//! zero normal and D 0.
	core::plane3d<float> getPlane3d() const override;
	E_ATTRIBUTE_TYPE getType() const override { return EAT_TRIANGLE3D; }
	const wchar_t* getTypeString() const override { return L"triangle"; }
};

//! "plane": normal x, y, z, then the distance D.
class CPlaneAttribute : public CNumberListAttribute
{
public:
	CPlaneAttribute(const char* name, core::plane3d<float> value, bool readOnly);
	E_ATTRIBUTE_TYPE getType() const override { return EAT_PLANE; }
	const wchar_t* getTypeString() const override { return L"plane"; }
};

//! "box3d": minimum corner x, y, z, maximum corner x, y, z.
class CBBoxAttribute : public CNumberListAttribute
{
public:
	CBBoxAttribute(const char* name, core::aabbox3d<float> value, bool readOnly);
	E_ATTRIBUTE_TYPE getType() const override { return EAT_BBOX; }
	const wchar_t* getTypeString() const override { return L"box3d"; }
};

} // namespace io
} // namespace lumora

#endif
