#ifndef LUMORA_IO_IATTRIBUTES_H
#define LUMORA_IO_IATTRIBUTES_H

#include <cstdint>

#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! A bag of named, typed values in a tree of named groups, one of which is current. Every
//! operation works on the current group's list only. Names are not unique: an add never looks for
//! an existing attribute, and every look-up by name takes the first match (byte for byte, letter
//! case included). Positions run 0 to count - 1 in insertion order. Nothing here logs or fails
//! loudly: a missing name or position gives the getter's default or does nothing. Names must not
//! be null. One thread at a time.
class IAttributes : public IObject
{
public:
	//! Number of attributes in the current group.
	virtual std::int32_t getAttributeCount() const = 0;
	//! Name of the attribute at the position, or null.
	virtual const char* getAttributeName(std::int32_t index) const = 0;
	//! Type id of the attribute, or EAT_UNKNOWN (30) when there is none.
	virtual E_ATTRIBUTE_TYPE getAttributeType(const char* name) const = 0;
	virtual E_ATTRIBUTE_TYPE getAttributeType(std::int32_t index) const = 0;
	//! Type name of the attribute, or "unknown" when there is none.
	virtual const wchar_t* getAttributeTypeString(const char* name) const = 0;
	virtual const wchar_t* getAttributeTypeString(std::int32_t index) const = 0;
	virtual bool existsAttribute(const char* name) const = 0;
	//! Position of the first attribute of that name, or -1.
	virtual std::int32_t findAttribute(const char* name) const = 0;

	//! Releases every group and attribute under the root and makes the root current.
	virtual void clear() = 0;
	//! Enters the child group of that name, making it when absent.
	virtual void push(const char* name) = 0;
	//! Enters the child named name followed by the number in decimal ("light" and 3: "light3").
	virtual void push(const char* name, std::int32_t number) = 0;
	//! Enters the child "group" followed by the number in decimal.
	virtual void push(std::int32_t number) = 0;
	//! Goes back to the parent group; at the root nothing changes.
	virtual void pop() = 0;
	//! Number of child groups of the current group.
	virtual std::int32_t getGroupsCount() const = 0;
	//! Enters the child at that position; an index not below getGroupsCount changes nothing.
	virtual void setGroup(std::uint32_t index) = 0;
	//! Name of the current group (empty for the root).
	virtual const core::stringc& getGroupName() const = 0;

	// Integer.
	virtual void addInt(const char* name, std::int32_t value, bool readOnly = false) = 0;
	virtual void addStringAsInt(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, std::int32_t value) = 0;
	virtual std::int32_t getInt(const char* name) const = 0;
	virtual std::int32_t getInt(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, std::int32_t value) = 0;

	// Float.
	virtual void addFloat(const char* name, float value, bool readOnly = false) = 0;
	virtual void addStringAsFloat(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, float value) = 0;
	virtual float getFloat(const char* name) const = 0;
	virtual float getFloat(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, float value) = 0;

	// Narrow text. Setting a null text by name removes the attribute.
	virtual void addString(const char* name, const char* value, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const char* value) = 0;
	virtual core::stringc getString(const char* name) const = 0;
	//! Copies the text into target (targetSize characters, terminator included), cut to fit;
	//! an empty text when there is no such attribute. Answers the characters copied.
	virtual std::int32_t getString(const char* name, char* target, std::int32_t targetSize) const = 0;
	virtual core::stringc getString(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const char* value) = 0;

	// Wide text. Setting a null text by name removes the attribute.
	virtual void addString(const char* name, const wchar_t* value, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const wchar_t* value) = 0;
	virtual core::stringw getStringW(const char* name) const = 0;
	//! As the narrow form, in wide characters.
	virtual std::int32_t getStringW(const char* name, wchar_t* target, std::int32_t targetSize) const = 0;
	virtual core::stringw getStringW(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const wchar_t* value) = 0;

	// Binary: bytes kept as hexadecimal text.
	virtual void addBinary(const char* name, void* data, std::int32_t size, bool readOnly = false) = 0;
	virtual void addStringAsBinary(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, void* data, std::int32_t size) = 0;
	//! Writes at most maxSize bytes into target; target untouched when there is no such attribute.
	virtual void getBinaryData(const char* name, void* target, std::int32_t maxSize) const = 0;
	virtual void getBinaryData(std::int32_t index, void* target, std::int32_t maxSize) const = 0;
	virtual void setAttribute(std::int32_t index, void* data, std::int32_t size) = 0;

	// String array.
	virtual void addArray(const char* name, const stringwArray& value, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const stringwArray& value) = 0;
	virtual stringwArray getArray(const char* name) const = 0;
	virtual stringwArray getArray(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const stringwArray& value) = 0;

	// Bool.
	virtual void addBool(const char* name, bool value, bool readOnly = false) = 0;
	virtual void addStringAsBool(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, bool value) = 0;
	virtual bool getBool(const char* name) const = 0;
	virtual bool getBool(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, bool value) = 0;

	// Enumeration: a literal, with an optional null-ended list of literals.
	virtual void addEnum(const char* name, const char* literal, const char* const* literals, bool readOnly = false) = 0;
	//! The new attribute's literal is the one at that position of its list (empty when out of range).
	virtual void addEnum(const char* name, std::int32_t index, const char* const* literals, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const char* literal, const char* const* literals) = 0;
	//! The current literal, or null.
	virtual const char* getEnum(const char* name) const = 0;
	//! Position of the attribute's literal in literals (exact compare), or -1.
	virtual std::int32_t getEnum(const char* name, const char* const* literals) const = 0;
	virtual std::int32_t getEnum(std::int32_t index, const char* const* literals) const = 0;
	virtual const char* getEnum(std::int32_t index) const = 0;
	//! out becomes the literal list of an enumeration attribute; left as it was otherwise.
	virtual void getAttributeEnumerationLiteralsOfEnumeration(const char* name, stringcArray& out) const = 0;
	virtual void getAttributeEnumerationLiteralsOfEnumeration(std::int32_t index, stringcArray& out) const = 0;
	virtual void setAttribute(std::int32_t index, const char* literal, const char* const* literals) = 0;

	// Colour; a new colour attribute keeps four floats, each 8-bit channel times the float nearest 1/255.
	virtual void addColor(const char* name, video::SColor value, bool readOnly = false) = 0;
	virtual void addStringAsColor(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, video::SColor value) = 0;
	virtual video::SColor getColor(const char* name) const = 0;
	virtual video::SColor getColor(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, video::SColor value) = 0;

	// Float colour.
	virtual void addColorf(const char* name, video::SColorf value, bool readOnly = false) = 0;
	virtual void addStringAsColorf(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, video::SColorf value) = 0;
	virtual video::SColorf getColorf(const char* name) const = 0;
	virtual video::SColorf getColorf(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, video::SColorf value) = 0;

	// Integer vectors.
	virtual void addVector2di(const char* name, const core::vector2d<std::int32_t>& value, bool readOnly = false) = 0;
	virtual void addStringAsVector2di(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const core::vector2d<std::int32_t>& value) = 0;
	virtual core::vector2d<std::int32_t> getVector2di(const char* name) const = 0;
	virtual core::vector2d<std::int32_t> getVector2di(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const core::vector2d<std::int32_t>& value) = 0;

	virtual void addVector3di(const char* name, const core::vector3d<std::int32_t>& value, bool readOnly = false) = 0;
	virtual void addStringAsVector3di(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const core::vector3d<std::int32_t>& value) = 0;
	virtual core::vector3d<std::int32_t> getVector3di(const char* name) const = 0;
	virtual core::vector3d<std::int32_t> getVector3di(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const core::vector3d<std::int32_t>& value) = 0;

	virtual void addVector4di(const char* name, const core::vector4d<std::int32_t>& value, bool readOnly = false) = 0;
	virtual void addStringAsVector4di(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const core::vector4d<std::int32_t>& value) = 0;
	virtual core::vector4d<std::int32_t> getVector4di(const char* name) const = 0;
	virtual core::vector4d<std::int32_t> getVector4di(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const core::vector4d<std::int32_t>& value) = 0;

	// Float vectors.
	virtual void addVector2d(const char* name, const core::vector2d<float>& value, bool readOnly = false) = 0;
	virtual void addStringAsVector2d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const core::vector2d<float>& value) = 0;
	virtual core::vector2d<float> getVector2d(const char* name) const = 0;
	virtual core::vector2d<float> getVector2d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const core::vector2d<float>& value) = 0;

	virtual void addVector3d(const char* name, const core::vector3d<float>& value, bool readOnly = false) = 0;
	virtual void addStringAsVector3d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const core::vector3d<float>& value) = 0;
	virtual core::vector3d<float> getVector3d(const char* name) const = 0;
	virtual core::vector3d<float> getVector3d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const core::vector3d<float>& value) = 0;

	virtual void addVector4d(const char* name, const core::vector4d<float>& value, bool readOnly = false) = 0;
	virtual void addStringAsVector4d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const core::vector4d<float>& value) = 0;
	virtual core::vector4d<float> getVector4d(const char* name) const = 0;
	virtual core::vector4d<float> getVector4d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const core::vector4d<float>& value) = 0;

	// Position.
	virtual void addPosition2d(const char* name, core::position2d<std::int32_t> value, bool readOnly = false) = 0;
	virtual void addStringAsPosition2d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::position2d<std::int32_t> value) = 0;
	virtual core::position2d<std::int32_t> getPosition2d(const char* name) const = 0;
	virtual core::position2d<std::int32_t> getPosition2d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::position2d<std::int32_t> value) = 0;

	// Rectangle.
	virtual void addRect(const char* name, core::rect<std::int32_t> value, bool readOnly = false) = 0;
	virtual void addStringAsRect(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::rect<std::int32_t> value) = 0;
	virtual core::rect<std::int32_t> getRect(const char* name) const = 0;
	virtual core::rect<std::int32_t> getRect(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::rect<std::int32_t> value) = 0;

	// Matrix.
	virtual void addMatrix(const char* name, const core::CMatrix4<float>& value, bool readOnly = false) = 0;
	virtual void addStringAsMatrix(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, const core::CMatrix4<float>& value) = 0;
	virtual core::CMatrix4<float> getMatrix(const char* name) const = 0;
	virtual core::CMatrix4<float> getMatrix(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, const core::CMatrix4<float>& value) = 0;

	// Quaternion. The default of a missing one is (0, 1, 0, 0), not the identity.
	virtual void addQuaternion(const char* name, core::quaternion value, bool readOnly = false) = 0;
	virtual void addStringAsQuaternion(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::quaternion value) = 0;
	virtual core::quaternion getQuaternion(const char* name) const = 0;
	virtual core::quaternion getQuaternion(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::quaternion value) = 0;

	// Box.
	virtual void addBox3d(const char* name, core::aabbox3d<float> value, bool readOnly = false) = 0;
	virtual void addStringAsBox3d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::aabbox3d<float> value) = 0;
	virtual core::aabbox3d<float> getBox3d(const char* name) const = 0;
	virtual core::aabbox3d<float> getBox3d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::aabbox3d<float> value) = 0;

	// Plane.
	virtual void addPlane3d(const char* name, core::plane3d<float> value, bool readOnly = false) = 0;
	virtual void addStringAsPlane3d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::plane3d<float> value) = 0;
	virtual core::plane3d<float> getPlane3d(const char* name) const = 0;
	virtual core::plane3d<float> getPlane3d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::plane3d<float> value) = 0;

	// Triangle.
	virtual void addTriangle3d(const char* name, core::triangle3d<float> value, bool readOnly = false) = 0;
	virtual void addStringAsTriangle3d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::triangle3d<float> value) = 0;
	virtual core::triangle3d<float> getTriangle3d(const char* name) const = 0;
	virtual core::triangle3d<float> getTriangle3d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::triangle3d<float> value) = 0;

	// 2D line.
	virtual void addLine2d(const char* name, core::line2d<float> value, bool readOnly = false) = 0;
	virtual void addStringAsLine2d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::line2d<float> value) = 0;
	virtual core::line2d<float> getLine2d(const char* name) const = 0;
	virtual core::line2d<float> getLine2d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::line2d<float> value) = 0;

	// 3D line.
	virtual void addLine3d(const char* name, core::line3d<float> value, bool readOnly = false) = 0;
	virtual void addStringAsLine3d(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, core::line3d<float> value) = 0;
	virtual core::line3d<float> getLine3d(const char* name) const = 0;
	virtual core::line3d<float> getLine3d(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, core::line3d<float> value) = 0;

	// Texture, through the bag's video driver (no driver: no texture).
	virtual void addTexture(const char* name, boost::intrusive_ptr<video::ITexture> value, bool readOnly = false) = 0;
	virtual void addStringAsTexture(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, boost::intrusive_ptr<video::ITexture> value) = 0;
	virtual boost::intrusive_ptr<video::ITexture> getTexture(const char* name) const = 0;
	virtual boost::intrusive_ptr<video::ITexture> getTexture(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, boost::intrusive_ptr<video::ITexture> value) = 0;

	// Light. A light made from text holds no light.
	virtual void addLight(const char* name, boost::intrusive_ptr<video::CLight> value, bool readOnly = false) = 0;
	virtual void addStringAsLight(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, boost::intrusive_ptr<video::CLight> value) = 0;
	virtual boost::intrusive_ptr<video::CLight> getLight(const char* name) const = 0;
	virtual boost::intrusive_ptr<video::CLight> getLight(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, boost::intrusive_ptr<video::CLight> value) = 0;

	// User pointer: never dereferenced or owned.
	virtual void addUserPointer(const char* name, void* value, bool readOnly = false) = 0;
	virtual void addStringAsUserPointer(const char* name, const wchar_t* text, bool readOnly = false) = 0;
	virtual void setAttribute(const char* name, void* value) = 0;
	virtual void* getUserPointer(const char* name) const = 0;
	virtual void* getUserPointer(std::int32_t index) const = 0;
	virtual void setAttribute(std::int32_t index, void* value) = 0;
};

} // namespace io
} // namespace lumora

#endif
