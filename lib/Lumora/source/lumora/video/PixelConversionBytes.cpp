/*
 * Converts pixels by moving whole bytes, for a short list of layouts that each have their own
 * compiled loop. tryConvertBytePermutation works out from the two format descriptors which source
 * byte each destination byte needs, looks that pattern up in FastPairs and runs the loop found
 * there. Matching goes by byte positions and not by format names, so one entry can serve several
 * pairs. A pattern that is not listed is left to the caller's other paths, with nothing written.
 */
#include "lumora/video/PixelConversion.h"
#include "lumora/video/PixelConversionRows.h"

namespace lumora
{
namespace video
{
namespace pixel_format
{
namespace detail
{

namespace
{

constexpr int OPAQUE = -1; // the destination byte is 0xFF (alpha the source lacks)

// Destination byte k is source byte Pk, or 0xFF; the positions are constants, so the compiler
// turns the loop into shuffles.
template <std::uint32_t SB, std::uint32_t DB, int P0, int P1, int P2, int P3>
struct SBytePermutationOp
{
	static constexpr std::uint32_t FixedSrcBytes = SB;
	static constexpr std::uint32_t FixedDstBytes = DB;

	template <int P>
	static std::uint8_t pick(const std::uint8_t* s)
	{
		if constexpr (P == OPAQUE)
			return 0xFF;
		else
			return s[P];
	}

	void operator()(const std::uint8_t* s, std::uint8_t* d) const
	{
		// The bytes are loaded before the first store because source and destination may be the
		// same pixel: with the positions 2, 1, 0, storing d[0] first would destroy the byte that
		// d[2] needs.
		const std::uint8_t b0 = pick<P0>(s), b1 = pick<P1>(s), b2 = pick<P2>(s);
		if constexpr (DB > 3)
		{
			const std::uint8_t b3 = pick<P3>(s);
			d[3] = b3;
		}
		d[0] = b0;
		d[1] = b1;
		d[2] = b2;
	}
};

struct SRowRequest
{
	const std::uint8_t* Src;
	std::uint32_t SrcPitch;
	std::uint8_t* Dst;
	std::uint32_t DstPitch;
	std::uint32_t Width;
	std::uint32_t Height;
	bool Flip;
};

template <std::uint32_t SB, std::uint32_t DB, int P0, int P1, int P2, int P3>
bool runPermutation(const SRowRequest& r)
{
	return runPixelRows(r.Src, r.SrcPitch, SB, r.Dst, r.DstPitch, DB, r.Width, r.Height, r.Flip,
	                    SBytePermutationOp<SB, DB, P0, P1, P2, P3>());
}

// Positions repeats the template arguments of Run, which cannot be read back from the function
// pointer. The two must agree in each entry, or a matching pair would run the wrong shuffle.
struct SFastPair
{
	std::uint32_t SrcBytes;
	std::uint32_t DstBytes;
	int Positions[4];
	bool (*Run)(const SRowRequest&);
};

// The pairs that loaders, writers and the texture manager convert most.
const SFastPair FastPairs[] = {
	{3, 4, {0, 1, 2, OPAQUE}, &runPermutation<3, 4, 0, 1, 2, OPAQUE>}, // R8G8B8 -> R8G8B8A8
	{3, 4, {2, 1, 0, OPAQUE}, &runPermutation<3, 4, 2, 1, 0, OPAQUE>}, // B8G8R8 -> R8G8B8A8, R8G8B8 -> B8G8R8A8
	{4, 4, {2, 1, 0, 3}, &runPermutation<4, 4, 2, 1, 0, 3>},           // R8G8B8A8 <-> B8G8R8A8
	{4, 4, {1, 2, 3, 0}, &runPermutation<4, 4, 1, 2, 3, 0>},           // A8R8G8B8 -> R8G8B8A8
	{4, 4, {3, 0, 1, 2}, &runPermutation<4, 4, 3, 0, 1, 2>},           // R8G8B8A8 -> A8R8G8B8
	{4, 4, {3, 2, 1, 0}, &runPermutation<4, 4, 3, 2, 1, 0>},           // R8G8B8A8 <-> A8B8G8R8
	{4, 3, {0, 1, 2, 0}, &runPermutation<4, 3, 0, 1, 2, 0>},           // R8G8B8A8 -> R8G8B8
	{4, 3, {2, 1, 0, 0}, &runPermutation<4, 3, 2, 1, 0, 0>},           // B8G8R8A8 -> R8G8B8
	{3, 3, {2, 1, 0, 0}, &runPermutation<3, 3, 2, 1, 0, 0>},           // R8G8B8 <-> B8G8R8
	{1, 4, {0, 0, 0, OPAQUE}, &runPermutation<1, 4, 0, 0, 0, OPAQUE>}, // L8 -> R8G8B8A8
};

bool isByteFormat(const SPixelFormatDesc& d)
{
	return d.ComponentType == EPCT_U8 && !(d.Flags & (EPFF_PACKED | EPFF_COMPRESSED | EPFF_FLOAT | EPFF_DEPTH | EPFF_STENCIL));
}

} // namespace

bool tryConvertBytePermutation(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch,
                               E_PIXEL_FORMAT dstFormat, void* dst, std::uint32_t dstPitch, std::uint32_t width,
                               std::uint32_t height, bool flip, bool& result)
{
	const SPixelFormatDesc& s = getDesc(srcFormat);
	const SPixelFormatDesc& d = getDesc(dstFormat);
	// A shuffle cannot compute a weighted luminance, and the op stores three bytes at least, so
	// smaller destination pixels are refused.
	if (!isByteFormat(s) || !isByteFormat(d) || (d.Flags & EPFF_LUMINANCE) || d.BytesPerUnit < 3)
		return false;
	if ((s.Flags & EPFF_LUMINANCE) && (s.Flags & EPFF_ALPHA))
		return false;

	// Entry k becomes the source byte for destination byte k. For B8G8R8 to R8G8B8A8, red goes
	// from byte 2 to byte 0, green stays at 1, blue goes from 0 to 2 and alpha is OPAQUE, giving
	// 2, 1, 0, OPAQUE.
	int positions[4] = {0, 0, 0, 0};
	for (int c = 0; c < 3; ++c)
	{
		if (s.ChannelBytes[c] == NO_CHANNEL_BYTE || d.ChannelBytes[c] >= d.BytesPerUnit)
			return false;
		positions[d.ChannelBytes[c]] = s.ChannelBytes[c];
	}
	if (d.Flags & EPFF_ALPHA)
	{
		if (d.ChannelBytes[EC_ALPHA] >= d.BytesPerUnit)
			return false;
		positions[d.ChannelBytes[EC_ALPHA]] = (s.Flags & EPFF_ALPHA) ? s.ChannelBytes[EC_ALPHA] : OPAQUE;
	}

	for (const SFastPair& pair : FastPairs)
	{
		if (pair.SrcBytes != s.BytesPerUnit || pair.DstBytes != d.BytesPerUnit)
			continue;
		bool same = true;
		// Only the bytes that the destination has are compared, so the fourth position of a
		// three-byte entry has no effect.
		for (std::uint32_t k = 0; k < d.BytesPerUnit; ++k)
			same = same && pair.Positions[k] == positions[k];
		if (!same)
			continue;
		const SRowRequest request{static_cast<const std::uint8_t*>(src), srcPitch, static_cast<std::uint8_t*>(dst),
		                          dstPitch, width, height, flip};
		result = pair.Run(request);
		return true;
	}
	return false;
}

} // namespace detail
} // namespace pixel_format
} // namespace video
} // namespace lumora
