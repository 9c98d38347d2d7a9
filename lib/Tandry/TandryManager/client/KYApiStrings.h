#ifndef TANDRY_CLIENT_KYAPISTRINGS_H
#define TANDRY_CLIENT_KYAPISTRINGS_H

//! The online client's string and number functions. Each behaves as the standard function of
//! the same name unless its line says more.

int KY_API_STRLEN(const char* text);
char* KY_API_STRCPY(char* target, const char* source);
char* KY_API_STRNCPY(char* target, const char* source, int count);
char* KY_API_STRCAT(char* target, const char* source);
int KY_API_STRCMP(const char* a, const char* b);
int KY_API_STRNCMP(const char* a, const char* b, int count);
//! Answers the target.
void* KY_API_MEMCPY(void* target, const void* source, int count);
void* KY_API_MEMSET(void* target, int value, int count);

//! Direction 1: the first c in text; any other direction: the last; null when there is none.
char* KY_API_STRCHR(const char* text, char c, int direction);

//! The decimal value; 0 for a null text.
int KY_API_ATOI(const char* text);
//! The decimal value with fraction; 0 for a null text.
double KY_API_ATOF(const char* text);

//! Writes value in radix (2 to 36) with the digits "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", a '-'
//! before the digits of a negative value and "0" for zero; another radix writes the empty text.
//! text holds at least 34 bytes. Answers text.
char* KY_API_ITOA(int value, char* text, int radix);

//! A new zero-terminated copy (new[]; the caller frees it with delete[]); null for null.
char* KY_API_STRNEW(const char* text);

//! Removes leading spaces in place; trailing spaces stay.
void KY_API_STRTRIM(char* text);

//! Copies field n (0-based; fields are the runs between separators, so two separators in a row
//! make an empty field) into field, zero-terminated; field must hold the whole field (as many
//! bytes as text does). Answers the index in text where the field starts, or -1 when the field is
//! empty or missing (field is then the empty text).
int KY_API_PARSE_DATA(const char* text, char* field, int n, char separator);

//! KY_API_PARSE_DATA into a field of fieldSize bytes: a longer field is cut to fieldSize - 1
//! characters.
int KY_API_PARSE_DATA_CUT(const char* text, char* field, int fieldSize, int n, char separator);

//! KY_API_PARSE_DATA without a result.
void getValue(const char* text, char* field, int n, char separator);

//! A new zero-terminated copy of field n in *field (new[]; the empty text when the field is
//! missing); answers the start index as KY_API_PARSE_DATA does.
int KY_API_PARSE_DATA_NEW(const char* text, char** field, int n, char separator);

#endif
