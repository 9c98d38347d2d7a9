/*
 * Walks the text once from left to right and hands plain runs and images to the sink, the runs
 * styled by the top of a stack. An opening tag that changes the style pushes an altered copy of
 * the top entry, and its closing tag cuts the stack back to below that entry. The inside of each
 * opening tag is first split into a table of attributes, whose text values are then turned into
 * colours, sizes and numbers. removeHTML stands apart: it searches the raw text and uses neither
 * the stack nor the tag parser.
 */
#include "vecta/html_reader.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vecta/log.h"

namespace vecta
{

namespace
{

bool isBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int clampToInt(double v)
{
	// NaN compares false with both bounds below, so without this test it would reach the cast,
	// which is undefined for it.
	if (std::isnan(v))
		return 0;
	// The range is tested before the cast because converting a double that an int cannot hold is
	// undefined.
	if (v > INT_MAX || v < INT_MIN)
	{
		log_error("html_reader: size %g twips out of range\n", v);
		return v > 0 ? INT_MAX : INT_MIN;
	}
	return static_cast<int>(v);
}

// A font like from (name and style), named anew or with a style added; no outlines.
font* deriveFont(const font* from, player* owner)
{
	font* f = new (swf::MEMHINT_NONE) font(owner);
	if (from)
	{
		f->set_name(from->get_name());
		f->set_bold(from->is_bold());
		f->set_italic(from->is_italic());
	}
	return f;
}

// The byte length of a prefix of at most max bytes that ends on a character boundary.
int utf8Prefix(const char* text, int length, int max)
{
	if (length <= max)
		return length;
	int n = max;
	// text[n] is the first byte left out. If it is a continuation byte (10xxxxxx), the cut falls
	// inside a character, so n steps back to that character's lead byte. With max 511 and a
	// two-byte character at 510 and 511, n ends at 510 and the whole character is dropped.
	while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
		--n;
	return n;
}

// A decimal attribute; what is not a number reads as 0, and what passes an int is clamped.
int toInt(const qs_string& value)
{
	const long long v = std::strtoll(value.c_str(), nullptr, 10);
	return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

qs_string substring(const char* text, int start, int end)
{
	qs_string out;
	out.resize(end - start);
	std::memcpy(out.get_buffer(), text + start, static_cast<std::size_t>(end - start));
	return out;
}

} // namespace

rgba html_reader::parse_color(const char* value)
{
	std::uint32_t number = 0;
	if (value[0] == '#')
	{
		const int n = static_cast<int>(std::strlen(value));
		int shift = 0;
		// Each digit, taken from the right, lands four bits higher than the one before, and the
		// loop ends after eight digits, when the shift reaches 32. "#FF8000" gives 0xFF8000, which
		// is red 255, green 128, blue 0.
		for (int i = n - 1; i >= 1 && shift < 32; --i, shift += 4)
		{
			const char c = value[i];
			std::uint32_t digit = 0;
			if (c >= '0' && c <= '9')
				digit = static_cast<std::uint32_t>(c - '0');
			else if (c >= 'a' && c <= 'f')
				digit = static_cast<std::uint32_t>(c - 'a' + 10);
			else if (c >= 'A' && c <= 'F')
				digit = static_cast<std::uint32_t>(c - 'A' + 10);
			number |= digit << shift;
		}
	}
	else
		number = static_cast<std::uint32_t>(std::strtoll(value, nullptr, 10));
	// Bits 24 to 31 are dropped here, so digits beyond the sixth do not reach the colour.
	return rgba(static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 8),
		static_cast<std::uint8_t>(number), 255);
}

int html_reader::parse_size(const char* value, int enclosing)
{
	if (std::strchr(value, '%'))
	{
		// The last character is cut off as the percent sign. "90%" inside 240 twips gives 240 * 90
		// / 100 = 216.
		const qs_string digits = substring(value, 0, static_cast<int>(std::strlen(value)) - 1);
		const long long percent = std::strtoll(digits.c_str(), nullptr, 10);
		return clampToInt(static_cast<double>(enclosing) * static_cast<double>(percent) / 100.0);
	}
	if (value[0] == '+' || value[0] == '-')
	{
		// The number is read after the sign, and the sign then picks adding or subtracting. Points
		// become twips at 20 to 1, so inside 240 twips "+2" gives 280 and "-2" gives 200.
		const double points = std::strtod(value + 1, nullptr);
		const double twips = std::trunc(points * 20.0);
		return clampToInt(value[0] == '+' ? enclosing + twips : enclosing - twips);
	}
	const double points = std::strtod(value, nullptr);
	// "12" gives 240 twips. Text that is no number reads as 0 and so keeps the enclosing size.
	return points > 0.0 ? clampToInt(std::trunc(points * 20.0)) : enclosing;
}

bool html_reader::parse_tag(stringi_hash<qs_string>& attributes, const char* tag)
{
	if (tag[0] == '/')
		return false;
	const int length = static_cast<int>(std::strlen(tag));
	int nameEnd = 0;
	while (nameEnd < length && !isBlank(tag[nameEnd]))
		++nameEnd;
	// Without a blank the tag has no attributes, and a slash ends the name, so "br/" is stored as
	// "br".
	if (nameEnd == length)
	{
		const char* slash = std::strchr(tag, '/');
		nameEnd = slash ? static_cast<int>(slash - tag) : length;
	}
	attributes.set(qs_stringi("name"), substring(tag, 0, nameEnd));

	int from = 0;
	for (;;)
	{
		// Each round starts from a '=': the attribute's name is found by walking back to a blank,
		// the value by searching ahead for a quote.
		const char* eq = std::strchr(tag + from, '=');
		if (!eq)
			return true;
		const int at = static_cast<int>(eq - tag);
		int nameStart = at;
		while (nameStart > 0 && !isBlank(tag[nameStart - 1]))
			--nameStart;
		const char* quote = std::strpbrk(eq + 1, "\"'");
		if (!quote)
			return false;
		// The value ends at the same kind of quote that opened it, so it may contain the other
		// kind.
		const char* close = std::strchr(quote + 1, *quote);
		if (!close)
			return false;
		attributes.set(qs_stringi(substring(tag, nameStart, at)),
			substring(tag, static_cast<int>(quote + 1 - tag), static_cast<int>(close - tag)));
		// Searching on from behind the closing quote keeps a '=' inside a value, as in a link,
		// from being taken for another attribute.
		from = static_cast<int>(close + 1 - tag);
	}
}

void html_reader::parse(const qs_string& text, const text_attributes& bottom, text_run_sink* sink, player* owner)
{
	const char* s = text.c_str();
	const int length = text.length();
	if (length == 0 || !sink)
		return;
	// The stack is a member and may still hold entries of an earlier call. The bottom entry at
	// index 0 is never popped, since the closing loop stops at 1, so back() has an entry
	// throughout.
	m_stack.resize(0);
	m_stack.push_back(entry{bottom, qs_string()});
	int paragraphs = 0;
	int pos = 0;
	while (pos < length)
	{
		if (s[pos] != '<')
		{
			const char* lt = std::strchr(s + pos, '<');
			const int end = lt ? static_cast<int>(lt - s) : length;
			sink->append_text(substring(s, pos, end), m_stack.back().attributes, true);
			if (!lt)
				return;
			pos = end;
			continue;
		}
		const char* gt = std::strchr(s + pos, '>');
		// A '<' with no '>' after it ends the parse, and the rest of the text is not passed on.
		if (!gt || pos + 1 >= length)
			return;
		const int end = static_cast<int>(gt - s);
		if (s[pos + 1] == '/')
		{
			// Close the nearest tag of that name that pushed attributes; others stay open.
			const qs_string name = substring(s, pos + 2, end);
			for (int i = m_stack.size() - 1; i >= 1; --i)
				if (m_stack[i].tag == name)
				{
					// Cutting to i removes the matched entry and those above it: with font, b and
					// u open, "</b>" leaves the bottom and font.
					m_stack.resize(i);
					break;
				}
			pos = end + 1;
			continue;
		}
		int inside = end - (pos + 1);
		if (inside > kMaxTag)
		{
			log_error("html_reader: a tag of %d characters keeps its first %d\n", inside, kMaxTag);
			inside = kMaxTag;
		}
		const qs_string tag = substring(s, pos + 1, pos + 1 + inside);
		// The position moves behind the real '>', not behind the shortened copy, so the dropped
		// part of a long tag does not show up as text.
		pos = end + 1;

		stringi_hash<qs_string> attributes;
		parse_tag(attributes, tag.c_str());
		qs_string name;
		attributes.get(qs_stringi("name"), &name);
		qs_string value;
		text_attributes next = m_stack.back().attributes;
		if (name == "p")
		{
			// The break goes in front of each paragraph but the first, so no empty line trails the
			// last one. Nothing is pushed for "p", so "</p>" finds no entry to close.
			if (paragraphs++ > 0)
				sink->append_text(qs_string("\n"), m_stack.back().attributes, true);
			continue;
		}
		if (name == "font")
		{
			if (attributes.get(qs_stringi("face"), &value))
			{
				// The style goes on a new font because the entries below may still point to the
				// current one.
				next.m_font = deriveFont(next.m_font.get_ptr(), owner);
				next.m_font->set_name(value);
			}
			if (attributes.get(qs_stringi("color"), &value) && value.length() > 0)
				next.m_color = parse_color(value.c_str());
			if (attributes.get(qs_stringi("size"), &value))
				next.m_size = parse_size(value.c_str(), next.m_size);
		}
		else if (name == "b" || name == "i")
		{
			next.m_font = deriveFont(next.m_font.get_ptr(), owner);
			if (name == "b")
				next.m_font->set_bold(true);
			else
				next.m_font->set_italic(true);
		}
		else if (name == "u")
			next.m_underline = true;
		else if (name == "img")
		{
			qs_string src, width, height;
			attributes.get(qs_stringi("src"), &src);
			attributes.get(qs_stringi("width"), &width);
			attributes.get(qs_stringi("height"), &height);
			sink->append_image(src, toInt(width), toInt(height));
			continue;
		}
		else
			continue;
		// Only font, b, i and u get here. Other tags leave the style alone, though the text
		// between them is still laid out.
		m_stack.push_back(entry{next, name});
	}
}

void removeHTML(qs_string& text)
{
	const char* s = text.c_str();
	const char* close = std::strstr(s, "</");
	if (!close)
		return;
	const int end = static_cast<int>(close - s);
	int start = end;
	while (start > 0 && s[start - 1] != '>')
		--start;
	// In "<p><font>word</font></p>" the first "</" is at 13 and the '>' before it at 8, so the run
	// is bytes 9 to 12. Without a '>' the run starts at 0.
	const int kept = utf8Prefix(s + start, end - start, html_reader::kMaxTag);
	if (kept < end - start)
		log_error("removeHTML: a run of %d bytes keeps its first %d\n", end - start, kept);
	text = substring(s, start, start + kept);
}

} // namespace vecta
