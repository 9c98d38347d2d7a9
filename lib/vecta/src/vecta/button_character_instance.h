#ifndef VECTA_BUTTON_CHARACTER_INSTANCE_H
#define VECTA_BUTTON_CHARACTER_INSTANCE_H

//! A live button: one character per record of its definition, the ones of its mouse state shown;
//! hit-tested through the definitions of its hit-area records whatever the state. Mouse events
//! move it between up, over and down, may play a transition's sound and run the matching action
//! blocks in the parent clip; key-press events run the blocks of their key. Made by placement
//! (class kind 1, never pooled). Main thread only.

#include "vecta/array.h"
#include "vecta/character.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class button_character_definition;
struct button_record;

class button_character_instance : public character
{
public:
	enum mouse_state
	{
		UP = 0,
		DOWN = 1,
		OVER = 2
	};

	//! Makes the record characters at once (records whose character the parent's movie lacks get
	//! none), each with its record's matrix and colour transform as its own; up state.
	button_character_instance(player* owner, button_character_definition* def, character* parent, int id);
	~button_character_instance() override;

	//! Mouse events (ids 1 to 7) and KEY_PRESS (8); whether any action block ran. Other events, a
	//! dead parent or a missing definition change nothing (false).
	bool on_event(const event_id& id) override;
	//! Drag, the world matrix, then the record characters shown now.
	void advance(float deltaSeconds) override;
	//! This button when the point (parent space, twips) is in a hit-area record's definition.
	character* get_topmost_mouse_entity(float x, float y) override;
	bool hit_test(float x, float y) override { return get_topmost_mouse_entity(x, y) != nullptr; }
	void get_mouse_state(int* x, int* y, int* buttons) override;
	//! The same call on every record character.
	void execute_frame_tags(int frame, bool stateOnly) override;
	//! The record characters shown now, in record order, then the display callback.
	void display() override;
	//! The shown record characters' bounds in the parent's space; unchanged without records.
	void get_bound(rect* bound) override;
	character_def* get_character_def() override;
	character* get_root_movie() override;
	//! Some action's condition word carries a key code.
	bool has_keypress_event() override;
	bool can_handle_mouse_event() override { return true; }
	//! The button's world transforms, then its record characters'.
	void update_world_matrix() override;
	void update_world_cxform() override;
	//! The garbage pass also reaches the record characters.
	void this_alive() override;
	void visit_references(reference_visitor visit, void* user) override;
	void clear_refs(visited_set* visited, as_object* target) override;

	int get_state() const { return MouseState; }
	const array<smart_ptr<character>>& get_record_characters() const { return RecordCharacters; }
	const button_character_definition* get_definition() const { return Definition.get_ptr(); }

private:
	bool isShown(const button_record& record) const;
	bool onKeyPress(const event_id& id);
	void playSound(int entry);
	// Runs the blocks of every action whose condition word shares a bit with mask, in file order.
	bool runActions(character* parent, int mask);

	smart_ptr<button_character_definition> Definition;
	array<smart_ptr<character>> RecordCharacters;
	int MouseState = UP;
};

} // namespace vecta

#endif
