#ifndef VECTA_CHARACTER_H
#define VECTA_CHARACTER_H

//! One visible instance on the stage (clip, shape, text field, button, bitmap): an ActionScript
//! object with a parent, a depth, a name, a local transform and colour transform that point at
//! shared constants or a placement tag's values until a script changes them, cached world
//! versions of both, and the display properties scripts read and write by name ("_x",
//! "_alpha", ...). Clips, buttons and text fields override the display-list operations, which
//! do nothing here. Main thread only.

#include <cstdarg>
#include <cstdint>

#include "vecta/array.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_object.h"
#include "vecta/cxform.h"
#include "vecta/effect.h"
#include "vecta/matrix.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/rgba.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class action_buffer;
class character;
class character_def;
class execute_tag;
class movie_definition;
struct drag_state;
struct swf_event;

//! What a display callback sees: the character and its up-to-date world transforms.
struct render_state
{
	character* m_character;
	const matrix* m_world_matrix;
	const cxform* m_world_cxform;
};
typedef void (*display_callback)(const render_state& state, void* user);

class scene_node;

//! Owned per-instance data, made on the first change of a display property (or a drag, or when
//! the embedder attaches something); it survives recycling.
struct character_custom
{
	cxform m_cxform;
	matrix m_matrix;
	effect m_effect;
	display_callback m_display_callback = nullptr;
	void* m_display_callback_user = nullptr;
	scene_node* m_scene_node = nullptr;
};

class character : public as_object
{
public:
	//! The class kinds that pick a reuse pool.
	enum class_kind
	{
		KIND_OTHER = 0,
		KIND_BUTTON = 1,
		KIND_SPRITE = 2,
		KIND_GENERIC = 3,
		KIND_EDIT_TEXT = 32
	};
	//! A timeline's play state.
	enum play_state
	{
		PLAY = 0,
		STOP = 1
	};

	//! A root movie has id -1 and no parent. Identity transforms, visible, need advance set.
	character(player* owner, character* parent, int id, std::uint8_t classKind = KIND_OTHER);
	~character() override;

	//! Class ids 1 and 0.
	bool is(int classId) const override;
	using as_object::get_member;
	using as_object::set_member;
	//! Own members first, then the display properties; other names are not found.
	bool get_member(const qs_stringi& name, as_value* value) override;
	//! Display properties by name; every other name becomes an ordinary member.
	bool set_member(const qs_stringi& name, const as_value& value) override;
	//! Clears need advance.
	void advance(float deltaSeconds) override;

	int get_id() const { return Id; }
	std::uint8_t get_class_kind() const { return ClassKind; }
	//! The definition held for instances that have one (the player's pools set it); null for none.
	character_def* get_definition() const;
	void set_definition(character_def* definition);
	//! The containing clip; null for a root movie, a detached character or a dead parent.
	character* get_parent() const { return Parent.get_ptr(); }
	void set_parent(character* parent) { Parent = parent; }
	const qs_string& get_name() const { return Name; }
	void set_name(const char* name) { Name = name; }
	std::uint16_t get_depth() const { return Depth; }
	void set_depth(std::uint16_t depth) { Depth = depth; }
	std::uint16_t get_clip_depth() const { return ClipDepth; }
	void set_clip_depth(std::uint16_t depth) { ClipDepth = depth; }
	float get_ratio() const { return Ratio; }
	void set_ratio(float ratio) { Ratio = ratio; }
	bool get_visible() const { return Visible; }
	void set_visible(bool visible) { Visible = visible; }
	bool get_mouse_handler() const { return MouseHandler; }
	void set_mouse_handler(bool on) { MouseHandler = on; }
	bool get_need_advance() const { return NeedAdvance; }
	void set_need_advance(bool on) { NeedAdvance = on; }

	// Local transforms: shared constants, a placement tag's values or the custom record's copy.
	const matrix* get_matrix_ptr() const { return Matrix; }
	const cxform* get_cxform_ptr() const { return Cxform; }
	const effect* get_effect_ptr() const { return Effect; }
	const matrix& get_matrix() const { return *Matrix; }
	const cxform& get_cxform() const { return *Cxform; }
	//! Point at m (null: the identity); the world cache is marked dirty when the pointer changes.
	void set_matrix_ptr(const matrix* m);
	void set_cxform_ptr(const cxform* c);
	void set_effect_ptr(const effect* e) { Effect = e ? e : &effect::identity; }
	//! Copies a transform that a script set into the custom record, points the local transform
	//! at it and marks the world cache stale.
	void write_custom_cxform(const cxform& c);
	void write_custom_matrix(const matrix& m);
	//! The custom record, made on first use.
	character_custom* get_custom();
	character_custom* find_custom() const { return Custom; }
	bool is_world_matrix_dirty() const { return WorldMatrixDirty; }
	bool is_world_cxform_dirty() const { return WorldCxformDirty; }

	//! Brings the world caches up to date (for the outermost stale character) and answers them.
	const matrix& get_world_matrix();
	const cxform& get_world_cxform();
	//! The begin/end display callback bracket around the record's callback (which must exist).
	void do_display_callback();

	// Overridable operations; the base behaviour is stated on each.
	//! Prepares a pooled instance for reuse: new parent and id, identity transforms, depth 0.
	virtual void recycle(character* parent, int id);
	//! Null.
	virtual character* get_topmost_mouse_entity(float x, float y);
	//! False.
	virtual bool hit_test(float x, float y);
	//! Asks the parent (0 without one).
	virtual void get_mouse_state(int* x, int* y, int* buttons);
	//! The parent's; null without a live parent.
	virtual movie_definition* get_movie_definition();
	//! The exported resource of that name, through the parent; null without a live parent.
	virtual character_def* find_exported_resource(const qs_string& name);
	//! Nothing.
	virtual void clear_display_objects() {}
	virtual void remove_display_object(character* child) { (void)child; }
	//! Replaces this clip by an instance of a movie, or of a definition; the base gives null.
	virtual character* replace_me(movie_definition* definition)
	{
		(void)definition;
		return nullptr;
	}
	virtual character* replace_me(character_def* definition)
	{
		(void)definition;
		return nullptr;
	}
	//! Display-list operations of clips (Parts of the timeline call them); the base does nothing.
	virtual character* add_display_object(int id, const qs_string& name, const array<swf_event*>* events, int depth,
		bool replace, const cxform* cx, const matrix* mat, const effect* eff, float ratio, int clipDepth);
	virtual void move_display_object(int depth, const cxform* cx, const matrix* mat, const effect* eff, float ratio,
		int clipDepth);
	virtual void replace_display_object(int id, const qs_string& name, int depth, const cxform* cx, const matrix* mat,
		const effect* eff, float ratio, int clipDepth);
	//! The given character in place of what stands at depth; the base does nothing.
	virtual void replace_display_object(character* ch, const qs_string& name, int depth, const cxform* cx,
		const matrix* mat, const effect* eff, float ratio, int clipDepth);
	virtual void remove_display_object(int depth, int id);
	//! The child of that name; the base does nothing.
	virtual void remove_display_object(const qs_string& name) { (void)name; }
	//! A copy of this clip beside it in the parent's list; null.
	virtual character* clone_display_object(const qs_string& name, int depth);
	//! The record that last placed or replaced at depth (and id) before frame; null.
	virtual execute_tag* find_previous_replace_or_add_tag(int frame, int depth, int id);
	//! Runs a frame's control tags; nothing.
	virtual void execute_frame_tags(int frame, bool stateOnly);
	//! Queues a DoAction buffer for the next do_actions; runs a list now; the base does neither.
	virtual void add_action_buffer(action_buffer* buffer) { (void)buffer; }
	virtual void do_actions(const array<action_buffer*>& buffers) { (void)buffers; }
	//! The ActionScript call(frame): runs that frame's action tags now; nothing.
	virtual void call_frame_actions(const as_value& frame) { (void)frame; }

	// Timeline; a character without one is stopped at frame -1.
	virtual void set_play_state(play_state state) { (void)state; }
	virtual play_state get_play_state() const { return STOP; }
	virtual int get_current_frame() const { return -1; }
	virtual int get_frame_count() const { return -1; }
	virtual int get_loading_frame() const { return -1; }
	virtual bool has_looped() const { return false; }
	//! Jumps to a 0-based frame; false.
	virtual bool goto_frame(int frame)
	{
		(void)frame;
		return false;
	}
	virtual bool goto_labeled_frame(const qs_stringi& label)
	{
		(void)label;
		return false;
	}

	// Script calls by name (the format form takes %d %f %s %ls, see call_method_parsed).
	//! Forwards its arguments to call_method_args.
	const char* call_method(const char* name, const char* format, ...);
	//! Null.
	virtual const char* call_method_args(const char* name, const char* format, va_list args);
	//! The empty string.
	virtual qs_string call_method(const char* name, as_value* args, int nargs);

	// Dragging: the root keeps the state; characters copy it out and in.
	//! The parent's answer; an empty state without a live parent.
	virtual void get_drag_state(drag_state* state);
	virtual void set_drag_state(const drag_state& state) { (void)state; }
	virtual void stop_drag() {}
	//! Follows the mouse when this character is the one being dragged.
	void do_mouse_drag();

	// The host's variable access by path (root movies answer it).
	virtual void set_variable(const char* path, const char* value) { (void)path, (void)value; }
	virtual void set_variable(const char* path, const wchar_t* value) { (void)path, (void)value; }
	//! The empty text.
	virtual const char* get_variable(const char* path)
	{
		(void)path;
		return "";
	}
	virtual void attach_display_callback(const char* path, display_callback callback, void* user)
	{
		(void)path, (void)callback, (void)user;
	}
	//! Screen pixels per movie pixel; 1.
	virtual float get_pixel_scale() { return 1.0f; }
	virtual void set_background_color(const rgba& color) { (void)color; }
	virtual void set_background_alpha(float alpha) { (void)alpha; }
	virtual float get_background_alpha() const { return 1.0f; }
	//! Recompute the world caches from the parent's (identity without one).
	virtual void update_world_matrix();
	virtual void update_world_cxform();
	//! Draws the character; nothing.
	virtual void display() {}
	//! Width and height of get_bound in twips (0 for anything below the smallest normal float).
	virtual float get_width();
	virtual float get_height();
	//! The definition's bounds through the local matrix; an empty rectangle without a definition.
	virtual void get_bound(rect* bound);
	//! The definition this instance shows; the base has none.
	virtual character_def* get_character_def() { return nullptr; }
	//! The parent's root movie; null without a live parent.
	virtual character* get_root_movie();
	//! Nothing.
	virtual void construct() {}
	//! True unless a script has taken the instance over.
	virtual bool get_accept_anim_moves() { return true; }
	//! Stores the callback in the custom record (made when needed).
	virtual void set_display_callback(display_callback callback, void* user);
	//! Copies the blend mode and filters into the custom record (made when needed) and shows them.
	void set_effect(const effect& e);
	virtual bool has_keypress_event() { return false; }
	virtual bool can_handle_mouse_event() { return false; }
	virtual bool is_enabled() { return true; }

protected:
	//! This character when the point (parent space, twips) lies inside its definition; else null.
	character* definition_hit(float x, float y);

private:
	void copyMatrixToCustom();
	void copyCxformToCustom();
	void setScaleRotation(float xScale, float yScale, float angle);
	float signedXScale() const;
	float yScale() const;

	character_def* Definition = nullptr; // one reference while set
	std::int32_t Id;
	weak_ptr<character> Parent;
	qs_string Name;
	const cxform* Cxform = &cxform::identity;
	const matrix* Matrix = &matrix::identity;
	const effect* Effect = &effect::identity;
	character_custom* Custom = nullptr;
	cxform WorldCxform;
	matrix WorldMatrix;
	float Ratio = 0.0f;
	std::uint16_t Depth = 0;
	std::uint16_t ClipDepth = 0;
	std::uint8_t ClassKind;
	bool WorldMatrixDirty = true;
	bool WorldCxformDirty = true;
	bool Visible = true;
	bool MouseHandler = false;
	bool NeedAdvance = true;
};

//! The object as a character, or null when it is none.
inline character* asCharacter(as_object* object)
{
	return objectAs<character>(object, AS_CHARACTER);
}

} // namespace vecta

#endif
