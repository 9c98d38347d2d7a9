/*
 * Checks how the engine's attribute types name themselves, write their values as text and read
 * that text back. One table drives two of the tests: a row adds a sample value under "v" to a
 * fresh CAttributes, holds the wide text expected of it and, where the type can be read from text,
 * adds a second attribute "r" from that text. The name table is tested apart, in both directions
 * between id and name. The two number list types have no row and are built directly in the last
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumora/io/CAttributes.h"
#include "lumora/io/attributes/CNumberListAttribute.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

using AddFn = void (*)(CAttributes&);
using AddTextFn = void (*)(CAttributes&, const wchar_t*);

// The null entry ends the list, since addEnum is given no length.
const char* const kLevels[] = {"low", "high", nullptr};
// The first byte shows that each byte becomes two hex digits: the text is "001fab", where unpadded
// digits would give "01fab". The user pointer row borrows the array's address as well.
unsigned char kBytes[] = {0x00, 0x1F, 0xAB};

// One row of the table. The lambdas capture nothing, so they convert to the plain function
// pointers AddFn and AddTextFn; one that captured a variable would not compile here.
struct TypeCase
{
	E_ATTRIBUTE_TYPE type;
	const wchar_t* typeName;
	AddFn add;             // adds "v"
	const wchar_t* text;   // wide text of "v"
	AddTextFn addText;     // adds "r" from text; null when the type has no add-from-text or ignores text
};

// Several texts pin down the format. A colour is written alpha first, so (0x99, 0x66, 0x33, 0xFF)
// gives "ff996633"; 1234567 is cut to six significant digits, "1.23457e+06"; the plane keeps the
// sign of its -0. The matrix, box and line3d rows add default-constructed values, so their texts
// also depend on those constructors: identity, corners at -1 and 1, and a line from 0 to 1.
const TypeCase kTypes[] = {
	{EAT_INT, L"int", [](CAttributes& b) { b.addInt("v", -42); }, L"-42",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsInt("r", t); }},
	{EAT_FLOAT, L"float", [](CAttributes& b) { b.addFloat("v", 0.5f); }, L"0.5",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsFloat("r", t); }},
	{EAT_STRING, L"string", [](CAttributes& b) { b.addString("v", "hi there"); }, L"hi there", nullptr},
	{EAT_BOOL, L"bool", [](CAttributes& b) { b.addBool("v", true); }, L"true",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsBool("r", t); }},
	{EAT_ENUM, L"enum", [](CAttributes& b) { b.addEnum("v", "high", kLevels); }, L"high", nullptr},
	{EAT_COLOR, L"color", [](CAttributes& b) { b.addColor("v", video::SColor(0x99, 0x66, 0x33, 0xFF)); }, L"ff996633",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsColor("r", t); }},
	{EAT_COLORF, L"colorf", [](CAttributes& b) { b.addColorf("v", video::SColorf(1.0f, 0.5f, 0.0f, 1.0f)); },
	 L"1, 0.5, 0, 1", [](CAttributes& b, const wchar_t* t) { b.addStringAsColorf("r", t); }},
	{EAT_VECTOR2D, L"vector2d", [](CAttributes& b) { b.addVector2d("v", core::vector2d<float>(1.5f, -2.0f)); },
	 L"1.5, -2", [](CAttributes& b, const wchar_t* t) { b.addStringAsVector2d("r", t); }},
	{EAT_VECTOR3D, L"vector3d", [](CAttributes& b) { b.addVector3d("v", core::vector3d<float>(1.0f, 0.5f, -2.0f)); },
	 L"1, 0.5, -2", [](CAttributes& b, const wchar_t* t) { b.addStringAsVector3d("r", t); }},
	{EAT_VECTOR4D, L"vector4d", [](CAttributes& b) { b.addVector4d("v", core::vector4d<float>(1, 2, 3, 1234567)); },
	 L"1, 2, 3, 1.23457e+06", nullptr},
	{EAT_VECTOR2DI, L"vector2di", [](CAttributes& b) { b.addVector2di("v", core::vector2d<int>(4, 9)); }, L"4, 9",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsVector2di("r", t); }},
	{EAT_VECTOR3DI, L"vector3di", [](CAttributes& b) { b.addVector3di("v", core::vector3d<int>(1, -2, 3)); },
	 L"1, -2, 3", [](CAttributes& b, const wchar_t* t) { b.addStringAsVector3di("r", t); }},
	{EAT_VECTOR4DI, L"vector4di", [](CAttributes& b) { b.addVector4di("v", core::vector4d<int>(1, 2, 3, -4)); },
	 L"1, 2, 3, -4", [](CAttributes& b, const wchar_t* t) { b.addStringAsVector4di("r", t); }},
	{EAT_POSITION2D, L"position", [](CAttributes& b) { b.addPosition2d("v", core::position2d<int>(5, 7)); }, L"5, 7",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsPosition2d("r", t); }},
	{EAT_RECT, L"rect", [](CAttributes& b) { b.addRect("v", core::rect<int>(0, 0, 320, 480)); }, L"0, 0, 320, 480",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsRect("r", t); }},
	{EAT_MATRIX, L"matrix", [](CAttributes& b) { b.addMatrix("v", core::CMatrix4<float>()); },
	 L"1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsMatrix("r", t); }},
	{EAT_QUATERNION, L"quaternion", [](CAttributes& b) { b.addQuaternion("v", core::quaternion(0.1f, 0, 0, 1)); },
	 L"0.1, 0, 0, 1", [](CAttributes& b, const wchar_t* t) { b.addStringAsQuaternion("r", t); }},
	{EAT_BBOX, L"box3d", [](CAttributes& b) { b.addBox3d("v", core::aabbox3d<float>()); }, L"-1, -1, -1, 1, 1, 1",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsBox3d("r", t); }},
	{EAT_PLANE, L"plane", [](CAttributes& b) { b.addPlane3d("v", core::plane3d<float>(0, 1, 0, -0.0f)); },
	 L"0, 1, 0, -0", [](CAttributes& b, const wchar_t* t) { b.addStringAsPlane3d("r", t); }},
	{EAT_TRIANGLE3D, L"triangle",
	 [](CAttributes& b) {
		 // The nine numbers come out corner by corner, x, y, z for each, in the order the corners
		 // are given.
		 b.addTriangle3d("v", core::triangle3d<float>({0, 0, 1}, {1, 0, 1}, {0, 1, 1}));
	 },
	 L"0, 0, 1, 1, 0, 1, 0, 1, 1", [](CAttributes& b, const wchar_t* t) { b.addStringAsTriangle3d("r", t); }},
	{EAT_LINE2D, L"line2d", [](CAttributes& b) { b.addLine2d("v", core::line2d<float>(0, 0, 0.25f, 1)); },
	 L"0, 0, 0.25, 1", [](CAttributes& b, const wchar_t* t) { b.addStringAsLine2d("r", t); }},
	{EAT_LINE3D, L"line3d", [](CAttributes& b) { b.addLine3d("v", core::line3d<float>()); }, L"0, 0, 0, 1, 1, 1",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsLine3d("r", t); }},
	{EAT_STRINGWARRAY, L"stringwarray", [](CAttributes& b) { b.addArray("v", stringwArray{L"a", L"b"}); }, L"",
	 nullptr},
	{EAT_BINARY, L"binary", [](CAttributes& b) { b.addBinary("v", kBytes, 3); }, L"001fab",
	 [](CAttributes& b, const wchar_t* t) { b.addStringAsBinary("r", t); }},
	{EAT_TEXTURE, L"texture", [](CAttributes& b) { b.addTexture("v", nullptr); }, L"", nullptr},
	{EAT_LIGHT, L"light", [](CAttributes& b) { b.addLight("v", nullptr); }, L"", nullptr},
	{EAT_USER_POINTER, L"userPointer", [](CAttributes& b) { b.addUserPointer("v", kBytes); }, L"", nullptr},
};

// Cuts every wide character to a char, which is enough for the ASCII texts used here and lets a
// failed check print readable text.
std::string narrow(const core::stringw& w) { return std::string(w.begin(), w.end()); }
std::string narrow(const wchar_t* w) { return narrow(core::stringw(w)); }

} // namespace

TEST(AttributeTypes, NameTableMatchesIdsBothWays)
{
	// The position in this list is the type's id, so the order has to follow the enumeration:
	// "int" is 0 and "userPointer" is 28.
	const wchar_t* const kNames[] = {L"int",       L"float",     L"string",   L"bool",       L"enum",     L"color",
	                                 L"colorf",    L"vector2d",  L"vector3d", L"vector4d",   L"vector2di", L"vector3di",
	                                 L"vector4di", L"position",  L"rect",     L"matrix",     L"quaternion", L"box3d",
	                                 L"plane",     L"triangle",  L"line2d",   L"line3d",     L"stringwarray", L"floatlist",
	                                 L"intlist",   L"binary",    L"texture",  L"light",      L"userPointer"};
	// Stops the build when a type is added to the enumeration but not here; without it the loop
	// below would read past the end of kNames.
	static_assert(sizeof(kNames) / sizeof(kNames[0]) == EAT_COUNT);
	for (int id = 0; id < EAT_COUNT; ++id)
	{
		EXPECT_EQ(narrow(getAttributeTypeName(id)), narrow(kNames[id])) << id;
		EXPECT_EQ(getAttributeTypeFromName(kNames[id]), id) << narrow(kNames[id]);
	}
	// The engine's table holds one entry more than there are types, a null that ends it.
	EXPECT_EQ(AttributeTypeNames[EAT_COUNT], nullptr);
	// 29 is EAT_COUNT itself, the place of that null entry, so the function has to answer with a
	// text of its own instead of the table's entry.
	for (int id : {-1, 29, 30})
		EXPECT_EQ(narrow(getAttributeTypeName(id)), "unknown") << id;
	EXPECT_EQ(getAttributeTypeFromName(L"UserPointer"), EAT_UNKNOWN); // letter case counts
	// The text given for a bad id is not a type name, so it leads back to no real type.
	EXPECT_EQ(getAttributeTypeFromName(L"unknown"), EAT_UNKNOWN);
	EXPECT_EQ(getAttributeTypeFromName(nullptr), EAT_UNKNOWN);
}

TEST(AttributeTypes, EveryTypeAnswersItsIdNameAndText)
{
	for (const TypeCase& c : kTypes)
	{
		// A fresh bag for each row puts "v" at position 0, which the look-ups by position rely on.
		CAttributes bag;
		c.add(bag);
		const std::string label = narrow(c.typeName);
		EXPECT_EQ(bag.getAttributeType("v"), c.type) << label;
		EXPECT_EQ(bag.getAttributeType(0), c.type) << label;
		EXPECT_EQ(narrow(bag.getAttributeTypeString("v")), label);
		EXPECT_EQ(narrow(bag.getAttributeTypeString(0)), label);
		// For types that have no text form, such as textures, lights and user pointers, the
		// expected text is empty.
		EXPECT_EQ(narrow(bag.getStringW("v")), narrow(c.text)) << label;
	}
}

TEST(AttributeTypes, WideTextReadsBackToTheSameText)
{
	for (const TypeCase& c : kTypes)
	{
		// Strings, enumerations, vector4d, string arrays, textures, lights and user pointers have
		// no reader in the table and are left out here.
		if (!c.addText)
			continue;
		CAttributes bag;
		c.add(bag);
		// Held in a local string so that the pointer passed to addText stays valid while the bag
		// grows by "r".
		const core::stringw text = bag.getStringW("v");
		c.addText(bag, text.c_str());
		EXPECT_EQ(bag.getAttributeType("r"), c.type) << narrow(c.typeName);
		// Compares texts and not values, so digits already lost in the first writing don't count;
		// what must hold is that reading and writing again changes nothing further.
		EXPECT_EQ(narrow(bag.getStringW("r")), narrow(text)) << narrow(c.typeName);
	}
}

TEST(AttributeTypes, NumberListsAreFloatOrIntLists)
{
	// The element type of the vector decides between a float list and an int list, and with it the
	// id, the name and isFloat.
	CNumberListAttribute floats("f", std::vector<float>{1.5f, -2.0f, 3.0f}, false);
	CNumberListAttribute ints("i", std::vector<std::int32_t>{7, -8}, false);
	CNumberListAttribute empty("e", std::vector<float>{}, false);
	EXPECT_EQ(floats.getType(), EAT_FLOATARRAY);
	EXPECT_EQ(narrow(floats.getTypeString()), "floatlist");
	EXPECT_EQ(narrow(floats.getStringW()), "1.5, -2, 3");
	EXPECT_EQ(ints.getType(), EAT_INTARRAY);
	EXPECT_EQ(narrow(ints.getTypeString()), "intlist");
	EXPECT_EQ(std::string(ints.getString().c_str()), "7, -8");
	// An empty list writes no text at all, not a 0 or a separator.
	EXPECT_EQ(narrow(empty.getStringW()), "");
	EXPECT_TRUE(floats.isNumberList());
	EXPECT_TRUE(floats.isFloat());
	EXPECT_FALSE(ints.isFloat());
}
