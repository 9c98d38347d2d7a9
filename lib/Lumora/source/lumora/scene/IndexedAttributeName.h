#ifndef LUMORA_SCENE_INDEXEDATTRIBUTENAME_H
#define LUMORA_SCENE_INDEXEDATTRIBUTENAME_H

#include <cstdint>
#include <string>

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

} // namespace scene
} // namespace lumora

#endif
