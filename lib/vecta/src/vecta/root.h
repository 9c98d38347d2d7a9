#ifndef VECTA_ROOT_H
#define VECTA_ROOT_H

//! A loaded movie as the embedder sees it: the movie's definition and its top-level clip (the
//! root movie). It turns elapsed time into frames at the movie's frame rate, runs the player's
//! garbage pass every 2 seconds of movie time, draws the movie into a viewport through the
//! render handler, converts between screen pixels and movie coordinates, and keeps the movie's
//! input state (mouse, drag, focus, key and frame listeners) and the text fields whose drawing
//! waits for the end of the frame. Made by the definition (create_root); reference counted.
//! Main thread only.

#include <cstdarg>

#include "vecta/array.h"
#include "vecta/character.h"
#include "vecta/drag_state.h"
#include "vecta/listener.h"
#include "vecta/point.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/ref_counted.h"
#include "vecta/rgba.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_value;
class movie_def_impl;
class player;

//! How the movie's frame fills the display rectangle.
enum scale_mode
{
	SCALE_STRETCH = 0, //!< the rectangle as it is
	SCALE_CROP = 1,    //!< keeps the movie's proportions and fills, cropping the longer side
	SCALE_FIT = 2      //!< keeps the proportions and fits inside
};

class root : public ref_counted
{
public:
	//! How many frames one advance with catch-up runs at most; the rest of a long pause is dropped.
	static constexpr int kMaxCatchUpFrames = 10;
	//! Seconds of movie time between garbage passes.
	static constexpr float kCollectionPeriod = 2.0f;

	//! The viewport and display bounds of the movie's pixel size, the frame period of its rate;
	//! becomes the player's current root. A null definition is refused (logged): the root then
	//! has no movie and does nothing.
	root(player* p, movie_def_impl* def);
	~root() override;

	// Embedder operations (virtual, as the embedding code sees them).
	//! The last state given to notify_mouse_state; null pointers are refused (logged).
	virtual void get_mouse_state(int* x, int* y, int* buttons);
	//! Screen pixels per movie pixel: the larger axis scale of the display bounds.
	virtual float get_pixel_scale() const { return PixelScale; }
	virtual bool has_looped();
	//! The root movie goes to the labelled frame; false when the label is unknown.
	virtual bool goto_labeled_frame(const qs_stringi& label);
	virtual void set_play_state(character::play_state state);
	virtual character::play_state get_play_state();
	//! The root movie's variables by path.
	virtual void set_variable(const char* path, const char* value);
	virtual void set_variable(const char* path, const wchar_t* value);
	virtual const char* get_variable(const char* path);
	//! A method of the root movie by name: with a format and arguments, or an array of values.
	virtual const char* call_method(const char* name, const char* format, ...);
	virtual const char* call_method_args(const char* name, const char* format, va_list args);
	virtual qs_string call_method(const char* name, as_value* args, int nargs);
	//! An invisible root is not drawn at all.
	virtual void set_visible(bool visible);
	virtual bool get_visible();
	virtual void* get_userdata() { return UserData; }
	virtual void set_userdata(void* data) { UserData = data; }
	//! The callback runs when the clip at path draws.
	virtual void attach_display_callback(const char* path, display_callback callback, void* user);
	virtual int get_movie_version();
	//! The movie's frame size in pixels, rounded up (0 without a definition).
	virtual int get_movie_width();
	virtual int get_movie_height();
	virtual float get_movie_fps();

	// Structure.
	//! Null is refused (logged).
	void set_root_movie(character* movie);
	character* get_root_movie() const { return Movie.get_ptr(); }
	movie_def_impl* get_movie_definition() const { return Definition.get_ptr(); }
	//! Keeps a root made when a movie was loaded over this root's movie, which nothing else holds.
	void set_replacement(root* r) { Replacement = r; }

	// Time and drawing (the facade calls these every frame).
	//! Frame listeners first; then, when a frame is due, frames (one, or with catch-up every due
	//! one up to kMaxCatchUpFrames) and, every 2 seconds, a garbage pass.
	void advance(float deltaSeconds, bool catchUp);
	//! A garbage pass now, as the periodic one; the next periodic pass comes a whole period later.
	void collect_garbage();
	//! A frame first when none has run; then the root movie and the waiting text fields, between
	//! the render handler's begin_display and end_display.
	void display();
	void begin_display();
	//! Draws the text fields that waited, and forgets them.
	void flush_buffered_text();
	//! Taken for 1 to 120 frames a second (the definition's rate too); other values are ignored.
	void set_frame_rate(float fps);
	float get_frame_period() const { return FramePeriod; }
	//! Seconds gathered towards the next frame (an embedder that pauses the movie clock reads and
	//! sets it).
	float get_time_remainder() const { return TimeRemainder; }
	void set_time_remainder(float seconds) { TimeRemainder = seconds; }
	bool is_first_frame_done() const { return FirstFrameDone; }

	// Screen placement.
	//! A new viewport also resets the display bounds to it (stretched).
	void set_display_viewport(int x, int y, int width, int height);
	//! Where the movie's frame lands on the screen after the scale mode; publishes the visible
	//! area as the global "Viewport" when it changes.
	void set_display_bounds(int x, int y, int width, int height, scale_mode mode);
	void get_display_viewport(int* x, int* y, int* width, int* height) const;
	void get_display_bounds(int* x, int* y, int* width, int* height) const;
	//! Movie twips to the movie coordinate the viewport's edge shows (what begin_display gets).
	void logical_to_screen(point& p);
	//! Screen pixels to movie pixels.
	void screen_to_logical(point& p);
	void set_background_color(const rgba& color) { Background = color; }
	const rgba& get_background_color() const { return Background; }
	//! The background's alpha / 255.
	float get_background_alpha() const { return Background.m_a / 255.0f; }

	// Input.
	void notify_mouse_state(int x, int y, int buttons);
	//! The last cursor position (screen pixels) and the controller that moved it (the facade's).
	void set_cursor(float x, float y, int controller);
	float get_cursor_x() const { return CursorX; }
	float get_cursor_y() const { return CursorY; }
	int get_active_controller() const { return ActiveController; }
	//! ch follows the mouse from the next frame; ch and its ancestors are advanced meanwhile.
	void start_drag(character* ch, bool lockCenter, bool bounded, const rect& bounds);
	void stop_drag();
	const drag_state& get_drag_state() const { return Drag; }
	void set_drag_state(const drag_state& state) { Drag = state; }
	//! The character with the input focus (a text field); no focus events are sent here.
	void set_active_entity(character* ch) { ActiveEntity = ch; }
	character* get_active_entity() const { return ActiveEntity.get_ptr(); }
	listener& get_key_listeners() { return KeyListeners; }
	listener& get_frame_listeners() { return FrameListeners; }

	//! name=value pairs separated by commas become string members of the root movie.
	void set_flash_vars(const qs_string& vars);

	// Deferred text.
	void set_text_buffering(bool on) { TextBuffering = on; }
	bool get_text_buffering() const { return TextBuffering; }
	bool is_drawing_buffered_text() const { return DrawingBufferedText; }
	//! A text field that draws at the end of the frame.
	void append_buffered_text(character* field);

private:
	bool isRotated() const;
	// The movie frame's width and height in pixels along the screen's x and y axes.
	float alongX() const;
	float alongY() const;
	void publishViewport();

	smart_ptr<movie_def_impl> Definition;
	smart_ptr<character> Movie;
	int ViewportX = 0;
	int ViewportY = 0;
	int ViewportWidth = 1;
	int ViewportHeight = 1;
	int BoundsX = 0;
	int BoundsY = 0;
	int BoundsWidth = 0;
	int BoundsHeight = 0;
	float PixelScale = 1.0f;
	rgba Background = rgba(0, 0, 0, 255);
	int MouseX = 0;
	int MouseY = 0;
	int MouseButtons = 0;
	float CursorX = 0.0f;
	float CursorY = 0.0f;
	int ActiveController = 0;
	void* UserData = nullptr;
	drag_state Drag;
	bool FirstFrameDone = false;
	bool TextBuffering = false;
	bool DrawingBufferedText = false;
	smart_ptr<character> ActiveEntity;
	float TimeRemainder = 1.0f;
	float FramePeriod = 1.0f / 30.0f;
	float CollectionCountdown = 0.0f;
	array<smart_ptr<character>> BufferedText;
	listener KeyListeners;
	listener FrameListeners;
	weak_ptr<player> Player;
	smart_ptr<root> Replacement;
};

} // namespace vecta

#endif
