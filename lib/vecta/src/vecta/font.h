#ifndef VECTA_FONT_H
#define VECTA_FONT_H

//! Stands in for the font of the text renderer until it is built: a font of a movie's font
//! dictionary that keeps only its name and its italic and bold flags; glyphs, code tables, layout
//! and alignment zones are left unread (the tag's end skips them).

#include "vecta/character_def.h"
#include "vecta/qs_string.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class font : public character_def
{
public:
	explicit font(player* owner);

	//! Class ids 19 and 10.
	bool is(int classId) const override { return classId == AS_FONT || character_def::is(classId); }

	//! The rest of DefineFont (10), DefineFont2 (48) or DefineFont3 (75) after the font id: the
	//! name and flags of the later two.
	void read(stream* in, int tagType, movie_definition_sub* m);
	//! The rest of DefineFontInfo (13) or DefineFontInfo2 (62) after the font id: name and flags.
	void read_font_info(stream* in, int tagType);
	//! The rest of DefineFontAlignZones (73) after the font id.
	void read_font_alignzones(stream* in, int tagType);

	const qs_string& get_name() const { return Name; }
	void set_name(const qs_string& name) { Name = name; }
	bool is_italic() const { return Italic; }
	bool is_bold() const { return Bold; }
	void set_italic(bool italic) { Italic = italic; }
	void set_bold(bool bold) { Bold = bold; }

private:
	qs_string Name;
	bool Italic = false;
	bool Bold = false;
};

} // namespace vecta

#endif
