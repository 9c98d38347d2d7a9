#ifndef VECTA_GRID_LAYOUT_H
#define VECTA_GRID_LAYOUT_H

//! The cells of a uniform grid over a bounding box: how many columns and rows suit an expected
//! number of items, and which cell holds a coordinate (clamped into the grid).

namespace vecta
{

struct grid_bounds
{
	float m_min_x = 0.0f;
	float m_min_y = 0.0f;
	float m_max_x = 0.0f;
	float m_max_y = 0.0f;
};

class grid_layout
{
public:
	//! Sized for `items` entries at `density`: the cell counts follow the box's aspect, each at
	//! most 256; no items, or a count below 2, give one.
	grid_layout(const grid_bounds& bounds, int items, float density);

	int columns() const { return m_columns; }
	int rows() const { return m_rows; }
	int cell_count() const { return m_columns * m_rows; }
	const grid_bounds& bounds() const { return m_bounds; }
	int column_of(float x) const;
	int row_of(float y) const;

private:
	static int cell_index(float v, float min, float extent, int count);

	grid_bounds m_bounds;
	int m_columns = 1;
	int m_rows = 1;
};

} // namespace vecta

#endif
