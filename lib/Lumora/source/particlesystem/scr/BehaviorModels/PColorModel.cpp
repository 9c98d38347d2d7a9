/*
 * Gives each newborn particle its own offset and span on the animation, then turns its age into a
 * track time and writes the colour found there. initColor has to run on a particle before
 * updateColor, which reads the animOffset and animLength stored then. When hasTrack answers false,
 * neither touches a particle.
 */
#include "particlesystem/include/BehaviorModels/PColorModel.h"

#include <cmath>

#include "particlesystem/include/IColorTrackEvaluator.h"
#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{
namespace
{

//! Truncated toward zero; false when the value does not fit a 32-bit count.
bool toMilliseconds(double value, std::int32_t& out)
{
	// Written as a negated range test so that NaN, which fails both comparisons, is refused as
	// well; the cast below has no defined result for it.
	if (!(value > -2147483648.0 && value < 2147483648.0))
		return false;
	out = static_cast<std::int32_t>(value);
	return true;
}

} // namespace

PColorModel::PColorModel()
{
	registerParameter("TextureTransformTrack", EPSPT_ANIMATION, &TextureTransformTrack);
	registerParameter("DiffuseColorTrack", EPSPT_ANIMATION, &DiffuseColorTrack);
	registerParameter("AnimKeyMappingType", EPSPT_S32, &AnimKeyMappingType);
	registerParameter("AnimOffset", EPSPT_FLOAT, &AnimOffset);
	registerParameter("AnimOffsetVariation", EPSPT_FLOAT, &AnimOffsetVariation);
	registerParameter("AnimLength", EPSPT_FLOAT, &AnimLength);
	registerParameter("AnimLengthVariation", EPSPT_FLOAT, &AnimLengthVariation);
	registerParameter("AnimScaleMultiplier", EPSPT_FLOAT, &AnimScaleMultiplier);
	registerParameter("AnimScaleMultiplierVariation", EPSPT_FLOAT, &AnimScaleMultiplierVariation);
}

void PColorModel::initColor(SParticle* first, SParticle* last)
{
	if (!hasTrack())
		return;
	PSRandom& random = getRandom();
	const float offsetWidth = AnimOffset * AnimOffsetVariation;
	const float lengthWidth = AnimLength * AnimLengthVariation;
	for (SParticle* p = first; p != last; ++p)
	{
		// AnimOffset 2 with variation 0.5 gives a width of 1, so offsets run from 1.5 to 2.5. A
		// zero width takes no draw.
		p->animOffset = AnimOffset + (offsetWidth != 0 ? random.getSpread(offsetWidth) : 0);
		p->animLength = AnimLength + (lengthWidth != 0 ? random.getSpread(lengthWidth) : 0);
	}
}

void PColorModel::updateColor(SParticle* first, SParticle* last)
{
	if (!hasTrack() || !DiffuseColorTrack || !Evaluator)
		return;
	for (SParticle* p = first; p != last; ++p)
	{
		// Type 1 stretches the track over the life: age 1 of life 4 with length 2, scale 1 and
		// offset 0 gives 0.5 s, thus 500 ms and frame 15. A zero life makes the value not finite,
		// and the particle then keeps its colour.
		const float t = AnimKeyMappingType == 1 ? p->animOffset + (p->age * p->animLength / p->life) * AnimScaleMultiplier
		                                        : p->animOffset + p->age;
		std::int32_t timeMs = 0;
		std::int32_t frame = 0;
		if (!toMilliseconds(t * 1000.0f, timeMs) || !toMilliseconds(t * 1000.0f / 33.333332f, frame))
			continue;
		std::uint32_t color = p->color;
		if (Evaluator->evaluate(DiffuseColorTrack, AnimationDatabase, timeMs, frame, color))
			p->color = color;
	}
}

} // namespace ps
} // namespace lumora
