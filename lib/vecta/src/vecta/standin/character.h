#ifndef VECTA_STANDIN_CHARACTER_H
#define VECTA_STANDIN_CHARACTER_H

//! Stand-in for the display character until the display classes exist: the identity of an
//! instance on the stage (id, parent, name, depth) and the few operations the object model,
//! the call protocol and the environment call on characters. Sprites and the real base class
//! replace it; tests derive from it to give a clip its own environment.

#include <cstdint>

#include "vecta/as_class_ids.h"
#include "vecta/as_object.h"
#include "vecta/qs_string.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class character_def;
class movie_definition;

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

	//! A root movie has id -1 and no parent.
	character(player* owner, character* parent, int id, std::uint8_t classKind = KIND_OTHER);
	~character() override;

	//! Class ids 1 and 0.
	bool is(int classId) const override;

	int get_id() const { return Id; }
	std::uint8_t get_class_kind() const { return ClassKind; }
	//! The shared definition this instance shows (held by reference); null for none.
	character_def* get_definition() const;
	void set_definition(character_def* definition);
	//! Prepares a pooled character for reuse: new parent and id, empty name, depth 0.
	virtual void recycle(character* parent, int id);
	//! The containing clip; null for a root movie, a detached character or a dead parent.
	character* get_parent() const { return Parent.get_ptr(); }
	void set_parent(character* parent) { Parent = parent; }
	const qs_string& get_name() const { return Name; }
	void set_name(const char* name) { Name = name; }
	std::uint16_t get_depth() const { return Depth; }
	void set_depth(std::uint16_t depth) { Depth = depth; }

	//! The exported resource of that name, through the parent; null without a live parent.
	virtual character_def* find_exported_resource(const qs_string& name);
	//! Display-list operations of clips; the base does nothing.
	virtual void clear_display_objects() {}
	virtual void remove_display_object(character* child) { (void)child; }
	//! Replaces this clip by an instance of a movie; the base gives null.
	virtual character* replace_me(movie_definition* definition)
	{
		(void)definition;
		return nullptr;
	}

private:
	character_def* Definition = nullptr; // one reference while set
	std::uint8_t ClassKind;
	std::int32_t Id;
	weak_ptr<character> Parent;
	qs_string Name;
	std::uint16_t Depth = 0;
};

} // namespace vecta

#endif
