#include "Hub/TandryHubSearchText.h"

namespace tandry
{

namespace
{
// Bare letters of U+00C0 to U+00FF and of U+0100 to U+017F (the letter without its marks);
// '.' keeps the character as it is.
const char kLatin1[] = "aaaaaa.ceeeeiiii.nooooo..uuuuy..aaaaaa.ceeeeiiii.nooooo..uuuuy.y";
const char kExtendedA[] = "aaaaaaccccccccdd..eeeeeeeeeegggggggghh..iiiiiiiii...jjkk.llllll....nnnnnn...oooooo..rrrrrrsssssssstttt..uuuuuuuuuuuuwwyyyzzzzzz.";

char bareLetter(unsigned code)
{
	if (code >= 0xC0 && code <= 0xFF)
		return kLatin1[code - 0xC0];
	if (code >= 0x100 && code <= 0x17F)
		return kExtendedA[code - 0x100];
	return '.';
}
} // namespace

std::string searchFold(const std::string& text)
{
	std::string out;
	for (std::size_t i = 0; i < text.size();)
	{
		const unsigned char c = static_cast<unsigned char>(text[i]);
		if (c < 0x80)
		{
			out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
			++i;
			continue;
		}
		if ((c & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
		{
			const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
			const char bare = bareLetter(code);
			if (bare != '.')
				out += bare;
			else
				out.append(text, i, 2);
			i += 2;
			continue;
		}
		out += static_cast<char>(c);
		++i;
	}
	return out;
}

bool searchContains(const std::string& text, const std::string& part) { return searchFold(text).find(searchFold(part)) != std::string::npos; }

bool searchBeginsWith(const std::string& text, const std::string& part) { return searchFold(text).rfind(searchFold(part), 0) == 0; }

} // namespace tandry
