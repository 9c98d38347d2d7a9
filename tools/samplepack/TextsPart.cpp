// The text tables: every group of the string manager in English and French, the six groups with
// texts from text/GROUP.LANGUAGE.txt, the others empty so no group reads as missing.
#include <cstdio>
#include <string>

#include "CPackCollector.h"
#include "PackParts.h"
#include "PackTexts.h"
#include "fixtures/TextTableWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace textspart
{
constexpr const char* kTextsPartName = "texts";

struct SSource
{
	const char* Group;
	const char* Language;
	const std::uint8_t* Text;
	// A pointer to the size, read only when the row's text is added to a table.
	const std::uint32_t* Size;
};

// This list decides which files exist: 13 groups in two languages make 26. A source whose group is
// not named here would be left out without a message.
const char* const kGroups[] = {"about", "menu", "mtf_info", "global", "ch2", "ch1", "init", "ch3", "ch4", "ch5", "chx",
	"tunes", "chr"};
const char* const kLanguages[] = {"english", "french"};
} // namespace textspart

bool addTextsPart(SPackParts& parts)
{
	namespace tx = pack_texts;
	using textspart::SSource;
	// Twelve rows, six groups in both languages. Group and Language must match the spelling in
	// kGroups and kLanguages exactly, since they are compared as text.
	const SSource sources[] = {
		{"about", "english", tx::TextAboutEnglish, &tx::TextAboutEnglishSize},
		{"about", "french", tx::TextAboutFrench, &tx::TextAboutFrenchSize},
		{"menu", "english", tx::TextMenuEnglish, &tx::TextMenuEnglishSize},
		{"menu", "french", tx::TextMenuFrench, &tx::TextMenuFrenchSize},
		{"global", "english", tx::TextGlobalEnglish, &tx::TextGlobalEnglishSize},
		{"global", "french", tx::TextGlobalFrench, &tx::TextGlobalFrenchSize},
		{"init", "english", tx::TextInitEnglish, &tx::TextInitEnglishSize},
		{"init", "french", tx::TextInitFrench, &tx::TextInitFrenchSize},
		{"ch1", "english", tx::TextCh1English, &tx::TextCh1EnglishSize},
		{"ch1", "french", tx::TextCh1French, &tx::TextCh1FrenchSize},
		{"tunes", "english", tx::TextTunesEnglish, &tx::TextTunesEnglishSize},
		{"tunes", "french", tx::TextTunesFrench, &tx::TextTunesFrenchSize},
	};
	bool ok = true;
	for (const char* group : textspart::kGroups)
	{
		for (const char* language : textspart::kLanguages)
		{
			// A fresh table for each group and language pair; when no source matches it stays
			// without lines and is still written below.
			TextTableWriter table;
			for (const SSource& source : sources)
			{
				// Wrapping in std::string compares the characters; comparing the bare pointers
				// would test addresses instead.
				if (std::string(source.Group) != group || std::string(source.Language) != language)
					continue;
				std::string error;
				// The size is passed explicitly, so the text needs no terminating zero.
				if (!table.addLines(std::string(reinterpret_cast<const char*>(source.Text), *source.Size), &error))
				{
					// A rejected text is reported and turns the result false, but the loop goes
					// on, so one run reports the errors of all the tables.
					std::fprintf(stderr, "samplepack: text/%s.%s.txt: %s\n", group, language, error.c_str());
					ok = false;
				}
			}
			ok = parts.Pack.addPackFile(std::string(group) + "." + language, table.bytes(), textspart::kTextsPartName) && ok;
		}
	}
	return ok;
}
