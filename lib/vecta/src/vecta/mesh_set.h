#ifndef VECTA_MESH_SET_H
#define VECTA_MESH_SET_H

//! One tessellation of a shape at one error tolerance: per layer a triangle strip for each fill
//! style and the line strips, drawn through the render handler, and written to and read from the
//! movie's cache file.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/point.h"

namespace vecta
{

class base_fill_style;
class cxform;
class fill_style;
class line_style;
class qs_file;
class matrix;

namespace tesselate
{
class tesselating_shape;
}

//! The triangles of one fill style: a strip (x, y per vertex) and an indexed list.
class mesh
{
public:
	//! Strip, then list, each when not empty, with the style applied on side 0.
	void display(const base_fill_style& style, float ratio) const;
	void set_tri_strip(const point* points, int count);
	void output_cached_data(qs_file* out) const;
	//! False (with a log line) when a count is negative or runs past the file.
	bool input_cached_data(qs_file* in);

	array<float> m_triangle_strip;
	array<float> m_triangle_list;
	array<std::uint16_t> m_triangle_indices;
};

//! The points of one stroked path (x, y per point) and its 0-based line style.
class line_strip
{
public:
	line_strip() = default;
	line_strip(int style, const point* points, int count);
	void display(const line_style& style, float ratio) const;
	void output_cached_data(qs_file* out) const;
	bool input_cached_data(qs_file* in);

	int m_style = -1;
	array<float> m_coords;
};

class mesh_set
{
public:
	//! Everything drawn under one set of matrix and colour transform: fill meshes indexed by
	//! 0-based fill style (null slots have no mesh), then the line strips.
	struct layer
	{
		layer() = default;
		~layer();
		layer(const layer&) = delete;
		layer& operator=(const layer&) = delete;
		array<mesh*> m_meshes;
		array<line_strip*> m_line_strips;
	};

	//! Empty; filled by input_cached_data.
	mesh_set() = default;
	//! Tessellates the shape at the tolerance into one layer.
	mesh_set(const tesselate::tesselating_shape* shape, float errorTolerance);
	~mesh_set();
	mesh_set(const mesh_set&) = delete;
	mesh_set& operator=(const mesh_set&) = delete;

	float get_error_tolerance() const { return ErrorTolerance; }
	int get_layer_count() const { return Layers.size(); }
	const layer& get_layer(int i) const { return *Layers[i]; }

	//! Replaces the style's strip in the last layer, growing the slots as needed.
	void set_tri_strip(int style, const point* points, int count);
	//! Appends a line strip to the last layer (a layer is made when there is none).
	void add_line_strip(int style, const point* points, int count);
	void add_layer();

	//! Meshes by slot (a slot past the fill styles is skipped), then lines (same for line styles).
	void display(const matrix& m, const cxform& cx, const array<fill_style>& fills, const array<line_style>& lines) const;

	void output_cached_data(qs_file* out) const;
	//! False (with a log line) on any count that runs past the file; what was read stays.
	bool input_cached_data(qs_file* in);

private:
	float ErrorTolerance = 0.0f;
	array<layer*> Layers;
};

} // namespace vecta

#endif
