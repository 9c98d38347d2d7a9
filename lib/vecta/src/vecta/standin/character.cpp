#include "vecta/standin/character.h"

namespace vecta
{

character::character(player* owner, character* parent, int id) : as_object(owner), Id(id), Parent(parent)
{
}

bool character::is(int classId) const
{
	return classId == AS_CHARACTER || as_object::is(classId);
}

character_def* character::find_exported_resource(const qs_string& name)
{
	character* parent = get_parent();
	return parent ? parent->find_exported_resource(name) : nullptr;
}

} // namespace vecta
