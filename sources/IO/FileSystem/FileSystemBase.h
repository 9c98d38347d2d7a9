#ifndef IO_FILESYSTEM_FILESYSTEMBASE_H
#define IO_FILESYSTEM_FILESYSTEMBASE_H

#include <cstdint>

namespace lumora
{
namespace io
{
class CBrixReadFile;
}
}

//! The game's file-system object: the generated record loaders open their files through it and
//! read them through the File it answers. One instance, made at start-up; its constructor makes
//! it the global instance and its destructor forgets it.
class FileSystemBase
{
public:
	//! A read-only file over an engine read file; sizes and positions are 64-bit here.
	class File
	{
	public:
		//! Takes over the one reference of engineFile (may be null).
		explicit File(lumora::io::CBrixReadFile* engineFile);
		//! Drops the engine file.
		virtual ~File();

		File(const File&) = delete;
		File& operator=(const File&) = delete;

		virtual std::int64_t GetSize();
		virtual bool CanRead() { return true; }
		virtual bool CanWrite() { return false; }
		//! Reads the count's low 32 bits at the position; 0 when the file did not open.
		virtual std::int64_t Read(void* buffer, std::int64_t count);
		virtual std::int64_t Write(const void* buffer, std::int64_t count) { return 0; }
		//! Moves to an absolute position.
		virtual void Seek(std::int64_t position);
		virtual std::int64_t Tell();

		//! Whether the engine file opened.
		bool IsOpen() const;

	private:
		lumora::io::CBrixReadFile* mEngineFile;
	};

	FileSystemBase();
	virtual ~FileSystemBase();

	FileSystemBase(const FileSystemBase&) = delete;
	FileSystemBase& operator=(const FileSystemBase&) = delete;

	//! Path queries; not used by the game, each answers the empty text.
	virtual const char* GetDataPath() const { return ""; }
	virtual const char* GetHomePath() const { return ""; }
	virtual const char* GetTempPath() const { return ""; }

	//! Deletes the file (when not null), nulls the reference, answers 0.
	virtual int Close(File*& file);
	//! A new File over an engine read file on name, never null; a missing file reads no bytes.
	virtual File* Open(const char* name);

	//! Not used by the game; answers true.
	virtual bool IsReady() const { return true; }

	//! The instance, or null.
	static FileSystemBase* GetInstance() { return sInstance; }

private:
	static FileSystemBase* sInstance;
};

//! One Read of count bytes; true when exactly that many came.
bool readExact(FileSystemBase::File& file, void* buffer, std::int64_t count);

#endif
