/*
 * Picks the stream a container is read from: a file that is not a zip is handed back with a
 * reference added, while a zip is opened and searched for a member.
 */
#include "lumora/collada/ContainerReadFile.h"

#include "lumora/io/CZipReader.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{
namespace
{
// The fixed-function drivers (types 2 and 7) read the quantized member first.
constexpr std::int32_t kQuantizedDriverBits = 0x7;
} // namespace

boost::intrusive_ptr<io::IReadFile> getContainerReadFile(io::IReadFile* file, std::int32_t driverType)
{
	if (file == nullptr)
		return nullptr;
	if (!io::CZipReader::isValid(file))
		return file;
	// The zip check may have moved the read position.
	file->seek(0, false);
	boost::intrusive_ptr<io::CZipReader> zip(new io::CZipReader(file, true, true), false);
	io::IReadFile* member = nullptr;
	if (driverType & kQuantizedDriverBits)
		member = zip->openFile(kQuantizedMemberName);
	// Also reached when the quantized member was wanted but is missing.
	if (member == nullptr)
		member = zip->openFile(kNotQuantizedMemberName);
	if (member == nullptr)
		os::Printer::logf(ELL_ERROR, "Container \"%s\": the zip holds neither \"%s\" nor \"%s\"", file->getFileName(),
						  kQuantizedMemberName, kNotQuantizedMemberName);
	// Takes over the reference openFile returned instead of adding one.
	return boost::intrusive_ptr<io::IReadFile>(member, false);
}

} // namespace collada
} // namespace lumora
