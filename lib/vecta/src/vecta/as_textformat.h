#ifndef VECTA_AS_TEXTFORMAT_H
#define VECTA_AS_TEXTFORMAT_H

//! TextFormat: a bag of text attributes, ordinary members named after the constructor's
//! parameters (font, size, color, bold, italic, underline, url, target, align, leftMargin,
//! rightMargin, indent, leading), set from the arguments given.

#include "vecta/as_object.h"

namespace vecta
{

struct fn_call;

class as_textformat : public as_object
{
public:
	explicit as_textformat(player* owner) : as_object(owner) {}
	//! Class ids 35 and 0.
	bool is(int classId) const override;
};

void as_global_textformat_ctor(const fn_call& fn);

} // namespace vecta

#endif
