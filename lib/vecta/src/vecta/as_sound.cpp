/*
 * Gives scripts a Sound object that refers to a sound of the sound handler by an integer handle.
 * Attaching takes the handle from an exported sample and loading gets one from a file; both store
 * it through set_handle, which also notes whether this object must release it. Starting, stopping,
 * volume and position then pass the stored handle on. The handler is fetched anew for each call
 * and may be absent, in which case nothing is played or changed.
 */
#include "vecta/as_sound.h"
#include "vecta/native_call_support.h"

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_property.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/movie_url.h"
#include "vecta/player.h"
#include "vecta/smart_ptr.h"
#include "vecta/sound_handler.h"
#include "vecta/sound_sample.h"

namespace vecta
{

namespace
{
as_sound* soundOf(const fn_call& fn)
{
	return objectAs<as_sound>(fn.this_ptr, AS_SOUND);
}

} // namespace

as_sound::as_sound(player* owner, character* target) : as_object(owner), Target(target)
{
	builtin_member("attachSound", nativeFunction(owner, sound_attach));
	builtin_member("start", nativeFunction(owner, sound_start));
	builtin_member("stop", nativeFunction(owner, sound_stop));
	builtin_member("setVolume", nativeFunction(owner, sound_volume));
	builtin_member("loadSound", nativeFunction(owner, sound_load));
	// The setter value holds no function, so the property has a getter only.
	const smart_ptr<as_property> position(new (swf::MEMHINT_NONE) as_property(nativeFunction(owner, get_position), as_value()));
	builtin_member("position", as_value(position.get_ptr()));
}

as_sound::~as_sound()
{
	// Releases a handle that came from loadSound; one from an attached sample is left alone.
	set_handle(-1, false);
	Target = nullptr;
}

bool as_sound::is(int classId) const
{
	return classId == AS_SOUND || as_object::is(classId);
}

// If loadSound stored handle 7 as owned, a later attachSound with handle 3 releases 7 first and
// stores 3 as not owned, so 3 is not released from here.
void as_sound::set_handle(int handle, bool owned)
{
	if (OwnsHandle && Handle >= 0)
		if (sound_handler* handler = get_sound_handler())
			handler->release_sound(Handle);
	Handle = handle;
	OwnsHandle = owned;
}

character* as_sound::get_target()
{
	character* target = Target.get_ptr();
	if (!target)
		Target = nullptr;
	return target;
}

void as_global_sound_ctor(const fn_call& fn)
{
	character* target = nullptr;
	if (fn.nargs >= 1 && fn.env)
	{
		as_object* found = fn.env->find_target(fn.arg(0));
		if (found && found->is(AS_CHARACTER))
			target = static_cast<character*>(found);
	}
	as_sound* sound = new (swf::MEMHINT_NONE) as_sound(playerOf(fn), target);
	if (fn.result)
		fn.result->set_as_object(sound);
}

void sound_attach(const fn_call& fn)
{
	as_sound* sound = soundOf(fn);
	if (!sound)
		return;
	if (fn.nargs < 1)
	{
		log_error("attach sound needs one argument\n");
		return;
	}
	// A sound made without a target searches the exports visible from the clip the calling script
	// runs in.
	character* ch = sound->get_target();
	if (!ch && fn.env)
		ch = fn.env->get_target();
	if (!ch)
		return;
	character_def* resource = ch->find_exported_resource(fn.arg(0).to_qs_string());
	if (!resource)
		return;
	// An export name can belong to another kind of resource, so the class is checked before the
	// cast below.
	if (!resource->is(AS_SOUND_SAMPLE))
	{
		log_error("sound sample is NULL\n");
		return;
	}
	sound->set_handle(static_cast<sound_sample*>(resource)->get_handle(), false);
}

void sound_start(const fn_call& fn)
{
	as_sound* sound = soundOf(fn);
	sound_handler* handler = get_sound_handler();
	if (!sound || !handler)
		return;
	const int loops = fn.nargs >= 2 ? to_int(fn.arg(1).to_number()) : 0;
	handler->start_playback(sound->get_handle(), loops);
}

void sound_stop(const fn_call& fn)
{
	as_sound* sound = soundOf(fn);
	sound_handler* handler = get_sound_handler();
	if (sound && handler)
		handler->stop_playback(sound->get_handle());
}

void sound_volume(const fn_call& fn)
{
	as_sound* sound = soundOf(fn);
	if (!sound)
		return;
	if (fn.nargs < 1)
	{
		log_error("set volume of sound needs one argument\n");
		return;
	}
	const int volume = to_int(fn.arg(0).to_number());
	// Both 0 and 100 are accepted; a value outside them leaves the volume as it was.
	if (volume < 0 || volume > 100)
		return;
	if (sound_handler* handler = get_sound_handler())
		handler->set_sound_volume(sound->get_handle(), volume);
}

void sound_load(const fn_call& fn)
{
	as_sound* sound = soundOf(fn);
	sound_handler* handler = get_sound_handler();
	if (!sound || !handler || fn.nargs < 2)
		return;
	const qs_string url = fn.arg(0).to_qs_string();
	if (!is_confined_url(url.c_str()))
	{
		log_error("error: loadSound refuses '%s': only paths inside the movie's folder are loaded\n", url.c_str());
		return;
	}
	player* p = playerOf(fn);
	const qs_string path = get_full_url(qs_string(p ? p->get_workdir() : ""), url.c_str());
	const int handle = handler->load_sound_file(path.c_str());
	// A negative handle means the file did not load, and the former sound stays in place.
	if (handle >= 0)
		sound->set_handle(handle, true);
}

void get_position(const fn_call& fn)
{
	as_sound* sound = soundOf(fn);
	sound_handler* handler = get_sound_handler();
	// Runs as the getter of position with the sound as this; without a sound handler the result
	// stays untouched.
	if (sound && handler && fn.result)
		fn.result->set_double(handler->playback_position(sound->get_handle()));
}

} // namespace vecta
