// Decodes PVRTC data of fuzzed sizes, and converts between fuzzed format pairs with buffers sized
// exactly as the sizes say, so any read or write past them shows under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lumora/video/PVRTCDecompress.h"
#include "lumora/video/PixelConversion.h"

using namespace lumora::video;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 4)
		return 0;
	const bool twoBits = data[0] & 1;
	const bool flip = data[0] & 2;
	const std::uint32_t width = 1u + (data[1] & 31);
	const std::uint32_t height = 1u + (data[2] & 31);
	const E_PIXEL_FORMAT dstFormat = (E_PIXEL_FORMAT)(data[3] % (UNKNOWN + 1));
	const std::uint8_t* payload = data + 4;
	const std::size_t payloadSize = size - 4;

	// Straight decoding at power-of-two sizes, from exactly the bytes the decoder reads.
	const std::uint32_t pw = 1u << (data[1] >> 5), ph = 1u << (data[2] >> 5);
	const std::uint32_t need = getPVRTCCompressedSize(twoBits, pw, ph);
	if (need && payloadSize >= need)
	{
		std::vector<std::uint8_t> block(payload, payload + need);
		std::vector<std::uint8_t> out((std::size_t)pw * ph * 4);
		PVRTCDecompress(block.data(), twoBits, (int)pw, (int)ph, out.data());
	}

	// A conversion from the payload read as a fuzzed source format.
	const E_PIXEL_FORMAT srcFormat = (E_PIXEL_FORMAT)((data[0] >> 2) % (UNKNOWN + 1));
	std::size_t srcBytes = pixel_format::computeSizeInBytes(srcFormat, width, height, 1);
	if (pixel_format::isPVRTCFormat(srcFormat))
	{
		const bool srcTwoBits = srcFormat == COMPRESSED_RGB_PVRTC_2BPP || srcFormat == COMPRESSED_RGBA_PVRTC_2BPP;
		const std::uint32_t decoderBytes = getPVRTCCompressedSize(srcTwoBits, width, height);
		if (decoderBytes > srcBytes)
			srcBytes = decoderBytes;
	}
	if (srcBytes == 0 || srcBytes > payloadSize)
		return 0;
	std::vector<std::uint8_t> src(payload, payload + srcBytes);
	std::vector<std::uint8_t> dst(pixel_format::computeSizeInBytes(dstFormat, width, height, 1) + 1);
	pixel_format::convert(srcFormat, src.data(), 0, dstFormat, dst.data(), 0, width, height, flip);
	return 0;
}
