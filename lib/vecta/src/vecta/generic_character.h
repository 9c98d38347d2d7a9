#ifndef VECTA_GENERIC_CHARACTER_H
#define VECTA_GENERIC_CHARACTER_H

//! The plain instance of a definition with no behaviour of its own (a shape, a bitmap, a static
//! text): it draws the definition and hit-tests against it. Made with need advance off, so the
//! display list skips it every frame.

#include "vecta/character.h"

namespace vecta
{

class generic_character : public character
{
public:
	//! Holds a reference to def.
	generic_character(player* owner, character_def* def, character* parent, int id);

	//! Class ids 1, 3 and 0.
	bool is(int classId) const override;
	character_def* get_character_def() override { return get_definition(); }
	//! The definition's display, then the embedder's display callback when one is set.
	void display() override;
	//! This character when the point (parent space, twips) falls inside the definition.
	character* get_topmost_mouse_entity(float x, float y) override;
	bool hit_test(float x, float y) override { return get_topmost_mouse_entity(x, y) != nullptr; }
};

} // namespace vecta

#endif
