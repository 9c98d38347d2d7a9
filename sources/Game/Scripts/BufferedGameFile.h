#ifndef GAME_SCRIPTS_BUFFEREDGAMEFILE_H
#define GAME_SCRIPTS_BUFFEREDGAMEFILE_H

#include <cstdint>

#include "IO/FileSystem/FileSystemBase.h"

//! Reads another game file through a window of 4 KB held in the object, so a loader that reads a
//! few bytes at a time (and peeks back) asks the file below once a window. No heap is used: the
//! loading arena stays for what the loader builds.
class BufferedGameFile : public FileSystemBase::File
{
public:
	static constexpr int kWindowBytes = 4096;

	//! The source stays the caller's and must outlive this file.
	explicit BufferedGameFile(FileSystemBase::File& source);

	std::int64_t GetSize() override { return size; }
	std::int64_t Read(void* buffer, std::int64_t count) override;
	void Seek(std::int64_t to) override;
	std::int64_t Tell() override { return position; }

private:
	//! Fills the window from the position; false at the end of the source.
	bool fill();

	FileSystemBase::File& source;
	std::int64_t size = 0;
	std::int64_t position = 0;
	std::int64_t windowStart = 0;
	std::int64_t windowLength = 0;
	unsigned char window[kWindowBytes];
};

#endif
