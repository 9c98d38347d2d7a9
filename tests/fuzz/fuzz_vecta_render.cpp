// Any bytes as a sequence of render-handler calls on the null driver, with the writer-made effect
// file in place: matrices, colour transforms and points of any float bits (NaN and infinities
// included), fills, lines, bitmap quads, nested masks, blend modes, buffer modes and oversize
// strips; then arbitrary triangle pairs for the mask intersector. The handler must keep its
// indices inside its buffers and end every frame with balanced masks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "brix/Fs.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CNullDriver.h"
#include "vecta/log.h"
#include "vecta/point.h"
#include "vecta/render/MenuEffectsFixture.h"
#include "vecta/triangle_intersector.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace
{
class Driver : public lumora::video::CNullDriver
{
public:
	explicit Driver(lumora::IDevice* device) : CNullDriver(device)
	{
		// The 3 by 5 bitmap made at start-up is neither square nor a power of two, so the driver
		// has to report both kinds as supported.
		FeatureFlags |= lumora::video::EVDF_NON_SQUARE_TEXTURES | lumora::video::EVDF_NPOT_TEXTURES;
	}
};

class Device : public StubDevice
{
public:
	explicit Device(const std::string& folder)
	{
		// Roots is a member, so it already exists when this body runs. The folder is set and the
		// file system stored before the driver is handed this device.
		Roots.SetDataDir(folder.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		VideoDriver = new Driver(this);
	}
	brix::Fs Roots;
};

void quiet(bool, const char*) {}

//! The effect file in a folder of its own, written once.
std::string effectsFolder()
{
	// mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
	// The returned pointer points into it, and the return below copies the text out before the
	// pattern is destroyed.
	std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_vecta_render_XXXXXX").string();
	const char* folder = mkdtemp(pattern.data());
	if (!folder)
		std::abort();
	const std::string path = std::string(folder) + "/gamemenu_effects.bdae";
	const std::string bytes = render_test::menuEffectsContainer();
	FILE* f = std::fopen(path.c_str(), "wb");
	if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
		std::abort();
	std::fclose(f);
	return folder;
}

// Reads past the end give zero bytes, so an operation cut short by the end of the input still gets
// all its operands.
class Reader
{
public:
	Reader(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}
	bool more() const { return At < Size; }
	std::uint8_t byte() { return At < Size ? Data[At++] : 0; }
	float number()
	{
		// Lowest byte first: 00 00 80 3F becomes 0x3F800000, which is 1.0f. Copying the bits keeps
		// NaN and infinity patterns reachable.
		std::uint32_t bits = 0;
		for (int i = 0; i < 4; ++i)
			bits |= static_cast<std::uint32_t>(byte()) << (8 * i);
		float f;
		std::memcpy(&f, &bits, sizeof(f));
		return f;
	}
	//! A count from four bytes (any int, negative ones too).
	int integer()
	{
		std::uint32_t bits = 0;
		for (int i = 0; i < 4; ++i)
			bits |= static_cast<std::uint32_t>(byte()) << (8 * i);
		return static_cast<int>(bits);
	}
	vecta::rgba colour() { return vecta::rgba(byte(), byte(), byte(), byte()); }

private:
	const std::uint8_t* Data;
	std::size_t Size;
	std::size_t At = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 14))
		return 0;
	// Device, handler and bitmaps are made once and shared by all inputs. The order matters: the
	// handler needs the device's driver, and the bitmaps need the handler.
	static Device* s_device = [] {
		vecta::register_log_callback(quiet);
		return new Device(effectsFolder());
	}();
	static vecta::render_handler_lumora* s_handler = new vecta::render_handler_lumora(s_device->getVideoDriver());
	static vecta::smart_ptr<vecta::bitmap_info> s_bitmaps[2] = {
		s_handler->create_bitmap_info_alpha(3, 5, nullptr), s_handler->create_bitmap_info_empty()};
	static vecta::triangle_intersector s_intersector;
	vecta::render_handler_lumora& h = *s_handler;

	Reader in(data, size);
	// The four numbers use up the first 16 bytes, so operations start at the 17th. A shorter input
	// runs none.
	h.begin_display(vecta::rgba(), 0, 0, 480, 320, in.number(), in.number(), in.number(), in.number());
	std::vector<vecta::point> points;
	std::vector<unsigned short> indices;
	// Counts masks begun and not yet disabled; it stays between 0 and 6 inside the loop.
	int masks = 0;
	while (in.more())
	{
		const std::uint8_t op = in.byte();
		// Each pass consumes at least this one byte, which is what ends the loop. Byte 47, for
		// example, gives 7, a line strip.
		switch (op % 20)
		{
		case 0:
		{
			vecta::matrix m;
			for (auto& row : m.m_)
				for (float& v : row)
					v = in.number();
			h.set_matrix(m);
			break;
		}
		case 1:
		{
			vecta::cxform cx;
			for (auto& channel : cx.m_)
				for (float& v : channel)
					v = in.number();
			h.set_cxform(cx);
			break;
		}
		case 2:
			h.fill_style_color(in.byte() % 2, in.colour());
			break;
		case 3:
		{
			vecta::matrix m;
			m.m_[0][0] = in.number();
			m.m_[1][1] = in.number();
			h.fill_style_bitmap(in.byte() % 2, s_bitmaps[in.byte() % 2].get_ptr(), m,
								in.byte() % 2 ? vecta::render_handler::WRAP_CLAMP : vecta::render_handler::WRAP_REPEAT);
			break;
		}
		case 4:
			h.fill_style_disable(in.byte() % 2);
			break;
		case 5:
		case 6:
		case 7:
		{
			// Up to 64 read points, or an oversize strip of generated ones.
			const std::uint8_t wanted = in.byte();
			// 70000 points are more than a 16-bit index can address. Other values give 0 to 63
			// points, so empty and single-point calls occur too.
			const int count = wanted == 255 ? 70000 : wanted % 64;
			points.assign(static_cast<std::size_t>(count), vecta::point());
			for (int i = 0; i < count && i < 64; ++i)
				points[i] = vecta::point(in.number(), in.number());
			// Only the first 64 points cost input, which keeps an oversize strip to 514 bytes with
			// its two leading bytes. Point 100 becomes (3, 11).
			for (int i = 64; i < count; ++i)
				points[i] = vecta::point(static_cast<float>(i % 97), static_cast<float>(i % 89));
			if (op % 20 == 5)
				h.draw_mesh_strip(points.data(), count);
			else if (op % 20 == 6)
			{
				indices.clear();
				const int indexCount = in.byte() % 48;
				// Indices are not reduced to the point count: with 10 points, a byte of 200 is
				// passed on as it is. The index count need not be a multiple of three either.
				for (int i = 0; i < indexCount; ++i)
					indices.push_back(in.byte());
				h.draw_triangle_list(points.data(), count, indices.data(), indexCount);
			}
			else
				h.draw_line_strip(points.data(), count);
			break;
		}
		case 8:
			h.line_style_color(in.colour());
			break;
		case 9:
			h.line_style_width(in.number());
			break;
		case 10:
		{
			vecta::matrix m;
			m.m_[0][0] = in.number();
			m.m_[0][2] = in.number();
			const vecta::rect quad{in.number(), in.number(), in.number(), in.number()};
			const vecta::rect uv{in.number(), in.number(), in.number(), in.number()};
			h.m_pixel_snapping = in.byte() % 2 != 0;
			h.draw_bitmap(m, s_bitmaps[in.byte() % 2].get_ptr(), quad, uv, in.colour());
			break;
		}
		case 11:
			if (masks < 6)
			{
				h.begin_submit_mask();
				++masks;
			}
			break;
		case 12:
			// Called whether or not a mask is open. It leaves the count alone, because
			// disable_mask is the call that pairs with begin_submit_mask.
			h.end_submit_mask();
			break;
		case 13:
			if (masks > 0)
			{
				h.disable_mask();
				--masks;
			}
			break;
		case 14:
			// Covers -20 to 235, so negative modes and large ones are both tried.
			h.set_blend_mode(static_cast<int>(in.byte()) - 20);
			break;
		case 15:
			h.set_buffer_capacity(in.byte() % 3, in.integer());
			break;
		case 16:
			h.set_wire_frame(in.byte() % 2 != 0);
			break;
		case 17:
			h.flush();
			break;
		case 18:
			(void)h.is_visible(vecta::rect{in.number(), in.number(), in.number(), in.number()});
			break;
		default:
		{
			// Only remainder 19 gets here. The two triangles take 48 bytes, and the strip is new
			// each time.
			vecta::point a[3], b[3];
			for (auto& p : a)
				p = vecta::point(in.number(), in.number());
			for (auto& p : b)
				p = vecta::point(in.number(), in.number());
			vecta::array<vecta::point> strip;
			s_intersector.process(a, b, strip);
			break;
		}
		}
	}
	// Closes what the input left open, before the frame ends: with two masks open, this runs
	// twice.
	while (masks-- > 0)
		h.disable_mask();
	// The handler outlives this input, so the wire frame and buffer settings are put back to keep
	// them from carrying over into the next one.
	h.set_wire_frame(false);
	h.set_buffer_capacity(0, 0);
	h.end_display();
	h.reset();
	return 0;
}
