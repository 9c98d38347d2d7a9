#ifndef VECTA_SET_BACKGROUND_COLOR_H
#define VECTA_SET_BACKGROUND_COLOR_H

//! The record of SetBackgroundColor (9): gives the clip that runs it the background colour, with
//! the alpha of the clip's background alpha.

#include "vecta/execute_tag.h"
#include "vecta/rgba.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class set_background_color : public execute_tag
{
public:
	explicit set_background_color(const rgba& color) : Color(color) {}

	//! m's set_background_color with the colour, alpha 0.5 + 255 × m's background alpha (whole).
	void execute(character* m) override;
	void execute_state(character* m) override { execute(m); }
	const rgba& get_color() const { return Color; }

private:
	rgba Color;
};

//! SetBackgroundColor: three bytes of colour (alpha 255), a record for m's loading frame.
void set_background_color_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
