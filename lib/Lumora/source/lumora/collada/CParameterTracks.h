#ifndef LUMORA_COLLADA_CPARAMETERTRACKS_H
#define LUMORA_COLLADA_CPARAMETERTRACKS_H

// The light-colour track and the material-parameter track classes by name, and the choice among
// the material ones.

#include <type_traits>

#include "lumora/collada/CParameterMixins.h"
#include "lumora/collada/CVirtualEx.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

using CLightColorTrack = CVirtualEx<CApplyValueEx<core::vector3d<float>, CLightColorMixin<unsigned char>>>;

//! N floats (one float as itself), whole (C -1) or component C.
template <int N, int C>
using CFloatParameterTrack = CVirtualEx<
	CApplyValueEx<std::conditional_t<N == 1, float, float[N]>,
				  CMixin<float, N,
						 SMaterialSetParam<SAnimationTypes<std::conditional_t<N == 1, float, float[N]>,
														   std::conditional_t<N == 1, float, float[N]>>>,
						 C, float>>>;
//! A colour of N bytes, whole (C -1) or component C.
template <int N, int C>
using CColorParameterTrack =
	CVirtualEx<CApplyValueEx<unsigned char[N], CMixin<unsigned char, N,
													  SMaterialSetParam<SAnimationTypes<unsigned char[N], video::SColor>>,
													  C, unsigned char>>>;

//! The material track over count components (floats 1 to 4, bytes 3 or 4), whole (component -1)
//! or one component; null for any other form.
CAnimationTrackEx* materialParameterTrack(bool bytes, std::int32_t count, int component);

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
