#include "lumora/io/CUnzipReadFile.h"

namespace lumora
{
namespace io
{

CUnzipReadFile::CUnzipReadFile(const char* fullName, const char* nameInFolder)
	: CBrixReadFile(fullName), NameInFolder(nameInFolder ? nameInFolder : "")
{
}

} // namespace io
} // namespace lumora
