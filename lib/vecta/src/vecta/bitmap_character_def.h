#ifndef VECTA_BITMAP_CHARACTER_DEF_H
#define VECTA_BITMAP_CHARACTER_DEF_H

//! A bitmap of a movie's bitmap dictionary: a definition that the renderer's bitmap draws. The
//! bitmap tags make bitmap_character; the menus take exported bitmaps through this base.

#include "vecta/character_def.h"

namespace vecta
{

class bitmap_info;

class bitmap_character_def : public character_def
{
public:
	bitmap_character_def() = default;
	explicit bitmap_character_def(player* owner) : character_def(owner) {}

	//! Class ids 33 and 10.
	bool is(int classId) const override { return classId == AS_BITMAP || character_def::is(classId); }
	//! The renderer bitmap that draws it; null for none.
	virtual bitmap_info* get_bitmap_info() const { return nullptr; }
};

} // namespace vecta

#endif
