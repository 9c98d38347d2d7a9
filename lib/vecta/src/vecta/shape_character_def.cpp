/*
 * Parses vector shape records into styles and paths, then draws and hit-tests them. While reading,
 * edges gather in a current path that is stored whenever the pen jumps or a style changes, and
 * style indices past the arrays are cleared at the end. Drawing looks for a cached mesh set whose
 * curve error suits the on-screen scale and builds one from this shape if none fits. The shape
 * owns those sets and they depend on its paths, so assigning another shape's paths flushes them.
 */
#include "vecta/shape_character_def.h"

#include <algorithm>
#include <cmath>

#include "vecta/cache_record_io.h"
#include "vecta/character.h"
#include "vecta/cxform.h"
#include "vecta/ear_clip_tesselator.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/mesh_set.h"
#include "vecta/player.h"
#include "vecta/stream.h"
#include "vecta/tesselate.h"

namespace vecta
{

namespace
{
// One screen pixel, in twips of the shape at scale 1.
constexpr float kCurveErrorFactor = 1.0f;

// The current path goes to the shape when it has edges; its styles and start stay.
bool storePath(array<path>& paths, path& current)
{
	// A path without edges is never stored, so several style changes in a row leave no empty
	// paths; the result tells the caller whether one was stored.
	if (current.m_edges.empty())
		return false;
	paths.push_back(current);
	current.m_edges.clear();
	return true;
}

// Counts where a ray from (x, y) towards larger x crosses the curve, by solving the curve's y
// polynomial a·t² + b·t + c = 0 for t.
bool curveCrossings(float x, float y, float px, float py, const edge& e, int* crossings)
{
	const float cx = e.m_cx, cy = e.m_cy, ax = e.m_ax, ay = e.m_ay;
	// The curve stays within the triangle of its three points, so if all lie above, below or left
	// of the point there is no crossing.
	if ((py > y && cy > y && ay > y) || (py < y && cy < y && ay < y) || (px < x && cx < x && ax < x))
		return false;
	const float a = py - 2.0f * cy + ay;
	const float b = 2.0f * (cy - py);
	const float c = py - y;
	const float disc = b * b - 4.0f * a * c;
	if (disc < 0.0f)
		return false;
	// Giving the root the sign of b avoids subtracting nearly equal numbers; the roots are then q
	// / a and c / q. For y values 0, 5, 10 and y = 4: a = 0, b = 10, c = -4, q = -10, and the
	// single root is c / q = 0.4.
	const float q = -0.5f * (b + (b >= 0.0f ? 1.0f : -1.0f) * std::sqrt(disc));
	float roots[2];
	int n = 0;
	if (a != 0.0f)
		roots[n++] = q / a;
	if (q != 0.0f)
		roots[n++] = c / q;
	for (int i = 0; i < n; ++i)
	{
		const float t = roots[i];
		// The range leaves out t = 1, the anchor, which is where the next edge has t = 0.
		if (!(t >= 0.0f && t < 1.0f))
			continue;
		const float curveX = px + 2.0f * t * (cx - px) + t * t * (px - 2.0f * cx + ax);
		if (curveX > x)
			++*crossings;
	}
	return true;
}

bool pathContains(const path& p, float x, float y)
{
	if (p.m_edges.empty() || p.m_fill0 < 0)
		return false;
	int crossings = 0;
	float px = p.m_ax, py = p.m_ay;
	for (int i = 0; i < p.m_edges.size(); ++i)
	{
		const edge& e = p.m_edges[i];
		if (e.is_straight())
		{
			// From (0, 0) to (10, 10) with the point (2, 4), the test gives -2 · 10 + 4 · 10 = 20,
			// a crossing to the right. A horizontal edge matches neither branch and adds nothing.
			const float ax = e.m_ax, ay = e.m_ay;
			if (py < y && y <= ay)
			{
				// x-crossing > x, multiplied through by (ay - py) > 0.
				if ((px - x) * (ay - py) + (y - py) * (ax - px) > 0.0f)
					++crossings;
			}
			else if (ay <= y && y < py)
			{
				// (ay - py) < 0 flips the comparison.
				if ((px - x) * (ay - py) + (y - py) * (ax - px) < 0.0f)
					++crossings;
			}
		}
		else
		{
			curveCrossings(x, y, px, py, e, &crossings);
		}
		px = e.m_ax;
		py = e.m_ay;
	}
	return (crossings & 1) != 0;
}
} // namespace

shape_character_def::shape_character_def(player* owner) : character_def(owner)
{
}

shape_character_def::~shape_character_def()
{
	flush_cache();
}

shape_character_def& shape_character_def::operator=(const shape_character_def& other)
{
	if (this == &other)
		return *this;
	m_fill_styles = other.m_fill_styles;
	m_line_styles = other.m_line_styles;
	m_paths = other.m_paths;
	m_bound = other.m_bound;
	m_edge_bound = other.m_edge_bound;
	m_uses_non_scaling_strokes = other.m_uses_non_scaling_strokes;
	m_uses_scaling_strokes = other.m_uses_scaling_strokes;
	flush_cache();
	return *this;
}

void shape_character_def::readStyles(stream* in, int tagType, movie_definition_sub* m)
{
	int fillCount = in->read_u8();
	// From DefineShape2 on, 0xFF announces a 16-bit count; in DefineShape it means 255 fills. Line
	// counts take the long form for every tag.
	if (tagType > 2 && fillCount == 0xFF)
		fillCount = in->read_u16();
	// Testing for the tag's end stops a truncated tag with a huge count from filling the array
	// with empty styles.
	for (int i = 0; i < fillCount && !in->is_past_tag_end(); ++i)
	{
		m_fill_styles.resize(m_fill_styles.size() + 1);
		m_fill_styles.back().read(in, tagType, m);
	}
	int lineCount = in->read_u8();
	if (lineCount == 0xFF)
		lineCount = in->read_u16();
	for (int i = 0; i < lineCount && !in->is_past_tag_end(); ++i)
	{
		m_line_styles.resize(m_line_styles.size() + 1);
		m_line_styles.back().read(in, tagType, m);
	}
}

void shape_character_def::read(stream* in, int tagType, bool withStyle, movie_definition_sub* m)
{
	if (withStyle)
	{
		m_bound.read(in);
		if (tagType == 83)
		{
			m_edge_bound.read(in);
			const int flags = in->read_u8();
			m_uses_non_scaling_strokes = (flags & 2) != 0;
			m_uses_scaling_strokes = (flags & 1) != 0;
		}
		readStyles(in, tagType, m);
	}

	// These are the bit widths of the style indices that follow. A width of 0 means no index is
	// stored, hence the width tests next to the style flags.
	int fillBits = in->read_uint(4);
	int lineBits = in->read_uint(4);
	path current;
	float x = 0.0f, y = 0.0f;
	int fillBase = 0, lineBase = 0;

	// A record past the tag's end is a truncated shape: what was read so far stays.
	while (!in->is_past_tag_end())
	{
		if (in->read_uint(1))
		{
			if (in->read_uint(1))
			{
				// The width is stored less 2, so 4 bits cover 2 to 17. One flag then says whether
				// both deltas follow; if not, a second picks the vertical or the horizontal one.
				const int n = in->read_uint(4) + 2;
				float dx = 0.0f, dy = 0.0f;
				if (in->read_uint(1))
				{
					dx = static_cast<float>(in->read_sint(n));
					dy = static_cast<float>(in->read_sint(n));
				}
				else if (in->read_uint(1))
					dy = static_cast<float>(in->read_sint(n));
				else
					dx = static_cast<float>(in->read_sint(n));
				x += dx;
				y += dy;
				current.m_edges.push_back(edge(x, y, x, y));
			}
			else
			{
				const int n = in->read_uint(4) + 2;
				// The control point is relative to the pen and the anchor to the control point:
				// from x = 100, deltas 20 and 30 give 120 and 150.
				const float cx = x + static_cast<float>(in->read_sint(n));
				const float cy = y + static_cast<float>(in->read_sint(n));
				const float ax = cx + static_cast<float>(in->read_sint(n));
				const float ay = cy + static_cast<float>(in->read_sint(n));
				current.m_edges.push_back(edge(cx, cy, ax, ay));
				x = ax;
				y = ay;
			}
			continue;
		}

		const int flags = in->read_uint(5);
		if (flags == 0)
			break;
		if (flags & 0x01)
		{
			// The finished path must be stored before its start point is overwritten.
			storePath(m_paths, current);
			const int bits = in->read_uint(5);
			x = static_cast<float>(in->read_sint(bits));
			y = static_cast<float>(in->read_sint(bits));
			current.m_ax = x;
			current.m_ay = y;
		}
		// Edges read so far belong to the old style, so they are stored first and the next path
		// starts at the pen. Index 0 means no style and stays 0; others are shifted past the
		// earlier style arrays, so 2 with a base of 3 becomes 5.
		const auto styleChange = [&](int bits, int base, int* style) {
			if (storePath(m_paths, current))
			{
				current.m_ax = x;
				current.m_ay = y;
			}
			const int index = in->read_uint(bits);
			*style = index == 0 ? 0 : index + base;
		};
		if ((flags & 0x02) && fillBits > 0)
			styleChange(fillBits, fillBase, &current.m_fill0);
		if ((flags & 0x04) && fillBits > 0)
			styleChange(fillBits, fillBase, &current.m_fill1);
		if ((flags & 0x08) && lineBits > 0)
			styleChange(lineBits, lineBase, &current.m_line);
		if (flags & 0x10)
		{
			if (storePath(m_paths, current))
			{
				current.m_fill0 = -1;
				current.m_fill1 = -1;
				current.m_line = -1;
			}
			path separator;
			separator.m_new_shape = true;
			m_paths.push_back(separator);
			// The bases must be taken before readStyles appends: with 3 fills present, index 1 of
			// the new set becomes 4. Earlier paths keep valid indices because the old styles stay
			// in place.
			fillBase = m_fill_styles.size();
			lineBase = m_line_styles.size();
			readStyles(in, tagType, m);
			fillBits = in->read_uint(4);
			lineBits = in->read_uint(4);
		}
	}
	storePath(m_paths, current);
	// Outlines read without styles have no style arrays to be measured against; the check would
	// turn a glyph's fill 1 into 0.
	if (withStyle)
		check_style_indices(m_fill_styles.size(), m_line_styles.size());
}

void shape_character_def::check_style_indices(int fillCount, int lineCount)
{
	bool logged = false;
	const auto check = [&](int* style, int count) {
		// Indices are 1-based, so with 3 styles 3 is valid and 4 becomes 0. The cleared value -1
		// passes unchanged.
		if (*style <= count)
			return;
		if (!logged)
			log_error("shape: style index %d past the %d styles; drawn without it\n", *style, count);
		logged = true;
		*style = 0;
	};
	for (int i = 0; i < m_paths.size(); ++i)
	{
		path& p = m_paths[i];
		check(&p.m_fill0, fillCount);
		check(&p.m_fill1, fillCount);
		check(&p.m_line, lineCount);
	}
}

float shape_character_def::max_scale(const matrix& m)
{
	const float sx = m.m_[0][0] * m.m_[0][0] + m.m_[0][1] * m.m_[0][1];
	const float sy = m.m_[1][0] * m.m_[1][0] + m.m_[1][1] * m.m_[1][1];
	return std::sqrt(std::max(sx, sy));
}

float shape_character_def::parent_pixel_scale(character* instance)
{
	character* parent = instance ? instance->get_parent() : nullptr;
	return parent ? parent->get_pixel_scale() : 1.0f;
}

void shape_character_def::display(character* instance)
{
	if (!instance)
		return;
	const float pixelScale = parent_pixel_scale(instance);
	const matrix m = instance->get_world_matrix();
	const cxform cx = instance->get_world_cxform();
	display(m, cx, pixelScale, m_fill_styles, m_line_styles);
}

void shape_character_def::display(const matrix& m, const cxform& cx, float pixelScale, const array<fill_style>& fills,
	const array<line_style>& lines)
{
	const float scale = max_scale(m);
	// Written as negated comparisons so that NaN is turned away as well as a vanishing scale.
	if (!(std::fabs(scale) >= 1e-6f) || !(pixelScale > 0.0f))
		return;
	// The error allowed is one pixel, 20 twips, taken back into shape units: at scale 2 and pixel
	// scale 1 it is 10 twips.
	const float required = 20.0f / scale / pixelScale * kCurveErrorFactor;
	if (!std::isfinite(required))
		return;

	// The sets run from coarse to fine, so the first one below the required error is the cheapest
	// that is good enough. For 10 twips, 12 is skipped and 7.5 is drawn, while 3 ends the search
	// because 3 · 3 < 10: it and all later sets are needlessly fine.
	for (int i = 0; i < m_cached_meshes.size(); ++i)
	{
		mesh_set* set = m_cached_meshes[i];
		const float t = set->get_error_tolerance();
		if (t >= required)
			continue;
		if (3.0f * t < required)
			break;
		set->display(m, cx, fills, lines);
		return;
	}

	// Building finer than needed leaves room for zooming: a need of 10 makes a set of 7.5, which
	// serves needs above 7.5 and up to 22.5.
	mesh_set* set = new mesh_set(this, required * 0.75f);
	m_cached_meshes.push_back(set);
	set->display(m, cx, fills, lines);
	// Restores the coarse-to-fine order on which the search above depends.
	std::stable_sort(m_cached_meshes.data(), m_cached_meshes.data() + m_cached_meshes.size(),
		[](const mesh_set* a, const mesh_set* b) { return a->get_error_tolerance() > b->get_error_tolerance(); });
}

bool shape_character_def::point_test_local(float x, float y)
{
	// The cheap bounds test spares most misses the walk over every edge.
	if (!m_bound.point_test(x, y))
		return false;
	for (int i = 0; i < m_paths.size(); ++i)
		if (pathContains(m_paths[i], x, y))
			return true;
	return false;
}

character* shape_character_def::create_character_instance(character* parent, int id)
{
	player* owner = get_player();
	return owner ? owner->create_generic_character(this, parent, id) : nullptr;
}

void shape_character_def::flush_cache()
{
	for (int i = 0; i < m_cached_meshes.size(); ++i)
		delete m_cached_meshes[i];
	m_cached_meshes.clear();
}

void shape_character_def::output_cached_data(qs_file* out, const cache_options& options)
{
	(void)options;
	cache_record::write_s32(out, m_cached_meshes.size());
	for (int i = 0; i < m_cached_meshes.size(); ++i)
		m_cached_meshes[i]->output_cached_data(out);
}

void shape_character_def::input_cached_data(qs_file* in)
{
	// The old sets go first, so after a failure the cache holds just what was read whole; display
	// builds what it lacks.
	flush_cache();
	std::int32_t count = 0;
	// A set is at least its tolerance and layer count.
	if (!cache_record::read_count(in, 8, &count))
	{
		log_error("shape %d: bad mesh set count in the cache file\n", get_id());
		return;
	}
	for (int i = 0; i < count; ++i)
	{
		mesh_set* set = new mesh_set;
		if (!set->input_cached_data(in))
		{
			// The failed set is not in the array yet, so flush_cache would never free it.
			delete set;
			return;
		}
		// Sets keep the file's order, which output_cached_data took from the cache; nothing sorts
		// them here.
		m_cached_meshes.push_back(set);
	}
}

void shape_character_def::tesselate(float errorTolerance, tesselate::trapezoid_accepter* accepter) const
{
	// Before ::, lookup ignores functions, so tesselate names the namespace and not this method.
	tesselate::walk(m_paths, errorTolerance, accepter);
}

void shape_character_def::tesselate_new(float errorTolerance, tesselate::mesh_accepter* accepter) const
{
	tesselate_new::walk(m_paths, errorTolerance, accepter);
}

} // namespace vecta
