// Pixel conversion throughput: each conversion beside a plain per-pixel loop doing the same work,
// so the ratio shows what the specialised loops buy. Figures are bytes written per second.
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "lumora/video/PVRTCDecompress.h"
#include "lumora/video/PixelConversion.h"

using namespace lumora::video;

namespace
{

// The PVRTC code needs a side that divides into 4-pixel blocks, and the bit-interleaved block
// order fills its range without gaps only when the blocks per side are a power of two, here 256.
constexpr std::uint32_t SIDE = 1024;
constexpr std::uint32_t PIXELS = SIDE * SIDE;

std::vector<std::uint8_t> noise(std::size_t n)
{
	std::vector<std::uint8_t> v(n);
	// A fixed start value gives a conversion and its plain loop identical input of the same
	// length.
	std::uint32_t x = 12345;
	for (auto& b : v)
	{
		x = x * 1664525u + 1013904223u;
		// The top byte is used because the low bits of such a generator repeat after very short
		// cycles. The first value out is 5.
		b = (std::uint8_t)(x >> 24);
	}
	return v;
}

void BM_R5G6B5ToR8G8B8A8(benchmark::State& state)
{
	const auto src = noise(PIXELS * 2);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		pixel_format::convert(R5G6B5, src.data(), 0, R8G8B8A8, dst.data(), 0, SIDE, SIDE, false);
		// Makes the compiler treat the written pixels as read, so it cannot drop the conversion as
		// dead work.
		benchmark::DoNotOptimize(dst.data());
	}
	// The source holds 2 bytes per pixel, but the 4 written are counted, which keeps rates
	// comparable across source formats.
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_R5G6B5ToR8G8B8A8_PlainLoop(benchmark::State& state)
{
	const auto src = noise(PIXELS * 2);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		for (std::uint32_t i = 0; i < PIXELS; ++i)
		{
			// The low byte comes first: bytes 1F F8 make 0xF81F, which splits into r = 31, g = 0,
			// b = 31.
			const std::uint32_t v = src[i * 2] | (src[i * 2 + 1] << 8);
			const std::uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
			// Repeating the top bits in the freed low bits stretches the range to the full 0 to
			// 255: 31 becomes 248 + 7 = 255, and 16 becomes 128 + 4 = 132. A bare shift would stop
			// at 248.
			dst[i * 4] = (std::uint8_t)((r << 3) | (r >> 2));
			dst[i * 4 + 1] = (std::uint8_t)((g << 2) | (g >> 4));
			dst[i * 4 + 2] = (std::uint8_t)((b << 3) | (b >> 2));
			dst[i * 4 + 3] = 0xFF;
		}
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_R8G8B8ToR8G8B8A8(benchmark::State& state)
{
	const auto src = noise(PIXELS * 3);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		pixel_format::convert(R8G8B8, src.data(), 0, R8G8B8A8, dst.data(), 0, SIDE, SIDE, false);
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_R8G8B8ToR8G8B8A8_PlainLoop(benchmark::State& state)
{
	const auto src = noise(PIXELS * 3);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		for (std::uint32_t i = 0; i < PIXELS; ++i)
		{
			dst[i * 4] = src[i * 3];
			dst[i * 4 + 1] = src[i * 3 + 1];
			dst[i * 4 + 2] = src[i * 3 + 2];
			// The source has no alpha, so the pixel is made opaque.
			dst[i * 4 + 3] = 0xFF;
		}
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_R8G8B8A8ToB8G8R8A8(benchmark::State& state)
{
	const auto src = noise(PIXELS * 4);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		pixel_format::convert(R8G8B8A8, src.data(), 0, B8G8R8A8, dst.data(), 0, SIDE, SIDE, false);
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_R8G8B8A8ToB8G8R8A8_PlainLoop(benchmark::State& state)
{
	const auto src = noise(PIXELS * 4);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		for (std::uint32_t i = 0; i < PIXELS; ++i)
		{
			// Red and blue trade places while green and alpha stay put.
			dst[i * 4] = src[i * 4 + 2];
			dst[i * 4 + 1] = src[i * 4 + 1];
			dst[i * 4 + 2] = src[i * 4];
			dst[i * 4 + 3] = src[i * 4 + 3];
		}
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_InPlaceFlipR8G8B8A8(benchmark::State& state)
{
	auto image = noise(PIXELS * 4);
	for (auto _ : state)
	{
		// Source and destination are the same buffer, so each pass flips the result of the one
		// before. The amount of work does not depend on which way up the image is.
		pixel_format::convert(R8G8B8A8, image.data(), 0, R8G8B8A8, image.data(), 0, SIDE, SIDE, true);
		benchmark::DoNotOptimize(image.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_InPlaceFlipR8G8B8A8_PlainLoop(benchmark::State& state)
{
	auto image = noise(PIXELS * 4);
	for (auto _ : state)
	{
		// Stops at half height: row 0 swaps with 1023 and row 511 with 512. Going on to the last
		// row would swap them all back.
		for (std::uint32_t y = 0; y < SIDE / 2; ++y)
			for (std::uint32_t i = 0; i < SIDE * 4; ++i)
				std::swap(image[y * SIDE * 4 + i], image[(SIDE - 1 - y) * SIDE * 4 + i]);
		benchmark::DoNotOptimize(image.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

// ---- PVRTC 4 bits per pixel: the decoder against a per-pixel decode that fetches and widens the
// four neighbouring blocks again for every pixel.

std::uint32_t twiddle(std::uint32_t x, std::uint32_t y)
{
	// Interleaves the coordinates, y in the even bits and x in the odd ones: (1, 0) gives 2, (0,
	// 1) gives 1 and (3, 1) gives 11. Handles coordinates up to 16 bits.
	std::uint32_t index = 0;
	for (std::uint32_t bit = 0; bit < 16; ++bit)
		index |= ((y >> bit) & 1u) << (2 * bit) | ((x >> bit) & 1u) << (2 * bit + 1);
	return index;
}

// Reads a little-endian word at any alignment. The top byte is made unsigned first, since shifting
// a value of 128 or more by 24 would overflow a signed int.
std::uint32_t word(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((std::uint32_t)p[3] << 24); }

// Widens 5 bits to 8 by repeating the top bits, so 0 stays 0 and 31 becomes 255.
int w5(int v) { return (v << 3) | (v >> 2); }

void colours(std::uint32_t c, int a[4], int b[4])
{
	// The low half holds colour a and the high half colour b, unpacked as red, green, blue, alpha.
	// A set top bit means opaque; otherwise channels lose bits to a 3-bit alpha, which reaches at
	// most 7 * 34 = 238. Bit 0 of the word is the block's mode flag, so a's blue has one bit fewer
	// than b's. Short channels are first widened to 5 bits: 9 in 4 bits becomes 19, then 156.
	const std::uint32_t ca = c & 0xFFFF, cb = c >> 16;
	if (ca & 0x8000)
		a[0] = w5((ca >> 10) & 31), a[1] = w5((ca >> 5) & 31), a[2] = w5((((ca >> 1) & 15) << 1) | (((ca >> 1) & 15) >> 3)), a[3] = 255;
	else
		a[0] = w5((((ca >> 8) & 15) << 1) | (((ca >> 8) & 15) >> 3)), a[1] = w5((((ca >> 4) & 15) << 1) | (((ca >> 4) & 15) >> 3)),
		a[2] = w5((((ca >> 1) & 7) << 2) | (((ca >> 1) & 7) >> 1)), a[3] = (int)((ca >> 12) & 7) * 34;
	if (cb & 0x8000)
		b[0] = w5((cb >> 10) & 31), b[1] = w5((cb >> 5) & 31), b[2] = w5(cb & 31), b[3] = 255;
	else
		b[0] = w5((((cb >> 8) & 15) << 1) | (((cb >> 8) & 15) >> 3)), b[1] = w5((((cb >> 4) & 15) << 1) | (((cb >> 4) & 15) >> 3)),
		b[2] = w5(((cb & 15) << 1) | ((cb & 15) >> 3)), b[3] = (int)((cb >> 12) & 7) * 34;
}

void plainDecode4(const std::uint8_t* data, std::uint32_t side, std::uint8_t* out)
{
	const std::uint32_t blocks = side / 4;
	// Shares of colour b in eighths, by mode and then by the pixel's 2-bit value.
	static const int weights[2][4] = {{0, 3, 5, 8}, {0, 4, 4, 8}};
	for (std::uint32_t y = 0; y < side; ++y)
		for (std::uint32_t x = 0; x < side; ++x)
		{
			// Block colours sit at pixel (2, 2) of their block, hence the shift by 2. Pixel 2
			// takes block 0 alone; pixel 0 lies halfway between block 255 and block 0, as the
			// image wraps. Adding side first keeps the unsigned subtraction from going below zero.
			const std::uint32_t cx = (x + side - 2) % side, cy = (y + side - 2) % side;
			const std::uint32_t i0 = cx / 4, j0 = cy / 4, i1 = (i0 + 1) % blocks, j1 = (j0 + 1) % blocks;
			const int fx = (int)(cx % 4), fy = (int)(cy % 4);
			const std::uint32_t idx[4] = {twiddle(i0, j0), twiddle(i1, j0), twiddle(i0, j1), twiddle(i1, j1)};
			// The weights sum to 16: fx = 1, fy = 2 gives 6, 2, 6, 2. The sums a and b are
			// therefore 16 times the colour.
			const int w[4] = {(4 - fx) * (4 - fy), fx * (4 - fy), (4 - fx) * fy, fx * fy};
			int a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
			for (int k = 0; k < 4; ++k)
			{
				int ka[4], kb[4];
				colours(word(data + idx[k] * 8 + 4), ka, kb);
				for (int c = 0; c < 4; ++c)
					a[c] += ka[c] * w[k], b[c] += kb[c] * w[k];
			}
			// The 2-bit values come from the block that contains the pixel, without the shift used
			// for colours. They run row by row from the lowest bits, so pixel (1, 2) of a block is
			// at bit 18.
			const std::uint8_t* own = data + twiddle(x / 4, y / 4) * 8;
			const std::uint32_t v = (word(own) >> (2 * ((y % 4) * 4 + x % 4))) & 3;
			const int mode = (int)(word(own + 4) & 1);
			const int m = weights[mode][v];
			std::uint8_t* p = out + (y * side + x) * 4;
			// The divisor 128 is the 16 from the weights times the 8 from the shares, and 64
			// rounds to nearest. With a = 4080, b = 0 and m = 3 the result is 159.
			for (int c = 0; c < 4; ++c)
				p[c] = (std::uint8_t)((a[c] * (8 - m) + b[c] * m + 64) / 128);
			// In mode 1 the value 2 blends like the value 1 but marks the pixel fully transparent,
			// so alpha is overwritten after the blend.
			if (mode && v == 2)
				p[3] = 0;
		}
}

void BM_PVRTC4Decode(benchmark::State& state)
{
	// Half a byte per pixel: 65536 blocks of 8 bytes.
	const auto src = noise(PIXELS / 2);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		PVRTCDecompress(src.data(), 0, SIDE, SIDE, dst.data());
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_PVRTC4Decode_PlainLoop(benchmark::State& state)
{
	const auto src = noise(PIXELS / 2);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		plainDecode4(src.data(), SIDE, dst.data());
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

void BM_PVRTC2Decode(benchmark::State& state)
{
	// A quarter byte per pixel, half the data of the 4-bit case, for the same number of pixels
	// written.
	const auto src = noise(PIXELS / 4);
	std::vector<std::uint8_t> dst(PIXELS * 4);
	for (auto _ : state)
	{
		PVRTCDecompress(src.data(), 1, SIDE, SIDE, dst.data());
		benchmark::DoNotOptimize(dst.data());
	}
	state.SetBytesProcessed((std::int64_t)state.iterations() * PIXELS * 4);
}

} // namespace

// Registration order is report order, so a conversion is listed directly above its plain loop. The
// 2-bit decode at the end has no plain counterpart.
BENCHMARK(BM_R5G6B5ToR8G8B8A8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_R5G6B5ToR8G8B8A8_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_R8G8B8ToR8G8B8A8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_R8G8B8ToR8G8B8A8_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_R8G8B8A8ToB8G8R8A8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_R8G8B8A8ToB8G8R8A8_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InPlaceFlipR8G8B8A8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InPlaceFlipR8G8B8A8_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PVRTC4Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PVRTC4Decode_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PVRTC2Decode)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
