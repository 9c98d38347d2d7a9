#ifndef LUMORA_SCENE_CCHECKEDWRITEFILE_H
#define LUMORA_SCENE_CCHECKEDWRITEFILE_H

#include "lumora/io/IWriteFile.h"

namespace lumora
{
namespace scene
{

//! Passes every call on to another write file and remembers whether a write came short or a
//! flush failed, for writers (like the XML writer) that do not look at the answers.
class CCheckedWriteFile : public io::IWriteFile
{
public:
	//! Holds one reference to file (not null).
	explicit CCheckedWriteFile(io::IWriteFile* file);
	~CCheckedWriteFile() override;

	int write(const void* buffer, unsigned int size) override;
	bool flush() override;
	bool seek(int offset, bool relative = false) override { return File->seek(offset, relative); }
	int getPos() const override { return File->getPos(); }
	const char* getFileName() const override { return File->getFileName(); }
	const char* getFullPath() const override { return File->getFullPath(); }

	//! False once any write or flush failed.
	bool allWritten() const { return AllWritten; }

private:
	io::IWriteFile* File;
	bool AllWritten = true;
};

} // namespace scene
} // namespace lumora

#endif
