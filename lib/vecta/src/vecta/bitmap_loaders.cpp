/*
 * Reads the bitmap tags of a movie and registers one bitmap character for each. Lossless tags are
 * inflated, converted to RGB or RGBA rows and handed to the renderer; native images are passed on
 * as encoded files; JPEG tags get an empty bitmap. Sizes claimed by a tag are checked against its
 * remaining bytes before memory is taken for them. Whatever goes wrong, the loader still registers
 * an empty bitmap under the id.
 */
#include "vecta/bitmap_loaders.h"

#include <cstdint>
#include <cstring>

#include "vecta/bitmap_character.h"
#include "vecta/image.h"
#include "vecta/inflate_wrapper.h"
#include "vecta/log.h"
#include "vecta/membuf.h"
#include "vecta/movie_definition.h"
#include "vecta/qs_file.h"
#include "vecta/render.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{

// Tag 36 carries alpha; the lossless loader reads other tag numbers as RGB.
const int kTagLosslessRgba = 36;

// Each loader ends here even after an error, so that later tags naming the id find a character.
void addBitmap(movie_definition_sub* m, int id, bitmap_info* info)
{
	m->add_bitmap_character(id, new (swf::MEMHINT_NONE) bitmap_character(m->get_player(), info));
}

int roundUpTo4(int n)
{
	// Adding 3 and clearing the two low bits turns 5 into 8 and leaves 8 as it is.
	return (n + 3) & ~3;
}

// A buffer of the tag's inflated bytes.
class pixel_data
{
public:
	// The size is narrowed to int, so callers must bound it first, as readLossless does with
	// kMaxBytes.
	bool make(std::int64_t bytes) { return Data.resize(static_cast<int>(bytes)); }
	const std::uint8_t* bytes() const { return static_cast<const std::uint8_t*>(Data.data()); }
	std::uint8_t* bytes() { return static_cast<std::uint8_t*>(Data.data()); }
	int size() const { return Data.size(); }

private:
	membuf Data;
};

// Inflates the rest of the tag into dst; what the data does not give is zero (logged).
void inflatePixels(stream* in, int id, void* dst, int bytes)
{
	const int got = inflate_wrapper(in->get_input(), dst, bytes, in->get_tag_bytes_left());
	if (got >= bytes)
		return;
	std::memset(static_cast<std::uint8_t*>(dst) + got, 0, static_cast<std::size_t>(bytes - got));
	log_error("define_bits_lossless_2_loader: the pixels of bitmap %d end after %d of %d bytes\n", id, got, bytes);
}

struct SLosslessHeader
{
	int id;
	int format;
	int width;
	int height;
	int tableEntries; // format 3
	bool rgba;
};

// The inflated size of the tag's pixel data; -1 for a format this player does not read.
std::int64_t inflatedSize(const SLosslessHeader& h)
{
	// A 64-bit row count keeps the products from overflowing: 65535 × 65535 × 4 is about 17
	// thousand million, far past 32 bits.
	const std::int64_t rows = h.height;
	switch (h.format)
	{
	// The colour table comes first, then one index byte per pixel in padded rows: 10 RGB entries
	// with 5 x 2 pixels take 10 × 3 + 2 × 8 = 46 bytes.
	case 3: return static_cast<std::int64_t>(h.tableEntries) * (h.rgba ? 4 : 3) + rows * roundUpTo4(h.width);
	case 4: return rows * roundUpTo4(2 * h.width);
	case 5: return rows * h.width * 4;
	default: return -1;
	}
}

void palettePixels(const SLosslessHeader& h, const std::uint8_t* data, image_base* image)
{
	const int entrySize = h.rgba ? 4 : 3;
	const std::uint8_t* table = data;
	// The indexes start right after the table, whose length depends on the entry size, 3 or 4
	// bytes.
	const std::uint8_t* indexes = data + h.tableEntries * entrySize;
	const int pitch = roundUpTo4(h.width);
	// An index past the table has no colour: black for RGB, transparent for RGBA.
	static const std::uint8_t kNone[4] = {0, 0, 0, 0};
	for (int y = 0; y < h.height; ++y)
	{
		std::uint8_t* out = scanline(image, y);
		for (int x = 0; x < h.width; ++x)
		{
			const int index = indexes[y * pitch + x];
			// The table may have fewer than 256 entries while an index byte reaches 255, so the
			// bound is tested before the table is read.
			const std::uint8_t* colour = index < h.tableEntries ? table + index * entrySize : kNone;
			std::memcpy(out, colour, static_cast<std::size_t>(entrySize));
			out += entrySize;
		}
	}
}

void colour16Pixels(const SLosslessHeader& h, const std::uint8_t* data, image_base* image)
{
	// Source rows are padded: 3 pixels take 6 bytes but the next row starts at 8.
	const int pitch = roundUpTo4(2 * h.width);
	for (int y = 0; y < h.height; ++y)
	{
		const std::uint8_t* in = data + y * pitch;
		std::uint8_t* out = scanline(image, y);
		for (int x = 0; x < h.width; ++x, in += 2)
		{
			const unsigned v = in[0] | (in[1] << 8);
			*out++ = static_cast<std::uint8_t>((v >> 8) & 0xF8);
			*out++ = static_cast<std::uint8_t>((v >> 3) & 0xFC);
			*out++ = static_cast<std::uint8_t>((v << 3) & 0xF8);
			if (h.rgba)
				*out++ = 255;
		}
	}
}

void colour32RgbPixels(const SLosslessHeader& h, const std::uint8_t* data, image_base* image)
{
	for (int y = 0; y < h.height; ++y)
	{
		const std::uint8_t* in = data + static_cast<std::ptrdiff_t>(y) * h.width * 4;
		std::uint8_t* out = scanline(image, y);
		for (int x = 0; x < h.width; ++x, in += 4, out += 3)
		{
			// The first of the four source bytes is skipped, since an RGB image has no place for
			// it.
			out[0] = in[1];
			out[1] = in[2];
			out[2] = in[3];
		}
	}
}

// x × 255 / a for every x < 2^16 as one multiply: floor(2^32 / a) + 1 errs by less than 2^-16,
// too little to cross the next whole number.
struct SDivideBy
{
	std::uint64_t factor[256];
	SDivideBy()
	{
		// Alpha 0 has no quotient; unpremultiply deals with it before it comes to the table.
		factor[0] = 0;
		for (std::uint64_t a = 1; a < 256; ++a)
			factor[a] = (std::uint64_t(1) << 32) / a + 1;
	}
	unsigned times255Over(unsigned colour, unsigned a) const
	{
		// Colour 64 at alpha 128 gives 64 × 255 / 128 = 127.5, cut to 127. The factor is 64 bits
		// wide, so the product is too and does not overflow.
		return static_cast<unsigned>((colour * 255u * factor[a]) >> 32);
	}
};

// (A, R, G, B) premultiplied, in place, to (R, G, B, A); colour above alpha is kept at 255.
void unpremultiply(image_base* image)
{
	static const SDivideBy s_divide;
	std::uint8_t* p = image->m_data;
	// The pixels are walked as one run, which is right only for an image without padding between
	// rows.
	const std::int64_t count = static_cast<std::int64_t>(image->m_width) * image->m_height;
	for (std::int64_t i = 0; i < count; ++i, p += 4)
	{
		const unsigned a = p[0];
		if (a == 255)
		{
			// Opaque, the common case: only the order changes.
			p[0] = p[1];
			p[1] = p[2];
			p[2] = p[3];
			p[3] = 255;
			continue;
		}
		if (a == 0)
		{
			// Nothing can be recovered from a fully transparent pixel, so its colour is set to
			// zero too.
			p[0] = p[1] = p[2] = p[3] = 0;
			continue;
		}
		// Each step writes p[c] from p[c + 1], so going upwards reads a byte before it is
		// overwritten. Alpha sat in p[0] and was saved in a beforehand. Colour 200 at alpha 100
		// gives 510 and is capped.
		for (int c = 0; c < 3; ++c)
		{
			const unsigned v = s_divide.times255Over(p[c + 1], a);
			p[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
		}
		p[3] = static_cast<std::uint8_t>(a);
	}
}

// The bitmap of the tag's pixel data; null (logged) when the data cannot make one.
bitmap_info* readLossless(stream* in, SLosslessHeader& h)
{
	// The byte holds the count less one, so 0 means 1 entry and 255 means 256. It stands before
	// the compressed data and must be read before the size is computed and inflation starts.
	if (h.format == 3)
		h.tableEntries = in->read_u8() + 1;
	const std::int64_t needed = inflatedSize(h);
	if (needed < 0)
	{
		log_error("define_bits_lossless_2_loader: bitmap %d has the unknown format %d\n", h.id, h.format);
		return nullptr;
	}
	if (h.width == 0 || h.height == 0)
	{
		log_error("define_bits_lossless_2_loader: bitmap %d is %d x %d pixels\n", h.id, h.width, h.height);
		return nullptr;
	}
	// The finished image is bounded as well as the inflated data, since it can be larger: 1000 x
	// 1000 palette pixels inflate to about 1 MB but fill 4 MB as RGBA.
	const std::int64_t imageBytes = static_cast<std::int64_t>(h.height) * (h.rgba ? h.width * 4 : roundUpTo4(h.width * 3));
	if (needed > image_base::kMaxBytes || imageBytes > image_base::kMaxBytes)
	{
		log_error("define_bits_lossless_2_loader: bitmap %d of %d x %d pixels is larger than an image may be\n", h.id,
			h.width, h.height);
		return nullptr;
	}
	const int compressed = in->get_tag_bytes_left();
	// A short tag that claims a huge bitmap is refused here, before anything is allocated for it.
	if (needed > max_inflated_size(compressed))
	{
		log_error("define_bits_lossless_2_loader: bitmap %d needs %lld bytes, more than its %d compressed bytes can give\n",
			h.id, static_cast<long long>(needed), compressed);
		return nullptr;
	}
	image_base* image = h.rgba ? static_cast<image_base*>(create_rgba(h.width, h.height))
		: static_cast<image_base*>(create_rgb(h.width, h.height));
	// The image object can exist without pixel memory, so its data is tested, not the pointer, and
	// the object still has to be deleted.
	if (!image->m_data)
	{
		log_error("define_bits_lossless_2_loader: no memory for bitmap %d of %d x %d pixels\n", h.id, h.width, h.height);
		delete image;
		return nullptr;
	}
	if (h.format == 5 && h.rgba)
	{
		// The RGBA image's pitch is exactly width × 4, so the pixels inflate straight into it.
		inflatePixels(in, h.id, image->m_data, static_cast<int>(needed));
		unpremultiply(image);
	}
	else
	{
		// The other layouts differ from the image's, so they are inflated into a buffer of their
		// own and converted row by row.
		pixel_data data;
		if (!data.make(needed))
		{
			delete image;
			return nullptr;
		}
		inflatePixels(in, h.id, data.bytes(), data.size());
		if (h.format == 3)
			palettePixels(h, data.bytes(), image);
		else if (h.format == 4)
			colour16Pixels(h, data.bytes(), image);
		else
			colour32RgbPixels(h, data.bytes(), image);
	}
	bitmap_info* info = h.rgba ? render::create_bitmap_info_rgba(static_cast<image_rgba*>(image))
		: render::create_bitmap_info_rgb(static_cast<image_rgb*>(image));
	// The image belongs to this function, which frees it on each path that made one; the
	// renderer's bitmap must not depend on it afterwards.
	delete image;
	return info;
}

// The JPEG tags' shared part: the id is read, the data is not.
void jpegPlaceholder(stream* in, movie_definition_sub* m, int id, const char* message)
{
	(void)in;
	// The message is logged only when the movie was asked to load bitmaps, as otherwise nothing is
	// lost.
	if (m->get_create_bitmaps() == movie_definition::DO_LOAD_BITMAPS)
		log_error("%s", message);
	addBitmap(m, id, render::create_bitmap_info_empty());
}

const char kNoJpeg[] = "vecta is not linked to jpeglib -- can't load jpeg image data!\n";

} // namespace

void define_bits_lossless_2_loader(stream* in, int tagType, movie_definition_sub* m)
{
	SLosslessHeader h{};
	h.id = in->read_u16();
	h.format = in->read_u8();
	h.width = in->read_u16();
	h.height = in->read_u16();
	h.rgba = tagType == kTagLosslessRgba;
	bitmap_info* info = nullptr;
	// This test comes first because after a cut-off header the format and size are not to be
	// relied on. When bitmaps are not wanted or no data follows, info stays null without a
	// message.
	if (in->is_past_tag_end())
		log_error("define_bits_lossless_2_loader: the header of bitmap %d is cut off\n", h.id);
	else if (m->get_create_bitmaps() == movie_definition::DO_LOAD_BITMAPS && in->get_tag_bytes_left() > 0)
		info = readLossless(in, h);
	addBitmap(m, h.id, info ? info : render::create_bitmap_info_empty());
}

void define_bits_jpeg_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	jpegPlaceholder(in, m, in->read_u16(), kNoJpeg);
}

void define_bits_jpeg2_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	jpegPlaceholder(in, m, in->read_u16(), kNoJpeg);
}

void define_bits_jpeg3_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	const int id = in->read_u16();
	// The value is not used, but reading it moves the stream past the field.
	in->read_u32(); // the offset of the alpha data
	jpegPlaceholder(in, m, id, "vecta is not linked to jpeglib/zlib -- can't load jpeg/zipped image data!\n");
}

void define_native_image_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	const int id = in->read_u16();
	const int width = in->read_u16();
	const int height = in->read_u16();
	const bool compressed = in->read_u8() != 0;
	// For compressed data this is the size after inflation, otherwise the number of bytes stored
	// in the tag.
	const std::uint32_t count = in->read_u32();
	const int available = in->get_tag_bytes_left();
	bitmap_info* info = nullptr;
	// The bound depends on the kind of data: stored bytes cannot exceed what the tag has left,
	// while inflated ones are held to what that much input can yield and to the image limit.
	if (in->is_past_tag_end())
		log_error("define_native_image_loader: the header of image %d is cut off\n", id);
	else if (compressed ? (count == 0 || count > max_inflated_size(available) || count > image_base::kMaxBytes)
						: count > static_cast<std::uint32_t>(available))
		log_error("define_native_image_loader: image %d claims %u bytes, more than its %d %sbytes can give\n", id,
			count, available, compressed ? "compressed " : "");
	else
	{
		membuf data;
		if (data.resize(static_cast<int>(count)))
		{
			if (compressed)
			{
				const int got = inflate_wrapper(in->get_input(), data.data(), data.size(), available);
				if (got < data.size())
				{
					log_error("define_native_image_loader: image %d ends after %d of %u bytes\n", id, got, count);
					// The buffer is cut to what was really inflated, so the image reader is not
					// given a tail that was never written.
					data.resize(got);
				}
			}
			else
				in->get_input()->read_fully(&data);
			// data ends with this block, so the bitmap needs its own copy of the bytes, as
			// bitmap_info_ogl makes.
			info = render::create_bitmap_info_native(width, height, &data);
		}
	}
	addBitmap(m, id, info ? info : render::create_bitmap_info_empty());
}

} // namespace vecta
