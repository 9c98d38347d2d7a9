/*
 * Reads one stroke record from a shape tag and later passes its colour and width to the current
 * render handler, if there is one.
 */
#include "vecta/line_style.h"

#include "vecta/render_handler.h"
#include "vecta/stream.h"

namespace vecta
{

void line_style::read(stream* in, int tagType, movie_definition_sub* m)
{
	m_width = in->read_u16();
	if (tagType != 83)
	{
		m_color.read(in, tagType);
		return;
	}
	m_start_cap = static_cast<std::uint8_t>(in->read_uint(2));
	m_join = static_cast<std::uint8_t>(in->read_uint(2));
	m_has_fill = in->read_bool();
	m_no_hscale = in->read_bool();
	m_no_vscale = in->read_bool();
	m_pixel_hinting = in->read_bool();
	// These five bits are dropped, but must be read to keep the next fields in place; the flags
	// fill 16 bits in all.
	in->read_uint(5);
	m_no_close = in->read_bool();
	m_end_cap = static_cast<std::uint8_t>(in->read_uint(2));
	// The limit is in the data only for join 2.
	if (m_join == 2)
		m_miter_limit = in->read_u16();
	if (m_has_fill)
		m_fill.read(in, tagType, m);
	else
		m_color.read_rgba(in);
}

void line_style::apply(float ratio) const
{
	(void)ratio;
	render_handler* rh = s_render_handler;
	if (!rh)
		return;
	rh->line_style_color(m_color);
	rh->line_style_width(static_cast<float>(m_width));
}

} // namespace vecta
