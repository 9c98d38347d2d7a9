// The MovieClip methods of the timeline, depths and clips, hit tests and coordinates, dragging and
// loading, the table that holds them and the MovieClip constructor.
#include "vecta/sprite_methods.h"

#include <cmath>

#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/as_value.h"
#include "vecta/builtin_methods.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/native_call_support.h"
#include "vecta/matrix.h"
#include "vecta/player.h"
#include "vecta/point.h"
#include "vecta/rect.h"
#include "vecta/root.h"
#include "vecta/sprite_definition.h"
#include "vecta/sprite_instance.h"

namespace vecta
{

namespace
{
constexpr int kDepthOffset = 16384;

void answer(const fn_call& fn, const as_value& value)
{
	if (fn.result)
		*fn.result = value;
}

as_value nullObject()
{
	return as_value(static_cast<as_object*>(nullptr));
}

// The stored depth of a script depth; false (logged) when it leaves what a depth can hold.
bool storedDepth(const as_value& scriptDepth, const char* method, int* depth)
{
	const std::int64_t stored = static_cast<std::int64_t>(to_int(scriptDepth.to_number())) + kDepthOffset;
	if (stored < 0 || stored > 0xFFFF)
	{
		log_error("error: %s: depth %lld is outside the script depths %d to %d\n", method,
			static_cast<long long>(stored - kDepthOffset), -kDepthOffset, 0xFFFF - kDepthOffset);
		return false;
	}
	*depth = static_cast<int>(stored);
	return true;
}

sprite_instance* asSprite(as_object* object)
{
	return objectAs<sprite_instance>(object, AS_SPRITE);
}

void gotoFrame(const fn_call& fn, bool play)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	if (fn.nargs < 1)
	{
		log_error(play ? "error: sprite_goto_and_play needs one arg\n" : "error: sprite_goto_and_stop needs one arg\n");
		return;
	}
	const as_value& frame = fn.arg(0);
	if (!frame.is_string() && !(frame.is_number() && !std::isnan(frame.to_number())))
		return;
	const smart_ptr<sprite_instance> hold(clip);
	qs_string buffer;
	const qs_string text(frame.to_string(buffer));
	const bool moved = clip->goto_frame(text);
	if (!play)
		clip->set_play_state(character::STOP);
	else if (moved)
		clip->set_play_state(character::PLAY);
}

void swapWith(sprite_instance* clip, character* other)
{
	sprite_instance* otherClip = asSprite(other);
	if (!otherClip)
	{
		log_error("It is impossible to swap NULL character\n");
		return;
	}
	character* parent = clip->get_parent();
	if (!parent || parent != otherClip->get_parent() || !parent->is(AS_SPRITE))
	{
		log_error("MovieClips should have the same parent\n");
		return;
	}
	const std::uint16_t depth = clip->get_depth();
	clip->set_depth(otherClip->get_depth());
	otherClip->set_depth(depth);
	static_cast<sprite_instance*>(parent)->get_display_list().swap_characters(clip, otherClip);
}

// The point through m: x and y in pixels, as numbers (NaN when missing).
void movePoint(const fn_call& fn, bool toGlobal)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip || fn.nargs != 1)
		return;
	matrix m = clip->get_world_matrix();
	if (!toGlobal)
	{
		matrix inverse;
		inverse.set_inverse(m);
		m = inverse;
	}
	transform_point(fn.arg(0).to_object(), m);
}
} // namespace

sprite_instance* get_target_clip(const fn_call& fn)
{
	if (sprite_instance* clip = asSprite(fn.this_ptr))
		return clip;
	return fn.env ? asSprite(fn.env->get_target()) : nullptr;
}

// Timeline.

void sprite_play(const fn_call& fn)
{
	if (sprite_instance* clip = get_target_clip(fn))
		clip->set_play_state(character::PLAY);
}

void sprite_stop(const fn_call& fn)
{
	if (sprite_instance* clip = get_target_clip(fn))
		clip->set_play_state(character::STOP);
}

void sprite_goto_and_stop(const fn_call& fn)
{
	gotoFrame(fn, false);
}

void sprite_goto_and_play(const fn_call& fn)
{
	gotoFrame(fn, true);
}

void sprite_next_frame(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	const smart_ptr<sprite_instance> hold(clip);
	if (clip->get_current_frame() < clip->get_frame_count())
		clip->goto_frame(clip->get_current_frame() + 1);
	clip->set_play_state(character::STOP);
}

void sprite_prev_frame(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	const smart_ptr<sprite_instance> hold(clip);
	if (clip->get_current_frame() > 0)
		clip->goto_frame(clip->get_current_frame() - 1);
	clip->set_play_state(character::STOP);
}

void sprite_get_bytes_loaded(const fn_call& fn)
{
	if (sprite_instance* clip = get_target_clip(fn))
		answer(fn, as_value(clip->get_loaded_bytes()));
}

void sprite_get_bytes_total(const fn_call& fn)
{
	if (sprite_instance* clip = get_target_clip(fn))
		answer(fn, as_value(clip->get_file_bytes()));
}

void sprite_set_fps(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (clip && fn.nargs == 1)
		clip->set_fps(static_cast<float>(fn.arg(0).to_number()));
}

void sprite_add_script(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (clip && fn.nargs == 2)
		clip->add_script(to_int(fn.arg(0).to_number()), fn.arg(1).to_function());
}

// Depths and clips.

void sprite_swap_depths(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	if (fn.nargs != 1)
	{
		log_error("swapDepths needs one arg\n");
		return;
	}
	const smart_ptr<sprite_instance> hold(clip);
	const as_value& target = fn.arg(0);
	if (target.is_number())
	{
		int depth = 0;
		if (std::isnan(target.to_number()))
		{
			log_error("swapDepths has received invalid arg\n");
			return;
		}
		if (!storedDepth(target, "swapDepths", &depth) || depth == clip->get_depth())
			return;
		character* parent = clip->get_parent();
		if (!parent || !parent->is(AS_SPRITE))
		{
			log_error("can't do _root.swapDepths\n");
			return;
		}
		display_list& list = static_cast<sprite_instance*>(parent)->get_display_list();
		character* other = list.get_character_at_depth(depth);
		if (!other)
		{
			list.change_character_depth(clip, depth);
			return;
		}
		swapWith(clip, other);
		return;
	}
	if (target.is_object())
	{
		as_object* other = target.to_object();
		if (!other)
		{
			log_error("It is impossible to swap NULL character\n");
			return;
		}
		swapWith(clip, objectAs<character>(other, AS_CHARACTER));
		return;
	}
	log_error("swapDepths has received invalid arg\n");
}

void sprite_get_depth(const fn_call& fn)
{
	if (sprite_instance* clip = get_target_clip(fn))
		answer(fn, as_value(clip->get_depth() - kDepthOffset));
}

void sprite_getnexthighestdepth(const fn_call& fn)
{
	if (sprite_instance* clip = get_target_clip(fn))
		answer(fn, as_value(clip->get_highest_depth() - kDepthOffset));
}

void sprite_instance_at_depth(const fn_call& fn)
{
	answer(fn, nullObject());
	sprite_instance* clip = get_target_clip(fn);
	int depth = 0;
	if (!clip || fn.nargs < 1 || !storedDepth(fn.arg(0), "getInstanceAtDepth", &depth))
		return;
	if (character* child = clip->get_display_list().get_character_at_depth(depth))
		answer(fn, as_value(child));
}

void sprite_duplicate_movieclip(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	if (fn.nargs < 2)
	{
		log_error("duplicateMovieClip needs 2 or 3 args\n");
		return;
	}
	int depth = 0;
	answer(fn, nullObject());
	if (!storedDepth(fn.arg(1), "duplicateMovieClip", &depth))
		return;
	const smart_ptr<sprite_instance> hold(clip);
	character* clone = clip->clone_display_object(fn.arg(0).to_qs_string(), depth);
	if (!clone)
		return;
	if (fn.nargs == 3)
		if (as_object* init = fn.arg(2).to_object())
			init->copy_to(clone);
	answer(fn, as_value(clone));
}

void sprite_create_empty_movieclip(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	if (fn.nargs != 2)
	{
		log_error("createEmptyMovieClip needs 2 args\n");
		return;
	}
	int depth = 0;
	answer(fn, nullObject());
	if (!storedDepth(fn.arg(1), "createEmptyMovieClip", &depth))
		return;
	if (character* made = clip->add_empty_movieclip(fn.arg(0).to_qs_string().c_str(), depth))
		answer(fn, as_value(made));
}

void sprite_remove_movieclip(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	const smart_ptr<sprite_instance> hold(clip);
	character* parent = clip->get_parent();
	if (parent && parent->is(AS_SPRITE))
		parent->remove_display_object(clip);
}

void sprite_attach_movie(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	if (fn.nargs < 3)
	{
		log_error("attachMovie needs 3 or 4 args\n");
		return;
	}
	int depth = 0;
	answer(fn, nullObject());
	if (!storedDepth(fn.arg(2), "attachMovie", &depth))
		return;
	const smart_ptr<sprite_instance> hold(clip);
	character* made = clip->attach_movie(fn.arg(0).to_qs_string(), fn.arg(1).to_qs_string(), depth);
	if (!made)
		return;
	if (fn.nargs > 3)
		if (as_object* init = fn.arg(3).to_object())
			init->copy_to(made);
	answer(fn, as_value(made));
}

void sprite_create_text_field(const fn_call& fn)
{
	answer(fn, nullObject());
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	if (fn.nargs != 6)
	{
		log_error("createTextField: the number of arguments must be 6\n");
		return;
	}
	int depth = 0;
	if (!storedDepth(fn.arg(1), "createTextField", &depth))
		return;
	character* field = clip->create_text_field(fn.arg(0).to_qs_string().c_str(), depth, to_int(fn.arg(2).to_number()),
		to_int(fn.arg(3).to_number()), to_int(fn.arg(4).to_number()), to_int(fn.arg(5).to_number()));
	if (field)
		answer(fn, as_value(field));
}

// Hit tests, bounds, coordinates.

void sprite_hit_test(const fn_call& fn)
{
	answer(fn, as_value(false));
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	if (fn.nargs == 0)
	{
		log_error("hitTest() wrong parameters\n");
		return;
	}
	if (fn.nargs == 1)
	{
		as_object* found = fn.env ? fn.env->find_target(fn.arg(0)) : nullptr;
		if (!found || !found->is(AS_CHARACTER))
		{
			log_error("hitTest: can't find target\n");
			return;
		}
		answer(fn, as_value(clip->hit_test(static_cast<character*>(found))));
		return;
	}
	auto coordinate = [](const as_value& v) {
		return v.is_number() && !std::isnan(v.to_number()) ? v.to_number() : 0.0;
	};
	const float x = static_cast<float>(coordinate(fn.arg(0)) * 20.0);
	const float y = static_cast<float>(coordinate(fn.arg(1)) * 20.0);
	const bool shape = fn.nargs == 3 && fn.arg(2).to_bool();
	answer(fn, as_value(clip->hit_test(x, y, shape)));
}

void sprite_get_bounds(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	if (!clip)
		return;
	// A target space that is no display object measures in the clip's own space, as no argument does.
	character* space = clip;
	if (fn.nargs == 1)
		if (as_object* given = fn.arg(0).to_object())
			if (given->is(AS_CHARACTER))
				space = static_cast<character*>(given);
	rect r;
	clip->get_bound(&r);
	if (space == clip)
	{
		matrix inverse;
		inverse.set_inverse(clip->get_world_matrix());
		inverse.transform(&r);
	}
	else
	{
		if (character* parent = clip->get_parent())
			parent->get_world_matrix().transform(&r);
		matrix inverse;
		inverse.set_inverse(space->get_world_matrix());
		inverse.transform(&r);
	}
	const smart_ptr<as_object> bounds(new (swf::MEMHINT_NONE) as_object(clip->get_player()));
	bounds->set_member("xMin", as_value(r.m_x_min / 20.0));
	bounds->set_member("yMin", as_value(r.m_y_min / 20.0));
	bounds->set_member("xMax", as_value(r.m_x_max / 20.0));
	bounds->set_member("yMax", as_value(r.m_y_max / 20.0));
	answer(fn, as_value(bounds.get_ptr()));
}

void sprite_local_global(const fn_call& fn)
{
	movePoint(fn, true);
}

void sprite_global_local(const fn_call& fn)
{
	movePoint(fn, false);
}

void transform_point(as_object* pointObject, const matrix& m)
{
	if (!pointObject)
		return;
	const smart_ptr<as_object> hold(pointObject);
	as_value x, y;
	pointObject->get_member(qs_stringi("x"), &x);
	pointObject->get_member(qs_stringi("y"), &y);
	const float px = static_cast<float>(x.to_number() * 20.0);
	const float py = static_cast<float>(y.to_number() * 20.0);
	const float tx = m.m_[0][0] * px + m.m_[0][1] * py + m.m_[0][2];
	const float ty = m.m_[1][0] * px + m.m_[1][1] * py + m.m_[1][2];
	pointObject->set_member(qs_stringi("x"), as_value(tx / 20.0));
	pointObject->set_member(qs_stringi("y"), as_value(ty / 20.0));
}

// Dragging and loading.

void sprite_start_drag(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	player* owner = playerOf(fn);
	root* r = owner ? owner->get_root() : nullptr;
	if (!clip || !r)
		return;
	const bool lockCenter = fn.nargs >= 1 && fn.arg(0).to_bool();
	const bool bounded = fn.nargs >= 2;
	rect bounds;
	if (bounded)
	{
		bounds.m_x_min = static_cast<float>(fn.arg(1).to_number());
		bounds.m_y_min = fn.nargs >= 3 ? static_cast<float>(fn.arg(2).to_number()) : -199980.0f;
		bounds.m_x_max = fn.nargs >= 4 ? static_cast<float>(fn.arg(3).to_number()) : 199980.0f;
		bounds.m_y_max = fn.nargs >= 5 ? static_cast<float>(fn.arg(4).to_number()) : 199980.0f;
	}
	r->start_drag(clip, lockCenter, bounded, bounds);
}

void sprite_stop_drag(const fn_call& fn)
{
	sprite_instance* clip = get_target_clip(fn);
	root* r = clip ? clip->get_root() : nullptr;
	if (r && r->get_drag_state().m_character.get_ptr() == clip)
		r->stop_drag();
}

void sprite_loadmovie(const fn_call& fn)
{
	if (fn.nargs < 1 || !fn.env)
		return;
	fn.env->load_file(fn.arg(0).to_qs_string().c_str(), as_value(fn.this_ptr));
}

void sprite_unloadmovie(const fn_call& fn)
{
	if (fn.env)
		fn.env->load_file("", as_value(fn.this_ptr));
}

// The constructor and the table.

void as_global_movieclip_ctor(const fn_call& fn)
{
	player* owner = playerOf(fn);
	root* r = owner ? owner->get_root() : nullptr;
	if (!owner || !r)
		return;
	const smart_ptr<sprite_definition> def(new (swf::MEMHINT_NONE) sprite_definition(owner, nullptr));
	const smart_ptr<sprite_instance> clip(owner->create_sprite_instance(def.get_ptr(), r, r->get_root_movie(), 0));
	answer(fn, as_value(clip.get_ptr()));
}

void sprite_methods_init()
{
	struct SMethod
	{
		const char* name;
		void (*method)(const fn_call&);
	};
	static const SMethod kMethods[] = {{"play", sprite_play}, {"stop", sprite_stop},
		{"gotoAndStop", sprite_goto_and_stop}, {"gotoAndPlay", sprite_goto_and_play}, {"nextFrame", sprite_next_frame},
		{"prevFrame", sprite_prev_frame}, {"getBytesLoaded", sprite_get_bytes_loaded},
		{"getBytesTotal", sprite_get_bytes_total}, {"swapDepths", sprite_swap_depths},
		{"duplicateMovieClip", sprite_duplicate_movieclip}, {"getDepth", sprite_get_depth},
		{"createEmptyMovieClip", sprite_create_empty_movieclip}, {"removeMovieClip", sprite_remove_movieclip},
		{"hitTest", sprite_hit_test}, {"getBounds", sprite_get_bounds}, {"localToGlobal", sprite_local_global},
		{"globalToLocal", sprite_global_local}, {"startDrag", sprite_start_drag}, {"stopDrag", sprite_stop_drag},
		{"loadMovie", sprite_loadmovie}, {"unloadMovie", sprite_unloadmovie},
		{"getNextHighestDepth", sprite_getnexthighestdepth}, {"getInstanceAtDepth", sprite_instance_at_depth},
		{"createTextField", sprite_create_text_field}, {"attachMovie", sprite_attach_movie},
		{"beginFill", sprite_begin_fill}, {"endFill", sprite_end_fill}, {"lineTo", sprite_line_to},
		{"moveTo", sprite_move_to}, {"curveTo", sprite_curve_to}, {"clear", sprite_clear},
		{"lineStyle", sprite_line_style}, {"setFPS", sprite_set_fps}, {"addFrameScript", sprite_add_script}};
	for (const SMethod& entry : kMethods)
		add_builtin(METHODS_MOVIECLIP, entry.name, entry.method);
}

} // namespace vecta
