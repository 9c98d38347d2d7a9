#ifndef LUMORA_IO_CNUMBERLISTATTRIBUTE_H
#define LUMORA_IO_CNUMBERLISTATTRIBUTE_H

#include <cstdint>
#include <vector>

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! An attribute whose value is a short list of numbers, kept as integers or as floats; the count
//! and the storage are fixed at creation. Every numeric getter reads the list component by
//! component (missing components read 0) and every numeric setter first zeroes the list and then
//! writes the components that fit, so a value can be read back as another shape. Text is the
//! values joined by ", ". Alone it is a "floatlist" or an "intlist"; the vector, colour, position,
//! rectangle, line, triangle, plane, box, quaternion and matrix classes derive from it.
class CNumberListAttribute : public IAttribute
{
public:
	//! Most values a list made from a count may hold.
	static constexpr std::uint32_t MaxCount = 1u << 20;

	//! count zeros, stored as floats or integers; a count above MaxCount is refused with a log
	//! line and gives an empty list.
	CNumberListAttribute(const char* name, bool isFloat, std::uint32_t count, bool readOnly);
	//! Two, three or four floats; the count is the number given.
	CNumberListAttribute(const char* name, float a, float b, bool readOnly);
	CNumberListAttribute(const char* name, float a, float b, float c, bool readOnly);
	CNumberListAttribute(const char* name, float a, float b, float c, float d, bool readOnly);
	//! A "floatlist" or "intlist" holding a copy of the values.
	CNumberListAttribute(const char* name, const std::vector<float>& values, bool readOnly);
	CNumberListAttribute(const char* name, const std::vector<std::int32_t>& values, bool readOnly);

	std::int32_t getInt() const override;
	float getFloat() const override;
	video::SColorf getColorf() const override;
	video::SColor getColor() const override;
	core::stringc getString() const override;
	core::stringw getStringW() const override;
	bool getBool() const override;
	core::vector3d<float> getVector3d() const override;
	core::vector4d<float> getVector4d() const override;
	core::position2d<std::int32_t> getPosition2d() const override;
	core::rect<std::int32_t> getRect() const override;
	core::quaternion getQuaternion() const override;
	//! The identity with element i set to value i for the first values (at most 16); the identity
	//! mark is cleared when a value was copied.
	core::CMatrix4<float> getMatrix() const override;
	core::triangle3d<float> getTriangle3d() const override;
	core::vector2d<float> getVector2d() const override;
	core::vector2d<std::int32_t> getVector2di() const override;
	core::vector3d<std::int32_t> getVector3di() const override;
	core::vector4d<std::int32_t> getVector4di() const override;
	core::line2d<float> getLine2d() const override;
	core::line2d<std::int32_t> getLine2di() const override;
	core::line3d<float> getLine3d() const override;
	core::line3d<std::int32_t> getLine3di() const override;
	core::dimension2d<std::int32_t> getDimension2d() const override;
	core::aabbox3d<float> getBox3d() const override;
	core::plane3d<float> getPlane3d() const override;

	//! Every value becomes the number.
	void setInt(std::int32_t value) override;
	void setFloat(float value) override;
	//! Zeroes the values, then reads numbers: each starts at a '-' or a digit, everything else
	//! between them is skipped; values the text does not reach stay 0.
	void setString(const char* text) override;
	using IAttribute::setString;
	void setColorf(video::SColorf color) override;
	void setColor(video::SColor color) override;
	//! setInt of 1 or 0.
	void setBool(bool value) override;
	void setVector2d(core::vector2d<float> value) override;
	void setVector3d(core::vector3d<float> value) override;
	void setVector4d(core::vector4d<float> value) override;
	void setPosition2d(core::position2d<std::int32_t> value) override;
	void setRect(core::rect<std::int32_t> value) override;
	void setQuaternion(core::quaternion value) override;
	void setMatrix(core::CMatrix4<float> value) override;
	void setTriangle3d(core::triangle3d<float> value) override;
	void setVector2di(core::vector2d<std::int32_t> value) override;
	void setVector3di(core::vector3d<std::int32_t> value) override;
	void setVector4di(core::vector4d<std::int32_t> value) override;
	void setLine2d(core::line2d<float> value) override;
	void setLine2di(core::line2d<std::int32_t> value) override;
	void setLine3d(core::line3d<float> value) override;
	void setLine3di(core::line3d<std::int32_t> value) override;
	void setDimension2d(core::dimension2d<std::int32_t> value) override;
	void setBox3d(core::aabbox3d<float> value) override;
	void setPlane3d(core::plane3d<float> value) override;

	//! 23 ("floatlist") with float storage, else 24 ("intlist").
	E_ATTRIBUTE_TYPE getType() const override;
	const wchar_t* getTypeString() const override;

	//! The values as floats (integers converted) and as integers (floats truncated toward zero).
	std::vector<float> getFloatValues() const;
	std::vector<std::int32_t> getIntValues() const;
	//! Six components by the general setter rule (the ones that fit, the rest of the list 0).
	void setComponents(const float& a, const float& b, const float& c, const float& d, const float& e,
	                   const float& f);
	//! Two components by the general setter rule.
	void setComponents(const std::int32_t& a, const std::int32_t& b);
	//! Zeroes the values, then takes v[i] for the positions both have.
	void setFloatValues(const std::vector<float>& values);
	void setIntValues(const std::vector<std::int32_t>& values);
	bool isNumberList() const { return true; }
	bool isFloat() const { return IsFloat; }
	std::uint32_t getCount() const { return Count; }

protected:
	//! Value i of the list as a float or an integer; 0 when i is not below the count.
	float valueF(std::uint32_t i) const;
	std::int32_t valueI(std::uint32_t i) const;
	//! Zeroes the list, then stores the first components that fit.
	void setComponentsF(const float* components, std::uint32_t n);
	void setComponentsI(const std::int32_t* components, std::uint32_t n);

	//! Colour packing of the colour classes: alpha | red << 8 | green << 16 | blue << 24.
	std::int32_t getPackedColor() const;
	void setPackedColor(std::int32_t packed);

	mutable std::vector<std::int32_t> ValuesI;
	mutable std::vector<float> ValuesF;
	std::uint32_t Count;
	bool IsFloat;
};

} // namespace io
} // namespace lumora

#endif
