#ifndef VECTA_MORPH2_CHARACTER_DEF_H
#define VECTA_MORPH2_CHARACTER_DEF_H

//! Stands in for the morph-shape definition of the vector renderer until it is built: it reads
//! the start bounds of DefineMorphShape (46) or DefineMorphShape2 (84) and leaves the rest unread,
//! answering bounds and hit tests as a shape of those bounds.

#include "vecta/shape_character_def.h"

namespace vecta
{

class morph2_character_def : public shape_character_def
{
public:
	explicit morph2_character_def(player* owner) : shape_character_def(owner) {}
};

} // namespace vecta

#endif
