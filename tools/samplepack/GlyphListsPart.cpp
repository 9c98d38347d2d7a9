// The language area: the menus' glyph lists in English and French and the all-languages font.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "CPackCollector.h"
#include "HostFile.h"
#include "PackParts.h"
#include "SampleTown.h"

// Named after the file: the pack's sources share unity batches.
namespace glyphlistspart
{
namespace st = sample_town;

constexpr const char* kPart = "language";

std::string printableAscii()
{
	std::string text;
	for (char c = ' '; c <= '~'; ++c)
		text += c;
	return text;
}

//! The characters a style shows in a language.
std::string listOf(const st::SGlyphListStyle& row, bool french)
{
	if (std::string(row.Style) == "default")
		return st::kGlyphListPercentChars;
	std::string text = printableAscii();
	if (french)
		text += st::kGlyphListFrenchExtra;
	return text;
}


} // namespace glyphlistspart

bool addGlyphListsPart(SPackParts& parts)
{
	namespace st = sample_town;
	bool ok = true;
	for (const st::SGlyphListStyle& row : st::kGlyphListStyles)
		for (int l = 0; l < 2; ++l)
		{
			const std::string name = std::string(row.Group) + "." + st::kGlyphListLanguages[l] + "." + row.Style + ".glyph";
			const std::string text = glyphlistspart::listOf(row, l == 1);
			if (text.size() >= static_cast<std::size_t>(st::kGlyphListMaxBytes))
			{
				std::fprintf(stderr, "samplepack: %s holds %zu bytes, over the menus' %d-byte buffer\n", name.c_str(),
					text.size(), st::kGlyphListMaxBytes);
				ok = false;
				continue;
			}
			ok = parts.Pack.addPackFile(name, text, glyphlistspart::kPart) && ok;
		}
	const std::string font = hostFileBytes(st::kAllFontSource);
	if (font.empty())
	{
		std::fprintf(stderr, "samplepack: %s is missing or empty: install the Debian package %s (scripts/deps.sh) for %s\n",
			st::kAllFontSource, st::kAllFontPackage, st::kAllFontFile);
		return false;
	}
	return parts.Pack.addPackFile(st::kAllFontFile + 2, font, glyphlistspart::kPart) && ok;
}
