#ifndef VECTA_GRID_INDEX_BOX_H
#define VECTA_GRID_INDEX_BOX_H

//! Boxes with a flag, kept in every cell of a uniform grid they overlap; a box query yields each
//! entry of the overlapped cells once, told apart by the query's stamp.

#include <cstdint>
#include <vector>

#include "vecta/grid_layout.h"

namespace vecta
{

class grid_index_box
{
public:
	struct entry
	{
		grid_bounds m_box;
		bool m_value;
		std::uint32_t m_stamp; // the last query that yielded it
	};

	grid_index_box(const grid_bounds& bounds, int expectedItems, float density);

	void add(const grid_bounds& box, bool value);
	//! Calls visit(const entry&) once for every entry in the cells the box overlaps.
	template <typename Visit> void query(const grid_bounds& box, Visit&& visit)
	{
		const std::uint32_t stamp = nextStamp();
		const int c0 = m_layout.column_of(box.m_min_x), c1 = m_layout.column_of(box.m_max_x);
		const int r0 = m_layout.row_of(box.m_min_y), r1 = m_layout.row_of(box.m_max_y);
		for (int r = r0; r <= r1; ++r)
			for (int c = c0; c <= c1; ++c)
				for (const int e : m_cells[static_cast<std::size_t>(r * m_layout.columns() + c)])
				{
					entry& found = m_entries[static_cast<std::size_t>(e)];
					if (found.m_stamp == stamp)
						continue;
					found.m_stamp = stamp;
					visit(static_cast<const entry&>(found));
				}
	}
	const grid_layout& layout() const { return m_layout; }
	int size() const { return static_cast<int>(m_entries.size()); }
	//! Sets the query counter (a wrap-around resets every stamp).
	void set_query_count(std::uint32_t count) { m_query = count; }

private:
	std::uint32_t nextStamp();

	grid_layout m_layout;
	std::vector<std::vector<int>> m_cells;
	std::vector<entry> m_entries;
	std::uint32_t m_query = 0;
};

} // namespace vecta

#endif
