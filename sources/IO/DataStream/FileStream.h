#ifndef IO_DATASTREAM_FILESTREAM_H
#define IO_DATASTREAM_FILESTREAM_H

#include <cstdint>

#include <brix/FileStream.h>

#include "IO/DataStream/DataStream.h"

namespace lumora
{
namespace io
{
class CBrixReadFile;
}
}

//! One game file. Save and preference files (paths containing ".sav" or ".preferences") go to a
//! framework file stream under the folder the mode names; every other path is read through an
//! engine read file from the data folder, whatever the mode.
//!
//! Mode bits: 0x1 read, 0x2 write, 0x8 append position, 0x10 truncate, 0x20 create and write,
//! 0x80 the home folder instead of the data folder. The game uses 129 (read a save), 160 and 178
//! (write one) and 1 (read data).
//!
//! A save written with 0x20 goes to a temporary file beside it, which replaces the save in one
//! rename on Close only when every write succeeded: a shorter save leaves no stale tail, and a
//! crash or a full disk leaves the previous save whole.
class FileStream : public DataStream
{
public:
	static constexpr int kModeRead = 0x1;
	static constexpr int kModeWrite = 0x2;
	static constexpr int kModeAppend = 0x8;
	static constexpr int kModeTruncate = 0x10;
	static constexpr int kModeCreate = 0x20;
	static constexpr int kModeHome = 0x80;

	//! Suffix of the temporary file a save is written to before it replaces the save.
	static const char* const kTempSuffix;

	FileStream();
	FileStream(const char* path, int mode);
	~FileStream() override;

	//! True when open.
	bool Open(const char* path, int mode);
	//! Engine file: its read; framework stream: its Read.
	int Read(void* dst, int n) override;
	//! Engine file: 0 (read-only); framework stream: its Write. A short write marks the stream failed.
	int Write(const void* src, int n) override;
	//! Origin 1 current, 2 end, anything else start, for both kinds of file; 1 on success, else 0.
	int Seek(int offset, int origin) override;
	int Tell() override;
	int GetSize();
	std::int64_t BytesLeft() override;
	bool IsOpen();
	//! Drops the engine file or closes the framework stream; a save written with 0x20 then replaces
	//! the old one. Answers 0, or -1 (with a log line) when a write failed or the save could not
	//! be replaced (the old save is kept).
	int Close() override;

	//! True once a write came up short.
	bool HasWriteFailed() const { return mWriteFailed; }

	//! The whole file (mode 1) in one block from the tracked allocator, or null (size 0) when
	//! the file is missing or empty. size may be null.
	static void* LoadWholeFile(const char* path, int* size);
	//! Frees a block from LoadWholeFile; null is allowed.
	static void FreeFileBuffer(void* block);

private:
	static bool IsSaveFile(const char* path);
	static brix::ios::openflag FrameworkFlags(int mode);

	brix::FileStream mFile;
	lumora::io::CBrixReadFile* mEngineFile;
	brix::ios::openflag mReplaceRoot;   // root of the save being replaced
	char mReplacePath[brix::Fs::kPathSize]; // the save's path; empty when not replacing
	bool mWriteFailed;
};

#endif
