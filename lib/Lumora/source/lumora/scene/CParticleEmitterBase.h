#ifndef LUMORA_SCENE_CPARTICLEEMITTERBASE_H
#define LUMORA_SCENE_CPARTICLEEMITTERBASE_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "lumora/core/SColor.h"
#include "lumora/core/vector3d.h"
#include "lumora/os/Randomizer.h"
#include "lumora/scene/ParticleEmitterAttributes.h"
#include "lumora/scene/SParticle.h"

namespace lumora
{
namespace scene
{

//! The emission settings every classic emitter holds, and the steps they share: the rate's
//! accumulator, the velocity's deviation, the life time and the start colour. TInterface is the
//! kind's interface (IParticleEmitter or one derived from it).
template <class TInterface>
class CParticleEmitterBase : public TInterface
{
public:
	//! Most particles one call hands out, whatever the rates ask, so a wild rate cannot exhaust memory.
	static constexpr std::uint32_t kMaxParticlesPerCall = 65536;

	CParticleEmitterBase(const core::vector3df& direction, std::uint32_t minParticlesPerSecond,
						 std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor,
						 const video::SColor& maxStartColor, std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
						 std::int32_t maxAngleDegrees)
		: Direction(direction), MinParticlesPerSecond(minParticlesPerSecond),
		  MaxParticlesPerSecond(maxParticlesPerSecond), MinStartColor(minStartColor), MaxStartColor(maxStartColor),
		  MinLifeTime(lifeTimeMin), MaxLifeTime(lifeTimeMax), MaxAngleDegrees(maxAngleDegrees)
	{
	}

	void setDirection(const core::vector3df& direction) override { Direction = direction; }
	void setMinParticlesPerSecond(std::uint32_t count) override { MinParticlesPerSecond = count; }
	void setMaxParticlesPerSecond(std::uint32_t count) override { MaxParticlesPerSecond = count; }
	void setMinStartColor(const video::SColor& color) override { MinStartColor = color; }
	void setMaxStartColor(const video::SColor& color) override { MaxStartColor = color; }

	const core::vector3df& getDirection() const override { return Direction; }
	std::uint32_t getMinParticlesPerSecond() const override { return MinParticlesPerSecond; }
	std::uint32_t getMaxParticlesPerSecond() const override { return MaxParticlesPerSecond; }
	const video::SColor& getMinStartColor() const override { return MinStartColor; }
	const video::SColor& getMaxStartColor() const override { return MaxStartColor; }

	//! Milliseconds gathered since the last emission.
	std::uint32_t getTimeAccumulator() const { return Time; }

	//! The emission settings as saved in scene files.
	particle_emitter::SEmissionSettings getEmission() const
	{
		particle_emitter::SEmissionSettings settings;
		settings.Direction = Direction;
		settings.MinParticlesPerSecond = MinParticlesPerSecond;
		settings.MaxParticlesPerSecond = MaxParticlesPerSecond;
		settings.MinStartColor = MinStartColor;
		settings.MaxStartColor = MaxStartColor;
		settings.MinLifeTime = MinLifeTime;
		settings.MaxLifeTime = MaxLifeTime;
		settings.MaxAngleDegrees = MaxAngleDegrees;
		return settings;
	}

	void setEmission(const particle_emitter::SEmissionSettings& settings)
	{
		Direction = settings.Direction;
		MinParticlesPerSecond = settings.MinParticlesPerSecond;
		MaxParticlesPerSecond = settings.MaxParticlesPerSecond;
		MinStartColor = settings.MinStartColor;
		MaxStartColor = settings.MaxStartColor;
		MinLifeTime = settings.MinLifeTime;
		MaxLifeTime = settings.MaxLifeTime;
		MaxAngleDegrees = settings.MaxAngleDegrees;
	}

protected:
	//! Reads the emission block into the settings (see readEmission); answers its answer.
	std::int32_t readEmissionBlock(io::IAttributes* in)
	{
		particle_emitter::SEmissionSettings settings = getEmission();
		const std::int32_t last = particle_emitter::readEmission(in, settings);
		setEmission(settings);
		return last;
	}

	//! Adds dt to the accumulator; once it passes the drawn rate's interval, answers the particles
	//! due (at most twice the maximum rate) and empties it, else answers 0.
	std::uint32_t advance(std::uint32_t dt)
	{
		Time += dt;
		std::uint32_t rate = MinParticlesPerSecond;
		if (MaxParticlesPerSecond != MinParticlesPerSecond)
			rate += static_cast<std::uint32_t>(os::Randomizer::rand()) % (MaxParticlesPerSecond - MinParticlesPerSecond);
		// A rate of 0 gives an endless interval: nothing is due.
		const float interval = 1000.0f / static_cast<float>(rate);
		if (!(static_cast<float>(Time) > interval))
			return 0;
		const double due = static_cast<double>(Time) / interval + 0.5;
		Time = 0;
		double cap = 2.0 * static_cast<double>(MaxParticlesPerSecond);
		if (cap > kMaxParticlesPerCall)
			cap = kMaxParticlesPerCall;
		return static_cast<std::uint32_t>(due < cap ? due : cap);
	}

	//! Gives a particle placed already its velocity, times and colours, drawing in that order.
	void fillMotion(SParticle& particle, std::uint32_t now) const
	{
		particle.velocity = deviate(Direction);
		particle.birthTime = now;
		particle.deathTime = now + MinLifeTime;
		if (MaxLifeTime != MinLifeTime)
			particle.deathTime += static_cast<std::uint32_t>(os::Randomizer::rand()) % (MaxLifeTime - MinLifeTime);
		particle.color = drawColor();
		particle.birthColor = particle.color;
		particle.birthVelocity = particle.velocity;
	}

	//! The accumulator's particles from a domain: position draws first (from drawPosition), then the
	//! rest. The scratch array is reused between calls.
	template <class FPosition>
	std::uint32_t emitFromDomain(std::uint32_t now, std::uint32_t dt, SParticle*& out, FPosition drawPosition)
	{
		const std::uint32_t amount = advance(dt);
		if (amount == 0)
			return 0;
		Scratch.clear();
		for (std::uint32_t i = 0; i < amount; ++i)
		{
			SParticle particle;
			particle.position = drawPosition();
			fillMotion(particle, now);
			Scratch.push_back(particle);
		}
		out = Scratch.data();
		return static_cast<std::uint32_t>(Scratch.size());
	}

	//! One draw: its remainder by span, or 0 for a span of 0, below 0 or not a number, so a
	//! zero-sized domain keeps its minimum or centre.
	static float drawSpan(float span)
	{
		const float draw = static_cast<float>(os::Randomizer::rand());
		if (!(span > 0.0f) || !std::isfinite(span))
			return 0.0f;
		return std::fmod(draw, span);
	}

	//! Turns (x, z) about (cx, cz) in the XZ plane by the angle in degrees.
	static void turnXZ(core::vector3df& point, const core::vector3df& center, double degrees)
	{
		const double radians = degrees * (3.14159265358979323846 / 180.0);
		const float c = static_cast<float>(std::cos(radians));
		const float s = static_cast<float>(std::sin(radians));
		const float dx = point.X - center.X;
		const float dz = point.Z - center.Z;
		point.X = center.X + dx * c - dz * s;
		point.Z = center.Z + dx * s + dz * c;
	}

	//! Three draws of whole degrees in [-m, m), turned about Z, then X, then Y.
	core::vector3df deviate(core::vector3df v) const
	{
		if (MaxAngleDegrees == 0)
			return v;
		const std::int64_t m = MaxAngleDegrees;
		double angles[3];
		for (double& angle : angles)
			angle = static_cast<double>(static_cast<std::int64_t>(os::Randomizer::rand()) % (2 * m) - m) *
					(3.14159265358979323846 / 180.0);
		float c = static_cast<float>(std::cos(angles[0]));
		float s = static_cast<float>(std::sin(angles[0]));
		float x = v.X * c - v.Y * s;
		float y = v.X * s + v.Y * c;
		v.X = x;
		v.Y = y;
		c = static_cast<float>(std::cos(angles[1]));
		s = static_cast<float>(std::sin(angles[1]));
		y = v.Y * c - v.Z * s;
		float z = v.Y * s + v.Z * c;
		v.Y = y;
		v.Z = z;
		c = static_cast<float>(std::cos(angles[2]));
		s = static_cast<float>(std::sin(angles[2]));
		x = v.X * c - v.Z * s;
		z = v.X * s + v.Z * c;
		v.X = x;
		v.Z = z;
		return v;
	}

	//! One draw between the start colours, channel by channel; the maximum is reachable, the
	//! minimum only where both agree.
	video::SColor drawColor() const
	{
		float f = static_cast<float>(os::Randomizer::rand() % 100) / 100.0f;
		if (f < 0.0f)
			f = 0.0f;
		if (f > 1.0f)
			f = 1.0f;
		const std::uint32_t mins[4] = {MinStartColor.getRed(), MinStartColor.getGreen(), MinStartColor.getBlue(),
									   MinStartColor.getAlpha()};
		const std::uint32_t maxs[4] = {MaxStartColor.getRed(), MaxStartColor.getGreen(), MaxStartColor.getBlue(),
									   MaxStartColor.getAlpha()};
		std::uint32_t out[4];
		for (int i = 0; i < 4; ++i)
		{
			const float lo = static_cast<float>(mins[i]);
			const float c = lo + (static_cast<float>(maxs[i]) - lo) * (1.0f - f);
			out[i] = c < 0.0f ? 0u : (c >= 255.0f ? 255u : static_cast<std::uint32_t>(c));
		}
		return video::SColor(out[0], out[1], out[2], out[3]);
	}

	core::vector3df Direction;
	std::uint32_t MinParticlesPerSecond;
	std::uint32_t MaxParticlesPerSecond;
	video::SColor MinStartColor;
	video::SColor MaxStartColor;
	std::uint32_t MinLifeTime;
	std::uint32_t MaxLifeTime;
	std::int32_t MaxAngleDegrees;
	//! Milliseconds since the last emission.
	std::uint32_t Time = 0;
	//! The particles of the last call, handed to the caller.
	std::vector<SParticle> Scratch;
};

} // namespace scene
} // namespace lumora

#endif
