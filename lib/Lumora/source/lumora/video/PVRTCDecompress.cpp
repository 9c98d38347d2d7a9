#include "lumora/video/PVRTCDecompress.h"

#include <cstring>

namespace lumora
{
namespace video
{

namespace
{

constexpr std::uint32_t MAX_SIDE = 65536;

bool isPowerOfTwo(std::uint32_t v) { return v && !(v & (v - 1)); }

//! One block: the modulation word, the colour word and its two colours widened to 8 bits.
struct SBlock
{
	std::uint32_t Modulation;
	std::uint32_t Colour;
	int A[4];
	int B[4];
};

int widen5(int v) { return (v << 3) | (v >> 2); }
int widen4to5(int v) { return (v << 1) | (v >> 3); }
int widen3to5(int v) { return (v << 2) | (v >> 1); }

// Colour B: bits 16-31 of the colour word. Opaque (top bit set): 5:5:5; else 3-bit alpha and 4:4:4.
void decodeColourB(std::uint32_t c, int out[4])
{
	if (c & 0x8000)
	{
		out[0] = widen5((c >> 10) & 31);
		out[1] = widen5((c >> 5) & 31);
		out[2] = widen5(c & 31);
		out[3] = 255;
		return;
	}
	out[0] = widen5(widen4to5((c >> 8) & 15));
	out[1] = widen5(widen4to5((c >> 4) & 15));
	out[2] = widen5(widen4to5(c & 15));
	out[3] = (int)((c >> 12) & 7) * 2 * 17;
}

// Colour A: bits 0-15 of the colour word, bit 0 being the block's mode. Opaque: 5:5:4; else
// 3-bit alpha and 4:4:3.
void decodeColourA(std::uint32_t c, int out[4])
{
	if (c & 0x8000)
	{
		out[0] = widen5((c >> 10) & 31);
		out[1] = widen5((c >> 5) & 31);
		out[2] = widen5(widen4to5((c >> 1) & 15));
		out[3] = 255;
		return;
	}
	out[0] = widen5(widen4to5((c >> 8) & 15));
	out[1] = widen5(widen4to5((c >> 4) & 15));
	out[2] = widen5(widen3to5((c >> 1) & 7));
	out[3] = (int)((c >> 12) & 7) * 2 * 17;
}

const int StandardWeights[4] = {0, 3, 5, 8};
// Indexed by mode bit then value: plain weights, then punch-through weights.
const int ModeWeights[2][4] = {{0, 3, 5, 8}, {0, 4, 4, 8}};

class CDecoder
{
public:
	CDecoder(const std::uint8_t* data, bool twoBits, std::uint32_t width, std::uint32_t height)
		: Data(data), TwoBits(twoBits), BlockW(twoBits ? 8 : 4), Width(width), Height(height)
	{
		BlocksX = width / BlockW < 2 ? 2 : width / BlockW;
		BlocksY = height / 4 < 2 ? 2 : height / 4;
		GridW = BlocksX * BlockW;
		GridH = BlocksY * 4;
		MinBlocks = BlocksX < BlocksY ? BlocksX : BlocksY;
		// Weights of a blend add up to 8 x block area (128 or 256): the division is a shift.
		ShadeShift = twoBits ? 8 : 7;
		for (InterleavedBits = 0; (1u << InterleavedBits) < MinBlocks; ++InterleavedBits)
		{
		}
	}

	std::uint32_t compressedSize() const { return BlocksX * BlocksY * 8; }

	void decode(std::uint8_t* out) const
	{
		// Each region lies between the centres of four neighbouring blocks, whose colours it blends.
		SBlock quad[4];
		const std::uint32_t halfW = BlockW / 2;
		for (std::uint32_t j = 0; j < BlocksY; ++j)
		{
			for (std::uint32_t i = 0; i < BlocksX; ++i)
			{
				const std::uint32_t i1 = (i + 1) % BlocksX;
				const std::uint32_t j1 = (j + 1) % BlocksY;
				load(i, j, quad[0]);
				load(i1, j, quad[1]);
				load(i, j1, quad[2]);
				load(i1, j1, quad[3]);
				for (std::uint32_t fy = 0; fy < 4; ++fy)
				{
					const std::uint32_t gy = (j * 4 + 2 + fy) & (GridH - 1);
					if (gy >= Height)
						continue;
					for (std::uint32_t fx = 0; fx < BlockW; ++fx)
					{
						const std::uint32_t gx = (i * BlockW + halfW + fx) & (GridW - 1);
						if (gx >= Width)
							continue;
						const SBlock& own = quad[(fy < 2 ? 0 : 2) + (fx < halfW ? 0 : 1)];
						bool punch = false;
						const int weight = modulationWeight(own, gx, gy, punch);
						shade(quad, fx, fy, weight, punch, out + ((std::size_t)gy * Width + gx) * 4);
					}
				}
			}
		}
	}

private:
	std::uint32_t twiddle(std::uint32_t x, std::uint32_t y) const
	{
		std::uint32_t index = 0;
		for (std::uint32_t bit = 0; bit < InterleavedBits; ++bit)
		{
			index |= ((y >> bit) & 1u) << (2 * bit);
			index |= ((x >> bit) & 1u) << (2 * bit + 1);
		}
		if (BlocksX > BlocksY)
			index |= (x >> InterleavedBits) << (2 * InterleavedBits);
		else if (BlocksY > BlocksX)
			index |= (y >> InterleavedBits) << (2 * InterleavedBits);
		return index;
	}

	void readWords(std::uint32_t bx, std::uint32_t by, std::uint32_t& modulation, std::uint32_t& colour) const
	{
		const std::uint8_t* p = Data + (std::size_t)twiddle(bx, by) * 8;
		modulation = (std::uint32_t)p[0] | ((std::uint32_t)p[1] << 8) | ((std::uint32_t)p[2] << 16) | ((std::uint32_t)p[3] << 24);
		colour = (std::uint32_t)p[4] | ((std::uint32_t)p[5] << 8) | ((std::uint32_t)p[6] << 16) | ((std::uint32_t)p[7] << 24);
	}

	void load(std::uint32_t bx, std::uint32_t by, SBlock& b) const
	{
		readWords(bx, by, b.Modulation, b.Colour);
		decodeColourA(b.Colour & 0xFFFF, b.A);
		decodeColourB(b.Colour >> 16, b.B);
	}

	// Weight of colour B in eighths for pixel (gx, gy) of the grid, whose block is own.
	int modulationWeight(const SBlock& own, std::uint32_t gx, std::uint32_t gy, bool& punch) const
	{
		const std::uint32_t px = gx % BlockW;
		const std::uint32_t py = gy % 4;
		if (!TwoBits)
		{
			// Looked up rather than branched on: modes may change from block to block.
			const std::uint32_t v = (own.Modulation >> (2 * (py * 4 + px))) & 3;
			const std::uint32_t mode = own.Colour & 1;
			punch = (mode & (v == 2)) != 0;
			return ModeWeights[mode][v];
		}
		if (!(own.Colour & 1))
			return ((own.Modulation >> (py * 8 + px)) & 1) ? 8 : 0;
		if (((px + py) & 1) == 0)
			return storedWeight(own.Modulation, px, py);
		// The other half of the pixels is interpolated from stored neighbours: all four, or the
		// vertical or horizontal pair, as flag bits 0 and 20 choose.
		const std::uint32_t left = (gx + GridW - 1) % GridW, right = (gx + 1) % GridW;
		const std::uint32_t up = (gy + GridH - 1) % GridH, down = (gy + 1) % GridH;
		if (!(own.Modulation & 1))
			return (weightAt(left, gy) + weightAt(right, gy) + weightAt(gx, up) + weightAt(gx, down) + 2) / 4;
		if (own.Modulation & (1u << 20))
			return (weightAt(gx, up) + weightAt(gx, down) + 1) / 2;
		return (weightAt(left, gy) + weightAt(right, gy) + 1) / 2;
	}

	// A stored 2-bit value of the interpolated 2-bit mode. The value at index 0 always gives its
	// low bit to the mode flag, the centre value (index 10) only in the horizontal and vertical
	// modes (flag bit 0 set); such a value's high bit stands for both.
	static int storedWeight(std::uint32_t modulation, std::uint32_t px, std::uint32_t py)
	{
		const std::uint32_t index = (py * 8 + px) / 2;
		std::uint32_t v = (modulation >> (2 * index)) & 3;
		if (index == 0 || (index == 10 && (modulation & 1)))
			v = (v & 2) ? 3 : 0;
		return StandardWeights[v];
	}

	// Weight of a pixel that holds a value of its own (a neighbour of an interpolated pixel).
	int weightAt(std::uint32_t gx, std::uint32_t gy) const
	{
		std::uint32_t modulation, colour;
		readWords(gx / BlockW, gy / 4, modulation, colour);
		const std::uint32_t px = gx % BlockW, py = gy % 4;
		if (!(colour & 1))
			return ((modulation >> (py * 8 + px)) & 1) ? 8 : 0;
		return storedWeight(modulation, px, py);
	}

	// Bilinear blend of the four blocks' colours A and B, then the modulation between them.
	void shade(const SBlock quad[4], std::uint32_t fx, std::uint32_t fy, int weight, bool punch, std::uint8_t* pixel) const
	{
		const int wx1 = (int)fx, wx0 = (int)BlockW - wx1;
		const int wy1 = (int)fy, wy0 = 4 - wy1;
		const int w[4] = {wx0 * wy0, wx1 * wy0, wx0 * wy1, wx1 * wy1};
		const int total = (int)BlockW * 4;
		for (int c = 0; c < 4; ++c)
		{
			const int a = quad[0].A[c] * w[0] + quad[1].A[c] * w[1] + quad[2].A[c] * w[2] + quad[3].A[c] * w[3];
			const int b = quad[0].B[c] * w[0] + quad[1].B[c] * w[1] + quad[2].B[c] * w[2] + quad[3].B[c] * w[3];
			pixel[c] = (std::uint8_t)((a * (8 - weight) + b * weight + 4 * total) >> ShadeShift);
		}
		pixel[3] = (std::uint8_t)(pixel[3] & (punch ? 0 : 0xFF));
	}

	const std::uint8_t* Data;
	bool TwoBits;
	std::uint32_t BlockW;
	std::uint32_t Width;
	std::uint32_t Height;
	std::uint32_t BlocksX = 0;
	std::uint32_t BlocksY = 0;
	std::uint32_t GridW = 0;
	std::uint32_t GridH = 0;
	std::uint32_t MinBlocks = 0;
	std::uint32_t InterleavedBits = 0;
	std::uint32_t ShadeShift = 7;
};

} // namespace

bool isPVRTCDecodableSize(std::uint32_t width, std::uint32_t height)
{
	return isPowerOfTwo(width) && isPowerOfTwo(height) && width <= MAX_SIDE && height <= MAX_SIDE;
}

std::uint32_t getPVRTCCompressedSize(bool twoBitsPerPixel, std::uint32_t width, std::uint32_t height)
{
	if (!isPVRTCDecodableSize(width, height))
		return 0;
	return CDecoder(nullptr, twoBitsPerPixel, width, height).compressedSize();
}

int PVRTCDecompress(const void* compressedData, int do2bitMode, int xDim, int yDim, unsigned char* resultImage)
{
	if (xDim <= 0 || yDim <= 0 || !resultImage)
		return 0;
	if (!compressedData || !isPVRTCDecodableSize((std::uint32_t)xDim, (std::uint32_t)yDim))
	{
		std::memset(resultImage, 0, (std::size_t)xDim * (std::size_t)yDim * 4);
		return 0;
	}
	const CDecoder decoder(static_cast<const std::uint8_t*>(compressedData), do2bitMode != 0, (std::uint32_t)xDim,
	                       (std::uint32_t)yDim);
	decoder.decode(resultImage);
	return (int)decoder.compressedSize();
}

} // namespace video
} // namespace lumora
