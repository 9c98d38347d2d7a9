#ifndef LUMORA_COLLADA_CONTAINERREADFILE_H
#define LUMORA_COLLADA_CONTAINERREADFILE_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/io/IReadFile.h"
#include "lumora/video/EDriverTypes.h"

namespace lumora
{
namespace collada
{

//! The member of a zip-wrapped container tried first by drivers whose type has any of its three
//! low bits set (the fixed-function drivers), and the one every driver falls back to.
constexpr const char* kQuantizedMemberName = "little_endian_quantized.bdae";
constexpr const char* kNotQuantizedMemberName = "little_endian_not_quantized.bdae";

//! The read file a container is to be read from: the file itself, or, when it is a zip archive,
//! the member chosen for the driver type (names compared ignoring case and paths); null (with a
//! log line) when the zip holds neither member or the file is null.
boost::intrusive_ptr<io::IReadFile> getContainerReadFile(io::IReadFile* file, std::int32_t driverType);

} // namespace collada
} // namespace lumora

#endif
