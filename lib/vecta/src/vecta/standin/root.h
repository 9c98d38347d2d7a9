#ifndef VECTA_STANDIN_ROOT_H
#define VECTA_STANDIN_ROOT_H

//! Stand-in for the movie root until it exists: it only holds the root movie that "_root",
//! "_level0" and "/" paths resolve to.

#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/standin/character.h"

namespace vecta
{

class root : public ref_counted
{
public:
	character* get_root_movie() const { return RootMovie.get_ptr(); }
	void set_root_movie(character* movie) { RootMovie = movie; }

private:
	smart_ptr<character> RootMovie;
};

} // namespace vecta

#endif
