/*
 * Stores values in number-list attributes through one typed setter or text form and reads them
 * back through another, so the expected numbers pin down the conversion rules. Each attribute
 * keeps a list of fixed length, held as integers or floats, and the typed getters are views over
 * that list. Places a source does not fill become 0, and values beyond the list's length are
 * dropped. Colour attributes add their own packing and hex text on top of this storage. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/io/attributes/CColorAttributes.h"
#include "lumora/io/attributes/CRotationAttributes.h"
#include "lumora/io/attributes/CShapeAttributes.h"
#include "lumora/io/attributes/CVectorAttributes.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

std::vector<float> floats(const CNumberListAttribute& a) { return a.getFloatValues(); }
// Float storage is truncated on the way out, so a list holding 1.9, -1.9, 0.5 reads here as 1, -1,
// 0.
std::vector<std::int32_t> ints(const CNumberListAttribute& a) { return a.getIntValues(); }

// The loop below indexes three expected values, so each row must supply at least three.
struct ParseCase
{
	const char* text;
	std::vector<float> expected;
};

// The number-list parser of a three-float list.
const ParseCase kVector3Parses[] = {
	{"1 2", {1, 2, 0}},                   // values the text does not reach stay 0
	{"(1.5; -2; 3, 4)", {1.5f, -2, 3}},   // any separators; text after the last value is ignored
	{"1e5, 2", {1, 5, 2}},                // an 'e' after no fraction ends the number
	{".5, 1", {5, 1, 0}},                 // a number starts at '-' or a digit only
	{"+7 x-3", {7, -3, 0}},
	{"", {0, 0, 0}},
	{"abc", {0, 0, 0}},
	{"-", {-0.0f, 0, 0}},
	{"1.5e-1,2.,3", {0.15f, 2, 3}},
};

} // namespace

TEST(NumberListParser, ReadsNumbersBetweenAnySeparators)
{
	for (const ParseCase& c : kVector3Parses)
	{
		// Starting from 9s makes a leftover visible: "1 2" must end in 0, and a 9 there would mean
		// that the old list was not cleared.
		CVector3DAttribute a("v", core::vector3d<float>(9, 9, 9), false);
		a.setString(c.text);
		const std::vector<float> v = floats(a);
		ASSERT_EQ(v.size(), 3u);
		for (size_t i = 0; i < 3; ++i)
			EXPECT_FLOAT_EQ(v[i], c.expected[i]) << c.text << " value " << i;
	}
	// The table cannot check this sign, since EXPECT_FLOAT_EQ takes -0 and 0 as equal. A lone '-'
	// yields a negated zero.
	CVector3DAttribute minusZero("v", core::vector3d<float>(), false);
	minusZero.setString("-");
	EXPECT_TRUE(std::signbit(floats(minusZero)[0]));
}

TEST(NumberListParser, TruncatesIntoIntegerListsAndAcceptsWideText)
{
	CRectAttribute rect("r", core::rect<int>(), false);
	rect.setString("10.9, -3.7, 5, 6");
	EXPECT_EQ(ints(rect), (std::vector<std::int32_t>{10, -3, 5, 6}));
	// Two numbers replace all four: the old 5 and 6 become 0 instead of staying behind.
	rect.setString(L"1, 2");
	EXPECT_EQ(ints(rect), (std::vector<std::int32_t>{1, 2, 0, 0}));
	// The cast selects the narrow overload, as a bare nullptr would fit the wide one equally well.
	// Null behaves like text without numbers.
	rect.setString(static_cast<const char*>(nullptr));
	EXPECT_EQ(ints(rect), (std::vector<std::int32_t>{0, 0, 0, 0}));
	// Values beyond the int range are clamped rather than converted with undefined behaviour.
	rect.setString("1.0e20 -1.0e20");
	// The text needs its ".0": without a fraction the 'e' would end the number, and 1e20 would be
	// read as 1 and then 20.
	EXPECT_EQ(ints(rect), (std::vector<std::int32_t>{INT32_MAX, INT32_MIN, 0, 0}));
}

TEST(NumberList, IntegerVectorReadsAsOtherShapes)
{
	CVector3DIAttribute a("v", core::vector3d<int>(1, -2, 3), false);
	EXPECT_EQ(a.getVector3d(), core::vector3d<float>(1, -2, 3));
	// The single-number getters answer with the first value of the list.
	EXPECT_EQ(a.getInt(), 1);
	EXPECT_FLOAT_EQ(a.getFloat(), 1.0f);
	EXPECT_TRUE(a.getBool());
	EXPECT_EQ(a.getVector2d(), core::vector2d<float>(1, -2));
	EXPECT_EQ(a.getVector4di(), core::vector4d<int>(1, -2, 3, 0));
	// An integer vector gives the plain identity matrix, while the float vector in the matrix test
	// further down gives a translation.
	EXPECT_TRUE(a.getMatrix().getIdentityFlag());

	CVector2DAttribute v2("v", core::vector2d<float>(3, 4), false);
	// The two values fill the minimum corner's X and Y and the rest is 0. The corners are not
	// sorted, so the minimum (3, 4, 0) stays above the maximum (0, 0, 0).
	EXPECT_EQ(v2.getBox3d(), core::aabbox3d<float>(3, 4, 0, 0, 0, 0));
	CVector3DAttribute v3("v", core::vector3d<float>(1, 2, 3), false);
	// W is filled with 0 like any other missing value, not with the 1 of an identity rotation.
	EXPECT_EQ(v3.getQuaternion(), core::quaternion(1, 2, 3, 0));
	CVector3DAttribute zero("z", core::vector3d<float>(0, 0, 0), false);
	EXPECT_FALSE(zero.getBool());
}

TEST(NumberList, SettersZeroTheListThenStoreWhatFits)
{
	CVector3DIAttribute vi("v", core::vector3d<int>(), false);
	// Truncation goes toward zero, so -1.9 becomes -1 and not -2.
	vi.setVector3d(core::vector3d<float>(1.9f, -1.9f, 0.5f));
	EXPECT_EQ(ints(vi), (std::vector<std::int32_t>{1, -1, 0}));

	CVector3DAttribute v3("v", core::vector3d<float>(1, 2, 3), false);
	// The old third value 3 must not survive, which shows that the list is zeroed before the two
	// new values go in.
	v3.setVector2d(core::vector2d<float>(5, 6));
	EXPECT_EQ(floats(v3), (std::vector<float>{5, 6, 0}));

	CRectAttribute rect("r", core::rect<int>(), false);
	// A single number is copied to every place, unlike a vector, which fills only its own
	// components and leaves the rest 0.
	rect.setInt(7);
	EXPECT_EQ(ints(rect), (std::vector<std::int32_t>{7, 7, 7, 7}));
	CLine2dAttribute line("l", core::line2d<float>(), false);
	line.setFloat(2.5f);
	EXPECT_EQ(floats(line), (std::vector<float>{2.5f, 2.5f, 2.5f, 2.5f}));
	line.setBool(true);
	EXPECT_EQ(floats(line), (std::vector<float>{1, 1, 1, 1}));

	CBBoxAttribute box("b", core::aabbox3d<float>(1, 2, 3, 4, 5, 6), false);
	EXPECT_EQ(box.getBox3d(), core::aabbox3d<float>(1, 2, 3, 4, 5, 6));
	// An all-negative box would come back with a maximum of 0 if the getter grew a box outward
	// from the origin, so this shows that the corners are taken as stored.
	box.setBox3d(core::aabbox3d<float>(-6, -5, -4, -3, -2, -1));
	EXPECT_EQ(box.getBox3d(), core::aabbox3d<float>(-6, -5, -4, -3, -2, -1));
	// The line's start lands in the minimum corner and its end in the maximum, because both shapes
	// are six values in the same order.
	box.setLine3d(core::line3d<float>(1, 1, 1, 2, 2, 2));
	EXPECT_EQ(box.getBox3d(), core::aabbox3d<float>(1, 1, 1, 2, 2, 2));

	CPosition2DAttribute pos("p", core::position2d<int>(), false);
	// Three values meet a list of two: 99 is dropped, and 3.7 and -4.2 are truncated to 3 and -4.
	pos.setFloatValues({3.7f, -4.2f, 99});
	EXPECT_EQ(ints(pos), (std::vector<std::int32_t>{3, -4}));
	pos.setIntValues({8});
	EXPECT_EQ(ints(pos), (std::vector<std::int32_t>{8, 0}));
	pos.setComponents(1, 2);
	EXPECT_EQ(pos.getPosition2d(), core::position2d<int>(1, 2));
	box.setComponents(1.f, 2.f, 3.f, 4.f, 5.f, 6.f);
	EXPECT_EQ(box.getBox3d(), core::aabbox3d<float>(1, 2, 3, 4, 5, 6));
}

TEST(NumberList, RectangleFromShortListsRepeatsTheCorner)
{
	CRectAttribute rect("r", core::rect<int>(1, 2, 3, 4), false);
	EXPECT_EQ(rect.getRect(), core::rect<int>(1, 2, 3, 4));
	CVector2DIAttribute v2("v", core::vector2d<int>(4, 9), false);
	// With two values the missing right and bottom edges repeat left and top, giving a rectangle
	// of zero size at (4, 9) instead of one reaching back to the origin.
	EXPECT_EQ(v2.getRect(), core::rect<int>(4, 9, 4, 9));
	CPosition2DAttribute pos("p", core::position2d<int>(5, 7), false);
	EXPECT_EQ(pos.getRect(), core::rect<int>(5, 7, 5, 7));
	CVector3DIAttribute v3("v", core::vector3d<int>(1, 2, 3), false);
	// Each missing edge falls back separately: right is the stored 3, and only bottom repeats the
	// 2 of top.
	EXPECT_EQ(v3.getRect(), core::rect<int>(1, 2, 3, 2));
}

TEST(NumberList, EmptyListAnswersZerosAndIgnoresSetters)
{
	// With a count of 0 there is no first value to read or write, so this guards setters and
	// getters against touching an element that does not exist.
	CNumberListAttribute empty("e", false, 0, false);
	empty.setInt(5);
	empty.setVector3d(core::vector3d<float>(1, 2, 3));
	empty.setString("1, 2, 3");
	EXPECT_EQ(empty.getInt(), 0);
	EXPECT_FALSE(empty.getBool());
	EXPECT_EQ(empty.getVector3d(), core::vector3d<float>(0, 0, 0));
	EXPECT_EQ(empty.getRect(), core::rect<int>(0, 0, 0, 0));
	EXPECT_TRUE(empty.getMatrix().getIdentityFlag());
	EXPECT_TRUE(empty.getIntValues().empty());
	// Wrapping the text in std::string compares characters; two bare pointers would be compared by
	// address.
	EXPECT_EQ(std::string(empty.getString().c_str()), "");
}

TEST(NumberList, HugeCountIsRefusedWithALogLine)
{
	// The capture has to exist before the attribute, since the refusal is logged while the
	// attribute is being constructed.
	LogCapture log;
	CNumberListAttribute huge("big", true, 0xFFFFFFFFu, false);
	// A refused count leaves an empty list, which then behaves like the zero-length attribute
	// above. The log line carries the attribute's name.
	EXPECT_EQ(huge.getCount(), 0u);
	EXPECT_TRUE(huge.getFloatValues().empty());
	EXPECT_TRUE(log.contains("big"));
	// The limit is inclusive: exactly MaxCount values are still accepted.
	CNumberListAttribute most("most", false, CNumberListAttribute::MaxCount, false);
	EXPECT_EQ(most.getCount(), CNumberListAttribute::MaxCount);
}

TEST(NumberList, ColoursFollowTheStorage)
{
	CRectAttribute ints4("r", core::rect<int>(), false);
	// Integer lists hold channels as 0 to 255 and float lists as 0 to 1, in the order red, green,
	// blue, alpha.
	ints4.setColor(video::SColor(10, 20, 30, 40));
	EXPECT_EQ(ints(ints4), (std::vector<std::int32_t>{10, 20, 30, 40}));
	EXPECT_FLOAT_EQ(ints4.getColorf().g, 20 / 255.0f);
	EXPECT_EQ(ints4.getColor(), video::SColor(10, 20, 30, 40));
	ints4.setColorf(video::SColorf(1.0f, 0.5f, 0.0f, 0.25f));
	// Fractions are scaled by 255 and truncated: 0.5 gives 127.5 and so 127, 0.25 gives 63.75 and
	// so 63.
	EXPECT_EQ(ints(ints4), (std::vector<std::int32_t>{255, 127, 0, 63}));

	CVector4DAttribute floats4("v", core::vector4d<float>(), false);
	floats4.setColor(video::SColor(255, 0, 51, 255));
	// The bytes are divided by 255, so 51 becomes 0.2.
	EXPECT_EQ(floats(floats4), (std::vector<float>{1.0f, 0.0f, 0.2f, 1.0f}));
	CVector3DAttribute floats3("v", core::vector3d<float>(1.9f, -1.9f, 0.5f), false);
	// Channels outside 0 to 1 pass through unclamped, so 1.9 and -1.9 come back as stored.
	EXPECT_EQ(floats3.getColorf(), video::SColorf(1.9f, -1.9f, 0.5f, 0.0f)); // missing alpha reads 0
	EXPECT_EQ(ints(floats3), (std::vector<std::int32_t>{1, -1, 0}));
	EXPECT_EQ(floats(floats3), (std::vector<float>{1.9f, -1.9f, 0.5f})); // the values in use are kept
}

TEST(NumberListColor, PacksAlphaInTheLowByte)
{
	CColorAttribute color("c", video::SColor(0), false);
	color.setFloatValues({1.0f, 0.5f, 0.0f, 1.0f});
	const video::SColor c = color.getColor();
	EXPECT_EQ(c.getRed(), 255u);
	EXPECT_EQ(c.getGreen(), 127u);
	EXPECT_EQ(c.getBlue(), 0u);
	EXPECT_EQ(c.getAlpha(), 255u);
	// From the high byte down the packing is blue 00, green 7F, red FF, alpha FF.
	EXPECT_EQ(color.getInt(), 0x007FFFFF);

	color.setInt(0x336699FF);
	const std::vector<float> v = floats(color);
	// Red is the third byte, 0x99 = 153, and 153 / 255 = 0.6; blue is the top byte, 0x33 = 51,
	// giving 0.2.
	EXPECT_FLOAT_EQ(v[0], 0.6f);
	EXPECT_FLOAT_EQ(v[1], 0.4f);
	EXPECT_FLOAT_EQ(v[2], 0.2f);
	EXPECT_FLOAT_EQ(v[3], 1.0f);
	EXPECT_EQ(color.getInt(), 0x336699FF);
	// The float view is the whole packed number converted, not the first channel as in plain
	// lists.
	EXPECT_FLOAT_EQ(color.getFloat(), static_cast<float>(0x336699FFu));

	color.setBool(true); // through the packing: alpha 1/255 and black
	EXPECT_EQ(color.getColor(), video::SColor(0, 0, 0, 1));

	CColorfAttribute colorf("f", video::SColorf(0, 0, 0, 1), false);
	// With blue at 255 the packed value exceeds the positive int range, so this also covers a
	// negative integer going in and out unchanged.
	colorf.setInt(static_cast<std::int32_t>(0xFF000080u));
	EXPECT_EQ(colorf.getColor(), video::SColor(0, 0, 255, 0x80));
	EXPECT_EQ(colorf.getInt(), static_cast<std::int32_t>(0xFF000080u));
}

TEST(NumberListColor, EveryChannelValueSurvivesThePacking)
{
	CColorAttribute color("c", video::SColor(0), false);
	for (std::uint32_t v = 0; v < 256; ++v)
	{
		// Alpha, red and blue get v and green gets 255 - v, so a green channel swapped with
		// another shows up.
		const std::int32_t packed = static_cast<std::int32_t>(v | (v << 8) | ((255 - v) << 16) | (v << 24));
		color.setInt(packed);
		// Channels are stored as fractions and truncated when packed, so v / 255 x 255 landing
		// just under v would lose one. Trying all 256 values rules that out.
		ASSERT_EQ(color.getInt(), packed) << v;
		const video::SColor made(v, 255 - v, v, 255 - v);
		CColorAttribute fromBag("b", made, false);
		ASSERT_EQ(fromBag.getColor(), made) << v;
	}
}

TEST(NumberListColor, TextIsHexWideAndFloatsNarrow)
{
	CColorAttribute color("c", video::SColor(255, 0, 0, 255), false);
	// Wide text runs alpha, red, green, blue, so opaque red is ff ff 00 00. That is a different
	// order from the packed integer.
	EXPECT_EQ(color.getStringW(), core::stringw(L"ffff0000"));
	color.setFloatValues({128 / 255.0f, 0.5f, 0, 0.5f});
	EXPECT_EQ(color.getStringW().substr(0, 2), core::stringw(L"7f")); // 0.5 x 255 truncates to 127
	EXPECT_EQ(std::string(color.getString().c_str()), "0.501961, 0.5, 0, 0.5");

	struct HexCase
	{
		const char* text;
		video::SColor expected;
	};
	// Digits are taken in pairs from the left, alpha first: in "ff11" the ff is alpha, 11 is red,
	// and green and blue stay 0.
	const HexCase kCases[] = {
		{"80FF8000", video::SColor(255, 128, 0, 128)}, // either letter case
		{" ff112233", video::SColor(0x11, 0x22, 0x33, 0xff)},
		{"ff11", video::SColor(0x11, 0, 0, 0xff)}, // channels the text does not give are 0
		{"zz", video::SColor(0, 0, 0, 0)},
	};
	for (const HexCase& c : kCases)
	{
		color.setString(c.text);
		EXPECT_EQ(color.getColor(), c.expected) << c.text;
	}
	color.setString(L"ff336699");
	EXPECT_EQ(color.getColor(), video::SColor(0x33, 0x66, 0x99, 0xff));
}

TEST(NumberListViews, MatricesOfVectorsQuaternionsAndLists)
{
	CVector2DAttribute v2("v", core::vector2d<float>(5, 6), false);
	EXPECT_TRUE(v2.getMatrix().getIdentityFlag());

	CVector3DAttribute v3("v", core::vector3d<float>(1, 2, 3), false);
	// The three values become a translation in elements 12 to 14, over an otherwise identity
	// matrix.
	const core::CMatrix4<float> t = v3.getMatrix();
	EXPECT_FALSE(t.getIdentityFlag());
	EXPECT_EQ(t[12], 1.0f);
	EXPECT_EQ(t[13], 2.0f);
	EXPECT_EQ(t[14], 3.0f);
	EXPECT_EQ(t[15], 1.0f);
	EXPECT_EQ(t[0], 1.0f);

	CVector4DAttribute v4("v", core::vector4d<float>(1, 2, 3, 4), false);
	// A fourth value replaces the 1 in element 15.
	EXPECT_EQ(v4.getMatrix()[15], 4.0f);

	CQuaternionAttribute identity("q", core::quaternion(0, 0, 0, 1), false);
	const core::CMatrix4<float> m = identity.getMatrix();
	EXPECT_TRUE(m.isIdentity());
	// The values are those of an identity matrix, but they were computed from the quaternion, so
	// the identity flag is not set.
	EXPECT_FALSE(m.getIdentityFlag());

	// A quarter turn about Z: element 1 is 2XY - 2ZW, element 4 is 2XY + 2ZW.
	const float h = std::sqrt(0.5f);
	CQuaternionAttribute turn("q", core::quaternion(0, 0, h, h), false);
	const core::CMatrix4<float> r = turn.getMatrix();
	// Here h x h = 0.5, so element 0 is 1 - 2ZZ = 0, and 2ZW = 1 gives -1 and +1 in elements 1 and
	// 4.
	EXPECT_NEAR(r[0], 0.0f, 1e-6f);
	EXPECT_NEAR(r[1], -1.0f, 1e-6f);
	EXPECT_NEAR(r[4], 1.0f, 1e-6f);
	EXPECT_NEAR(r[10], 1.0f, 1e-6f);

	// Both conversions must agree on the turning direction; otherwise Z would come back with its
	// sign flipped.
	CMatrixAttribute back("m", r, false);
	const core::quaternion q = back.getQuaternion();
	EXPECT_NEAR(q.Z, h, 1e-6f);
	EXPECT_NEAR(q.W, h, 1e-6f);

	CMatrixAttribute im("m", core::CMatrix4<float>(), false);
	EXPECT_EQ(im.getQuaternion(), core::quaternion(0, 0, 0, 1));
	// A zero matrix has no rotation; the answer stays finite.
	im.setFloat(0.0f);
	const core::quaternion z = im.getQuaternion();
	EXPECT_TRUE(std::isfinite(z.X) && std::isfinite(z.W));

	// A plain list overwrites an identity matrix from element 0 on: 2 and 3 land in elements 0 and
	// 1, and element 5 keeps its 1.
	CNumberListAttribute list("l", std::vector<std::int32_t>{2, 3}, false);
	const core::CMatrix4<float> lm = list.getMatrix();
	EXPECT_FALSE(lm.getIdentityFlag());
	EXPECT_EQ(lm[0], 2.0f);
	EXPECT_EQ(lm[1], 3.0f);
	EXPECT_EQ(lm[5], 1.0f);
	EXPECT_EQ(list.getFloatValues(), (std::vector<float>{2, 3}));
}

TEST(NumberListViews, TrianglePlane)
{
	CTriangleAttribute t("t", core::triangle3d<float>({0, 0, 1}, {1, 0, 1}, {0, 1, 1}), false);
	const core::plane3d<float> p = t.getPlane3d();
	// The normal is (C - A) x (B - A), here (0, 1, 0) x (1, 0, 0) = (0, 0, -1). D is minus the
	// normal dotted with a corner, so 1 for Z = 1.
	EXPECT_EQ(p.Normal, core::vector3d<float>(0, 0, -1));
	EXPECT_FLOAT_EQ(p.D, 1.0f);

	// Corners on one line give a zero cross product. It must stay a zero normal, since dividing by
	// its length would give NaN.
	CTriangleAttribute flat("t", core::triangle3d<float>({1, 1, 1}, {2, 2, 2}, {3, 3, 3}), false);
	const core::plane3d<float> d = flat.getPlane3d();
	EXPECT_EQ(d.Normal, core::vector3d<float>(0, 0, 0));
	EXPECT_EQ(d.D, 0.0f);

	// Edges of length 4 and 3 give a cross product of (12, 0, 0), so this shows that the normal is
	// scaled to length 1.
	CTriangleAttribute scaled("t", core::triangle3d<float>({0, 0, 0}, {0, 0, 4}, {0, 3, 0}), false);
	EXPECT_EQ(scaled.getPlane3d().Normal, core::vector3d<float>(1, 0, 0));
}
