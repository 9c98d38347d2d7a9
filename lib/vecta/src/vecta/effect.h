#ifndef VECTA_EFFECT_H
#define VECTA_EFFECT_H

//! The effect of a placed character: a blend mode and the filters it can show (drop shadow,
//! blur, glow). Other SWF filter kinds are read and dropped.

#include <cstdint>

#include "vecta/array.h"

namespace vecta
{

class stream;

struct filter
{
	enum id_filter
	{
		DROP_SHADOW = 0,
		BLUR = 1,
		GLOW = 2
	};

	std::int32_t m_id = DROP_SHADOW;
	std::uint32_t m_color = 0; //!< ARGB
	float m_angle = 0.0f;      //!< radians
	float m_distance = 0.0f;
	float m_strength = 0.0f;
	bool m_inner = false;
	bool m_knockout = false;
	bool m_composite_source = false;
	float m_blur_x = 0.0f;
	float m_blur_y = 0.0f;
	std::int32_t m_passes = 0;
};

struct effect
{
	//! The normal blend mode (0) with no filters.
	static const effect identity;

	std::int32_t m_blend_mode = 0;
	array<filter> m_filters;
};

//! Reads a SWF FILTERLIST into the effect's filters (replacing them); the blend mode is the
//! caller's. An unknown filter kind ends the list with a log line, since its size is unknown.
void read_filter_list(stream* in, effect& out);

} // namespace vecta

#endif
