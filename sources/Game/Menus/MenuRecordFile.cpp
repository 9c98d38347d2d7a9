/*
 * Opens a file through a shared or private file system for as long as the object lives. A failed
 * open leaves the pointer null after reporting it, so the destructor has nothing to close.
 */
#include "Game/Menus/MenuRecordFile.h"

#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

CMenuRecordFile::CMenuRecordFile(const char* fileName, const char* owner, const char* consequence, lumora::ELOG_LEVEL level)
{
	fs = FileSystemBase::GetInstance();
	if (fs == nullptr)
	{
		localFs = std::make_unique<FileSystemBase>();
		fs = localFs.get();
	}
	file = fs->Open(fileName);
	// An object that exists but did not open counts as a failure too, and is closed and dropped
	// below.
	if (file != nullptr && file->IsOpen())
		return;
	fs->Close(file);
	file = nullptr;
	if (!lumora::io::CMissingDataFile::report(fileName, owner, consequence))
		lumora::os::Printer::logf(level, "%s: %s cannot be opened; %s", owner, fileName, consequence);
}

CMenuRecordFile::~CMenuRecordFile()
{
	if (file != nullptr)
		fs->Close(file);
}
