#ifndef TANDRY_CLIENT_KYAPIFILES_H
#define TANDRY_CLIENT_KYAPIFILES_H

#include <cstdio>

namespace tandry
{
//! Number of files the client keeps open at once.
constexpr int kFileSlotCount = 8;

//! The open files; a handle is the slot number plus 1 (1 to 8), 0 means no file. Slots are taken
//! and given back under one lock, since the main thread and the worker both open files.
extern FILE* l_file_list[kFileSlotCount];
} // namespace tandry

//! Opens the file ("r", "rb", "rb+", "wb", "wb+" and the other standard modes) into the first
//! free slot; its handle, or 0 when all 8 slots are taken or the file cannot be opened.
int KY_API_FILE_OPEN(const char* path, const char* mode);

//! Reads or writes count items of size bytes; the items done. A handle that is not open does
//! nothing and answers 0 (with a log line).
int KY_API_FILE_READ(void* buffer, int size, int count, int handle);
int KY_API_FILE_WRITE(const void* data, int size, int count, int handle);

//! The file's length in bytes, with the position left at the start; -1 for a handle that is
//! not open or a file of 2 GB or more.
int KY_API_FILE_GET_LENGTH(int handle);

//! Closes the file and frees its slot; a handle that is not open is ignored (with a log line).
void KY_API_FILE_CLOSE(int handle);

#endif
