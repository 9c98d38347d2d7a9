/*
 * Keeps typed, named attributes in a tree of named groups. One group is current at a time: push,
 * pop and setGroup move between groups, and every look-up, addition and count works on the current
 * group alone. Adding appends without looking for the name, while setting by name changes the
 * first attribute found or appends a writable one. Setting by index changes an existing attribute
 * or does nothing. Values are read and written through the attribute's own getters and setters, so
 * any type can be asked of any attribute, and a missing one yields a fallback chosen here.
 */
#include "lumora/io/CAttributes.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "lumora/io/attributes/CBinaryAttribute.h"
#include "lumora/io/attributes/CBoolAttribute.h"
#include "lumora/io/attributes/CColorAttributes.h"
#include "lumora/io/attributes/CEnumAttribute.h"
#include "lumora/io/attributes/CFloatAttribute.h"
#include "lumora/io/attributes/CIntAttribute.h"
#include "lumora/io/attributes/CLightAttribute.h"
#include "lumora/io/attributes/CRotationAttributes.h"
#include "lumora/io/attributes/CShapeAttributes.h"
#include "lumora/io/attributes/CStringAttribute.h"
#include "lumora/io/attributes/CStringWArrayAttribute.h"
#include "lumora/io/attributes/CTextureAttribute.h"
#include "lumora/io/attributes/CUserPointerAttribute.h"
#include "lumora/io/attributes/CVectorAttributes.h"

namespace lumora
{
namespace io
{
namespace
{
//! What the getter reads from the attribute, or the bag's own fallback when there is none.
template <class Value>
Value valueOr(const IAttribute* attribute, Value (IAttribute::*get)() const, const std::type_identity_t<Value>& fallback)
{
	// Value is deduced from the getter alone, because type_identity_t keeps the fallback out of
	// deduction. That is what lets callers pass nullptr or L"unknown" where the getter returns a
	// pointer.
	return attribute ? (attribute->*get)() : fallback;
}

//! Hands the value to the attribute's setter; false when there is no attribute.
template <class Param, class Value>
bool assign(IAttribute* attribute, void (IAttribute::*set)(Param), const Value& value)
{
	// The callers that set by name take false as the sign to add a new attribute; those that set
	// by index ignore it, so a bad index changes nothing.
	if (!attribute)
		return false;
	(attribute->*set)(value);
	// True says that an attribute was found, whatever its setter made of the value.
	return true;
}

// Used both as the start value for triangles read from text and as the answer for a missing one,
// so the two stay the same.
core::triangle3d<float> zeroTriangle()
{
	const core::vector3d<float> zero(0, 0, 0);
	return core::triangle3d<float>(zero, zero, zero);
}

//! Position of the attribute's literal among the null-ended literals, or -1.
std::int32_t findLiteral(const IAttribute* attribute, const char* const* literals)
{
	if (!attribute || !literals)
		return -1;
	// An attribute may have no literal to give, and strcmp must not be handed that null.
	const char* literal = attribute->getEnum();
	if (!literal)
		return -1;
	// The list must end with a null entry, as nothing else stops the loop.
	for (std::int32_t i = 0; literals[i]; ++i)
	{
		// The comparison is exact and minds case: in {"none", "custom", nullptr} the literal
		// "custom" gives 1 and "Custom" gives -1.
		if (std::strcmp(literals[i], literal) == 0)
			return i;
	}
	return -1;
}

void copyLiterals(const IAttribute* attribute, stringcArray& out)
{
	// The type check must come before the cast, since just enum attributes have a literal list.
	// For a missing attribute or another type, out keeps what it held.
	if (attribute && attribute->getType() == EAT_ENUM)
		out = static_cast<const CEnumAttribute*>(attribute)->getLiterals();
}
} // namespace

// Finds a direct child by name and, when create is set, appends a new one if there is none. As
// existing children are found first, asking twice for one name leads to the same group.
CAttributes::SContext* CAttributes::SContext::getContext(const char* name, bool create)
{
	for (SContext* child : Children)
	{
		if (child->Name == name)
			return child;
	}
	if (!create)
		return nullptr;
	// The child gets this group as its parent, which pop later follows. The reference from new is
	// kept in Children until clear drops it.
	SContext* child = new SContext(name, this);
	Children.push_back(child);
	return child;
}

// Gives up the reference held on every child group and attribute, then empties the lists so that
// no dropped pointer stays behind. Anyone who still points at a child, as Current may, must be
// moved away afterwards.
void CAttributes::SContext::clear()
{
	for (SContext* child : Children)
		child->drop();
	Children.clear();
	for (IAttribute* attribute : Attributes)
		attribute->drop();
	Attributes.clear();
}

// The root is a member, not a counted object from new, and its null parent is what stops pop. Work
// starts there, with Current and CurrentList pointing into this very object.
CAttributes::CAttributes(video::IVideoDriver* driver)
	: Root("", nullptr), Current(&Root), CurrentList(&Root.Attributes), Driver(driver)
{
}

CAttributes::~CAttributes()
{
	// The attributes go before the driver reference, because texture and light attributes were
	// created with the driver's bare pointer.
	clear();
	Driver.reset();
}

// A linear search of the current group, in which the first match wins. When two attributes share a
// name, the later one can be reached by index but not by name until the first is removed.
IAttribute* CAttributes::getAttributeP(const char* name) const
{
	if (!name)
		return nullptr;
	for (IAttribute* attribute : *CurrentList)
	{
		if (attribute->getNameString() == name)
			return attribute;
	}
	return nullptr;
}

IAttribute* CAttributes::getAttributeP(std::int32_t index) const
{
	// Negative and too large indexes both end as null, so every index overload built on this
	// treats them like a missing attribute.
	if (index < 0 || static_cast<std::size_t>(index) >= CurrentList->size())
		return nullptr;
	return (*CurrentList)[static_cast<std::size_t>(index)];
}

// Takes over the caller's reference to a new attribute. It must stay at the end of the list: the
// functions that add from text find their new attribute through CurrentList->back().
void CAttributes::append(IAttribute* attribute) { CurrentList->push_back(attribute); }

// Removes just the first attribute with the name, so a duplicate further on becomes the one that
// look-ups find. Indexes after the removed place shift down by one.
void CAttributes::remove(const char* name)
{
	for (auto it = CurrentList->begin(); it != CurrentList->end(); ++it)
	{
		if ((*it)->getNameString() == name)
		{
			IAttribute* attribute = *it;
			// Erasing comes before the drop so that the list never holds a pointer to a freed
			// attribute. The iterator is invalid from here on, hence the return.
			CurrentList->erase(it);
			attribute->drop();
			return;
		}
	}
}

// Current and CurrentList must change together, or attributes would go into one group while push
// and pop walked from another. Every move after construction passes through here.
void CAttributes::enter(SContext* context)
{
	Current = context;
	CurrentList = &context->Attributes;
}

// Counts the current group's own attributes; those in its child groups are not included.
std::int32_t CAttributes::getAttributeCount() const { return static_cast<std::int32_t>(CurrentList->size()); }

const char* CAttributes::getAttributeName(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getName, nullptr);
}

E_ATTRIBUTE_TYPE CAttributes::getAttributeType(const char* name) const
{
	// EAT_UNKNOWN stands for a name that is not there, so a caller can test for presence and type
	// in one call.
	return valueOr(getAttributeP(name), &IAttribute::getType, EAT_UNKNOWN);
}

E_ATTRIBUTE_TYPE CAttributes::getAttributeType(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getType, EAT_UNKNOWN);
}

const wchar_t* CAttributes::getAttributeTypeString(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getTypeString, L"unknown");
}

const wchar_t* CAttributes::getAttributeTypeString(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getTypeString, L"unknown");
}

bool CAttributes::existsAttribute(const char* name) const { return getAttributeP(name) != nullptr; }

// Gives the position that the index overloads accept. It holds for the current group and until an
// attribute before it is removed; after a push or pop it means another attribute or none.
std::int32_t CAttributes::findAttribute(const char* name) const
{
	if (!name)
		return -1;
	for (std::size_t i = 0; i < CurrentList->size(); ++i)
	{
		if ((*CurrentList)[i]->getNameString() == name)
			return static_cast<std::int32_t>(i);
	}
	return -1;
}

void CAttributes::clear()
{
	// Current may point at a child group that this call drops, so returning to the root has to
	// follow at once.
	Root.clear();
	enter(&Root);
}

// Enters the child group of that name, creating it on first use; pushing the same name again from
// the same parent continues the same group with its attributes. Null names all lead to one and the
// same child.
void CAttributes::push(const char* name) { enter(Current->getContext(name ? name : "", true)); }

void CAttributes::push(const char* name, std::int32_t number)
{
	core::stringc full(name ? name : "");
	// The longest result, "-2147483648", takes 11 characters and the ending null, so 16 is enough.
	char digits[16];
	std::snprintf(digits, sizeof(digits), "%d", number);
	full += digits;
	push(full.c_str());
}

// push(3) enters the child "group3", the same one that push("group", 3) or push("group3") would
// enter from here.
void CAttributes::push(std::int32_t number) { push("group", number); }

// At the root there is no parent: the root stays current.
void CAttributes::pop()
{
	if (Current->Parent)
		enter(Current->Parent);
}

// Direct children only, which makes this the upper bound for setGroup.
std::int32_t CAttributes::getGroupsCount() const { return static_cast<std::int32_t>(Current->Children.size()); }

// Children are numbered in the order they were created. An index out of range leaves the current
// group as it was, so a caller that then pops would leave that group rather than come back to it.
void CAttributes::setGroup(std::uint32_t index)
{
	if (index < Current->Children.size())
		enter(Current->Children[index]);
}

// The reference is to the group's own name, so it must not be used after clear has dropped the
// group.
const core::stringc& CAttributes::getGroupName() const { return Current->Name; }

// Shared by the narrow and wide forms of setting by name. Null text deletes the attribute, and
// deleting one that is not there does nothing. Other text goes to the existing attribute, which
// stays the same object, so text set on an int attribute is left for that attribute to convert.
template <class Char>
void CAttributes::setText(const char* name, const Char* value)
{
	IAttribute* attribute = getAttributeP(name);
	if (!value)
	{
		// remove compares with the name unchecked; having found an attribute proves that the name
		// is not null.
		if (attribute)
			remove(name);
		return;
	}
	if (attribute)
		attribute->setString(value);
	else
		addString(name, value, false);
}

// Narrow text

void CAttributes::addString(const char* name, const char* value, bool readOnly)
{
	// Null is replaced here, so adding null text makes an attribute, whereas setting null text by
	// name deletes one.
	append(new CStringAttribute(name, value ? value : "", readOnly));
}

void CAttributes::setAttribute(const char* name, const char* value) { setText(name, value); }

core::stringc CAttributes::getString(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getString, core::stringc());
}

std::int32_t CAttributes::getString(const char* name, char* target, std::int32_t targetSize) const
{
	// The temporary string lives until the whole expression ends, so the pointer from c_str stays
	// valid during the copy.
	return copyAttributeText(getString(name).c_str(), target, targetSize);
}

core::stringc CAttributes::getString(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getString, core::stringc());
}

// Unlike setting by name, null does not delete the attribute here; it is passed on to the
// attribute's setString.
void CAttributes::setAttribute(std::int32_t index, const char* value)
{
	if (IAttribute* attribute = getAttributeP(index))
		attribute->setString(value);
}

// Wide text

void CAttributes::addString(const char* name, const wchar_t* value, bool readOnly)
{
	append(new CStringAttribute(name, value ? value : L"", readOnly));
}

void CAttributes::setAttribute(const char* name, const wchar_t* value) { setText(name, value); }

core::stringw CAttributes::getStringW(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getStringW, core::stringw());
}

std::int32_t CAttributes::getStringW(const char* name, wchar_t* target, std::int32_t targetSize) const
{
	return copyAttributeText(getStringW(name).c_str(), target, targetSize);
}

core::stringw CAttributes::getStringW(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getStringW, core::stringw());
}

void CAttributes::setAttribute(std::int32_t index, const wchar_t* value)
{
	if (IAttribute* attribute = getAttributeP(index))
		attribute->setString(value);
}

// Binary

void CAttributes::addBinary(const char* name, void* data, std::int32_t size, bool readOnly)
{
	append(new CBinaryAttribute(name, data, size, readOnly));
}

// Creates an attribute without data, then lets it read the text itself. The other functions that
// add from text work the same way, each with its own start value.
void CAttributes::addStringAsBinary(const char* name, const wchar_t* text, bool readOnly)
{
	addBinary(name, nullptr, 0, readOnly);
	// Reaching the new attribute through back() matters: a search by name could find an older
	// attribute with the same name and overwrite that instead.
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, void* data, std::int32_t size)
{
	if (IAttribute* attribute = getAttributeP(name))
		attribute->setBinary(data, size);
	else
		addBinary(name, data, size, false);
}

// Nothing is written to target when the attribute is missing and nothing is reported, so the
// caller should fill the buffer first or check existsAttribute.
void CAttributes::getBinaryData(const char* name, void* target, std::int32_t maxSize) const
{
	if (const IAttribute* attribute = getAttributeP(name))
		attribute->getBinary(target, maxSize);
}

void CAttributes::getBinaryData(std::int32_t index, void* target, std::int32_t maxSize) const
{
	if (const IAttribute* attribute = getAttributeP(index))
		attribute->getBinary(target, maxSize);
}

void CAttributes::setAttribute(std::int32_t index, void* data, std::int32_t size)
{
	if (IAttribute* attribute = getAttributeP(index))
		attribute->setBinary(data, size);
}

// String array

void CAttributes::addArray(const char* name, const stringwArray& value, bool readOnly)
{
	append(new CStringWArrayAttribute(name, value, readOnly));
}

void CAttributes::setAttribute(const char* name, const stringwArray& value)
{
	if (!assign(getAttributeP(name), &IAttribute::setArray, value))
		addArray(name, value, false);
}

// A missing attribute and one with no strings both give an array without entries; existsAttribute
// tells them apart.
stringwArray CAttributes::getArray(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getArray, stringwArray());
}

stringwArray CAttributes::getArray(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getArray, stringwArray());
}

void CAttributes::setAttribute(std::int32_t index, const stringwArray& value)
{
	assign(getAttributeP(index), &IAttribute::setArray, value);
}

// Enumeration

void CAttributes::addEnum(const char* name, const char* literal, const char* const* literals, bool readOnly)
{
	append(new CEnumAttribute(name, literal, literals, readOnly));
}

// The new attribute gets its literals first and the index afterwards through setInt, so the list
// is in place by the time the index arrives.
void CAttributes::addEnum(const char* name, std::int32_t index, const char* const* literals, bool readOnly)
{
	addEnum(name, "", literals, readOnly);
	CurrentList->back()->setInt(index);
}

// When the attribute exists, the literal and the list are passed on together, so the caller
// supplies both even to change just the value.
void CAttributes::setAttribute(const char* name, const char* literal, const char* const* literals)
{
	if (IAttribute* attribute = getAttributeP(name))
		attribute->setEnum(literal, literals);
	else
		addEnum(name, literal, literals, false);
}

const char* CAttributes::getEnum(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getEnum, nullptr);
}

// The result is a position in the caller's list, not in the attribute's own. The same attribute
// can give different numbers for lists in a different order, and -1 for a list without its
// literal.
std::int32_t CAttributes::getEnum(const char* name, const char* const* literals) const
{
	return findLiteral(getAttributeP(name), literals);
}

std::int32_t CAttributes::getEnum(std::int32_t index, const char* const* literals) const
{
	return findLiteral(getAttributeP(index), literals);
}

const char* CAttributes::getEnum(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getEnum, nullptr);
}

// Since out is left alone when there is nothing to copy, clear it beforehand if it is reused
// between calls.
void CAttributes::getAttributeEnumerationLiteralsOfEnumeration(const char* name, stringcArray& out) const
{
	copyLiterals(getAttributeP(name), out);
}

void CAttributes::getAttributeEnumerationLiteralsOfEnumeration(std::int32_t index, stringcArray& out) const
{
	copyLiterals(getAttributeP(index), out);
}

void CAttributes::setAttribute(std::int32_t index, const char* literal, const char* const* literals)
{
	if (IAttribute* attribute = getAttributeP(index))
		attribute->setEnum(literal, literals);
}

// Int

void CAttributes::addInt(const char* name, std::int32_t value, bool readOnly)
{
	append(new CIntAttribute(name, value, readOnly));
}

// Starts from 0 and hands over the text, so the attribute is an int whatever the text says.
void CAttributes::addStringAsInt(const char* name, const wchar_t* text, bool readOnly)
{
	addInt(name, 0, readOnly);
	CurrentList->back()->setString(text);
}

// An attribute that already has this name keeps its type: setting 5 on a float attribute calls
// that attribute's setInt and creates no int attribute.
void CAttributes::setAttribute(const char* name, std::int32_t value)
{
	if (!assign(getAttributeP(name), &IAttribute::setInt, value))
		addInt(name, value, false);
}

std::int32_t CAttributes::getInt(const char* name) const
{
	// A stored 0 and a missing attribute look alike to the caller.
	return valueOr(getAttributeP(name), &IAttribute::getInt, 0);
}

std::int32_t CAttributes::getInt(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getInt, 0);
}

void CAttributes::setAttribute(std::int32_t index, std::int32_t value)
{
	assign(getAttributeP(index), &IAttribute::setInt, value);
}

// Float

void CAttributes::addFloat(const char* name, float value, bool readOnly)
{
	append(new CFloatAttribute(name, value, readOnly));
}

void CAttributes::addStringAsFloat(const char* name, const wchar_t* text, bool readOnly)
{
	addFloat(name, 0.0f, readOnly);
	CurrentList->back()->setString(text);
}

// A double converts equally well to int, float and bool, so the call must be given a float, as in
// 1.0f, to choose this overload.
void CAttributes::setAttribute(const char* name, float value)
{
	if (!assign(getAttributeP(name), &IAttribute::setFloat, value))
		addFloat(name, value, false);
}

float CAttributes::getFloat(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getFloat, 0.0f);
}

float CAttributes::getFloat(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getFloat, 0.0f);
}

void CAttributes::setAttribute(std::int32_t index, float value)
{
	assign(getAttributeP(index), &IAttribute::setFloat, value);
}

// Bool

void CAttributes::addBool(const char* name, bool value, bool readOnly)
{
	append(new CBoolAttribute(name, value, readOnly));
}

void CAttributes::addStringAsBool(const char* name, const wchar_t* text, bool readOnly)
{
	addBool(name, false, readOnly);
	CurrentList->back()->setString(text);
}

// Picked for real bool values. A pointer to some other object prefers the void* overload, because
// C++ ranks a conversion from pointer to bool lower.
void CAttributes::setAttribute(const char* name, bool value)
{
	if (!assign(getAttributeP(name), &IAttribute::setBool, value))
		addBool(name, value, false);
}

bool CAttributes::getBool(const char* name) const { return valueOr(getAttributeP(name), &IAttribute::getBool, false); }

bool CAttributes::getBool(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getBool, false);
}

void CAttributes::setAttribute(std::int32_t index, bool value)
{
	assign(getAttributeP(index), &IAttribute::setBool, value);
}

// Color

void CAttributes::addColor(const char* name, video::SColor value, bool readOnly)
{
	append(new CColorAttribute(name, value, readOnly));
}

void CAttributes::addStringAsColor(const char* name, const wchar_t* text, bool readOnly)
{
	// Starts with all bits zero, the same value that the getters return for a missing colour.
	addColor(name, video::SColor(0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, video::SColor value)
{
	if (!assign(getAttributeP(name), &IAttribute::setColor, value))
		addColor(name, value, false);
}

video::SColor CAttributes::getColor(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getColor, video::SColor(0));
}

video::SColor CAttributes::getColor(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getColor, video::SColor(0));
}

void CAttributes::setAttribute(std::int32_t index, video::SColor value)
{
	assign(getAttributeP(index), &IAttribute::setColor, value);
}

// Colorf

void CAttributes::addColorf(const char* name, video::SColorf value, bool readOnly)
{
	append(new CColorfAttribute(name, value, readOnly));
}

void CAttributes::addStringAsColorf(const char* name, const wchar_t* text, bool readOnly)
{
	// The start value has 1 as its last component, unlike the integer colour, which starts with
	// all bits zero. The getters below use the same value for a missing attribute.
	addColorf(name, video::SColorf(0.0f, 0.0f, 0.0f, 1.0f), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, video::SColorf value)
{
	if (!assign(getAttributeP(name), &IAttribute::setColorf, value))
		addColorf(name, value, false);
}

video::SColorf CAttributes::getColorf(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getColorf, video::SColorf(0.0f, 0.0f, 0.0f, 1.0f));
}

video::SColorf CAttributes::getColorf(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getColorf, video::SColorf(0.0f, 0.0f, 0.0f, 1.0f));
}

void CAttributes::setAttribute(std::int32_t index, video::SColorf value)
{
	assign(getAttributeP(index), &IAttribute::setColorf, value);
}

// Vector2di

void CAttributes::addVector2di(const char* name, const core::vector2d<std::int32_t>& value, bool readOnly)
{
	append(new CVector2DIAttribute(name, value, readOnly));
}

// The start value equals the fallback of the getters, so if the text changes nothing, the
// attribute reads like a missing one.
void CAttributes::addStringAsVector2di(const char* name, const wchar_t* text, bool readOnly)
{
	addVector2di(name, core::vector2d<std::int32_t>(0, 0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, const core::vector2d<std::int32_t>& value)
{
	if (!assign(getAttributeP(name), &IAttribute::setVector2di, value))
		addVector2di(name, value, false);
}

core::vector2d<std::int32_t> CAttributes::getVector2di(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getVector2di, core::vector2d<std::int32_t>(0, 0));
}

core::vector2d<std::int32_t> CAttributes::getVector2di(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getVector2di, core::vector2d<std::int32_t>(0, 0));
}

void CAttributes::setAttribute(std::int32_t index, const core::vector2d<std::int32_t>& value)
{
	assign(getAttributeP(index), &IAttribute::setVector2di, value);
}

// Vector3di

void CAttributes::addVector3di(const char* name, const core::vector3d<std::int32_t>& value, bool readOnly)
{
	append(new CVector3DIAttribute(name, value, readOnly));
}

void CAttributes::addStringAsVector3di(const char* name, const wchar_t* text, bool readOnly)
{
	addVector3di(name, core::vector3d<std::int32_t>(0, 0, 0), readOnly);
	CurrentList->back()->setString(text);
}

// The component type picks the overload: a vector3d of integers comes here and one of floats makes
// a CVector3DAttribute. Code that changes its component type therefore also changes the type of
// the attributes it creates.
void CAttributes::setAttribute(const char* name, const core::vector3d<std::int32_t>& value)
{
	if (!assign(getAttributeP(name), &IAttribute::setVector3di, value))
		addVector3di(name, value, false);
}

core::vector3d<std::int32_t> CAttributes::getVector3di(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getVector3di, core::vector3d<std::int32_t>(0, 0, 0));
}

core::vector3d<std::int32_t> CAttributes::getVector3di(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getVector3di, core::vector3d<std::int32_t>(0, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, const core::vector3d<std::int32_t>& value)
{
	assign(getAttributeP(index), &IAttribute::setVector3di, value);
}

// Vector4di

void CAttributes::addVector4di(const char* name, const core::vector4d<std::int32_t>& value, bool readOnly)
{
	append(new CVector4DIAttribute(name, value, readOnly));
}

void CAttributes::addStringAsVector4di(const char* name, const wchar_t* text, bool readOnly)
{
	addVector4di(name, core::vector4d<std::int32_t>(0, 0, 0, 0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, const core::vector4d<std::int32_t>& value)
{
	// On a hit the vector goes to the existing attribute through setVector4di, even if that
	// attribute was created with floats.
	if (!assign(getAttributeP(name), &IAttribute::setVector4di, value))
		addVector4di(name, value, false);
}

core::vector4d<std::int32_t> CAttributes::getVector4di(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getVector4di, core::vector4d<std::int32_t>(0, 0, 0, 0));
}

core::vector4d<std::int32_t> CAttributes::getVector4di(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getVector4di, core::vector4d<std::int32_t>(0, 0, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, const core::vector4d<std::int32_t>& value)
{
	assign(getAttributeP(index), &IAttribute::setVector4di, value);
}

// Vector2d

void CAttributes::addVector2d(const char* name, const core::vector2d<float>& value, bool readOnly)
{
	append(new CVector2DAttribute(name, value, readOnly));
}

void CAttributes::addStringAsVector2d(const char* name, const wchar_t* text, bool readOnly)
{
	addVector2d(name, core::vector2d<float>(0, 0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, const core::vector2d<float>& value)
{
	if (!assign(getAttributeP(name), &IAttribute::setVector2d, value))
		addVector2d(name, value, false);
}

core::vector2d<float> CAttributes::getVector2d(const char* name) const
{
	// Returned by value, like the other vector getters, so the result stays valid after the
	// attribute is changed or removed.
	return valueOr(getAttributeP(name), &IAttribute::getVector2d, core::vector2d<float>(0, 0));
}

core::vector2d<float> CAttributes::getVector2d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getVector2d, core::vector2d<float>(0, 0));
}

void CAttributes::setAttribute(std::int32_t index, const core::vector2d<float>& value)
{
	assign(getAttributeP(index), &IAttribute::setVector2d, value);
}

// Vector3d

void CAttributes::addVector3d(const char* name, const core::vector3d<float>& value, bool readOnly)
{
	append(new CVector3DAttribute(name, value, readOnly));
}

void CAttributes::addStringAsVector3d(const char* name, const wchar_t* text, bool readOnly)
{
	addVector3d(name, core::vector3d<float>(0, 0, 0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, const core::vector3d<float>& value)
{
	if (!assign(getAttributeP(name), &IAttribute::setVector3d, value))
		addVector3d(name, value, false);
}

core::vector3d<float> CAttributes::getVector3d(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getVector3d, core::vector3d<float>(0, 0, 0));
}

core::vector3d<float> CAttributes::getVector3d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getVector3d, core::vector3d<float>(0, 0, 0));
}

// A wrong index is ignored without notice; callers that need to know compare with
// getAttributeCount first.
void CAttributes::setAttribute(std::int32_t index, const core::vector3d<float>& value)
{
	assign(getAttributeP(index), &IAttribute::setVector3d, value);
}

// Vector4d

void CAttributes::addVector4d(const char* name, const core::vector4d<float>& value, bool readOnly)
{
	append(new CVector4DAttribute(name, value, readOnly));
}

void CAttributes::addStringAsVector4d(const char* name, const wchar_t* text, bool readOnly)
{
	addVector4d(name, core::vector4d<float>(0, 0, 0, 0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, const core::vector4d<float>& value)
{
	if (!assign(getAttributeP(name), &IAttribute::setVector4d, value))
		addVector4d(name, value, false);
}

core::vector4d<float> CAttributes::getVector4d(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getVector4d, core::vector4d<float>(0, 0, 0, 0));
}

core::vector4d<float> CAttributes::getVector4d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getVector4d, core::vector4d<float>(0, 0, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, const core::vector4d<float>& value)
{
	assign(getAttributeP(index), &IAttribute::setVector4d, value);
}

// Position2d

void CAttributes::addPosition2d(const char* name, core::position2d<std::int32_t> value, bool readOnly)
{
	append(new CPosition2DAttribute(name, value, readOnly));
}

// The position type has its own overloads beside vector2d, so the declared type of the argument
// decides which attribute class a new name gets.
void CAttributes::addStringAsPosition2d(const char* name, const wchar_t* text, bool readOnly)
{
	addPosition2d(name, core::position2d<std::int32_t>(0, 0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::position2d<std::int32_t> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setPosition2d, value))
		addPosition2d(name, value, false);
}

core::position2d<std::int32_t> CAttributes::getPosition2d(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getPosition2d, core::position2d<std::int32_t>(0, 0));
}

core::position2d<std::int32_t> CAttributes::getPosition2d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getPosition2d, core::position2d<std::int32_t>(0, 0));
}

void CAttributes::setAttribute(std::int32_t index, core::position2d<std::int32_t> value)
{
	assign(getAttributeP(index), &IAttribute::setPosition2d, value);
}

// Rect

void CAttributes::addRect(const char* name, core::rect<std::int32_t> value, bool readOnly)
{
	append(new CRectAttribute(name, value, readOnly));
}

void CAttributes::addStringAsRect(const char* name, const wchar_t* text, bool readOnly)
{
	addRect(name, core::rect<std::int32_t>(0, 0, 0, 0), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::rect<std::int32_t> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setRect, value))
		addRect(name, value, false);
}

core::rect<std::int32_t> CAttributes::getRect(const char* name) const
{
	// A missing rectangle has all four edges at 0, and so does one stored that way.
	return valueOr(getAttributeP(name), &IAttribute::getRect, core::rect<std::int32_t>(0, 0, 0, 0));
}

core::rect<std::int32_t> CAttributes::getRect(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getRect, core::rect<std::int32_t>(0, 0, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, core::rect<std::int32_t> value)
{
	assign(getAttributeP(index), &IAttribute::setRect, value);
}

// Matrix

void CAttributes::addMatrix(const char* name, const core::CMatrix4<float>& value, bool readOnly)
{
	append(new CMatrixAttribute(name, value, readOnly));
}

void CAttributes::addStringAsMatrix(const char* name, const wchar_t* text, bool readOnly)
{
	// Starts from whatever CMatrix4's default constructor builds, as do the fallbacks of the two
	// getters, so a change to that constructor reaches all three places.
	addMatrix(name, core::CMatrix4<float>(), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, const core::CMatrix4<float>& value)
{
	if (!assign(getAttributeP(name), &IAttribute::setMatrix, value))
		addMatrix(name, value, false);
}

core::CMatrix4<float> CAttributes::getMatrix(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getMatrix, core::CMatrix4<float>());
}

core::CMatrix4<float> CAttributes::getMatrix(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getMatrix, core::CMatrix4<float>());
}

void CAttributes::setAttribute(std::int32_t index, const core::CMatrix4<float>& value)
{
	assign(getAttributeP(index), &IAttribute::setMatrix, value);
}

// Quaternion

void CAttributes::addQuaternion(const char* name, core::quaternion value, bool readOnly)
{
	append(new CQuaternionAttribute(name, value, readOnly));
}

void CAttributes::addStringAsQuaternion(const char* name, const wchar_t* text, bool readOnly)
{
	// The start value here is (0, 0, 0, 1), while the getters below answer (0, 1, 0, 0) for a
	// missing attribute. Keep the two apart when changing either.
	addQuaternion(name, core::quaternion(0, 0, 0, 1), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::quaternion value)
{
	if (!assign(getAttributeP(name), &IAttribute::setQuaternion, value))
		addQuaternion(name, value, false);
}

core::quaternion CAttributes::getQuaternion(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getQuaternion, core::quaternion(0, 1, 0, 0));
}

core::quaternion CAttributes::getQuaternion(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getQuaternion, core::quaternion(0, 1, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, core::quaternion value)
{
	assign(getAttributeP(index), &IAttribute::setQuaternion, value);
}

// Box3d

void CAttributes::addBox3d(const char* name, core::aabbox3d<float> value, bool readOnly)
{
	append(new CBBoxAttribute(name, value, readOnly));
}

void CAttributes::addStringAsBox3d(const char* name, const wchar_t* text, bool readOnly)
{
	// Text is read into a box from -1 to 1 on each axis, but a missing attribute reads as a box
	// with both corners at 0. A box without extent can thus also mean that the name is absent.
	addBox3d(name, core::aabbox3d<float>(-1, -1, -1, 1, 1, 1), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::aabbox3d<float> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setBox3d, value))
		addBox3d(name, value, false);
}

core::aabbox3d<float> CAttributes::getBox3d(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getBox3d, core::aabbox3d<float>(0, 0, 0, 0, 0, 0));
}

core::aabbox3d<float> CAttributes::getBox3d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getBox3d, core::aabbox3d<float>(0, 0, 0, 0, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, core::aabbox3d<float> value)
{
	assign(getAttributeP(index), &IAttribute::setBox3d, value);
}

// Plane3d

void CAttributes::addPlane3d(const char* name, core::plane3d<float> value, bool readOnly)
{
	append(new CPlaneAttribute(name, value, readOnly));
}

void CAttributes::addStringAsPlane3d(const char* name, const wchar_t* text, bool readOnly)
{
	// The normal (0, 1, 0) and distance 0 are shared with both getters. The minus sign makes a
	// negative zero, which compares equal to 0 but may show its sign when printed.
	addPlane3d(name, core::plane3d<float>(0.0f, 1.0f, 0.0f, -0.0f), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::plane3d<float> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setPlane3d, value))
		addPlane3d(name, value, false);
}

core::plane3d<float> CAttributes::getPlane3d(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getPlane3d, core::plane3d<float>(0.0f, 1.0f, 0.0f, -0.0f));
}

core::plane3d<float> CAttributes::getPlane3d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getPlane3d, core::plane3d<float>(0.0f, 1.0f, 0.0f, -0.0f));
}

void CAttributes::setAttribute(std::int32_t index, core::plane3d<float> value)
{
	assign(getAttributeP(index), &IAttribute::setPlane3d, value);
}

// Triangle3d

void CAttributes::addTriangle3d(const char* name, core::triangle3d<float> value, bool readOnly)
{
	append(new CTriangleAttribute(name, value, readOnly));
}

void CAttributes::addStringAsTriangle3d(const char* name, const wchar_t* text, bool readOnly)
{
	// All three corners start at the origin, so until the text is read the triangle has no area.
	addTriangle3d(name, zeroTriangle(), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::triangle3d<float> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setTriangle3d, value))
		addTriangle3d(name, value, false);
}

core::triangle3d<float> CAttributes::getTriangle3d(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getTriangle3d, zeroTriangle());
}

core::triangle3d<float> CAttributes::getTriangle3d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getTriangle3d, zeroTriangle());
}

void CAttributes::setAttribute(std::int32_t index, core::triangle3d<float> value)
{
	assign(getAttributeP(index), &IAttribute::setTriangle3d, value);
}

// Line2d

void CAttributes::addLine2d(const char* name, core::line2d<float> value, bool readOnly)
{
	append(new CLine2dAttribute(name, value, readOnly));
}

void CAttributes::addStringAsLine2d(const char* name, const wchar_t* text, bool readOnly)
{
	// The start value runs from (0, 0) to (1, 1), whereas the fallback of the getters has both
	// ends at the origin. Line3d differs in the same way.
	addLine2d(name, core::line2d<float>(0, 0, 1, 1), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::line2d<float> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setLine2d, value))
		addLine2d(name, value, false);
}

core::line2d<float> CAttributes::getLine2d(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getLine2d, core::line2d<float>(0, 0, 0, 0));
}

core::line2d<float> CAttributes::getLine2d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getLine2d, core::line2d<float>(0, 0, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, core::line2d<float> value)
{
	assign(getAttributeP(index), &IAttribute::setLine2d, value);
}

// Line3d

void CAttributes::addLine3d(const char* name, core::line3d<float> value, bool readOnly)
{
	append(new CLine3dAttribute(name, value, readOnly));
}

void CAttributes::addStringAsLine3d(const char* name, const wchar_t* text, bool readOnly)
{
	addLine3d(name, core::line3d<float>(0, 0, 0, 1, 1, 1), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, core::line3d<float> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setLine3d, value))
		addLine3d(name, value, false);
}

core::line3d<float> CAttributes::getLine3d(const char* name) const
{
	// Both ends at the origin, a line without length, mark a missing attribute; a stored line of
	// that kind cannot be told from it by value.
	return valueOr(getAttributeP(name), &IAttribute::getLine3d, core::line3d<float>(0, 0, 0, 0, 0, 0));
}

core::line3d<float> CAttributes::getLine3d(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getLine3d, core::line3d<float>(0, 0, 0, 0, 0, 0));
}

void CAttributes::setAttribute(std::int32_t index, core::line3d<float> value)
{
	assign(getAttributeP(index), &IAttribute::setLine3d, value);
}

// Texture

void CAttributes::addTexture(const char* name, boost::intrusive_ptr<video::ITexture> value, bool readOnly)
{
	// The attribute is given the bag's driver, which is set in the constructor and may be null.
	// The intrusive_ptr parameter holds its own reference during the call, so the texture cannot
	// disappear before the attribute has taken it.
	append(new CTextureAttribute(name, value, Driver.get(), readOnly));
}

void CAttributes::addStringAsTexture(const char* name, const wchar_t* text, bool readOnly)
{
	// There is no texture yet, just a name in the text. The attribute therefore has to exist with
	// its driver before setString is called.
	addTexture(name, boost::intrusive_ptr<video::ITexture>(), readOnly);
	CurrentList->back()->setString(text);
}

// A null texture does not delete the attribute, unlike null text: it is passed to the existing
// attribute, or a new one is created with it.
void CAttributes::setAttribute(const char* name, boost::intrusive_ptr<video::ITexture> value)
{
	if (!assign(getAttributeP(name), &IAttribute::setTexture, value))
		addTexture(name, value, false);
}

boost::intrusive_ptr<video::ITexture> CAttributes::getTexture(const char* name) const
{
	// The caller gets a counted pointer, so the texture it returns outlives the attribute's
	// removal. Null means a missing attribute or one without a texture.
	return valueOr(getAttributeP(name), &IAttribute::getTexture, boost::intrusive_ptr<video::ITexture>());
}

boost::intrusive_ptr<video::ITexture> CAttributes::getTexture(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getTexture, boost::intrusive_ptr<video::ITexture>());
}

void CAttributes::setAttribute(std::int32_t index, boost::intrusive_ptr<video::ITexture> value)
{
	assign(getAttributeP(index), &IAttribute::setTexture, value);
}

// Light

void CAttributes::addLight(const char* name, boost::intrusive_ptr<video::CLight> value, bool readOnly)
{
	// Lights also receive the driver, like textures and unlike the plain value types.
	append(new CLightAttribute(name, value, Driver.get(), readOnly));
}

void CAttributes::addStringAsLight(const char* name, const wchar_t* text, bool readOnly)
{
	addLight(name, boost::intrusive_ptr<video::CLight>(), readOnly);
	CurrentList->back()->setString(text);
}

void CAttributes::setAttribute(const char* name, boost::intrusive_ptr<video::CLight> value)
{
	// The existing attribute stays in place, along with its position in the group, and just its
	// light is set anew.
	if (!assign(getAttributeP(name), &IAttribute::setLight, value))
		addLight(name, value, false);
}

boost::intrusive_ptr<video::CLight> CAttributes::getLight(const char* name) const
{
	return valueOr(getAttributeP(name), &IAttribute::getLight, boost::intrusive_ptr<video::CLight>());
}

boost::intrusive_ptr<video::CLight> CAttributes::getLight(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getLight, boost::intrusive_ptr<video::CLight>());
}

void CAttributes::setAttribute(std::int32_t index, boost::intrusive_ptr<video::CLight> value)
{
	assign(getAttributeP(index), &IAttribute::setLight, value);
}

// UserPointer

void CAttributes::addUserPointer(const char* name, void* value, bool readOnly)
{
	// The bag handles this as a plain address: nothing here counts, copies or frees what it points
	// to, so the caller has to keep the object alive while the pointer is in use.
	append(new CUserPointerAttribute(name, value, readOnly));
}

void CAttributes::addStringAsUserPointer(const char* name, const wchar_t* text, bool readOnly)
{
	addUserPointer(name, nullptr, readOnly);
	CurrentList->back()->setString(text);
}

// Passing a bare nullptr does not compile, as it fits the text pointers and void* equally. The
// cast decides: a null void* is kept as a value, while a null char pointer deletes the attribute.
void CAttributes::setAttribute(const char* name, void* value)
{
	if (!assign(getAttributeP(name), &IAttribute::setUserPointer, value))
		addUserPointer(name, value, false);
}

void* CAttributes::getUserPointer(const char* name) const
{
	// Null is also a value that can be stored, so use existsAttribute to learn whether the name is
	// there.
	return valueOr(getAttributeP(name), &IAttribute::getUserPointer, nullptr);
}

void* CAttributes::getUserPointer(std::int32_t index) const
{
	return valueOr(getAttributeP(index), &IAttribute::getUserPointer, nullptr);
}

// A non-const pointer to some other object type also converts to void* and lands here, so the
// value may be taken for an address where its contents were meant.
void CAttributes::setAttribute(std::int32_t index, void* value)
{
	assign(getAttributeP(index), &IAttribute::setUserPointer, value);
}

} // namespace io
} // namespace lumora
