#ifndef VECTA_ID_NAME_LIST_H
#define VECTA_ID_NAME_LIST_H

//! The list that exports, imports and symbol classes carry: a 16-bit count, then per entry a
//! 16-bit id and a zero-terminated name. Entries that run past the open tag are not passed on.

#include "vecta/qs_string.h"
#include "vecta/stream.h"

namespace vecta
{

//! Calls each(id, name) for every whole entry of the list at the stream's position (name may be
//! changed: it is read afresh for the next entry).
template <class F>
void read_id_name_list(stream* in, F each)
{
	const int count = in->read_u16();
	qs_string name;
	for (int i = 0; i < count && !in->is_past_tag_end(); ++i)
	{
		const int id = in->read_u16();
		in->read_string(&name);
		if (in->is_past_tag_end())
			return;
		each(id, name);
	}
}

} // namespace vecta

#endif
