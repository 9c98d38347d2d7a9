#ifndef VECTA_SHAPE_CHARACTER_DEF_H
#define VECTA_SHAPE_CHARACTER_DEF_H

//! One vector shape: its fill and line styles, its outline as paths of quadratic edges (twips,
//! y down) and its bounds. Read from DefineShape 1 to 4 (and, without styles, from glyph
//! outlines), it draws through a cache of mesh sets keyed by the on-screen error tolerance and
//! writes that cache to the movie's cache file. Main thread only: tessellation uses the
//! process-wide tessellator state.

#include "vecta/array.h"
#include "vecta/character_def.h"
#include "vecta/fill_style.h"
#include "vecta/line_style.h"
#include "vecta/rect.h"
#include "vecta/shape_path.h"

namespace vecta
{

class cxform;
class matrix;
class mesh_set;
class movie_definition_sub;
class stream;

class shape_character_def : public character_def, public tesselate::tesselating_shape
{
public:
	//! Empty arrays, both rectangles zero, no stroke flags.
	explicit shape_character_def(player* owner);
	~shape_character_def() override;
	//! Copies styles, paths, bounds and flags; not the mesh cache.
	shape_character_def& operator=(const shape_character_def& other);
	shape_character_def(const shape_character_def&) = delete;

	//! The body of DefineShape (2), DefineShape2 (22), DefineShape3 (32) or DefineShape4 (83)
	//! after the character id; withStyle false reads the edge records alone (glyphs, morph edges).
	void read(stream* in, int tagType, bool withStyle, movie_definition_sub* m);

	//! With the instance's world matrix, colour transform and its parent's pixel scale.
	void display(character* instance) override;
	//! Chooses or builds the mesh set for the matrix's scale and draws it with these styles;
	//! nothing when the scale is below 1e-6.
	void display(const matrix& m, const cxform& cx, float pixelScale, const array<fill_style>& fills,
		const array<line_style>& lines);
	//! Inside the bounds (edges included) and inside some path by the even-odd rule.
	bool point_test_local(float x, float y) override;
	void get_bound(rect* bound) override { *bound = m_bound; }
	character* create_character_instance(character* parent, int id) override;

	//! The mesh sets: count, then each set's record.
	void output_cached_data(qs_file* out, const cache_options& options) override;
	//! Replaces the cache with the sets read; a faulty record keeps the sets read whole before it.
	void input_cached_data(qs_file* in) override;
	void flush_cache();

	//! Feed the paths to the trapezoid sweep or to the ear clip through the one shape walk.
	void tesselate(float errorTolerance, tesselate::trapezoid_accepter* accepter) const override;
	void tesselate_new(float errorTolerance, tesselate::mesh_accepter* accepter) const override;

	int get_cached_mesh_count() const { return m_cached_meshes.size(); }
	const mesh_set* get_cached_mesh(int i) const { return m_cached_meshes[i]; }

	array<fill_style> m_fill_styles;
	array<line_style> m_line_styles;
	array<path> m_paths;
	rect m_bound;
	rect m_edge_bound;
	bool m_uses_non_scaling_strokes = false;
	bool m_uses_scaling_strokes = false;

	//! The largest axis scale of the matrix: sqrt(max(m00² + m01², m10² + m11²)).
	static float max_scale(const matrix& m);
	//! The pixel scale of the instance's parent; 1 without one.
	static float parent_pixel_scale(character* instance);

protected:
	//! Style indices past the counts become 0 (drawn without that style), logged once per shape.
	void check_style_indices(int fillCount, int lineCount);

	//! Sorted by decreasing tolerance (coarsest first).
	array<mesh_set*> m_cached_meshes;

private:
	void readStyles(stream* in, int tagType, movie_definition_sub* m);
};

} // namespace vecta

#endif
