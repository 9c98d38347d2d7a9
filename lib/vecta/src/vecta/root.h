#ifndef VECTA_ROOT_H
#define VECTA_ROOT_H

//! Stands in for the movie root until it exists: it holds the movie definition it plays (for the
//! movie's size) and the root movie that "_root", "_level0" and "/" paths resolve to.

#include "vecta/movie_definition.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/character.h"

namespace vecta
{

class root : public ref_counted
{
public:
	character* get_root_movie() const { return RootMovie.get_ptr(); }
	void set_root_movie(character* movie) { RootMovie = movie; }

	movie_definition* get_movie_definition() const { return Definition.get_ptr(); }
	void set_movie_definition(movie_definition* definition) { Definition = definition; }
	//! The movie's frame size in pixels (0 without a definition).
	int get_movie_width() const { return Definition ? Definition->get_width_pixels() : 0; }
	int get_movie_height() const { return Definition ? Definition->get_height_pixels() : 0; }

private:
	smart_ptr<movie_definition> Definition;
	smart_ptr<character> RootMovie;
};

} // namespace vecta

#endif
