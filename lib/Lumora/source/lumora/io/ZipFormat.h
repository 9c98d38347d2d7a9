#ifndef LUMORA_IO_ZIPFORMAT_H
#define LUMORA_IO_ZIPFORMAT_H

#include <cstdint>

namespace lumora
{
namespace io
{

// The zip records the reader walks and the writer makes; one table so the two cannot drift apart.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
constexpr int kLocalHeaderSize = 30;
constexpr int kCentralHeaderSize = 46;
constexpr int kEndRecordSize = 22;

} // namespace io
} // namespace lumora

#endif
