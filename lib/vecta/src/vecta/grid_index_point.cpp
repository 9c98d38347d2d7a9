/*
 * Threads each point onto its cell's linked list by index, so the links survive growth of the
 * entry vector.
 */
#include "vecta/grid_index_point.h"

namespace vecta
{

grid_index_point::grid_index_point(const grid_bounds& bounds, int expectedItems, float density)
	: m_layout(bounds, expectedItems, density), m_heads(static_cast<std::size_t>(m_layout.cell_count()), -1)
{
}

void grid_index_point::add(float x, float y, int value)
{
	const std::size_t cell = static_cast<std::size_t>(m_layout.row_of(y) * m_layout.columns() + m_layout.column_of(x));
	// The old head becomes the next entry; -1 marks an empty cell.
	m_entries.push_back(entry{x, y, value, m_heads[cell]});
	m_heads[cell] = static_cast<int>(m_entries.size()) - 1;
}

} // namespace vecta
