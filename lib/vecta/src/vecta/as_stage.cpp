/*
 * Stores placeholder members of 1, but lookups bypass them and ask the current root, so a read
 * follows the movie size.
 */
#include "vecta/as_stage.h"

#include "vecta/player.h"
#include "vecta/root.h"

namespace vecta
{

as_stage::as_stage(player* owner) : as_object(owner)
{
	set_member(qs_stringi("width"), as_value(1));
	set_member(qs_stringi("height"), as_value(1));
}

bool as_stage::get_member(const qs_stringi& name, as_value* value)
{
	const bool width = name == "width";
	if (!width && !(name == "height"))
		return false;
	player* owner = get_player();
	root* r = owner ? owner->get_root() : nullptr;
	if (!r)
		return false;
	// A null value pointer makes this an existence test.
	if (value)
		value->set_double(width ? r->get_movie_width() : r->get_movie_height());
	return true;
}

} // namespace vecta
