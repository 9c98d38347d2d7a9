#ifndef VECTA_DEFAULT_BITMAP_FONT_ENTITY_H
#define VECTA_DEFAULT_BITMAP_FONT_ENTITY_H

//! A bitmap font file: a big-endian header (code count N, cell K x L, baseline, nominal size,
//! extra advance, first code), N + 1 glyph offsets, and per glyph its ink columns and run-length
//! packets of 4-byte pixels. The file is read whole when the provider loads fonts into memory,
//! else kept open. Offsets and packets are checked against the file and the cell: a bad glyph is
//! logged once per font and has no image.

#include <cstdint>
#include <vector>

#include "vecta/bitmap_font_entity.h"

namespace vecta
{

class qs_file;

class default_bitmap_font_entity : public bitmap_font_entity
{
public:
	static constexpr int kHeaderBytes = 40;

	//! Reads header and offsets; a file that does not open or is malformed gives no glyphs.
	default_bitmap_font_entity(bitmap_glyph_provider* provider, const qs_string& path);
	~default_bitmap_font_entity() override;

	using bitmap_font_entity::get_char_image;
	bool get_char_image(bitmap_glyph_data* data, unsigned short code, int pixelSize, bitmap_glyph_metrics* metrics) override;

	//! Whether the header and offsets were read.
	bool is_open() const { return m_count > 0; }

private:
	bool readHeader(qs_file* file, int fileSize);
	bool glyphBytes(int index, const std::uint8_t** bytes, int* size);
	bool decode(const std::uint8_t* bytes, int size);
	void logBadGlyph(int code);

	qs_file* m_file = nullptr;
	int m_count = 0; //!< N
	int m_cell_width = 0;
	int m_cell_height = 0;
	int m_baseline = 0;
	int m_extra_advance = 0;
	int m_first_code = 0;
	int m_table_bytes = 0; //!< header and offset table
	std::vector<std::uint32_t> m_offsets;
	std::vector<std::uint8_t> m_rest; //!< the file after the offset table, when in memory
	std::vector<std::uint8_t> m_glyph_bytes;
	std::vector<std::uint8_t> m_pixels; //!< K x L decoded pixels
	bool m_logged = false;
};

} // namespace vecta

#endif
