/*
 * Stores the registered class constructor weakly, so a definition does not keep it alive.
 */
#include "vecta/standin/character_def.h"

#include "vecta/as_function.h"

namespace vecta
{

void character_def::set_registered_class_constructor(as_function* constructor)
{
	RegisteredClass = constructor;
}

} // namespace vecta
