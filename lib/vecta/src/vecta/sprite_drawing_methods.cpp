// The drawing API of movie clips: fills, line styles, pen moves, lines and curves into the clip's
// canvas, which the first of these calls makes.
#include <cmath>

#include "vecta/as_value.h"
#include "vecta/canvas.h"
#include "vecta/fn_call.h"
#include "vecta/sprite_instance.h"
#include "vecta/sprite_methods.h"

namespace vecta
{

namespace
{
// Null when the call has no target clip. Asking for the canvas is what makes it, so callers should
// come here only when a canvas is wanted.
canvas* canvasOf(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	character_def* def = clip ? clip->get_canvas() : nullptr;
	return def ? static_cast<canvas*>(def) : nullptr;
}

// A coordinate in pixels as twips; what is not finite is stored as 0.
float twips(const as_value& pixels)
{
	// There are 20 twips to a pixel, so 12.5 gives 250. The finite test follows the multiplication
	// and so also catches a product that overflows.
	const float value = static_cast<float>(pixels.to_number()) * 20.0f;
	return std::isfinite(value) ? value : 0.0f;
}

// The colour of an 0xRRGGBB argument, opaque.
rgba colorOf(const fn_call& fn, int index)
{
	rgba color(0, 0, 0, 255);
	if (fn.nargs > index)
	{
		const std::uint32_t value = static_cast<std::uint32_t>(to_int(fn.arg(index).to_number()));
		color.m_r = static_cast<std::uint8_t>((value >> 16) & 0xFF);
		color.m_g = static_cast<std::uint8_t>((value >> 8) & 0xFF);
		color.m_b = static_cast<std::uint8_t>(value & 0xFF);
	}
	return color;
}

double clamped(double value, double low, double high)
{
	// NaN fails both comparisons below and would come out unchanged, and converting it to an
	// integer is undefined.
	if (std::isnan(value))
		return low;
	return value < low ? low : (value > high ? high : value);
}
} // namespace

void sprite_begin_fill(const fn_call& fn)
{
	canvas* c = canvasOf(fn);
	if (!c)
		return;
	rgba color = colorOf(fn, 0);
	if (fn.nargs > 1)
	{
		int percent = to_int(fn.arg(1).to_number());
		// Limited before the narrowing to 8 bits. Multiplying first keeps the fraction: 50 gives
		// 12750 / 100 = 127, where 50 / 100 first would give 0.
		percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
		color.m_a = static_cast<std::uint8_t>(percent * 255 / 100);
	}
	c->begin_fill(color);
}

void sprite_end_fill(const fn_call& fn)
{
	if (canvas* c = canvasOf(fn))
		c->end_fill();
}

void sprite_line_style(const fn_call& fn)
{
	canvas* c = canvasOf(fn);
	if (!c)
		return;
	if (fn.nargs == 0)
	{
		// Styles are 1-based, so 0 means no line. A path carries a single line style, so the
		// change needs a path of its own.
		c->m_current_line = 0;
		c->add_path(false);
		return;
	}
	const float pixels = static_cast<float>(clamped(static_cast<float>(fn.arg(0).to_number()), 0.0, 255.0));
	// The limit of 255 pixels makes at most 5100 twips, which fits 16 bits; 1.5 pixels gives 30.
	const std::uint16_t thickness = static_cast<std::uint16_t>(pixels * 20.0f);
	rgba color = colorOf(fn, 1);
	// Worked in floating point, unlike the fill's alpha, so fractions of a percent count: 50 gives
	// 127.5, stored as 127.
	if (fn.nargs > 2)
		color.m_a = static_cast<std::uint8_t>(clamped(fn.arg(2).to_number(), 0.0, 100.0) / 100.0 * 255.0);
	c->set_line_style(thickness, color);
}

// The canvas is fetched before the arguments are counted, so a call with too few of them draws
// nothing but still makes the canvas. The same holds for lines and curves.
void sprite_move_to(const fn_call& fn)
{
	canvas* c = canvasOf(fn);
	if (c && fn.nargs >= 2)
		c->move_to(twips(fn.arg(0)), twips(fn.arg(1)));
}

void sprite_line_to(const fn_call& fn)
{
	canvas* c = canvasOf(fn);
	if (c && fn.nargs >= 2)
		c->line_to(twips(fn.arg(0)), twips(fn.arg(1)));
}

void sprite_curve_to(const fn_call& fn)
{
	canvas* c = canvasOf(fn);
	// The arguments are the control point, then the end point; a call with fewer than four is
	// ignored whole.
	if (c && fn.nargs >= 4)
		c->curve_to(twips(fn.arg(0)), twips(fn.arg(1)), twips(fn.arg(2)), twips(fn.arg(3)));
}

// Goes to the clip directly, not through canvasOf, which would ask for a canvas first.
void sprite_clear(const fn_call& fn)
{
	if (sprite_instance* clip = get_target_clip(fn))
		clip->clear_canvas();
}

} // namespace vecta
