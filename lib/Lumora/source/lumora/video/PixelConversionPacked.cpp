/*
 * Converts pixels whose channels are bit fields of one little-endian integer of up to 32 bits.
 * convertPackedPixels derives shifts, masks and tables from the two descriptors once per call,
 * then picks a loop by source size, destination size and colour mode, each turned into a template
 * argument on the way down through runDst, runModes and run. A channel is moved by plain shifts,
 * by shifts with its top bits repeated below, or through an expansion table, depending on how much
 * it widens. Larger images can replace this arithmetic by one lookup per source byte.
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

const std::uint16_t ExpandTable1[2] = {0x0000, 0xFFFF};
const std::uint16_t ExpandTable2[4] = {0x0000, 0x5555, 0xAAAA, 0xFFFF};
const std::uint16_t ExpandTable4[16] = {0x0000, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777,
                                        0x8888, 0x9999, 0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD, 0xEEEE, 0xFFFF};

const std::uint16_t* getExpandTable(std::uint32_t bits)
{
	switch (bits)
	{
	case 1: return ExpandTable1;
	case 2: return ExpandTable2;
	case 4: return ExpandTable4;
	default: return nullptr;
	}
}

E_STORAGE_WIDTH getStorageWidth(E_PIXEL_FORMAT format)
{
	const SPixelFormatDesc& d = getDesc(format);
	// For packed and single-channel formats the component type spans the whole pixel. For the
	// others it spans one channel, so the width follows from the count: three 8-bit channels are
	// reported as 32 bits although the pixel has 3 bytes.
	if ((d.Flags & EPFF_PACKED) || d.ChannelCount == 1)
	{
		switch (d.ComponentType)
		{
		case EPCT_U8: return ESW_8;
		case EPCT_U16: return ESW_16;
		case EPCT_U32: return ESW_32;
		default: return ESW_NONE;
		}
	}
	if (d.ChannelCount < 2)
		return ESW_NONE;
	if (d.ComponentType == EPCT_U8)
		return d.ChannelCount == 2 ? ESW_16 : ESW_32;
	if (d.ComponentType == EPCT_U16)
		return d.ChannelCount == 2 ? ESW_32 : ESW_NONE;
	return ESW_NONE;
}

void computeChannelShifts(SChannelShifts& out, E_PIXEL_FORMAT src, E_PIXEL_FORMAT dst)
{
	const SPixelFormatDesc& s = getDesc(src);
	const SPixelFormatDesc& d = getDesc(dst);
	for (int c = 0; c < 4; ++c)
	{
		// Narrowing from 8 to 5 bits adds 3 to the right shift, which drops the low bits. Widening
		// from 5 to 8 adds 3 to the left shift, leaving 3 low bits for the replication. Widening
		// beyond twice the width adds nothing, because a table entry already has the destination
		// width.
		const std::uint32_t bS = s.ChannelBits[c];
		const std::uint32_t bD = d.ChannelBits[c];
		out.DstMasks[c] = d.Masks[c];
		out.RightShifts[c] = (std::uint8_t)(s.ChannelShifts[c] + (bS > bD ? bS - bD : 0));
		out.LeftShifts[c] = (std::uint8_t)(d.ChannelShifts[c] + (bS < bD && 2 * bS >= bD ? bD - bS : 0));
	}
	// The full mask means opaque. It stays 0 when the source has alpha of its own, as it is ORed
	// into each pixel.
	out.AlphaFill = ((d.Flags & EPFF_ALPHA) && !(s.Flags & EPFF_ALPHA)) ? d.Masks[EC_ALPHA] : 0;
}

void computeChannelExpansion(SChannelExpansion& out, E_PIXEL_FORMAT src, E_PIXEL_FORMAT dst)
{
	computeChannelShifts(out.Shifts, src, dst);
	const SPixelFormatDesc& s = getDesc(src);
	const SPixelFormatDesc& d = getDesc(dst);
	for (int c = 0; c < 3; ++c)
	{
		const int bS = s.ChannelBits[c];
		const int bD = d.ChannelBits[c];
		// k is the number of low source bits that are not repeated. From 5 to 8 bits k is 2, so
		// the mask keeps the top 3 bits: 22 (10110) gives 10110000 from the main move and 101 from
		// the repeat, together 181. With equal or narrowing widths k is at least bS and the mask
		// is empty, so such a channel is just moved.
		const int k = 2 * bS - bD;
		out.SrcMasks[c] = s.Masks[c];
		out.ReplicateMasks[c] = (k < 0 || k >= 32) ? 0 : (s.Masks[c] & (s.Masks[c] << k));
		out.ReplicateRightShifts[c] = (std::uint8_t)(k + out.Shifts.RightShifts[c]);
		out.ReplicateLeftShifts[c] = d.ChannelShifts[c];
	}
	out.AlphaTableShift = (std::uint8_t)(16 - d.ChannelBits[EC_ALPHA]);
	out.AlphaTable = getExpandTable(s.ChannelBits[EC_ALPHA]);
	out.SrcAlphaMask = s.Masks[EC_ALPHA];
}

namespace
{

// One channel move with its shifts made safe once: a shift of 32 or more gives 0, so such a
// channel gets a zero mask here instead of a test per pixel.
struct SMove
{
	std::uint32_t Mask = 0;
	std::uint32_t Right = 0;
	std::uint32_t Left = 0;

	SMove() = default;
	SMove(std::uint32_t mask, std::uint32_t right, std::uint32_t left)
	{
		if (right < 32 && left < 32)
		{
			Mask = mask;
			Right = right;
			Left = left;
		}
	}
	[[gnu::always_inline]] std::uint32_t operator()(std::uint32_t v) const { return ((v >> Right) << Left) & Mask; }
};

// A table lookup of one channel: index (v & SrcMask) >> Right, entry >> TableShift, then << Left.
struct SLookup
{
	const std::uint16_t* Table;
	std::uint32_t SrcMask;
	std::uint32_t Right;
	std::uint32_t TableShift;
	std::uint32_t Left;
	std::uint32_t DstMask;
	[[gnu::always_inline]] std::uint32_t operator()(std::uint32_t v) const
	{
		// A 2-bit channel with value 2 reads 0xAAAA; for 8 destination bits the table shift is 8,
		// which leaves 0xAA, or 170. The source mask keeps the index within the table of that
		// channel's width.
		return (((std::uint32_t)Table[(v & SrcMask) >> Right] >> TableShift) << Left) & DstMask;
	}
};

// A mode is "linear" when its value is the OR of what each source byte gives alone (shifts and
// masks only); such a conversion can run through one 256-entry table per source byte.
struct SColourShift
{
	static constexpr bool Linear = true;
	SMove C[3];
	[[gnu::always_inline]] std::uint32_t operator()(std::uint32_t v) const { return C[0](v) | C[1](v) | C[2](v); }
};

struct SColourReplicate
{
	static constexpr bool Linear = true;
	std::uint32_t SrcMask[3];
	SMove Main[3];   // applied to v & SrcMask
	std::uint32_t RepeatMask[3];
	SMove Repeat[3]; // applied to v & RepeatMask: the top bits repeated below
	std::uint32_t DstMask[3];
	[[gnu::always_inline]] std::uint32_t channel(std::uint32_t v, int c) const
	{
		return (Main[c](v & SrcMask[c]) | Repeat[c](v & RepeatMask[c])) & DstMask[c];
	}
	[[gnu::always_inline]] std::uint32_t operator()(std::uint32_t v) const { return channel(v, 0) | channel(v, 1) | channel(v, 2); }
};

struct SColourTable
{
	static constexpr bool Linear = false;
	SLookup C[3];
	[[gnu::always_inline]] std::uint32_t operator()(std::uint32_t v) const { return C[0](v) | C[1](v) | C[2](v); }
};

struct SAlphaShift
{
	static constexpr bool Linear = true;
	SMove A;
	[[gnu::always_inline]] std::uint32_t operator()(std::uint32_t v) const { return A(v); }
};

struct SAlphaTable
{
	static constexpr bool Linear = false;
	SLookup A;
	[[gnu::always_inline]] std::uint32_t operator()(std::uint32_t v) const { return A(v); }
};

template <std::uint32_t SB, std::uint32_t DB, class Colour, class Alpha>
struct SPackedOp
{
	static constexpr std::uint32_t FixedSrcBytes = SB;
	static constexpr std::uint32_t FixedDstBytes = DB;
	Colour C;
	Alpha A;
	std::uint32_t Fill;
	[[gnu::always_inline]] void operator()(const std::uint8_t* s, std::uint8_t* d) const
	{
		const std::uint32_t v = readLE<SB>(s);
		writeLE<DB>(d, C(v) | A(v) | Fill);
	}
};

enum E_COLOUR_MODE
{
	ECM_SHIFT,
	ECM_REPLICATE,
	ECM_TABLE
};

// Everything a conversion loop holds in locals, built once per call.
struct SPackedSetup
{
	// buildSetup fills the members for all modes, but the loop uses only those that ColourMode and
	// AlphaByTable select.
	E_COLOUR_MODE ColourMode;
	bool AlphaByTable;
	SColourShift Shift;
	SColourReplicate Replicate;
	SColourTable Table;
	SAlphaShift AlphaShift;
	SAlphaTable AlphaTable;
	std::uint32_t Fill;
};

std::uint32_t widthOrOther(std::uint32_t self, std::uint32_t other) { return self ? self : other; }

void buildSetup(SPackedSetup& p, E_PIXEL_FORMAT src, E_PIXEL_FORMAT dst)
{
	SChannelExpansion e;
	computeChannelExpansion(e, src, dst);
	const SChannelShifts& sh = e.Shifts;
	const SPixelFormatDesc& s = getDesc(src);
	const SPixelFormatDesc& d = getDesc(dst);

	// A channel missing on one side takes the width of the other, so the two compare as equal and
	// no widening is chosen for it.
	const std::uint32_t gS = widthOrOther(s.ChannelBits[EC_GREEN], d.ChannelBits[EC_GREEN]);
	const std::uint32_t gD = widthOrOther(d.ChannelBits[EC_GREEN], s.ChannelBits[EC_GREEN]);
	// Green alone decides for all three colours. From 8 to 6 bits it is a shift, from 6 to 8 a
	// replication, and from 2 to 8 a table, because repeating the bits once would fill only 4 of
	// the 8.
	p.ColourMode = gS >= gD ? ECM_SHIFT : (gD <= 2 * gS ? ECM_REPLICATE : ECM_TABLE);
	for (int c = 0; c < 3 && p.ColourMode == ECM_TABLE; ++c)
	{
		// Only 1-, 2- and 4-bit sources widened to at most 16 bits have tables.
		if (!getExpandTable(s.ChannelBits[c]) || d.ChannelBits[c] > 16)
			p.ColourMode = ECM_REPLICATE;
	}

	for (int c = 0; c < 3; ++c)
	{
		p.Shift.C[c] = SMove(sh.DstMasks[c], sh.RightShifts[c], sh.LeftShifts[c]);
		p.Replicate.SrcMask[c] = e.SrcMasks[c];
		p.Replicate.Main[c] = SMove(0xFFFFFFFFu, sh.RightShifts[c], sh.LeftShifts[c]);
		p.Replicate.RepeatMask[c] = e.ReplicateMasks[c];
		p.Replicate.Repeat[c] = SMove(0xFFFFFFFFu, e.ReplicateRightShifts[c], e.ReplicateLeftShifts[c]);
		p.Replicate.DstMask[c] = sh.DstMasks[c];
		// A channel without a table gets ExpandTable1 as a placeholder. It is not looked up, since
		// the loop above has then already moved the mode away from ECM_TABLE.
		const std::uint16_t* table = getExpandTable(s.ChannelBits[c]);
		p.Table.C[c] = SLookup{table ? table : ExpandTable1, e.SrcMasks[c], sh.RightShifts[c] & 31u,
		                       (std::uint32_t)(16 - d.ChannelBits[c]) & 31u, sh.LeftShifts[c] & 31u, sh.DstMasks[c]};
	}

	const std::uint32_t aS = widthOrOther(s.ChannelBits[EC_ALPHA], d.ChannelBits[EC_ALPHA]);
	const std::uint32_t aD = widthOrOther(d.ChannelBits[EC_ALPHA], s.ChannelBits[EC_ALPHA]);
	// The table serves alpha that widens, such as 1 bit to 8, where a set bit must become 255. It
	// is not combined with table colours: runModes pairs those with the alpha shift only.
	p.AlphaByTable = !(aS >= aD || p.ColourMode == ECM_TABLE) && e.AlphaTable && d.ChannelBits[EC_ALPHA] <= 16;
	p.AlphaShift.A = SMove(sh.DstMasks[EC_ALPHA], sh.RightShifts[EC_ALPHA], sh.LeftShifts[EC_ALPHA]);
	p.AlphaTable.A = SLookup{e.AlphaTable ? e.AlphaTable : ExpandTable1, e.SrcAlphaMask, sh.RightShifts[EC_ALPHA] & 31u,
	                         e.AlphaTableShift & 31u, d.ChannelShifts[EC_ALPHA] & 31u, sh.DstMasks[EC_ALPHA]};
	// When the source lacks alpha, this covers the whole alpha mask, so whatever the alpha move
	// takes from the pixel is overruled by the OR.
	p.Fill = sh.AlphaFill;
}

struct SRowArgs
{
	const std::uint8_t* Src;
	std::uint32_t SrcPitch;
	std::uint32_t SrcBytes;
	std::uint8_t* Dst;
	std::uint32_t DstPitch;
	std::uint32_t DstBytes;
	std::uint32_t Width;
	std::uint32_t Height;
	bool Flip;
};

// The destination value of a pixel as the OR of one table entry per source byte.
template <std::uint32_t SB, std::uint32_t DB>
struct SByteTableOp
{
	static constexpr std::uint32_t FixedSrcBytes = SB;
	static constexpr std::uint32_t FixedDstBytes = DB;
	const std::uint32_t (*Tables)[256];
	[[gnu::always_inline]] void operator()(const std::uint8_t* s, std::uint8_t* d) const
	{
		// All source bytes are read before writeLE stores the result, as the pixel may be
		// converted in place.
		std::uint32_t v = Tables[0][s[0]];
		if constexpr (SB > 1)
			v |= Tables[1][s[1]];
		if constexpr (SB > 2)
			v |= Tables[2][s[2]];
		if constexpr (SB > 3)
			v |= Tables[3][s[3]];
		writeLE<DB>(d, v);
	}
};

// Building the tables costs 256 conversions per source byte, so they pay from this many pixels on.
template <std::uint32_t SB>
constexpr std::uint64_t BYTE_TABLE_MIN_PIXELS = 256u * SB;

template <std::uint32_t SB, std::uint32_t DB, class Colour, class Alpha>
bool run(const SRowArgs& a, const Colour& c, const Alpha& alpha, std::uint32_t fill)
{
	// Any conversion of one-byte pixels is one table; wider ones when every channel move is linear.
	if constexpr (SB == 1 || (Colour::Linear && Alpha::Linear))
	{
		// The count is 64-bit so that large images do not wrap. With 4-byte sources the limit is
		// 1024 pixels: a 16 x 16 image is computed pixel by pixel, a 32 x 32 image uses the
		// tables.
		if ((std::uint64_t)a.Width * a.Height >= BYTE_TABLE_MIN_PIXELS<SB>)
		{
			std::uint32_t tables[SB][256];
			for (std::uint32_t k = 0; k < SB; ++k)
				for (std::uint32_t b = 0; b < 256; ++b)
				{
					// The byte is put at its place in an otherwise zero pixel, so the entry holds
					// just its own share of the result. The fill is needed once per pixel and
					// therefore sits in the first table only.
					const std::uint32_t v = b << (8 * k);
					tables[k][b] = c(v) | alpha(v) | (k == 0 ? fill : 0u);
				}
			const SByteTableOp<SB, DB> op{tables};
			return runPixelRows(a.Src, a.SrcPitch, SB, a.Dst, a.DstPitch, DB, a.Width, a.Height, a.Flip, op);
		}
	}
	const SPackedOp<SB, DB, Colour, Alpha> op{c, alpha, fill};
	return runPixelRows(a.Src, a.SrcPitch, SB, a.Dst, a.DstPitch, DB, a.Width, a.Height, a.Flip, op);
}

template <std::uint32_t SB, std::uint32_t DB>
bool runModes(const SRowArgs& a, const SPackedSetup& p)
{
	switch (p.ColourMode)
	{
	case ECM_SHIFT:
		return p.AlphaByTable ? run<SB, DB>(a, p.Shift, p.AlphaTable, p.Fill) : run<SB, DB>(a, p.Shift, p.AlphaShift, p.Fill);
	case ECM_REPLICATE:
		return p.AlphaByTable ? run<SB, DB>(a, p.Replicate, p.AlphaTable, p.Fill)
		                      : run<SB, DB>(a, p.Replicate, p.AlphaShift, p.Fill);
	case ECM_TABLE:
		return run<SB, DB>(a, p.Table, p.AlphaShift, p.Fill);
	}
	return false;
}

template <std::uint32_t SB>
bool runDst(const SRowArgs& a, const SPackedSetup& p)
{
	switch (a.DstBytes)
	{
	case 1: return runModes<SB, 1>(a, p);
	case 2: return runModes<SB, 2>(a, p);
	case 3: return runModes<SB, 3>(a, p);
	case 4: return runModes<SB, 4>(a, p);
	default: return false;
	}
}

} // namespace

bool convertPackedPixels(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat,
                         void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	// Formats such as floats or three 16-bit channels stop here, before anything is written.
	if (getStorageWidth(srcFormat) == ESW_NONE || getStorageWidth(dstFormat) == ESW_NONE)
		return false;
	const SRowArgs a{static_cast<const std::uint8_t*>(src),
	                 srcPitch ? srcPitch : computePitch(srcFormat, width),
	                 getDesc(srcFormat).BytesPerUnit,
	                 static_cast<std::uint8_t*>(dst),
	                 dstPitch ? dstPitch : computePitch(dstFormat, width),
	                 getDesc(dstFormat).BytesPerUnit,
	                 width,
	                 height,
	                 flip};
	SPackedSetup p;
	buildSetup(p, srcFormat, dstFormat);
	// Chosen by the true byte count and not by the storage width, which would treat 3-byte pixels
	// as 4 bytes and read past each one.
	switch (a.SrcBytes)
	{
	case 1: return runDst<1>(a, p);
	case 2: return runDst<2>(a, p);
	case 3: return runDst<3>(a, p);
	case 4: return runDst<4>(a, p);
	default: return false;
	}
}

} // namespace detail
} // namespace pixel_format
} // namespace video
} // namespace lumora
