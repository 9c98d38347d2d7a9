/*
 * Declares the embedded text tables, one byte array and one size for each group and language,
 * through a macro that ends with the list.
 */
#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKTEXTS_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKTEXTS_H

#include <cstdint>

//! The text tables text/GROUP.LANGUAGE.txt, embedded by the build.
namespace pack_texts
{
// TextMenuFrench, for example, declares TextMenuFrench[] and TextMenuFrenchSize. The array has no
// bound here, so sizeof cannot measure it and readers need the size symbol.
#define KESTRANE_PACK_TEXT(symbol)                                                                                   \
	extern const std::uint8_t symbol[];                                                                                \
	extern const std::uint32_t symbol##Size;
// Each entry needs both symbols defined under exactly these names in this namespace, or its users
// fail to link.
KESTRANE_PACK_TEXT(TextAboutEnglish)
KESTRANE_PACK_TEXT(TextAboutFrench)
KESTRANE_PACK_TEXT(TextMenuEnglish)
KESTRANE_PACK_TEXT(TextMenuFrench)
KESTRANE_PACK_TEXT(TextGlobalEnglish)
KESTRANE_PACK_TEXT(TextGlobalFrench)
KESTRANE_PACK_TEXT(TextInitEnglish)
KESTRANE_PACK_TEXT(TextInitFrench)
KESTRANE_PACK_TEXT(TextCh1English)
KESTRANE_PACK_TEXT(TextCh1French)
KESTRANE_PACK_TEXT(TextTunesEnglish)
KESTRANE_PACK_TEXT(TextTunesFrench)
#undef KESTRANE_PACK_TEXT
} // namespace pack_texts

#endif
