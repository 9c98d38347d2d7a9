// The clip's life and timeline: construction and reuse, the garbage pass, advancing, frames
// forwards and backwards, gotos, queued, initialization and frame-script actions.
#include "vecta/sprite_instance.h"

#include <cmath>
#include <cstdio>

#include "vecta/action_buffer.h"
#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/call_method.h"
#include "vecta/event_id.h"
#include "vecta/execute_actions.h"
#include "vecta/execute_tag.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/root.h"
#include "vecta/sound_handler.h"
#include "vecta/sprite_definition.h"

namespace vecta
{

namespace
{
// A 0-based frame from a script's number: truncated toward zero; -1 for what is no frame.
int frameOf(double number)
{
	// Converting a double outside the range of int is undefined, so such values are turned away
	// first. 3.9 gives 3 and -0.5 gives 0. The lowest int is never returned, so callers can
	// subtract 1 without overflow.
	if (!std::isfinite(number) || number <= -2147483648.0 || number >= 2147483647.0)
		return -1;
	return static_cast<int>(std::trunc(number));
}

// Marks what a value holds when it is not marked yet.
void markObject(as_object* object, std::int32_t stamp)
{
	// An object already stamped in this pass is skipped, which ends the marking on cycles such as
	// a clip and its child.
	if (object && object->get_collection_stamp() != stamp)
		object->this_alive();
}
} // namespace

sprite_instance::sprite_instance(player* owner, movie_definition_sub* def, root* r, character* parent, int id)
	: character(owner, parent, id, KIND_SPRITE), Root(r)
{
	// Later code uses the definition without a null test, so a missing one is replaced by an empty
	// timeline.
	if (!def)
	{
		log_error("sprite_instance: made without a definition; it plays one empty frame\n");
		def = new (swf::MEMHINT_NONE) sprite_definition(owner, nullptr);
	}
	set_definition(def);
	if (def->has_init_actions())
	{
		// Kept only for definitions that have init actions; done has one flag per frame, so each
		// frame's init tags run once.
		InitActions = new (swf::MEMHINT_NONE) init_action_state();
		InitActions->done.resize(def->get_frame_count());
	}
}

sprite_instance::~sprite_instance()
{
	delete FrameScripts;
	FrameScripts = nullptr;
	delete InitActions;
	InitActions = nullptr;
	delete Environment;
	Environment = nullptr;
	PendingFrameScript = nullptr;
	Canvas = nullptr;
	GotoActionList.clear();
	ActionList.clear();
	DisplayList.clear();
}

bool sprite_instance::is(int classId) const
{
	return classId == AS_SPRITE || character::is(classId);
}

movie_definition_sub* sprite_instance::get_movie_def() const
{
	// The definition is always a timeline: the constructor and the pool only give timelines.
	return static_cast<movie_definition_sub*>(get_definition());
}

int sprite_instance::get_frame_count() const
{
	return get_movie_def()->get_frame_count();
}

int sprite_instance::get_loading_frame() const
{
	return get_movie_def()->get_loading_frame();
}

int sprite_instance::get_loaded_bytes() const
{
	movie_definition_sub* def = get_movie_def();
	// Only a whole movie has a file behind it; the class test must come before the cast, and a
	// sprite's timeline answers 0.
	return def->is(AS_MOVIE_DEF) ? static_cast<int>(static_cast<movie_def_impl*>(def)->get_loaded_bytes()) : 0;
}

int sprite_instance::get_file_bytes() const
{
	movie_definition_sub* def = get_movie_def();
	return def->is(AS_MOVIE_DEF) ? static_cast<int>(static_cast<movie_def_impl*>(def)->get_file_bytes()) : 0;
}

as_environment* sprite_instance::get_environment()
{
	// Made on first use, so a clip that runs no script has none. The rest of the class must test
	// Environment for null or come through here.
	if (!Environment)
	{
		Environment = new (swf::MEMHINT_NONE) as_environment(get_player());
		Environment->set_target(this);
	}
	return Environment;
}

void sprite_instance::set_root(root* r)
{
	Root = r;
}

void sprite_instance::raiseNeedAdvance()
{
	// Flags the clip and everything above it, so an idle ancestor is advanced as well and the
	// request reaches this clip.
	for (character* c = this; c; c = c->get_parent())
		c->set_need_advance(true);
}

// Garbage pass and reuse.

void sprite_instance::this_alive()
{
	player* p = get_player();
	if (!p)
		return;
	const std::int32_t stamp = p->get_collection_stamp();
	// Ends the recursion when the clip is reached again in the same pass, for example through a
	// child that marks its parent.
	if (get_collection_stamp() == stamp)
		return;
	as_object::this_alive();
	for (int i = 0; i < DisplayList.size(); ++i)
		markObject(DisplayList.get_character(i), stamp);
	// Frame-level locals, the stack and registers live in the environment: a pass that left
	// them unmarked would break the cycles of objects a script still uses.
	if (Environment)
		Environment->this_alive();
	markObject(Canvas.get_ptr(), stamp);
	markObject(TransformObject.get_ptr(), stamp);
	markObject(PendingFrameScript.get_ptr(), stamp);
	if (FrameScripts)
		for (auto it = FrameScripts->begin(); it != FrameScripts->end(); ++it)
			markObject(it->second.get_ptr(), stamp);
}

// Must report the same holders that this_alive marks and clear_refs clears. A new member that
// holds an object has to be added to all three.
void sprite_instance::visit_references(reference_visitor visit, void* user)
{
	as_object::visit_references(visit, user);
	DisplayList.visit_references(visit, user);
	if (Environment)
		Environment->visit_references(visit, user);
	if (Canvas)
		visit(Canvas.get_ptr(), user);
	if (TransformObject)
		visit(TransformObject.get_ptr(), user);
	if (PendingFrameScript)
		visit(PendingFrameScript.get_ptr(), user);
	if (FrameScripts)
		for (auto it = FrameScripts->begin(); it != FrameScripts->end(); ++it)
			if (it->second)
				visit(it->second.get_ptr(), user);
}

void sprite_instance::clear_refs(visited_set* visited, as_object* target)
{
	// Clips and their children point at each other; the visited set stops the walk from going
	// round for ever.
	if (visited->find_index(this) >= 0)
		return;
	as_object::clear_refs(visited, target);
	DisplayList.clear_refs(visited, target);
	if (Environment)
		Environment->clear_refs(visited, target);
	// Takes the holder by reference, so that a match empties the member or map entry itself; any
	// other function is searched in turn.
	auto clearFunction = [&](smart_ptr<as_function>& fn) {
		if (!fn)
			return;
		if (fn.get_ptr() == target)
			fn = nullptr;
		else
			fn->clear_refs(visited, target);
	};
	clearFunction(PendingFrameScript);
	if (FrameScripts)
		for (auto it = FrameScripts->begin(); it != FrameScripts->end(); ++it)
			clearFunction(it->second);
	if (Canvas)
	{
		if (Canvas.get_ptr() == target)
			Canvas = nullptr;
		else
			Canvas->clear_refs(visited, target);
	}
	if (TransformObject)
	{
		if (TransformObject.get_ptr() == target)
			TransformObject = nullptr;
		else
			TransformObject->clear_refs(visited, target);
	}
}

// Puts a used clip back to its starting state for a new parent and id. Owned objects are deleted
// and their pointers set to null, so nothing of the earlier script state carries over. With
// Constructed and Loaded false, the next advance constructs the clip and sends LOAD again.
void sprite_instance::recycle(character* parent, int id)
{
	character::recycle(parent, id);
	PlayState = PLAY;
	CurrentFrame = 0;
	EnterFrame = false;
	delete InitActions;
	InitActions = nullptr;
	delete Environment;
	Environment = nullptr;
	Enabled = true;
	Constructed = false;
	Loaded = false;
	ActionList.clear();
	GotoActionList.clear();
	Canvas = nullptr;
	TransformObject = nullptr;
	delete FrameScripts;
	FrameScripts = nullptr;
	PendingFrameScript = nullptr;
}

void sprite_instance::dump(qs_string& indent)
{
	std::printf("%s*** movieclip 0x%p ***\n", indent.c_str(), static_cast<void*>(this));
	qs_string inner(indent);
	inner += "  ";
	as_object::dump(inner);
	DisplayList.dump(inner);
}

// The frame loop.

void sprite_instance::construct()
{
	if (Constructed)
		return;
	// Set first, so a constructor that reaches this clip again does not run twice.
	Constructed = true;
	// Held because the registered class's constructor runs script, which could let the definition
	// go.
	const smart_ptr<movie_definition_sub> def(get_movie_def());
	def->instanciate_registered_class(this);
	// Children come after the clip's own class has been set up.
	DisplayList.construct();
}

// One tick of the clip. The first tick constructs it and sends LOAD, but neither steps the frame
// nor sends ENTER_FRAME, because Loaded turns true only at the end. Later ticks run the goto
// actions, step the frame, send ENTER_FRAME, run the queued actions and then advance the children.
// The need-advance flag is worked out afresh on the way.
void sprite_instance::advance(float deltaSeconds)
{
	// Scripts may remove the clip while it runs; the hold keeps it alive until return. With a
	// count of 0 no hold is taken, as dropping it would destroy the clip.
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	if (!Loaded)
	{
		construct();
		on_event(event_id(event_id::LOAD));
	}
	// An invisible clip keeps its flag, so its parent keeps asking; it does nothing meanwhile.
	if (!get_visible() && Loaded)
		return;
	// Lowered here unless gotos wait, then raised again by each step below that gives a reason to
	// come back.
	set_need_advance(!GotoActionList.empty());
	do_mouse_drag();

	// A goto's actions may themselves go to another frame and fill the list again, so it is run in
	// batches up to a limit. Two frames that send the clip to each other would otherwise loop for
	// ever. What is left stays queued.
	for (int batch = 0; !GotoActionList.empty(); ++batch)
	{
		if (batch == kMaxGotoBatches)
		{
			log_error("stop recursive loop gotoAndPlay/gotoAndStop (more than 10)");
			break;
		}
		runMovedList(GotoActionList);
	}

	const int frameCount = get_frame_count();
	if (PlayState == PLAY)
	{
		if (frameCount > 1)
			set_need_advance(true);
		if (Loaded)
		{
			// Wraps after the last frame: with three frames 0, 1, 2, 0. With one frame next equals
			// the current one, so its tags are not run again.
			const int next = CurrentFrame + 1 >= frameCount ? 0 : CurrentFrame + 1;
			if (next != CurrentFrame)
			{
				// Set before the tags run, so that a script added for this frame by add_script is
				// seen as current.
				CurrentFrame = next;
				if (next == 0 && frameCount >= 2)
					clearForLoop();
				execute_frame_tags(next, false);
				set_need_advance(true);
			}
		}
	}

	if (EnterFrame)
	{
		if (Loaded)
			on_event(event_id(event_id::ENTER_FRAME));
		set_need_advance(true);
	}
	// Runs what the frame's tags and the events have queued, before the children move on.
	do_actions();
	if (DisplayList.advance(deltaSeconds))
		set_need_advance(true);
	Loaded = true;
}

void sprite_instance::clearForLoop()
{
	const array<execute_tag*>& tags = get_movie_def()->get_playlist(0);
	array<int> depths;
	// The depth is the upper 16 bits: depth 3 with id 7 is 196615, and shifting gives 3. The
	// unsigned cast keeps high depths from being sign-extended.
	for (int i = 0; i < tags.size(); ++i)
		depths.push_back(static_cast<int>(static_cast<std::uint32_t>(tags[i]->get_depth_id_of_replace_or_add_tag()) >> 16));
	// The depths named by frame 0 are passed on so the loop need not rebuild what that frame
	// places again; without tags in frame 0 everything goes.
	if (depths.empty())
		DisplayList.clear();
	else
		DisplayList.clear_unaffected(depths);
}

void sprite_instance::set_play_state(play_state state)
{
	movie_definition_sub* def = get_movie_def();
	if (def->m_ss_id >= 0)
		if (sound_handler* handler = get_sound_handler())
			handler->pause_playback(def->m_ss_id, PlayState == PLAY);
	PlayState = static_cast<std::uint8_t>(state);
	// A stopped clip may no longer be advanced, so the new state has to be announced up the chain.
	raiseNeedAdvance();
}

// Applies one frame of the timeline. With stateOnly the tags only change the display state, for
// frames a goto passes over; otherwise they run in full. CurrentFrame is left to the caller.
void sprite_instance::execute_frame_tags(int frame, bool stateOnly)
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	// Held because tags below is a reference into the definition, and executing a tag may drop the
	// clip's own hold on it.
	const smart_ptr<movie_definition_sub> def(get_movie_def());
	if (frame < 0 || frame >= def->get_frame_count())
	{
		log_error("sprite::execute_frame_tags(): frame %d is outside the clip's %d frames; not run\n", frame,
			def->get_frame_count());
		return;
	}
	if (InitActions && frame < InitActions->done.size() && !InitActions->done[frame])
	{
		const array<execute_tag*>* init = def->get_init_actions(frame);
		if (init && !init->empty())
		{
			for (int i = 0; i < init->size(); ++i)
				(*init)[i]->execute(this);
			InitActions->done[frame] = true;
		}
		// What is queued once the init tags have run is moved to pending for do_init_actions, so
		// it stays apart from what the frame's own tags queue.
		for (int i = 0; i < ActionList.size(); ++i)
			InitActions->pending.push_back(ActionList[i]);
		ActionList.clear();
	}

	const array<execute_tag*>& tags = def->get_playlist(frame);
	for (int i = 0; i < tags.size(); ++i)
	{
		if (stateOnly)
			tags[i]->execute_state(this);
		else
			tags[i]->execute(this);
	}

	// Not for frames merely passed over. The stream is stopped first, so coming round to its first
	// frame again restarts it instead of playing over itself.
	if (!stateOnly && def->m_ss_id >= 0 && frame == def->m_ss_start)
		if (sound_handler* handler = get_sound_handler())
		{
			handler->stop_playback(def->m_ss_id);
			handler->start_playback(def->m_ss_id, 0);
		}

	// Cleared first, so a frame without a script does not run the one left by the frame before.
	PendingFrameScript = nullptr;
	if (FrameScripts)
		FrameScripts->get(frame, &PendingFrameScript);
}

void sprite_instance::execute_frame_tags_reverse(int frame)
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	const smart_ptr<movie_definition_sub> def(get_movie_def());
	if (frame < 0 || frame >= def->get_frame_count())
	{
		log_error("sprite::execute_frame_tags_reverse(): frame %d is outside the clip's %d frames; not run\n", frame,
			def->get_frame_count());
		return;
	}
	const array<execute_tag*>& tags = def->get_playlist(frame);
	// Last tag first, because a later tag may have changed what an earlier one placed; undoing
	// must mirror the order of doing.
	for (int i = tags.size() - 1; i >= 0; --i)
		tags[i]->execute_state_reverse(this, frame);
}

// Finds the tag that last placed the given depth and id before the frame, for undoing later
// changes. Frames and their tags are both searched backwards, so the nearest one wins; null when
// there is none.
execute_tag* sprite_instance::find_previous_replace_or_add_tag(int frame, int depth, int id)
{
	// Built the same way as the tags' own key, with the id cut to 16 bits: depth 3 and id 7 give
	// 196615.
	const int key = static_cast<int>((static_cast<std::uint32_t>(depth) << 16) | (static_cast<std::uint32_t>(id) & 0xFFFFu));
	movie_definition_sub* def = get_movie_def();
	for (int f = frame - 1; f >= 0; --f)
	{
		const array<execute_tag*>& tags = def->get_playlist(f);
		for (int i = tags.size() - 1; i >= 0; --i)
			if (tags[i]->get_depth_id_of_replace_or_add_tag() == key)
				return tags[i];
	}
	return nullptr;
}

// Gotos.

bool sprite_instance::goto_frame(int target)
{
	if (target > get_frame_count() - 1 || target < 0 || target == CurrentFrame)
	{
		PlayState = STOP;
		return false;
	}
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	// Actions already waiting are kept and will run ahead of the target frame's. This assignment
	// replaces what the goto list held from an earlier goto.
	GotoActionList = ActionList;
	ActionList.clear();
	if (target < CurrentFrame)
	{
		// Going from 5 to 2 undoes 5, 4 and 3; frame 2 is then run in full below.
		for (int f = CurrentFrame; f > target; --f)
			execute_frame_tags_reverse(f);
	}
	else
	{
		// Going from 1 to 4 applies the state of 2 and 3 only; frame 4 is run in full below.
		for (int f = CurrentFrame + 1; f < target; ++f)
			execute_frame_tags(f, true);
	}
	// Anything queued while passing over frames is thrown away, so only the target's actions
	// follow.
	ActionList.clear();
	execute_frame_tags(target, false);
	CurrentFrame = target;
	PlayState = STOP;
	for (int i = 0; i < ActionList.size(); ++i)
		GotoActionList.push_back(ActionList[i]);
	ActionList.clear();
	raiseNeedAdvance();
	return true;
}

bool sprite_instance::goto_frame(const qs_string& which)
{
	double number = 0.0;
	// Script frame numbers start at 1, so "5" means frame 4 here. A number that is no frame
	// becomes -2, which the range test refuses.
	if (string_to_number(&number, which.c_str()))
		return goto_frame(frameOf(number) - 1);
	return goto_labeled_frame(qs_stringi(which));
}

bool sprite_instance::goto_labeled_frame(const qs_stringi& label)
{
	int frame = 0;
	if (!get_movie_def()->get_labeled_frame(label, &frame))
		return false;
	// The answer says whether the label exists, so it is true even when the clip already stood on
	// that frame.
	goto_frame(frame);
	return true;
}

// Actions.

void sprite_instance::add_action_buffer(action_buffer* buffer)
{
	ActionList.push_back(buffer);
}

// Empties the list before running its buffers, because an action may queue more into the same
// list. Those then wait for a later run instead of changing the array being walked.
void sprite_instance::runMovedList(array<action_buffer*>& list)
{
	if (list.empty())
		return;
	as_environment* env = get_environment();
	action_buffer* fixed[32];
	// Up to 31 buffers are gathered over the stack array; 32 or more take an ordinary copy.
	if (list.size() < 32)
	{
		array<action_buffer*> local(fixed, 32);
		for (int i = 0; i < list.size(); ++i)
			local.push_back(list[i]);
		list.clear();
		execute_actions(env, local);
		return;
	}
	const array<action_buffer*> local(list);
	list.clear();
	execute_actions(env, local);
}

// Queued actions run before the frame script. Either may remove the clip, hence the hold.
void sprite_instance::do_actions()
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	if (!ActionList.empty())
	{
		set_need_advance(true);
		runMovedList(ActionList);
	}
	runFrameScript();
}

void sprite_instance::runFrameScript()
{
	if (!PendingFrameScript)
		return;
	// Taken first: the script may register the next one for this frame.
	const smart_ptr<as_function> script = PendingFrameScript;
	// The local holder keeps the function alive during the call, even if the script replaces its
	// own entry.
	PendingFrameScript = nullptr;
	as_environment* env = get_environment();
	vecta::call_method(as_value(script.get_ptr()), env, as_value(this), 0, env->get_top_index(), "???");
}

// Runs the given buffers at once and leaves the clip's own queues alone.
void sprite_instance::do_actions(const array<action_buffer*>& buffers)
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	execute_actions(get_environment(), buffers);
}

void sprite_instance::do_init_actions()
{
	if (!InitActions || InitActions->pending.empty())
		return;
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	runMovedList(InitActions->pending);
}

// Runs another frame's actions at once without moving the clip there: only action tags are
// executed, so the display list is not touched by placing tags.
void sprite_instance::call_frame_actions(const as_value& which)
{
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	const smart_ptr<movie_definition_sub> def(get_movie_def());
	int frame = -1;
	if (which.is_string())
	{
		double number = 0.0;
		// A label is tried first, so a frame labelled "3" is found by its name before the text is
		// read as a number.
		if (!def->get_labeled_frame(qs_stringi(which.to_qs_string()), &frame))
			frame = string_to_number(&number, which.to_string()) ? frameOf(number) : -1;
	}
	else
	{
		const int number = frameOf(which.to_number());
		// A number counts from 1: 1 is frame 0, while 0 and below name no frame.
		frame = number > 0 ? number - 1 : -1;
	}
	if (frame < 0 || frame >= def->get_frame_count())
	{
		log_error("error: call_frame('%s') -- unknown frame\n", which.is_string() ? which.to_string() : "");
		return;
	}
	// Marks where this call's actions begin. With two waiting already, the loop below takes
	// entries from index 2 until two are left, so the earlier ones keep their turn. If an action
	// empties the list, the loop just ends.
	const int mark = ActionList.size();
	const array<execute_tag*>& tags = def->get_playlist(frame);
	for (int i = 0; i < tags.size(); ++i)
		if (tags[i]->is_action_tag())
			tags[i]->execute(this);
	// Each is taken off before it runs; what it queues runs after it, the same way.
	while (ActionList.size() > mark)
	{
		action_buffer* buffer = ActionList[mark];
		ActionList.remove(mark);
		action_buffer* one[1];
		array<action_buffer*> single(one, 1);
		single.push_back(buffer);
		execute_actions(get_environment(), single);
	}
}

// Registers a function to run when the 0-based frame is played, replacing an earlier one; a frame
// out of range is ignored.
void sprite_instance::add_script(int frame, as_function* fn)
{
	if (frame < 0 || frame >= get_frame_count())
		return;
	if (!FrameScripts)
		FrameScripts = new (swf::MEMHINT_NONE) hash<int, smart_ptr<as_function>>();
	FrameScripts->set(frame, smart_ptr<as_function>(fn));
	// The current frame's tags have already run and will not pick the script up, so it is made
	// pending directly for the next do_actions.
	if (frame == CurrentFrame)
		PendingFrameScript = fn;
}

} // namespace vecta
