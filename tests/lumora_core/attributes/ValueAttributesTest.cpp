/*
 * Checks the attributes that hold one value, such as a number, text, enumeration, pointer, texture
 * or light, by setting them in one form and reading them in another. Conversions that a type does
 * not define must fall back to fixed defaults. The texture and light tests run on a fixture that
 * swaps the video hooks for ones that count references on fake records, then puts the earlier
 * hooks back. Those tests follow a count through construction, replacement, clearing and
 * destruction, so the inner scopes and the order of the calls matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "AttributeTestText.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/io/attributes/CBinaryAttribute.h"
#include "lumora/io/attributes/CBoolAttribute.h"
#include "lumora/io/attributes/CEnumAttribute.h"
#include "lumora/io/attributes/CFloatAttribute.h"
#include "lumora/io/attributes/CIntAttribute.h"
#include "lumora/io/attributes/CLightAttribute.h"
#include "lumora/io/attributes/CStringAttribute.h"
#include "lumora/io/attributes/CStringWArrayAttribute.h"
#include "lumora/io/attributes/CTextureAttribute.h"
#include "lumora/io/attributes/CUserPointerAttribute.h"

using namespace lumora;
using namespace lumora::io;

namespace
{
using attributetest::str;
} // namespace

TEST(ValueAttributes, NumbersConvertByTruncationTowardZero)
{
	CFloatAttribute f("f", -2.7f, false);
	EXPECT_EQ(f.getInt(), -2);
	EXPECT_TRUE(f.getBool());
	f.setFloat(0.0f);
	EXPECT_FALSE(f.getBool());
	f.setInt(3);
	EXPECT_EQ(f.getFloat(), 3.0f);
	// C++ leaves the conversion of NaN to an integer undefined, so the getter has to catch it
	// before converting.
	f.setFloat(NAN);
	EXPECT_EQ(f.getInt(), 0); // defined here rather than undefined

	CIntAttribute i("i", 0, false);
	i.setFloat(3.99f);
	EXPECT_EQ(i.getInt(), 3);
	i.setFloat(-1.9f);
	EXPECT_EQ(i.getInt(), -1);
	// The fraction was lost when the value was stored, so the float getter gives -1 and not -1.9.
	EXPECT_FLOAT_EQ(i.getFloat(), -1.0f);

	CBoolAttribute b("b", false, false);
	b.setInt(-5);
	EXPECT_TRUE(b.getBool());
	EXPECT_EQ(b.getFloat(), 1.0f);
	EXPECT_EQ(b.getInt(), 1);
	// Truth is "not equal to 0", and NaN compares unequal to everything, so it counts as true.
	b.setFloat(NAN);
	EXPECT_TRUE(b.getBool());
	b.setFloat(0.0f);
	EXPECT_FALSE(b.getBool());
}

TEST(ValueAttributes, UndefinedOperationsGiveTheInterfaceDefaults)
{
	// The 5 must not leak into any of these answers: the vector is all zeros and the colour is
	// opaque white.
	CIntAttribute i("i", 5, false);
	EXPECT_EQ(i.getVector3d(), core::vector3d<float>(0, 0, 0));
	EXPECT_EQ(i.getColor(), video::SColor(255, 255, 255, 255));
	EXPECT_EQ(i.getColorf(), video::SColorf(1, 1, 1, 1));
	EXPECT_EQ(i.getQuaternion(), core::quaternion(0, 0, 0, 1));
	EXPECT_TRUE(i.getMatrix().getIdentityFlag());
	EXPECT_EQ(i.getBox3d(), core::aabbox3d<float>(-1, -1, -1, 1, 1, 1));
	EXPECT_EQ(i.getLine2d(), core::line2d<float>(0, 0, 1, 1));
	EXPECT_EQ(i.getLine3di(), core::line3d<int>(0, 0, 0, 1, 1, 1));
	EXPECT_EQ(i.getEnum(), nullptr);
	EXPECT_EQ(i.getUserPointer(), nullptr);
	EXPECT_TRUE(i.getArray().empty());
	// The 7s show that an attribute without binary data leaves the caller's buffer as it was.
	unsigned char buffer[2] = {7, 7};
	i.getBinary(buffer, 2);
	EXPECT_EQ(buffer[0], 7);

	// The text "1" could be read as a number, yet a string defines no plane and answers with the
	// default one.
	CStringAttribute s("s", "1", false);
	const core::plane3d<float> p = s.getPlane3d();
	EXPECT_EQ(p.Normal, core::vector3d<float>(0, 1, 0));
	EXPECT_EQ(p.D, 0.0f);
	// EXPECT_EQ cannot tell -0 from 0, so the sign of the default distance is checked separately.
	EXPECT_TRUE(std::signbit(p.D));

	CUserPointerAttribute u("u", nullptr, false);
	// A pointer has no float form: the setter changes nothing and the getter gives 0.
	u.setFloat(5.0f);
	EXPECT_EQ(u.getUserPointer(), nullptr);
	EXPECT_EQ(u.getFloat(), 0.0f);
}

TEST(ValueAttributes, TextFormsOfSingleValues)
{
	struct Case
	{
		// Used only in failure messages.
		const char* typeName;
		// Each row owns the reference that came with new, and the loop gives it back.
		IAttribute* attribute;
		const char* input;
		const char* text; // wide text after reading the input
	};
	// Each attribute starts from a non-zero value so that a read of 0 shows.
	const Case kCases[] = {
		{"bool", new CBoolAttribute("b", false, false), "true", "true"},
		{"bool", new CBoolAttribute("b", true, false), "True", "false"},     // only exactly "true"
		{"int", new CIntAttribute("i", 9, false), " 15", "15"},              // atoi skips white space
		{"int", new CIntAttribute("i", 9, false), "-12abc", "-12"},
		{"int", new CIntAttribute("i", 9, false), "x", "0"},
		{"int", new CIntAttribute("i", 9, false), "99999999999", "2147483647"}, // clamped
		{"float", new CFloatAttribute("f", 9, false), " 1.5", "0"},          // no white space is skipped
		{"float", new CFloatAttribute("f", 9, false), "1234567", "1.23457e+06"},
		{"float", new CFloatAttribute("f", 9, false), "0.00001", "1e-05"},
		{"float", new CFloatAttribute("f", 9, false), "-0", "-0"},
		{"string", new CStringAttribute("s", "old", false), "any text", "any text"},
	};
	for (const Case& c : kCases)
	{
		c.attribute->setString(c.input);
		// These checks are EXPECT and not ASSERT, so a failing row still reaches its drop() and
		// the later rows still run.
		EXPECT_EQ(str(c.attribute->getStringW()), c.text) << c.typeName << " from '" << c.input << "'";
		EXPECT_EQ(str(c.attribute->getString()), c.text) << c.typeName;
		c.attribute->drop();
	}
}

TEST(ValueAttributes, StringTextAsNumbersAndTruth)
{
	CStringAttribute narrow("s", "True", false);
	// The bool attribute above reads "True" as false, so the two types do not share one rule.
	EXPECT_TRUE(narrow.getBool()); // any letter case here
	EXPECT_FALSE(narrow.isWide());
	narrow.setString(" 42x");
	EXPECT_EQ(narrow.getInt(), 42);
	narrow.setString("2.5");
	EXPECT_FLOAT_EQ(narrow.getFloat(), 2.5f);
	// Numbers are stored as their text, which every later getter then reads.
	narrow.setInt(-7);
	EXPECT_EQ(str(narrow.getString()), "-7");
	narrow.setFloat(0.25f);
	EXPECT_EQ(str(narrow.getStringW()), "0.25");
	narrow.setString(static_cast<const char*>(nullptr));
	EXPECT_EQ(str(narrow.getString()), "");

	CStringAttribute wide("w", L"TRUE", false);
	EXPECT_TRUE(wide.isWide());
	EXPECT_TRUE(wide.getBool());
	// 0x263A does not fit in a char. Its low byte 0x3A is ':', which is what the narrow text shows
	// below.
	const wchar_t kHigh[] = {0x263A, 'a', 0};
	wide.setString(kHigh);
	EXPECT_EQ(wide.getStringW(), core::stringw(kHigh)); // wide text kept whole
	EXPECT_EQ(str(wide.getString()), ":a");              // narrowed to the low byte
	wide.setInt(12);
	EXPECT_EQ(str(wide.getStringW()), "12");
	// Setting narrow text does not make the attribute narrow; the characters are widened into the
	// wide string.
	wide.setString("\xE9");
	// Where char is signed, 0xE9 is -23, and widening keeps the sign bits.
	EXPECT_EQ(wide.getStringW()[0], static_cast<wchar_t>(0xFFFFFFE9)); // widened by sign extension
}

TEST(ValueAttributes, BinaryIsHexDigitPairs)
{
	unsigned char bytes[] = {0x00, 0x1F, 0xAB};
	CBinaryAttribute b("b", bytes, 3, true);
	EXPECT_EQ(str(b.getString()), "001fab");
	EXPECT_EQ(b.getType(), EAT_BINARY);
	// The mark is only reported: the setters called below still change the text.
	EXPECT_TRUE(b.isReadOnly());

	struct DecodeCase
	{
		const char* text;
		int maxLength;
		unsigned char expected[4];
	};
	// Decoding fills the whole requested length. For "0a1" the bytes are 0A, then 1 as the high
	// half of 10, then zeros up to the maximum of 4.
	const DecodeCase kCases[] = {
		{"0a1", 4, {0x0A, 0x10, 0x00, 0x00}}, // a lone last digit is a high nibble
		{"FF", 4, {0x00, 0x00, 0x00, 0x00}},  // upper case is not a digit
		{"0102030405", 2, {0x01, 0x02, 0xEE, 0xEE}}, // never more than the maximum
		{"", 1, {0x00, 0xEE, 0xEE, 0xEE}},
	};
	for (const DecodeCase& c : kCases)
	{
		b.setString(c.text);
		// The 0xEE filling tells a byte written as 0 from one that was never touched, which is how
		// writing past maxLength would show.
		unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
		b.getBinary(out, c.maxLength);
		EXPECT_EQ(0, std::memcmp(out, c.expected, 4)) << c.text;
	}
	unsigned char untouched[2] = {0xEE, 0xEE};
	// A negative length and a null buffer both have to return before anything is written.
	b.getBinary(untouched, -1);
	b.getBinary(nullptr, 4);
	EXPECT_EQ(untouched[0], 0xEE);

	b.setBinary(bytes, 0);
	EXPECT_EQ(str(b.getString()), "");
	// A count of zero or less, or a null source, stores empty text; the negative count must not
	// reach a loop as a huge unsigned number.
	b.setBinary(bytes, -5);
	EXPECT_EQ(str(b.getString()), "");
	b.setBinary(nullptr, 3);
	EXPECT_EQ(str(b.getString()), "");

	// Binary text is the narrow text even on a string made from wide text.
	CStringAttribute wide("w", L"x", false);
	wide.setBinary(bytes, 2);
	unsigned char out[2] = {0, 0};
	wide.getBinary(out, 2);
	EXPECT_EQ(out[1], 0x1F);
}

TEST(ValueAttributes, EnumerationLiteralsAndPositions)
{
	// The literal lists carry no length, so the closing nullptr is what ends them.
	const char* const kAB[] = {"a", "b", nullptr};
	const char* const kC[] = {"c", nullptr};
	CEnumAttribute e("e", "b", kAB, false);
	EXPECT_EQ(e.getLiterals(), (stringcArray{"a", "b"}));
	EXPECT_STREQ(e.getEnum(), "b");
	// The value and the list are handled separately: "a" is selected while "c" is appended to the
	// literals already there.
	e.setEnum("a", kC); // the list is never cleared
	EXPECT_EQ(e.getLiterals(), (stringcArray{"a", "b", "c"}));
	EXPECT_STREQ(e.getEnum(), "a");
	// A value need not be among the literals, and a null list adds none.
	e.setEnum("zz", nullptr);
	EXPECT_EQ(e.getLiterals().size(), 3u);
	EXPECT_STREQ(e.getEnum(), "zz");

	const char* const kLevels[] = {"low", "high", nullptr};
	CEnumAttribute level("l", "HIGH", kLevels, false);
	// The position is found without regard to letter case, so "HIGH" matches "high" at position 1.
	EXPECT_EQ(level.getInt(), 1);
	EXPECT_FLOAT_EQ(level.getFloat(), 1.0f);
	level.setString("medium");
	// Text that matches no literal is kept but has no position, which reads as -1.
	EXPECT_EQ(level.getInt(), -1);
	EXPECT_TRUE(level.getBool()); // -1 counts as true
	level.setInt(0);
	EXPECT_EQ(str(level.getStringW()), "low");
	EXPECT_FALSE(level.getBool());
	// A position past the end selects nothing and leaves empty text.
	level.setInt(5);
	EXPECT_EQ(str(level.getString()), "");
	// 1.7 is truncated to position 1.
	level.setFloat(1.7f);
	EXPECT_STREQ(level.getEnum(), "high");
	level.setString(L"wide");
	EXPECT_STREQ(level.getEnum(), "wide");

	CEnumAttribute none("n", nullptr, nullptr, false);
	EXPECT_EQ(none.getInt(), -1);
	EXPECT_STREQ(none.getEnum(), "");
}

TEST(ValueAttributes, UserPointerTextAndBuffer)
{
	int target = 0;
	CUserPointerAttribute u("u", &target, false);
	EXPECT_TRUE(u.getBool());
	// The integer form keeps just the low 32 bits, so on a 64-bit platform it cannot be turned
	// back into the pointer.
	EXPECT_EQ(u.getInt(), static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&target)));
	// The string getters give no text for a pointer; the address is available through getValueText
	// further down.
	EXPECT_EQ(str(u.getStringW()), "");
	EXPECT_EQ(str(u.getString()), "");
	u.setString("0x1F");
	EXPECT_EQ(reinterpret_cast<std::uintptr_t>(u.getUserPointer()), 0x1Fu);
	// The "0x" is optional, and the digits are read as hexadecimal either way.
	u.setString("1F");
	EXPECT_EQ(reinterpret_cast<std::uintptr_t>(u.getUserPointer()), 0x1Fu);
	u.setString("0x7fffabcd1234"); // the whole 64-bit pointer is read
	EXPECT_EQ(reinterpret_cast<std::uintptr_t>(u.getUserPointer()), 0x7fffabcd1234u);

	char buffer[32];
	// The result counts characters without the terminator: "0x" plus 12 digits is 14.
	EXPECT_EQ(u.getValueText(buffer, sizeof(buffer)), 14);
	EXPECT_STREQ(buffer, "0x7fffabcd1234");
	char small[5];
	// Five bytes hold four characters and the terminator, so the cut text is still a valid string.
	EXPECT_EQ(u.getValueText(small, sizeof(small)), 4); // cut to the buffer
	EXPECT_STREQ(small, "0x7f");
	EXPECT_EQ(u.getValueText(nullptr, 10), 0);
	u.setUserPointer(nullptr);
	EXPECT_FALSE(u.getBool());
	u.getValueText(buffer, sizeof(buffer));
	EXPECT_STREQ(buffer, "0x0");
}

TEST(ValueAttributes, StringArrayIsCopied)
{
	stringwArray values{L"one", L"two"};
	CStringWArrayAttribute a("a", values, false);
	// Growing the source afterwards must not be seen through the attribute, which holds its own
	// copy.
	values.push_back(L"three");
	EXPECT_EQ(a.getArray().size(), 2u);
	a.setArray(values);
	EXPECT_EQ(a.getArray(), values);
	// Text does not map onto an array, so the three entries stay as they are.
	a.setString("ignored");
	EXPECT_EQ(a.getArray().size(), 3u);
	EXPECT_EQ(str(a.getStringW()), "");
}

namespace
{

// A stand-in texture: the attributes never look inside one, they only count references through
// the video hooks and ask for its names.
struct FakeTexture
{
	// Starts at 1 for the test's own reference, so an attribute holding the texture brings it to
	// 2.
	int references = 1;
	// Null stands for a texture that did not come from a file.
	const char* fileName = nullptr;
	const char* name = "";
};

// These casts only relabel the address. Nothing may use the result as a real texture, so every
// hook that receives one casts it back first.
FakeTexture* fake(video::ITexture* t) { return reinterpret_cast<FakeTexture*>(t); }
video::ITexture* asTexture(FakeTexture* t) { return reinterpret_cast<video::ITexture*>(t); }

struct LookUp
{
	std::string fileName;
	std::string textureName;
};
// The hooks below are lambdas without captures, so what they record or hand out has to live
// outside the fixture.
LookUp gLastLookUp;
FakeTexture gFound;

// Replaces the texture and light hooks for one test at a time, with a real recording driver beside
// them.
class TextureHooks : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Previous = getAttributeVideoHooks();
		// Starting from a copy keeps the hooks that are not replaced here, among them the driver
		// counting that the tests below rely on.
		SAttributeVideoHooks hooks = Previous;
		hooks.grabTexture = [](video::ITexture* t) { ++fake(t)->references; };
		hooks.dropTexture = [](video::ITexture* t) { --fake(t)->references; };
		// A light is the same fake record under another type, so one counter serves both.
		hooks.grabLight = [](video::CLight* l) { ++reinterpret_cast<FakeTexture*>(l)->references; };
		hooks.dropLight = [](video::CLight* l) { --reinterpret_cast<FakeTexture*>(l)->references; };
		hooks.getTextureFileName = [](video::IVideoDriver*, video::ITexture* t) { return fake(t)->fileName; };
		hooks.getTextureName = [](video::ITexture* t) { return fake(t)->name; };
		hooks.getTexture = [](video::IVideoDriver*, const char* file, const char* name) {
			gLastLookUp = {file, name};
			// The returned pointer takes a counted reference for as long as it lives, so a lookup
			// whose result is thrown away must leave the count of gFound unchanged.
			return std::strcmp(file, "missing.png") == 0 ? boost::intrusive_ptr<video::ITexture>()
			                                             : boost::intrusive_ptr<video::ITexture>(asTexture(&gFound));
		};
		setAttributeVideoHooks(hooks);
		// Both globals outlive a test, so they are reset here to keep one test's lookups and
		// counts out of the next.
		gLastLookUp = {};
		gFound = FakeTexture{1, "a.png", "a.png"};
	}
	// The hooks are shared by the whole process; leaving the fakes in place would make later tests
	// treat real textures as fake records.
	void TearDown() override { setAttributeVideoHooks(Previous); }

	SAttributeVideoHooks Previous;
	RecordingDriver Driver;
};

} // namespace

TEST_F(TextureHooks, TextNamesTheFileAndTheTexture)
{
	FakeTexture sky{1, "data/sky.pvr", "sky"};
	// A null file name and an empty one are both written as "<null>".
	FakeTexture target{1, nullptr, "rt0"};
	FakeTexture unnamed{1, "", ""};
	EXPECT_EQ(str(toString(asTexture(&sky), &Driver)), "data/sky.pvr;sky");
	EXPECT_EQ(str(toString(asTexture(&target), &Driver)), "<null>;rt0");
	EXPECT_EQ(str(toString(asTexture(&unnamed), &Driver)), "<null>;");
	// Without a driver there is no text at all, even though the texture has a name.
	EXPECT_EQ(str(toString(asTexture(&sky), nullptr)), "");
	EXPECT_EQ(str(toString(nullptr, &Driver)), "");

	EXPECT_EQ(fromString("a.png", &Driver).get(), asTexture(&gFound));
	// Text without a semicolon serves as both file name and texture name.
	EXPECT_EQ(gLastLookUp.fileName, "a.png");
	EXPECT_EQ(gLastLookUp.textureName, "a.png");
	fromString("dir/b.png;b;c", &Driver);
	EXPECT_EQ(gLastLookUp.fileName, "dir/b.png");
	// Only the first semicolon splits, so a texture name may contain more of them.
	EXPECT_EQ(gLastLookUp.textureName, "b;c");
	EXPECT_EQ(fromString("a.png", nullptr), nullptr);
	EXPECT_EQ(fromString("", &Driver), nullptr);
	EXPECT_EQ(gFound.references, 1); // every temporary reference was given back
}

TEST_F(TextureHooks, AttributeHoldsOneReferenceAndTheDriver)
{
	FakeTexture sky{1, "data/sky.pvr", "sky"};
	// The count is compared with this starting value because the driver may already be referenced
	// elsewhere.
	const int driverReferences = Driver.getReferenceCount();
	{
		CTextureAttribute a("t", asTexture(&sky), &Driver, false);
		EXPECT_EQ(sky.references, 2);
		EXPECT_EQ(Driver.getReferenceCount(), driverReferences + 1);
		EXPECT_TRUE(a.getBool());
		EXPECT_EQ(str(a.getStringW()), "data/sky.pvr;sky");

		// Taking the new reference before dropping the old one matters here: the other order could
		// destroy a texture whose last reference is the attribute's.
		a.setTexture(asTexture(&sky)); // the same texture: up, then down
		EXPECT_EQ(sky.references, 2);
		{
			// The getter hands out a counted pointer, so the count is 3 within this scope and
			// falls back to 2 after it.
			boost::intrusive_ptr<video::ITexture> held = a.getTexture();
			EXPECT_EQ(sky.references, 3);
		}
		char buffer[8];
		// Eight bytes leave room for seven characters and the terminator.
		EXPECT_EQ(a.getValueText(buffer, sizeof(buffer)), 7);
		EXPECT_STREQ(buffer, "data/sk");

		// Loading by name gives up the old texture and holds the found one: sky falls to 1 and
		// gFound rises to 2.
		a.setString("a.png");
		EXPECT_EQ(sky.references, 1);
		EXPECT_EQ(gFound.references, 2);
		a.setString("missing.png"); // names nothing loadable: cleared
		EXPECT_FALSE(a.getBool());
		EXPECT_EQ(gFound.references, 1);
		a.setTexture(asTexture(&sky));
		a.setString("");
		EXPECT_EQ(sky.references, 1);
		EXPECT_EQ(str(a.getStringW()), "");
		// A texture is set again so that the destructor has a reference to give back, which the
		// count after the scope confirms.
		a.setTexture(asTexture(&sky));
	}
	EXPECT_EQ(sky.references, 1);
	EXPECT_EQ(Driver.getReferenceCount(), driverReferences);
}

TEST_F(TextureHooks, WithoutADriverThereIsNoTexture)
{
	CTextureAttribute a("t", nullptr, nullptr, false);
	a.setString("a.png");
	EXPECT_FALSE(a.getBool());
	// The recorded name is still empty, so the lookup hook was not even called.
	EXPECT_EQ(gLastLookUp.fileName, "");
	EXPECT_EQ(a.getInt(), 0);
}

TEST_F(TextureHooks, LightAttributeHoldsOneReference)
{
	FakeTexture lamp; // stands in for a light record: only its count is touched
	video::CLight* light = reinterpret_cast<video::CLight*>(&lamp);
	{
		CLightAttribute a("l", light, &Driver, false);
		EXPECT_EQ(lamp.references, 2);
		EXPECT_TRUE(a.getBool());
		EXPECT_EQ(str(a.getStringW()), "light");
		char buffer[8];
		a.getValueText(buffer, sizeof(buffer));
		EXPECT_STREQ(buffer, "light");
		a.setLight(light);
		// Setting the light already held must leave the count balanced.
		EXPECT_EQ(lamp.references, 2);
		a.setLight(nullptr);
		EXPECT_EQ(lamp.references, 1);
		// setValue takes a reference like setLight does, and the end of the scope has to release
		// it.
		a.setValue(light);
	}
	EXPECT_EQ(lamp.references, 1);
}

TEST(LightAttribute, TextOnlySaysThatALightIsHeld)
{
	CLightAttribute a("l", nullptr, nullptr, false);
	EXPECT_EQ(a.getLight(), nullptr);
	EXPECT_FALSE(a.getBool());
	// The narrow text does not depend on whether a light is held, whereas the wide text is empty
	// without one.
	EXPECT_EQ(str(a.getString()), "light");
	EXPECT_EQ(str(a.getStringW()), "");
	// Text cannot create a light, so the attribute stays empty.
	a.setString("light");
	EXPECT_FALSE(a.getBool());
	// The buffer starts as "x" to show that an empty result still writes its terminator.
	char buffer[8] = "x";
	EXPECT_EQ(a.getValueText(buffer, sizeof(buffer)), 0);
	EXPECT_STREQ(buffer, "");
}
