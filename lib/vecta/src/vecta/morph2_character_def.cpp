/*
 * Reads the start and end forms of a morph and draws the blend for an instance's ratio. read fills
 * two child shapes, first their bounds and styles, then their edges. sizeOwnShape copies the
 * start's structure into this object, and set_ratio_shape overwrites the values with interpolated
 * ones. The blend, its ratio and its mesh belong to the definition, so instances drawn at
 * different ratios replace each other's.
 */
#include "vecta/morph2_character_def.h"

#include <algorithm>
#include <cmath>

#include "vecta/character.h"
#include "vecta/cxform.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/mesh_set.h"
#include "vecta/movie_definition.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
float lerp(float a, float b, float t)
{
	return a + (b - a) * t;
}

void readGradientMatrix(stream* in, fill_style* f)
{
	matrix recordMatrix;
	recordMatrix.read(in);
	// Depends on the gradient type, so m_type must be set before this helper is called.
	f->m_gradient_matrix = fill_style::gradient_matrix(recordMatrix, f->m_type);
}
} // namespace

morph2_character_def::morph2_character_def(player* owner)
	: shape_character_def(owner), StartShape(new shape_character_def(owner)), EndShape(new shape_character_def(owner))
{
	// The children are held by reference count; the destructor drops these references instead of
	// deleting them.
	StartShape->add_ref();
	EndShape->add_ref();
}

morph2_character_def::~morph2_character_def()
{
	delete CurrentMesh;
	StartShape->drop_ref();
	EndShape->drop_ref();
}

void morph2_character_def::readFill(stream* in, int tagType, movie_definition_sub* m, fill_style* start, fill_style* end)
{
	const int type = in->read_u8();
	// One type byte serves both ends: a fill can change its values during the morph, but not its
	// kind.
	start->m_type = end->m_type = type;
	if (type == fill_style::SOLID)
	{
		start->m_color.read(in, tagType);
		end->m_color.read(in, tagType);
	}
	else if (type == fill_style::LINEAR_GRADIENT || type == fill_style::RADIAL_GRADIENT)
	{
		readGradientMatrix(in, start);
		readGradientMatrix(in, end);
		// The whole byte counts here, unlike a shape gradient's.
		const int count = in->read_u8();
		// The stops alternate in the stream, start then end, so both arrays have the same length.
		start->m_gradients.resize(count);
		end->m_gradients.resize(count);
		for (int i = 0; i < count; ++i)
		{
			start->m_gradients[i].read(in, tagType);
			end->m_gradients[i].read(in, tagType);
		}
		if (count > 0)
		{
			start->m_color = start->m_gradients[0].m_color;
			end->m_color = end->m_gradients[0].m_color;
		}
	}
	else if (type >= fill_style::BITMAP_REPEAT_SMOOTH && type <= fill_style::BITMAP_CLAMP)
	{
		const int id = in->read_u16();
		bitmap_character_def* bitmap = m ? m->get_bitmap_character(id) : nullptr;
		// Both ends share the bitmap and only the matrices differ. Without a movie definition it
		// stays null, but the matrices are still read to keep the stream in step.
		start->m_bitmap_character = bitmap;
		end->m_bitmap_character = bitmap;
		matrix a, b;
		a.read(in);
		b.read(in);
		start->m_bitmap_matrix.set_inverse(a);
		end->m_bitmap_matrix.set_inverse(b);
	}
}

void morph2_character_def::read(stream* in, int tagType, bool withStyle, movie_definition_sub* m)
{
	(void)withStyle;
	StartShape->m_bound.read(in);
	EndShape->m_bound.read(in);
	// This tag carries two more rectangles, read just to get past them, then 6 unused bits and two
	// stroke flags.
	if (tagType == 84)
	{
		rect ignored;
		ignored.read(in);
		ignored.read(in);
		in->read_uint(6);
		m_uses_non_scaling_strokes = in->read_bool();
		m_uses_scaling_strokes = in->read_bool();
	}
	EndEdgesOffset = in->read_u32();

	int fillCount = in->read_u8();
	// 0xFF is an escape: the real count follows in 16 bits, so 255 styles already need the longer
	// form.
	if (fillCount == 0xFF)
		fillCount = in->read_u16();
	for (int i = 0; i < fillCount && !in->is_past_tag_end(); ++i)
	{
		// Both tables grow in step, so index i names the same style at either end.
		StartShape->m_fill_styles.resize(StartShape->m_fill_styles.size() + 1);
		EndShape->m_fill_styles.resize(EndShape->m_fill_styles.size() + 1);
		readFill(in, tagType, m, &StartShape->m_fill_styles.back(), &EndShape->m_fill_styles.back());
	}
	// Taken from the table, not from fillCount, because the loop stops early when the tag ends
	// before the announced count.
	FillStyleCount = StartShape->m_fill_styles.size();

	int lineCount = in->read_u8();
	if (lineCount == 0xFF)
		lineCount = in->read_u16();
	for (int i = 0; i < lineCount && !in->is_past_tag_end(); ++i)
	{
		line_style start, end;
		start.m_width = in->read_u16();
		end.m_width = in->read_u16();
		bool hasFill = false;
		if (tagType == 84)
		{
			const int flags = in->read_uint(16);
			// For flags 0x2800 join is 2 and the fill bit is set, so a 16-bit value and then a
			// fill pair follow.
			const int join = (flags >> 12) & 3;
			hasFill = ((flags >> 11) & 1) != 0;
			if (join == 2)
				in->read_u16();
			if (hasFill)
			{
				// Parsed only to advance the stream; a line with a fill has no colour pair in the
				// record.
				fill_style unusedStart, unusedEnd;
				readFill(in, tagType, m, &unusedStart, &unusedEnd);
			}
		}
		if (!hasFill)
		{
			start.m_color.read(in, tagType);
			end.m_color.read(in, tagType);
		}
		StartShape->m_line_styles.push_back(start);
		EndShape->m_line_styles.push_back(end);
	}
	LineStyleCount = StartShape->m_line_styles.size();

	// The false says that no style tables come with these edges; they were read above.
	StartShape->read(in, tagType, false, m);
	in->align();
	EndShape->read(in, tagType, false, m);
	// Must come before set_ratio_shape, which writes into existing styles, paths and edges and
	// does not size them.
	sizeOwnShape();
	set_ratio_shape(0.0f);
}

void morph2_character_def::sizeOwnShape()
{
	m_fill_styles.resize(FillStyleCount);
	for (int i = 0; i < FillStyleCount; ++i)
	{
		m_fill_styles[i] = StartShape->m_fill_styles[i];
		m_fill_styles[i].m_gradients.resize(StartShape->m_fill_styles[i].m_gradients.size());
	}
	m_line_styles = StartShape->m_line_styles;
	m_paths = StartShape->m_paths;

	// Checks this object's copy of the paths. The loop then carries the resulting indices back to
	// StartShape, because set_ratio_shape takes them from there at every ratio.
	check_style_indices(FillStyleCount, LineStyleCount);
	for (int i = 0; i < m_paths.size(); ++i)
	{
		StartShape->m_paths[i].m_fill0 = m_paths[i].m_fill0;
		StartShape->m_paths[i].m_fill1 = m_paths[i].m_fill1;
		StartShape->m_paths[i].m_line = m_paths[i].m_line;
	}
}

void morph2_character_def::set_ratio_shape(float t)
{
	const rect& a = StartShape->m_bound;
	const rect& b = EndShape->m_bound;
	m_bound.m_x_min = lerp(a.m_x_min, b.m_x_min, t);
	m_bound.m_x_max = lerp(a.m_x_max, b.m_x_max, t);
	m_bound.m_y_min = lerp(a.m_y_min, b.m_y_min, t);
	m_bound.m_y_max = lerp(a.m_y_max, b.m_y_max, t);

	for (int i = 0; i < FillStyleCount; ++i)
		m_fill_styles[i].set_lerp(StartShape->m_fill_styles[i], EndShape->m_fill_styles[i], t);
	for (int i = 0; i < LineStyleCount; ++i)
	{
		const line_style& ls = StartShape->m_line_styles[i];
		const line_style& le = EndShape->m_line_styles[i];
		// The added 0.5 rounds to the nearest width: 20 to 41 at t = 0.5 gives 30.5, stored as 31.
		m_line_styles[i].m_width = static_cast<std::uint16_t>(
			static_cast<int>(lerp(static_cast<float>(ls.m_width), static_cast<float>(le.m_width), t) + 0.5f));
		m_line_styles[i].m_color.set_lerp(ls.m_color, le.m_color, t);
	}

	const array<path>& endPaths = EndShape->m_paths;
	// n is the current end path and k the edge within it. Edges are paired by overall order, not
	// path by path: a start path of 4 edges can match two end paths of 2.
	int n = 0, k = 0;
	for (int j = 0; j < m_paths.size(); ++j)
	{
		const path& sp = StartShape->m_paths[j];
		path& own = m_paths[j];
		// The two sides are exchanged relative to the start path. Reading from sp, not from own,
		// keeps repeated calls from swapping them back.
		own.m_fill0 = sp.m_fill1;
		own.m_fill1 = sp.m_fill0;
		own.m_line = sp.m_line;
		const path* ep = n < endPaths.size() ? &endPaths[n] : nullptr;
		own.m_ax = ep ? lerp(sp.m_ax, ep->m_ax, t) : sp.m_ax;
		own.m_ay = ep ? lerp(sp.m_ay, ep->m_ay, t) : sp.m_ay;
		for (int e = 0; e < sp.m_edges.size(); ++e)
		{
			// Skip end paths without edges so the pairing goes on in order.
			while (n < endPaths.size() && k >= endPaths[n].m_edges.size())
			{
				++n;
				k = 0;
			}
			const edge& se = sp.m_edges[e];
			if (n >= endPaths.size())
			{
				// Logged once per definition, since this code runs again whenever the ratio
				// changes.
				if (!LoggedShortEnd)
					log_error("morph %d: end shape has fewer edges than the start; the rest stay put\n", get_id());
				LoggedShortEnd = true;
				own.m_edges[e] = se;
				continue;
			}
			const edge& ee = endPaths[n].m_edges[k];
			own.m_edges[e] = edge(lerp(se.m_cx, ee.m_cx, t), lerp(se.m_cy, ee.m_cy, t), lerp(se.m_ax, ee.m_ax, t),
				lerp(se.m_ay, ee.m_ay, t));
			if (++k >= endPaths[n].m_edges.size())
			{
				++n;
				k = 0;
			}
		}
	}
}

void morph2_character_def::display(character* instance)
{
	if (!instance)
		return;
	const float t = instance->get_ratio();
	if (t != LastRatio)
	{
		// At the same ratio the interpolation gives the same shape, and keeping it keeps the
		// gradient bitmaps rendered for it.
		set_ratio_shape(t);
		LastRatio = t;
		// The mesh was built from the previous ratio's outline, so it cannot be kept.
		delete CurrentMesh;
		CurrentMesh = nullptr;
	}
	const matrix m = instance->get_world_matrix();
	const cxform cx = instance->get_world_cxform();
	const float scale = max_scale(m);
	const float pixelScale = parent_pixel_scale(instance);
	// Written as negated comparisons so that NaN also returns here; both values are divisors
	// below.
	if (!(scale >= 1e-6f) || !(pixelScale > 0.0f))
		return;
	if (!CurrentMesh)
	{
		// At scale 1 and pixelScale 1 the tolerance is 20 * 0.75 = 15 twips, three quarters of a
		// pixel; at scale 2 it is 7.5, so an enlarged shape gets finer curves.
		CurrentMesh = new mesh_set(this, 20.0f / scale / pixelScale * 0.75f);
		++MeshBuilds;
	}
	CurrentMesh->display(m, cx, m_fill_styles, m_line_styles);
}

} // namespace vecta
