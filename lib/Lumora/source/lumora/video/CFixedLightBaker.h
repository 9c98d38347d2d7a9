#ifndef LUMORA_VIDEO_CFIXEDLIGHTBAKER_H
#define LUMORA_VIDEO_CFIXEDLIGHTBAKER_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CFixedGLNoLightBaker.h"

namespace lumora
{
namespace video
{
class IShader;

//! Stands in for static geometry batching's baker of lit fixed-function shaders until batching is
//! built: the unlit baker's fields and the shader variant with colour material toggled.
class CFixedLightBaker : public CFixedGLNoLightBaker
{
public:
	explicit CFixedLightBaker(const CFixedGLShader* shader);

	//! The variant of the shader whose colour-material bit is the other one, made on first need
	//! (when make is true) through the shader manager under a random 14-character name; null until
	//! made, or when the driver has no fixed-function shader manager.
	const boost::intrusive_ptr<IShader>& getShaderVariant(bool make);

private:
	boost::intrusive_ptr<IShader> Variant;
};

} // namespace video
} // namespace lumora

#endif
