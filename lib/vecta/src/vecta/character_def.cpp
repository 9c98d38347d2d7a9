/*
 * Ties a shared definition to its player and script class, both held through weak pointers, and
 * makes display instances from it. Running the class constructor on an instance is a separate
 * step, instanciate_registered_class.
 */
#include "vecta/character_def.h"

#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/call_method.h"
#include "vecta/character.h"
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

void character_def::instanciate_registered_class(character* instance)
{
	if (!instance)
		return; // every caller has an instance
	as_function* constructor = RegisteredClass.get_ptr();
	if (!constructor)
	{
		// The class found here is remembered, so later instances of this definition skip the
		// lookup while it lives.
		constructor = instanciate_class(instance);
		RegisteredClass = constructor;
	}
	if (!constructor)
		return;
	// The this pointer and prototype are set first, so the constructor body already sees them.
	instance->set_this_ptr(instance);
	const as_value constructorValue(constructor);
	instance->create_proto(constructorValue);
	as_environment env(get_player());
	call_method(constructorValue, &env, as_value(instance), 0, env.get_top_index(), "???");
}

character* character_def::create_character_instance(character* parent, int id)
{
	generic_character* ch = new (swf::MEMHINT_NONE) generic_character(get_player(), this, parent, id);
	ch->set_need_advance(false);
	return ch;
}

} // namespace vecta
