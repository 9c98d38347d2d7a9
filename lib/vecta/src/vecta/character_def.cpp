#include "vecta/character_def.h"

#include "vecta/as_function.h"
#include "vecta/generic_character.h"
#include "vecta/player.h"

namespace vecta
{

character_def::character_def(player* owner) : Player(owner)
{
}

player* character_def::get_player() const
{
	return Player.get_ptr();
}

void character_def::set_player(player* owner)
{
	Player = owner;
}

void character_def::set_registered_class_constructor(as_function* constructor)
{
	RegisteredClass = constructor;
}

character* character_def::create_character_instance(character* parent, int id)
{
	generic_character* ch = new (swf::MEMHINT_NONE) generic_character(get_player(), this, parent, id);
	ch->set_need_advance(false);
	return ch;
}

} // namespace vecta
