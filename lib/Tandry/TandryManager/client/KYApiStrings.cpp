#include "TandryManager/client/KYApiStrings.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
//! The start of field n and its length; false when the text has fewer fields.
bool findParsedField(const char* text, int n, char separator, int& start, int& length)
{
	if (text == nullptr || n < 0)
		return false;
	int index = 0;
	int field = 0;
	while (field < n)
	{
		if (text[index] == '\0')
			return false;
		if (text[index] == separator)
			++field;
		++index;
	}
	start = index;
	length = 0;
	while (text[index + length] != '\0' && text[index + length] != separator)
		++length;
	return true;
}
} // namespace

int KY_API_STRLEN(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }
char* KY_API_STRCPY(char* target, const char* source) { return std::strcpy(target, source); }
char* KY_API_STRNCPY(char* target, const char* source, int count) { return std::strncpy(target, source, count); }
char* KY_API_STRCAT(char* target, const char* source) { return std::strcat(target, source); }
int KY_API_STRCMP(const char* a, const char* b) { return std::strcmp(a, b); }
int KY_API_STRNCMP(const char* a, const char* b, int count) { return std::strncmp(a, b, count); }
void* KY_API_MEMCPY(void* target, const void* source, int count) { return std::memcpy(target, source, count); }
void* KY_API_MEMSET(void* target, int value, int count) { return std::memset(target, value, count); }

char* KY_API_STRCHR(const char* text, char c, int direction)
{
	if (text == nullptr)
		return nullptr;
	return const_cast<char*>(direction == 1 ? std::strchr(text, c) : std::strrchr(text, c));
}

int KY_API_ATOI(const char* text) { return text ? std::atoi(text) : 0; }
double KY_API_ATOF(const char* text) { return text ? std::atof(text) : 0.0; }

char* KY_API_ITOA(int value, char* text, int radix)
{
	static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
	if (radix < 2 || radix > 36)
	{
		text[0] = '\0';
		return text;
	}
	// Digits come out lowest first; the magnitude is unsigned so the most negative int works.
	unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
	char reversed[33];
	int count = 0;
	do
	{
		reversed[count++] = kDigits[magnitude % static_cast<unsigned>(radix)];
		magnitude /= static_cast<unsigned>(radix);
	} while (magnitude != 0);
	int length = 0;
	if (value < 0)
		text[length++] = '-';
	while (count > 0)
		text[length++] = reversed[--count];
	text[length] = '\0';
	return text;
}

char* KY_API_STRNEW(const char* text)
{
	if (text == nullptr)
		return nullptr;
	const std::size_t length = std::strlen(text);
	char* copy = new char[length + 1];
	std::memcpy(copy, text, length + 1);
	return copy;
}

void KY_API_STRTRIM(char* text)
{
	if (text == nullptr)
		return;
	std::size_t spaces = 0;
	while (text[spaces] == ' ')
		++spaces;
	if (spaces != 0)
		std::memmove(text, text + spaces, std::strlen(text + spaces) + 1);
}

int KY_API_PARSE_DATA_CUT(const char* text, char* field, int fieldSize, int n, char separator)
{
	if (field == nullptr || fieldSize < 1)
		return -1;
	field[0] = '\0';
	int start = 0;
	int length = 0;
	if (!findParsedField(text, n, separator, start, length) || length == 0)
		return -1;
	const int kept = length < fieldSize - 1 ? length : fieldSize - 1;
	std::memcpy(field, text + start, kept);
	field[kept] = '\0';
	return start;
}

int KY_API_PARSE_DATA(const char* text, char* field, int n, char separator)
{
	// The caller's field holds the whole field, which is never longer than the text.
	return KY_API_PARSE_DATA_CUT(text, field, text ? KY_API_STRLEN(text) + 1 : 1, n, separator);
}

void getValue(const char* text, char* field, int n, char separator)
{
	KY_API_PARSE_DATA(text, field, n, separator);
}

int KY_API_PARSE_DATA_NEW(const char* text, char** field, int n, char separator)
{
	if (field == nullptr)
		return -1;
	int start = 0;
	int length = 0;
	if (!findParsedField(text, n, separator, start, length))
		length = 0;
	*field = new char[length + 1];
	std::memcpy(*field, text ? text + start : "", length);
	(*field)[length] = '\0';
	return length == 0 ? -1 : start;
}
