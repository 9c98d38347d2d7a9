/*
 * Chooses column and row counts from the box's shape and the item count, then maps coordinates to
 * cells by linear scaling. Results stay within the grid for any input, so callers can index cells
 * unchecked.
 */
#include "vecta/grid_layout.h"

#include <cmath>

namespace vecta
{

namespace
{
constexpr int kMaxCells = 256;

int clampCount(double count)
{
	if (!(count >= 2.0)) // NaN too
		return 1;
	return count >= kMaxCells ? kMaxCells : static_cast<int>(count);
}
} // namespace

grid_layout::grid_layout(const grid_bounds& bounds, int items, float density) : m_bounds(bounds)
{
	if (items <= 0)
		return;
	const double w = static_cast<double>(bounds.m_max_x) - bounds.m_min_x;
	const double h = static_cast<double>(bounds.m_max_y) - bounds.m_min_y;
	const double d = density;
	if (w * h > 0.0)
	{
		const double root = std::sqrt(static_cast<double>(items));
		// A 200 x 100 box with 16 items at density 1 gets 2 * 4 = 8 columns and 0.5 * 4 = 2 rows.
		m_columns = clampCount(std::trunc(w / h * d * root));
		m_rows = clampCount(std::trunc(h / w * d * root));
	}
	else if (w > 0.0)
		m_columns = clampCount(std::trunc(d * d * items));
	else
		m_rows = clampCount(std::trunc(d * d * items));
}

int grid_layout::cell_index(float v, float min, float extent, int count)
{
	if (!(extent > 0.0f))
		return 0;
	const double cell = (static_cast<double>(v) - min) * count / extent;
	if (!(cell >= 0.0)) // NaN too
		return 0;
	// A coordinate on the maximum edge scales to count itself and belongs to the last cell.
	return cell >= count - 1 ? count - 1 : static_cast<int>(cell);
}

int grid_layout::column_of(float x) const
{
	return cell_index(x, m_bounds.m_min_x, m_bounds.m_max_x - m_bounds.m_min_x, m_columns);
}

int grid_layout::row_of(float y) const
{
	return cell_index(y, m_bounds.m_min_y, m_bounds.m_max_y - m_bounds.m_min_y, m_rows);
}

} // namespace vecta
