#ifndef VECTA_TEXT_CHARACTER_DEF_H
#define VECTA_TEXT_CHARACTER_DEF_H

//! Stands in for the static-text definition of the text renderer until it is built: it keeps the
//! bounds of DefineText (11) or DefineText2 (33) and leaves the text records unread (the tag's
//! end skips them); a point hits when it lies inside the bounds.

#include "vecta/character_def.h"
#include "vecta/rect.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class text_character_def : public character_def
{
public:
	explicit text_character_def(player* owner) : character_def(owner) {}

	//! The body after the character id.
	void read(stream* in, int tagType, movie_definition_sub* m);
	void get_bound(rect* bound) override { *bound = Bounds; }
	bool point_test_local(float x, float y) override { return Bounds.point_test(x, y); }

private:
	rect Bounds;
};

//! DefineText and DefineText2: the character id, then the definition, added to m.
void define_text_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
