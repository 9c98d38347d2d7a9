/*
 * Runs script-requested movie loads from the request to the last report. loadClip reads the movie,
 * queues a load and reports the start or the error at once; advance later puts the movie in place
 * of its target clip, reports progress and completion, and drops the load. Script listeners run in
 * the middle of these steps and may change the queue or let go of the loader, so the code holds a
 * reference to the loader and checks indexes again after calling them. addListener is what enters
 * the loader in the root's frame listeners.
 */
#include "vecta/as_mcloader.h"
#include "vecta/native_call_support.h"

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/event_id.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/movie_url.h"
#include "vecta/player.h"
#include "vecta/root.h"
#include "vecta/sprite_instance.h"

namespace vecta
{

namespace
{
as_mcloader* loaderOf(const fn_call& fn)
{
	return objectAs<as_mcloader>(fn.this_ptr, AS_MCLOADER);
}

} // namespace

as_mcloader::as_mcloader(player* owner) : as_object(owner)
{
	// builtin_member marks the methods as not enumerable, so a script listing the loader's members
	// does not see them.
	builtin_member("addListener", nativeFunction(owner, as_mcloader_addlistener));
	builtin_member("removeListener", nativeFunction(owner, as_mcloader_removelistener));
	builtin_member("loadClip", nativeFunction(owner, as_mcloader_loadclip));
	builtin_member("unloadClip", nativeFunction(owner, as_mcloader_unloadclip));
	builtin_member("getProgress", nativeFunction(owner, as_mcloader_getprogress));
}

as_mcloader::~as_mcloader()
{
	Loads.clear();
}

bool as_mcloader::is(int classId) const
{
	return classId == AS_MCLOADER || as_object::is(classId);
}

void as_mcloader::tell(int event, const array<as_value>& args)
{
	// The event only points at args, so the array must live until notify returns.
	Listeners.notify(event_id(static_cast<std::uint8_t>(event), 0, &args));
}

void as_mcloader::advance(float seconds)
{
	(void)seconds;
	// A listener may drop the last script reference while this runs. The hold is taken only when
	// someone already counts a reference, because releasing a hold on an uncounted object would
	// delete it.
	const smart_ptr<as_object> hold(get_ref_count() > 0 ? this : nullptr);
	if (Loads.size() == 0)
	{
		// An idle loader leaves the frame list here; the next addListener enters it again.
		if (root* r = get_root())
			r->get_frame_listeners().remove(this);
		return;
	}
	// The index moves only when a load stays. Removing load 0 brings the next one down to position
	// 0, where the same pass handles it.
	for (int i = 0; i < Loads.size();)
	{
		// This reference points into the array, which a listener may change, so it is not used
		// after the first tell.
		loadable_movie& load = Loads[i];
		const smart_ptr<movie_definition_sub> def = load.m_def;
		array<as_value> args;
		args.push_back(as_value(static_cast<as_object*>(load.m_made.get_ptr())));
		// m_was_made is a separate flag because m_made is weak: once the made clip dies the
		// pointer reads null, and testing it would make the clip a second time.
		if (def && def->get_loading_frame() > 0 && !load.m_was_made)
		{
			if (character* target = load.m_target.get_ptr())
			{
				load.m_made = target->replace_me(def.get_ptr());
				load.m_was_made = load.m_made.get_ptr() != nullptr;
			}
			else
			{
				load.m_target = nullptr; // the clip has died: nothing to load into
			}
			tell(event_id::ONLOAD_INIT, args);
			if (i >= Loads.size())
				break; // a listener changed the list
		}
		// Only a movie_def_impl is asked for byte counts. Anything else reports 0 of 0, which
		// counts as complete below.
		const bool isMovie = def && def->is(AS_MOVIE_DEF);
		const double loaded = isMovie ? static_cast<movie_def_impl*>(def.get_ptr())->get_loaded_bytes() : 0;
		const double total = isMovie ? static_cast<movie_def_impl*>(def.get_ptr())->get_file_bytes() : 0;
		args.push_back(as_value(loaded));
		args.push_back(as_value(total));
		tell(event_id::ONLOAD_PROGRESS, args);
		// With 400 of 1000 bytes the load stays for the next advance; with 1000 of 1000 it goes on
		// to the completion report and is removed.
		if (loaded < total)
		{
			++i;
			continue;
		}
		tell(event_id::ONLOAD_COMPLETE, args);
		// The completion listener may have shortened the list, so the index is checked again.
		if (i < Loads.size())
			Loads.remove(i);
	}
}

void as_global_mcloader_ctor(const fn_call& fn)
{
	setResult(fn, as_value(new (swf::MEMHINT_NONE) as_mcloader(playerOf(fn))));
}

namespace
{
// addListener and removeListener: exactly one argument, else false.
template <typename Change>
void changeListeners(const fn_call& fn, Change change)
{
	as_mcloader* loader = loaderOf(fn);
	if (!loader)
		return;
	if (fn.nargs != 1)
	{
		setResult(fn, as_value(false));
		return;
	}
	change(loader, fn.arg(0).to_object());
	setResult(fn, as_value(true));
}
} // namespace

void as_mcloader_addlistener(const fn_call& fn)
{
	changeListeners(fn, [&fn](as_mcloader* loader, as_object* object) {
		loader->get_listeners().add(object);
		if (root* r = rootOf(fn))
			r->get_frame_listeners().add(loader);
	});
}

void as_mcloader_removelistener(const fn_call& fn)
{
	changeListeners(fn, [](as_mcloader* loader, as_object* object) { loader->get_listeners().remove(object); });
}

void as_mcloader_loadclip(const fn_call& fn)
{
	as_mcloader* loader = loaderOf(fn);
	if (!loader)
		return;
	// Set first, so that each early return below answers false; only a queued load changes it to
	// true.
	setResult(fn, as_value(false));
	if (fn.nargs != 2)
		return;
	const smart_ptr<as_object> hold(loader->get_ref_count() > 0 ? loader : nullptr);
	player* p = playerOf(fn);
	const qs_string url = fn.arg(0).to_qs_string();
	smart_ptr<movie_def_impl> def;
	if (!is_confined_url(url.c_str()))
		log_error("error: loadClip refuses '%s': only paths inside the movie's folder are loaded\n", url.c_str());
	else if (p)
		def = p->create_movie(get_full_url(qs_string(p->get_workdir()), url.c_str()).c_str());
	// An empty file (the game's opener answers one for a missing path) holds no movie.
	if (!def || def->get_frame_count() <= 0 || def->get_file_bytes() == 0)
	{
		array<as_value> args;
		args.push_back(as_value());
		args.push_back(as_value("URLNotFound"));
		loader->get_listeners().notify(event_id(event_id::ONLOAD_ERROR, 0, &args));
		return;
	}
	as_mcloader::loadable_movie load;
	load.m_def = def.get_ptr();
	// A target that is not a character leaves m_target null. The load is queued all the same:
	// advance then makes no clip but still sends its reports.
	as_object* target = fn.env->find_target(fn.arg(1));
	if (target && target->is(AS_CHARACTER))
		load.m_target = static_cast<character*>(target);
	loader->add_load(load);
	array<as_value> args;
	args.push_back(as_value());
	loader->get_listeners().notify(event_id(event_id::ONLOAD_START, 0, &args));
	setResult(fn, as_value(true));
}

void as_mcloader_unloadclip(const fn_call& fn)
{
	if (!loaderOf(fn))
		return;
	if (fn.nargs != 1 || !fn.env)
	{
		setResult(fn, as_value(false));
		return;
	}
	fn.env->load_file("", fn.arg(0));
	setResult(fn, as_value(true));
}

void as_mcloader_getprogress(const fn_call& fn)
{
	if (!loaderOf(fn))
		return;
	as_object* clip = fn.nargs == 1 ? fn.arg(0).to_object() : nullptr;
	if (!clip || !clip->is(AS_SPRITE))
	{
		// Anything but a single sprite argument answers a null object, which scripts can tell from
		// undefined.
		as_value null;
		null.set_as_object(nullptr);
		setResult(fn, null);
		return;
	}
	sprite_instance* sprite = static_cast<sprite_instance*>(clip);
	as_object* progress = new (swf::MEMHINT_NONE) as_object(playerOf(fn));
	setResult(fn, as_value(progress));
	progress->set_member("bytesLoaded", as_value(sprite->get_loaded_bytes()));
	progress->set_member("bytesTotal", as_value(sprite->get_file_bytes()));
}

} // namespace vecta
