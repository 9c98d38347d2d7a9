/*
 * Formats text in the manner of printf without calling the C library's formatter. Vsnprintf walks
 * the format, copies plain characters and, at each percent sign, lets parseConversion fill an
 * SConversion that putConversion then prints with the next argument. All output goes through
 * SOutput, which cuts what does not fit but goes on counting. The argument list is passed by
 * pointer, so each helper that takes an argument moves it on for the next one.
 */
#include "brix/Vsnprintf.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace brix {
namespace {

// Widths and precisions beyond this are taken as this, so a stray digit run cannot overflow.
const int kMaxField = 65536;
// Keeps the scale in putFixed at 1000000000 or less; further requested digits are not printed.
const int kMaxFractionDigits = 9;

// Stored counts the characters written to Buffer, Count the characters produced, so Count can run
// ahead of Stored.
struct SOutput
{
	char* Buffer;
	unsigned long Size;
	unsigned long Stored;
	unsigned long Count;

	void put(char c)
	{
		// One place is held back for the terminator. With Size 3, "hello" stores "he" while Count
		// reaches 5. A null Buffer or a Size of 0 only counts.
		if (Buffer && Stored + 1 < Size)
			Buffer[Stored++] = c;
		++Count;
	}

	void repeat(char c, long times)
	{
		for (; times > 0; --times)
			put(c);
	}
};

// One parsed conversion. A Precision of -1 means none was given, which differs from 0: a string
// with precision 0 prints nothing.
struct SConversion
{
	bool Left = false;
	bool Plus = false;
	bool Space = false;
	bool Zero = false;
	int Width = 0;
	int Precision = -1;
	char Length = 0;   // 'h', 'l', 'q' (ll), 'L' or none
};

// Moves format past the digits, also past those that no longer count. For "70000" value reaches
// 70000, and the result is cut to 65536.
int readNumber(const char*& format)
{
	int value = 0;
	while (*format >= '0' && *format <= '9')
	{
		// The check comes before the multiplication, so value stays at 655359 or less and fits an
		// int.
		if (value < kMaxField)
			value = value * 10 + (*format - '0');
		++format;
	}
	return value < kMaxField ? value : kMaxField;
}

// Reads flags, width, precision and length in that order and leaves format on the conversion
// character. A star takes its number from the arguments, so the order of reading must match the
// order in which the caller passed them.
void parseConversion(const char*& format, va_list* arguments, SConversion& c)
{
	for (;; ++format)
	{
		if (*format == '-')
			c.Left = true;
		else if (*format == '+')
			c.Plus = true;
		else if (*format == ' ')
			c.Space = true;
		else if (*format == '0')
			c.Zero = true;
		else if (*format != '#')
			break;
	}
	if (*format == '*')
	{
		++format;
		int width = va_arg(*arguments, int);
		if (width < 0)
		{
			c.Left = true;
			// The smallest int has no positive counterpart, so negating it would overflow; it is
			// taken as the largest width instead.
			width = width == INT32_MIN ? kMaxField : -width;
		}
		c.Width = width < kMaxField ? width : kMaxField;
	}
	else
	{
		c.Width = readNumber(format);
	}
	if (*format == '.')
	{
		++format;
		if (*format == '*')
		{
			++format;
			const int precision = va_arg(*arguments, int);
			c.Precision = precision < 0 ? -1 : (precision < kMaxField ? precision : kMaxField);
		}
		else if (*format >= '0' && *format <= '9')
		{
			c.Precision = readNumber(format);
		}
	}
	if (*format == 'h' || *format == 'L')
	{
		c.Length = *format++;
	}
	else if (*format == 'l')
	{
		++format;
		c.Length = 'l';
		if (*format == 'l')
		{
			++format;
			c.Length = 'q';
		}
	}
}

// Integers are 32-bit values, whatever the length modifier says.
uint32_t readInteger(va_list* arguments, char length)
{
	// The argument is fetched with the type the caller passed, or the arguments after it would be
	// misread; only then is it cut to 32 bits. For example, 4294967297 passed with ll prints as 1.
	if (length == 'l')
		return uint32_t(va_arg(*arguments, long));
	if (length == 'q')
		return uint32_t(va_arg(*arguments, long long));
	return uint32_t(va_arg(*arguments, int));
}

// Builds the digits from the last to the first, then prints padding, sign, zeros and digits. For
// "%8.3d" with 7 there is one digit, so zeros is 2, widest is 3 and spaces is 5, which gives five
// spaces and "007".
void putInteger(SOutput& out, const SConversion& c, uint64_t value, char sign, unsigned base, bool upper)
{
	const char* digitChars = upper ? "0123456789ABCDEF" : "0123456789abcdef";
	char digits[24];
	int count = 0;
	// The body runs once even for 0, so zero prints as one digit. The largest 64-bit value has 20
	// decimal digits, which fit the array.
	do
	{
		digits[count++] = digitChars[value % base];
		value /= base;
	} while (value != 0);

	const int hasSign = sign ? 1 : 0;
	long zeros = c.Precision > count ? c.Precision - count : 0;
	const long widest = c.Precision > count ? c.Precision : count;
	long spaces = c.Width > widest + hasSign ? c.Width - widest - hasSign : 0;
	if (c.Zero)
	{
		zeros = zeros > spaces ? zeros : spaces;
		spaces = 0;
	}
	if (!c.Left)
		out.repeat(' ', spaces);
	if (sign)
		out.put(sign);
	out.repeat('0', zeros);
	while (count > 0)
		out.put(digits[--count]);
	if (c.Left)
		out.repeat(' ', spaces);
}

void putSigned(SOutput& out, const SConversion& c, va_list* arguments)
{
	int32_t value = int32_t(readInteger(arguments, c.Length));
	// With h only the low 16 bits count, so 65535 prints as -1.
	if (c.Length == 'h')
		value = int16_t(value);
	char sign = 0;
	uint32_t magnitude = uint32_t(value);
	if (value < 0)
	{
		sign = '-';
		// Negating as unsigned also works for the smallest value: -2147483648 gives 2147483648,
		// which an int32_t cannot hold.
		magnitude = 0u - magnitude;
	}
	else if (c.Plus)
	{
		sign = '+';
	}
	else if (c.Space)
	{
		sign = ' ';
	}
	putInteger(out, c, magnitude, sign, 10, false);
}

// The length is passed in because the text may be a single character or a string without a
// terminator.
void putText(SOutput& out, const SConversion& c, const char* text, unsigned long length)
{
	const long spaces = c.Width > long(length) ? c.Width - long(length) : 0;
	if (!c.Left)
		out.repeat(' ', spaces);
	for (unsigned long i = 0; i < length; ++i)
		out.put(text[i]);
	if (c.Left)
		out.repeat(' ', spaces);
}

void putString(SOutput& out, const SConversion& c, const char* text)
{
	if (!text)
		text = "<NULL>";
	// With a precision the text need not be terminated within it.
	const unsigned long length =
		c.Precision >= 0 ? strnlen(text, static_cast<size_t>(c.Precision)) : std::strlen(text);
	putText(out, c, text, length);
}

int digitCount(uint64_t value)
{
	int count = 1;
	while (value >= 10)
	{
		value /= 10;
		++count;
	}
	return count;
}

// Prints the integer part and the rounded fraction as two separate integers with a point between
// them. For 3.05 with two digits, integer is 3 and fraction is 5, which needs one zero in front to
// give "3.05".
void putFixed(SOutput& out, const SConversion& c, double value)
{
	char sign = 0;
	if (value < 0)
		sign = '-';
	else if (c.Plus)
		sign = '+';
	else if (c.Space)
		sign = ' ';
	const double magnitude = std::fabs(value);
	if (std::isnan(magnitude) || std::isinf(magnitude))
	{
		// The sign sits in front of the word, so the text is shown from its first character with a
		// sign and from its second without one.
		char text[5] = {sign, 0, 0, 0, 0};
		std::strcpy(text + 1, std::isnan(magnitude) ? "nan" : "inf");
		const char* shown = sign ? text : text + 1;
		putText(out, c, shown, std::strlen(shown));
		return;
	}

	const int precision = c.Precision < 0 ? 6 : (c.Precision > kMaxFractionDigits ? kMaxFractionDigits : c.Precision);
	uint64_t scale = 1;
	for (int i = 0; i < precision; ++i)
		scale *= 10;

	// The integer part is kept in 64 bits (at most 20 digits) so large values print as they are.
	const bool saturated = magnitude >= 18446744073709551616.0;
	// Converting a double of 2^64 or more to 64 bits is undefined, so such a value prints as
	// 18446744073709551615 with a zero fraction.
	uint64_t integer = saturated ? UINT64_MAX : uint64_t(magnitude);
	uint64_t fraction = 0;
	if (!saturated)
	{
		const double scaled = (magnitude - double(integer)) * double(scale);
		const double whole = std::floor(scaled);
		fraction = uint64_t(whole);
		if (scaled - whole >= 0.5)
			++fraction;
		// Rounding can carry into the integer part: 2.996 with two digits gives a fraction of 100,
		// which becomes 0 while integer goes from 2 to 3, so "3.00" is printed.
		if (fraction >= scale)
		{
			fraction -= scale;
			++integer;
		}
	}

	const int integerDigits = digitCount(integer);
	const long used = long(precision) + integerDigits + 1 + (sign ? 1 : 0);
	const long padding = c.Width > used ? c.Width - used : 0;
	if (c.Zero && !c.Left)
	{
		if (sign)
			out.put(sign);
		out.repeat('0', padding);
	}
	else
	{
		if (!c.Left)
			out.repeat(' ', padding);
		if (sign)
			out.put(sign);
	}
	SConversion plain;
	putInteger(out, plain, integer, 0, 10, false);
	if (precision > 0)
	{
		out.put('.');
		// The fraction is below scale, so it never has more digits than precision and the missing
		// leading zeros can be counted.
		out.repeat('0', precision - digitCount(fraction));
		putInteger(out, plain, fraction, 0, 10, false);
	}
	if (c.Left)
		out.repeat(' ', padding);
}

void putConversion(SOutput& out, const SConversion& c, char conversion, va_list* arguments)
{
	switch (conversion)
	{
	case 'd':
	case 'i':
		putSigned(out, c, arguments);
		break;
	case 'u':
		putInteger(out, c, readInteger(arguments, c.Length), 0, 10, false);
		break;
	case 'o':
		putInteger(out, c, readInteger(arguments, c.Length), 0, 8, false);
		break;
	case 'x':
		putInteger(out, c, readInteger(arguments, c.Length), 0, 16, false);
		break;
	case 'X':
		putInteger(out, c, readInteger(arguments, c.Length), 0, 16, true);
		break;
	case 'p':
		// Pointers are 64-bit here; all of the value is shown.
		putInteger(out, c, uint64_t(uintptr_t(va_arg(*arguments, void*))), 0, 16, false);
		break;
	case 'c':
	{
		const char character = char(va_arg(*arguments, int));
		putText(out, c, &character, 1);
		break;
	}
	case 's':
		putString(out, c, va_arg(*arguments, const char*));
		break;
	case 'n':
		if (c.Length == 'h')
		{
			if (short* target = va_arg(*arguments, short*))
				*target = short(out.Count);
		}
		else if (int* target = va_arg(*arguments, int*))
		{
			*target = int(out.Count);
		}
		break;
	case '%':
		out.put('%');
		break;
	case 'f':
	// The e and g forms print in the same fixed notation as f.
	case 'e':
	case 'g':
	case 'E':
	case 'G':
		if (c.Length == 'L')
			putFixed(out, c, double(va_arg(*arguments, long double)));
		else
			putFixed(out, c, va_arg(*arguments, double));
		break;
	// An unknown conversion prints nothing and takes no argument.
	default:
		break;
	}
}

} // namespace

// Returns the length the whole text would need, without the terminator, so a result of size or
// more means the text was cut. A null format gives an empty text.
int Vsnprintf(char* buffer, unsigned long size, const char* format, va_list arguments)
{
	SOutput out{buffer, size, 0, 0};
	va_list list;
	// The work is done on a copy, which has the type the helpers' pointer needs even where va_list
	// is an array type.
	va_copy(list, arguments);
	while (format && *format)
	{
		if (*format != '%')
		{
			out.put(*format++);
			continue;
		}
		++format;
		SConversion conversion;
		parseConversion(format, &list, conversion);
		// A format that ends inside a conversion ends the output there.
		if (!*format)
			break;
		putConversion(out, conversion, *format++, &list);
	}
	va_end(list);
	if (buffer && size > 0)
		buffer[out.Stored] = '\0';
	return int(out.Count);
}

int Vsprintf_s(char* buffer, unsigned long size, const char* format, va_list arguments)
{
	return Vsnprintf(buffer, size, format, arguments);
}

// Returns the number of characters kept, not the number needed. With size 8 and maximum 3, "hello"
// is written in full, then cut to "hel", and the result is 3.
int Vsnprintf_s(char* buffer, unsigned long size, unsigned long maximum, const char* format,
                va_list arguments)
{
	if (size == 0)
		return 0;
	// The terminator at index maximum must still lie inside the buffer.
	if (maximum >= size)
		maximum = size - 1;
	const unsigned long length = static_cast<unsigned long>(Vsnprintf(buffer, size, format, arguments));
	const unsigned long kept = length < maximum ? length : maximum;
	if (buffer)
		buffer[kept] = '\0';
	return int(kept);
}

int Snprintf(char* buffer, unsigned long size, const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	const int length = Vsnprintf(buffer, size, format, arguments);
	va_end(arguments);
	return length;
}

} // namespace brix
