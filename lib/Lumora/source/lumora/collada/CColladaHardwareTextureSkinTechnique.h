#ifndef LUMORA_COLLADA_CCOLLADAHARDWARETEXTURESKINTECHNIQUE_H
#define LUMORA_COLLADA_CCOLLADAHARDWARETEXTURESKINTECHNIQUE_H

#include <cstdint>
#include <map>

#include "lumora/collada/IColladaSkinTechnique.h"

namespace lumora
{
namespace collada
{
namespace detail
{

//! Skins in the vertex shader from a bone texture: one RGBA32F row of four texels per joint
//! ("Bone Texture"), with the texel step ("Bone Texture Params").
class CColladaHardwareTextureSkinTechnique : public IColladaSkinTechnique
{
public:
	using IColladaSkinTechnique::IColladaSkinTechnique;

	//! Makes (or keeps, when wide enough) the bone texture and writes the joint matrices into it.
	void prepareCache() override;
	//! Keeps the driver for the texture; makes the proxy.
	bool init(SSkinBuffer& buffer, scene::CMeshBuffer* source, video::IVideoDriver* driver, bool flag) override;
	void skin(SSkinBuffer& buffer, scene::CMeshBuffer* source) override;
	bool checkAvailability(const video::STechnique& technique) const override { return checkAvailabilityStatic(technique); }
	//! First-pass "Bone Texture" and "Bone Texture Params" parameters and both skin attributes.
	static bool checkAvailabilityStatic(const video::STechnique& technique);

	//! 1 / the bone texture's width.
	float getTexelStep() const { return TexelStep; }

private:
	struct SHardwareData
	{
		std::uint16_t Texture;
		std::uint16_t Params;
		std::uint16_t WeightMask;
	};

	video::IVideoDriver* Driver = nullptr;
	float TexelStep = 0.0f;
	std::map<std::uint32_t, SHardwareData> Data; // by material hash code
};

} // namespace detail
} // namespace collada
} // namespace lumora

#endif
