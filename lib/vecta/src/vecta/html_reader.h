#ifndef VECTA_HTML_READER_H
#define VECTA_HTML_READER_H

//! The small HTML of text fields: paragraphs, fonts (face, colour, size), bold, italic,
//! underline and inline images. One pass over the text feeds plain runs with the attributes of
//! the innermost open tag to the layout; a closing tag closes the nearest open tag of its name.

#include "vecta/array.h"
#include "vecta/hash.h"
#include "vecta/hash_functors.h"
#include "vecta/qs_string.h"
#include "vecta/text_attributes.h"

namespace vecta
{

//! Keys compared without regard to case.
template <class V>
using stringi_hash = hash<qs_stringi, V, stringi_hash_functor>;

class html_reader
{
public:
	//! The longest tag inside read; the rest of a longer tag is dropped (logged).
	static constexpr int kMaxTag = 511;

	//! Lays text out as HTML into sink, bottom being the field's own attributes; owner makes the
	//! fonts of face, "b" and "i" tags.
	void parse(const qs_string& text, const text_attributes& bottom, text_run_sink* sink, player* owner);

	//! The inside of one tag: "name" and every attribute. False for a closing tag, a '=' without
	//! a quoted value or an unclosed quote (what was read stays stored).
	static bool parse_tag(stringi_hash<qs_string>& attributes, const char* tag);
	//! "#" and hex digits read from the last (any other character counts as 0), else decimal;
	//! alpha 255.
	static rgba parse_color(const char* value);
	//! "90%", "+2", "-2" or "12" (points) against the enclosing size in twips; 0 or less keeps
	//! it; a result beyond an int is clamped.
	static int parse_size(const char* value, int enclosing);

private:
	struct entry
	{
		text_attributes attributes;
		qs_string tag; //!< the tag that opened it; empty for the bottom
	};
	array<entry> m_stack;
};

//! Keeps only the run before the first closing tag, from the '>' before it (the bare word of
//! "<p><font>word</font></p>"); a text without "</" is left alone. The run keeps at most 511
//! bytes, never splitting a character (logged when cut).
void removeHTML(qs_string& text);

} // namespace vecta

#endif
