#ifndef LUMORA_COLLADA_CCOLLADAHARDWAREMATRIXSKINTECHNIQUE_H
#define LUMORA_COLLADA_CCOLLADAHARDWAREMATRIXSKINTECHNIQUE_H

#include <cstdint>
#include <map>

#include "lumora/collada/IColladaSkinTechnique.h"

namespace lumora
{
namespace collada
{
namespace detail
{

//! Skins in the vertex shader from an array of joint matrices ("Bone Matrices"); the shader's
//! array size bounds the joints it can drive.
class CColladaHardwareMatrixSkinTechnique : public IColladaSkinTechnique
{
public:
	using IColladaSkinTechnique::IColladaSkinTechnique;

	void prepareCache() override { prepareMatrices(); }
	//! Makes the proxy; no process buffer is involved.
	bool init(SSkinBuffer& buffer, scene::CMeshBuffer* source, video::IVideoDriver* driver, bool flag) override;
	//! Writes the joint matrices and the weight mask into the buffer's material.
	void skin(SSkinBuffer& buffer, scene::CMeshBuffer* source) override;
	bool checkAvailability(const video::STechnique& technique) const override { return checkAvailabilityStatic(technique); }
	//! A first-pass "Bone Matrices" parameter and both skin attributes read by the passes.
	static bool checkAvailabilityStatic(const video::STechnique& technique);

private:
	struct SHardwareData
	{
		std::uint16_t BoneMatrices;
		std::uint16_t WeightMask;
	};
	std::map<std::uint16_t, SHardwareData> Data; // by material-renderer id
};

} // namespace detail
} // namespace collada
} // namespace lumora

#endif
