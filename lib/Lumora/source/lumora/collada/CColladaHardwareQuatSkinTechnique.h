#ifndef LUMORA_COLLADA_CCOLLADAHARDWAREQUATSKINTECHNIQUE_H
#define LUMORA_COLLADA_CCOLLADAHARDWAREQUATSKINTECHNIQUE_H

#include <cstdint>
#include <map>

#include "lumora/collada/IColladaSkinTechnique.h"

namespace lumora
{
namespace collada
{
namespace detail
{

//! Skins in the vertex shader from the joints' dual quaternions: two arrays of four-component
//! vectors ("Bone Quaternions" with sub-id 0 the real parts, 1 the dual parts).
class CColladaHardwareQuatSkinTechnique : public IColladaSkinTechnique
{
public:
	using IColladaSkinTechnique::IColladaSkinTechnique;

	//! The dual quaternion of every joint matrix, when the quaternion bit is set.
	void prepareCache() override;
	bool init(SSkinBuffer& buffer, scene::CMeshBuffer* source, video::IVideoDriver* driver, bool flag) override;
	void skin(SSkinBuffer& buffer, scene::CMeshBuffer* source) override;
	bool checkAvailability(const video::STechnique& technique) const override { return checkAvailabilityStatic(technique); }
	//! Two first-pass "Bone Quaternions" parameters of different sub-ids and both skin attributes.
	static bool checkAvailabilityStatic(const video::STechnique& technique);

private:
	struct SHardwareData
	{
		std::uint16_t Parts[2]; // real, dual
		std::uint16_t WeightMask;
	};
	std::map<std::uint32_t, SHardwareData> Data; // by material hash code
};

} // namespace detail
} // namespace collada
} // namespace lumora

#endif
