#ifndef LUMORA_IO_CUNZIPREADFILE_H
#define LUMORA_IO_CUNZIPREADFILE_H

#include "lumora/io/CBrixReadFile.h"

namespace lumora
{
namespace io
{

//! A disk file opened through a mounted folder: opened by the folder's path and the name, it
//! answers getFileName with the name as asked, relative to the folder.
class CUnzipReadFile : public CBrixReadFile
{
public:
	CUnzipReadFile(const char* fullName, const char* nameInFolder);

	const char* getFileName() const override { return NameInFolder.c_str(); }

private:
	core::stringc NameInFolder;
};

} // namespace io
} // namespace lumora

#endif
