#ifndef KESTRANE_TESTS_AURIX_DECODER_NATIVEMUSICRIG_H
#define KESTRANE_TESTS_AURIX_DECODER_NATIVEMUSICRIG_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "aurix/AurixTestSupport.h"
#include "aurix/decoder/native/DecoderNative.h"
#include "aurix/decoder/native/DecoderNativeCursor.h"
#include "fixtures/ArxnWriter.h"

namespace nativetest
{

//! A container over a memory stream with its decoder and one cursor.
struct Music
{
	explicit Music(const std::string& bytes) : Sound(bytes, new aurix::DecoderNative()) {}

	aurix::DecoderNativeCursor* cursor() const { return static_cast<aurix::DecoderNativeCursor*>(Sound.Cursor); }
	aurix::DecoderNative* decoder() const { return static_cast<aurix::DecoderNative*>(Sound.Decoder); }
	int channels() const { return cursor()->GetFormat().channels; }

	//! Up to `frames` frames in requests of `request` frames; fewer when the music ends.
	std::vector<std::int16_t> decode(int frames, int request = 256)
	{
		std::vector<std::int16_t> out;
		const int frameBytes = channels() * 2;
		if (frameBytes <= 0)
			return out;
		std::vector<std::int16_t> buffer((std::size_t)request * channels());
		while ((int)(out.size() / channels()) < frames && cursor()->HasData())
		{
			const int want = std::min(request, frames - (int)(out.size() / channels()));
			const int n = cursor()->Decode(buffer.data(), want * frameBytes);
			if (n <= 0)
				break;
			out.insert(out.end(), buffer.begin(), buffer.begin() + n / 2);
		}
		return out;
	}
	//! Everything until the music ends (at most `limit` frames).
	std::vector<std::int16_t> decodeAll(int request = 256, int limit = 1 << 20) { return decode(limit, request); }

	aurixtest::MemorySound Sound;
};

//! A stretch of equal samples.
struct Stretch
{
	std::int32_t value;
	std::int32_t count;
	bool operator==(const Stretch& other) const { return value == other.value && count == other.count; }
};

inline std::ostream& operator<<(std::ostream& out, const Stretch& run)
{
	return out << run.value << "x" << run.count;
}

//! The runs of equal values of the first channel.
inline std::vector<Stretch> runs(const std::vector<std::int16_t>& samples, int channels = 1)
{
	std::vector<Stretch> out;
	for (std::size_t i = 0; i < samples.size(); i += (std::size_t)channels)
	{
		if (!out.empty() && out.back().value == samples[i])
			++out.back().count;
		else
			out.push_back({samples[i], 1});
	}
	return out;
}

//! A mono 22050 Hz PCM container writer with `count` segments of `frames` frames, segment k all
//! at value 100 × (k + 1).
inline ArxnWriter constantSegments(int count, int frames)
{
	ArxnWriter w;
	w.setFormat(1, 1, 22050, 2);
	for (int k = 0; k < count; ++k)
		w.addSegment(ArxnWriter::constantPcm(frames, 1, (std::int16_t)(100 * (k + 1))), frames);
	return w;
}

} // namespace nativetest

#endif
