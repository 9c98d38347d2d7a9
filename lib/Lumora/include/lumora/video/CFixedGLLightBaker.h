#ifndef LUMORA_VIDEO_CFIXEDGLLIGHTBAKER_H
#define LUMORA_VIDEO_CFIXEDGLLIGHTBAKER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CFixedGLNoLightBaker.h"

namespace lumora
{
namespace video
{
class IShader;

//! The batch baker of lit fixed-function shaders. Its batch renderer has two techniques,
//! "NoColorMaterial" and "ColorMaterial", over the shader and its variant with the colour-material
//! bit toggled; a batch uses the one that matches its source. Without colour material the
//! material colours must agree; with it they travel in the vertices. Texture matrices are baked.
class CFixedGLLightBaker : public CFixedGLNoLightBaker
{
public:
	explicit CFixedGLLightBaker(const CFixedGLShader* shader);
	~CFixedGLLightBaker() override;

	//! The shader when its colour-material bit equals the argument; otherwise its variant with
	//! the bit toggled, made on first request by the fixed-function shader manager under a random
	//! 14-character name (null when the driver has none).
	boost::intrusive_ptr<const IShader> getShaderVariant(bool colorMaterial);
	bool isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const override;

	std::uint8_t getBatchTechnique() const override { return BatchTechnique; }
	//! Also drops the variant shader, whose own baker may hold this baker's shader as its variant.
	void releaseBatchMaterial() override
	{
		CFixedGLNoLightBaker::releaseBatchMaterial();
		VariantShader.reset();
	}

protected:
	void addBatchTechniques(CMaterialRendererManager& manager, const detail::renderpass::SRenderState& s,
							std::uint16_t n) override;
	void refreshRenderState(const detail::renderpass::SRenderState& s) override;
	void initParameters(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) override;
	bool addsColour() const override;

private:
	boost::intrusive_ptr<IShader> VariantShader;
	std::uint8_t BatchTechnique = 0;
};

} // namespace video
} // namespace lumora

#endif
