#include "vecta/effect.h"

#include "lumora/os/Printer.h"
#include "vecta/stream.h"

namespace vecta
{

const effect effect::identity;

namespace
{

std::uint32_t readArgb(stream* in)
{
	const std::uint32_t r = in->read_u8();
	const std::uint32_t g = in->read_u8();
	const std::uint32_t b = in->read_u8();
	const std::uint32_t a = in->read_u8();
	return (a << 24) | (r << 16) | (g << 8) | b;
}

void skipBytes(stream* in, int count)
{
	for (int i = 0; i < count && !in->overran(); ++i)
		in->read_u8();
}

} // namespace

void read_filter_list(stream* in, effect& out)
{
	out.m_filters.resize(0);
	const int count = in->read_u8();
	out.m_filters.reserve(count);
	for (int i = 0; i < count && !in->overran(); ++i)
	{
		const int id = in->read_u8();
		filter f;
		switch (id)
		{
		case 0: // drop shadow
			f.m_id = filter::DROP_SHADOW;
			f.m_color = readArgb(in);
			f.m_blur_x = in->read_fixed();
			f.m_blur_y = in->read_fixed();
			f.m_angle = in->read_fixed();
			f.m_distance = in->read_fixed();
			f.m_strength = in->read_fixed8();
			f.m_inner = in->read_bool();
			f.m_knockout = in->read_bool();
			f.m_composite_source = in->read_bool();
			f.m_passes = in->read_uint(5);
			out.m_filters.push_back(f);
			break;
		case 1: // blur
			f.m_id = filter::BLUR;
			f.m_blur_x = in->read_fixed();
			f.m_blur_y = in->read_fixed();
			f.m_passes = in->read_uint(5);
			in->read_uint(3);
			out.m_filters.push_back(f);
			break;
		case 2: // glow
			f.m_id = filter::GLOW;
			f.m_color = readArgb(in);
			f.m_blur_x = in->read_fixed();
			f.m_blur_y = in->read_fixed();
			f.m_strength = in->read_fixed8();
			f.m_inner = in->read_bool();
			f.m_knockout = in->read_bool();
			f.m_composite_source = in->read_bool();
			in->read_uint(5);
			f.m_passes = 1;
			out.m_filters.push_back(f);
			break;
		case 3: // bevel: two colours, four fixed, fixed8 strength, flags and passes
			skipBytes(in, 8 + 16 + 2 + 1);
			break;
		case 4: // gradient glow
		case 7: // gradient bevel
		{
			const int colours = in->read_u8();
			skipBytes(in, colours * 5 + 16 + 2 + 1);
			break;
		}
		case 5: // convolution
		{
			const int columns = in->read_u8();
			const int rows = in->read_u8();
			skipBytes(in, 8 + columns * rows * 4 + 4 + 1);
			break;
		}
		case 6: // colour matrix
			skipBytes(in, 20 * 4);
			break;
		default:
			lumora::os::Printer::logf(lumora::ELL_WARNING, "filter list: unknown filter kind %d, the rest of the list is skipped", id);
			return;
		}
	}
}

} // namespace vecta
