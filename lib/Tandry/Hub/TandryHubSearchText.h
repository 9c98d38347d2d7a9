#ifndef TANDRY_HUB_TANDRYHUBSEARCHTEXT_H
#define TANDRY_HUB_TANDRYHUBSEARCHTEXT_H

#include <string>

namespace tandry
{

//! The text as the lists search it (UTF-8): ASCII letters in lower case and the accented Latin
//! letters (Latin-1 and Latin Extended-A) as their bare lower-case letter; other characters stay.
std::string searchFold(const std::string& text);
//! Whether the text holds the part anywhere, or begins with it, without regard to case and accents.
bool searchContains(const std::string& text, const std::string& part);
bool searchBeginsWith(const std::string& text, const std::string& part);

} // namespace tandry

#endif
