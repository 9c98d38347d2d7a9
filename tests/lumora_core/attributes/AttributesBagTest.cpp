/*
 * Exercises CAttributes as a container: a tree of groups, each with an ordered list of named
 * attributes, of which one group at a time is current. Adding appends, even under a name already
 * in use, while look-ups by name take the first match. Setting by a missing name creates an
 * attribute, but setting by a bad position does nothing. Reads that find nothing return a default
 * for the type asked for. The tests also cover conversion between types, the caller's buffers and
 * the references held on the driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "AttributeTestText.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/io/CAttributes.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

using attributetest::str;

// The null ends the list. "a" is index 0 and "b" is index 1, the numbers the enumeration checks
// expect.
const char* const kAB[] = {"a", "b", nullptr};

} // namespace

TEST(AttributesBag, AddsNeverReplaceAndLookUpsTakeTheFirst)
{
	CAttributes bag;
	bag.addInt("a", 1);
	bag.addInt("a", 2);
	EXPECT_EQ(bag.getAttributeCount(), 2);
	EXPECT_EQ(bag.getInt("a"), 1);
	EXPECT_EQ(bag.findAttribute("a"), 0);
	EXPECT_EQ(bag.getInt(1), 2);
	EXPECT_STREQ(bag.getAttributeName(1), "a");
	// Positions run from 0 to 1 here, so 2 is the first one past the end and gives null instead of
	// a name.
	EXPECT_EQ(bag.getAttributeName(2), nullptr);
	EXPECT_EQ(bag.getInt("A"), 0); // case matters
	EXPECT_FALSE(bag.existsAttribute("A"));
	// Names are compared whole, without trimming the trailing space.
	EXPECT_FALSE(bag.existsAttribute("a "));
	EXPECT_EQ(bag.findAttribute("missing"), -1);
}

TEST(AttributesBag, SettingByNameKeepsTheAttributeType)
{
	CAttributes bag;
	// No "b" exists yet, so the value's own type, float, becomes the attribute's type.
	bag.setAttribute("b", 2.5f);
	ASSERT_EQ(bag.getAttributeCount(), 1);
	EXPECT_EQ(bag.getAttributeType("b"), EAT_FLOAT);
	// The attribute exists now, so the int is converted to its type and stored as 7.0 instead of
	// turning it into an int attribute.
	bag.setAttribute("b", 7);
	EXPECT_EQ(bag.getAttributeType("b"), EAT_FLOAT);
	EXPECT_EQ(bag.getFloat("b"), 7.0f);
	EXPECT_EQ(bag.getAttributeCount(), 1);

	bag.setAttribute("c", video::SColor(0x11, 0x22, 0x33, 0x44));
	EXPECT_EQ(bag.getAttributeType("c"), EAT_COLOR);
	bag.setAttribute("c", video::SColor(255, 0, 0, 255)); // the colour's own setter
	EXPECT_EQ(bag.getColor("c"), video::SColor(255, 0, 0, 255));
	// From the top byte down, 0x336699FF holds blue 0x33, green 0x66, red 0x99 and alpha 0xFF.
	bag.setAttribute("c", 0x336699FF); // an int on a colour goes through its packing
	EXPECT_EQ(bag.getColor("c"), video::SColor(0x99, 0x66, 0x33, 0xFF));
	EXPECT_EQ(bag.getAttributeCount(), 2);

	bag.setAttribute("t", "text");
	bag.setAttribute("t", L"wide");
	EXPECT_EQ(bag.getAttributeType("t"), EAT_STRING);
	EXPECT_EQ(str(bag.getString("t")), "wide");

	bag.setAttribute("e", "b", kAB);
	EXPECT_EQ(bag.getAttributeType("e"), EAT_ENUM);
	// A null list leaves the literals given earlier in place and changes only the chosen text.
	bag.setAttribute("e", "a", nullptr);
	EXPECT_STREQ(bag.getEnum("e"), "a");
}

TEST(AttributesBag, NullTextByNameRemovesTheFirstMatch)
{
	CAttributes bag;
	bag.addString("x", "1");
	bag.addString("s", "first");
	bag.addString("s", "second");
	bag.addInt("y", 3);
	// The cast picks the narrow text overload; a bare nullptr would fit several of them. Of x, s,
	// s, y the first "s" goes and the rest move up, so "second" is at position 1 and y at 2.
	bag.setAttribute("s", static_cast<const char*>(nullptr));
	ASSERT_EQ(bag.getAttributeCount(), 3);
	EXPECT_EQ(str(bag.getString("s")), "second");
	EXPECT_EQ(bag.findAttribute("s"), 1);
	EXPECT_EQ(bag.getInt(2), 3);
	bag.setAttribute("s", static_cast<const wchar_t*>(nullptr));
	EXPECT_EQ(bag.getAttributeCount(), 2);
	bag.setAttribute("s", static_cast<const char*>(nullptr)); // none left: nothing happens
	bag.setAttribute("none", static_cast<const wchar_t*>(nullptr));
	EXPECT_EQ(bag.getAttributeCount(), 2);

	// By position a null text is handed on: the attribute stays, its text empty.
	bag.setAttribute(0, static_cast<const char*>(nullptr));
	EXPECT_EQ(bag.getAttributeCount(), 2);
	EXPECT_EQ(str(bag.getString(0)), "");
	bag.addString("n", static_cast<const char*>(nullptr));
	EXPECT_TRUE(bag.existsAttribute("n"));
	EXPECT_EQ(str(bag.getString("n")), "");
}

TEST(AttributesBag, MissingNamesGiveTheTableDefaults)
{
	CAttributes bag;
	bag.addInt("a", 1);
	// The fallback is fixed for each type and need not be neutral: this quaternion is not the
	// identity, and the colour below is opaque black, not all zeros.
	EXPECT_EQ(bag.getQuaternion("missing"), core::quaternion(0, 1, 0, 0));
	EXPECT_EQ(bag.getColorf("missing"), video::SColorf(0, 0, 0, 1));
	EXPECT_EQ(bag.getColor("missing"), video::SColor(0));
	const core::plane3d<float> p = bag.getPlane3d("missing");
	EXPECT_EQ(p.Normal, core::vector3d<float>(0, 1, 0));
	// -0.0 compares equal to 0.0, so only signbit can show that the default distance is negative
	// zero.
	EXPECT_TRUE(p.D == 0.0f && std::signbit(p.D));
	// All zeros, unlike a default-constructed box, whose corners lie at -1 and 1.
	EXPECT_EQ(bag.getBox3d("missing"), core::aabbox3d<float>(0, 0, 0, 0, 0, 0));
	EXPECT_EQ(bag.getLine2d("missing"), core::line2d<float>(0, 0, 0, 0));
	EXPECT_EQ(bag.getLine3d("missing"), core::line3d<float>(0, 0, 0, 0, 0, 0));
	EXPECT_TRUE(bag.getMatrix("missing").getIdentityFlag());
	EXPECT_EQ(bag.getAttributeType("missing"), EAT_UNKNOWN);
	EXPECT_EQ(bag.getAttributeType(-1), 30);
	EXPECT_EQ(str(bag.getAttributeTypeString("missing")), "unknown");
	EXPECT_EQ(str(bag.getAttributeTypeString(5)), "unknown");
	EXPECT_EQ(bag.getEnum("missing"), nullptr);
	// The overload with a literal list returns an index, so its answer for "not found" is -1 where
	// the one above gives null.
	EXPECT_EQ(bag.getEnum("missing", kAB), -1);
	EXPECT_EQ(bag.getTexture("missing"), nullptr);
	EXPECT_EQ(bag.getUserPointer("missing"), nullptr);
	EXPECT_TRUE(bag.getArray("missing").empty());
	EXPECT_EQ(str(bag.getStringW("missing")), "");

	EXPECT_EQ(bag.getInt(-1), 0);
	EXPECT_EQ(bag.getInt(bag.getAttributeCount()), 0);
	// The count is the first position past the end. Unlike setting by a missing name, this adds
	// nothing, and the checks below confirm that the one attribute keeps its value.
	bag.setAttribute(bag.getAttributeCount(), 5);
	bag.setAttribute(-1, 5);
	EXPECT_EQ(bag.getAttributeCount(), 1);
	EXPECT_EQ(bag.getInt(0), 1);
}

TEST(AttributesBag, AddFromTextStartsFromTheTypeStartValue)
{
	CAttributes bag;
	bag.addStringAsQuaternion("q", L"0.5");
	EXPECT_EQ(bag.getQuaternion("q"), core::quaternion(0.5f, 0, 0, 0)); // the parser zeroes the rest
	// Text without numbers zeroes all four channels, alpha too, whereas a missing name gives alpha
	// 1.
	bag.addStringAsColorf("c", L"");
	EXPECT_EQ(bag.getColorf("c"), video::SColorf(0, 0, 0, 0));
	bag.addStringAsInt("i", L"12", true);
	EXPECT_EQ(bag.getInt("i"), 12);
	bag.addStringAsBool("b", L"true");
	EXPECT_TRUE(bag.getBool("b"));
	bag.addStringAsFloat("f", L"-2.5");
	EXPECT_EQ(bag.getFloat("f"), -2.5f);
	// User pointers and lights cannot be made from text: the attribute is added all the same, and
	// its value stays null.
	bag.addStringAsUserPointer("u", L"no pointer");
	EXPECT_EQ(bag.getUserPointer("u"), nullptr);
	bag.addStringAsLight("l", L"light");
	EXPECT_EQ(bag.getLight("l"), nullptr);
	bag.addStringAsTexture("t", L"a.png"); // no driver: no texture
	EXPECT_EQ(bag.getTexture("t"), nullptr);
	// Only element 0 is given. Element 5, on the diagonal, becomes 0 and not 1, so the matrix does
	// not start from the identity.
	bag.addStringAsMatrix("m", L"2");
	EXPECT_EQ(bag.getMatrix("m")[0], 2.0f);
	EXPECT_EQ(bag.getMatrix("m")[5], 0.0f);
	EXPECT_EQ(bag.getAttributeCount(), 9);
}

TEST(AttributesBag, ColoursAreStoredAsFloatsFromTheChannels)
{
	CAttributes bag;
	bag.addColor("c", video::SColor(255, 0, 0, 255));
	EXPECT_EQ(bag.getColorf("c"), video::SColorf(1.0f, 0.0f, 0.0f, 1.0f));
	// The int form packs blue, green, red, alpha from the top byte down, so opaque red is 00 00 FF
	// FF.
	EXPECT_EQ(bag.getInt("c"), static_cast<std::int32_t>(0x0000FFFF));
	bag.addColorf("f", video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
	EXPECT_EQ(str(bag.getString("f")), "0.25, 0.5, 0.75, 1");
	// Channels are scaled by 255 and cut, not rounded: 0.25 gives 63.75 and so 63, 0.5 gives 127.5
	// and so 127, 0.75 gives 191.25 and so 191.
	EXPECT_EQ(bag.getColor("f"), video::SColor(63, 127, 191, 255));
}

TEST(AttributesBag, BinaryAndBufferGetters)
{
	CAttributes bag;
	unsigned char bytes[] = {1, 2, 3};
	bag.addStringAsBinary("b", L"0a0b", true);
	EXPECT_EQ(bag.getAttributeType("b"), EAT_BINARY);
	unsigned char out[4] = {9, 9, 9, 9};
	// Three bytes are asked for but only two are stored, so the third is filled with 0. The fourth
	// lies beyond the size passed and keeps its 9.
	bag.getBinaryData("b", out, 3);
	EXPECT_EQ(out[0], 0x0A);
	EXPECT_EQ(out[1], 0x0B);
	EXPECT_EQ(out[2], 0x00);
	EXPECT_EQ(out[3], 9);
	bag.setAttribute("b", bytes, 3);
	EXPECT_EQ(str(bag.getStringW("b")), "010203");
	bag.setAttribute("new", bytes, 2);
	EXPECT_EQ(bag.getAttributeType("new"), EAT_BINARY);
	unsigned char untouched[2] = {9, 9};
	// With nothing found the buffer is left as it was, so a caller has to set its own default
	// first.
	bag.getBinaryData("missing", untouched, 2);
	bag.getBinaryData(7, untouched, 2);
	EXPECT_EQ(untouched[0], 9);

	bag.addString("s", "hello world");
	char small[6];
	// Six chars hold five letters and the terminator; the result counts the letters only.
	EXPECT_EQ(bag.getString("s", small, sizeof(small)), 5); // cut to the buffer, terminated
	EXPECT_STREQ(small, "hello");
	char target[4] = "xyz";
	// Unlike the binary getter, the text getter does write for a missing name: it ends the buffer
	// at once, and the old "xyz" is gone.
	EXPECT_EQ(bag.getString("missing", target, sizeof(target)), 0);
	EXPECT_STREQ(target, "");
	// A null buffer or a size of 0 leaves no room even for the terminator, so the call returns 0.
	EXPECT_EQ(bag.getString("s", nullptr, 10), 0);
	EXPECT_EQ(bag.getString("s", small, 0), 0);
	wchar_t wide[32];
	EXPECT_EQ(bag.getStringW("s", wide, 32), 11);
	EXPECT_EQ(core::stringw(wide), core::stringw(L"hello world"));
}

TEST(AttributesBag, EnumerationsByLiteralAndPosition)
{
	CAttributes bag;
	bag.addEnum("e", "b", kAB);
	EXPECT_EQ(bag.getEnum("e", kAB), 1);
	EXPECT_EQ(bag.getEnum(0, kAB), 1);
	EXPECT_EQ(bag.getEnum("e", nullptr), -1);
	// The text is stored as given, without a check against the literals. getInt then finds "b" at
	// index 1 because it ignores letter case.
	bag.setAttribute("e", "B", nullptr);
	EXPECT_EQ(bag.getEnum("e", kAB), -1); // exact compare, unlike the attribute's own getInt
	EXPECT_EQ(bag.getInt("e"), 1);
	bag.addEnum("i", 1, kAB);
	EXPECT_STREQ(bag.getEnum("i"), "b");
	// Index 9 lies outside the two literals, so the enumeration is added with an empty text.
	bag.addEnum("o", 9, kAB);
	EXPECT_STREQ(bag.getEnum("o"), "");

	stringcArray literals{"keep"};
	// The output array is replaced, not appended to, so "keep" disappears. That "e" still has both
	// literals also shows that setting it with a null list did not drop them.
	bag.getAttributeEnumerationLiteralsOfEnumeration("e", literals);
	EXPECT_EQ(literals, (stringcArray{"a", "b"}));
	bag.addInt("n", 1);
	stringcArray untouched{"keep"};
	// An attribute that is not an enumeration, or a position out of range, leaves the caller's
	// array alone.
	bag.getAttributeEnumerationLiteralsOfEnumeration("n", untouched);
	bag.getAttributeEnumerationLiteralsOfEnumeration(99, untouched);
	EXPECT_EQ(untouched, stringcArray{"keep"});
	bag.setAttribute(0, "a", nullptr);
	EXPECT_STREQ(bag.getEnum(0), "a");
	bag.addInt("x", 5);
	EXPECT_EQ(bag.getEnum("x", kAB), -1); // no literal
}

TEST(AttributesBag, StringArraysAreCopies)
{
	CAttributes bag;
	stringwArray values{L"a"};
	bag.addArray("s", values);
	// Changes only the caller's array; the bag still holds one string until the array is set
	// again.
	values.push_back(L"b");
	EXPECT_EQ(bag.getArray("s").size(), 1u);
	bag.setAttribute("s", values);
	EXPECT_EQ(bag.getArray(0), values);
	bag.setAttribute("t", values);
	EXPECT_EQ(bag.getAttributeType("t"), EAT_STRINGWARRAY);
}

TEST(AttributesBag, GroupsFormATreeWithOneCurrentGroup)
{
	CAttributes bag;
	bag.addInt("root", 0);
	bag.push("n");
	EXPECT_EQ(str(bag.getGroupName()), "n");
	EXPECT_EQ(bag.getAttributeCount(), 0);
	bag.addInt("x", 1);
	bag.pop();
	EXPECT_EQ(bag.getInt("x"), 0); // look-ups see the current group only
	// Pushing a name that already exists under the current group enters that group again. The
	// earlier x is there, and the count after the pop is still 1.
	bag.push("n");
	EXPECT_EQ(bag.getInt("x"), 1);
	bag.pop();
	EXPECT_EQ(bag.getGroupsCount(), 1);
	EXPECT_EQ(str(bag.getGroupName()), "");

	// A bare number is given the prefix "group", while a name with a number is joined to it
	// without a separator, minus sign included.
	bag.push(3);
	EXPECT_EQ(str(bag.getGroupName()), "group3");
	bag.pop();
	bag.push("light", 12);
	EXPECT_EQ(str(bag.getGroupName()), "light12");
	bag.pop();
	bag.push("light", -1);
	EXPECT_EQ(str(bag.getGroupName()), "light-1");
	bag.pop();

	// Walk the tree as the attribute writer does.
	std::string walk;
	// Enters a child of the current group by position, so each setGroup needs its own pop before
	// the next sibling can be reached.
	bag.setGroup(0);
	walk += str(bag.getGroupName()) + ":" + bag.getAttributeName(0);
	bag.pop();
	// Starts at 1 because group 0 was visited above, where its attribute's name was added to the
	// text too.
	for (std::uint32_t i = 1; i < static_cast<std::uint32_t>(bag.getGroupsCount()); ++i)
	{
		bag.setGroup(i);
		walk += " " + str(bag.getGroupName());
		bag.pop();
	}
	EXPECT_EQ(walk, "n:x group3 light12 light-1");

	// Out-of-range moves leave the current group where it is.
	bag.pop();
	EXPECT_EQ(bag.getInt("root"), 0);
	// The count shows that the root is still current; getInt alone cannot, as it gives 0 both for
	// the stored value and for a missing name.
	EXPECT_EQ(bag.getAttributeCount(), 1);
	// The four groups have positions 0 to 3, so 4 is the first one out of range.
	bag.setGroup(4);
	EXPECT_EQ(str(bag.getGroupName()), "");
	EXPECT_EQ(bag.getAttributeCount(), 1);
}

TEST(AttributesBag, ClearEmptiesEverythingAndReturnsToTheRoot)
{
	CAttributes bag;
	bag.addInt("a", 1);
	bag.push("one");
	bag.addInt("b", 2);
	bag.push("two");
	bag.addInt("c", 3);
	// Called two groups deep, to show that it empties the whole tree and not just the current
	// group.
	bag.clear();
	EXPECT_EQ(str(bag.getGroupName()), "");
	EXPECT_EQ(bag.getGroupsCount(), 0);
	EXPECT_EQ(bag.getAttributeCount(), 0);
	bag.addInt("d", 4); // the root is current again
	// At the root there is nothing to leave, so the pop has no effect and "d" can still be found.
	bag.pop();
	EXPECT_EQ(bag.getInt("d"), 4);
}

TEST(AttributesBag, HoldsItsDriverAndGivesItToTextures)
{
	RecordingDriver driver;
	const int before = driver.getReferenceCount();
	{
		CAttributes bag(&driver);
		EXPECT_EQ(driver.getReferenceCount(), before + 1);
		bag.addTexture("t", nullptr);
		bag.addLight("l", nullptr);
		// One reference belongs to the bag itself and one each to the texture and the light
		// attribute, even though both values are null.
		EXPECT_EQ(driver.getReferenceCount(), before + 3);
		EXPECT_EQ(bag.getTexture("t"), nullptr);
		EXPECT_FALSE(bag.getBool("t"));
		bag.push("g");
		bag.addStringAsTexture("t2", L"");
		EXPECT_EQ(driver.getReferenceCount(), before + 4);
		// Releases the attributes of both the root and group "g", but keeps the bag's own
		// reference, so later textures can still be given the driver.
		bag.clear();
		EXPECT_EQ(driver.getReferenceCount(), before + 1);
		// Leaves an attribute in the bag, so that the destructor has to release its reference as
		// well as the bag's own.
		bag.addTexture("t", nullptr);
	}
	EXPECT_EQ(driver.getReferenceCount(), before);
}

TEST(AttributesBag, RegularGroupsAddSetAndGetByPosition)
{
	CAttributes bag;
	// The order of these adds matters, since the checks below use positions: v2i is 0, u is 5 and
	// b is 6.
	bag.addVector2di("v2i", core::vector2d<int>(1, 2));
	bag.addVector3d("v3", core::vector3d<float>(1, 2, 3));
	bag.addPosition2d("p", core::position2d<int>(4, 5));
	bag.addRect("r", core::rect<int>(1, 2, 3, 4));
	bag.addTriangle3d("t", core::triangle3d<float>({0, 0, 1}, {1, 0, 1}, {0, 1, 1}));
	bag.addUserPointer("u", &bag);
	bag.addBool("b", true);

	EXPECT_EQ(bag.getVector2di(0), core::vector2d<int>(1, 2));
	bag.setAttribute(0, core::vector2d<int>(7, 8));
	EXPECT_EQ(bag.getVector2di("v2i"), core::vector2d<int>(7, 8));
	bag.setAttribute("v3", core::vector2d<float>(5, 6)); // another shape: the third value is cleared
	EXPECT_EQ(bag.getVector3d("v3"), core::vector3d<float>(5, 6, 0));
	// A position has only two numbers, so both corners of the rectangle take them: (4, 5) and (4,
	// 5).
	EXPECT_EQ(bag.getRect("p"), core::rect<int>(4, 5, 4, 5));
	EXPECT_EQ(bag.getPlane3d("t").D, 1.0f);
	EXPECT_EQ(bag.getUserPointer(5), &bag);
	bag.setAttribute(5, static_cast<void*>(nullptr));
	EXPECT_EQ(bag.getUserPointer("u"), nullptr);
	EXPECT_TRUE(bag.getBool(6));
	bag.setAttribute(6, false);
	EXPECT_FALSE(bag.getBool("b"));
	// Read as an int, a rectangle gives the first of its numbers.
	EXPECT_EQ(bag.getInt("r"), 1);
	EXPECT_EQ(bag.getAttributeCount(), 7);

	// These names are new, so each set appends an attribute of the value's own type, at positions
	// 7, 8 and 9.
	bag.setAttribute("new3di", core::vector3d<int>(1, 2, 3));
	bag.setAttribute("newBox", core::aabbox3d<float>(1, 2, 3, 4, 5, 6));
	bag.setAttribute("newLine", core::line2d<float>(1, 2, 3, 4));
	EXPECT_EQ(bag.getAttributeType("new3di"), EAT_VECTOR3DI);
	EXPECT_EQ(bag.getAttributeType("newBox"), EAT_BBOX);
	EXPECT_EQ(bag.getLine2d("newLine"), core::line2d<float>(1, 2, 3, 4));
	EXPECT_FALSE(bag.getAttributeType(8) == EAT_UNKNOWN);
}
