/*
 * Turns a tessellated shape into triangle strips and line strips, draws them and caches them. In
 * the tessellating constructor a collect_traps puts line strips into the set at once, while
 * trapezoids wait in one strip builder per fill style until finish flushes them. The output and
 * input functions walk the same data in the same sequence, so a change to one needs the same
 * change in the other. The set owns its layers, and a layer owns its meshes and line strips.
 */
#include "vecta/mesh_set.h"

#include "vecta/cache_record_io.h"
#include "vecta/cxform.h"
#include "vecta/fill_style.h"
#include "vecta/hash.h"
#include "vecta/line_style.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/render_handler.h"
#include "vecta/shape_path.h"
#include "vecta/tesselate.h"
#include "vecta/tri_stripper.h"

namespace vecta
{

namespace
{
// Replaces out with x, y pairs: 3 points become 6 floats. The draw calls halve the array size to
// get the vertex count back.
void copyPoints(array<float>& out, const point* points, int count)
{
	out.resize(count * 2);
	for (int i = 0; i < count; ++i)
	{
		out[i * 2] = points[i].m_x;
		out[i * 2 + 1] = points[i].m_y;
	}
}

// Collects one tessellation: a strip builder per fill style and the line strips, into the set.
class collect_traps : public tesselate::trapezoid_accepter
{
public:
	explicit collect_traps(mesh_set* set) : Set(set) {}
	~collect_traps() override
	{
		// The hash holds bare pointers, so the builders have to be deleted here.
		for (auto it = Strippers.begin(); it != Strippers.end(); ++it)
			delete it->second;
	}

	void accept_trapezoid(int style, const tesselate::trapezoid& tr) override
	{
		tri_stripper* stripper = nullptr;
		// Trapezoids of different styles may arrive interleaved; a builder per style keeps each
		// style's triangles together.
		if (!Strippers.get(style, &stripper))
		{
			stripper = new tri_stripper;
			Strippers.add(style, stripper);
		}
		stripper->add_trapezoid(point(tr.m_lx0, tr.m_y0), point(tr.m_rx0, tr.m_y0), point(tr.m_lx1, tr.m_y1),
			point(tr.m_rx1, tr.m_y1));
	}

	void accept_line_strip(int style, const point* points, int pointCount) override
	{
		// The layer is made on first need and just once, so line strips and the meshes flushed
		// later share it.
		if (LayerPending)
		{
			Set->add_layer();
			LayerPending = false;
		}
		Set->add_line_strip(style, points, pointCount);
	}

	void finish()
	{
		// Without line strips the layer is still missing at this point; even a null shape
		// therefore ends up with one empty layer.
		if (LayerPending)
			Set->add_layer();
		LayerPending = false;
		// Flushed only now because set_tri_strip replaces a style's strip rather than extending
		// it, so a strip must be complete when it is stored.
		for (auto it = Strippers.begin(); it != Strippers.end(); ++it)
			it->second->flush(Set, it->first);
	}

private:
	mesh_set* Set;
	bool LayerPending = true;
	hash<int, tri_stripper*> Strippers;
};
} // namespace

void mesh::set_tri_strip(const point* points, int count)
{
	copyPoints(m_triangle_strip, points, count);
}

void mesh::display(const base_fill_style& style, float ratio) const
{
	render_handler* rh = s_render_handler;
	if (!rh)
		return;
	if (!m_triangle_strip.empty())
	{
		style.apply(0, ratio);
		rh->draw_mesh_strip(m_triangle_strip.data(), m_triangle_strip.size() / 2);
	}
	if (!m_triangle_list.empty())
	{
		style.apply(0, ratio);
		rh->draw_triangle_list(m_triangle_list.data(), m_triangle_list.size() / 2, m_triangle_indices.data(),
			m_triangle_indices.size());
	}
}

void mesh::output_cached_data(qs_file* out) const
{
	cache_record::write_floats(out, m_triangle_strip);
	cache_record::write_floats(out, m_triangle_list);
}

bool mesh::input_cached_data(qs_file* in)
{
	// The record holds just the two float arrays, so old indices are dropped rather than left
	// pointing into the new list.
	m_triangle_indices.clear();
	return cache_record::read_floats(in, &m_triangle_strip) && cache_record::read_floats(in, &m_triangle_list);
}

line_strip::line_strip(int style, const point* points, int count) : m_style(style)
{
	copyPoints(m_coords, points, count);
}

void line_strip::display(const line_style& style, float ratio) const
{
	render_handler* rh = s_render_handler;
	if (!rh)
		return;
	style.apply(ratio);
	rh->draw_line_strip(m_coords.data(), m_coords.size() / 2);
}

void line_strip::output_cached_data(qs_file* out) const
{
	cache_record::write_s32(out, m_style);
	cache_record::write_floats(out, m_coords);
}

bool line_strip::input_cached_data(qs_file* in)
{
	// Read through a local of the record's fixed width; a failed read leaves m_style as it was.
	std::int32_t style = -1;
	if (!cache_record::read_s32(in, &style))
		return false;
	m_style = style;
	return cache_record::read_floats(in, &m_coords);
}

mesh_set::layer::~layer()
{
	for (int i = 0; i < m_meshes.size(); ++i)
		delete m_meshes[i];
	for (int i = 0; i < m_line_strips.size(); ++i)
		delete m_line_strips[i];
}

mesh_set::mesh_set(const tesselate::tesselating_shape* shape, float errorTolerance) : ErrorTolerance(errorTolerance)
{
	// Lives only for this constructor. finish has to run before the collector is destroyed, since
	// the builders and their trapezoids go with it.
	collect_traps collector(this);
	if (shape)
		shape->tesselate(errorTolerance, &collector);
	collector.finish();
}

mesh_set::~mesh_set()
{
	for (int i = 0; i < Layers.size(); ++i)
		delete Layers[i];
}

void mesh_set::add_layer()
{
	Layers.push_back(new layer);
}

void mesh_set::set_tri_strip(int style, const point* points, int count)
{
	// Style indices of a shape are 16-bit; anything past that is a damaged shape, not a style.
	if (style < 0 || style > 0xFFFF)
		return;
	if (Layers.empty())
		add_layer();
	layer& l = *Layers.back();
	// The style is the slot index. Style 5 on a layer with 2 slots grows it to 6 and nulls slots 2
	// to 5, because display tests each pointer and the layer's destructor deletes it.
	if (l.m_meshes.size() < style + 1)
	{
		const int old = l.m_meshes.size();
		l.m_meshes.resize(style + 1);
		for (int i = old; i < l.m_meshes.size(); ++i)
			l.m_meshes[i] = nullptr;
	}
	if (!l.m_meshes[style])
		l.m_meshes[style] = new mesh;
	l.m_meshes[style]->set_tri_strip(points, count);
}

void mesh_set::add_line_strip(int style, const point* points, int count)
{
	if (Layers.empty())
		add_layer();
	Layers.back()->m_line_strips.push_back(new line_strip(style, points, count));
}

void mesh_set::display(const matrix& m, const cxform& cx, const array<fill_style>& fills, const array<line_style>& lines) const
{
	render_handler* rh = s_render_handler;
	if (!rh)
		return;
	// Set once for the whole set; the layers carry no transform of their own.
	rh->set_matrix(m);
	rh->set_cxform(cx);
	for (int li = 0; li < Layers.size(); ++li)
	{
		const layer& l = *Layers[li];
		// Slots past the style arrays (a style index the shape does not hold) draw nothing.
		for (int j = 0; j < l.m_meshes.size() && j < fills.size(); ++j)
			if (l.m_meshes[j])
				l.m_meshes[j]->display(fills[j], 1.0f);
		// Drawn after the layer's meshes, so strokes lie over the fills of their own layer but
		// under those of the next.
		for (int k = 0; k < l.m_line_strips.size(); ++k)
		{
			const line_strip& strip = *l.m_line_strips[k];
			if (strip.m_style >= 0 && strip.m_style < lines.size())
				strip.display(lines[strip.m_style], 1.0f);
		}
	}
}

void mesh_set::output_cached_data(qs_file* out) const
{
	cache_record::write_float(out, ErrorTolerance);
	cache_record::write_s32(out, Layers.size());
	for (int li = 0; li < Layers.size(); ++li)
	{
		const layer& l = *Layers[li];
		cache_record::write_s32(out, l.m_meshes.size());
		for (int j = 0; j < l.m_meshes.size(); ++j)
		{
			// Empty slots are written too, as a presence byte of 0, because a mesh's position is
			// its fill style: dropping one would shift the later meshes to wrong styles.
			cache_record::write_u8(out, l.m_meshes[j] ? 1 : 0);
			if (l.m_meshes[j])
				l.m_meshes[j]->output_cached_data(out);
		}
		cache_record::write_s32(out, l.m_line_strips.size());
		for (int k = 0; k < l.m_line_strips.size(); ++k)
			l.m_line_strips[k]->output_cached_data(out);
	}
}

// Appends to the layers already present, so it is meant for a set made by the default constructor.
// A false return can leave a partly filled set.
bool mesh_set::input_cached_data(qs_file* in)
{
	std::int32_t layerCount = 0;
	// A layer is at least its two counts; a slot at least its presence byte; a line strip its
	// style and count.
	if (!cache_record::read_float(in, &ErrorTolerance) || !cache_record::read_count(in, 8, &layerCount))
	{
		log_error("mesh cache: bad layer count\n");
		return false;
	}
	for (int li = 0; li < layerCount; ++li)
	{
		// Added before its contents are read, so after a failure the set already owns, and later
		// frees, whatever was read.
		add_layer();
		layer& l = *Layers.back();
		std::int32_t meshCount = 0;
		if (!cache_record::read_count(in, 1, &meshCount))
		{
			log_error("mesh cache: bad mesh count\n");
			return false;
		}
		for (int j = 0; j < meshCount; ++j)
		{
			std::uint8_t present = 0;
			if (!cache_record::read_u8(in, &present))
			{
				log_error("mesh cache: file ends in a mesh slot\n");
				return false;
			}
			mesh* me = nullptr;
			if (present)
			{
				me = new mesh;
				if (!me->input_cached_data(in))
				{
					// Not in the layer yet, so nothing else would free it.
					delete me;
					log_error("mesh cache: bad mesh\n");
					return false;
				}
			}
			l.m_meshes.push_back(me);
		}
		std::int32_t stripCount = 0;
		if (!cache_record::read_count(in, 8, &stripCount))
		{
			log_error("mesh cache: bad line strip count\n");
			return false;
		}
		for (int k = 0; k < stripCount; ++k)
		{
			line_strip* strip = new line_strip;
			if (!strip->input_cached_data(in))
			{
				delete strip;
				log_error("mesh cache: bad line strip\n");
				return false;
			}
			l.m_line_strips.push_back(strip);
		}
	}
	return true;
}

} // namespace vecta
