#include "vecta/grid_index_box.h"

namespace vecta
{

grid_index_box::grid_index_box(const grid_bounds& bounds, int expectedItems, float density)
	: m_layout(bounds, expectedItems, density), m_cells(static_cast<std::size_t>(m_layout.cell_count()))
{
}

void grid_index_box::add(const grid_bounds& box, bool value)
{
	// Only the cells the box overlaps: any box a query could meet shares one of them.
	const int index = static_cast<int>(m_entries.size());
	m_entries.push_back(entry{box, value, 0});
	const int c0 = m_layout.column_of(box.m_min_x), c1 = m_layout.column_of(box.m_max_x);
	const int r0 = m_layout.row_of(box.m_min_y), r1 = m_layout.row_of(box.m_max_y);
	for (int r = r0; r <= r1; ++r)
		for (int c = c0; c <= c1; ++c)
			m_cells[static_cast<std::size_t>(r * m_layout.columns() + c)].push_back(index);
}

std::uint32_t grid_index_box::nextStamp()
{
	if (++m_query == 0)
	{
		for (entry& e : m_entries)
			e.m_stamp = 0;
		m_query = 1;
	}
	return m_query;
}

} // namespace vecta
