#ifndef LUMORA_IO_IFILELIST_H
#define LUMORA_IO_IFILELIST_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{

//! The entries of one folder: directories first, then by name ignoring case.
class IFileList : public IObject
{
public:
	//! Number of entries.
	virtual int getFileCount() const = 0;
	//! Entry name, or null for an index out of range.
	virtual const char* getFileName(int index) const = 0;
	//! Entry name with its folder, or null for an index out of range.
	virtual const char* getFullFileName(int index) = 0;
	//! Whether the entry is a folder; false for an index out of range.
	virtual bool isDirectory(int index) const = 0;
};

} // namespace io
} // namespace lumora

#endif
