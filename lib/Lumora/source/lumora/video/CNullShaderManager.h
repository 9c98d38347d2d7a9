#ifndef LUMORA_VIDEO_CNULLSHADERMANAGER_H
#define LUMORA_VIDEO_CNULLSHADERMANAGER_H

#include "lumora/video/IShaderManager.h"

namespace lumora
{
namespace video
{

//! The null driver's shader registry: null shaders by name.
class CNullShaderManager : public IShaderManager
{
public:
	//! An anonymous null shader, not registered; the name is not used.
	boost::intrusive_ptr<IShader> createEmptyShader(const char* name) override;
	//! The registered shader of the name, else a new one with the next free id, registered.
	boost::intrusive_ptr<IShader> createShader(const char* name);
};

} // namespace video
} // namespace lumora

#endif
