#include "vecta/cache_record_io.h"

#include <cstring>

#include "vecta/qs_file.h"

namespace vecta
{
namespace cache_record
{

namespace
{
// Bytes from the position to the end; -1 when the file cannot tell. The end is where the file
// stands after going there: the answer of the seek carries no success (the opener answers -1).
int bytesLeft(qs_file* in)
{
	const int position = in->get_position();
	if (position < 0)
		return -1;
	in->go_to_end();
	const int end = in->get_position();
	in->set_position(position);
	return end >= position ? end - position : -1;
}

template <class T>
void writeRaw(qs_file* out, T value)
{
	std::uint8_t bytes[sizeof(T)];
	std::memcpy(bytes, &value, sizeof(T));
	out->write_bytes(bytes, sizeof(T));
}

template <class T>
bool readRaw(qs_file* in, T* value)
{
	std::uint8_t bytes[sizeof(T)];
	if (in->read_bytes(bytes, sizeof(T)) != static_cast<int>(sizeof(T)))
		return false;
	std::memcpy(value, bytes, sizeof(T));
	return true;
}
} // namespace

void write_s32(qs_file* out, std::int32_t value)
{
	writeRaw(out, value);
}

void write_float(qs_file* out, float value)
{
	writeRaw(out, value);
}

void write_u8(qs_file* out, std::uint8_t value)
{
	writeRaw(out, value);
}

void write_floats(qs_file* out, const array<float>& values)
{
	write_s32(out, values.size());
	if (!values.empty())
		out->write_bytes(values.data(), values.size() * static_cast<int>(sizeof(float)));
}

bool read_s32(qs_file* in, std::int32_t* value)
{
	return readRaw(in, value);
}

bool read_float(qs_file* in, float* value)
{
	return readRaw(in, value);
}

bool read_u8(qs_file* in, std::uint8_t* value)
{
	return readRaw(in, value);
}

bool read_count(qs_file* in, int itemBytes, std::int32_t* count)
{
	if (!read_s32(in, count) || *count < 0)
		return false;
	const int left = bytesLeft(in);
	return left < 0 || static_cast<long long>(*count) * itemBytes <= left;
}

bool read_floats(qs_file* in, array<float>* values)
{
	values->clear();
	std::int32_t count = 0;
	if (!read_count(in, static_cast<int>(sizeof(float)), &count))
		return false;
	// In slices, so a count the file cannot tell the size for still allocates only what arrives.
	constexpr int kSlice = 4096;
	while (values->size() < count)
	{
		const int start = values->size();
		const int n = count - start < kSlice ? count - start : kSlice;
		values->resize(start + n);
		const int bytes = n * static_cast<int>(sizeof(float));
		if (in->read_bytes(values->data() + start, bytes) != bytes)
		{
			values->clear();
			return false;
		}
	}
	return true;
}

} // namespace cache_record
} // namespace vecta
