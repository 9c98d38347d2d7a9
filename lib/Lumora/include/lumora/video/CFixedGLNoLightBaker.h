#ifndef LUMORA_VIDEO_CFIXEDGLNOLIGHTBAKER_H
#define LUMORA_VIDEO_CFIXEDGLNOLIGHTBAKER_H

#include <cstdint>

#include "lumora/video/CGenericBaker.h"

namespace lumora
{
namespace video
{
class CFixedGLShader;

//! The batch baker of fixed-function shaders without lighting: it bakes the diffuse colour and
//! the texture matrices into the vertices (the batch material holds white and identities), so
//! materials that differ only in those merge. Its layout adds Color0 when the shader reads none.
class CFixedGLNoLightBaker : public CGenericBaker
{
public:
	//! The shader (not counted), a map over no streams, no batch renderer yet.
	explicit CFixedGLNoLightBaker(const CFixedGLShader* shader);

	const CFixedGLShader* getShader() const;
	//! Same shader and pass render state as the batch, and every parameter equal except the
	//! batch's texture matrices and diffuse colours.
	bool isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const override;

protected:
	void initParameters(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) override;
	bool addsColour() const override { return true; }
	bool transformsTexCoords() const override { return true; }
	//! Sets a texture matrix to the identity or a diffuse colour to white; false for other types.
	bool setNeutral(std::uint16_t batchId) const;
};

} // namespace video
} // namespace lumora

#endif
