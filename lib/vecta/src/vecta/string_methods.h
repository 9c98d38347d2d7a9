#ifndef VECTA_STRING_METHODS_H
#define VECTA_STRING_METHODS_H

//! The native methods of string values (the String method table). Character positions count
//! whole UTF-8 characters, except length and the starts of indexOf and lastIndexOf, which count
//! bytes. A this value that is no string counts as the empty string.

namespace vecta
{

struct fn_call;

void string_to_string(const fn_call& fn);
//! One character per argument (its number as an unsigned 32-bit code point, U+FFFD beyond
//! U+10FFFF); this is not used.
void string_from_char_code(const fn_call& fn);
void string_char_code_at(const fn_call& fn);
void string_concat(const fn_call& fn);
void string_index_of(const fn_call& fn);
void string_last_index_of(const fn_call& fn);
void string_slice(const fn_call& fn);
void string_split(const fn_call& fn);
void string_substring(const fn_call& fn);
void string_substr(const fn_call& fn);
void string_to_lowercase(const fn_call& fn);
void string_to_uppercase(const fn_call& fn);
void string_char_at(const fn_call& fn);
//! The getter of the read-only "length": bytes of the text.
void string_length(const fn_call& fn);

} // namespace vecta

#endif
