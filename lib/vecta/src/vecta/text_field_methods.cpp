/*
 * Connects script values to an edit text's fields. get_member and set_member translate single
 * properties, while reset_format and get_textformat carry a whole TextFormat in and out. Lengths
 * are held in twentieths of the script's unit, so they are divided by 20 on the way out and
 * multiplied on the way in. Changes to colours, flags or format finish with format_text(false).
 */
#include "vecta/text_field_methods.h"

#include <cstdint>

#include "vecta/as_textformat.h"
#include "vecta/as_value.h"
#include "vecta/builtin_methods.h"
#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/fn_call.h"
#include "vecta/movie_definition.h"
#include "vecta/native_call_support.h"
#include "vecta/player.h"
#include "vecta/standard_members.h"

namespace vecta
{

namespace
{

// The position in this table is the value of m_alignment, in both directions, so the order must
// not change.
const char* const kAlignments[] = {"left", "right", "center", "justify"};

// Packs the colour without alpha: 255, 128, 0 gives 16744448.
double rgbNumber(const rgba& c)
{
	return c.m_r * 65536.0 + c.m_g * 256.0 + c.m_b;
}

// The result is always opaque. NaN gives black and -1 gives white. The range tests precede the
// cast because converting an out-of-range double to an integer is undefined.
rgba fromNumber(const as_value& value)
{
	const double d = value.to_number();
	// Saturated to 32 bits; only the low 24 are a colour.
	const std::int32_t n = d != d ? 0 : (d >= 2147483647.0 ? 2147483647 : (d <= -2147483648.0 ? INT32_MIN : static_cast<std::int32_t>(d)));
	return rgba(static_cast<std::uint8_t>(n >> 16 & 255), static_cast<std::uint8_t>(n >> 8 & 255),
		static_cast<std::uint8_t>(n & 255), 255);
}

// Null when the call has no this object or it is not a text field, so callers must test it before
// use.
edit_text_character* fieldOf(const fn_call& fn)
{
	return fn.this_ptr && fn.this_ptr->is(AS_EDIT_TEXT) ? static_cast<edit_text_character*>(fn.this_ptr) : nullptr;
}

} // namespace

bool edit_text_character::get_member(const qs_stringi& name, as_value* value)
{
	edit_text_character_def* def = get_def();
	switch (get_standard_member(name))
	{
	case M_TEXT:
	// Both names read the same stored string; they differ only when set.
	case M_HTMLTEXT:
		*value = as_value(m_text);
		return true;
	case M_TEXTWIDTH:
		value->set_double((m_text_bounds.m_x_max - m_text_bounds.m_x_min) / 20.0);
		return true;
	case M_TEXTHEIGHT:
		value->set_double((m_text_bounds.m_y_max - m_text_bounds.m_y_min) / 20.0);
		return true;
	case M_TEXTCOLOR:
		value->set_double(rgbNumber(m_color));
		return true;
	case M_BACKGROUNDCOLOR:
		value->set_double(rgbNumber(m_background_color));
		return true;
	case M_BORDER:
		value->set_bool(def && def->m_border);
		return true;
	case M_MULTILINE:
		value->set_bool(def && def->m_multiline);
		return true;
	case M_WORDWRAP:
		value->set_bool(def && def->m_word_wrap);
		return true;
	case M_TYPE:
		// A field without a definition reads as "input".
		value->set_string(def && def->m_readonly ? "dynamic" : "input");
		return true;
	default:
		break;
	}
	// Built-in methods come before the base class, so they win over a member of the same name
	// there.
	if (get_builtin(METHODS_TEXTFIELD, name, value))
		return true;
	return character::get_member(name, value);
}

bool edit_text_character::set_member(const qs_stringi& name, const as_value& value)
{
	edit_text_character_def* def = get_def();
	switch (get_standard_member(name))
	{
	case M_TEXT:
		set_text_value(value.to_qs_string(), false);
		return true;
	case M_HTMLTEXT:
		set_text_value(value.to_qs_string(), true);
		return true;
	case M_TEXTCOLOR:
		m_color = fromNumber(value);
		format_text(false);
		return true;
	case M_BACKGROUNDCOLOR:
		m_background_color = fromNumber(value);
		format_text(false);
		return true;
	case M_BORDER:
	case M_MULTILINE:
	case M_WORDWRAP:
		if (def)
		{
			const as_standard_member id = get_standard_member(name);
			// These flags live in the definition and not in the field, so a change reaches every
			// field that uses the same definition.
			bool& flag = id == M_BORDER ? def->m_border : (id == M_MULTILINE ? def->m_multiline : def->m_word_wrap);
			flag = value.to_bool();
		}
		format_text(false);
		return true;
	case M_TYPE:
		// Case does not matter; any other string is accepted without effect.
		if (def && qs_string::stricmp(value.to_string(), "input") == 0)
			def->m_readonly = false;
		else if (def && qs_string::stricmp(value.to_string(), "dynamic") == 0)
			def->m_readonly = true;
		return true;
	case M_TEXTWIDTH:
	case M_TEXTHEIGHT:
		return true; // measured, never stored
	default:
		return character::set_member(name, value);
	}
}

// Applies only the members the format has and leaves the rest of the field as it was. The font is
// replaced only if its name, bold or italic would differ.
void edit_text_character::reset_format(as_textformat* format)
{
	as_value v;
	struct
	{
		const char* name;
		float* field;
	} const lengths[] = {{"leftMargin", &m_left_margin}, {"indent", &m_indent}, {"rightMargin", &m_right_margin},
		{"leading", &m_leading}, {"letterSpacing", &m_letter_spacing}, {"size", &m_text_height}};
	// A size of 12 is stored as 240.
	for (const auto& l : lengths)
		if (format->get_member(qs_stringi(l.name), &v))
			*l.field = static_cast<float>(v.to_number() * 20.0);
	if (format->get_member(qs_stringi("color"), &v))
		m_color = fromNumber(v);
	// A name outside the table keeps the current alignment.
	if (format->get_member(qs_stringi("align"), &v))
		for (int i = 0; i < 4; ++i)
			if (v.to_qs_string() == kAlignments[i])
				m_alignment = i;

	// Starting from the current font lets a format that sets only bold keep the name and italic.
	qs_string name = m_font ? m_font->get_name() : qs_string();
	bool bold = m_font && m_font->is_bold();
	bool italic = m_font && m_font->is_italic();
	if (format->get_member(qs_stringi("font"), &v))
		name = v.is_string() ? v.to_qs_string() : qs_string();
	if (format->get_member(qs_stringi("bold"), &v))
		bold = v.to_bool();
	if (format->get_member(qs_stringi("italic"), &v))
		italic = v.to_bool();
	// Nothing about the font changes, so the present object is kept and only the layout is redone.
	if (m_font && name == m_font->get_name() && bold == m_font->is_bold() && italic == m_font->is_italic())
	{
		format_text(false);
		return;
	}
	edit_text_character_def* def = get_def();
	movie_definition_sub* m = def ? def->get_movie_definition() : nullptr;
	character_def* exported = m ? m->get_exported_resource(name) : nullptr;
	// A font exported by the movie under this name is preferred; the type test must come before
	// the cast, since exports may be other kinds of definition.
	if (exported && exported->is(AS_FONT))
		m_font = static_cast<font*>(exported);
	else
		m_font = new (swf::MEMHINT_NONE) font(get_player());
	m_font->set_bold(bold);
	m_font->set_italic(italic);
	m_font->set_name(name);
	format_text(false);
}

// Without a player nothing is made and the result stays untouched.
void as_global_textfield_ctor(const fn_call& fn)
{
	player* owner = playerOf(fn);
	if (!owner)
		return;
	smart_ptr<edit_text_character_def> def(new (swf::MEMHINT_NONE) edit_text_character_def(owner, 0, 0));
	character* field = owner->create_edit_text_character(def.get_ptr(), nullptr, 0);
	if (fn.result)
		fn.result->set_as_object(field);
}

void set_textformat(const fn_call& fn)
{
	edit_text_character* field = fieldOf(fn);
	if (fn.nargs != 1 || !field)
		return;
	// The type is checked before the cast, so other objects are ignored.
	as_object* format = fn.arg(0).to_object();
	if (format && format->is(AS_TEXTFORMAT))
		field->reset_format(static_cast<as_textformat*>(format));
}

void get_textformat(const fn_call& fn)
{
	edit_text_character* field = fieldOf(fn);
	as_value made;
	// The copied call keeps the script's arguments but sends the constructor's result to made, so
	// the format can be filled before the caller sees it.
	fn_call ctor = fn;
	ctor.result = &made;
	as_global_textformat_ctor(ctor);
	as_object* format = made.to_object();
	// If this is not a text field, the format is returned just as the constructor made it.
	if (field && format)
	{
		const struct
		{
			const char* name;
			float value;
		} lengths[] = {{"leftMargin", field->m_left_margin}, {"indent", field->m_indent},
			{"rightMargin", field->m_right_margin}, {"leading", field->m_leading},
			{"letterSpacing", field->m_letter_spacing}, {"size", field->m_text_height}};
		for (const auto& l : lengths)
			format->set_member(qs_stringi(l.name), as_value(l.value / 20.0));
		const rgba& c = field->m_color;
		// Alpha is included here, unlike in textColor, and the number is signed: opaque red is
		// 0xFFFF0000, or -65536. fromNumber ignores the top byte, so it reads back as red.
		// Widening each channel first keeps the shift by 24 out of the sign bit of an int.
		const std::uint32_t argb = static_cast<std::uint32_t>(c.m_a) << 24 | static_cast<std::uint32_t>(c.m_r) << 16 |
			static_cast<std::uint32_t>(c.m_g) << 8 | c.m_b;
		format->set_member(qs_stringi("color"), as_value(static_cast<double>(static_cast<std::int32_t>(argb))));
		// The range test guards the table lookup; for any other value align is not set.
		if (field->m_alignment >= 0 && field->m_alignment < 4)
			format->set_member(qs_stringi("align"), as_value(kAlignments[field->m_alignment]));
		const font* f = field->m_font.get_ptr();
		// Without a font the name is empty and both flags are false.
		format->set_member(qs_stringi("font"), as_value(f ? f->get_name() : qs_string()));
		as_value flag;
		flag.set_bool(f && f->is_bold());
		format->set_member(qs_stringi("bold"), flag);
		flag.set_bool(f && f->is_italic());
		format->set_member(qs_stringi("italic"), flag);
	}
	if (fn.result)
		*fn.result = made;
}

} // namespace vecta
