// The clip's children (placing, replacing, removing, attaching, duplicating, loading over it), its
// drawing and bounds, and its mouse and hit tests.
#include "vecta/sprite_instance.h"

#include "vecta/canvas.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/event_id.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/render_handler.h"
#include "vecta/root.h"
#include "vecta/scene_node.h"
#include "vecta/sprite_definition.h"
#include "vecta/sprite_mouse_callback.h"
#include "vecta/swf_event.h"

namespace vecta
{

namespace
{
const float kHuge = 3.4028235e38f;

// The character when something besides the caller's reference still holds it.
character* ifHeld(const smart_ptr<character>& ch)
{
	return ch && ch->get_ref_count() > 1 ? ch.get_ptr() : nullptr;
}

// The bound of ch in stage space: through its parent's world matrix when it has a live parent.
rect stageBound(character* ch)
{
	rect r;
	ch->get_bound(&r);
	if (character* parent = ch->get_parent())
		parent->get_world_matrix().transform(&r);
	return r;
}
} // namespace

// Only timeline definitions count towards the limit; shapes, text and a null def pass at once. The
// count starts at 1 for the clip about to be placed, then adds this clip and each ancestor. With
// 63 of those the depth is 64 and the placement passes; with 64 it is 65 and is refused.
bool sprite_instance::mayHold(const character_def* def, const char* operation) const
{
	const bool timeline = def && def->is(AS_MOVIE_DEF_SUB);
	if (!timeline)
		return true;
	int depth = 1;
	for (const character* c = this; c; c = c->get_parent())
		++depth;
	if (depth > kMaxClipNesting)
	{
		log_error("sprite::%s(): clips would nest deeper than %d; not placed\n", operation, kMaxClipNesting);
		return false;
	}
	return true;
}

// Compares definitions by pointer, starting with this clip itself, so both direct and indirect
// self-nesting are caught. The placements by dictionary id call it before an instance is made; the
// run-time ones (attach_movie, clone_display_object) check only the depth through mayHold.
bool sprite_instance::playsInside(const character_def* def, int id, const char* operation) const
{
	for (const character* c = this; c; c = c->get_parent())
		if (c->is(AS_SPRITE) && static_cast<const sprite_instance*>(c)->get_definition() == def)
		{
			log_error("sprite::%s(): character %d would stand inside itself; not placed\n", operation, id);
			return true;
		}
	return false;
}

// Display objects.

character* sprite_instance::add_display_object(int id, const qs_string& name, const array<swf_event*>* events,
	int depth, bool replace, const cxform* cx, const matrix* mat, const effect* eff, float ratio, int clipDepth)
{
	// A null result does not always mean failure: it is also what a move of the character already
	// there returns.
	character_def* def = get_movie_def()->get_character_def(id);
	if (!def)
	{
		log_error("sprite::add_display_object(): unknown cid = %d\n", id);
		return nullptr;
	}
	character* existing = DisplayList.get_character_at_depth(depth);
	// When the same id and name already stand at this depth, the child is kept with its state and
	// only moved. For example, id 5 named "a" placed again at depth 3 moves, while id 5 named "b"
	// makes a new instance.
	if (existing && existing->get_id() == id && existing->get_name() == name)
	{
		move_display_object(depth, cx, mat, eff, ratio, clipDepth);
		return nullptr;
	}
	if (!mayHold(def, "add_display_object") || playsInside(def, id, "add_display_object"))
		return nullptr;
	const smart_ptr<character> ch(def->create_character_instance(this, id));
	if (!ch)
	{
		log_error("sprite::add_display_object(): character %d could not be made\n", id);
		return nullptr;
	}
	ch->set_name(name.c_str());
	// Handlers become ordinary members of the new character under the event's function name. This
	// has to come before the CONSTRUCT event below, or a handler for it would not be found. Null
	// entries are skipped.
	if (events)
		for (int i = 0; i < events->size(); ++i)
			if (const swf_event* event = (*events)[i])
				ch->set_member(event->m_event.get_function_name(), event->m_method);
	DisplayList.add_display_object(ch.get_ptr(), depth, replace, cx, mat, eff, ratio, clipDepth);
	ch->on_event(event_id(event_id::CONSTRUCT));
	// The display list or the CONSTRUCT handler may have left the character without another owner,
	// so the pointer is handed out only if something still holds it.
	return ifHeld(ch);
}

void sprite_instance::move_display_object(int depth, const cxform* cx, const matrix* mat, const effect* eff,
	float ratio, int clipDepth)
{
	DisplayList.move_display_object(depth, cx, mat, eff, ratio, clipDepth);
}

void sprite_instance::replace_display_object(int id, const qs_string& name, int depth, const cxform* cx,
	const matrix* mat, const effect* eff, float ratio, int clipDepth)
{
	character_def* def = get_movie_def()->get_character_def(id);
	if (!def)
	{
		log_error("sprite::replace_display_object(): unknown cid = %d\n", id);
		return;
	}
	if (!mayHold(def, "replace_display_object") || playsInside(def, id, "replace_display_object"))
		return;
	const smart_ptr<character> ch(def->create_character_instance(this, id));
	if (!ch)
	{
		log_error("sprite::replace_display_object(): character %d could not be made\n", id);
		return;
	}
	// An empty name leaves the new instance's name untouched instead of clearing it.
	if (name.length() > 0)
		ch->set_name(name.c_str());
	DisplayList.replace_display_object(ch.get_ptr(), depth, cx, mat, eff, ratio, clipDepth);
}

void sprite_instance::replace_display_object(character* ch, const qs_string& name, int depth, const cxform* cx,
	const matrix* mat, const effect* eff, float ratio, int clipDepth)
{
	if (!ch)
	{
		log_error("sprite::replace_display_object(): no character given\n");
		return;
	}
	// The character may arrive with no other owner; this reference keeps it alive until the
	// display list has dealt with it.
	const smart_ptr<character> hold(ch);
	if (name.length() > 0)
		ch->set_name(name.c_str());
	DisplayList.replace_display_object(ch, depth, cx, mat, eff, ratio, clipDepth);
}

void sprite_instance::remove_display_object(int depth, int id)
{
	DisplayList.remove_display_object(depth, id);
}

void sprite_instance::remove_display_object(character* child)
{
	DisplayList.remove_display_object(child);
}

void sprite_instance::remove_display_object(const qs_string& name)
{
	// The name is resolved to a child first, and that child's depth and id then select what is
	// removed. An unknown name does nothing.
	if (character* child = DisplayList.get_character_by_name(name))
		DisplayList.remove_display_object(child->get_depth(), child->get_id());
}

void sprite_instance::clear_display_objects()
{
	DisplayList.clear();
}

// Shared last step of the run-time creators. It takes a reference to ch at once, so a freshly made
// character that the list does not keep is released on return and null comes back. A null name
// becomes the empty one, and the placement asks to replace what stands at the depth.
character* sprite_instance::placeRunTimeClip(character* ch, const char* name, int depth)
{
	const smart_ptr<character> hold(ch);
	if (!ch)
		return nullptr;
	ch->set_name(name ? name : "");
	DisplayList.add_display_object(ch, depth, true, nullptr, nullptr, nullptr, 0.0f, 0);
	return ifHeld(hold);
}

character* sprite_instance::attach_movie(const qs_string& exportName, const qs_string& name, int depth)
{
	character_def* def = find_exported_resource(exportName);
	player* p = get_player();
	if (!def || !def->is(AS_SPRITE_DEF) || !p || !mayHold(def, "attach_movie"))
		return nullptr;
	const smart_ptr<character> ch(
		p->create_sprite_instance(static_cast<sprite_definition*>(def), get_root(), this, -1));
	// Since ch already holds a reference here, this call returns null only when no clip was made.
	// Whether the clip is still held is settled by the ifHeld at the end.
	if (!placeRunTimeClip(ch.get_ptr(), name.c_str(), depth))
		return nullptr;
	// The clip takes copies of this clip's local transforms: pointing at this clip's own record
	// would leave it reading freed memory once this clip goes first.
	character_custom* custom = ch->get_custom();
	custom->m_cxform = get_cxform();
	custom->m_matrix = get_matrix();
	ch->set_cxform_ptr(&custom->m_cxform);
	ch->set_matrix_ptr(&custom->m_matrix);
	ch->set_effect(*get_effect_ptr());
	// Runs after the transforms and effect are set, so scripts of the first frame already see the
	// clip in its place. Those scripts may also remove the clip, hence the check that follows.
	ch->advance(1.0f);
	return ifHeld(ch);
}

character* sprite_instance::add_empty_movieclip(const char* name, int depth)
{
	player* p = get_player();
	if (!p)
		return nullptr;
	const smart_ptr<sprite_definition> def(new (swf::MEMHINT_NONE) sprite_definition(p, nullptr));
	if (!mayHold(def.get_ptr(), "add_empty_movieclip"))
		return nullptr;
	return placeRunTimeClip(p->create_sprite_instance(def.get_ptr(), get_root(), this, 0), name, depth);
}

character* sprite_instance::create_text_field(const char* name, int depth, int x, int y, int width, int height)
{
	player* p = get_player();
	if (!p)
		return nullptr;
	const smart_ptr<edit_text_character_def> def(new (swf::MEMHINT_NONE) edit_text_character_def(p, width, height));
	character* field = placeRunTimeClip(def->create_character_instance(this, 0), name, depth);
	if (!field)
		return nullptr;
	// The position is stored in the field's own record, which set_matrix_ptr then points at.
	// Pixels become twips at 20 to the pixel: x = 10 gives a translation of 200.
	character_custom* custom = field->get_custom();
	custom->m_matrix = matrix::identity;
	custom->m_matrix.m_[0][2] = x * 20.0f;
	custom->m_matrix.m_[1][2] = y * 20.0f;
	field->set_matrix_ptr(&custom->m_matrix);
	return field;
}

character_def* sprite_instance::get_canvas()
{
	// The canvas character is made once and held both here and by the display list. It goes in at
	// the highest depth, capped at 0xFFFF: a highest depth of 7 gives 7, one of 70000 gives 65535.
	// Callers draw into the returned definition, not into the character.
	if (!Canvas)
	{
		player* p = get_player();
		if (!p)
			return nullptr;
		const smart_ptr<canvas> def(new (swf::MEMHINT_NONE) canvas(p));
		Canvas = def->create_character_instance(this, -1);
		if (!Canvas)
			return nullptr;
		const int highest = get_highest_depth();
		DisplayList.add_display_object(Canvas.get_ptr(), highest < 0xFFFF ? highest : 0xFFFF, false, nullptr, nullptr,
			nullptr, 0.0f, 0);
	}
	character_def* def = Canvas->get_character_def();
	return def && def->is(AS_CANVAS) ? def : nullptr;
}

void sprite_instance::clear_canvas()
{
	if (!Canvas)
		return;
	// The member is cleared before the removal, so has_canvas() is already false while the list
	// lets go, and this local reference keeps the character alive until the removal is finished.
	const smart_ptr<character> canvasCharacter(Canvas);
	Canvas = nullptr;
	DisplayList.remove_display_object(canvasCharacter.get_ptr());
}

// The duplicate becomes a sibling, so the parent must be a clip, and the nesting limit is checked
// from the parent, not from this clip. It gets its own copies of the transforms and does not share
// this clip's records.
character* sprite_instance::clone_display_object(const qs_string& name, int depth)
{
	character* parentCharacter = get_parent();
	if (!parentCharacter || !parentCharacter->is(AS_SPRITE))
	{
		log_error("can't clone _root\n");
		return nullptr;
	}
	sprite_instance* parent = static_cast<sprite_instance*>(parentCharacter);
	player* p = get_player();
	if (!p || !parent->mayHold(get_movie_def(), "clone_display_object"))
		return nullptr;
	// A clip made by attachMovie (id -1) is duplicated with its own definition too: it has one,
	// and a duplicate without one could not play.
	const smart_ptr<character> made(p->create_sprite_instance(get_movie_def(), get_root(), parent, get_id() == -1 ? -1 : 0));
	sprite_instance* clone = static_cast<sprite_instance*>(made.get_ptr());
	// Canvas is tested before get_canvas() because that call would create one on a clip that has
	// none. On the clone the creation is wanted: it gives the copy a canvas to fill.
	if (get_id() != -1 && Canvas && get_canvas())
	{
		character_def* own = get_canvas();
		character_def* copy = clone->get_canvas();
		if (copy)
			static_cast<canvas*>(copy)->copy_from(*static_cast<canvas*>(own));
	}
	clone->set_parent(parent);
	clone->set_root(get_root());
	clone->set_name(name.c_str());
	parent->DisplayList.add_display_object(clone, depth, true, nullptr, nullptr, nullptr, get_ratio(), get_clip_depth());
	character_custom* custom = clone->get_custom();
	custom->m_cxform = get_cxform();
	custom->m_matrix = get_matrix();
	clone->set_cxform_ptr(&custom->m_cxform);
	clone->set_matrix_ptr(&custom->m_matrix);
	clone->set_effect(*get_effect_ptr());
	copy_to(clone);
	return ifHeld(made);
}

character* sprite_instance::replace_me(character_def* def)
{
	if (!def)
	{
		log_error("sprite::replace_me(): no definition given\n");
		return nullptr;
	}
	character* parent = get_parent();
	if (!parent)
	{
		log_error("character can't replace _root\n");
		return nullptr;
	}
	// The replacement can drop the parent's reference to this clip, which may be the last one.
	// Holding it keeps the members used here valid until the return. The successor takes over the
	// name, depth, ratio and clip depth.
	const smart_ptr<sprite_instance> hold(this);
	const smart_ptr<character> ch(def->create_character_instance(parent, 0));
	if (!ch)
		return nullptr;
	parent->replace_display_object(ch.get_ptr(), get_name(), get_depth(), nullptr, nullptr, nullptr, get_ratio(),
		get_clip_depth());
	return ifHeld(ch);
}

sprite_instance* sprite_instance::replace_me(movie_definition* md)
{
	if (!md || !md->is(AS_MOVIE_DEF_SUB))
	{
		log_error("sprite::replace_me(): no movie given\n");
		return nullptr;
	}
	movie_definition_sub* movie = static_cast<movie_definition_sub*>(md);
	player* p = get_player();
	if (!p)
		return nullptr;
	character* parent = get_parent();
	// A clip without a parent is the top of its movie, so the whole root is exchanged: a new root
	// is made, the old one keeps it as its replacement, and the new root's movie is returned. It
	// returns null if that movie is not a clip.
	if (!parent)
	{
		root* newRoot = md->create_instance();
		if (!newRoot)
			return nullptr;
		// Nothing else holds the new root: the one it replaces keeps it.
		if (root* old = get_root())
			old->set_replacement(newRoot);
		character* top = newRoot->get_root_movie();
		return objectAs<sprite_instance>(top, AS_SPRITE);
	}
	if (parent->is(AS_SPRITE) && !static_cast<sprite_instance*>(parent)->mayHold(movie, "replace_me"))
		return nullptr;
	const smart_ptr<sprite_instance> hold(this);
	const smart_ptr<character> clip(p->create_sprite_instance(movie, get_root(), parent, -1));
	parent->replace_display_object(clip.get_ptr(), get_name(), get_depth(), nullptr, nullptr, nullptr, get_ratio(),
		get_clip_depth());
	character* placed = ifHeld(clip);
	return placed ? static_cast<sprite_instance*>(placed) : nullptr;
}

// Only a clip playing a whole movie is asked for its exports; other clips pass the search to their
// parent. The nearest movie wins, so a loaded movie's own export hides one of the same name in the
// movie around it.
character_def* sprite_instance::find_exported_resource(const qs_string& name)
{
	movie_definition_sub* def = get_movie_def();
	if (def->is(AS_MOVIE_DEF))
		if (character_def* found = def->get_exported_resource(name))
			return found;
	character* parent = get_parent();
	return parent ? parent->find_exported_resource(name) : nullptr;
}

movie_definition* sprite_instance::get_movie_definition()
{
	return get_movie_def();
}

// Drawing.

void sprite_instance::display()
{
	if (!get_visible())
		return;
	if (character_custom* custom = find_custom())
		if (custom->m_scene_node)
			return;
	// The advance and the display callback can release this clip while it is drawing. The
	// reference is taken only when the count is above zero: on an uncounted clip, dropping it
	// would bring the count back to zero and destroy the clip.
	const smart_ptr<sprite_instance> hold(get_ref_count() > 0 ? this : nullptr);
	// A clip drawn before its first advance has no children from frame 0 yet, so it is advanced
	// here first.
	if (!Loaded)
		advance(1.0f);
	if (DisplayList.size() > 0)
	{
		const int mode = get_effect_ptr()->m_blend_mode;
		player* p = get_player();
		// A mode is set only while the stack is empty. If a clip with mode 3 contains one with
		// mode 4, the inner clip finds the stack filled and draws in 3. A clip with mode 0 pushes
		// nothing, so its children may still set theirs.
		if (mode == 0 || !p || !p->get_blend_mode_stack().empty())
			DisplayList.display();
		else
		{
			// The outermost mode wins: nested clips with modes of their own draw in it.
			p->get_blend_mode_stack().push_back(mode);
			if (s_render_handler)
				s_render_handler->set_blend_mode(mode);
			DisplayList.display();
			p->get_blend_mode_stack().pop_back();
			if (s_render_handler)
				s_render_handler->set_blend_mode(0);
		}
	}
	if (character_custom* custom = find_custom())
		if (custom->m_display_callback)
			do_display_callback();
}

void sprite_instance::get_bound(rect* bound)
{
	// The rectangle starts inside out, so the first measured child sets all four edges. Children
	// without both width and height are skipped: one of 0..200 by 0..0 adds nothing. The negated
	// comparisons also reject NaN.
	bound->m_x_min = kHuge;
	bound->m_x_max = -kHuge;
	bound->m_y_min = kHuge;
	bound->m_y_max = -kHuge;
	for (int i = 0; i < DisplayList.size(); ++i)
	{
		rect child;
		DisplayList.get_character(i)->get_bound(&child);
		if (!(child.m_x_max - child.m_x_min > 0.0f) || !(child.m_y_max - child.m_y_min > 0.0f))
			continue;
		get_matrix().transform(&child);
		bound->expand_to_point(child.m_x_min, child.m_y_min);
		bound->expand_to_point(child.m_x_max, child.m_y_max);
	}
}

void sprite_instance::update_world_matrix()
{
	character::update_world_matrix();
	for (int i = 0; i < DisplayList.size(); ++i)
		DisplayList.get_character(i)->update_world_matrix();
}

void sprite_instance::update_world_cxform()
{
	character::update_world_cxform();
	for (int i = 0; i < DisplayList.size(); ++i)
		DisplayList.get_character(i)->update_world_cxform();
}

// Mouse and hit tests.

character* sprite_instance::get_topmost_mouse_entity(float x, float y)
{
	if (!get_visible())
		return nullptr;
	if (character_custom* custom = find_custom())
		if (custom->m_scene_node)
			custom->m_scene_node->get_local_mouse(this, x, y);
	// The point comes in the parent's space, and the children expect it in this clip's space, so
	// it goes through the inverse of the local matrix.
	matrix inverse;
	inverse.set_inverse(get_matrix());
	point local;
	inverse.transform(&local, point(x, y));

	character* found = nullptr;
	character* last = nullptr;
	bool unhandled = false;
	// Walks from the top of the list down and stops at the first result able to handle the mouse.
	// A hit that cannot handle it is only remembered, and the search goes on below.
	for (int i = DisplayList.size() - 1; i >= 0; --i)
	{
		character* child = DisplayList.get_character(i);
		if (!child || !child->get_visible())
			continue;
		last = child->get_topmost_mouse_entity(local.m_x, local.m_y);
		if (last)
		{
			if (last->can_handle_mouse_event())
			{
				found = last;
				break;
			}
			unhandled = true;
		}
		if (child->get_name() == "hitzone")
			break;
	}
	if (!found && !unhandled)
		return nullptr;
	// Reached only when a child was hit. A clip that handles the mouse itself takes the event even
	// if a child could too, so a clip with handlers acts as one target.
	if (can_handle_mouse_event())
		return this;
	return found ? found : last;
}

bool sprite_instance::hit_test(float x, float y, bool shape)
{
	// The two modes read the point differently: the box test takes stage coordinates and ignores
	// visibility, while the shape test takes the parent's space and skips hidden children.
	if (!shape)
		return stageBound(this).point_test(x, y);
	if (!get_visible())
		return false;
	matrix inverse;
	inverse.set_inverse(get_matrix());
	point local;
	inverse.transform(&local, point(x, y));
	for (int i = 0; i < DisplayList.size(); ++i)
	{
		character* child = DisplayList.get_character(i);
		if (child->get_visible() && child->hit_test(local.m_x, local.m_y))
			return true;
	}
	return false;
}

bool sprite_instance::hit_test(character* other)
{
	if (!other)
		return false;
	const rect a = stageBound(this);
	const rect b = stageBound(other);
	// The boxes overlap when they do so on both axes. The comparisons include equality, so 0..100
	// and 100..200 count as touching.
	return a.m_x_min <= b.m_x_max && b.m_x_min <= a.m_x_max && a.m_y_min <= b.m_y_max && b.m_y_min <= a.m_y_max;
}

bool sprite_instance::can_handle_mouse_event()
{
	return is_enabled() && (get_mouse_handler() || sprite_can_handle_mouse_event_callback(this));
}

// Asks upwards until one ancestor says no, so disabling a clip disables everything inside it
// without changing the children's own flags.
bool sprite_instance::is_enabled()
{
	if (!Enabled)
		return false;
	character* parent = get_parent();
	return parent ? parent->is_enabled() : true;
}

bool sprite_instance::has_keypress_event()
{
	// Any member found under this name counts; its value is not checked to be a function.
	as_value handler;
	return get_member(qs_stringi("onKeyPress"), &handler);
}

} // namespace vecta
