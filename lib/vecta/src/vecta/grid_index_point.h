#ifndef VECTA_GRID_INDEX_POINT_H
#define VECTA_GRID_INDEX_POINT_H

//! Points with a value, kept in the cells of a uniform grid so that a box query visits only the
//! points of the cells it overlaps.

#include <vector>

#include "vecta/grid_layout.h"

namespace vecta
{

class grid_index_point
{
public:
	struct entry
	{
		float m_x;
		float m_y;
		int m_value;
		int m_next; // the cell's next entry, -1 at its end
	};

	grid_index_point(const grid_bounds& bounds, int expectedItems, float density);

	//! Enters the point at the head of its cell's list.
	void add(float x, float y, int value);
	//! Calls visit(entry) for every entry of the cells the box overlaps, row by row, column by
	//! column; the caller checks the entry against the box itself.
	template <typename Visit> void query(const grid_bounds& box, Visit&& visit) const
	{
		const int c0 = m_layout.column_of(box.m_min_x), c1 = m_layout.column_of(box.m_max_x);
		const int r0 = m_layout.row_of(box.m_min_y), r1 = m_layout.row_of(box.m_max_y);
		for (int r = r0; r <= r1; ++r)
			for (int c = c0; c <= c1; ++c)
				for (int e = m_heads[static_cast<std::size_t>(r * m_layout.columns() + c)]; e >= 0; e = m_entries[e].m_next)
					visit(m_entries[static_cast<std::size_t>(e)]);
	}
	const grid_layout& layout() const { return m_layout; }

private:
	grid_layout m_layout;
	std::vector<int> m_heads;
	std::vector<entry> m_entries;
};

} // namespace vecta

#endif
