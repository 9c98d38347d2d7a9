#ifndef VECTA_UTF8_H
#define VECTA_UTF8_H

//! The UTF-8 codec of single characters used by all of the player's text handling. Invalid
//! sequences decode as the replacement character 0xFFFD, never as a failure.

namespace vecta
{

//! The code point at *cursor, which moves past it. At the terminator (or a terminator inside a
//! sequence) answers 0 with the cursor left on that zero byte; a byte that breaks a sequence is
//! left under the cursor to start the next character.
unsigned decode_next_unicode_character(const char** cursor);

//! The same, never reading at or past end: a sequence cut by end answers 0xFFFD with the cursor
//! at end, and a cursor already at end answers 0.
unsigned decode_next_unicode_character(const char** cursor, const char* end);

//! Writes the encoding of codePoint at buffer[*index] (room for 6 bytes) and advances *index;
//! a code point of 0x80000000 or more writes nothing.
void encode_unicode_character(char* buffer, int* index, unsigned codePoint);

//! Bytes that encode_unicode_character writes for the code point (0 when it writes nothing).
int encoded_unicode_length(unsigned codePoint);

} // namespace vecta

#endif
