#ifndef TANDRY_TANDRYSAVEFILE_H
#define TANDRY_TANDRYSAVEFILE_H

//! The save files the service stores for the user, kept under their lower-cased name directly
//! inside the documents folder. The name comes from a service page, so a name that is empty,
//! holds a '/' or is "." or ".." is refused as a file that cannot be opened.
class TandrySaveFile
{
public:
	//! Longest name, in characters.
	static constexpr int kMaxNameLength = 1023;

	//! Whether the name names a file directly inside the documents folder.
	static bool IsValidName(const char* name);

	//! Copies source to target with 'A' to 'Z' lower-cased, terminator included.
	static void ToLower(const char* source, char* target);

	//! Writes length bytes to the file; 1, or 0 for no data, a refused name or a write failure.
	static int Save(const char* name, const char* data, int length);

	//! The whole file in a new array (new[], no terminator) and its length; 1, or 0 for a refused
	//! name or a file that cannot be read.
	static int Load(const char* name, char*& data, int& length);
};

#endif
