#ifndef BRIX_STRINGUTILS_H
#define BRIX_STRINGUTILS_H

namespace brix {

//! Fills with the low byte of value; answers the buffer.
void* Memset(void* buffer, int value, unsigned long size);

unsigned long Strlen(const char* text);
int Strcmp(const char* a, const char* b);
int Strncmp(const char* a, const char* b, unsigned long count);
char* Strcpy(char* destination, const char* source);

//! Compares after turning 'a' to 'z' into upper case; answers -1, 0 or 1.
int Stricmp(const char* a, const char* b);

//! Copies at most size - 1 characters and terminates (nothing when size is 0); answers the
//! destination.
char* Strcpy_s(char* destination, unsigned long size, const char* source);

} // namespace brix

#endif
