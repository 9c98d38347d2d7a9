#ifndef VECTA_SHAPE_CHARACTER_DEF_H
#define VECTA_SHAPE_CHARACTER_DEF_H

//! Stands in for the shape definition of the vector renderer until it is built: it reads a
//! DefineShape tag's bounds and leaves styles and edges unread (the tag's end skips them), so
//! bounds and hit tests work; a point hits when it lies inside the bounds.

#include "vecta/character_def.h"
#include "vecta/rect.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class shape_character_def : public character_def
{
public:
	explicit shape_character_def(player* owner);

	//! The body of DefineShape (2), DefineShape2 (22), DefineShape3 (32) or DefineShape4 (83)
	//! after the character id.
	void read(stream* in, int tagType, bool withStyle, movie_definition_sub* m);

	void get_bound(rect* bound) override { *bound = Bounds; }
	//! Inside the bounds, edges included.
	bool point_test_local(float x, float y) override { return Bounds.point_test(x, y); }

protected:
	rect Bounds;
};

} // namespace vecta

#endif
