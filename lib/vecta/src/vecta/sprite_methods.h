#ifndef VECTA_SPRITE_METHODS_H
#define VECTA_SPRITE_METHODS_H

//! The ActionScript methods of movie clips (the MovieClip method table) and the MovieClip
//! constructor. Each works on its target clip: the call's this object when it is a clip, else the
//! environment's target when that is one; without a target clip it does nothing (hitTest answers
//! false, getInstanceAtDepth and createTextField null). loadMovie and unloadMovie use the this
//! object whatever it is. Script depths d are stored as d + 16384; a depth whose stored value
//! leaves 0 to 65535 is refused with a log line. Coordinates are pixels, 20 twips each.
//!
//! Bodies: sprite_methods.cpp (timeline, depths, clips, hit tests, coordinates, dragging,
//! loading) and sprite_drawing_methods.cpp (the drawing API).

namespace vecta
{

class as_object;
class matrix;
class sprite_instance;
struct fn_call;

//! The clip a method works on (see above), or null.
sprite_instance* get_target_clip(const fn_call& fn);

// Timeline.
void sprite_play(const fn_call& fn);
void sprite_stop(const fn_call& fn);
//! A string, or a number that is not NaN: numeric text names a 1-based frame, other text a label
//! (any case); anything else does nothing. gotoAndStop stops in every case, gotoAndPlay plays
//! only when the goto succeeded.
void sprite_goto_and_stop(const fn_call& fn);
void sprite_goto_and_play(const fn_call& fn);
//! One frame on or back while there is one; the clip stops.
void sprite_next_frame(const fn_call& fn);
void sprite_prev_frame(const fn_call& fn);
//! The whole movie's byte counts; 0 for a sprite's timeline.
void sprite_get_bytes_loaded(const fn_call& fn);
void sprite_get_bytes_total(const fn_call& fn);
//! setFPS(fps): the root's frame rate.
void sprite_set_fps(const fn_call& fn);
//! addFrameScript(frame, function): 0-based frame.
void sprite_add_script(const fn_call& fn);

// Depths and clips.
//! swapDepths(depth or clip): with nothing at the depth the clip moves there.
void sprite_swap_depths(const fn_call& fn);
void sprite_get_depth(const fn_call& fn);
//! One above the highest child's script depth (0 without children).
void sprite_getnexthighestdepth(const fn_call& fn);
void sprite_instance_at_depth(const fn_call& fn);
//! duplicateMovieClip(name, depth [, init object]): the clone, or null.
void sprite_duplicate_movieclip(const fn_call& fn);
void sprite_create_empty_movieclip(const fn_call& fn);
void sprite_remove_movieclip(const fn_call& fn);
//! attachMovie(export name, new name, depth [, init object]): the new clip, or null.
void sprite_attach_movie(const fn_call& fn);
//! createTextField(name, depth, x, y, width, height): the field, or null.
void sprite_create_text_field(const fn_call& fn);

// Hit tests, bounds, coordinates.
//! hitTest(target) by bounding boxes, or hitTest(x, y [, shape]) in stage pixels.
void sprite_hit_test(const fn_call& fn);
//! getBounds([target space]): {xMin, yMin, xMax, yMax} in pixels.
void sprite_get_bounds(const fn_call& fn);
void sprite_local_global(const fn_call& fn);
void sprite_global_local(const fn_call& fn);
//! The point object's x and y (pixels) through m, stored back; nothing for a non-object.
void transform_point(as_object* point, const matrix& m);

// Dragging and loading.
void sprite_start_drag(const fn_call& fn);
void sprite_stop_drag(const fn_call& fn);
void sprite_loadmovie(const fn_call& fn);
void sprite_unloadmovie(const fn_call& fn);

// Drawing (sprite_drawing_methods.cpp).
void sprite_begin_fill(const fn_call& fn);
void sprite_end_fill(const fn_call& fn);
void sprite_line_to(const fn_call& fn);
void sprite_move_to(const fn_call& fn);
void sprite_curve_to(const fn_call& fn);
void sprite_clear(const fn_call& fn);
void sprite_line_style(const fn_call& fn);

//! new MovieClip(): a clip of an empty one-frame timeline, with the root movie as parent and in no
//! display list.
void as_global_movieclip_ctor(const fn_call& fn);

//! Enters the 34 methods in the MovieClip table, in the table's order.
void sprite_methods_init();

} // namespace vecta

#endif
