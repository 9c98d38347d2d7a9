#ifndef VECTA_CXFORM_H
#define VECTA_CXFORM_H

//! A colour transform: per channel (red, green, blue, alpha) a multiply term and an add term;
//! a channel value c becomes c × mult + add, limited to 0..255. Every value the operations compute
//! is stored as 0 when it is not finite.

#include "vecta/rgba.h"

namespace vecta
{

class stream;

class cxform
{
public:
	enum
	{
		RED = 0,
		GREEN = 1,
		BLUE = 2,
		ALPHA = 3
	};
	//! [channel][0] multiply, [channel][1] add: mr, ar, mg, ag, mb, ab, ma, aa.
	float m_[4][2];

	static const cxform identity;

	constexpr cxform() : m_{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}} {}

	//! The SWF CXFORM record (no alpha terms): multiply terms divided by 256.
	void read_rgb(stream* in);
	//! The SWF CXFORMWITHALPHA record.
	void read_rgba(stream* in);
	//! Makes this the transform that applies c first and then this one.
	void concatenate(const cxform& c);
	//! Multiply terms into 0..1, add terms into -255..255.
	void clamp();
	//! A colour through the transform.
	rgba transform(const rgba& in) const;

	bool operator==(const cxform& other) const;
	bool operator!=(const cxform& other) const { return !(*this == other); }

private:
	void readTerms(stream* in, int channels);
};

} // namespace vecta

#endif
