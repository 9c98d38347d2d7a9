/*
 * Turns the body of one open tag into calls on the definition being loaded. The defining loaders
 * read an id, create an object for the definition's player, let it parse the rest of the body and
 * then register it under the id. The completing loaders look an id up instead, so the tag that
 * defines the font or character has to come earlier in the stream. Nothing is kept here between
 * calls: results live in the definition or in the objects it holds. Fields are read in stream
 * order, since a value that is not wanted must still be consumed to reach the next one.
 */
#include "vecta/definition_loaders.h"

#include <cstdint>

#include "vecta/abc_def.h"
#include "vecta/font.h"
#include "vecta/id_name_list.h"
#include "vecta/log.h"
#include "vecta/morph2_character_def.h"
#include "vecta/movie_def_impl.h"
#include "vecta/qs_string.h"
#include "vecta/shape_character_def.h"
#include "vecta/stream.h"

namespace vecta
{

void end_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)in;
	(void)tagType;
	(void)m;
}

void null_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)in;
	(void)tagType;
	(void)m;
}

void jpeg_tables_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)in;
	(void)tagType;
	(void)m;
}

namespace
{
// The id, then a new shape of kind T that reads the rest with its styles.
template <class T>
void defineShape(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	T* shape = new (swf::MEMHINT_NONE) T(m->get_player());
	shape->read(in, tagType, true, m);
	// Registered only after read() returns, so the shape is not yet under its id while its own
	// body is parsed.
	m->add_character(id, shape);
}

// The id of a font that a tag completes; null (logged with the loader's name) when missing.
font* fontToComplete(stream* in, movie_definition_sub* m, const char* loader)
{
	// The id is consumed even when no font has it; the callers then return and leave the rest of
	// the body unread.
	const int id = in->read_u16();
	font* f = m->get_font(id);
	if (!f)
		log_error("%s: can't find font w/ id %d\n", loader, id);
	return f;
}
} // namespace

void define_shape_loader(stream* in, int tagType, movie_definition_sub* m)
{
	defineShape<shape_character_def>(in, tagType, m);
}

void define_shape_morph_loader(stream* in, int tagType, movie_definition_sub* m)
{
	defineShape<morph2_character_def>(in, tagType, m);
}

void define_font_loader(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	font* f = new (swf::MEMHINT_NONE) font(m->get_player());
	f->read(in, tagType, m);
	m->add_font(id, f);
}

void define_font_info_loader(stream* in, int tagType, movie_definition_sub* m)
{
	if (font* f = fontToComplete(in, m, "define_font_info_loader"))
		f->read_font_info(in, tagType);
}

void define_font_alignzones(stream* in, int tagType, movie_definition_sub* m)
{
	if (font* f = fontToComplete(in, m, "define_font_alignzones"))
		f->read_font_alignzones(in, tagType);
}

void define_font_name(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	const int id = in->read_u16();
	qs_string name;
	qs_string copyright;
	in->read_string(&name);
	in->read_string(&copyright);
	font* f = m->get_font(id);
	if (!f)
		return;
	f->set_name(name);
	f->set_italic(false);
	f->set_bold(false);
}

void define_csm_textsetting_loader(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	// Looked up among all characters rather than fonts, because these settings apply to a text
	// character.
	character_def* ch = m->get_character_def(id);
	if (!ch)
	{
		log_error("define_csm_textsetting_loader: can't find character w/ id %d\n", id);
		return;
	}
	ch->csm_textsetting(in, tagType);
}

void frame_label_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	qs_string name;
	in->read_string(&name);
	// The pointer is valid only during this call, as name is destroyed on return.
	m->add_frame_name(name.c_str());
}

void symbol_class_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	read_id_name_list(in, [m](int id, const qs_string& name) { m->add_symbol_class(id, name); });
}

void define_abc_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	in->read_u32(); // flags
	qs_string name;
	in->read_string(&name);
	// This local reference keeps the block alive while it parses itself and until add_abc() has
	// returned.
	smart_ptr<abc_def> block = new (swf::MEMHINT_NONE) abc_def(m->get_player());
	block->read(in, m);
	m->add_abc(name, block.get_ptr());
}

void define_scene_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	qs_string name;
	const std::uint32_t scenes = in->read_vu32();
	// The count comes from the file, so the tag end bounds the loop too: a count of a million in a
	// short tag stops as soon as the body is used up.
	for (std::uint32_t i = 0; i < scenes && !in->is_past_tag_end(); ++i)
	{
		const int offset = static_cast<int>(in->read_vu32());
		in->read_string(&name);
		// Tested again after the reads, so an entry cut off by the tag end is dropped instead of
		// being added with partial values.
		if (!in->is_past_tag_end())
			m->add_scene(offset, name);
	}
	// The label count directly follows the last scene, so the scenes must be read first even if
	// they were not wanted.
	const std::uint32_t labels = in->read_vu32();
	for (std::uint32_t i = 0; i < labels && !in->is_past_tag_end(); ++i)
	{
		const int frame = static_cast<int>(in->read_vu32());
		in->read_string(&name);
		if (!in->is_past_tag_end())
			m->add_frame_label(frame, name);
	}
}

void define_file_attribute_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	const int flags = in->read_u8();
	in->read_uint(24); // reserved
	// The two flags are independent: 0x18 sets both, while 0x08 gives m_has_metadata 0 and
	// m_is_as3 1.
	m->m_has_metadata = (flags & 0x10) ? 1 : 0;
	m->m_has_metadata_copy = m->m_has_metadata;
	m->m_is_as3 = (flags & 0x08) ? 1 : 0;
}

void define_debug_id_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	// This check is what makes the static_cast below valid; for a sprite the function returns with
	// the 16 bytes unread.
	if (!m->is(AS_MOVIE_DEF))
		return;
	std::uint8_t id[16];
	for (std::uint8_t& b : id)
		b = in->read_u8();
	static_cast<movie_def_impl*>(m)->set_debug_id(id);
}

void define_metadata_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	(void)m;
	in->read_string(nullptr);
}

void define_enable_debugger_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)m;
	if (tagType == 64)
		in->read_u16();
	in->read_string(nullptr);
}

void define_video_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	(void)m;
	in->read_u16();
}

void video_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	m->get_character_def(in->read_u16());
}

void define_tabindex_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	(void)m;
	in->read_u16();
	in->read_u16();
}

} // namespace vecta
