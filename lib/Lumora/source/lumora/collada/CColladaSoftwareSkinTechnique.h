#ifndef LUMORA_COLLADA_CCOLLADASOFTWARESKINTECHNIQUE_H
#define LUMORA_COLLADA_CCOLLADASOFTWARESKINTECHNIQUE_H

#include <cstdint>
#include <map>

#include "lumora/collada/IColladaSkinTechnique.h"

namespace lumora
{
namespace collada
{
namespace detail
{

//! Skins on the processor into a driver process buffer: positions, normals and, for materials
//! whose fixed-function pass asks for it, a colour that encodes the light direction in the
//! skin's own space. Takes every technique.
class CColladaSoftwareSkinTechnique : public IColladaSkinTechnique
{
public:
	//! Colour generation of a material: 0 none, 1 directional light, 2 point light.
	enum E_COLOR_MODE : std::uint8_t
	{
		ECM_NONE = 0,
		ECM_DIRECTIONAL = 1,
		ECM_POINT = 2
	};

	using IColladaSkinTechnique::IColladaSkinTechnique;

	bool needOutputBuffer() const override { return true; }
	void prepareCache() override { prepareMatrices(); }
	//! Detaches the computed streams; without the flag asks for a persistent process buffer and
	//! answers true.
	bool init(SSkinBuffer& buffer, scene::CMeshBuffer* source, video::IVideoDriver* driver, bool flag) override;
	void skin(SSkinBuffer& buffer, scene::CMeshBuffer* source) override;
	bool checkAvailability(const video::STechnique&) const override { return true; }
	//! A process buffer (persistent at registration, temporary at drawing), skinned when it came.
	std::uint32_t onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver, SSkinBuffer& buffer,
											  scene::CMeshBuffer* source) override;

	std::uint8_t getColorMode() const { return ColorMode; }

private:
	//! The streams the process buffer supplies for the buffer's material.
	std::uint32_t processMask(const SSkinBuffer& buffer) const;
	//! Capacity for the joint matrices and the replay copies, so that the first skin allocates nothing.
	void reserveSkinScratch(SSkinBuffer& buffer, const scene::CMeshBuffer* source);
	//! Reads the material's colour generation and light parameter once per hash code.
	void initColorGeneration(const video::CMaterial& material, video::IVideoDriver* driver);

	struct SSoftwareColorGenData
	{
		std::uint16_t LightId;
	};

	std::uint8_t ColorMode = ECM_NONE;
	std::map<std::uint32_t, SSoftwareColorGenData> ColorGenData;
};

} // namespace detail
} // namespace collada
} // namespace lumora

#endif
