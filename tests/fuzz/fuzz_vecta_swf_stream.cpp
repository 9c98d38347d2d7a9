// Any bytes read through the SWF stream, plain and through the inflater and the buffered view:
// the first byte picks a script of reads (bit fields, numbers, strings, nested tags, records and
// filter lists) and every read must stay inside the bytes, whatever their lengths claim.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vecta/cxform.h"
#include "vecta/effect.h"
#include "vecta/matrix.h"
#include "VectaFuzzBytes.h"
#include "vecta/qs_file.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/rgba.h"
#include "vecta/stream.h"
#include "vecta/zlib_adapter.h"

namespace
{

// Reads the way the tag loaders do, steered by the bytes themselves; bounded so it always ends.
void drive(vecta::stream& in, std::uint8_t script)
{
	vecta::qs_string text;
	for (int step = 0; step < 256 && !in.overran(); ++step)
	{
		const int code = in.open_tag();
		switch ((code + script) % 12)
		{
		case 0: in.read_uint(in.read_u8() % 40); in.read_sint(in.read_u8() % 40); break;
		case 1: in.read_u16(); in.read_s16(); in.read_u32(); in.read_s8(); break;
		case 2: in.read_fixed(); in.read_fixed8(); in.read_float16(); in.read_float(); in.read_double(); break;
		case 3: in.read_vu32(); in.read_vu32(); break;
		case 4: in.read_string(&text); break;
		case 5: in.read_string_with_length(&text); in.read_string_with_length(static_cast<int>(in.read_vu32()), &text); break;
		case 6: { vecta::rect r; r.read(&in); vecta::matrix m; m.read(&in); vecta::matrix inv; inv.set_inverse(m); inv.transform(&r); break; }
		case 7: { vecta::cxform c; c.read_rgb(&in); c.read_rgba(&in); c.transform(vecta::rgba(1, 2, 3, 4)); break; }
		case 8: { vecta::effect e; vecta::read_filter_list(&in, e); break; }
		case 9: { vecta::rgba c; c.read(&in, in.read_u8()); break; }
		case 10: if (in.get_open_tag_count() < 8) continue; break; // a nested tag stays open
		default: in.set_position(in.get_position() + (in.read_u8() % 16)); break;
		}
		in.close_tag();
	}
	while (in.get_open_tag_count() > 0)
		in.close_tag();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 16))
		return 0;
	const std::uint8_t script = data[0];
	SFuzzBytes bytes{data + 1, static_cast<int>(size - 1), 0};
	vecta::qs_file file(&bytes, SFuzzBytes::read, nullptr, SFuzzBytes::seek, SFuzzBytes::seekEnd, SFuzzBytes::tell, SFuzzBytes::eof, nullptr);

	{
		vecta::stream plain(&file);
		drive(plain, script);
	}

	// The same bytes as a compressed body, read through the buffered view, with a backward seek.
	file.set_position(0);
	vecta::qs_file* inflater = vecta::zlib_adapter::make_inflater(&file);
	vecta::qs_file* buffered = vecta::get_buffered_file(inflater);
	{
		vecta::stream inflated(buffered, true);
		drive(inflated, script);
		inflated.set_position(script);
		drive(inflated, static_cast<std::uint8_t>(script + 1));
	}
	delete buffered;
	inflater->go_to_end();
	delete inflater;
	return 0;
}
