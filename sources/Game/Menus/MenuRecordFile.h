#ifndef GAME_MENUS_MENURECORDFILE_H
#define GAME_MENUS_MENURECORDFILE_H

#include <memory>

#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/os/ELOG_LEVEL.h"

//! One of the menus' record files, open for reading while the object lives. It is opened through
//! the file system, or one of its own when there is none (making one replaces the instance). A file
//! that cannot be opened is reported as missing data, or logged at `level` as "<owner>: <file>
//! cannot be opened; <consequence>" when the notice does not take it.
class CMenuRecordFile
{
public:
	CMenuRecordFile(const char* fileName, const char* owner, const char* consequence, lumora::ELOG_LEVEL level);
	~CMenuRecordFile();
	CMenuRecordFile(const CMenuRecordFile&) = delete;
	CMenuRecordFile& operator=(const CMenuRecordFile&) = delete;

	//! The open file, or null.
	FileSystemBase::File* get() const { return file; }

private:
	std::unique_ptr<FileSystemBase> localFs;
	FileSystemBase* fs = nullptr;
	FileSystemBase::File* file = nullptr;
};

#endif
