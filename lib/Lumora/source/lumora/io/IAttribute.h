#ifndef LUMORA_IO_IATTRIBUTE_H
#define LUMORA_IO_IATTRIBUTE_H

#include <cstdint>
#include <vector>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/line2d.h"
#include "lumora/core/line3d.h"
#include "lumora/core/lumoraString.h"
#include "lumora/core/plane3d.h"
#include "lumora/core/position2d.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/rect.h"
#include "lumora/core/triangle3d.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/core/vector4d.h"
#include "lumora/io/AttributeVideoHooks.h"
#include "lumora/io/EAttributes.h"

namespace lumora
{
namespace io
{

//! Wide texts of a string-array attribute.
using stringwArray = std::vector<core::stringw>;
//! Literals of an enumeration attribute.
using stringcArray = std::vector<core::stringc>;

//! One named, typed value of an attribute bag. Every class answers every getter and setter: it
//! converts its own value where that makes sense, and the defaults below are what a class gives
//! for an operation it does not define. The read-only mark is stored only; nothing acts on it.
//! A new attribute starts with one reference, the one of the bag that made it.
class IAttribute : public IObject
{
public:
	//! The name given at creation; never changed.
	const char* getName() const { return Name.c_str(); }
	const core::stringc& getNameString() const { return Name; }
	//! The read-only mark given at creation.
	bool isReadOnly() const { return ReadOnly; }

	virtual std::int32_t getInt() const { return 0; }
	virtual float getFloat() const { return 0.0f; }
	//! Default (1, 1, 1, 1).
	virtual video::SColorf getColorf() const { return video::SColorf(1.0f, 1.0f, 1.0f, 1.0f); }
	//! Default all four components 255.
	virtual video::SColor getColor() const { return video::SColor(255, 255, 255, 255); }
	//! Default: getStringW narrowed.
	virtual core::stringc getString() const;
	virtual core::stringw getStringW() const { return core::stringw(); }
	virtual stringwArray getArray() const { return stringwArray(); }
	virtual bool getBool() const { return false; }
	//! Writes at most maxLength bytes of the value into out; default writes nothing.
	virtual void getBinary(void* out, std::int32_t maxLength) const
	{
		(void)out;
		(void)maxLength;
	}
	virtual core::vector3d<float> getVector3d() const { return core::vector3d<float>(0, 0, 0); }
	virtual core::vector4d<float> getVector4d() const { return core::vector4d<float>(0, 0, 0, 0); }
	virtual core::position2d<std::int32_t> getPosition2d() const { return core::position2d<std::int32_t>(0, 0); }
	virtual core::rect<std::int32_t> getRect() const { return core::rect<std::int32_t>(0, 0, 0, 0); }
	//! Default the identity (0, 0, 0, 1).
	virtual core::quaternion getQuaternion() const { return core::quaternion(0, 0, 0, 1); }
	//! Default the identity, identity mark set.
	virtual core::CMatrix4<float> getMatrix() const { return core::CMatrix4<float>(); }
	virtual core::triangle3d<float> getTriangle3d() const;
	virtual core::vector2d<float> getVector2d() const { return core::vector2d<float>(0, 0); }
	virtual core::vector2d<std::int32_t> getVector2di() const { return core::vector2d<std::int32_t>(0, 0); }
	virtual core::vector3d<std::int32_t> getVector3di() const { return core::vector3d<std::int32_t>(0, 0, 0); }
	virtual core::vector4d<std::int32_t> getVector4di() const { return core::vector4d<std::int32_t>(0, 0, 0, 0); }
	//! Default start (0, 0), end (1, 1).
	virtual core::line2d<float> getLine2d() const;
	virtual core::line2d<std::int32_t> getLine2di() const;
	//! Default start (0, 0, 0), end (1, 1, 1).
	virtual core::line3d<float> getLine3d() const;
	virtual core::line3d<std::int32_t> getLine3di() const;
	virtual core::dimension2d<std::int32_t> getDimension2d() const { return core::dimension2d<std::int32_t>(0, 0); }
	//! Default minimum (-1, -1, -1), maximum (1, 1, 1).
	virtual core::aabbox3d<float> getBox3d() const;
	//! Default normal (0, 1, 0), distance -0.0.
	virtual core::plane3d<float> getPlane3d() const { return core::plane3d<float>(0.0f, 1.0f, 0.0f, -0.0f); }
	//! A new reference to the held texture, or null.
	virtual boost::intrusive_ptr<video::ITexture> getTexture() const;
	//! A new reference to the held light, or null.
	virtual boost::intrusive_ptr<video::CLight> getLight() const;
	//! The current literal (valid until it changes), or null.
	virtual const char* getEnum() const { return nullptr; }
	virtual void* getUserPointer() const { return nullptr; }

	virtual void setInt(std::int32_t value) { (void)value; }
	virtual void setFloat(float value) { (void)value; }
	virtual void setString(const char* text) { (void)text; }
	//! Default: narrows the text and calls the narrow setString.
	virtual void setString(const wchar_t* text);
	virtual void setArray(const stringwArray& value) { (void)value; }
	virtual void setColorf(video::SColorf color) { (void)color; }
	virtual void setColor(video::SColor color) { (void)color; }
	virtual void setBool(bool value) { (void)value; }
	//! Takes size bytes from data; a negative size counts as 0.
	virtual void setBinary(void* data, std::int32_t size)
	{
		(void)data;
		(void)size;
	}
	virtual void setVector2d(core::vector2d<float> value) { (void)value; }
	virtual void setVector3d(core::vector3d<float> value) { (void)value; }
	virtual void setVector4d(core::vector4d<float> value) { (void)value; }
	virtual void setPosition2d(core::position2d<std::int32_t> value) { (void)value; }
	virtual void setRect(core::rect<std::int32_t> value) { (void)value; }
	virtual void setQuaternion(core::quaternion value) { (void)value; }
	virtual void setMatrix(core::CMatrix4<float> value) { (void)value; }
	virtual void setTriangle3d(core::triangle3d<float> value) { (void)value; }
	virtual void setVector2di(core::vector2d<std::int32_t> value) { (void)value; }
	virtual void setVector3di(core::vector3d<std::int32_t> value) { (void)value; }
	virtual void setVector4di(core::vector4d<std::int32_t> value) { (void)value; }
	virtual void setLine2d(core::line2d<float> value) { (void)value; }
	virtual void setLine2di(core::line2d<std::int32_t> value) { (void)value; }
	virtual void setLine3d(core::line3d<float> value) { (void)value; }
	virtual void setLine3di(core::line3d<std::int32_t> value) { (void)value; }
	virtual void setDimension2d(core::dimension2d<std::int32_t> value) { (void)value; }
	virtual void setBox3d(core::aabbox3d<float> value) { (void)value; }
	virtual void setPlane3d(core::plane3d<float> value) { (void)value; }
	virtual void setUserPointer(void* value) { (void)value; }
	//! Appends the null-ended literals (when not null) and makes the literal current.
	virtual void setEnum(const char* literal, const char* const* literals)
	{
		(void)literal;
		(void)literals;
	}
	virtual void setTexture(boost::intrusive_ptr<video::ITexture> texture);
	virtual void setLight(boost::intrusive_ptr<video::CLight> light);

	//! The type identifier (E_ATTRIBUTE_TYPE).
	virtual E_ATTRIBUTE_TYPE getType() const = 0;
	//! The type name, as the attribute files write it.
	virtual const wchar_t* getTypeString() const = 0;

protected:
	IAttribute(const char* name, bool readOnly) : Name(name ? name : ""), ReadOnly(readOnly) {}

	core::stringc Name;
	bool ReadOnly;
};

//! Copies text with its terminator into a buffer of bufferSize characters, cut to fit; nothing is
//! written when the buffer is null or its size is not positive. Answers the characters copied.
std::int32_t copyAttributeText(const char* text, char* buffer, std::int32_t bufferSize);
std::int32_t copyAttributeText(const wchar_t* text, wchar_t* buffer, std::int32_t bufferSize);

} // namespace io
} // namespace lumora

#endif
