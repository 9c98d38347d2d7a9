#ifndef LUMORA_IO_CATTRIBUTES_H
#define LUMORA_IO_CATTRIBUTES_H

#include <vector>

#include "lumora/io/CVideoDriverReference.h"
#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace io
{

//! The engine's attribute bag (see IAttributes): a tree of named groups under one root, each with
//! its attributes in insertion order; one group is current. Look-ups are linear scans. The bag holds
//! one reference to its video driver (when given) and hands it to the texture and light attributes
//! it makes. A new bag has one reference, its maker's.
class CAttributes : public IAttributes
{
public:
	explicit CAttributes(video::IVideoDriver* driver = nullptr);
	~CAttributes() override;

	std::int32_t getAttributeCount() const override;
	const char* getAttributeName(std::int32_t index) const override;
	E_ATTRIBUTE_TYPE getAttributeType(const char* name) const override;
	E_ATTRIBUTE_TYPE getAttributeType(std::int32_t index) const override;
	const wchar_t* getAttributeTypeString(const char* name) const override;
	const wchar_t* getAttributeTypeString(std::int32_t index) const override;
	bool existsAttribute(const char* name) const override;
	std::int32_t findAttribute(const char* name) const override;
	void clear() override;
	void push(const char* name) override;
	void push(const char* name, std::int32_t number) override;
	void push(std::int32_t number) override;
	void pop() override;
	std::int32_t getGroupsCount() const override;
	void setGroup(std::uint32_t index) override;
	const core::stringc& getGroupName() const override;

	// Integer.
	void addInt(const char* name, std::int32_t value, bool readOnly = false) override;
	void addStringAsInt(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, std::int32_t value) override;
	std::int32_t getInt(const char* name) const override;
	std::int32_t getInt(std::int32_t index) const override;
	void setAttribute(std::int32_t index, std::int32_t value) override;

	// Float.
	void addFloat(const char* name, float value, bool readOnly = false) override;
	void addStringAsFloat(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, float value) override;
	float getFloat(const char* name) const override;
	float getFloat(std::int32_t index) const override;
	void setAttribute(std::int32_t index, float value) override;

	// Narrow text. Setting a null text by name removes the attribute.
	void addString(const char* name, const char* value, bool readOnly = false) override;
	void setAttribute(const char* name, const char* value) override;
	core::stringc getString(const char* name) const override;
	std::int32_t getString(const char* name, char* target, std::int32_t targetSize) const override;
	core::stringc getString(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const char* value) override;

	// Wide text. Setting a null text by name removes the attribute.
	void addString(const char* name, const wchar_t* value, bool readOnly = false) override;
	void setAttribute(const char* name, const wchar_t* value) override;
	core::stringw getStringW(const char* name) const override;
	std::int32_t getStringW(const char* name, wchar_t* target, std::int32_t targetSize) const override;
	core::stringw getStringW(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const wchar_t* value) override;

	// Binary: bytes kept as hexadecimal text.
	void addBinary(const char* name, void* data, std::int32_t size, bool readOnly = false) override;
	void addStringAsBinary(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, void* data, std::int32_t size) override;
	void getBinaryData(const char* name, void* target, std::int32_t maxSize) const override;
	void getBinaryData(std::int32_t index, void* target, std::int32_t maxSize) const override;
	void setAttribute(std::int32_t index, void* data, std::int32_t size) override;

	// String array.
	void addArray(const char* name, const stringwArray& value, bool readOnly = false) override;
	void setAttribute(const char* name, const stringwArray& value) override;
	stringwArray getArray(const char* name) const override;
	stringwArray getArray(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const stringwArray& value) override;

	// Bool.
	void addBool(const char* name, bool value, bool readOnly = false) override;
	void addStringAsBool(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, bool value) override;
	bool getBool(const char* name) const override;
	bool getBool(std::int32_t index) const override;
	void setAttribute(std::int32_t index, bool value) override;

	// Enumeration: a literal, with an optional null-ended list of literals.
	void addEnum(const char* name, const char* literal, const char* const* literals, bool readOnly = false) override;
	void addEnum(const char* name, std::int32_t index, const char* const* literals, bool readOnly = false) override;
	void setAttribute(const char* name, const char* literal, const char* const* literals) override;
	const char* getEnum(const char* name) const override;
	std::int32_t getEnum(const char* name, const char* const* literals) const override;
	std::int32_t getEnum(std::int32_t index, const char* const* literals) const override;
	const char* getEnum(std::int32_t index) const override;
	void getAttributeEnumerationLiteralsOfEnumeration(const char* name, stringcArray& out) const override;
	void getAttributeEnumerationLiteralsOfEnumeration(std::int32_t index, stringcArray& out) const override;
	void setAttribute(std::int32_t index, const char* literal, const char* const* literals) override;

	// Colour; a new colour attribute keeps four floats, each 8-bit channel times the float nearest 1/255.
	void addColor(const char* name, video::SColor value, bool readOnly = false) override;
	void addStringAsColor(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, video::SColor value) override;
	video::SColor getColor(const char* name) const override;
	video::SColor getColor(std::int32_t index) const override;
	void setAttribute(std::int32_t index, video::SColor value) override;

	// Float colour.
	void addColorf(const char* name, video::SColorf value, bool readOnly = false) override;
	void addStringAsColorf(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, video::SColorf value) override;
	video::SColorf getColorf(const char* name) const override;
	video::SColorf getColorf(std::int32_t index) const override;
	void setAttribute(std::int32_t index, video::SColorf value) override;

	// Integer vectors.
	void addVector2di(const char* name, const core::vector2d<std::int32_t>& value, bool readOnly = false) override;
	void addStringAsVector2di(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, const core::vector2d<std::int32_t>& value) override;
	core::vector2d<std::int32_t> getVector2di(const char* name) const override;
	core::vector2d<std::int32_t> getVector2di(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const core::vector2d<std::int32_t>& value) override;
	void addVector3di(const char* name, const core::vector3d<std::int32_t>& value, bool readOnly = false) override;
	void addStringAsVector3di(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, const core::vector3d<std::int32_t>& value) override;
	core::vector3d<std::int32_t> getVector3di(const char* name) const override;
	core::vector3d<std::int32_t> getVector3di(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const core::vector3d<std::int32_t>& value) override;
	void addVector4di(const char* name, const core::vector4d<std::int32_t>& value, bool readOnly = false) override;
	void addStringAsVector4di(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, const core::vector4d<std::int32_t>& value) override;
	core::vector4d<std::int32_t> getVector4di(const char* name) const override;
	core::vector4d<std::int32_t> getVector4di(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const core::vector4d<std::int32_t>& value) override;

	// Float vectors.
	void addVector2d(const char* name, const core::vector2d<float>& value, bool readOnly = false) override;
	void addStringAsVector2d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, const core::vector2d<float>& value) override;
	core::vector2d<float> getVector2d(const char* name) const override;
	core::vector2d<float> getVector2d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const core::vector2d<float>& value) override;
	void addVector3d(const char* name, const core::vector3d<float>& value, bool readOnly = false) override;
	void addStringAsVector3d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, const core::vector3d<float>& value) override;
	core::vector3d<float> getVector3d(const char* name) const override;
	core::vector3d<float> getVector3d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const core::vector3d<float>& value) override;
	void addVector4d(const char* name, const core::vector4d<float>& value, bool readOnly = false) override;
	void addStringAsVector4d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, const core::vector4d<float>& value) override;
	core::vector4d<float> getVector4d(const char* name) const override;
	core::vector4d<float> getVector4d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const core::vector4d<float>& value) override;

	// Position.
	void addPosition2d(const char* name, core::position2d<std::int32_t> value, bool readOnly = false) override;
	void addStringAsPosition2d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::position2d<std::int32_t> value) override;
	core::position2d<std::int32_t> getPosition2d(const char* name) const override;
	core::position2d<std::int32_t> getPosition2d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::position2d<std::int32_t> value) override;

	// Rectangle.
	void addRect(const char* name, core::rect<std::int32_t> value, bool readOnly = false) override;
	void addStringAsRect(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::rect<std::int32_t> value) override;
	core::rect<std::int32_t> getRect(const char* name) const override;
	core::rect<std::int32_t> getRect(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::rect<std::int32_t> value) override;

	// Matrix.
	void addMatrix(const char* name, const core::CMatrix4<float>& value, bool readOnly = false) override;
	void addStringAsMatrix(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, const core::CMatrix4<float>& value) override;
	core::CMatrix4<float> getMatrix(const char* name) const override;
	core::CMatrix4<float> getMatrix(std::int32_t index) const override;
	void setAttribute(std::int32_t index, const core::CMatrix4<float>& value) override;

	// Quaternion. The default of a missing one is (0, 1, 0, 0), not the identity.
	void addQuaternion(const char* name, core::quaternion value, bool readOnly = false) override;
	void addStringAsQuaternion(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::quaternion value) override;
	core::quaternion getQuaternion(const char* name) const override;
	core::quaternion getQuaternion(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::quaternion value) override;

	// Box.
	void addBox3d(const char* name, core::aabbox3d<float> value, bool readOnly = false) override;
	void addStringAsBox3d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::aabbox3d<float> value) override;
	core::aabbox3d<float> getBox3d(const char* name) const override;
	core::aabbox3d<float> getBox3d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::aabbox3d<float> value) override;

	// Plane.
	void addPlane3d(const char* name, core::plane3d<float> value, bool readOnly = false) override;
	void addStringAsPlane3d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::plane3d<float> value) override;
	core::plane3d<float> getPlane3d(const char* name) const override;
	core::plane3d<float> getPlane3d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::plane3d<float> value) override;

	// Triangle.
	void addTriangle3d(const char* name, core::triangle3d<float> value, bool readOnly = false) override;
	void addStringAsTriangle3d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::triangle3d<float> value) override;
	core::triangle3d<float> getTriangle3d(const char* name) const override;
	core::triangle3d<float> getTriangle3d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::triangle3d<float> value) override;

	// 2D line.
	void addLine2d(const char* name, core::line2d<float> value, bool readOnly = false) override;
	void addStringAsLine2d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::line2d<float> value) override;
	core::line2d<float> getLine2d(const char* name) const override;
	core::line2d<float> getLine2d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::line2d<float> value) override;

	// 3D line.
	void addLine3d(const char* name, core::line3d<float> value, bool readOnly = false) override;
	void addStringAsLine3d(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, core::line3d<float> value) override;
	core::line3d<float> getLine3d(const char* name) const override;
	core::line3d<float> getLine3d(std::int32_t index) const override;
	void setAttribute(std::int32_t index, core::line3d<float> value) override;

	// Texture, through the bag's video driver (no driver: no texture).
	void addTexture(const char* name, boost::intrusive_ptr<video::ITexture> value, bool readOnly = false) override;
	void addStringAsTexture(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, boost::intrusive_ptr<video::ITexture> value) override;
	boost::intrusive_ptr<video::ITexture> getTexture(const char* name) const override;
	boost::intrusive_ptr<video::ITexture> getTexture(std::int32_t index) const override;
	void setAttribute(std::int32_t index, boost::intrusive_ptr<video::ITexture> value) override;

	// Light. A light made from text holds no light.
	void addLight(const char* name, boost::intrusive_ptr<video::CLight> value, bool readOnly = false) override;
	void addStringAsLight(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, boost::intrusive_ptr<video::CLight> value) override;
	boost::intrusive_ptr<video::CLight> getLight(const char* name) const override;
	boost::intrusive_ptr<video::CLight> getLight(std::int32_t index) const override;
	void setAttribute(std::int32_t index, boost::intrusive_ptr<video::CLight> value) override;

	// User pointer: never dereferenced or owned.
	void addUserPointer(const char* name, void* value, bool readOnly = false) override;
	void addStringAsUserPointer(const char* name, const wchar_t* text, bool readOnly = false) override;
	void setAttribute(const char* name, void* value) override;
	void* getUserPointer(const char* name) const override;
	void* getUserPointer(std::int32_t index) const override;
	void setAttribute(std::int32_t index, void* value) override;

private:
	//! One group: a name, its attributes and child groups (one reference to each), its parent.
	struct SContext : public IObject
	{
		SContext(const char* name, SContext* parent) : Name(name), Parent(parent) {}
		~SContext() override { clear(); }

		//! The first child of exactly that name; made and appended when absent and create is set.
		SContext* getContext(const char* name, bool create);
		//! Drops every child (whole subtrees go), then every attribute.
		void clear();

		core::stringc Name;
		std::vector<IAttribute*> Attributes;
		std::vector<SContext*> Children;
		SContext* Parent;
	};

	//! The first attribute of that name in the current list, or null.
	IAttribute* getAttributeP(const char* name) const;
	//! The attribute at the position of the current list, or null.
	IAttribute* getAttributeP(std::int32_t index) const;
	//! Appends to the current list, which takes the attribute's one reference.
	void append(IAttribute* attribute);
	//! Drops and erases the first attribute of that name; nothing when absent.
	void remove(const char* name);
	//! Sets the text of the first attribute of that name, or adds a text attribute; a null text removes it.
	template <class Char>
	void setText(const char* name, const Char* value);
	void enter(SContext* context);

	SContext Root;
	SContext* Current;
	std::vector<IAttribute*>* CurrentList;
	CVideoDriverReference Driver;
};

} // namespace io
} // namespace lumora

#endif
