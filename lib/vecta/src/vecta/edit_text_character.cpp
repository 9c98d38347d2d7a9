/*
 * Lays out, draws and edits a text field whose text can be tied to a script variable. Text from
 * the definition, the variable or the keyboard reaches set_text, and format_text rebuilds the
 * glyph records from it, through append_text or by handing the field to html_reader. The append
 * methods share a pen (m_x_advance, m_y_advance) and the line bookkeeping, which format_text must
 * reset first. The caret's place is also worked out during layout, so moving the cursor calls for
 * a new layout. display draws the finished records or replays them from the render cache.
 */
#include "vecta/edit_text_character.h"

#include <algorithm>
#include <cmath>

#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/bitmap_character_def.h"
#include "vecta/call_method.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/event_id.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_records.h"
#include "vecta/html_reader.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/point.h"
#include "vecta/render_handler.h"
#include "vecta/root.h"
#include "vecta/texture_loader.h"
#include "vecta/utf8.h"

namespace vecta
{

namespace
{

// Key codes of the Key object that edit rather than type.
enum
{
	KEY_BACKSPACE = 8,
	KEY_PGUP = 33,
	KEY_PGDN = 34,
	KEY_END = 35,
	KEY_HOME = 36,
	KEY_LEFT = 37,
	KEY_UP = 38,
	KEY_RIGHT = 39,
	KEY_DOWN = 40,
	KEY_DELETE = 46
};

// Each line ends this far inside the box's right edge.
constexpr float kGutter = 80.0f;
constexpr int kMissingGlyphLogs = 10;

float glyphScale(player* owner)
{
	player_context* context = owner ? owner->get_context() : nullptr;
	return context && context->m_glyph_provider ? context->m_glyph_provider->m_scale : 1.0f;
}

bool isContinuation(const qs_string& s, int at)
{
	// UTF-8 continuation bytes have the form 10xxxxxx. Index 0 and the end of the string count as
	// boundaries, which stops the loops below. For the two bytes C3 A9, the boundary before 1 is 0
	// and the one after 0 is 2.
	return at > 0 && at < s.length() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
}

// The byte index of the character boundary at or before at.
int boundaryBefore(const qs_string& s, int at)
{
	while (isContinuation(s, at))
		--at;
	return at;
}

// The byte index after the character that starts at at.
int boundaryAfter(const qs_string& s, int at)
{
	if (at >= s.length())
		return s.length();
	++at;
	while (isContinuation(s, at))
		++at;
	return at;
}

qs_string spliced(const qs_string& s, int from, int to, const char* insert, int insertLength)
{
	qs_string out;
	// Replaces bytes from up to but not including to, and needs 0 <= from <= to <= length. "abcd"
	// with 1, 3 and "X" gets 4 - 2 + 1 = 3 bytes: "aXd".
	out.resize(s.length() - (to - from) + insertLength);
	char* p = out.get_buffer();
	std::copy(s.c_str(), s.c_str() + from, p);
	std::copy(insert, insert + insertLength, p + from);
	std::copy(s.c_str() + to, s.c_str() + s.length(), p + from + insertLength);
	return out;
}

} // namespace

edit_text_character::edit_text_character(player* owner, character* parent, edit_text_character_def* def, int id)
	: character(owner, parent, id, KIND_EDIT_TEXT)
{
	set_definition(def);
	init();
}

edit_text_character_def* edit_text_character::get_def() const
{
	return static_cast<edit_text_character_def*>(get_definition());
}

bool edit_text_character::is(int classId) const
{
	return classId == AS_EDIT_TEXT || character::is(classId);
}

void edit_text_character::recycle(character* parent, int id)
{
	character::recycle(parent, id);
	init();
}

void edit_text_character::init()
{
	// Runs for a new field and for a recycled one, so state left by an earlier use must be reset
	// here.
	m_has_focus = false;
	m_cursor = 0;
	m_xcursor = m_ycursor = 0.0f;
	m_x_advance = m_y_advance = 0.0f;
	m_line_start_record = m_last_space_record = 0;
	m_last_space_glyph = -1;
	m_text = qs_string();
	m_text_glyph_records.resize(0);
	m_text_bounds = rect();
	edit_text_character_def* def = get_def();
	if (!def)
		return;
	m_color = def->m_color;
	m_text_height = def->m_text_height;
	m_font = def->m_font;
	m_alignment = def->m_alignment;
	m_left_margin = def->m_left_margin;
	m_right_margin = def->m_right_margin;
	m_indent = def->m_indent;
	m_leading = def->m_leading;
	m_letter_spacing = 0.0f;
	m_background_color = rgba(255, 255, 255, 255);
	// The default text goes in first; to_string then replaces it if the bound variable already has
	// a value, and set_text_value writes the outcome back. An existing variable therefore wins
	// over the default, and a missing one receives it.
	set_text(def->m_default_text, false);
	set_text_value(to_string(), false);
	// Only a field with a variable has something to poll each frame.
	set_need_advance(def->m_variable_name.length() > 0);
}

as_object* edit_text_character::boundVariable(qs_string* name)
{
	// Returns the object that holds the variable and puts the member's name in name. A name
	// without a path belongs to the parent. Callers must expect null, as without a variable name
	// or a parent.
	edit_text_character_def* def = get_def();
	character* parent = get_parent();
	if (!def || def->m_variable_name.length() == 0 || !parent)
		return nullptr;
	qs_string path;
	if (!as_environment::parse_path(def->m_variable_name, &path, name))
	{
		*name = def->m_variable_name;
		return parent;
	}
	return parent->find_target(path.c_str());
}

void edit_text_character::set_text(const qs_string& text, bool html)
{
	// Equal text skips the layout, even if html differs. Code that needs a fresh layout for
	// another reason calls format_text itself.
	if (text == m_text)
		return;
	m_text = text;
	// The limit counts bytes, and 0 means none. With a limit of 2, "a" followed by a two-byte
	// character is cut back to "a".
	const int max = get_def() ? get_def()->m_max_length : 0;
	if (max > 0 && m_text.length() > max)
		m_text.resize(boundaryBefore(m_text, max)); // never half a character
	format_text(html);
}

void edit_text_character::set_text_value(const qs_string& text, bool html)
{
	set_text(text, html);
	qs_string name;
	if (as_object* target = boundVariable(&name))
		target->set_member(qs_stringi(name), as_value(m_text));
}

const char* edit_text_character::to_string()
{
	qs_string name;
	if (as_object* target = boundVariable(&name))
	{
		// The variable is read on each call, so a script's change shows up here and is laid out at
		// once. The returned pointer is into m_text and holds only until the text changes.
		as_value value;
		if (target->get_member(qs_stringi(name), &value) && value.to_object() != this)
		{
			const qs_string text = value.to_qs_string();
			if (text != m_text)
				set_text(text, false);
		}
	}
	return m_text.c_str();
}

void edit_text_character::advance(float deltaSeconds)
{
	(void)deltaSeconds;
	to_string();
}

void edit_text_character::format_text(bool html)
{
	// The cached drawing belongs to the old records, so it goes before they are rebuilt.
	m_render_cache.invalidate();
	m_text_glyph_records.resize(0);
	m_x_advance = m_y_advance = 0.0f;
	m_line_start_record = m_last_space_record = 0;
	m_last_space_glyph = -1;
	m_text_bounds = rect();
	edit_text_character_def* def = get_def();
	if (!m_font || !def)
		return;
	text_attributes bottom;
	bottom.m_font = m_font;
	bottom.m_size = static_cast<int>(m_text_height);
	bottom.m_color = m_color;
	if (html)
	{
		html_reader reader;
		reader.parse(m_text, bottom, this, get_player());
	}
	else
		append_text(m_text, bottom, false);

	// append_text aligns a line when it ends or wraps, so the last line is still to be done here.
	alignLine(def->m_rect.m_x_max - def->m_rect.m_x_min - m_right_margin - m_x_advance - kGutter);

	if (!def->m_multiline && m_text_glyph_records.size() >= 2)
	{
		float largest = -1e30f;
		for (int i = 0; i < m_text_glyph_records.size(); ++i)
			if (m_text_glyph_records[i].m_style.m_has_y_offset)
				largest = std::max(largest, m_text_glyph_records[i].m_style.m_y_offset);
		const auto& first = m_text_glyph_records[0].m_style;
		// Worked out before the loop, which also moves the first record. With a first baseline of
		// 240, a height of 240 and a largest offset of 480, the shift is 240 - 120 - 240 = -120,
		// and each record moves up by 120.
		const float shift = first.m_y_offset - first.m_text_height / 2.0f - largest / 2.0f;
		for (int i = 0; i < m_text_glyph_records.size(); ++i)
			if (m_text_glyph_records[i].m_style.m_has_y_offset)
				m_text_glyph_records[i].m_style.m_y_offset += shift;
	}
}

void edit_text_character::alignLine(float extra)
{
	float shift = 0.0f;
	if (m_alignment == edit_text_character_def::ALIGN_RIGHT)
		shift = extra;
	else if (m_alignment == edit_text_character_def::ALIGN_CENTER)
		shift = extra * 0.5f;
	else
		return;
	// Moves just the records of the current line, so callers must push the line's last record
	// first and advance m_line_start_record afterwards.
	for (int i = m_line_start_record; i < m_text_glyph_records.size(); ++i)
		if (m_text_glyph_records[i].m_style.m_has_x_offset)
			m_text_glyph_records[i].m_style.m_x_offset += shift;
	m_xcursor += shift;
}

void edit_text_character::append_text(const qs_string& text, text_attributes& attributes, bool html)
{
	font* f = attributes.m_font.get_ptr();
	edit_text_character_def* def = get_def();
	if (!f || !def)
		return;
	const float size = static_cast<float>(attributes.m_size);
	// Turns glyph units into twips: at size 240 and glyph scale 1 the factor is 240 / 1024, so an
	// advance of 512 becomes 120. Fonts with zone records need a factor 20 times smaller.
	float scale = size / (glyphScale(get_player()) * 1024.0f);
	if (f->has_zone_records())
		scale /= 20.0f;
	const float unitsPerEm = f->get_units_per_em();
	float lineHeight = unitsPerEm != 0.0f ? size * f->get_height() / unitsPerEm : 0.0f;
	// A font that reports no height still gets lines one text size apart.
	if (lineHeight == 0.0f)
		lineHeight = size;
	lineHeight += m_leading + f->get_leading() * scale;

	text_glyph_record rec;
	rec.m_style.m_font = f;
	rec.m_style.m_font_id = -1;
	rec.m_style.m_color = attributes.m_color;
	rec.m_style.m_underline = attributes.m_underline;
	rec.m_style.m_text_height = size;
	rec.m_style.m_has_x_offset = rec.m_style.m_has_y_offset = true;
	float baseline = m_y_advance + size + (f->get_leading() - f->get_descent()) * scale;
	if (m_text_glyph_records.size() > 0)
	{
		// All records of a line share one baseline, the lowest on the page. The records of that
		// line are found by their equal offset, which is why it must be kept identical across
		// them.
		const float lastY = m_text_glyph_records.back().m_style.m_y_offset;
		if (lastY < baseline)
		{
			// A larger run pushes its whole line down.
			for (int i = m_text_glyph_records.size() - 1; i >= 0 && m_text_glyph_records[i].m_style.m_y_offset == lastY; --i)
				m_text_glyph_records[i].m_style.m_y_offset = baseline;
		}
		else
			baseline = lastY;
	}
	// The indent applies to the first line and after a line break; a wrapped line starts at the
	// left margin alone.
	const float lineStartX = std::max(0.0f, m_left_margin + m_indent);
	const float startX = lineStartX + m_x_advance;
	const float startBaseline = baseline;
	float x = startX;
	rec.m_style.m_x_offset = x;
	rec.m_style.m_y_offset = baseline;
	// The caret's place when no glyph comes before it, as in an empty text.
	m_xcursor = x;
	m_ycursor = baseline;
	const float width = def->m_rect.m_x_max - def->m_rect.m_x_min;
	const float limit = width - m_right_margin - kGutter;

	const char* p = text.c_str();
	const char* end = p + text.length();
	int prev = -1;
	int runGlyphs = 0;
	while (p < end)
	{
		unsigned c = decode_next_unicode_character(&p, end);
		if (c == 0)
			break;
		const int previous = prev;
		prev = static_cast<int>(c);
		x += f->get_kerning_adjustment(previous, static_cast<int>(c)) * scale;
		if (c == 8)
		{
			// Pulls the pen back over the last glyph, which stays in the record, so the next one
			// is drawn on top of it. With the advance now 0, a second backspace moves nothing.
			if (rec.m_glyphs.size() > 0)
			{
				x -= rec.m_glyphs.back().m_advance;
				rec.m_glyphs.back().m_advance = 0.0f;
			}
			continue;
		}
		if (c == 13 || c == 10)
		{
			if (c == 10 && previous == 13)
				continue; // CR LF ends one line
			// Pushed before alignLine so that this record moves with its line.
			m_text_glyph_records.push_back(rec);
			alignLine(width - m_right_margin - x - kGutter);
			rec.m_glyphs.resize(0);
			baseline += lineHeight;
			rec.m_style.m_x_offset = x = lineStartX;
			rec.m_style.m_y_offset = baseline;
			m_last_space_glyph = -1;
			m_line_start_record = m_last_space_record = m_text_glyph_records.size();
			continue;
		}
		float advanceFactor = 1.0f;
		if (c == 17 || c == 32)
		{
			// Remembers where the line may break: the places that this glyph and its record will
			// have once they are pushed.
			m_last_space_glyph = rec.m_glyphs.size();
			m_last_space_record = m_text_glyph_records.size();
			if (c == 17)
				advanceFactor = 0.0f; // a break with no width
			c = 32;
		}
		else if (c == 160)
			c = 32;
		else if (html && c == '&' && end - p >= 5 && std::equal(p, p + 5, "nbsp;"))
		{
			c = 32;
			p += 5;
		}
		else if (html && c == '&')
		{
			// The escapes of markup characters, so that user text shows as typed.
			static const struct
			{
				const char* name;
				int length;
				unsigned code;
			} kEscapes[] = {{"lt;", 3, '<'}, {"gt;", 3, '>'}, {"amp;", 4, '&'}};
			for (const auto& e : kEscapes)
				if (end - p >= e.length && std::equal(p, p + e.length, e.name))
				{
					c = e.code;
					p += e.length;
					break;
				}
		}
		if (c > 0xFFFF)
			c = 0xFFFD; // glyph codes are 16-bit
		glyph g;
		// The size is passed in pixels, 20 twips each. A missing glyph is logged at most ten times
		// for all fields together, and g is still appended as it stands.
		if (!f->get_glyph(&g, static_cast<unsigned short>(c), static_cast<int>(size / 20.0f)))
		{
			static int s_logged = 0;
			if (s_logged < kMissingGlyphLogs)
			{
				++s_logged;
				log_error("edit_text_character::display() -- missing glyph for char %d -- make sure character shapes for "
						  "font %s are being exported into your SWF file!\n",
					static_cast<int>(c), f->get_name().c_str());
			}
		}
		// Letter spacing is added before scaling, so it is in glyph units.
		const float advance = (g.m_advance + m_letter_spacing) * scale * advanceFactor;
		g.m_advance = advance;
		rec.m_glyphs.push_back(g);

		// The glyph is already in rec; if it does not fit, it is carried to the next line below
		// without being measured again. A field narrower than a glyph therefore still gets through
		// its text, one glyph a line.
		if (x + advance < limit)
			x += advance;
		else
		{
			const float overflowX = x + advance;
			m_text_glyph_records.push_back(rec);
			// This reference lasts only until the next push_back on the records.
			text_glyph_record& pushed = m_text_glyph_records.back();
			text_glyph_record next;
			next.m_style = rec.m_style;
			next.m_style.m_x_offset = m_left_margin;
			baseline += lineHeight;
			next.m_style.m_y_offset = baseline;
			int moveFrom = pushed.m_glyphs.size();
			float breakAdvance = 0.0f;
			// Without a break on this line only the glyph that overflowed moves down. With a break
			// in this record, what follows it moves: for "ab cd" overflowing at d, c and d go down
			// and the space is dropped, leaving "ab". With a break in an earlier record of the
			// line, this whole run moves.
			if (m_last_space_glyph == -1)
				moveFrom = pushed.m_glyphs.size() - 1;
			else if (m_last_space_record == m_text_glyph_records.size() - 1)
			{
				moveFrom = m_last_space_glyph + 1;
				breakAdvance = pushed.m_glyphs[m_last_space_glyph].m_advance;
			}
			else
				moveFrom = 0;
			float moved = 0.0f;
			for (int i = moveFrom; i < pushed.m_glyphs.size(); ++i)
			{
				next.m_glyphs.push_back(pushed.m_glyphs[i]);
				moved += pushed.m_glyphs[i].m_advance;
			}
			const bool dropBreak = m_last_space_glyph != -1 && m_last_space_record == m_text_glyph_records.size() - 1;
			pushed.m_glyphs.resize(dropBreak ? m_last_space_glyph : moveFrom);
			if (m_last_space_glyph != -1 && !dropBreak)
				breakAdvance = 0.0f;
			x = m_left_margin + moved;
			// The kept part ends at overflowX less the dropped space and the moved glyphs. With
			// 2000, 60 and 240 it ends at 1700, so a width of 2000 without a right margin leaves
			// 220 to share out. The line start must still be the old one here.
			alignLine(width - m_right_margin - (overflowX - breakAdvance - moved) - kGutter);
			m_line_start_record = m_last_space_record = m_text_glyph_records.size();
			m_last_space_glyph = -1;
			rec = next;
		}
		// Overwritten after each glyph as long as the count is below m_cursor, so the last write
		// stands: for "abc" and a cursor of 2, the pen's place after b.
		if (runGlyphs++ < m_cursor)
		{
			m_xcursor = x;
			m_ycursor = baseline;
		}
		m_text_bounds.m_x_min = std::min(m_text_bounds.m_x_min, x);
		m_text_bounds.m_x_max = std::max(m_text_bounds.m_x_max, x);
		const float bottomY = baseline + f->get_descent() * scale;
		m_text_bounds.m_y_min = std::min(m_text_bounds.m_y_min, bottomY);
		m_text_bounds.m_y_max = std::max(m_text_bounds.m_y_max, bottomY);
	}
	m_xcursor += f->get_leading() * scale;
	// Goes from the baseline up to the top of the line, undoing the distance added when the
	// baseline was set; show_cursor draws downwards from there.
	m_ycursor -= size + (f->get_leading() - f->get_descent()) * scale;
	// Pushed even when it has no glyphs, so an empty text still leaves a record whose baseline the
	// next run can read.
	m_text_glyph_records.push_back(rec);
	// Makes lineStartX + m_x_advance equal x again, after wraps too, so the next run goes on where
	// this one stopped.
	m_x_advance += x - startX;
	m_y_advance += baseline - startBaseline;
}

void edit_text_character::append_image(const qs_string& name, int width, int height)
{
	edit_text_character_def* def = get_def();
	movie_definition_sub* m = def ? def->get_movie_definition() : nullptr;
	smart_ptr<bitmap_info> bitmap;
	// An exported bitmap of that name comes first; otherwise the loader callback is asked, and
	// only with a render handler present. Without a bitmap nothing is added and the pen stays put.
	character_def* exported = m ? m->get_exported_resource(name) : nullptr;
	if (exported && exported->is(AS_BITMAP))
		bitmap = static_cast<bitmap_character_def*>(exported)->get_bitmap_info();
	else if (texture_loader_callback load = get_texture_loader_callback())
	{
		if (lumora::video::ITexture* texture = s_render_handler ? load(name.c_str(), width, height) : nullptr)
			bitmap = s_render_handler->create_bitmap_info_texture(texture);
	}
	if (!bitmap)
		return;
	// A size below 1 means the bitmap's own.
	if (width < 1)
		width = bitmap->get_width();
	if (height < 1)
		height = bitmap->get_height();
	glyph g;
	g.m_kind = glyph::IMAGE;
	g.m_bitmap = bitmap;
	// The image travels through the layout as a single glyph, with pixels turned into twips: 32
	// pixels wide advances the pen by 640.
	g.m_advance = width * 20.0f;
	g.m_bounds = rect{0.0f, width * 20.0f, 0.0f, height * 20.0f};
	g.m_pixel_size = 1024;
	text_glyph_record rec;
	rec.m_style.m_needs_font = false;
	rec.m_style.m_color = rgba(255, 255, 255, 255);
	rec.m_style.m_text_height = 1024.0f;
	rec.m_style.m_has_x_offset = rec.m_style.m_has_y_offset = true;
	rec.m_style.m_x_offset = std::max(0.0f, m_left_margin + m_indent) + m_x_advance;
	// The image stands on the baseline. As with text, the lower of its baseline and the line's is
	// used for the whole line.
	float y = m_y_advance + height * 20.0f;
	if (m_text_glyph_records.size() > 0)
	{
		const float lastY = m_text_glyph_records.back().m_style.m_y_offset;
		if (lastY >= y)
			y = lastY;
		else
			for (int i = m_text_glyph_records.size() - 1; i >= 0 && m_text_glyph_records[i].m_style.m_y_offset == lastY; --i)
				m_text_glyph_records[i].m_style.m_y_offset = y;
	}
	rec.m_style.m_y_offset = y;
	rec.m_glyphs.push_back(g);
	m_text_glyph_records.push_back(rec);
	m_x_advance += width * 20.0f;
}

void edit_text_character::drawBorder()
{
	const rect& r = get_def()->m_rect;
	render_handler* rh = s_render_handler;
	rh->set_matrix(get_world_matrix());
	rh->fill_style_color(0, m_background_color);
	// The corners zigzag as a triangle strip needs; the outline below visits them as 0, 1, 3, 2, 0
	// to go round the edge.
	const point box[4] = {{r.m_x_min, r.m_y_min}, {r.m_x_max, r.m_y_min}, {r.m_x_min, r.m_y_max}, {r.m_x_max, r.m_y_max}};
	rh->draw_mesh_strip(box, 4);
	rh->line_style_color(rgba(0, 0, 0, 255));
	rh->line_style_width(0.0f);
	const point outline[5] = {box[0], box[1], box[3], box[2], box[0]};
	rh->draw_line_strip(outline, 5);
}

bool edit_text_character::drawFilters()
{
	const effect* e = nullptr;
	// Uses the filters of the nearest character that has some, starting with the field itself;
	// those further up are not added.
	for (character* ch = this; ch; ch = ch->get_parent())
		if (ch->get_effect_ptr()->m_filters.size() > 0)
		{
			e = ch->get_effect_ptr();
			break;
		}
	if (!e)
		return false;
	movie_definition_sub* m = get_def()->get_movie_definition();
	bool blurred = false;
	for (int i = e->m_filters.size() - 1; i >= 0; --i)
	{
		const filter& f = e->m_filters[i];
		const int bx = static_cast<int>(f.m_blur_x);
		const int by = static_cast<int>(f.m_blur_y);
		// The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 is
		// red with alpha 128.
		rgba color(static_cast<std::uint8_t>(f.m_color >> 16), static_cast<std::uint8_t>(f.m_color >> 8),
			static_cast<std::uint8_t>(f.m_color), static_cast<std::uint8_t>(f.m_color >> 24));
		matrix shift;
		if (f.m_id == filter::DROP_SHADOW)
		{
			// Pixels to twips: distance 4 at angle 0 with both blurs 2 shifts x by (4 - 2) * 20 =
			// 40 and y by -40.
			shift.m_[0][2] = (f.m_distance * std::cos(f.m_angle) - bx) * 20.0f;
			shift.m_[1][2] = (f.m_distance * std::sin(f.m_angle) - by) * 20.0f;
			draw_glyph_records(&shift, this, m_text_glyph_records, m, &color, 0, bx, by);
		}
		else if (f.m_id == filter::BLUR)
		{
			// An empty blur draws nothing and must not set blurred, or the plain text would be
			// left out.
			if (bx == 0 && by == 0)
				continue;
			shift.m_[0][2] = -bx * 20.0f;
			shift.m_[1][2] = -by * 20.0f;
			draw_glyph_records(&shift, this, m_text_glyph_records, m, nullptr, 0, bx, by);
			blurred = true;
		}
		else if (f.m_id == filter::GLOW)
		{
			// The strength is cut to a whole number and taken in tenths: alpha 200 at strength 5
			// gives 100. Below 1 the glow vanishes.
			const int alpha = std::min(255, static_cast<int>(color.m_a * (std::floor(f.m_strength) / 10.0f)));
			if (alpha <= 0)
				continue;
			color.m_a = static_cast<std::uint8_t>(alpha);
			shift.m_[0][2] = -bx * 20.0f;
			shift.m_[1][2] = -by * 20.0f;
			draw_glyph_records(&shift, this, m_text_glyph_records, m, &color,
				static_cast<int>(std::max(f.m_blur_x, f.m_blur_y)), 0, 0);
		}
	}
	// True means that the blurred text stands in for the plain one. After shadows and glows alone,
	// display still draws the text over them.
	return blurred;
}

void edit_text_character::display()
{
	edit_text_character_def* def = get_def();
	if (!def || !s_render_handler)
		return;
	root* r = get_player() ? get_player()->get_root() : nullptr;
	// With text buffering on, the field only queues itself with the root; the drawing happens when
	// display is called again while the root draws its buffered text.
	if (r && r->get_text_buffering() && !r->is_drawing_buffered_text())
	{
		r->append_buffered_text(this);
		return;
	}
	if (def->m_border)
		drawBorder();
	render_handler* rh = s_render_handler;
	player_context* context = get_player() ? get_player()->get_context() : nullptr;
	const float glyphScale = context && context->m_glyph_provider ? context->m_glyph_provider->m_scale : 1.0f;
	rh->m_pixel_snapping = glyphScale == 1.0f && def->m_csm.m_grid_fit != 0;
	const bool caching = get_player() && get_player()->get_render_caching();
	if (caching)
	{
		// A moved or recoloured field finds its record stale here, before it is replayed.
		get_world_matrix();
		get_world_cxform();
	}
	if (caching && m_render_cache.is_valid(this))
		rh->draw(&m_render_cache);
	else
	{
		if (caching)
			rh->set_render_cache(&m_render_cache);
		if (!drawFilters())
			draw_glyph_records(nullptr, this, m_text_glyph_records, def->get_movie_definition(), nullptr, 0, 0, 0);
		// Recording must stop before the caret is drawn, so that a replay does not contain it.
		if (caching)
			rh->set_render_cache(nullptr);
	}
	if (m_has_focus)
		show_cursor();
	do_display_callback();
}

void edit_text_character::update_world_matrix()
{
	character::update_world_matrix();
	// The recorded drawing was made with the old matrix; the colour transform below has the same
	// effect.
	m_render_cache.invalidate();
}

void edit_text_character::update_world_cxform()
{
	character::update_world_cxform();
	m_render_cache.invalidate();
}

void edit_text_character::show_cursor()
{
	render_handler* rh = s_render_handler;
	if (!rh)
		return;
	rh->set_matrix(get_world_matrix());
	rh->line_style_color(rgba(255, 0, 0, 255));
	rh->line_style_width(40.0f);
	const point line[2] = {{m_xcursor, m_ycursor}, {m_xcursor, m_ycursor + m_text_height}};
	rh->draw_line_strip(line, 2);
}

character* edit_text_character::get_topmost_mouse_entity(float x, float y)
{
	if (!get_visible() || !get_def())
		return nullptr;
	matrix inverse;
	// The point comes in the parent's coordinates, so it is taken through the inverse of the
	// field's own matrix before the test against the box, whose edges count as inside.
	inverse.set_inverse(get_matrix());
	point local;
	inverse.transform(&local, point(x, y));
	const rect& r = get_def()->m_rect;
	return local.m_x >= r.m_x_min && local.m_x <= r.m_x_max && local.m_y >= r.m_y_min && local.m_y <= r.m_y_max ? this : nullptr;
}

bool edit_text_character::hit_test(float x, float y)
{
	return get_topmost_mouse_entity(x, y) != nullptr;
}

bool edit_text_character::can_handle_mouse_event()
{
	return get_def() && !get_def()->m_readonly;
}

void edit_text_character::setFocus(bool on)
{
	// The script handler runs before the focus flag and the cursor change, so text set by the
	// handler is already in place when the cursor goes to its end.
	as_value handler;
	if (get_member(qs_stringi(on ? "onSetFocus" : "onKillFocus"), &handler) && handler.is_function())
	{
		as_environment env(get_player());
		// The number of values pushed must match the argument count of 1 passed to the call.
		env.push(as_value()); // one undefined argument
		vecta::call_method(handler, &env, as_value(this), 1, env.get_top_index(), on ? "onSetFocus" : "onKillFocus");
	}
	root* r = get_player() ? get_player()->get_root() : nullptr;
	if (r)
	{
		if (on)
			r->get_key_listeners().add(this);
		else
			r->get_key_listeners().remove(this);
	}
	m_has_focus = on;
	if (on)
		m_cursor = m_text.length();
	// The text has not changed, but the caret's place comes out of the layout.
	format_text(false);
}

void edit_text_character::edit(const qs_string& text, int cursor)
{
	// Set first, because the layout started by set_text reads it. The closing format_text covers
	// the case where set_text finds the text unchanged and returns early.
	m_cursor = cursor;
	set_text_value(text, false);
	format_text(false);
}

bool edit_text_character::on_event(const event_id& id)
{
	edit_text_character_def* def = get_def();
	if (!def || def->m_readonly)
		return false;
	switch (id.m_id)
	{
	case event_id::SETFOCUS:
	{
		root* r = get_player() ? get_player()->get_root() : nullptr;
		if (r)
			r->set_active_entity(this);
		// The flag keeps a repeated event from calling the handler and registering the key
		// listener again.
		if (!m_has_focus)
			setFocus(true);
		return true;
	}
	case event_id::KILLFOCUS:
	{
		// A field that loses focus (or leaves its display list) is no longer the root's focus,
		// so the root does not keep a removed field alive.
		root* r = get_player() ? get_player()->get_root() : nullptr;
		if (r && r->get_active_entity() == this)
			r->set_active_entity(nullptr);
		if (m_has_focus)
			setFocus(false);
		return true;
	}
	case event_id::KEY_PRESS:
		break;
	default:
		return false;
	}
	const int length = m_text.length();
	// The text may have been replaced or shortened since the last key, so the cursor is brought
	// back to a character boundary within it: a cursor of 10 in a text of 3 bytes becomes 3.
	m_cursor = std::min(boundaryBefore(m_text, std::max(m_cursor, 0)), length);
	const int key = id.m_key_code;
	switch (key)
	{
	case KEY_BACKSPACE:
		if (m_cursor > 0)
		{
			// Stepping back one byte and then to the boundary removes a whole character, however
			// many bytes it has.
			const int from = boundaryBefore(m_text, m_cursor - 1);
			edit(spliced(m_text, from, m_cursor, "", 0), from);
		}
		return false;
	case KEY_DELETE:
		if (m_cursor < length)
			edit(spliced(m_text, m_cursor, boundaryAfter(m_text, m_cursor), "", 0), m_cursor);
		return false;
	case KEY_HOME:
	case KEY_PGUP:
	case KEY_UP:
		m_cursor = 0;
		break;
	case KEY_PGDN:
	case KEY_END:
	case KEY_DOWN:
		m_cursor = length;
		break;
	case KEY_LEFT:
		m_cursor = m_cursor > 0 ? boundaryBefore(m_text, m_cursor - 1) : 0;
		break;
	case KEY_RIGHT:
		m_cursor = boundaryAfter(m_text, m_cursor);
		break;
	default:
	{
		char bytes[8];
		int n = 0;
		// Any other key code is inserted as a character in UTF-8, and the cursor moves on by its
		// number of bytes. If the length limit cuts the text, the cursor can stand past the end
		// until the next key press corrects it.
		encode_unicode_character(bytes, &n, static_cast<unsigned>(key));
		edit(spliced(m_text, m_cursor, m_cursor, bytes, n), m_cursor + n);
		return false;
	}
	}
	// Reached only by the keys that move the cursor; the editing keys have laid out the text
	// through edit.
	format_text(false);
	return false;
}

} // namespace vecta
