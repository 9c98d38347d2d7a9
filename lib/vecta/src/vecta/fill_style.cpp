/*
 * Reads fill records and turns them into a colour or a bitmap with a matrix for the render
 * handler. The type read first decides which other fields are filled. Gradient stops are sampled
 * by sample_gradient into a small bitmap, which is made while reading or, when missing, by the
 * first apply. set_lerp blends two fills into this one and drops the bitmap, so the next apply
 * renders it from the blended stops.
 */
#include "vecta/fill_style.h"

#include <cmath>

#include "vecta/image.h"
#include "vecta/movie_definition.h"
#include "vecta/render.h"
#include "vecta/render_handler.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
float finiteOrZero(float v)
{
	return std::isfinite(v) ? v : 0.0f;
}

std::uint8_t lerpChannel(int a, int b, float t)
{
	// Adding 0.5 before the cut to int rounds to the nearest value: from 10 to 20 at t = 0.25
	// gives 12.5, stored as 13.
	return static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * t + 0.5f));
}

} // namespace

matrix fill_style::gradient_matrix(const matrix& recordMatrix, int type)
{
	const bool radial = type == RADIAL_GRADIENT;
	matrix g;
	if (radial)
	{
		// Radial: -16384 twips becomes -32 + 32 = 0 and 16384 becomes 32 + 32 = 64, the bitmap's
		// size, on both axes.
		g.m_[0][0] = 1.0f / 512.0f;
		g.m_[1][1] = 1.0f / 512.0f;
		g.m_[0][2] = 32.0f;
		g.m_[1][2] = 32.0f;
	}
	else
	{
		// Linear: x from -16384 to 16384 becomes 0 to 256. y gets no offset, since the rows of a
		// linear bitmap are all alike.
		g.m_[0][0] = 1.0f / 128.0f;
		g.m_[1][1] = 1.0f / 128.0f;
		g.m_[0][2] = 128.0f;
	}
	matrix inverse;
	inverse.set_inverse(recordMatrix);
	// The inverse must act first, taking a shape point back into the gradient square; g then takes
	// it to texels.
	g.concatenate(inverse);
	for (auto& row : g.m_)
		for (float& v : row)
			v = finiteOrZero(v);
	return g;
}

void gradient_record::read(stream* in, int tagType)
{
	m_ratio = in->read_u8();
	m_color.read(in, tagType);
}

void fill_style::read(stream* in, int tagType, movie_definition_sub* m)
{
	m_type = in->read_u8();
	if (m_type == SOLID)
	{
		m_color.read(in, tagType);
		return;
	}
	if (m_type == LINEAR_GRADIENT || m_type == RADIAL_GRADIENT)
	{
		matrix recordMatrix;
		recordMatrix.read(in);
		m_gradient_matrix = gradient_matrix(recordMatrix, m_type);
		// Only the low four bits hold the count, so there are at most 15 stops.
		const int count = in->read_u8() & 0x0F;
		m_gradients.resize(count);
		for (int i = 0; i < count; ++i)
			m_gradients[i].read(in, tagType);
		if (count > 0)
			m_color = m_gradients[0].m_color;
		// The empty bitmap info stands in when the movie does not load bitmaps; once it is set,
		// apply finds a bitmap and does not render one. Without a movie the gradient is rendered
		// here.
		if (m && m->get_create_bitmaps() != movie_definition::DO_LOAD_BITMAPS)
			m_gradient_bitmap = render::create_bitmap_info_empty();
		else
			m_gradient_bitmap = create_gradient_bitmap();
		if (m && m_gradient_bitmap)
			m->add_bitmap_info(m_gradient_bitmap.get_ptr());
		return;
	}
	if (m_type == FOCAL_GRADIENT)
	{
		// Read to its end so the next style starts right; none of it is kept. Its matrix comes
		// first, as for the other gradients, or every style after it would be misread.
		matrix unusedMatrix;
		unusedMatrix.read(in);
		const int count = in->read_u8() & 0x0F;
		for (int i = 0; i < count; ++i)
		{
			in->read_u8();
			rgba ignored;
			ignored.read_rgba(in);
		}
		in->read_u16();
		return;
	}
	if (m_type >= BITMAP_REPEAT_SMOOTH && m_type <= BITMAP_CLAMP)
	{
		const int id = in->read_u16();
		// May be null, in which case apply leaves the handler's fill alone.
		m_bitmap_character = m ? m->get_bitmap_character(id) : nullptr;
		matrix recordMatrix;
		recordMatrix.read(in);
		// The record's matrix leads from bitmap to shape; the fill needs the way back, from shape
		// to texels.
		m_bitmap_matrix.set_inverse(recordMatrix);
	}
}

rgba fill_style::sample_gradient(int ratio) const
{
	const int count = m_gradients.size();
	if (count == 0)
		return m_color;
	// Below the first stop its colour holds, as the last stop's does above the last.
	if (ratio < m_gradients[0].m_ratio)
		return m_gradients[0].m_color;
	for (int k = 1; k < count; ++k)
	{
		// The first stop at or above the ratio is the upper end, the one before it the lower. With
		// stops at 0 and 200, ratio 50 gives t = 50 / 200 = 0.25.
		const gradient_record& hi = m_gradients[k];
		if (hi.m_ratio < ratio)
			continue;
		const gradient_record& lo = m_gradients[k - 1];
		// Two stops at one place would divide by zero; the lower one's colour is taken instead.
		const float t = hi.m_ratio == lo.m_ratio
			? 0.0f
			: static_cast<float>(ratio - lo.m_ratio) / static_cast<float>(hi.m_ratio - lo.m_ratio);
		return rgba(lerpChannel(lo.m_color.m_r, hi.m_color.m_r, t), lerpChannel(lo.m_color.m_g, hi.m_color.m_g, t),
			lerpChannel(lo.m_color.m_b, hi.m_color.m_b, t), lerpChannel(lo.m_color.m_a, hi.m_color.m_a, t));
	}
	return m_gradients[count - 1].m_color;
}

bitmap_info* fill_style::create_gradient_bitmap() const
{
	// Without records there is nothing to sample: no bitmap, and apply sets no fill.
	if (m_gradients.empty())
		return nullptr;
	image_rgba* im = nullptr;
	if (m_type == LINEAR_GRADIENT)
	{
		im = create_rgba(kLinearWidth, kLinearHeight);
		for (int y = 0; y < kLinearHeight; ++y)
		{
			std::uint8_t* row = scanline(im, y);
			for (int x = 0; x < kLinearWidth; ++x)
			{
				// The bitmap is 256 texels wide, so the column number is itself the ratio, 0 to
				// 255.
				const rgba c = sample_gradient(x);
				row[x * 4 + 0] = c.m_r;
				row[x * 4 + 1] = c.m_g;
				row[x * 4 + 2] = c.m_b;
				row[x * 4 + 3] = c.m_a;
			}
		}
	}
	else if (m_type == RADIAL_GRADIENT)
	{
		im = create_rgba(kRadialSize, kRadialSize);
		// r is 31.5, which puts the centre between texels 31 and 32 and the outer texels at
		// exactly -1 and 1.
		const double r = (kRadialSize - 1) / 2.0;
		for (int y = 0; y < kRadialSize; ++y)
		{
			std::uint8_t* row = scanline(im, y);
			for (int x = 0; x < kRadialSize; ++x)
			{
				const double nx = (x - r) / r;
				const double ny = (y - r) / r;
				// The distance from the centre becomes the ratio. Texel (31, 31) is about 0.022
				// away and gets 5; a corner is about 1.414 away, gets 361 and is cut to 255, so
				// the corners take the outermost colour.
				int ratio = static_cast<int>(std::floor(std::sqrt(nx * nx + ny * ny) * 255.5));
				if (ratio > 255)
					ratio = 255;
				const rgba c = sample_gradient(ratio);
				row[x * 4 + 0] = c.m_r;
				row[x * 4 + 1] = c.m_g;
				row[x * 4 + 2] = c.m_b;
				row[x * 4 + 3] = c.m_a;
			}
		}
	}
	if (!im)
		return nullptr;
	bitmap_info* bi = render::create_bitmap_info_rgba(im);
	delete im;
	return bi;
}

void fill_style::apply(int fillSide, float ratio) const
{
	(void)ratio;
	render_handler* rh = s_render_handler;
	if (!rh)
		return;
	if (m_type == SOLID)
	{
		rh->fill_style_color(fillSide, m_color);
		return;
	}
	if (m_type == LINEAR_GRADIENT || m_type == RADIAL_GRADIENT)
	{
		// set_lerp leaves no bitmap behind, so it is made here and kept for later calls; the field
		// is mutable because apply is const.
		if (!m_gradient_bitmap)
			m_gradient_bitmap = create_gradient_bitmap();
		if (m_gradient_bitmap)
			rh->fill_style_bitmap(fillSide, m_gradient_bitmap.get_ptr(), m_gradient_matrix, render_handler::WRAP_CLAMP);
		return;
	}
	bitmap_info* bi = m_bitmap_character ? m_bitmap_character->get_bitmap_info() : nullptr;
	if (!bi)
		return;
	rh->fill_style_bitmap(fillSide, bi, m_bitmap_matrix,
		m_type == BITMAP_REPEAT ? render_handler::WRAP_REPEAT : render_handler::WRAP_CLAMP);
}

void fill_style::set_lerp(const fill_style& a, const fill_style& b, float t)
{
	// Type and bitmap character cannot be blended and are taken from a, so b should be a fill of
	// the same type.
	m_type = a.m_type;
	m_color.set_lerp(a.m_color, b.m_color, t);
	m_gradient_matrix.set_lerp(a.m_gradient_matrix, b.m_gradient_matrix, t);
	for (int i = 0; i < m_gradients.size(); ++i)
	{
		// Records past either side's count keep what they hold.
		if (i >= a.m_gradients.size() || i >= b.m_gradients.size())
			break;
		const gradient_record& ra = a.m_gradients[i];
		const gradient_record& rb = b.m_gradients[i];
		m_gradients[i].m_ratio = lerpChannel(ra.m_ratio, rb.m_ratio, t);
		m_gradients[i].m_color.set_lerp(ra.m_color, rb.m_color, t);
	}
	// The old bitmap shows the former stops; clearing it makes apply render again.
	m_gradient_bitmap = nullptr;
	m_bitmap_character = a.m_bitmap_character;
	m_bitmap_matrix.set_lerp(a.m_bitmap_matrix, b.m_bitmap_matrix, t);
}

} // namespace vecta
