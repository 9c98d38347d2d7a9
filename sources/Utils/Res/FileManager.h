#ifndef UTILS_RES_FILEMANAGER_H
#define UTILS_RES_FILEMANAGER_H

//! The resource table "./Res.array": an entry's index is the identifier by which sounds and other
//! resources are named. The file is big-endian: an int32 count, then per entry a name and a second
//! text (the path), each an int32 length and that many bytes. One instance, made by createInstance.
class FileManager
{
public:
	//! One table entry; either text may be the shared empty text.
	struct Entry
	{
		char* name;
		char* path;
	};

	//! Per-entry record of the users; the first 13 bytes are zeroed at load.
	struct Record
	{
		unsigned char bytes[16];
	};

	//! The table read from the file; a missing, empty or damaged file gives an empty table (a
	//! missing one named by the missing-data line).
	struct NameTable
	{
		int count;
		Entry* entries;
	};

	static const char* const kFileName;

	//! Builds the instance from "./Res.array" and stores it (an existing one is kept).
	static FileManager* createInstance();
	//! The instance, or null.
	static FileManager* getInstance() { return sInstance; }
	//! Frees everything, deletes the instance and forgets it.
	static void destroyInstance();

	//! Loads fileName (the game passes "./Res.array").
	explicit FileManager(const char* fileName = kFileName);
	~FileManager();

	FileManager(const FileManager&) = delete;
	FileManager& operator=(const FileManager&) = delete;

	int getCount() const { return mNames ? mNames->count : 0; }
	//! The entry's name (not a copy), or null for an index outside the table.
	const char* getName(int index) const;
	//! The entry's second text, or null for an index outside the table.
	const char* getPath(int index) const;
	//! The entry's record, or null for an index outside the table.
	Record* getRecord(int index);
	//! The first entry whose name equals name ignoring case (entries without a name skipped), or -1.
	int findIndex(const char* name) const;
	//! Counts the entries whose name begins with prefix (ignoring case) and whose remainder, after
	//! one '/' directly after the prefix, holds no '/'; writes their indexes in table order when
	//! indexes is not null. The empty prefix finds the names with no '/'.
	int listPrefix(const char* prefix, int* indexes) const;
	//! Frees every text, the entries, the table and the records.
	void clear();

private:
	void load(const char* fileName);

	NameTable* mNames;
	Record* mRecords;

	static FileManager* sInstance;
};

#endif
