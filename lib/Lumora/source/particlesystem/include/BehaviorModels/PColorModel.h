#ifndef LUMORA_PS_PCOLORMODEL_H
#define LUMORA_PS_PCOLORMODEL_H

#include <cstdint>

#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{

//! Colours particles from the container's colour track, at a time that follows either the age or
//! the fraction of life. Does nothing unless a colour or texture-transform track is bound.
//! Parameters "DiffuseColorTrack", "TextureTransformTrack", "AnimKeyMappingType" (1 life-mapped),
//! "AnimOffset", "AnimOffsetVariation", "AnimLength", "AnimLengthVariation" (variations are
//! fractions), "AnimScaleMultiplier" and "AnimScaleMultiplierVariation" (kept, not used).
class PColorModel : public virtual IParticleContext
{
public:
	PColorModel();

	void resetColor() override {}
	//! Offset and length per particle, each with a draw only for a non-zero spread, the offset's first.
	void initColor(SParticle* first, SParticle* last) override;
	bool hasColorTrack() const override { return DiffuseColorTrack != nullptr; }
	void setColorTrackEvaluator(IColorTrackEvaluator* evaluator) override { Evaluator = evaluator; }
	//! Track time t = offset + age x length / life x multiplier (mapping 1) or offset + age; the
	//! colour track read at t x 1000 ms (truncated) with the frame t x 1000 / 33.333332 as key hint.
	//! Times beyond the range of a 32-bit millisecond count leave the colour.
	void updateColor(SParticle* first, SParticle* last) override;

protected:
	const collada::SAnimation* TextureTransformTrack = nullptr;
	const collada::SAnimation* DiffuseColorTrack = nullptr;
	std::int32_t AnimKeyMappingType = 0;
	float AnimOffset = 0;
	float AnimOffsetVariation = 0;
	float AnimLength = 0;
	float AnimLengthVariation = 0;
	float AnimScaleMultiplier = 0;
	float AnimScaleMultiplierVariation = 0;
	IColorTrackEvaluator* Evaluator = nullptr;

private:
	bool hasTrack() const { return DiffuseColorTrack || TextureTransformTrack; }
};

} // namespace ps
} // namespace lumora

#endif
