/*
 * Gives placed characters their transforms, script properties, mouse drag and links to the parent.
 * Matrix, Cxform and Effect point at shared data until a write gives the character its own copy in
 * Custom. A changed transform marks the cached world transform dirty, and the next read refreshes
 * it from the highest stale ancestor. Lengths are kept in twips, 20 to a pixel, while scripts see
 * pixels. What the character cannot answer itself, such as mouse state, drag state or root movie,
 * is asked of the parent chain.
 */
#include "vecta/character.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vecta/as_stage.h"
#include "vecta/character_def.h"
#include "vecta/drag_state.h"
#include "vecta/player.h"
#include "vecta/render_handler.h"
#include "vecta/root.h"
#include "vecta/scene_node.h"
#include "vecta/standard_members.h"

namespace vecta
{

namespace
{
float finiteOrZero(double value)
{
	// Tested after narrowing, because a double such as 1e39 is finite but becomes infinite as a
	// float; it then counts as 0.
	const float f = static_cast<float>(value);
	return std::isfinite(f) ? f : 0.0f;
}

const float kSmallestNormal = 1.1754944e-38f;

// The mouse in pixels as the character sees it: the root's, or that of the nearest scene node
// the character or an ancestor is shown on.
void mouseOf(character* ch, int* x, int* y)
{
	int buttons = 0;
	ch->get_mouse_state(x, y, &buttons);
	for (character* c = ch; c; c = c->get_parent())
	{
		// find_custom, unlike get_custom, is not the call that allocates, so the walk does not
		// give each ancestor a custom block.
		character_custom* custom = c->find_custom();
		if (custom && custom->m_scene_node)
		{
			custom->m_scene_node->get_world_mouse(*x, *y);
			return;
		}
	}
}
} // namespace

character::character(player* owner, character* parent, int id, std::uint8_t classKind)
	: as_object(owner), Id(id), Parent(parent), ClassKind(classKind)
{
}

character::~character()
{
	// Matrix, Cxform and Effect may point into Custom, so nothing after this may read through
	// them.
	delete Custom;
	set_definition(nullptr);
}

bool character::is(int classId) const
{
	return classId == AS_CHARACTER || as_object::is(classId);
}

character_def* character::get_definition() const
{
	return Definition;
}

void character::set_definition(character_def* definition)
{
	if (definition == Definition)
		return;
	// The new reference is taken before the old one is dropped, in case the old definition's end
	// would release the last hold on the new one.
	if (definition)
		definition->add_ref();
	if (Definition)
		Definition->drop_ref();
	Definition = definition;
}

void character::set_matrix_ptr(const matrix* m)
{
	if (!m)
		m = &matrix::identity;
	// The pointer is kept, not a copy, so the matrix must outlive its use here. The comparison is
	// by address: new contents under the same address do not set the flag.
	if (m != Matrix)
		WorldMatrixDirty = true;
	Matrix = m;
}

void character::set_cxform_ptr(const cxform* c)
{
	if (!c)
		c = &cxform::identity;
	if (c != Cxform)
		WorldCxformDirty = true;
	Cxform = c;
}

character_custom* character::get_custom()
{
	if (!Custom)
		Custom = new character_custom();
	return Custom;
}

void character::write_custom_cxform(const cxform& c)
{
	character_custom* custom = get_custom();
	custom->m_cxform = c;
	Cxform = &custom->m_cxform;
	WorldCxformDirty = true;
}

void character::write_custom_matrix(const matrix& m)
{
	character_custom* custom = get_custom();
	custom->m_matrix = m;
	Matrix = &custom->m_matrix;
	WorldMatrixDirty = true;
}

// Copy on write: the matrix in use may be shared, such as the identity, so it is copied into
// Custom before a caller changes single entries. When Matrix already points there, the copy is
// skipped and earlier changes stay. The world matrix is marked dirty here, ahead of the caller's
// write, which must follow before the world matrix is read.
void character::copyMatrixToCustom()
{
	character_custom* custom = get_custom();
	if (Matrix != &custom->m_matrix)
		custom->m_matrix = *Matrix;
	Matrix = &custom->m_matrix;
	WorldMatrixDirty = true;
}

void character::copyCxformToCustom()
{
	character_custom* custom = get_custom();
	if (Cxform != &custom->m_cxform)
		custom->m_cxform = *Cxform;
	Cxform = &custom->m_cxform;
	WorldCxformDirty = true;
}

float character::signedXScale() const
{
	const float a = Matrix->m_[0][0];
	const float b = Matrix->m_[0][1];
	const float length = std::sqrt(a * a + b * b);
	// A mirrored matrix has a negative determinant, and the sign is put on the x scale alone,
	// since yScale gives a length. A matrix with 1 and -1 on its diagonal thus reads as x scale -1
	// and y scale 1.
	return Matrix->get_determinant() < 0.0f ? -length : length;
}

float character::yScale() const
{
	const float c = Matrix->m_[1][0];
	const float d = Matrix->m_[1][1];
	return std::sqrt(c * c + d * d);
}

// The angle is in radians. Callers pass the parts they do not change as read from the current
// matrix, so setting one scale keeps the other and the rotation.
void character::setScaleRotation(float xScale, float yScale, float angle)
{
	copyMatrixToCustom();
	Custom->m_matrix.set_scale_rotation(xScale, yScale, angle);
}

bool character::get_member(const qs_stringi& name, as_value* value)
{
	// Own members come before the standard names, so one stored under such a name hides the
	// built-in value. A property value is given this character as its target before it is handed
	// out.
	if (as_value* own = find_own_member(name))
	{
		*value = *own;
		if (value->is_property())
			value->set_property_target(this);
		return true;
	}
	player* owner = get_player();
	switch (get_standard_member(name))
	{
	// The third column holds the translation in twips: 150 reads as 7.5 pixels.
	case M_X: value->set_double(Matrix->m_[0][2] / 20.0); return true;
	case M_Y: value->set_double(Matrix->m_[1][2] / 20.0); return true;
	case M_XSCALE: value->set_double(100.0 * signedXScale()); return true;
	case M_YSCALE: value->set_double(100.0 * yScale()); return true;
	case M_ALPHA: value->set_double(100.0 * Cxform->m_[cxform::ALPHA][0]); return true;
	case M_VISIBLE: value->set_bool(Visible); return true;
	// Sizes are cut to whole pixels: 1990 twips are 99.5 pixels and read as 99.
	case M_WIDTH: value->set_double(std::trunc(get_width() / 20.0)); return true;
	case M_HEIGHT: value->set_double(std::trunc(get_height() / 20.0)); return true;
	case M_ROTATION: value->set_double(Matrix->get_rotation() * 57.295776); return true;
	case M_TARGET:
	{
		character* parent = get_parent();
		if (!parent)
		{
			value->set_string("/");
			return true;
		}
		// The path is built by recursion from the top: a child a of the root gives /a, and its
		// child b gives /a/b. The slash is added just when the parent's path is not / itself,
		// which avoids a double one.
		as_value parentTarget;
		parent->get_member(qs_stringi("_target"), &parentTarget);
		qs_string path = parentTarget.to_qs_string();
		if (!(path == "/"))
			path += "/";
		path += Name.length() > 0 ? Name.c_str() : "noname";
		value->set_qs_string(path);
		return true;
	}
	case M_NAME: value->set_qs_string(Name); return true;
	case M_DROPTARGET: value->set_string("/_root"); return true;
	case M_URL: value->set_string("vecta"); return true;
	case M_HIGHQUALITY: value->set_bool(true); return true;
	case M_FOCUSRECT: value->set_bool(false); return true;
	case M_SOUNDBUFTIME: value->set_double(0.0); return true;
	case M_XMOUSE:
	case M_YMOUSE:
	{
		int x = 0, y = 0;
		mouseOf(this, &x, &y);
		// The mouse goes to twips and through the inverse world matrix into the character's own
		// space. For an unscaled character at 100 pixels, a mouse at 130 reads as 30. Both
		// coordinates are transformed together because rotation mixes them.
		matrix inverse;
		inverse.set_inverse(get_world_matrix());
		point local;
		inverse.transform(&local, point(x * 20.0f, y * 20.0f));
		value->set_double((get_standard_member(name) == M_XMOUSE ? local.m_x : local.m_y) / 20.0);
		return true;
	}
	case M_PARENT: value->set_as_object(get_parent()); return true;
	case M_THIS: value->set_as_object(this); return true;
	case M_ROOT:
	case M_LEVEL0: value->set_as_object(get_root_movie()); return true;
	case M_GLOBAL: value->set_as_object(owner ? owner->get_global() : nullptr); return true;
	case M_STAGE: value->set_as_object(owner ? static_cast<as_object*>(owner->get_stage()) : nullptr); return true;
	default: return as_object::get_member(name, value); // the method tables and the prototype
	}
}

bool character::set_member(const qs_stringi& name, const as_value& value)
{
	switch (get_standard_member(name))
	{
	case M_X:
		// The copy comes first so that the write lands in this character's own matrix and not in a
		// shared one. A value of 7.5 is stored as 150 twips; one that is not a number is stored as
		// 0.
		copyMatrixToCustom();
		Custom->m_matrix.m_[0][2] = finiteOrZero(value.to_number() * 20.0);
		return true;
	case M_Y:
		copyMatrixToCustom();
		Custom->m_matrix.m_[1][2] = finiteOrZero(value.to_number() * 20.0);
		return true;
	case M_XSCALE:
		setScaleRotation(finiteOrZero(value.to_number() / 100.0), yScale(), Matrix->get_rotation());
		return true;
	case M_YSCALE:
		setScaleRotation(signedXScale(), finiteOrZero(value.to_number() / 100.0), Matrix->get_rotation());
		return true;
	case M_ROTATION:
		setScaleRotation(signedXScale(), yScale(), finiteOrZero(value.to_number() * 3.1415927 / 180.0));
		return true;
	case M_WIDTH:
	case M_HEIGHT:
	{
		const double wanted = value.to_number();
		// Written as a negated test so that NaN is turned away together with zero and negative
		// sizes; the scale then stays as it was.
		if (!(wanted > 0.0))
			return true;
		const bool width = get_standard_member(name) == M_WIDTH;
		// The size is untruncated here, unlike what the getter returns. At 80 pixels and scale 1,
		// asking for 120 gives a ratio of 1.5 and so a scale of 1.5.
		const double current = (width ? get_width() : get_height()) / 20.0;
		const float ratio = finiteOrZero(wanted / current);
		if (width)
			setScaleRotation(signedXScale() * ratio, yScale(), Matrix->get_rotation());
		else
			setScaleRotation(signedXScale(), yScale() * ratio, Matrix->get_rotation());
		return true;
	}
	case M_ALPHA:
		copyCxformToCustom();
		// Only the multiplier of the alpha row changes: 50 is stored as 0.5. The value is not
		// clamped, so 150 becomes 1.5.
		Custom->m_cxform.m_[cxform::ALPHA][0] = finiteOrZero(value.to_number() / 100.0);
		return true;
	case M_VISIBLE: Visible = value.to_bool(); return true;
	case M_NAME:
		if (value.is_string())
			Name = value.to_qs_string();
		else
			Name = "";
		return true;
	// Writes to these are accepted and dropped; handing them to as_object::set_member could store
	// an own member that hides the getter's fixed answer.
	case M_HIGHQUALITY:
	case M_FOCUSRECT:
	case M_SOUNDBUFTIME: return true;
	default: return as_object::set_member(name, value);
	}
}

void character::advance(float deltaSeconds)
{
	(void)deltaSeconds;
	NeedAdvance = false;
}

const matrix& character::get_world_matrix()
{
	// The walk goes to the top and overwrites stale on the way, so it ends as the highest dirty
	// character. With both a grandparent and this one dirty, the grandparent is refreshed first,
	// since its matrix feeds those below.
	character* stale = nullptr;
	for (character* c = this; c;)
	{
		if (c->WorldMatrixDirty)
			stale = c;
		character* parent = c->Parent.get_ptr();
		if (!parent)
			c->Parent = nullptr; // a dead link found on the way is cleared
		c = parent;
	}
	if (stale)
		stale->update_world_matrix();
	// Clips refresh their children in that pass; any other container leaves this one stale.
	if (WorldMatrixDirty)
		update_world_matrix();
	return WorldMatrix;
}

const cxform& character::get_world_cxform()
{
	character* stale = nullptr;
	for (character* c = this; c;)
	{
		if (c->WorldCxformDirty)
			stale = c;
		character* parent = c->Parent.get_ptr();
		if (!parent)
			c->Parent = nullptr;
		c = parent;
	}
	// Same order as for the matrix: the highest stale ancestor first, then this character if that
	// pass did not reach it.
	if (stale)
		stale->update_world_cxform();
	if (WorldCxformDirty)
		update_world_cxform();
	return WorldCxform;
}

void character::update_world_matrix()
{
	character* parent = get_parent();
	if (parent)
	{
		WorldMatrix = parent->get_world_matrix();
		WorldMatrix.concatenate(*Matrix);
	}
	else
	{
		// Without a live parent the link is cleared and the character's own matrix serves as its
		// world matrix.
		Parent = nullptr;
		WorldMatrix = *Matrix;
	}
	// Entries that are not finite become 0, so an overflow in one concatenation does not spread to
	// the children that build on this matrix.
	for (auto& row : WorldMatrix.m_)
		for (float& v : row)
			v = std::isfinite(v) ? v : 0.0f;
	WorldMatrixDirty = false;
}

void character::update_world_cxform()
{
	character* parent = get_parent();
	WorldCxform = parent ? parent->get_world_cxform() : cxform::identity;
	if (!parent)
		Parent = nullptr;
	// The shared identity is recognised by its address, which saves a multiplication; an own copy
	// with equal values is still multiplied.
	if (Cxform != &cxform::identity)
		WorldCxform.concatenate(*Cxform);
	WorldCxformDirty = false;
}

void character::do_display_callback()
{
	if (!Custom || !Custom->m_display_callback)
		return; // callers check first; a missing callback is never called
	if (s_render_handler)
		s_render_handler->begin_display_callback();
	// The state holds pointers to this character's cached transforms, not copies, and is itself
	// local, so a callback must not keep it after returning.
	render_state state = {this, &get_world_matrix(), &get_world_cxform()};
	Custom->m_display_callback(state, Custom->m_display_callback_user);
	if (s_render_handler)
		s_render_handler->end_display_callback();
}

// Prepares a used character for a new place. The three pointers go back to the shared identities,
// so values left in Custom no longer apply, and both world transforms are marked dirty because
// they were worked out under the former parent.
void character::recycle(character* parent, int id)
{
	Id = id;
	Ratio = 0.0f;
	Depth = 0;
	ClipDepth = 0;
	Parent = parent;
	Matrix = &matrix::identity;
	Cxform = &cxform::identity;
	Effect = &effect::identity;
	Visible = true;
	MouseHandler = false;
	NeedAdvance = true;
	WorldMatrixDirty = true;
	WorldCxformDirty = true;
}

character* character::get_topmost_mouse_entity(float x, float y)
{
	(void)x;
	(void)y;
	return nullptr;
}

// The point is in the parent's space and is taken through the inverse of the character's own
// matrix before the definition tests it. For an unscaled character at x 2000, a point at 2300 is
// tested at 300. Without a definition nothing is hit.
character* character::definition_hit(float x, float y)
{
	character_def* def = get_definition();
	if (!def)
		return nullptr;
	matrix inverse;
	inverse.set_inverse(get_matrix());
	point local;
	inverse.transform(&local, point(x, y));
	return def->point_test_local(local.m_x, local.m_y) ? this : nullptr;
}

bool character::hit_test(float x, float y)
{
	(void)x;
	(void)y;
	return false;
}

void character::get_mouse_state(int* x, int* y, int* buttons)
{
	// The request climbs until an override answers it; a chain that ends without one reports the
	// mouse at 0, 0 with no buttons.
	character* parent = get_parent();
	if (parent)
	{
		parent->get_mouse_state(x, y, buttons);
		return;
	}
	*x = *y = *buttons = 0;
}

movie_definition* character::get_movie_definition()
{
	character* parent = get_parent();
	return parent ? parent->get_movie_definition() : nullptr;
}

character_def* character::find_exported_resource(const qs_string& name)
{
	character* parent = get_parent();
	return parent ? parent->find_exported_resource(name) : nullptr;
}

// The base has no display list: this and the placement calls below ignore their arguments, and
// those that return a character answer null. A character that holds children has to override them.
character* character::add_display_object(int id, const qs_string& name, const array<swf_event*>* events, int depth,
	bool replace, const cxform* cx, const matrix* mat, const effect* eff, float ratio, int clipDepth)
{
	(void)id, (void)name, (void)events, (void)depth, (void)replace, (void)cx, (void)mat, (void)eff, (void)ratio,
		(void)clipDepth;
	return nullptr;
}

void character::move_display_object(int depth, const cxform* cx, const matrix* mat, const effect* eff, float ratio,
	int clipDepth)
{
	(void)depth, (void)cx, (void)mat, (void)eff, (void)ratio, (void)clipDepth;
}

void character::replace_display_object(int id, const qs_string& name, int depth, const cxform* cx, const matrix* mat,
	const effect* eff, float ratio, int clipDepth)
{
	(void)id, (void)name, (void)depth, (void)cx, (void)mat, (void)eff, (void)ratio, (void)clipDepth;
}

void character::replace_display_object(character* ch, const qs_string& name, int depth, const cxform* cx,
	const matrix* mat, const effect* eff, float ratio, int clipDepth)
{
	(void)ch, (void)name, (void)depth, (void)cx, (void)mat, (void)eff, (void)ratio, (void)clipDepth;
}

void character::remove_display_object(int depth, int id)
{
	(void)depth, (void)id;
}

character* character::clone_display_object(const qs_string& name, int depth)
{
	(void)name, (void)depth;
	return nullptr;
}

const char* character::call_method(const char* name, const char* format, ...)
{
	va_list args;
	va_start(args, format);
	// The variadic form just packs its arguments and forwards them, so the work belongs in
	// call_method_args, whose base version answers null.
	const char* result = call_method_args(name, format, args);
	va_end(args);
	return result;
}

const char* character::call_method_args(const char* name, const char* format, va_list args)
{
	(void)name, (void)format, (void)args;
	return nullptr;
}

qs_string character::call_method(const char* name, as_value* args, int nargs)
{
	(void)name, (void)args, (void)nargs;
	return qs_string();
}

void character::get_drag_state(drag_state* state)
{
	if (character* parent = get_parent())
		parent->get_drag_state(state);
	else
		*state = drag_state();
}

void character::do_mouse_drag()
{
	drag_state state;
	get_drag_state(&state);
	// Every character may call this; all but the one being dragged stop here.
	if (state.m_character.get_ptr() != this)
		return;
	set_need_advance(true);
	int mouseX = 0, mouseY = 0;
	if (character* movie = get_root_movie())
		mouseOf(movie, &mouseX, &mouseY);
	point mouse(mouseX * 20.0f, mouseY * 20.0f);
	point at;
	if (state.m_lock_center)
	{
		// With a locked centre the character's origin goes to the mouse, expressed in the parent's
		// space: under an unscaled parent at 50 pixels, a mouse at 80 places it at 30, which is
		// 600 twips.
		matrix toParent;
		if (character* parent = get_parent())
			toParent.set_inverse(parent->get_world_matrix());
		toParent.transform(&at, mouse);
	}
	else
	{
		// The distance from the character to the mouse is taken once, on the first pass, so the
		// character does not jump. At x 200 with the mouse at 1000 the offset is 800; a mouse at
		// 1100 then gives 300. The state is a local copy, so set_drag_state has to store it for
		// the next pass.
		if (!state.m_origin_set)
		{
			state.m_origin_offset_x = mouse.m_x - Matrix->m_[0][2];
			state.m_origin_offset_y = mouse.m_y - Matrix->m_[1][2];
			state.m_origin_set = true;
			set_drag_state(state);
		}
		at = point(mouse.m_x - state.m_origin_offset_x, mouse.m_y - state.m_origin_offset_y);
	}
	at.m_x = finiteOrZero(at.m_x);
	at.m_y = finiteOrZero(at.m_y);
	if (state.m_bound)
	{
		// Bounds are in pixels: with 0 to 100, a position of 2300 twips becomes 2000. The lower
		// bound is applied last and wins if the two are reversed.
		at.m_x = std::max(state.m_bound_x0 * 20.0f, std::min(at.m_x, state.m_bound_x1 * 20.0f));
		at.m_y = std::max(state.m_bound_y0 * 20.0f, std::min(at.m_y, state.m_bound_y1 * 20.0f));
	}
	copyMatrixToCustom();
	Custom->m_matrix.m_[0][2] = at.m_x;
	Custom->m_matrix.m_[1][2] = at.m_y;
}

void character::set_effect(const effect& e)
{
	character_custom* custom = get_custom();
	// The values are copied, so the caller's effect need not outlive the call.
	custom->m_effect.m_blend_mode = e.m_blend_mode;
	custom->m_effect.m_filters = e.m_filters;
	Effect = &custom->m_effect;
}

execute_tag* character::find_previous_replace_or_add_tag(int frame, int depth, int id)
{
	(void)frame, (void)depth, (void)id;
	return nullptr;
}

void character::execute_frame_tags(int frame, bool stateOnly)
{
	(void)frame, (void)stateOnly;
}

void character::get_bound(rect* bound)
{
	*bound = rect();
	character_def* def = get_character_def();
	if (!def)
		return; // every caller has a definition; an empty box is the safe answer
	def->get_bound(bound);
	// The definition's box goes through the character's own matrix, not the world matrix, so the
	// result is in the parent's space.
	Matrix->transform(bound);
}

float character::get_width()
{
	rect r;
	get_bound(&r);
	const float w = r.m_x_max - r.m_x_min;
	// An inverted or vanishing box counts as width 0, so callers do not see a negative or denormal
	// size.
	return w < kSmallestNormal ? 0.0f : w;
}

float character::get_height()
{
	rect r;
	get_bound(&r);
	const float h = r.m_y_max - r.m_y_min;
	return h < kSmallestNormal ? 0.0f : h;
}

character* character::get_root_movie()
{
	character* parent = get_parent();
	if (parent)
		return parent->get_root_movie();
	// Without a live parent: the player's root movie (root movies override this).
	root* r = get_root();
	return r ? r->get_root_movie() : nullptr;
}

void character::set_display_callback(display_callback callback, void* user)
{
	// The user pointer is stored as given and handed back on each call; a null callback turns the
	// display callback off.
	character_custom* custom = get_custom();
	custom->m_display_callback = callback;
	custom->m_display_callback_user = user;
}

} // namespace vecta
