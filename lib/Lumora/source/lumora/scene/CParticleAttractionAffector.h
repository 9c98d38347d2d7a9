/*
 * Declares an affector that pulls particles to a point or pushes them from it. The setters only
 * store values, which the next affect call applies to every particle it is given. The one piece of
 * running state is the time of the last call.
 */
#ifndef LUMORA_SCENE_CPARTICLEATTRACTIONAFFECTOR_H
#define LUMORA_SCENE_CPARTICLEATTRACTIONAFFECTOR_H

#include "lumora/scene/IParticleAttractionAffector.h"

namespace lumora
{
namespace scene
{

//! Moves particles straight towards the point (or away with attract off) on the chosen axes. The
//! first call only records the time.
class CParticleAttractionAffector : public IParticleAttractionAffector
{
public:
	CParticleAttractionAffector(const core::vector3d<float>& point = core::vector3d<float>(), float speed = 1.0f, bool attract = true,
		bool affectX = true, bool affectY = true, bool affectZ = true);

	// Changes the positions in place; now is in milliseconds. While disabled it moves nothing but
	// still records the time.
	void affect(std::uint32_t now, SParticle* particles, std::uint32_t count) override;

	void setPoint(const core::vector3d<float>& point) override { Point = point; }
	void setAttract(bool attract) override { Attract = attract; }
	void setAffectX(bool affect) override { AffectX = affect; }
	void setAffectY(bool affect) override { AffectY = affect; }
	void setAffectZ(bool affect) override { AffectZ = affect; }
	const core::vector3d<float>& getPoint() const override { return Point; }
	bool getAttract() const override { return Attract; }
	bool getAffectX() const override { return AffectX; }
	bool getAffectY() const override { return AffectY; }
	bool getAffectZ() const override { return AffectZ; }
	void setSpeed(float speed) override { Speed = speed; }
	float getSpeed() const override { return Speed; }

	//! "Point", "Speed", "Attract", "AffectX", "AffectY", "AffectZ".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	using IParticleAffector::deserializeAttributes;
	// Reads from startIndex onward and answers the index the reader ended on, so several affectors
	// can follow one another in one attribute list.
	std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	std::int32_t getType() const override { return EPAT_ATTRACT; }

private:
	// The target, in the same space as the particle positions.
	core::vector3d<float> Point;
	// Units per second. A negative value reverses the movement, as switching Attract does.
	float Speed;
	// The axis switches mask the finished movement; they do not change the direction it was
	// computed from.
	bool AffectX;
	bool AffectY;
	bool AffectZ;
	bool Attract;
	// Milliseconds of the last affect call; 0 means no time has been recorded yet.
	std::uint32_t LastTime = 0;
};

} // namespace scene
} // namespace lumora

#endif
