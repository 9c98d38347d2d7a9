#ifndef VECTA_CACHE_RECORD_IO_H
#define VECTA_CACHE_RECORD_IO_H

//! Little-endian scalars and float arrays of the movie cache file's character records. Every
//! reader answers false when the file ends early; an array count is checked against the bytes
//! left before anything is allocated, and arrays grow only as their bytes arrive.

#include <cstdint>

#include "vecta/array.h"

namespace vecta
{

class qs_file;

namespace cache_record
{

void write_s32(qs_file* out, std::int32_t value);
void write_float(qs_file* out, float value);
void write_u8(qs_file* out, std::uint8_t value);
//! The count, then the floats.
void write_floats(qs_file* out, const array<float>& values);

bool read_s32(qs_file* in, std::int32_t* value);
bool read_float(qs_file* in, float* value);
bool read_u8(qs_file* in, std::uint8_t* value);
//! A count of items each at least itemBytes long: false when negative or past the bytes left.
bool read_count(qs_file* in, int itemBytes, std::int32_t* count);
//! What write_floats wrote; false (values emptied) on a bad count or a short file.
bool read_floats(qs_file* in, array<float>* values);

} // namespace cache_record
} // namespace vecta

#endif
