/*
 * Loads text groups from files on first use, serves their texts by id, and formats numbers and
 * links in the same markup. getString splits the id and calls loadGroup when the table is not
 * there yet; loadGroup passes each text through expandText and, for French, stripFrenchAccents.
 * The pointers getString returns for found texts point into these cached tables. setLanguage
 * accepts only a language whose group 0 is loaded, so loadLanguage normally comes first.
 */
#include "Data/Text/StringManager.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "Data/Text/Utf8Text.h"
#include "IO/DataStream/FileStream.h"
#include "lumora/os/Printer.h"

// Named after the file: the sources share unity batches.
namespace stringmanager
{
const char kEmptyText[] = "";
const char kColourOpen[] = "<font color=\"#FFFF33\">";
const char kColourClose[] = "</font>";
const char kNbsp[] = "&nbsp;";
const char kLinkOpen[] = "<font color=\"#2040FF\">";

// Bytes of the UTF-8 character that starts with lead (1 for a stray continuation byte).
int characterBytes(unsigned char lead)
{
	if (lead >= 0xF0 && lead < 0xF8)
		return 4;
	// Bytes from 0xF8 up, which start no valid character, also arrive here and count as one byte.
	if (lead >= 0xE0)
		return lead < 0xF0 ? 3 : 1;
	if (lead >= 0xC0)
		return 2;
	return 1;
}

std::uint16_t readU16(const unsigned char* at)
{
	// Low byte first: 0x34 0x12 reads as 0x1234. Reading single bytes also works at odd addresses,
	// which occur because texts vary in length.
	return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
} // namespace stringmanager

using namespace stringmanager;

const char* const StringManager::GroupNames[kGroupCount] = {"about", "menu", "mtf_info", "global", "ch2", "ch1", "init",
	"ch3", "ch4", "ch5", "chx", "tunes", "chr"};

StringManager::StringManager(int language) : currentLanguage(language) {}

StringManager::~StringManager() = default;

int StringManager::languageIndexFromCode(const char* code)
{
	if (code == nullptr)
		return ELANG_ENGLISH;
	for (int i = 0; i < ELANG_COUNT; ++i)
	{
		// Only the first two letters count, in either case, so "fr-CA" and "FR" both give French.
		if (strncasecmp(code, LanguageCodes[i], 2) == 0)
			return i;
	}
	return ELANG_ENGLISH;
}

int StringManager::loadLanguage(int language)
{
	if (language >= 0 && language < ELANG_COUNT && tables[language][0] == nullptr)
		loadGroup(language, 0);
	// The result is 0 whether or not the group could be read; setLanguage shows whether it is
	// there.
	return 0;
}

bool StringManager::setLanguage(int language)
{
	if (language < 0 || language >= ELANG_COUNT || tables[language][0] == nullptr)
		return false;
	currentLanguage = language;
	return true;
}

const char* StringManager::getString(int id)
{
	const int language = currentLanguage;
	// Bits 12 to 15 are the group and the low 12 bits the index: 0x3005 is text 5 of group 3,
	// "global". Four bits can hold values up to 15, hence the check against kGroupCount.
	const int group = (id >> 12) & 15;
	const int index = id & 0xFFF;
	if (language < 0 || language >= ELANG_COUNT || group >= kGroupCount)
		return kEmptyText;
	// A failed load leaves the table null, so the next request tries the file again; missingLogged
	// keeps that from logging each time.
	if (tables[language][group] == nullptr && !loadGroup(language, group))
		return kEmptyText;
	const std::vector<std::string>& texts = tables[language][group]->texts;
	return index < static_cast<int>(texts.size()) ? texts[index].c_str() : kEmptyText;
}

std::string StringManager::expandText(const char* raw, int length)
{
	if (length > kMaxTextBytes)
		length = static_cast<int>(utf8text::boundaryBefore(raw, static_cast<std::size_t>(length), kMaxTextBytes));
	std::string out;
	out.reserve(static_cast<size_t>(length) + 16);
	// The limit applies to the expanded text. Each branch asks before it appends and stops the
	// loop otherwise, so a tag or entity is never left half written.
	auto fits = [&out](size_t more) { return out.size() + more <= static_cast<size_t>(kMaxTextBytes); };
	for (int i = 0; i < length;)
	{
		const char c = raw[i];
		if (c == '?' || c == '!' || c == ';')
		{
			// A space before this punctuation becomes non-breaking, so "Oui !" turns into
			// "Oui&nbsp;!". One byte goes and seven come, a growth of 6, which is the length of
			// the entity.
			const bool afterSpace = !out.empty() && out.back() == ' ';
			if (!fits(afterSpace ? sizeof(kNbsp) - 1 : 1)) // the space gives way to "&nbsp;", then the character
				break;
			if (afterSpace)
			{
				out.pop_back();
				out += kNbsp;
			}
			out += c;
			++i;
		}
		else if (c == '\\')
		{
			const char next = i + 1 < length ? raw[i + 1] : '\0';
			// Backslash 0 opens the colour, backslash 1 closes it, and a doubled backslash yields
			// one. Any other pair vanishes, as does a lone backslash at the end.
			const char* insert = next == '0' ? kColourOpen : next == '1' ? kColourClose : next == '\\' ? "\\" : "";
			const size_t insertLength = std::strlen(insert);
			if (!fits(insertLength))
				break;
			out += insert;
			i += i + 1 < length ? 2 : 1;
		}
		else if (c == '|')
		{
			if (!fits(1))
				break;
			out += '\x11';
			++i;
		}
		else
		{
			int bytes = characterBytes(static_cast<unsigned char>(c));
			// A character whose lead byte promises more than is left is cut to the remaining
			// bytes, so append does not read past the input.
			if (bytes > length - i)
				bytes = length - i;
			if (!fits(static_cast<size_t>(bytes)))
				break;
			out.append(raw + i, static_cast<size_t>(bytes));
			i += bytes;
		}
	}
	return out;
}

bool StringManager::loadGroup(int language, int group)
{
	char path[64];
	// Neither index is checked here; loadLanguage and getString check theirs before calling.
	std::snprintf(path, sizeof(path), "./%s.%s", GroupNames[group], LanguageNames[language]);
	int size = 0;
	void* block = FileStream::LoadWholeFile(path, &size);
	if (block == nullptr || size < 2)
	{
		FileStream::FreeFileBuffer(block);
		if (!missingLogged[language][group])
			lumora::os::Printer::logf(lumora::ELL_WARNING, "texts: %s cannot be read; its texts are empty", path);
		missingLogged[language][group] = true;
		return false;
	}
	const unsigned char* bytes = static_cast<const unsigned char*>(block);
	const int count = readU16(bytes);
	auto table = std::make_unique<STextTable>();
	table->texts.reserve(static_cast<size_t>(count));
	int at = 2;
	for (int i = 0; i < count; ++i)
	{
		// The first test must come first: it ensures the two length bytes lie inside the block
		// before readU16 reads them. With size 10 and at 4, a text may have at most 4 bytes.
		if (size - at < 2 || size - at - 2 < readU16(bytes + at))
		{
			// What was read whole stays; the rest of the group reads as empty.
			lumora::os::Printer::logf(lumora::ELL_ERROR, "texts: %s: text %d of %d is cut short; the rest are empty", path, i, count);
			break;
		}
		const int length = readU16(bytes + at);
		table->texts.push_back(expandText(reinterpret_cast<const char*>(bytes + at + 2), length));
		at += 2 + length;
	}
	FileStream::FreeFileBuffer(block);
	if (language == ELANG_FRENCH)
	{
		for (std::string& text : table->texts)
		{
			// The accents are stripped in place, which shortens the characters but not the
			// string's own size, so resize follows.
			stripFrenchAccents(text.data());
			text.resize(std::strlen(text.c_str()));
		}
	}
	// A table that was cut short is cached as well, so its file is not read again.
	tables[language][group] = std::move(table);
	return true;
}

bool StringManager::isAsianLanguage(int language)
{
	return language == ELANG_JAPANESE || language == ELANG_KOREAN || language == ELANG_CHINESE;
}

const char* StringManager::getFontFileName() const
{
	switch (currentLanguage)
	{
	case ELANG_JAPANESE:
		return "font_japanese.ttf";
	case ELANG_KOREAN:
		return "font_korean.ttf";
	case ELANG_CHINESE:
		return "font_chinese.ttf";
	default:
		return "font_latin.ttf";
	}
}

void StringManager::stripFrenchAccents(char* text)
{
	if (text == nullptr)
		return;
	// Output never overtakes input, since a replaced pair of bytes becomes one letter; that makes
	// working in place possible.
	char* out = text;
	for (const char* in = text; *in != '\0';)
	{
		// Only the listed capitals are replaced: 0xC3 0x89 becomes E, while a lower-case 0xC3 0xA9
		// is copied unchanged. The check of the second byte keeps the step of two from jumping
		// over the terminator.
		if (static_cast<unsigned char>(in[0]) == 0xC3 && in[1] != '\0')
		{
			char plain = 0;
			switch (static_cast<unsigned char>(in[1]))
			{
			case 0x80:
			case 0x82:
				plain = 'A';
				break;
			case 0x88:
			case 0x89:
			case 0x8A:
			case 0x8B:
				plain = 'E';
				break;
			case 0x8E:
			case 0x8F:
				plain = 'I';
				break;
			case 0x94:
				plain = 'O';
				break;
			case 0x99:
			case 0x9B:
				plain = 'U';
				break;
			case 0x87:
				plain = 'C';
				break;
			default:
				break;
			}
			if (plain != 0)
			{
				*out++ = plain;
				in += 2;
				continue;
			}
		}
		*out++ = *in++;
	}
	*out = '\0';
}

const char* StringManager::formatNumber(int value, bool markup, bool currency) const
{
	// One buffer shared by all calls: the next call overwrites the result, so copy it if it has to
	// last.
	static char result[64];
	const int language = currentLanguage >= 0 && currentLanguage < ELANG_COUNT ? currentLanguage : ELANG_ENGLISH;
	const bool negative = value < 0;
	// Widened to 64 bits before negating, because -2147483648 has no positive counterpart in an
	// int.
	std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value)) : static_cast<std::uint64_t>(value);

	const char* separator = ",";
	if (language == ELANG_GERMAN)
		separator = ".";
	else if (language == ELANG_ITALIAN)
		separator = markup ? kNbsp : " ";
	else if (language == ELANG_FRENCH || language == ELANG_SPANISH)
		separator = magnitude <= 9999 ? "" : markup ? kNbsp : " ";

	// Digits from the least significant one, reversed at the end.
	char digits[48];
	// An int has at most 10 digits and three separators of up to 6 bytes, so 28 of the 48 bytes
	// are used.
	int length = 0;
	const size_t separatorLength = std::strlen(separator);
	int inGroup = 0;
	do
	{
		// The separator waits for a fourth digit, so 999 gets none and 1234 becomes "1,234" in
		// English.
		if (inGroup == 3)
		{
			// Pushed last byte first, because the whole buffer is read backwards below; otherwise
			// "&nbsp;" would come out reversed.
			for (size_t s = separatorLength; s > 0; --s)
				digits[length++] = separator[s - 1];
			inGroup = 0;
		}
		digits[length++] = static_cast<char>('0' + magnitude % 10);
		magnitude /= 10;
		++inGroup;
	} while (magnitude != 0);

	std::string text;
	if (currency && (language == ELANG_ENGLISH || language == ELANG_SPANISH))
		text += '$';
	if (negative)
		text += '-';
	for (int i = length; i > 0; --i)
		text += digits[i - 1];
	if (currency)
	{
		if (language == ELANG_FRENCH || language == ELANG_GERMAN || language == ELANG_JAPANESE)
			text += markup ? "&nbsp;$" : " $";
		else if (language == ELANG_ITALIAN)
			text += " $";
	}
	std::snprintf(result, sizeof(result), "%s", text.c_str());
	return result;
}

int StringManager::wrapInLinkColor(const char* text, char* destination, int capacity)
{
	if (destination == nullptr || capacity <= 0)
		return 0;
	const int closeLength = static_cast<int>(sizeof(kColourClose) - 1);
	// snprintf returns the length the full text would have had, so a value beyond the capacity
	// reveals that it was cut.
	const int written = std::snprintf(destination, static_cast<size_t>(capacity), "%s%s", kLinkOpen, text != nullptr ? text : "");
	int before = written < 0 ? 0 : written;
	if (before > capacity - 1 - closeLength)
	{
		// Too long: the text is cut so the closing tag still fits.
		before = capacity - 1 - closeLength;
		if (before < 0)
		{
			destination[0] = '\0';
			return 0;
		}
		before = static_cast<int>(
			utf8text::boundaryBefore(destination, static_cast<std::size_t>(before) + 1, static_cast<std::size_t>(before)));
	}
	// The extra byte copies the terminator. The value returned is where the closing tag starts,
	// not the total length: with capacity 40 it is at most 32.
	std::memcpy(destination + before, kColourClose, static_cast<size_t>(closeLength) + 1);
	return before;
}

bool StringManager::hasUrl(const char* text)
{
	return text != nullptr && std::strstr(text, "http://") != nullptr;
}
