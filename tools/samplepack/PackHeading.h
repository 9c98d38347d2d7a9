#ifndef TOOLS_SAMPLEPACK_PACKHEADING_H
#define TOOLS_SAMPLEPACK_PACKHEADING_H

#include <cstdint>

namespace sample_town
{
//! The record's rz for a compass heading (0 facing south, 90 east, 180 north, 270 west). The
//! engine's rotation table turns a model by rz the other way round about z (rz 90 faces west), so
//! the record holds the heading mirrored.
inline float recordTurnOf(std::int32_t heading)
{
	const std::int32_t wrapped = ((heading % 360) + 360) % 360;
	return static_cast<float>((360 - wrapped) % 360);
}
} // namespace sample_town

#endif
