/*
 * Stores a fixed number of values as either floats or integers and lets them be read and written
 * as vectors, boxes, colours, matrices, text or plain numbers. IsFloat picks which of the two
 * vectors holds the values, and Count is their number. The typed getters go through valueF and
 * valueI, which convert and answer 0 past the end; the typed setters flatten their argument into
 * an array for setComponentsF or setComponentsI, which cut or zero-fill it to Count. No method
 * here changes Count after construction, so a list keeps its length whatever is assigned.
 */
#include "lumora/io/attributes/CNumberListAttribute.h"

#include <cmath>

#include "lumora/core/TextConversions.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{

CNumberListAttribute::CNumberListAttribute(const char* name, bool isFloat, std::uint32_t count, bool readOnly)
	: IAttribute(name, readOnly), Count(count), IsFloat(isFloat)
{
	// A refused count becomes 0 instead of being cut to MaxCount: the attribute still exists, but
	// its numbers read as 0, its text is empty and writes change nothing.
	if (Count > MaxCount)
	{
		os::Printer::logf(ELL_WARNING, "Number list attribute %s: %u values refused, more than %u", Name.c_str(),
		                  static_cast<unsigned>(Count), static_cast<unsigned>(MaxCount));
		Count = 0;
	}
	// Only the active vector is sized; the other stays empty until getFloatValues or getIntValues
	// uses it as a conversion buffer.
	if (IsFloat)
		ValuesF.assign(Count, 0.0f);
	else
		ValuesI.assign(Count, 0);
}

CNumberListAttribute::CNumberListAttribute(const char* name, float a, float b, bool readOnly)
	: IAttribute(name, readOnly), ValuesF{a, b}, Count(2), IsFloat(true)
{
}

CNumberListAttribute::CNumberListAttribute(const char* name, float a, float b, float c, bool readOnly)
	: IAttribute(name, readOnly), ValuesF{a, b, c}, Count(3), IsFloat(true)
{
}

CNumberListAttribute::CNumberListAttribute(const char* name, float a, float b, float c, float d, bool readOnly)
	: IAttribute(name, readOnly), ValuesF{a, b, c, d}, Count(4), IsFloat(true)
{
}

CNumberListAttribute::CNumberListAttribute(const char* name, const std::vector<float>& values, bool readOnly)
	: IAttribute(name, readOnly), ValuesF(values), Count(static_cast<std::uint32_t>(values.size())), IsFloat(true)
{
}

CNumberListAttribute::CNumberListAttribute(const char* name, const std::vector<std::int32_t>& values, bool readOnly)
	: IAttribute(name, readOnly), ValuesI(values), Count(static_cast<std::uint32_t>(values.size())), IsFloat(false)
{
}

// The zero past the end lets a short list answer for a larger type: a list of 2 and 3 read as a 3D
// vector gives 2, 3, 0.
float CNumberListAttribute::valueF(std::uint32_t i) const
{
	if (i >= Count)
		return 0.0f;
	return IsFloat ? ValuesF[i] : static_cast<float>(ValuesI[i]);
}

std::int32_t CNumberListAttribute::valueI(std::uint32_t i) const
{
	if (i >= Count)
		return 0;
	return IsFloat ? core::truncateToInt32(ValuesF[i]) : ValuesI[i];
}

void CNumberListAttribute::setComponentsF(const float* components, std::uint32_t n)
{
	// The loop runs over Count, not n, so surplus components are dropped and missing ones become
	// 0. The array is read only while i is below n, which allows a null pointer with an n of 0.
	for (std::uint32_t i = 0; i < Count; ++i)
	{
		const float value = i < n ? components[i] : 0.0f;
		if (IsFloat)
			ValuesF[i] = value;
		else
			ValuesI[i] = core::truncateToInt32(value);
	}
}

void CNumberListAttribute::setComponentsI(const std::int32_t* components, std::uint32_t n)
{
	for (std::uint32_t i = 0; i < Count; ++i)
	{
		const std::int32_t value = i < n ? components[i] : 0;
		// A float holds every integer exactly only up to 16777216; 16777217 is stored as 16777216.
		if (IsFloat)
			ValuesF[i] = static_cast<float>(value);
		else
			ValuesI[i] = value;
	}
}

std::int32_t CNumberListAttribute::getInt() const { return valueI(0); }

float CNumberListAttribute::getFloat() const { return valueF(0); }

video::SColorf CNumberListAttribute::getColorf() const
{
	video::SColorf color(valueF(0), valueF(1), valueF(2), valueF(3));
	// Integer lists hold channels from 0 to 255 and float lists hold fractions of 1, so 255, 0, 0,
	// 255 becomes 1, 0, 0, 1. A list of three values gets alpha 0, not an opaque colour.
	if (!IsFloat)
		color.set(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
	return color;
}

video::SColor CNumberListAttribute::getColor() const { return getColorf().toSColor(); }

core::stringc CNumberListAttribute::getString() const
{
	core::stringc text;
	for (std::uint32_t i = 0; i < Count; ++i)
	{
		// Separators go between values only: an integer list prints as "1, 2, 3", a form setString
		// can read back.
		if (i)
			text += ", ";
		text += IsFloat ? core::floatToString(ValuesF[i]) : core::intToString(ValuesI[i]);
	}
	return text;
}

// Naming the class in the call switches off virtual dispatch, so a derived getString does not
// change this text.
core::stringw CNumberListAttribute::getStringW() const { return core::widenString(CNumberListAttribute::getString().c_str()); }

bool CNumberListAttribute::getBool() const
{
	for (std::uint32_t i = 0; i < Count; ++i)
	{
		// One non-zero value is enough; a NaN counts as non-zero.
		if (IsFloat ? ValuesF[i] != 0.0f : ValuesI[i] != 0)
			return true;
	}
	return false;
}

core::vector3d<float> CNumberListAttribute::getVector3d() const { return {valueF(0), valueF(1), valueF(2)}; }

core::vector4d<float> CNumberListAttribute::getVector4d() const
{
	return core::vector4d<float>(valueF(0), valueF(1), valueF(2), valueF(3));
}

core::position2d<std::int32_t> CNumberListAttribute::getPosition2d() const
{
	return core::position2d<std::int32_t>(valueI(0), valueI(1));
}

core::rect<std::int32_t> CNumberListAttribute::getRect() const
{
	const std::int32_t x = valueI(0);
	const std::int32_t y = valueI(1);
	// A missing coordinate falls back to the first point rather than to 0: a list of 10, 20 gives
	// an empty rectangle at that point instead of one reaching back to the origin.
	return core::rect<std::int32_t>(x, y, Count > 2 ? valueI(2) : x, Count > 3 ? valueI(3) : y);
}

core::quaternion CNumberListAttribute::getQuaternion() const
{
	return core::quaternion(valueF(0), valueF(1), valueF(2), valueF(3));
}

core::CMatrix4<float> CNumberListAttribute::getMatrix() const
{
	core::CMatrix4<float> matrix;
	// Elements past Count keep their default-constructed value instead of turning 0, and list
	// values past the sixteenth are not read.
	for (std::uint32_t i = 0; i < Count && i < 16; ++i)
		matrix[i] = valueF(i);
	return matrix;
}

core::triangle3d<float> CNumberListAttribute::getTriangle3d() const
{
	return core::triangle3d<float>(core::vector3d<float>(valueF(0), valueF(1), valueF(2)),
	                               core::vector3d<float>(valueF(3), valueF(4), valueF(5)),
	                               core::vector3d<float>(valueF(6), valueF(7), valueF(8)));
}

core::vector2d<float> CNumberListAttribute::getVector2d() const { return core::vector2d<float>(valueF(0), valueF(1)); }

core::vector2d<std::int32_t> CNumberListAttribute::getVector2di() const
{
	return core::vector2d<std::int32_t>(valueI(0), valueI(1));
}

core::vector3d<std::int32_t> CNumberListAttribute::getVector3di() const
{
	return core::vector3d<std::int32_t>(valueI(0), valueI(1), valueI(2));
}

core::vector4d<std::int32_t> CNumberListAttribute::getVector4di() const
{
	return core::vector4d<std::int32_t>(valueI(0), valueI(1), valueI(2), valueI(3));
}

core::line2d<float> CNumberListAttribute::getLine2d() const
{
	return core::line2d<float>(valueF(0), valueF(1), valueF(2), valueF(3));
}

core::line2d<std::int32_t> CNumberListAttribute::getLine2di() const
{
	return core::line2d<std::int32_t>(valueI(0), valueI(1), valueI(2), valueI(3));
}

core::line3d<float> CNumberListAttribute::getLine3d() const
{
	return core::line3d<float>(valueF(0), valueF(1), valueF(2), valueF(3), valueF(4), valueF(5));
}

core::line3d<std::int32_t> CNumberListAttribute::getLine3di() const
{
	return core::line3d<std::int32_t>(valueI(0), valueI(1), valueI(2), valueI(3), valueI(4), valueI(5));
}

core::dimension2d<std::int32_t> CNumberListAttribute::getDimension2d() const
{
	return core::dimension2d<std::int32_t>(valueI(0), valueI(1));
}

core::aabbox3d<float> CNumberListAttribute::getBox3d() const
{
	return core::aabbox3d<float>(valueF(0), valueF(1), valueF(2), valueF(3), valueF(4), valueF(5));
}

core::plane3d<float> CNumberListAttribute::getPlane3d() const
{
	return core::plane3d<float>(valueF(0), valueF(1), valueF(2), valueF(3));
}

void CNumberListAttribute::setInt(std::int32_t value)
{
	// Every element takes the value, though getInt reads back only the first: 5 on an integer list
	// of three gives 5, 5, 5.
	for (std::uint32_t i = 0; i < Count; ++i)
	{
		if (IsFloat)
			ValuesF[i] = static_cast<float>(value);
		else
			ValuesI[i] = value;
	}
}

void CNumberListAttribute::setFloat(float value)
{
	for (std::uint32_t i = 0; i < Count; ++i)
	{
		if (IsFloat)
			ValuesF[i] = value;
		else
			ValuesI[i] = core::truncateToInt32(value);
	}
}

void CNumberListAttribute::setString(const char* text)
{
	// Clearing first means that elements the text does not reach end as 0 instead of keeping old
	// values, and that null text zeroes the whole list.
	setComponentsF(nullptr, 0);
	if (!text)
		return;
	const char* p = text;
	// With "1.5, -2" on a float list of three, the first pass reads 1.5, the second steps over the
	// comma and space and reads -2, and the end of the text stops the loop with the third value
	// still 0. Numbers beyond Count are left unread.
	for (std::uint32_t i = 0; i < Count && *p; ++i)
	{
		// A number starts at a '-' or a digit; separators of any kind are stepped over.
		while (*p && *p != '-' && (*p < '0' || *p > '9'))
			++p;
		if (!*p)
			break;
		float value = 0.0f;
		p = core::parseFloat(p, value);
		if (IsFloat)
			ValuesF[i] = value;
		else
			ValuesI[i] = core::truncateToInt32(value);
	}
}

void CNumberListAttribute::setColorf(video::SColorf color)
{
	if (IsFloat)
	{
		const float components[4] = {color.r, color.g, color.b, color.a};
		setComponentsF(components, 4);
		return;
	}
	// The products are cut, not rounded: 0.5 becomes 127.5 and is stored as 127.
	const std::int32_t components[4] = {core::truncateToInt32(color.r * 255.0f), core::truncateToInt32(color.g * 255.0f),
	                                    core::truncateToInt32(color.b * 255.0f), core::truncateToInt32(color.a * 255.0f)};
	setComponentsI(components, 4);
}

void CNumberListAttribute::setColor(video::SColor color)
{
	const std::int32_t channels[4] = {static_cast<std::int32_t>(color.getRed()), static_cast<std::int32_t>(color.getGreen()),
	                                  static_cast<std::int32_t>(color.getBlue()), static_cast<std::int32_t>(color.getAlpha())};
	// An integer list takes the 8-bit channels as they are, with no detour through fractions.
	if (!IsFloat)
	{
		setComponentsI(channels, 4);
		return;
	}
	float components[4];
	for (int i = 0; i < 4; ++i)
		components[i] = static_cast<float>(channels[i]) / 255.0f;
	setComponentsF(components, 4);
}

void CNumberListAttribute::setBool(bool value) { setInt(value ? 1 : 0); }

void CNumberListAttribute::setVector2d(core::vector2d<float> value)
{
	const float c[2] = {value.X, value.Y};
	setComponentsF(c, 2);
}

void CNumberListAttribute::setVector3d(core::vector3d<float> value)
{
	const float c[3] = {value.X, value.Y, value.Z};
	setComponentsF(c, 3);
}

void CNumberListAttribute::setVector4d(core::vector4d<float> value)
{
	const float c[4] = {value.X, value.Y, value.Z, value.W};
	setComponentsF(c, 4);
}

void CNumberListAttribute::setPosition2d(core::position2d<std::int32_t> value)
{
	const std::int32_t c[2] = {value.X, value.Y};
	setComponentsI(c, 2);
}

void CNumberListAttribute::setRect(core::rect<std::int32_t> value)
{
	// Two corners, not a corner and a size; getRect expects the same order.
	const std::int32_t c[4] = {value.UpperLeftCorner.X, value.UpperLeftCorner.Y, value.LowerRightCorner.X,
	                           value.LowerRightCorner.Y};
	setComponentsI(c, 4);
}

void CNumberListAttribute::setQuaternion(core::quaternion value)
{
	const float c[4] = {value.X, value.Y, value.Z, value.W};
	setComponentsF(c, 4);
}

void CNumberListAttribute::setMatrix(core::CMatrix4<float> value)
{
	// Only a const pointer() can be called through this reference, so the elements are reached
	// read-only.
	const core::CMatrix4<float>& matrix = value;
	setComponentsF(matrix.pointer(), 16);
}

void CNumberListAttribute::setTriangle3d(core::triangle3d<float> value)
{
	const float c[9] = {value.pointA.X, value.pointA.Y, value.pointA.Z, value.pointB.X, value.pointB.Y,
	                    value.pointB.Z, value.pointC.X, value.pointC.Y, value.pointC.Z};
	setComponentsF(c, 9);
}

void CNumberListAttribute::setVector2di(core::vector2d<std::int32_t> value)
{
	const std::int32_t c[2] = {value.X, value.Y};
	setComponentsI(c, 2);
}

void CNumberListAttribute::setVector3di(core::vector3d<std::int32_t> value)
{
	const std::int32_t c[3] = {value.X, value.Y, value.Z};
	setComponentsI(c, 3);
}

void CNumberListAttribute::setVector4di(core::vector4d<std::int32_t> value)
{
	const std::int32_t c[4] = {value.X, value.Y, value.Z, value.W};
	setComponentsI(c, 4);
}

void CNumberListAttribute::setLine2d(core::line2d<float> value)
{
	const float c[4] = {value.start.X, value.start.Y, value.end.X, value.end.Y};
	setComponentsF(c, 4);
}

void CNumberListAttribute::setLine2di(core::line2d<std::int32_t> value)
{
	const std::int32_t c[4] = {value.start.X, value.start.Y, value.end.X, value.end.Y};
	setComponentsI(c, 4);
}

void CNumberListAttribute::setLine3d(core::line3d<float> value)
{
	const float c[6] = {value.start.X, value.start.Y, value.start.Z, value.end.X, value.end.Y, value.end.Z};
	setComponentsF(c, 6);
}

void CNumberListAttribute::setLine3di(core::line3d<std::int32_t> value)
{
	const std::int32_t c[6] = {value.start.X, value.start.Y, value.start.Z, value.end.X, value.end.Y, value.end.Z};
	setComponentsI(c, 6);
}

void CNumberListAttribute::setDimension2d(core::dimension2d<std::int32_t> value)
{
	const std::int32_t c[2] = {value.Width, value.Height};
	setComponentsI(c, 2);
}

void CNumberListAttribute::setBox3d(core::aabbox3d<float> value)
{
	// The edges are stored as given, with no sorting of minimum and maximum.
	const float c[6] = {value.MinEdge.X, value.MinEdge.Y, value.MinEdge.Z, value.MaxEdge.X, value.MaxEdge.Y, value.MaxEdge.Z};
	setComponentsF(c, 6);
}

void CNumberListAttribute::setPlane3d(core::plane3d<float> value)
{
	const float c[4] = {value.Normal.X, value.Normal.Y, value.Normal.Z, value.D};
	setComponentsF(c, 4);
}

// The storage kind alone decides the type here; classes with a type of their own, such as the
// colour attributes, override this.
E_ATTRIBUTE_TYPE CNumberListAttribute::getType() const { return IsFloat ? EAT_FLOATARRAY : EAT_INTARRAY; }

const wchar_t* CNumberListAttribute::getTypeString() const { return IsFloat ? L"floatlist" : L"intlist"; }

std::vector<float> CNumberListAttribute::getFloatValues() const
{
	if (!IsFloat)
	{
		// For an integer list the otherwise unused float vector serves as a buffer, so this const
		// method writes to a member. It is refilled on each call because ValuesI may have changed
		// since the last one; the caller gets a copy.
		ValuesF.resize(Count);
		for (std::uint32_t i = 0; i < Count; ++i)
			ValuesF[i] = static_cast<float>(ValuesI[i]);
	}
	return ValuesF;
}

std::vector<std::int32_t> CNumberListAttribute::getIntValues() const
{
	if (IsFloat)
	{
		// The same buffering in the other direction, with each float cut toward zero; ValuesF
		// remains the real data.
		ValuesI.resize(Count);
		for (std::uint32_t i = 0; i < Count; ++i)
			ValuesI[i] = core::truncateToInt32(ValuesF[i]);
	}
	return ValuesI;
}

void CNumberListAttribute::setComponents(const float& a, const float& b, const float& c, const float& d, const float& e,
                                         const float& f)
{
	// Shorter lists take the leading values: a list of three keeps a, b and c.
	const float components[6] = {a, b, c, d, e, f};
	setComponentsF(components, 6);
}

void CNumberListAttribute::setComponents(const std::int32_t& a, const std::int32_t& b)
{
	const std::int32_t components[2] = {a, b};
	setComponentsI(components, 2);
}

void CNumberListAttribute::setFloatValues(const std::vector<float>& values)
{
	// The list keeps its own length even when the vector's size differs.
	setComponentsF(values.data(), static_cast<std::uint32_t>(values.size()));
}

void CNumberListAttribute::setIntValues(const std::vector<std::int32_t>& values)
{
	setComponentsI(values.data(), static_cast<std::uint32_t>(values.size()));
}

std::int32_t CNumberListAttribute::getPackedColor() const
{
	const video::SColor color = getColor();
	// Alpha is the lowest byte and blue the highest: alpha 255 and red 1, with green and blue 0,
	// give 255 + 256 = 511. A blue of 128 or more sets the top bit, and the returned int is
	// negative.
	const std::uint32_t packed = color.getAlpha() | (color.getRed() << 8) | (color.getGreen() << 16) | (color.getBlue() << 24);
	return static_cast<std::int32_t>(packed);
}

void CNumberListAttribute::setPackedColor(std::int32_t packed)
{
	// Reverses the layout of getPackedColor: 511 gives red 1 and alpha 255 before scaling. The
	// unsigned copy makes the right shifts bring in zeros.
	const std::uint32_t bits = static_cast<std::uint32_t>(packed);
	const float scale = video::COLOR_CHANNEL_SCALE;
	const float components[4] = {static_cast<float>((bits >> 8) & 0xFF) * scale, static_cast<float>((bits >> 16) & 0xFF) * scale,
	                             static_cast<float>((bits >> 24) & 0xFF) * scale, static_cast<float>(bits & 0xFF) * scale};
	setComponentsF(components, 4);
}

} // namespace io
} // namespace lumora
