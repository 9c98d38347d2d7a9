#ifndef TANDRY_TANDRYFILEBYTES_H
#define TANDRY_TANDRYFILEBYTES_H

#include <string>

//! Whole-file reads and writes of the client's files in the documents folder, through the
//! client's file table.
class TandryFileBytes
{
public:
	//! The file's bytes (at most limit of them) in bytes; false when it cannot be opened.
	static bool Read(const char* path, std::string& bytes, int limit);
	//! Replaces the file with length bytes ("wb"); false when it cannot be created or written.
	static bool Write(const char* path, const void* data, int length);
};

#endif
