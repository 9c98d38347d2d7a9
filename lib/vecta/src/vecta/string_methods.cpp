#include "vecta/string_methods.h"

#include <cmath>
#include <cstring>

#include "vecta/as_array.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/native_call_support.h"
#include "vecta/utf8.h"

namespace vecta
{

namespace
{
const qs_string& thisString(const fn_call& fn)
{
	static const qs_string s_empty;
	return fn.this_value && fn.this_value->is_string() ? fn.this_value->to_qs_string() : s_empty;
}

int clampTo(int value, int low, int high)
{
	return value < low ? low : (value > high ? high : value);
}

int intArg(const fn_call& fn, int n)
{
	return to_int(fn.arg(n).to_number());
}

void answer(const fn_call& fn, const qs_string& text)
{
	if (fn.result)
		fn.result->set_qs_string(text);
}

void answerNumber(const fn_call& fn, double number)
{
	if (fn.result)
		fn.result->set_double(number);
}

// Steps over one character, always by at least one byte, never past end.
void stepCharacter(const char** cursor, const char* end)
{
	const char* before = *cursor;
	decode_next_unicode_character(cursor, end);
	if (*cursor == before && *cursor < end)
		++*cursor;
}

// The bytes from begin to end as a string.
qs_string bytesOf(const char* begin, const char* end)
{
	qs_string piece;
	piece.resize(static_cast<int>(end - begin));
	if (end > begin)
		std::memcpy(piece.get_buffer(), begin, static_cast<std::size_t>(end - begin));
	return piece;
}

// The byte position of the first occurrence of pattern in text at or after from, or -1; from
// outside the text finds nothing.
int findFrom(const qs_string& text, const qs_string& pattern, int from)
{
	if (from < 0 || from > text.length())
		return -1;
	const char* found = std::strstr(text.c_str() + from, pattern.c_str());
	return found ? static_cast<int>(found - text.c_str()) : -1;
}
} // namespace

void string_to_string(const fn_call& fn)
{
	answer(fn, thisString(fn));
}

void string_length(const fn_call& fn)
{
	answerNumber(fn, thisString(fn).length());
}

void string_char_code_at(const fn_call& fn)
{
	const qs_string& s = thisString(fn);
	const int i = intArg(fn, 0);
	answerNumber(fn, i >= 0 && i < s.utf8_length() ? static_cast<double>(s.utf8_char_at(i)) : NAN);
}

void string_char_at(const fn_call& fn)
{
	const qs_string& s = thisString(fn);
	const int i = intArg(fn, 0);
	if (i >= 0 && i < s.utf8_length())
		answer(fn, s.utf8_substring(i, i + 1));
}

void string_concat(const fn_call& fn)
{
	qs_string text(thisString(fn));
	for (int i = 0; i < fn.nargs; ++i)
	{
		qs_string buffer;
		text += fn.arg(i).to_string(buffer);
	}
	answer(fn, text);
}

void string_to_uppercase(const fn_call& fn)
{
	answer(fn, thisString(fn).utf8_to_upper());
}

void string_to_lowercase(const fn_call& fn)
{
	answer(fn, thisString(fn).utf8_to_lower());
}

void string_substring(const fn_call& fn)
{
	const qs_string& s = thisString(fn);
	const int n = s.utf8_length();
	const int start = clampTo(fn.nargs >= 1 ? intArg(fn, 0) : 0, 0, n);
	const int end = clampTo(fn.nargs >= 2 ? intArg(fn, 1) : n, 0, n);
	answer(fn, start < end ? s.utf8_substring(start, end) : s.utf8_substring(end, start));
}

void string_substr(const fn_call& fn)
{
	if (fn.nargs < 1)
		return;
	const qs_string& s = thisString(fn);
	const int n = s.utf8_length();
	const int start = clampTo(intArg(fn, 0), 0, n);
	const int count = fn.nargs >= 2 ? clampTo(intArg(fn, 1), 0, n) : n;
	const int end = start + count < n ? start + count : n;
	if (start < end)
		answer(fn, s.utf8_substring(start, end));
}

void string_slice(const fn_call& fn)
{
	const qs_string& s = thisString(fn);
	const int n = s.utf8_length();
	long long start = fn.nargs >= 1 ? intArg(fn, 0) : 0;
	long long end = fn.nargs >= 2 ? intArg(fn, 1) : n;
	if (start < 0)
		start += n;
	if (end < 0)
		end += n;
	start = start > n ? n : (start < 0 ? 0 : start);
	end = end > n ? n : end;
	if (end < start)
		end = start;
	answer(fn, s.utf8_substring(static_cast<int>(start), static_cast<int>(end)));
}

void string_split(const fn_call& fn)
{
	const qs_string s(thisString(fn));
	as_array* list = new (swf::MEMHINT_NONE) as_array(playerOf(fn));
	const smart_ptr<as_array> hold(list);
	if (fn.result)
		fn.result->set_as_object(list);
	qs_string delimiterBuffer;
	const qs_string delimiter(fn.nargs >= 1 ? fn.arg(0).to_string(delimiterBuffer) : qs_string());
	// By default as many pieces as characters, and one for the empty string.
	const int characters = s.utf8_length();
	const int limit = fn.nargs >= 2 ? intArg(fn, 1) : (characters > 0 ? characters : 1);
	const char* text = s.c_str();
	const char* end = text + s.length();
	const int delimiterLength = delimiter.length();
	if (delimiterLength == 0)
	{
		const char* cursor = text;
		for (int i = 0; i < limit && cursor < end; ++i)
		{
			const char* begin = cursor;
			stepCharacter(&cursor, end);
			if (!list->push(as_value(bytesOf(begin, cursor))))
				break;
		}
		return;
	}
	const char* segment = text;
	const char* cursor = text;
	int appended = 0;
	while (appended < limit)
	{
		bool matched = false;
		while (cursor < end)
		{
			if (end - cursor >= delimiterLength && std::memcmp(cursor, delimiter.c_str(), static_cast<std::size_t>(delimiterLength)) == 0)
			{
				matched = true;
				break;
			}
			stepCharacter(&cursor, end);
		}
		if (!list->push(as_value(bytesOf(segment, cursor))))
			break;
		++appended;
		if (matched)
		{
			cursor += delimiterLength;
			segment = cursor;
		}
		if (cursor >= end)
			break;
	}
}

namespace
{
// indexOf and lastIndexOf: the character position of the first (or the last) occurrence at or
// after the start byte, or -1.
void answerSearch(const fn_call& fn, bool last)
{
	if (fn.nargs < 1)
	{
		answerNumber(fn, -1);
		return;
	}
	const qs_string& s = thisString(fn);
	qs_string buffer;
	const qs_string pattern(fn.arg(0).to_string(buffer));
	int found = findFrom(s, pattern, fn.nargs >= 2 ? intArg(fn, 1) : 0);
	// Each later search starts one byte further; at the end of s even an empty pattern stops.
	for (int at = found; last && at >= 0; at = findFrom(s, pattern, at + 1))
		found = at;
	answerNumber(fn, found < 0 ? -1 : qs_string::utf8_char_count(s.c_str(), found));
}
} // namespace

void string_index_of(const fn_call& fn)
{
	answerSearch(fn, false);
}

void string_last_index_of(const fn_call& fn)
{
	answerSearch(fn, true);
}

void string_from_char_code(const fn_call& fn)
{
	qs_string text;
	for (int i = 0; i < fn.nargs; ++i)
	{
		const double number = fn.arg(i).to_number();
		const unsigned code = std::isnan(number) || number <= 0 ? 0u
			: (number >= 4294967295.0 ? 4294967295u : static_cast<unsigned>(number));
		// Beyond the last Unicode code point the text gets the replacement character, so it
		// stays UTF-8 that every reader of the player takes.
		text.append_wide_char(code > 0x10FFFF ? 0xFFFDu : code);
	}
	answer(fn, text);
}

} // namespace vecta
