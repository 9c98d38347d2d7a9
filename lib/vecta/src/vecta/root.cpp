/*
 * Drives one loaded movie: elapsed time becomes frames, the viewport and display bounds become
 * scales, and embedder calls are passed on to the root movie. Time gathers in TimeRemainder and is
 * spent in steps of FramePeriod, and drawing shows the state those steps left. The placement
 * methods share the viewport and bounds fields, from which the corners handed to the render
 * handler are worked out. A movie has to be set before time, drawing or forwarded calls have an
 * effect on it.
 */
#include "vecta/root.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/event_id.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/qs_random.h"
#include "vecta/render.h"
#include "vecta/render_handler.h"
#include "vecta/sprite_instance.h"

namespace vecta
{

namespace
{
// A float product as the int it truncates to; what is not finite, or beyond reach, is clamped.
int toInt(float value)
{
	// Casting a NaN or a value outside int's range is undefined, so both are dealt with before the
	// cast.
	if (!std::isfinite(value))
		return 0;
	if (value > 1073741824.0f)
		return 1073741824;
	if (value < -1073741824.0f)
		return -1073741824;
	return static_cast<int>(value);
}

// x moved by half of what a size grew by (halving towards zero), kept in int range.
int recentred(int x, int newSize, int oldSize)
{
	// The 64-bit difference cannot overflow. With x at 0 and a size growing from 640 to 800 the
	// result is 0 - 160 / 2 = -80, so the centre stays at 320.
	const std::int64_t moved = static_cast<std::int64_t>(x) - (static_cast<std::int64_t>(newSize) - oldSize) / 2;
	return static_cast<int>(moved > 1073741824 ? 1073741824 : (moved < -1073741824 ? -1073741824 : moved));
}
} // namespace

root::root(player* p, movie_def_impl* def) : Definition(def), Player(p)
{
	if (!def)
	{
		log_error("root: made without a movie definition (m_def != NULL)\n");
		return;
	}
	ViewportWidth = def->get_width_pixels();
	ViewportHeight = def->get_height_pixels();
	// Needs Definition and the viewport size in place: the scales come from the definition's
	// frame, the published area from the viewport.
	set_display_bounds(0, 0, ViewportWidth, ViewportHeight, SCALE_STRETCH);
	FramePeriod = 1.0f / def->get_frame_rate();
	if (p)
		p->set_root(this);
}

root::~root()
{
	// The references go in a set order, the movie ahead of its definition. A character that is
	// also in BufferedText or ActiveEntity stays held until those are emptied below.
	Replacement = nullptr;
	Movie = nullptr;
	Definition = nullptr;
	BufferedText.resize(0);
	ActiveEntity = nullptr;
}

void root::set_root_movie(character* movie)
{
	if (!movie)
	{
		log_error("root::set_root_movie(): no movie given (m_movie != NULL)\n");
		return;
	}
	Movie = movie;
}

// Time.

void root::advance(float deltaSeconds, bool catchUp)
{
	// Listeners and movie code run during this call and may drop the last outside reference, so
	// the root holds itself until the end. With a count of 0 it takes no hold, because letting go
	// of it would bring the count back to 0 and end the root's life.
	const smart_ptr<root> hold(get_ref_count() > 0 ? this : nullptr);
	FrameListeners.advance(deltaSeconds);
	TimeRemainder += deltaSeconds;
	CollectionCountdown -= deltaSeconds;
	// Listeners have run by now on every call; the rest waits for a due frame. TimeRemainder
	// starts at 1 second, so the first call normally has one due.
	if (TimeRemainder < FramePeriod)
		return;
	qs_random::next_random();
	player* p = Player.get_ptr();
	// A separate reference, so the loop finishes with the movie it began with even if Movie is
	// changed meanwhile.
	const smart_ptr<character> movie(Movie);
	if (!movie)
		return;
	// Comes before the first frame's actions, so that they find the variables already set.
	if (!FirstFrameDone && p)
		set_flash_vars(p->get_flash_vars());

	// With a period of 0.1 and 0.25 gathered, catch-up runs two frames and leaves 0.05; without it
	// one frame runs and the whole period left over is dropped at the end.
	for (int frames = 1; TimeRemainder >= FramePeriod; ++frames)
	{
		if (!FirstFrameDone)
		{
			if (movie->is(AS_SPRITE))
				static_cast<sprite_instance*>(movie.get_ptr())->do_init_actions();
			movie->construct();
		}
		// A catch-up step stands for exactly one period, while the single step without catch-up is
		// given all the time that passed.
		movie->advance(catchUp ? FramePeriod : deltaSeconds);
		if (!FirstFrameDone)
		{
			// Set ahead of the event, so a load handler that leads to display() does not start the
			// first frame again.
			FirstFrameDone = true;
			movie->on_event(event_id(event_id::LOAD));
		}
		TimeRemainder -= FramePeriod;
		// A long pause must not stall the tick: the frames beyond the bound are dropped below.
		if (!catchUp || frames >= kMaxCatchUpFrames)
			break;
	}

	// The countdown starts at 0, so the first due advance already collects. It falls on calls
	// without a frame too, but is tested here only after one.
	if (CollectionCountdown <= 0.0f && p)
		collect_garbage();
	TimeRemainder = static_cast<float>(std::fmod(static_cast<double>(TimeRemainder), static_cast<double>(FramePeriod)));
}

void root::collect_garbage()
{
	const smart_ptr<root> hold(get_ref_count() > 0 ? this : nullptr);
	player* p = Player.get_ptr();
	const smart_ptr<character> movie(Movie);
	if (!p || !movie)
		return;
	// The order matters: everything is set as garbage first, then the listeners and the movie
	// report what is alive, and only then is the garbage cleared. An alive call made before the
	// first step would be undone by it.
	p->set_as_garbage();
	FrameListeners.alive();
	KeyListeners.alive();
	movie->this_alive();
	p->clear_garbage();
	CollectionCountdown = kCollectionPeriod;
}

void root::set_frame_rate(float fps)
{
	// Negated so that NaN is refused as well; the range also keeps the division away from zero. 25
	// frames a second give a period of 0.04.
	if (!(fps >= 1.0f && fps <= 120.0f))
		return;
	FramePeriod = 1.0f / fps;
	if (Definition)
		Definition->set_frame_rate(fps);
}

// Drawing.

void root::display()
{
	const smart_ptr<root> hold(get_ref_count() > 0 ? this : nullptr);
	const smart_ptr<character> movie(Movie);
	if (!movie || !movie->get_visible())
		return;
	// One second covers a period at every rate set_frame_rate accepts, and without catch-up just
	// one frame runs.
	if (!FirstFrameDone)
		advance(1.0f, false);
	begin_display();
	movie->display();
	// After the movie and before end_display, so the waiting fields land on top of it within the
	// same frame.
	flush_buffered_text();
	if (s_render_handler)
	{
		s_render_handler->end_display();
		s_render_handler->set_context(nullptr);
	}
}

void root::begin_display()
{
	if (!Definition)
		return;
	const rect& frame = Definition->get_frame_rect();
	point corner0(frame.m_x_min, frame.m_y_min);
	point corner1(frame.m_x_max, frame.m_y_max);
	// The handler wants the range of movie twips that the viewport shows, so both frame corners
	// are converted in place first.
	logical_to_screen(corner0);
	logical_to_screen(corner1);
	if (!s_render_handler)
		return;
	player* p = Player.get_ptr();
	s_render_handler->set_blend_mode(0);
	s_render_handler->set_context(p ? p->get_context() : nullptr);
	s_render_handler->begin_display(Background, ViewportX, ViewportY, ViewportWidth, ViewportHeight, corner0.m_x,
		corner1.m_x, corner0.m_y, corner1.m_y);
}

void root::append_buffered_text(character* field)
{
	// The list holds a reference, so a field taken out of the movie before the frame ends can
	// still be drawn.
	if (field)
		BufferedText.push_back(smart_ptr<character>(field));
}

void root::flush_buffered_text()
{
	if (BufferedText.empty())
		return;
	DrawingBufferedText = true;
	// Drawing may buffer nothing more (the flag is on), so the list only shrinks from here.
	for (int i = 0; i < BufferedText.size(); ++i)
		BufferedText[i]->display();
	DrawingBufferedText = false;
	BufferedText.resize(0);
}

// Screen placement.

bool root::isRotated() const
{
	// The low bit is set for 1 and 3, the quarter turns, and clear for 0 and 2.
	return (render::get_orientation() & 1) != 0;
}

float root::alongX() const
{
	if (!Definition)
		return 1.0f;
	const rect& frame = Definition->get_frame_rect();
	// A pixel is 20 twips, and after a quarter turn the movie's height runs along the screen's x
	// axis. A frame of 12800 by 9600 twips gives 640 upright and 480 turned.
	const float pixels = (isRotated() ? frame.m_y_max - frame.m_y_min : frame.m_x_max - frame.m_x_min) / 20.0f;
	// A movie without a frame size is taken as one pixel, so the scales stay finite.
	return pixels > 0.0f ? pixels : 1.0f;
}

float root::alongY() const
{
	if (!Definition)
		return 1.0f;
	const rect& frame = Definition->get_frame_rect();
	const float pixels = (isRotated() ? frame.m_x_max - frame.m_x_min : frame.m_y_max - frame.m_y_min) / 20.0f;
	return pixels > 0.0f ? pixels : 1.0f;
}

void root::set_display_viewport(int x, int y, int width, int height)
{
	// An unchanged viewport leaves before the bounds are touched, so repeating the call keeps a
	// crop or fit chosen since.
	if (x == ViewportX && y == ViewportY && width == ViewportWidth && height == ViewportHeight)
		return;
	ViewportX = x;
	ViewportY = y;
	ViewportWidth = width;
	ViewportHeight = height;
	set_display_bounds(x, y, width, height, SCALE_STRETCH);
}

void root::set_display_bounds(int x, int y, int width, int height, scale_mode mode)
{
	const float ax = alongX();
	const float ay = alongY();
	const float s = width / ax;
	// The y scale over the x scale. A 400 by 300 movie in 800 by 900 at 0, 0 gives s = 2 and r =
	// 1.5: crop makes the width 1200 and x -200, fit makes the height 600 and y 150.
	const float r = (height / ay) / s;
	// The flag tells which side changes, not that it grows: fit with r below 1 makes the width
	// smaller. The negated tests put a NaN ratio with the values below 1.
	const bool widen = (mode == SCALE_CROP && r >= 1.0f) || (mode == SCALE_FIT && !(r >= 1.0f));
	const bool heighten = (mode == SCALE_CROP && !(r >= 1.0f)) || (mode == SCALE_FIT && r >= 1.0f);
	if (widen)
	{
		const int newWidth = toInt(width * r);
		x = recentred(x, newWidth, width);
		width = newWidth;
	}
	else if (heighten)
	{
		const int newHeight = toInt(height / r);
		y = recentred(y, newHeight, height);
		height = newHeight;
	}
	// Compared after the scale mode is applied, so repeating a request does not publish a new
	// area.
	if (x == BoundsX && y == BoundsY && width == BoundsWidth && height == BoundsHeight)
		return;
	BoundsX = x;
	BoundsY = y;
	BoundsWidth = width;
	BoundsHeight = height;
	const float scaleX = width / ax;
	const float scaleY = height / ay;
	PixelScale = scaleX > scaleY ? scaleX : scaleY;
	publishViewport();
}

void root::publishViewport()
{
	player* p = Player.get_ptr();
	as_object* global = p ? p->get_global() : nullptr;
	if (!global)
		return;
	const float sx = BoundsWidth / alongX();
	const float sy = BoundsHeight / alongY();
	const float bx = static_cast<float>(BoundsX);
	const float by = static_cast<float>(BoundsY);
	const float right = static_cast<float>(ViewportX + ViewportWidth);
	const float bottom = static_cast<float>(ViewportY + ViewportHeight);
	float xMin, yMin, xMax, yMax;
	if (isRotated())
	{
		xMin = (0.0f - by) / sy;
		yMin = (0.0f - bx) / sx;
		xMax = (right - by) / sy;
		yMax = (bottom - bx) / sx;
	}
	else
	{
		// The bounds mapping run backwards. A 400 pixel wide movie with bounds at x -200 and 1200
		// wide has sx = 3; a viewport from 0 to 800 then shows 200 / 3 = 66.7 to 1000 / 3 = 333.3.
		xMin = (0.0f - bx) / sx;
		yMin = (0.0f - by) / sy;
		xMax = (right - bx) / sx;
		yMax = (bottom - by) / sy;
	}
	// Each publication makes a new object, so a script that kept the previous one goes on seeing
	// the old area.
	const smart_ptr<as_object> area(new (swf::MEMHINT_NONE) as_object(p));
	area->set_member("xMin", as_value(static_cast<double>(xMin)));
	area->set_member("yMin", as_value(static_cast<double>(yMin)));
	area->set_member("xMax", as_value(static_cast<double>(xMax)));
	area->set_member("yMax", as_value(static_cast<double>(yMax)));
	global->set_member("Viewport", as_value(area.get_ptr()));
}

void root::get_display_viewport(int* x, int* y, int* width, int* height) const
{
	*x = ViewportX;
	*y = ViewportY;
	*width = ViewportWidth;
	*height = ViewportHeight;
}

void root::get_display_bounds(int* x, int* y, int* width, int* height) const
{
	*x = BoundsX;
	*y = BoundsY;
	*width = BoundsWidth;
	*height = BoundsHeight;
}

void root::logical_to_screen(point& p)
{
	const float sx = BoundsWidth / alongX();
	const float sy = BoundsHeight / alongY();
	const float toViewportX = static_cast<float>(ViewportWidth) / BoundsWidth;
	const float toViewportY = static_cast<float>(ViewportHeight) / BoundsHeight;
	if (isRotated())
	{
		p.m_x = p.m_x * toViewportY - (BoundsY * 20.0f) / sy;
		p.m_y = p.m_y * toViewportX - (BoundsX * 20.0f) / sx;
		return;
	}
	// The point is in twips and the bounds in pixels, hence the 20. For 400 movie pixels, bounds
	// at -200 and 1200 wide and a viewport 800 wide, x = 0 becomes 4000 / 3 = 1333.3 twips, or
	// 66.7 pixels.
	p.m_x = p.m_x * toViewportX - (BoundsX * 20.0f) / sx;
	p.m_y = p.m_y * toViewportY - (BoundsY * 20.0f) / sy;
}

void root::screen_to_logical(point& p)
{
	const float sx = BoundsWidth / alongX();
	const float sy = BoundsHeight / alongY();
	if (isRotated())
	{
		p.m_x = (p.m_x - BoundsY) / sy;
		p.m_y = (p.m_y - BoundsX) / sx;
		return;
	}
	// The result is in movie pixels, not twips, so this does not undo logical_to_screen. With
	// bounds at -200 and a scale of 3, screen x 400 gives 600 / 3 = 200.
	p.m_x = (p.m_x - BoundsX) / sx;
	p.m_y = (p.m_y - BoundsY) / sy;
}

// Input.

void root::notify_mouse_state(int x, int y, int buttons)
{
	MouseX = x;
	MouseY = y;
	MouseButtons = buttons;
}

void root::get_mouse_state(int* x, int* y, int* buttons)
{
	// All or nothing: one null pointer leaves the other two outputs unwritten.
	if (!x || !y || !buttons)
	{
		log_error("root::get_mouse_state(): a null pointer given (x, y, buttons)\n");
		return;
	}
	*x = MouseX;
	*y = MouseY;
	*buttons = MouseButtons;
}

void root::set_cursor(float x, float y, int controller)
{
	CursorX = x;
	CursorY = y;
	ActiveController = controller;
}

void root::start_drag(character* ch, bool lockCenter, bool bounded, const rect& bounds)
{
	if (!ch)
	{
		log_error("root::start_drag(): no character given\n");
		return;
	}
	// Starts from a fresh state, so nothing of an earlier drag carries over.
	Drag = drag_state();
	Drag.m_character = ch;
	Drag.m_lock_center = lockCenter;
	Drag.m_bound = bounded;
	Drag.m_bound_x0 = bounds.m_x_min;
	Drag.m_bound_y0 = bounds.m_y_min;
	Drag.m_bound_x1 = bounds.m_x_max;
	Drag.m_bound_y1 = bounds.m_y_max;
	for (character* c = ch; c; c = c->get_parent())
		c->set_need_advance(true);
}

void root::stop_drag()
{
	// The lock and bound settings stay as they were until the next start_drag resets them.
	Drag.m_character = nullptr;
}

void root::set_flash_vars(const qs_string& vars)
{
	character* movie = Movie.get_ptr();
	if (!movie)
		return;
	const char* at = vars.c_str();
	while (*at)
	{
		// "a=1,b=2" sets a to "1", then b to "2". A value may contain '=' but no comma, and a rest
		// without '=' ends the parse with the earlier pairs kept.
		const char* equals = std::strchr(at, '=');
		if (!equals)
			return;
		const char* value = equals + 1;
		const char* comma = std::strchr(value, ',');
		const char* valueEnd = comma ? comma : value + std::strlen(value);
		qs_stringi name;
		name.resize(static_cast<int>(equals - at));
		std::memcpy(name.get_buffer(), at, static_cast<std::size_t>(equals - at));
		// The characters were written straight into the buffer, so a hash cached earlier must be
		// dropped before the name serves as a key.
		name.invalidate_hashi();
		qs_string text;
		text.resize(static_cast<int>(valueEnd - value));
		std::memcpy(text.get_buffer(), value, static_cast<std::size_t>(valueEnd - value));
		movie->set_member(name, as_value(text.c_str()));
		if (!comma)
			return;
		at = comma + 1;
	}
}

// The root movie's operations.

bool root::has_looped()
{
	return Movie && Movie->has_looped();
}

bool root::goto_labeled_frame(const qs_stringi& label)
{
	int frame = 0;
	// The lookup comes last, so it runs only when there is a movie to move, and an unknown label
	// leaves the movie where it is.
	if (!Definition || !Movie || !Definition->get_labeled_frame(label, &frame))
		return false;
	Movie->goto_frame(frame);
	return true;
}

void root::set_play_state(character::play_state state)
{
	if (Movie)
		Movie->set_play_state(state);
}

character::play_state root::get_play_state()
{
	return Movie ? Movie->get_play_state() : character::STOP;
}

void root::set_variable(const char* path, const char* value)
{
	if (Movie)
		Movie->set_variable(path, value);
}

void root::set_variable(const char* path, const wchar_t* value)
{
	if (Movie)
		Movie->set_variable(path, value);
}

const char* root::get_variable(const char* path)
{
	// Without a movie this is an empty string, whereas call_method_args answers null, so its
	// callers must be ready for that.
	return Movie ? Movie->get_variable(path) : "";
}

const char* root::call_method(const char* name, const char* format, ...)
{
	va_list args;
	va_start(args, format);
	// Kept in a local so that va_end can run in the function that called va_start, before the
	// return.
	const char* result = call_method_args(name, format, args);
	va_end(args);
	return result;
}

const char* root::call_method_args(const char* name, const char* format, va_list args)
{
	if (!Movie)
	{
		log_error("root::call_method(): the root has no movie (m_movie != NULL)\n");
		return nullptr;
	}
	return Movie->call_method_args(name, format, args);
}

qs_string root::call_method(const char* name, as_value* args, int nargs)
{
	if (!Movie)
	{
		log_error("root::call_method(): the root has no movie (m_movie != NULL)\n");
		return qs_string();
	}
	return Movie->call_method(name, args, nargs);
}

void root::set_visible(bool visible)
{
	if (Movie)
		Movie->set_visible(visible);
}

bool root::get_visible()
{
	return Movie && Movie->get_visible();
}

void root::attach_display_callback(const char* path, display_callback callback, void* user)
{
	// Without a movie the callback is dropped silently, so it has to be attached after
	// set_root_movie.
	if (Movie)
		Movie->attach_display_callback(path, callback, user);
}

int root::get_movie_version()
{
	return Definition ? Definition->get_version() : 0;
}

int root::get_movie_width()
{
	return Definition ? Definition->get_width_pixels() : 0;
}

int root::get_movie_height()
{
	return Definition ? Definition->get_height_pixels() : 0;
}

float root::get_movie_fps()
{
	// Frames are timed by FramePeriod, not by this value; set_frame_rate changes both together. A
	// caller that divides by the rate must expect 0.
	return Definition ? Definition->get_frame_rate() : 0.0f;
}

} // namespace vecta
