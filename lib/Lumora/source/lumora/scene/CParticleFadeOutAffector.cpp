/*
 * Fades particles toward a target colour as their death nears, and saves and loads the two
 * settings that control it. For each particle, affect turns the remaining life into a blend share
 * and passes the four channels through fadeChannel. The blend starts from birthColor, not the
 * current colour, so repeated calls do not compound.
 */
#include "lumora/scene/CParticleFadeOutAffector.h"

#include "lumora/scene/ParticleAffectorSupport.h"
#include "lumora/scene/SParticle.h"

namespace lumora
{
namespace scene
{

namespace
{
std::uint32_t fadeChannel(std::uint32_t birth, std::uint32_t target, float toTarget)
{
	// With birth 200, target 0 and toTarget 0.25 this gives 150.
	const float c = (float)birth + ((float)target - (float)birth) * toTarget;
	// Written as a negated test so that a NaN also ends at 0 instead of reaching the integer cast.
	if (!(c > 0.0f))
		return 0;
	if (c >= 255.0f)
		return 255;
	return (std::uint32_t)c;
}
} // namespace

CParticleFadeOutAffector::CParticleFadeOutAffector(const video::SColor& targetColor, std::uint32_t fadeOutTime)
	: TargetColor(targetColor), FadeOutTime(fadeOutTime == 0 ? 1.0f : (float)fadeOutTime)
{
}

void CParticleFadeOutAffector::affect(std::uint32_t now, SParticle* particles, std::uint32_t count)
{
	if (!Enabled || count == 0 || particles == nullptr)
		return;
	for (std::uint32_t i = 0; i < count; ++i)
	{
		SParticle& p = particles[i];
		// Past its death the difference wraps to a large value, so the particle is not faded.
		const float left = (float)(p.deathTime - now);
		if (!(left < FadeOutTime))
			continue;
		// The divisor is above 0 here: left is never negative, and a fade time of 0 or less fails
		// the test above.
		float f = left / FadeOutTime;
		if (!(f > 0.0f))
			f = 0.0f;
		else if (f > 1.0f)
			f = 1.0f;
		const float toTarget = 1.0f - f;
		const video::SColor& b = p.birthColor;
		p.color = video::SColor(fadeChannel(b.getRed(), TargetColor.getRed(), toTarget), fadeChannel(b.getGreen(), TargetColor.getGreen(), toTarget),
			fadeChannel(b.getBlue(), TargetColor.getBlue(), toTarget), fadeChannel(b.getAlpha(), TargetColor.getAlpha(), toTarget));
	}
}

void CParticleFadeOutAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addColor("TargetColor", TargetColor, false);
	out->addFloat("FadeOutTime", FadeOutTime, false);
}

std::int32_t CParticleFadeOutAffector::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	// FadeOutTime is read only if TargetColor was read.
	particle_affector::CBlockReader reader(in, startIndex);
	(void)(reader.readColor("TargetColor", TargetColor) && reader.readFloat("FadeOutTime", FadeOutTime));
	return reader.index();
}

} // namespace scene
} // namespace lumora
