#ifndef LUMORA_SCENE_INDEXEDATTRIBUTENAME_H
#define LUMORA_SCENE_INDEXEDATTRIBUTENAME_H

#include <algorithm>
#include <cstdint>
#include <string>

#include "lumora/io/IAttributes.h"
#include "lumora/scene/AttributeEditorFlag.h"

namespace lumora
{
namespace scene
{

//! Entries of a list written as attributes: the name of entry k (from 1) is the word followed by
//! one character of code k, so a list holds at most this many entries.
constexpr std::uint32_t kMaxIndexedAttributes = 255;

//! "Point" and 3 give "Point\x03".
inline std::string indexedAttributeName(const char* word, std::uint32_t k)
{
	std::string name(word);
	name.push_back(static_cast<char>(k));
	return name;
}

//! Calls write(name, k) for k = 1 to the number of entries, one more for the editor, at most 255
//! (past that the one-character index would repeat).
template <class TWrite>
void writeIndexedAttributes(const char* word, std::size_t entries, const io::SAttributeReadWriteOptions* options,
							TWrite write)
{
	const std::size_t count = std::min<std::size_t>(entries + (isEditorExchange(options) ? 1 : 0), kMaxIndexedAttributes);
	for (std::size_t k = 1; k <= count; ++k)
		write(indexedAttributeName(word, static_cast<std::uint32_t>(k)).c_str(), k);
}

//! Calls read(name) for each indexed name the bag holds, from the first until one is missing.
template <class TRead>
void readIndexedAttributes(const io::IAttributes& in, const char* word, TRead read)
{
	for (std::uint32_t k = 1; k <= kMaxIndexedAttributes; ++k)
	{
		const std::string name = indexedAttributeName(word, k);
		if (!in.existsAttribute(name.c_str()))
			break;
		read(name.c_str());
	}
}

} // namespace scene
} // namespace lumora

#endif
