#ifndef KESTRANE_TESTS_LUMORA_CORE_ATTRIBUTES_ATTRIBUTETESTTEXT_H
#define KESTRANE_TESTS_LUMORA_CORE_ATTRIBUTES_ATTRIBUTETESTTEXT_H

#include <string>

#include "lumora/core/lumoraString.h"

// Engine strings as standard narrow text, so tests can compare them with literals.
namespace attributetest
{
inline std::string str(const lumora::core::stringc& s) { return std::string(s.c_str()); }
inline std::string str(const lumora::core::stringw& w) { return std::string(w.begin(), w.end()); }
inline std::string str(const wchar_t* w) { return str(lumora::core::stringw(w)); }
} // namespace attributetest

#endif
