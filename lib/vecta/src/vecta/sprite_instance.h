#ifndef VECTA_SPRITE_INSTANCE_H
#define VECTA_SPRITE_INSTANCE_H

//! One live movie clip: a timeline played from a sprite definition (or a whole movie for a root
//! or loaded movie), its display list of children, the action buffers its frames and events
//! queue, its ActionScript environment and members. Each advance steps the frame while playing,
//! wraps at the end keeping only what frame 0 places, runs queued gotos and actions and advances
//! the children that need it; a clip with nothing to do clears its need-advance flag and is
//! skipped until something raises it along the ancestor chain. Gotos rebuild the display state
//! by running frames forwards (state only) or backwards. Main thread only.
//!
//! Bodies: sprite_instance.cpp (life, timeline, actions, garbage pass), sprite_instance_display.cpp
//! (children, drawing, bounds, mouse), sprite_instance_script.cpp (members, events, host calls).

#include "vecta/array.h"
#include "vecta/character.h"
#include "vecta/display_list.h"
#include "vecta/hash.h"
#include "vecta/as_transform.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_environment;
class as_function;
class movie_definition_sub;
class root;

class sprite_instance : public character
{
public:
	//! How many clips may stand inside one another; deeper placements are refused (logged).
	static constexpr int kMaxClipNesting = 64;
	//! Goto batches one advance runs before it leaves the rest for the next.
	static constexpr int kMaxGotoBatches = 12;

	//! def must not be null (an empty one-frame timeline stands in, logged); frame 0, playing,
	//! enabled, not constructed or loaded; init-action state when def has init actions.
	sprite_instance(player* owner, movie_definition_sub* def, root* r, character* parent, int id);
	//! Releases the frame scripts, init actions, environment, canvas, action lists, children.
	~sprite_instance() override;

	// Object and garbage pass.
	//! Class ids 2, 1 and 0.
	bool is(int classId) const override;
	const char* _typeof() override { return "movieclip"; }
	using character::get_member;
	using character::set_member;
	//! A child of that name (any case), the character's lookup, the MovieClip methods, then
	//! _currentframe, _totalframes, _framesloaded, enabled and transform.
	bool get_member(const qs_stringi& name, as_value* value) override;
	//! enabled sets the flag; a Transform given to transform is copied into this clip's Transform
	//! and its matrix and colour transform into the clip (no member is made); the rest as a character.
	bool set_member(const qs_stringi& name, const as_value& value) override;
	//! "onEnterFrame" starts enter-frame events; the eight mouse handler names set the
	//! mouse-handler flag (their first two letters exactly "on").
	void notify_set_member(const qs_stringi& name, const as_value& value) override;
	//! The handler member of the event, called with the event's arguments on this clip's stack.
	bool on_event(const event_id& id) override;
	//! Own members, then every named child.
	void enumerate(as_environment* env) override;
	void clear_refs(visited_set* visited, as_object* target) override;
	//! Marks the members, the children, the environment, the canvas, the Transform and the frame scripts.
	void this_alive() override;
	void visit_references(reference_visitor visit, void* user) override;
	using as_object::dump;
	void dump(qs_string& indent) override;
	//! The clip's one Transform, bound to it, made on first use.
	as_transform* get_transform();
	//! The clip's own environment (target this clip), made on first use.
	as_environment* get_environment() override;
	//! The root this clip belongs to; null once it has gone.
	root* get_root() override { return Root.get_ptr(); }
	void set_root(root* r);

	// Life on a timeline.
	//! One frame: onLoad first time, drag, goto batches, the frame step, onEnterFrame, queued
	//! actions, the children; leaves need advance set only when there is more to do.
	void advance(float deltaSeconds) override;
	//! Once: the registered class, then the children's construct.
	void construct() override;
	//! The pool's reset: frame 0, playing, no actions, environment, scripts or canvas.
	void recycle(character* parent, int id) override;

	// Timeline.
	movie_definition_sub* get_movie_def() const;
	character_def* get_character_def() override { return get_definition(); }
	int get_current_frame() const override { return CurrentFrame; }
	int get_frame_count() const override;
	int get_loading_frame() const override;
	//! The definition's byte counts when it is a whole movie; 0 for a sprite's.
	int get_loaded_bytes() const;
	int get_file_bytes() const;
	play_state get_play_state() const override { return static_cast<play_state>(PlayState); }
	//! Sets the state and raises need advance up the ancestor chain.
	void set_play_state(play_state state) override;
	//! A 0-based frame: refused (and stopped) out of range or at the current frame; otherwise
	//! the display state is rebuilt there, the clip stops and the frame's actions run at the
	//! next advance.
	bool goto_frame(int frame) override;
	//! A number n goes to frame n - 1; any other text is a label.
	bool goto_frame(const qs_string& which);
	//! True when the label is known (any case), whether or not the goto was refused.
	bool goto_labeled_frame(const qs_stringi& label) override;
	//! Init actions once per frame, then every control tag (state only: display state, no
	//! sound), then the frame's script becomes the pending one. A frame out of range is refused.
	void execute_frame_tags(int frame, bool stateOnly) override;
	//! Undoes the frame's control tags, last first.
	void execute_frame_tags_reverse(int frame);
	//! The last place or replace record at (depth, id) in the frames before frame, or null.
	execute_tag* find_previous_replace_or_add_tag(int frame, int depth, int id) override;

	// Actions (run through execute_actions, the byte-code interpreter's entry).
	void add_action_buffer(action_buffer* buffer) override;
	//! The queued buffers, then the pending frame script.
	void do_actions();
	void do_actions(const array<action_buffer*>& buffers) override;
	//! The pending init actions (the root calls it once on its movie).
	void do_init_actions();
	//! call(frame): a string is a label or a 0-based number, anything else 1-based.
	void call_frame_actions(const as_value& frame) override;
	//! addFrameScript: fn runs after the frame's tags (at once when it is the current frame).
	void add_script(int frame, as_function* fn);
	bool get_enter_frame() const { return EnterFrame; }
	bool get_loaded() const { return Loaded; }
	int get_action_count() const { return ActionList.size(); }
	int get_goto_action_count() const { return GotoActionList.size(); }

	// Children (sprite_instance_display.cpp).
	display_list& get_display_list() { return DisplayList; }
	using character::remove_display_object;
	using character::replace_display_object;
	//! Places a dictionary character; moves the one there when id and name are the same.
	character* add_display_object(int id, const qs_string& name, const array<swf_event*>* events, int depth,
		bool replace, const cxform* cx, const matrix* mat, const effect* eff, float ratio, int clipDepth) override;
	void move_display_object(int depth, const cxform* cx, const matrix* mat, const effect* eff, float ratio,
		int clipDepth) override;
	void replace_display_object(int id, const qs_string& name, int depth, const cxform* cx, const matrix* mat,
		const effect* eff, float ratio, int clipDepth) override;
	void replace_display_object(character* ch, const qs_string& name, int depth, const cxform* cx, const matrix* mat,
		const effect* eff, float ratio, int clipDepth) override;
	void remove_display_object(int depth, int id) override;
	void remove_display_object(character* child) override;
	void remove_display_object(const qs_string& name) override;
	void clear_display_objects() override;
	//! A duplicate beside this clip in its parent, with its transforms, members and drawing.
	character* clone_display_object(const qs_string& name, int depth) override;
	//! attachMovie: an exported sprite at depth, at this clip's local transform, advanced once.
	character* attach_movie(const qs_string& exportName, const qs_string& name, int depth);
	//! createEmptyMovieClip: not advanced.
	character* add_empty_movieclip(const char* name, int depth);
	//! createTextField: a run-time text field at (x, y) pixels.
	character* create_text_field(const char* name, int depth, int x, int y, int width, int height);
	//! The drawing canvas (made above every child on first use), or null when it is no canvas.
	character_def* get_canvas();
	//! clear(): the canvas leaves the display list and goes; the next drawing makes a new one.
	void clear_canvas();
	bool has_canvas() const { return Canvas.get_ptr() != nullptr; }
	int get_highest_depth() const { return DisplayList.get_highest_depth(); }
	//! loadMovie's replacement of this clip by a definition's character, or by a movie.
	character* replace_me(character_def* def) override;
	sprite_instance* replace_me(movie_definition* md) override;
	character_def* find_exported_resource(const qs_string& name) override;
	movie_definition* get_movie_definition() override;

	// Drawing and mouse (sprite_instance_display.cpp).
	void display() override;
	//! The children's bounds in the parent's space; the empty rectangle when none measures.
	void get_bound(rect* bound) override;
	void update_world_matrix() override;
	void update_world_cxform() override;
	//! The topmost child that takes mouse events under the point (parent space, twips), or this
	//! clip, or null; nothing below a child named "hitzone" is tested.
	character* get_topmost_mouse_entity(float x, float y) override;
	bool hit_test(float x, float y) override { return hit_test(x, y, true); }
	//! shape: a visible child's shape under the point; else the stage-space bounding box.
	bool hit_test(float x, float y, bool shape);
	//! The two stage-space bounding boxes overlap (touching edges count).
	bool hit_test(character* other);
	bool can_handle_mouse_event() override;
	//! The own flag and every ancestor's.
	bool is_enabled() override;
	bool get_enabled() const { return Enabled; }
	void set_enabled(bool enabled) { Enabled = enabled; }
	bool has_keypress_event() override;
	void get_mouse_state(int* x, int* y, int* buttons) override;
	void get_drag_state(drag_state* state) override;
	void set_drag_state(const drag_state& state) override;

	// Forwarders to the root (sprite_instance_script.cpp).
	float get_pixel_scale() override;
	character* get_root_movie() override;
	void set_background_color(const rgba& color) override;
	float get_background_alpha() const override;
	//! setFPS: the whole movie's frame rate.
	void set_fps(float fps);

	// Script calls and the root-only host entry points (sprite_instance_script.cpp).
	using character::call_method;
	qs_string call_method(const char* name, as_value* args, int nargs) override;
	const char* call_method_args(const char* name, const char* format, va_list args) override;
	//! The variable's text when it is a string, else the empty text; valid until the next call.
	const char* get_variable(const char* path) override;
	void set_variable(const char* path, const char* value) override;
	void set_variable(const char* path, const wchar_t* value) override;
	void attach_display_callback(const char* path, display_callback callback, void* user) override;
	void stop_drag() override;

private:
	//! A Transform assigned to transform: its members into this clip's Transform, its matrix and
	//! colour transform into the clip; anything else does nothing.
	void takeTransform(as_object* given);

	struct init_action_state
	{
		array<action_buffer*> pending;
		array<bool> done;
	};

	// Raises need advance on this clip and every ancestor.
	void raiseNeedAdvance();
	// Moves the list out and runs it in this clip's environment.
	void runMovedList(array<action_buffer*>& list);
	void runFrameScript();
	// The loop step of advance: only what frame 0 places stays.
	void clearForLoop();
	// False (logged) when a timeline child here would nest clips too deep.
	bool mayHold(const character_def* def, const char* operation) const;
	// True (logged) when this clip or an ancestor plays def: placing it from a timeline would
	// nest for ever while frame 0 runs, which only data no authoring tool writes asks for.
	bool playsInside(const character_def* def, int id, const char* operation) const;
	// Whether a root-only entry point was called on a clip with a parent (logged).
	bool refusedOffRoot(const char* operation) const;
	template <class Text>
	void storeVariable(const char* path, const Text* value);
	character* placeRunTimeClip(character* ch, const char* name, int depth);

	weak_ptr<root> Root;
	display_list DisplayList;
	array<action_buffer*> ActionList;
	array<action_buffer*> GotoActionList;
	init_action_state* InitActions = nullptr;
	as_environment* Environment = nullptr;
	int CurrentFrame = 0;
	std::uint8_t PlayState = PLAY;
	bool EnterFrame = false;
	bool Enabled = true;
	bool Constructed = false;
	bool Loaded = false;
	smart_ptr<character> Canvas;
	smart_ptr<as_transform> TransformObject;
	hash<int, smart_ptr<as_function>>* FrameScripts = nullptr;
	smart_ptr<as_function> PendingFrameScript;
};

} // namespace vecta

#endif
