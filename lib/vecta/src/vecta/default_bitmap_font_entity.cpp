/*
 * Serves glyph images and metrics from a bitmap font file made of a header, a big-endian offset
 * table and run-length packed 4-byte pixels. The constructor checks the header and table, then
 * either keeps the file open or loads the glyph data into memory. get_char_image turns a code into
 * a table index, fetches the packed bytes through glyphBytes and unpacks them with decode. Lookups
 * share one pixel buffer, so a returned image holds only until the next glyph is decoded.
 */
#include "vecta/default_bitmap_font_entity.h"

#include <cstring>

#include "vecta/bitmap_glyph_provider.h"
#include "vecta/log.h"
#include "vecta/qs_file.h"

namespace vecta
{

namespace
{
// The largest cell accepted: 1024 x 1024 pixels.
constexpr std::int64_t kMaxCellPixels = 1024 * 1024;

// The bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not shift
// into the sign bit of an int.
std::int32_t bigEndian32(const std::uint8_t* p)
{
	return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
									 static_cast<std::uint32_t>(p[2]) << 8 | p[3]);
}
} // namespace

default_bitmap_font_entity::default_bitmap_font_entity(bitmap_glyph_provider* provider, const qs_string& path)
	: bitmap_font_entity(provider, path)
{
	// The nominal size S cancels out: S * 1024 / (S * 20), so font::get_height gives 1024.
	m_height = 1024.0f / 20.0f;
	qs_file* file = new qs_file(path.c_str(), "rb");
	if (file->get_error())
	{
		log_error("can't open bitmap font '%s'\n", path.c_str());
		delete file;
		return;
	}
	file->go_to_end();
	const int fileSize = file->get_position();
	file->set_position(0);
	if (!readHeader(file, fileSize))
	{
		log_error("bad bitmap font header in '%s'\n", path.c_str());
		// A zero count makes get_char_image refuse every code, which is how a failed load stays
		// harmless to callers.
		m_count = 0;
		delete file;
		return;
	}
	const bool inMemory = provider && provider->m_load_in_memory;
	if (!inMemory)
	{
		// The entity now owns the open file, and a non-null m_file is what sends glyphBytes to
		// disk instead of m_rest.
		m_file = file;
		return;
	}
	// readHeader leaves the file just past the offset table, so this read starts at the first
	// glyph byte without a seek.
	m_rest.resize(static_cast<std::size_t>(fileSize - m_table_bytes));
	if (!m_rest.empty() && file->read_bytes(m_rest.data(), static_cast<int>(m_rest.size())) != static_cast<int>(m_rest.size()))
	{
		log_error("bitmap font '%s' ends early\n", path.c_str());
		m_count = 0;
	}
	delete file;
}

default_bitmap_font_entity::~default_bitmap_font_entity()
{
	delete m_file;
}

bool default_bitmap_font_entity::readHeader(qs_file* file, int fileSize)
{
	std::uint8_t header[kHeaderBytes];
	if (fileSize < kHeaderBytes || file->read_bytes(header, kHeaderBytes) != kHeaderBytes)
		return false;
	const std::int32_t count = bigEndian32(header + 12);
	m_cell_width = bigEndian32(header + 16);
	m_cell_height = bigEndian32(header + 20);
	m_baseline = bigEndian32(header + 24);
	m_extra_advance = bigEndian32(header + 32);
	m_first_code = bigEndian32(header + 36);
	// There is one more offset than there are glyphs, because each glyph ends where the next
	// begins. The sum is 64-bit so that a huge count fails the size test below instead of
	// wrapping.
	const std::int64_t tableBytes = kHeaderBytes + 4ll * (static_cast<std::int64_t>(count) + 1);
	if (count <= 0 || tableBytes > fileSize || m_cell_width <= 0 || m_cell_height <= 0 ||
		static_cast<std::int64_t>(m_cell_width) * m_cell_height > kMaxCellPixels)
		return false;
	m_count = count;
	m_table_bytes = static_cast<int>(tableBytes);
	std::vector<std::uint8_t> table(static_cast<std::size_t>(m_table_bytes));
	// The table buffer includes the header again, which is why entry i is found at kHeaderBytes +
	// 4 * i.
	file->set_position(0);
	if (file->read_bytes(table.data(), m_table_bytes) != m_table_bytes)
		return false;
	m_offsets.resize(static_cast<std::size_t>(count) + 1);
	for (int i = 0; i <= count; ++i)
	{
		const std::int32_t offset = bigEndian32(&table[kHeaderBytes + 4 * static_cast<std::size_t>(i)]);
		// Offsets outside the glyph data are kept as "no glyph" by making them empty.
		m_offsets[static_cast<std::size_t>(i)] =
			offset < m_table_bytes || offset > fileSize ? 0u : static_cast<std::uint32_t>(offset);
	}
	return true;
}

// Only the first bad glyph of a font is reported, so text drawn repeatedly does not flood the log.
void default_bitmap_font_entity::logBadGlyph(int code)
{
	if (m_logged)
		return;
	m_logged = true;
	log_error("bad glyph %d in bitmap font '%s'\n", code, m_path.c_str());
}

bool default_bitmap_font_entity::glyphBytes(int index, const std::uint8_t** bytes, int* size)
{
	const std::uint32_t begin = m_offsets[static_cast<std::size_t>(index)];
	const std::uint32_t end = m_offsets[static_cast<std::size_t>(index) + 1];
	// Zero marks an offset that was rejected on loading. Four bytes are the minimum because the
	// left and right values precede the packets.
	if (begin == 0 || end == 0 || end < begin || end - begin < 4)
		return false;
	*size = static_cast<int>(end - begin);
	if (!m_file)
	{
		// Offsets count from the start of the file, while m_rest begins after the table: with a
		// 100-byte table, offset 130 is index 30.
		const std::size_t at = begin - static_cast<std::uint32_t>(m_table_bytes);
		if (at + static_cast<std::size_t>(*size) > m_rest.size())
			return false;
		*bytes = m_rest.data() + at;
		return true;
	}
	m_glyph_bytes.resize(static_cast<std::size_t>(*size));
	m_file->set_position(static_cast<int>(begin));
	if (m_file->read_bytes(m_glyph_bytes.data(), *size) != *size)
		return false;
	*bytes = m_glyph_bytes.data();
	return true;
}

bool default_bitmap_font_entity::decode(const std::uint8_t* bytes, int size)
{
	const std::size_t total = static_cast<std::size_t>(m_cell_width) * m_cell_height * 4;
	// The buffer only grows, and stale pixels cannot show through because decoding succeeds only
	// once the whole cell is written.
	if (m_pixels.size() < total)
		m_pixels.resize(total);
	std::size_t out = 0;
	int at = 4; // after left and right
	while (out < total)
	{
		if (at >= size)
			return false; // the packets end before the cell is full
		const std::uint8_t control = bytes[at++];
		// The low seven bits hold the pixel count less one, and the top bit selects a run: 0x82
		// repeats one pixel three times, 0x02 copies three pixels from the next 12 bytes.
		const std::size_t count = (control & 0x7Fu) + 1u;
		if (out + count * 4 > total)
			return false; // a packet past the cell
		if (control & 0x80)
		{
			if (at + 4 > size)
				return false;
			for (std::size_t i = 0; i < count; ++i)
				std::memcpy(&m_pixels[out + 4 * i], bytes + at, 4);
			at += 4;
		}
		else
		{
			if (at + static_cast<std::int64_t>(count) * 4 > size)
				return false;
			std::memcpy(&m_pixels[out], bytes + at, count * 4);
			at += static_cast<int>(count * 4);
		}
		out += count * 4;
	}
	return true;
}

bool default_bitmap_font_entity::get_char_image(bitmap_glyph_data* data, unsigned short code, int pixelSize,
	bitmap_glyph_metrics* metrics)
{
	// 64 bits: the movie's first code may be any int.
	const std::int64_t wide = std::int64_t(code) - m_first_code;
	if (m_count <= 0 || wide < 0 || wide >= m_count || pixelSize <= 0)
		return false;
	const int index = static_cast<int>(wide);
	// Equal offsets are the normal sign of a missing character, so this case fails without a log
	// entry.
	if (m_offsets[static_cast<std::size_t>(index)] == m_offsets[static_cast<std::size_t>(index) + 1])
		return false; // no glyph for this code
	const std::uint8_t* bytes = nullptr;
	int size = 0;
	if (!glyphBytes(index, &bytes, &size))
	{
		logBadGlyph(code);
		return false;
	}
	// A caller that passes null data gets the metrics without the cost of unpacking the pixels.
	if (data)
	{
		if (!decode(bytes, size))
		{
			logBadGlyph(code);
			return false;
		}
		data->m_pitch = m_cell_width * 4;
		data->m_width = m_cell_width;
		data->m_height = m_cell_height;
		data->m_pixels = m_pixels.data();
	}
	// With extra advance 0, left 2, right 11 and pixel size 16, the advance is 10 * 1024 / 320 =
	// 32.
	if (metrics)
	{
		const int left = bytes[0] << 8 | bytes[1];
		const int right = bytes[2] << 8 | bytes[3];
		metrics->m_left = left;
		metrics->m_baseline = m_baseline;
		metrics->m_width = m_cell_width;
		metrics->m_height = m_cell_height;
		// A tiny pixel size from a movie makes the quotient huge: held inside the int range.
		const double advance = static_cast<double>(m_extra_advance + right - left + 1) * 1024.0 / (pixelSize * 20.0);
		metrics->m_advance = advance >= 2147483647.0 ? 2147483647 : advance <= -2147483648.0 ? -2147483647 - 1 :
			advance == advance ? static_cast<int>(advance) : 0;
	}
	return true;
}

} // namespace vecta
