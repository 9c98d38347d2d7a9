/*
 * Keeps an instance's place on the stage and one counted reference to its definition, which the
 * destructor gives back.
 */
#include "vecta/standin/character.h"

#include "vecta/standin/character_def.h"

namespace vecta
{

character::character(player* owner, character* parent, int id, std::uint8_t classKind)
	: as_object(owner), ClassKind(classKind), Id(id), Parent(parent)
{
}

character::~character()
{
	set_definition(nullptr);
}

character_def* character::get_definition() const
{
	return Definition;
}

void character::set_definition(character_def* definition)
{
	if (definition == Definition)
		return;
	// The new reference is taken before the old one is dropped, in case releasing the old
	// definition would also release the new.
	if (definition)
		definition->add_ref();
	if (Definition)
		Definition->drop_ref();
	Definition = definition;
}

void character::recycle(character* parent, int id)
{
	Parent = parent;
	Id = id;
	Name = "";
	Depth = 0;
}

bool character::is(int classId) const
{
	return classId == AS_CHARACTER || as_object::is(classId);
}

// Climbs parent by parent until an override answers or the chain ends.
character_def* character::find_exported_resource(const qs_string& name)
{
	character* parent = get_parent();
	return parent ? parent->find_exported_resource(name) : nullptr;
}

} // namespace vecta
