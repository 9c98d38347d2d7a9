// The clip as ActionScript sees it: members, member notifications, events, enumeration, the
// host's calls and variables, and the forwarders to the root.
#include "vecta/sprite_instance.h"

#include <cstring>

#include "vecta/as_class_ids.h"
#include "vecta/as_color_transform.h"
#include "vecta/as_environment.h"
#include "vecta/as_matrix.h"
#include "vecta/builtin_methods.h"
#include "vecta/call_method.h"
#include "vecta/drag_state.h"
#include "vecta/event_id.h"
#include "vecta/log.h"
#include "vecta/root.h"
#include "vecta/standard_members.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

namespace
{
const array<with_stack_entry>& noWith()
{
	static const array<with_stack_entry> s_none;
	return s_none;
}

// The names whose assignment makes a clip take mouse events (compared ignoring case).
const char* const kMouseHandlerNames[] = {"onKeyPress", "onRelease", "onDragOver", "onDragOut", "onPress",
	"onReleaseOutside", "onRollout", "onRollover"};

bool isMouseHandlerName(const char* name)
{
	if (std::strncmp(name, "on", 2) != 0)
		return false;
	for (const char* handler : kMouseHandlerNames)
		if (qs_string::stricmp(name, handler) == 0)
			return true;
	return false;
}
} // namespace

bool sprite_instance::get_member(const qs_stringi& name, as_value* value)
{
	if (character* child = DisplayList.get_character_by_name_i(name))
	{
		value->set_as_object(child);
		return true;
	}
	if (character::get_member(name, value))
		return true;
	if (get_builtin(METHODS_MOVIECLIP, name, value))
		return true;
	switch (get_standard_member(name))
	{
	case M_CURRENTFRAME:
		value->set_double(CurrentFrame + 1);
		return true;
	case M_TOTALFRAMES:
	{
		const int count = get_frame_count();
		count < 0 ? value->set_undefined() : value->set_double(count);
		return true;
	}
	case M_FRAMESLOADED:
	{
		const int loaded = get_loading_frame();
		loaded < 0 ? value->set_undefined() : value->set_double(loaded);
		return true;
	}
	case M_ENABLED:
		value->set_bool(Enabled);
		return true;
	case M_TRANSFORM:
	{
		as_transform* transform = get_transform();
		transform->init();
		value->set_as_object(transform);
		return true;
	}
	default:
		return false;
	}
}

as_transform* sprite_instance::get_transform()
{
	if (!TransformObject)
		TransformObject = new (swf::MEMHINT_NONE) as_transform(get_player(), this);
	return TransformObject.get_ptr();
}

void sprite_instance::takeTransform(as_object* given)
{
	if (!given || !given->is(AS_TRANSFORM))
		return;
	as_transform* own = get_transform();
	if (given != own)
		given->copy_to(own);
	own->set_target(this);
	as_value member;
	as_object* m = given->get_member("matrix", &member) ? member.to_object() : nullptr;
	if (m && m->is(AS_MATRIX))
		write_custom_matrix(static_cast<as_matrix*>(m)->m_matrix);
	as_object* ct = given->get_member("colorTransform", &member) ? member.to_object() : nullptr;
	if (ct && ct->is(AS_COLOR_TRANSFORM))
		write_custom_cxform(static_cast<as_color_transform*>(ct)->m_cxform);
}

bool sprite_instance::set_member(const qs_stringi& name, const as_value& value)
{
	switch (get_standard_member(name))
	{
	case M_ENABLED:
		Enabled = value.to_bool();
		return true;
	case M_TRANSFORM:
		takeTransform(value.to_object());
		return true;
	default:
		return character::set_member(name, value);
	}
}

void sprite_instance::notify_set_member(const qs_stringi& name, const as_value& value)
{
	(void)value;
	if (std::strcmp(name.c_str(), "onEnterFrame") == 0)
	{
		EnterFrame = true;
		raiseNeedAdvance();
		return;
	}
	if (isMouseHandlerName(name.c_str()))
		set_mouse_handler(true);
}

bool sprite_instance::on_event(const event_id& id)
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	const qs_stringi& name = id.get_function_name();
	if (name.length() == 0)
		return false;
	// Members and the prototype chain only: children and MovieClip methods are no handlers.
	as_value method;
	if (!as_object::get_member(name, &method))
		return false;
	as_environment* env = get_environment();
	const int stackSize = env->get_stack_size();
	const int count = id.get_arg_count();
	for (int i = count - 1; i >= 0; --i)
		env->push((*id.m_args)[i]);
	vecta::call_method(method, env, as_value(this), count, env->get_top_index(), name.c_str());
	env->set_stack_size(stackSize);
	return true;
}

void sprite_instance::enumerate(as_environment* env)
{
	if (!env)
		return;
	character::enumerate(env);
	for (int i = 0; i < DisplayList.size(); ++i)
	{
		const qs_string& childName = DisplayList.get_character(i)->get_name();
		if (childName.length() > 0)
			env->push(as_value(childName));
	}
}

// Script calls by name.

qs_string sprite_instance::call_method(const char* name, as_value* args, int nargs)
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	return vecta::call_method(get_environment(), this, name, args, nargs);
}

const char* sprite_instance::call_method_args(const char* name, const char* format, va_list args)
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	return vecta::call_method_parsed(get_environment(), this, name, format, args);
}

// The root-only host entry points.

bool sprite_instance::refusedOffRoot(const char* operation) const
{
	if (!get_parent())
		return false;
	log_error("error: %s() is for the root movie; called on a clip inside another\n", operation);
	return true;
}

const char* sprite_instance::get_variable(const char* path)
{
	static as_value s_value;
	s_value.set_undefined();
	if (!path || refusedOffRoot("get_variable"))
		return "";
	s_value = get_environment()->get_variable(qs_string(path), noWith());
	return s_value.is_string() ? s_value.to_string() : "";
}

// The host's store of a text (narrow or wide) into the root movie's variable at path.
template <class Text>
void sprite_instance::storeVariable(const char* path, const Text* value)
{
	if (refusedOffRoot("set_variable"))
		return;
	if (!path)
	{
		log_error("error: NULL path_to_var passed to set_variable()\n");
		return;
	}
	if (!value)
	{
		log_error("error: NULL passed to set_variable('%s', NULL)\n", path);
		return;
	}
	get_environment()->set_variable(qs_string(path), as_value(value), noWith());
}

void sprite_instance::set_variable(const char* path, const char* value)
{
	storeVariable(path, value);
}

void sprite_instance::set_variable(const char* path, const wchar_t* value)
{
	storeVariable(path, value);
}

void sprite_instance::attach_display_callback(const char* path, display_callback callback, void* user)
{
	if (!path || refusedOffRoot("attach_display_callback"))
		return;
	const as_value target = get_environment()->get_variable(qs_string(path), noWith());
	as_object* object = target.to_object();
	if (object && object->is(AS_CHARACTER))
		static_cast<character*>(object)->set_display_callback(callback, user);
}

void sprite_instance::stop_drag()
{
	if (refusedOffRoot("stop_drag"))
		return;
	if (root* r = get_root())
		r->stop_drag();
}

// The root's state.

void sprite_instance::get_mouse_state(int* x, int* y, int* buttons)
{
	if (root* r = get_root())
	{
		r->get_mouse_state(x, y, buttons);
		return;
	}
	*x = *y = *buttons = 0;
}

void sprite_instance::get_drag_state(drag_state* state)
{
	root* r = get_root();
	*state = r ? r->get_drag_state() : drag_state();
}

void sprite_instance::set_drag_state(const drag_state& state)
{
	root* r = get_root();
	if (!r)
		return;
	r->set_drag_state(state);
	for (character* c = state.m_character.get_ptr(); c; c = c->get_parent())
		c->set_need_advance(true);
}

float sprite_instance::get_pixel_scale()
{
	root* r = get_root();
	return r ? r->get_pixel_scale() : 1.0f;
}

character* sprite_instance::get_root_movie()
{
	root* r = get_root();
	return r ? r->get_root_movie() : nullptr;
}

void sprite_instance::set_background_color(const rgba& color)
{
	if (root* r = get_root())
		r->set_background_color(color);
}

float sprite_instance::get_background_alpha() const
{
	root* r = Root.get_ptr();
	return r ? r->get_background_alpha() : 1.0f;
}

void sprite_instance::set_fps(float fps)
{
	if (root* r = get_root())
		r->set_frame_rate(fps);
}

} // namespace vecta
