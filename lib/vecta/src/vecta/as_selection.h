#ifndef VECTA_AS_SELECTION_H
#define VECTA_AS_SELECTION_H

//! The global Selection object: setFocus(target) sends the display character that the target
//! names (a path or a character) the onSetFocus event and answers whether there was one.

#include "vecta/as_object.h"

namespace vecta
{

struct fn_call;

class as_selection : public as_object
{
public:
	explicit as_selection(player* owner) : as_object(owner) {}
	//! Class ids 24 and 0.
	bool is(int classId) const override;
};

//! The Selection object with its "setFocus".
as_object* selection_init(player* p);

void as_selection_setfocus(const fn_call& fn);

} // namespace vecta

#endif
