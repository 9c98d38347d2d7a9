/*
 * Checks how SWF geometry, colour and filter records are decoded, and the arithmetic done with the
 * results. A decoding test writes fields bit by bit with BitWriter, wraps the bytes in a Reader
 * and lets the type's read method consume its stream. The writes must follow the order and widths
 * the read method expects, because a field of the wrong size shifts everything after it. Some
 * tests therefore also check the stream position, or a byte placed behind the record.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/SwfWriter.h"
#include "vecta/VectaTestFiles.h"
#include "vecta/cxform.h"
#include "vecta/effect.h"
#include "vecta/matrix.h"
#include "vecta/rect.h"
#include "vecta/rgba.h"
#include "vecta/stream.h"

using vecta::cxform;
using vecta::matrix;
using BitWriter = SwfBitWriter;
using vecta_test::MemorySource;

namespace
{

struct Reader
{
	explicit Reader(const BitWriter& w) : source(w.bytes()), file(source.file()), in(file.get()) {}
	// The order of these members matters: file is made from source, and in reads from file, so
	// each must be built after the one before it.
	MemorySource source;
	std::unique_ptr<vecta::qs_file> file;
	vecta::stream in;
};

// Values are given row by row, x row first, with the translation as the third of each row.
void expectMatrix(const matrix& m, float m00, float m01, float m02, float m10, float m11, float m12)
{
	EXPECT_FLOAT_EQ(m.m_[0][0], m00);
	EXPECT_FLOAT_EQ(m.m_[0][1], m01);
	EXPECT_FLOAT_EQ(m.m_[0][2], m02);
	EXPECT_FLOAT_EQ(m.m_[1][0], m10);
	EXPECT_FLOAT_EQ(m.m_[1][1], m11);
	EXPECT_FLOAT_EQ(m.m_[1][2], m12);
}

} // namespace

TEST(Matrix, ReadsTheSwfRecordWithSkewTermsInItsOrder)
{
	BitWriter w;
	w.bits(0xF, 4); // a partial byte before the record is skipped
	w.align();
	w.bits(1, 1); // scale
	// Gives the bit width of the two scale fields that follow. They are fixed point with 16
	// fraction bits: 0x20000 / 65536 = 2.0 and -0x8000 / 65536 = -0.5.
	w.bits(19, 5);
	w.sbits(0x20000, 19);  // x scale 2.0
	w.sbits(-0x8000, 19);  // y scale -0.5
	w.bits(1, 1); // rotate and skew
	w.bits(18, 5);
	w.sbits(0x10000, 18);  // m10 first: 1.0
	w.sbits(-0x4000, 18);  // then m01: -0.25
	// Translations have their own width and are whole numbers, not fixed point.
	w.bits(12, 5);
	w.sbits(100, 12);
	w.sbits(-40, 12);
	Reader r(w);
	r.in.read_u8();
	matrix m;
	m.read(&r.in);
	expectMatrix(m, 2.0f, -0.25f, 100.0f, 1.0f, -0.5f, -40.0f);
}

TEST(Matrix, ARecordWithNothingButAZeroTranslationSizeIsTheIdentity)
{
	BitWriter w;
	w.bits(0, 1);
	w.bits(0, 1);
	w.bits(0, 5);
	Reader r(w);
	matrix m;
	// A leftover value, which reading must reset rather than keep.
	m.m_[0][2] = 7.0f;
	m.read(&r.in);
	EXPECT_EQ(m, matrix::identity);
	// The record is 1 + 1 + 5 = 7 bits, so it ends within the first byte.
	EXPECT_EQ(r.in.get_position(), 1);
}

TEST(Matrix, InvertsRegularAndSingularMatrices)
{
	matrix m;
	m.m_[0][0] = 2.0f; m.m_[0][1] = 1.0f; m.m_[0][2] = 10.0f;
	m.m_[1][0] = 1.0f; m.m_[1][1] = 1.0f; m.m_[1][2] = -4.0f;
	matrix inverse;
	inverse.set_inverse(m);
	// The determinant is 2 x 1 - 1 x 1 = 1. The x translation is -(1 x 10 + -1 x -4) = -14 and the
	// y translation is -(-1 x 10 + 2 x -4) = 18.
	expectMatrix(inverse, 1.0f, -1.0f, -14.0f, -1.0f, 2.0f, 18.0f);
	matrix product = m;
	product.concatenate(inverse);
	for (int r = 0; r < 2; ++r)
		for (int c = 0; c < 3; ++c)
			EXPECT_NEAR(product.m_[r][c], matrix::identity.m_[r][c], 1e-5f);

	matrix singular;
	singular.m_[0][0] = 1.0f; singular.m_[0][1] = 2.0f; singular.m_[0][2] = 100.0f;
	singular.m_[1][0] = 2.0f; singular.m_[1][1] = 4.0f; singular.m_[1][2] = 40.0f;
	inverse.set_inverse(singular);
	// The determinant is 1 x 4 - 2 x 2 = 0, so no inverse exists. The result falls back to an
	// identity with the translation negated.
	expectMatrix(inverse, 1.0f, 0.0f, -100.0f, 0.0f, 1.0f, -40.0f);

	matrix tiny; // a determinant that underflows the reciprocal: values are kept finite
	tiny.m_[0][0] = 1e-30f; tiny.m_[1][1] = 1e-30f;
	inverse.set_inverse(tiny);
	for (int r = 0; r < 2; ++r)
		for (int c = 0; c < 3; ++c)
			EXPECT_TRUE(std::isfinite(inverse.m_[r][c]));

	inverse = m;
	// Source and target are the same object, so the inputs have to be read before they are
	// overwritten.
	inverse.set_inverse(inverse); // in place
	expectMatrix(inverse, 1.0f, -1.0f, -14.0f, -1.0f, 2.0f, 18.0f);
}

TEST(Matrix, RotationScaleAndBounds)
{
	matrix mirrored;
	mirrored.m_[0][0] = -1.0f;
	// The angle of the x axis alone would be pi; the flipped axis counts as mirroring, not as a
	// half turn.
	EXPECT_FLOAT_EQ(mirrored.get_rotation(), 0.0f); // not pi

	matrix m;
	m.m_[0][2] = 5.0f;
	m.set_scale_rotation(2.0f, 3.0f, static_cast<float>(M_PI / 2));
	EXPECT_NEAR(m.m_[0][0], 0.0f, 1e-6f);
	// At a quarter turn the cosine is about 0, which leaves -sin x 3 here and sin x 2 below; the
	// translation set before stays.
	EXPECT_FLOAT_EQ(m.m_[0][1], -3.0f);
	EXPECT_FLOAT_EQ(m.m_[1][0], 2.0f);
	EXPECT_FLOAT_EQ(m.m_[0][2], 5.0f);
	EXPECT_NEAR(m.get_rotation(), M_PI / 2, 1e-6);
	m.set_scale_rotation(std::numeric_limits<float>::infinity(), 1.0f, 0.0f);
	// An infinite scale is stored as 0 so that it cannot spread through later products.
	EXPECT_EQ(m.m_[0][0], 0.0f);

	matrix quarter;
	quarter.set_scale_rotation(1.0f, 1.0f, static_cast<float>(M_PI / 2));
	quarter.m_[0][2] = 100.0f;
	vecta::rect r{0.0f, 20.0f, 0.0f, 10.0f};
	// The quarter turn maps (x, y) to (100 - y, x). The height of 10 becomes x from 90 to 100 and
	// the width of 20 becomes y from 0 to 20, so the bounds must be gathered from the turned
	// corners.
	quarter.transform(&r);
	EXPECT_NEAR(r.m_x_min, 90.0f, 1e-4f);
	EXPECT_NEAR(r.m_x_max, 100.0f, 1e-4f);
	EXPECT_NEAR(r.m_y_min, 0.0f, 1e-4f);
	EXPECT_NEAR(r.m_y_max, 20.0f, 1e-4f);
}

TEST(Rect, ReadsFourSignedFieldsOfOneSize)
{
	BitWriter w;
	// One width serves all four fields, in the order x min, x max, y min, y max. Signed 15 bits
	// reach 16383, enough for 11000.
	w.bits(15, 5);
	w.sbits(-20, 15);
	w.sbits(11000, 15);
	w.sbits(0, 15);
	w.sbits(8000, 15);
	Reader r(w);
	vecta::rect bounds;
	bounds.read(&r.in);
	EXPECT_EQ(bounds.m_x_min, -20.0f);
	EXPECT_EQ(bounds.m_x_max, 11000.0f);
	EXPECT_EQ(bounds.m_y_min, 0.0f);
	EXPECT_EQ(bounds.m_y_max, 8000.0f);
}

TEST(Cxform, ReadsRecordsWithAndWithoutAlpha)
{
	BitWriter w;
	w.bits(1, 1); // add terms
	w.bits(1, 1); // multiply terms
	// The add flag comes first in the record, but the multiply terms are stored before the add
	// terms. Multipliers count 256 as 1.0, while add terms are plain colour steps.
	w.bits(10, 4);
	w.sbits(256, 10); // red x 1.0
	w.sbits(128, 10); // green x 0.5
	w.sbits(-256, 10); // blue x -1
	w.sbits(-10, 10); // red + -10
	w.sbits(20, 10);
	w.sbits(255, 10);
	w.align();
	w.bits(0, 1); // no add terms
	w.bits(1, 1);
	w.bits(10, 4);
	w.sbits(256, 10);
	w.sbits(256, 10);
	w.sbits(256, 10);
	w.sbits(128, 10); // alpha x 0.5
	w.align();
	w.bits(1, 1); // add terms only
	w.bits(0, 1);
	w.bits(9, 4);
	for (int v : {1, 2, 3, -4})
		w.sbits(v, 9);
	Reader r(w);

	cxform rgb;
	rgb.read_rgb(&r.in);
	EXPECT_FLOAT_EQ(rgb.m_[cxform::RED][0], 1.0f);
	EXPECT_FLOAT_EQ(rgb.m_[cxform::GREEN][0], 0.5f);
	EXPECT_FLOAT_EQ(rgb.m_[cxform::BLUE][0], -1.0f);
	EXPECT_FLOAT_EQ(rgb.m_[cxform::RED][1], -10.0f);
	EXPECT_FLOAT_EQ(rgb.m_[cxform::GREEN][1], 20.0f);
	EXPECT_FLOAT_EQ(rgb.m_[cxform::BLUE][1], 255.0f);
	// A record without alpha leaves that channel at times 1, plus 0.
	EXPECT_FLOAT_EQ(rgb.m_[cxform::ALPHA][0], 1.0f);
	EXPECT_FLOAT_EQ(rgb.m_[cxform::ALPHA][1], 0.0f);

	cxform alpha;
	alpha.read_rgba(&r.in);
	EXPECT_FLOAT_EQ(alpha.m_[cxform::RED][0], 1.0f);
	EXPECT_FLOAT_EQ(alpha.m_[cxform::ALPHA][0], 0.5f);
	EXPECT_FLOAT_EQ(alpha.m_[cxform::RED][1], 0.0f);

	cxform add;
	add.read_rgba(&r.in);
	// Without multiply terms the factors stay at 1.0 and do not drop to 0.
	EXPECT_FLOAT_EQ(add.m_[cxform::GREEN][0], 1.0f);
	EXPECT_FLOAT_EQ(add.m_[cxform::ALPHA][1], -4.0f);
	EXPECT_FALSE(r.in.overran());
}

TEST(Cxform, TransformsColoursAndConcatenatesChildFirst)
{
	cxform doubled;
	for (int i = 0; i < 3; ++i)
		doubled.m_[i][0] = 2.0f;
	// Red would be 400 and is held at 255; alpha is not doubled because the loop covers three
	// channels.
	EXPECT_EQ(doubled.transform(vecta::rgba(200, 100, 50, 255)), vecta::rgba(255, 200, 100, 255));

	cxform parent; // x0.5 then +10
	parent.m_[cxform::RED][0] = 0.5f;
	parent.m_[cxform::RED][1] = 10.0f;
	cxform child; // x2 then +20
	child.m_[cxform::RED][0] = 2.0f;
	child.m_[cxform::RED][1] = 20.0f;
	cxform world = parent;
	// The child's transform applies first: the factor is 2 x 0.5 = 1 and the offset 20 x 0.5 + 10
	// = 20, so red 100 becomes 120.
	world.concatenate(child);
	// (c x 2 + 20) x 0.5 + 10
	EXPECT_FLOAT_EQ(world.m_[cxform::RED][0], 1.0f);
	EXPECT_FLOAT_EQ(world.m_[cxform::RED][1], 20.0f);
	EXPECT_EQ(world.transform(vecta::rgba(100, 0, 0, 0)).m_r, 120);

	cxform wild;
	wild.m_[cxform::RED][0] = std::numeric_limits<float>::quiet_NaN();
	wild.m_[cxform::GREEN][1] = -1000.0f;
	const vecta::rgba out = wild.transform(vecta::rgba(10, 10, 10, 10));
	// A NaN product becomes 0, as does green, where 10 - 1000 falls below the range.
	EXPECT_EQ(out.m_r, 0);
	EXPECT_EQ(out.m_g, 0);
	wild.clamp();
	EXPECT_EQ(wild.m_[cxform::GREEN][1], -255.0f);
}

TEST(Rgba, ReadsByTagTypeAndInterpolatesWithRounding)
{
	BitWriter w;
	for (std::uint8_t b : {1, 2, 3, 4, 5, 6, 7})
		w.u8(b);
	Reader r(w);
	vecta::rgba c;
	// Tag type 22 reads three bytes and sets alpha to 255; type 32 reads a fourth byte as alpha.
	c.read(&r.in, 22);
	EXPECT_EQ(c, vecta::rgba(1, 2, 3, 255));
	c.read(&r.in, 32);
	EXPECT_EQ(c, vecta::rgba(4, 5, 6, 7));
	c.set_lerp(vecta::rgba(0, 0, 0, 0), vecta::rgba(255, 255, 255, 255), 0.5f);
	// The midpoint is 127.5, which truncation would turn into 127.
	EXPECT_EQ(c.m_r, 128);
}

TEST(FilterList, KeepsTheKindsItCanShowAndDropsTheOthers)
{
	BitWriter w;
	w.u8(3);
	w.u8(3); // bevel: read and dropped
	// These 27 bytes must be skipped exactly, or the glow's kind would be read from the wrong
	// place.
	for (int i = 0; i < 27; ++i)
		w.u8(0xEE);
	w.u8(2); // glow
	for (std::uint8_t b : {0x10, 0x20, 0x30, 0x80})
		w.u8(b);
	w.u32(0x00040000); // blur x 4
	w.u32(0x00028000); // blur y 2.5
	w.u16(0x0200);     // strength 2
	w.bits(1, 1);      // inner
	w.bits(0, 1);
	w.bits(1, 1);
	w.bits(3, 5);      // passes: stored as 1 for a glow
	w.u8(1); // blur
	w.u32(0x00010000);
	w.u32(0x00020000);
	w.bits(2, 5);
	w.bits(0, 3);
	w.u8(0x42); // after the list
	Reader r(w);
	vecta::effect e;
	vecta::read_filter_list(&r.in, e);
	ASSERT_EQ(e.m_filters.size(), 2);
	const vecta::filter& glow = e.m_filters[0];
	EXPECT_EQ(glow.m_id, vecta::filter::GLOW);
	// The file stores red, green, blue, alpha; the packed value has alpha in the top byte.
	EXPECT_EQ(glow.m_color, 0x80102030u);
	EXPECT_FLOAT_EQ(glow.m_blur_x, 4.0f);
	EXPECT_FLOAT_EQ(glow.m_blur_y, 2.5f);
	EXPECT_FLOAT_EQ(glow.m_strength, 2.0f);
	EXPECT_TRUE(glow.m_inner);
	EXPECT_TRUE(glow.m_composite_source);
	EXPECT_EQ(glow.m_passes, 1);
	EXPECT_EQ(e.m_filters[1].m_id, vecta::filter::BLUR);
	EXPECT_EQ(e.m_filters[1].m_passes, 2);
	// Shows that the list was consumed to its last byte and no further.
	EXPECT_EQ(r.in.read_u8(), 0x42);

	vecta::effect copy = e;
	EXPECT_EQ(copy.m_filters.size(), 2);
	EXPECT_EQ(vecta::effect::identity.m_filters.size(), 0);
}

TEST(FilterList, AnUnknownKindEndsTheList)
{
	LogCapture log;
	BitWriter w;
	// The list announces two filters, but the length of kind 9 is not known, so the next filter
	// cannot be found and the following 1 is not taken as a blur.
	w.u8(2);
	w.u8(9);
	w.u8(1);
	Reader r(w);
	vecta::effect e;
	vecta::read_filter_list(&r.in, e);
	EXPECT_EQ(e.m_filters.size(), 0);
	EXPECT_TRUE(log.contains("unknown filter kind 9", lumora::ELL_WARNING));
}
