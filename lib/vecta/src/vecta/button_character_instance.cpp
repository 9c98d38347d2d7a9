/*
 * Runs a placed button: it makes one child character for each usable record, shows those that fit
 * the mouse state, and answers mouse and key events. RecordCharacters runs parallel to the
 * definition's m_button_records, with null where no character was made, so both must keep the same
 * indexes. A mouse event goes from on_event through kMouseEvents to a new MouseState, a sound and
 * the matching action blocks, which run on the parent. Advance, display and bounds cover only the
 * shown records, while frame tags, world transforms and the collection walks reach hidden ones
 * too.
 */
#include "vecta/button_character_instance.h"

#include "vecta/button_character_def.h"
#include "vecta/event_id.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/point.h"
#include "vecta/rect.h"
#include "vecta/sound_handler.h"
#include "vecta/sound_sample.h"
#include "vecta/sprite_instance.h"

namespace vecta
{

namespace
{
// The largest finite float, used by get_bound to start from an inverted box.
const float kHuge = 3.4028235e38f;

// The Key class codes of the key-press conditions 0 to 31; 0 marks a condition that stands for
// no key.
const std::uint8_t kConditionKeyCodes[32] = {
	0, 37, 39, 36, 35, 45, 46, 0, 8, 0, 0, 0, 0, 13, 38, 40, 34, 33, 9, 0,
	0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// What one mouse event does: the state it leaves the button in, the index of its sound in
// m_button_sounds, and the condition bit whose action blocks it runs.
struct SMouseEvent
{
	int state;
	int soundEntry; // -1: none
	int mask;
};

// By event id 1 to 7: PRESS, RELEASE, RELEASE_OUTSIDE, ROLL_OVER, ROLL_OUT, DRAG_OVER, DRAG_OUT.
const SMouseEvent kMouseEvents[7] = {
	{button_character_instance::DOWN, 2, button_action::OVER_UP_TO_OVER_DOWN},
	{button_character_instance::OVER, 3, button_action::OVER_DOWN_TO_OVER_UP},
	{button_character_instance::UP, -1, button_action::OUT_DOWN_TO_IDLE},
	{button_character_instance::OVER, 1, button_action::IDLE_TO_OVER_UP},
	{button_character_instance::UP, 0, button_action::OVER_UP_TO_IDLE},
	{button_character_instance::DOWN, -1, button_action::OUT_DOWN_TO_OVER_DOWN},
	{button_character_instance::OVER, -1, button_action::OVER_DOWN_TO_OUT_DOWN},
};

// Counts the character itself, so one without a parent has depth 1.
int nestingOf(const character* ch)
{
	int depth = 0;
	for (const character* c = ch; c; c = c->get_parent())
		++depth;
	return depth;
}

// Buttons within buttons multiply by their record counts at every level.
constexpr int kMaxButtonNesting = 8;

// Also counts the character itself: a button inside eight others gives 9, which is over the limit,
// and gets no record characters.
int buttonNestingOf(const character* ch)
{
	int depth = 0;
	for (const character* c = ch; c; c = c->get_parent())
		if (c->get_class_kind() == character::KIND_BUTTON)
			++depth;
	return depth;
}

// Whether a button of this definition is the character or one of its parents.
bool showsAncestor(const character* ch, const character_def* def)
{
	// Starts at the character itself, so a button that shows its own definition is caught as well
	// as a longer loop through its parents.
	for (const character* c = ch; c; c = c->get_parent())
		if (c->get_class_kind() == character::KIND_BUTTON &&
			static_cast<const button_character_instance*>(c)->get_definition() == def)
			return true;
	return false;
}
} // namespace

button_character_instance::button_character_instance(player* owner, button_character_definition* def, character* parent,
	int id)
	: character(owner, parent, id, KIND_BUTTON), Definition(def)
{
	if (!def)
		return;
	array<button_record>& records = def->m_button_records;
	// Sized before the nesting check can return, so that index i matches record i even when the
	// slots all stay null.
	RecordCharacters.resize(records.size());
	// Records are made as the button is: a button whose records lead back to it would make
	// buttons without end, so deep nests make no more.
	if (nestingOf(this) > sprite_instance::kMaxClipNesting || buttonNestingOf(this) > kMaxButtonNesting)
	{
		log_error("button: characters would nest deeper than %d; its records are not made\n",
			sprite_instance::kMaxClipNesting);
		return;
	}
	// Ids are looked up only in a movie of the AS_MOVIE_DEF_SUB class. Without one, only records
	// whose definition was found earlier get a character.
	movie_definition* movie = parent ? parent->get_movie_definition() : nullptr;
	if (movie && !movie->is(AS_MOVIE_DEF_SUB))
		movie = nullptr;
	for (int i = 0; i < records.size(); ++i)
	{
		button_record& record = records[i];
		// A local hold, which keeps a nested button's definition alive for this pass although the
		// record does not store it.
		smart_ptr<character_def> shown = record.m_character_def;
		if (!shown && movie)
		{
			character_def* found = movie->get_character_def(record.m_character_id);
			// A record showing the button itself would hold its own definition.
			if (found != def)
				shown = found;
			// Buttons are looked up each time: held by records, two buttons showing each other
			// would hold each other for ever.
			if (shown && !shown->is(AS_BUTTON_DEF))
				record.m_character_def = shown;
		}
		// Two buttons showing each other would make buttons without end.
		if (!shown || showsAncestor(this, shown.get_ptr()))
			continue;
		const smart_ptr<character> ch(shown->create_character_instance(this, id));
		if (!ch)
			continue;
		// The record's transforms are copied into the child's own custom data and the child is
		// pointed at those copies. It therefore does not depend on the address of a record in the
		// shared array, and changes to one instance do not reach the others.
		character_custom* custom = ch->get_custom();
		custom->m_matrix = record.m_button_matrix;
		custom->m_cxform = record.m_button_cxform;
		ch->set_matrix_ptr(&custom->m_matrix);
		ch->set_cxform_ptr(&custom->m_cxform);
		RecordCharacters[i] = ch;
	}
}

button_character_instance::~button_character_instance()
{
	RecordCharacters.clear();
	Definition = nullptr;
}

bool button_character_instance::isShown(const button_record& record) const
{
	// A record may serve several states: one with up and over set stays shown as the mouse rolls
	// on and vanishes on press. A record with only the hit-test flag is not shown in any state.
	return (MouseState == UP && record.m_up) || (MouseState == DOWN && record.m_down) ||
		(MouseState == OVER && record.m_over);
}

character_def* button_character_instance::get_character_def()
{
	return Definition.get_ptr();
}

character* button_character_instance::get_root_movie()
{
	character* parent = get_parent();
	return parent ? parent->get_root_movie() : nullptr;
}

void button_character_instance::get_mouse_state(int* x, int* y, int* buttons)
{
	character::get_mouse_state(x, y, buttons);
}

bool button_character_instance::has_keypress_event()
{
	if (!Definition)
		return false;
	// The mask covers bits 9 to 15, the key code of the condition word.
	for (int i = 0; i < Definition->m_button_actions.size(); ++i)
		if (Definition->m_button_actions[i].m_conditions & 0xFE00)
			return true;
	return false;
}

// Runs each matching block in order, not just the first, and tells whether there was one. The
// caller must hold the parent and the definition, because an action may release them while the
// loop still uses both.
bool button_character_instance::runActions(character* parent, int mask)
{
	bool ran = false;
	const array<button_action>& actions = Definition->m_button_actions;
	for (int i = 0; i < actions.size(); ++i)
		if (actions[i].m_conditions & mask)
		{
			parent->do_actions(actions[i].m_actions);
			ran = true;
		}
	return ran;
}

bool button_character_instance::onKeyPress(const event_id& id)
{
	character* parent = get_parent();
	// The parent is used again on each pass, so it is held in case an action removes it.
	const smart_ptr<character> holdParent(parent);
	bool ran = false;
	const array<button_action>& actions = Definition->m_button_actions;
	for (int i = 0; i < actions.size(); ++i)
	{
		// Codes from 32 up stand for themselves, lower ones go through the table. A word of 0x8200
		// gives key 65 and code 65; 0x0200 gives key 1 and code 37.
		const int key = (actions[i].m_conditions >> 9) & 0x7F;
		const int code = key >= 32 ? key : kConditionKeyCodes[key];
		// Also passes over blocks with only mouse conditions, whose key bits are zero.
		if (code == 0)
			continue;
		if (event_id(event_id::KEY_PRESS, static_cast<std::uint8_t>(code)) != id)
			continue;
		parent->do_actions(actions[i].m_actions);
		ran = true;
	}
	return ran;
}

void button_character_instance::playSound(int entry)
{
	button_character_definition::button_sound_def* sounds = Definition->m_sound;
	sound_handler* handler = get_sound_handler();
	// Transitions without a sound arrive here as -1 from kMouseEvents.
	if (!sounds || !handler || entry < 0 || entry > 3)
		return;
	const button_character_definition::button_sound_def::entry& sound = sounds->m_button_sounds[entry];
	if (sound.m_sound_id == 0 || !sound.m_sam)
		return;
	// A style may ask to stop the sample instead of starting it; the loop count matters only for a
	// start.
	if (sound.m_sound_style.m_stop_playback)
		handler->stop_playback(sound.m_sam->get_handle());
	else
		handler->start_playback(sound.m_sam->get_handle(), sound.m_sound_style.m_loop_count);
}

bool button_character_instance::on_event(const event_id& id)
{
	// Actions may drop the last reference to this button, so it holds itself until the event is
	// done. At a count of zero nobody owns it by reference, and releasing a temporary hold could
	// destroy it, so none is taken.
	const smart_ptr<button_character_instance> hold(get_ref_count() > 0 ? this : nullptr);
	// Keeps the action array alive while runActions or onKeyPress walks it.
	const smart_ptr<button_character_definition> def(Definition);
	character* parent = get_parent();
	if (!parent || !def)
		return false;
	if (id.m_id == event_id::KEY_PRESS)
		return onKeyPress(id);
	// Guards the table index below, which covers just the seven ids from PRESS to DRAG_OUT.
	if (id.m_id < event_id::PRESS || id.m_id > event_id::DRAG_OUT)
		return false;
	// ROLL_OVER, id 4, takes row 3: the state becomes OVER, sound entry 1 plays and
	// IDLE_TO_OVER_UP blocks run.
	const SMouseEvent& event = kMouseEvents[id.m_id - event_id::PRESS];
	const smart_ptr<character> holdParent(parent);
	// Set before the actions run, so they meet the new state, and a further event they raise is
	// not overwritten on the way back.
	MouseState = event.state;
	playSound(event.soundEntry);
	return runActions(parent, event.mask);
}

void button_character_instance::advance(float deltaSeconds)
{
	do_mouse_drag();
	get_world_matrix();
	if (!Definition)
		return;
	const array<button_record>& records = Definition->m_button_records;
	// The records belong to the shared definition and the characters to this instance, so both
	// sizes are tested.
	for (int i = 0; i < RecordCharacters.size() && i < records.size(); ++i)
		if (character* ch = RecordCharacters[i].get_ptr())
			if (isShown(records[i]))
				ch->advance(deltaSeconds);
}

void button_character_instance::execute_frame_tags(int frame, bool stateOnly)
{
	// Not limited to shown records: characters of the other states get their frame tags as well.
	for (int i = 0; i < RecordCharacters.size(); ++i)
		if (character* ch = RecordCharacters[i].get_ptr())
			ch->execute_frame_tags(frame, stateOnly);
}

void button_character_instance::display()
{
	if (Definition)
	{
		const array<button_record>& records = Definition->m_button_records;
		for (int i = 0; i < RecordCharacters.size() && i < records.size(); ++i)
			if (character* ch = RecordCharacters[i].get_ptr())
				if (isShown(records[i]))
					ch->display();
	}
	// Comes after the children, so whatever the callback draws lands on top of them. It does not
	// depend on a definition.
	if (character_custom* custom = find_custom())
		if (custom->m_display_callback)
			do_display_callback();
}

void button_character_instance::get_bound(rect* bound)
{
	// Without records the caller's rectangle is left as it was.
	if (!Definition || Definition->m_button_records.empty())
		return;
	// An inverted box, so the first point sets both its minimum and its maximum. If no record is
	// shown it stays inverted.
	bound->m_x_min = bound->m_y_min = kHuge;
	bound->m_x_max = bound->m_y_max = -kHuge;
	const array<button_record>& records = Definition->m_button_records;
	for (int i = 0; i < RecordCharacters.size() && i < records.size(); ++i)
	{
		character* ch = RecordCharacters[i].get_ptr();
		if (!ch || !isShown(records[i]))
			continue;
		rect r;
		ch->get_bound(&r);
		// Takes the child's box from the button's space to the parent's. The result is again an
		// axis-aligned box, so two opposite corners are enough to extend the bound.
		get_matrix().transform(&r);
		bound->expand_to_point(r.m_x_min, r.m_y_min);
		bound->expand_to_point(r.m_x_max, r.m_y_max);
	}
}

// Tests the hit records' definitions, not the characters on show, so the active area is the same
// in each mouse state. The order of records does not matter, because a hit on one of them returns
// the button itself.
character* button_character_instance::get_topmost_mouse_entity(float x, float y)
{
	if (!get_visible() || !Definition)
		return nullptr;
	matrix inverse;
	// The point comes in the parent's space and is taken first into the button's, then into the
	// record's. With the button moved by 100 and the record by 10, an x of 115 becomes 15 and then
	// 5.
	inverse.set_inverse(get_matrix());
	point local;
	inverse.transform(&local, point(x, y));
	const array<button_record>& records = Definition->m_button_records;
	for (int i = 0; i < records.size(); ++i)
	{
		const button_record& record = records[i];
		if (!record.m_hit_test || !record.m_character_def)
			continue;
		matrix toRecord;
		toRecord.set_inverse(record.m_button_matrix);
		point inRecord;
		toRecord.transform(&inRecord, local);
		if (record.m_character_def->point_test_local(inRecord.m_x, inRecord.m_y))
			return this;
	}
	return nullptr;
}

void button_character_instance::update_world_matrix()
{
	// The button's own matrix goes first, because the children's world matrices build on it.
	character::update_world_matrix();
	for (int i = 0; i < RecordCharacters.size(); ++i)
		if (character* ch = RecordCharacters[i].get_ptr())
			ch->update_world_matrix();
}

void button_character_instance::update_world_cxform()
{
	character::update_world_cxform();
	for (int i = 0; i < RecordCharacters.size(); ++i)
		if (character* ch = RecordCharacters[i].get_ptr())
			ch->update_world_cxform();
}

void button_character_instance::this_alive()
{
	player* p = get_player();
	// An equal stamp means this collection pass has already been here. Stopping then ends the walk
	// where parents and children refer to each other.
	if (!p || get_collection_stamp() == p->get_collection_stamp())
		return;
	as_object::this_alive();
	for (int i = 0; i < RecordCharacters.size(); ++i)
		if (character* ch = RecordCharacters[i].get_ptr())
			if (ch->get_collection_stamp() != p->get_collection_stamp())
				ch->this_alive();
}

void button_character_instance::visit_references(reference_visitor visit, void* user)
{
	as_object::visit_references(visit, user);
	for (int i = 0; i < RecordCharacters.size(); ++i)
		if (character* ch = RecordCharacters[i].get_ptr())
			visit(ch, user);
}

void button_character_instance::clear_refs(visited_set* visited, as_object* target)
{
	// A button already in the visited set was handled before, which ends walks through reference
	// cycles.
	if (visited->find_index(this) >= 0)
		return;
	as_object::clear_refs(visited, target);
	for (int i = 0; i < RecordCharacters.size(); ++i)
	{
		character* ch = RecordCharacters[i].get_ptr();
		if (!ch)
			continue;
		// The slot is emptied, not removed, so that the later characters keep the index of their
		// records.
		if (ch == target)
			RecordCharacters[i] = nullptr;
		else
			ch->clear_refs(visited, target);
	}
}

} // namespace vecta
