/*
 * Reads colour transforms from the bit stream, combines them and applies them to colours. Scaled
 * and combined terms pass through finite, so an infinity or NaN becomes 0 instead of spreading
 * through later concatenations.
 */
#include "vecta/cxform.h"

#include <cmath>

#include "vecta/stream.h"

namespace vecta
{

namespace
{

float finite(float v)
{
	return std::isfinite(v) ? v : 0.0f;
}

float limit(float v, float low, float high)
{
	return v < low ? low : (v > high ? high : v);
}

std::uint8_t channelThrough(std::uint8_t c, const float terms[2])
{
	const float v = c * terms[0] + terms[1];
	if (!(v > 0.0f)) // also not a number
		return 0;
	if (v >= 255.0f)
		return 255;
	return static_cast<std::uint8_t>(v);
}

} // namespace

const cxform cxform::identity;

void cxform::readTerms(stream* in, int channels)
{
	in->align();
	const bool hasAdd = in->read_bool();
	const bool hasMult = in->read_bool();
	const int bits = in->read_uint(4);
	*this = identity;
	// All multiply terms precede the add terms in the stream; a raw 128 becomes 0.5. Absent terms,
	// and alpha when only three channels are read, keep their identity values.
	if (hasMult)
		for (int i = 0; i < channels; ++i)
			m_[i][0] = finite(in->read_sint(bits) / 256.0f);
	if (hasAdd)
		for (int i = 0; i < channels; ++i)
			m_[i][1] = static_cast<float>(in->read_sint(bits));
}

void cxform::read_rgb(stream* in)
{
	readTerms(in, 3);
}

void cxform::read_rgba(stream* in)
{
	readTerms(in, 4);
}

void cxform::concatenate(const cxform& c)
{
	for (int i = 0; i < 4; ++i)
	{
		// The add term comes first because it needs the old multiply term. With 0.5, 10 here and
		// 0.5, 20 in c, the result is 0.25, 20, so 100 becomes 45.
		m_[i][1] = finite(m_[i][1] + m_[i][0] * c.m_[i][1]);
		m_[i][0] = finite(m_[i][0] * c.m_[i][0]);
	}
}

void cxform::clamp()
{
	for (int i = 0; i < 4; ++i)
	{
		m_[i][0] = finite(limit(m_[i][0], 0.0f, 1.0f));
		m_[i][1] = finite(limit(m_[i][1], -255.0f, 255.0f));
	}
}

rgba cxform::transform(const rgba& in) const
{
	return rgba(channelThrough(in.m_r, m_[RED]), channelThrough(in.m_g, m_[GREEN]), channelThrough(in.m_b, m_[BLUE]),
		channelThrough(in.m_a, m_[ALPHA]));
}

bool cxform::operator==(const cxform& o) const
{
	for (int i = 0; i < 4; ++i)
		if (m_[i][0] != o.m_[i][0] || m_[i][1] != o.m_[i][1])
			return false;
	return true;
}

} // namespace vecta
