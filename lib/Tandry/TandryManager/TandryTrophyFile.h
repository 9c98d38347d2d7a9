#ifndef TANDRY_TANDRYTROPHYFILE_H
#define TANDRY_TANDRYTROPHYFILE_H

//! "trophy.sav", the trophies earned on this device: 1024 bytes, "_Trophy_Header_" (no zero),
//! the bound user number (int32 little-endian; -1 before any user was bound) and one byte per
//! trophy index 0 to 1004 (1 earned). Each read-modify-write runs under one lock, since the main
//! thread marks trophies while the worker binds the file.
class TandryTrophyFile
{
public:
	static constexpr int kFileSize = 1024;
	static constexpr int kTrophyCount = 1005;
	static constexpr int kHeaderSize = 15;
	static constexpr int kUserOffset = 15;
	static constexpr int kFlagsOffset = 19;

	//! Marks trophy index earned (a bad header first clears every flag); 1, or 0 for an index
	//! outside 0 to 1004 (file untouched) or when the file cannot be written.
	static int Notify(int index);

	//! Rewrites the file bound to userNumber, keeping the flags; 1 or 0.
	static int Bind(int userNumber);

	//! A new copy (new[]) of the 1005 flags when the header matches and the file is bound to
	//! userNumber, else null.
	static unsigned char* Load(int userNumber);
};

#endif
