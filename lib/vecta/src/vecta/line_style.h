#ifndef VECTA_LINE_STYLE_H
#define VECTA_LINE_STYLE_H

//! How a shape's lines are stroked: a width in twips and a colour. The DefineShape4 stroke
//! settings (caps, join, scaling, a fill in place of the colour) are kept as read and not drawn.

#include <cstdint>

#include "vecta/fill_style.h"
#include "vecta/rgba.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class line_style
{
public:
	line_style() = default;
	line_style(std::uint16_t width, const rgba& color) : m_width(width), m_color(color) {}
	virtual ~line_style() = default;

	//! Width, then for tag 83 the stroke bits (miter limit, then a fill or an RGBA colour); for the
	//! other tags the colour by the tag's colour rule.
	void read(stream* in, int tagType, movie_definition_sub* m);
	//! Colour and width to the render handler; the ratio is unused.
	virtual void apply(float ratio) const;

	std::uint16_t m_width = 0;
	rgba m_color;
	fill_style m_fill;
	std::uint8_t m_start_cap = 0;
	std::uint8_t m_join = 0;
	bool m_has_fill = false;
	bool m_no_hscale = false;
	bool m_no_vscale = false;
	bool m_pixel_hinting = false;
	bool m_no_close = false;
	std::uint8_t m_end_cap = 0;
	std::uint16_t m_miter_limit = 0;
};

} // namespace vecta

#endif
