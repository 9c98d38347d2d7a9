/*
 * Keeps one program-wide table of function pointers and sends the intrusive_ptr counting of
 * textures and lights through it.
 */
#include "lumora/io/AttributeVideoHooks.h"

namespace lumora
{
namespace io
{
namespace
{
// A reference taken through one set of hooks is released through whichever set is installed by
// then, so replace hooks with care.
SAttributeVideoHooks InstalledHooks;
}

void setAttributeVideoHooks(const SAttributeVideoHooks& hooks) { InstalledHooks = hooks; }

const SAttributeVideoHooks& getAttributeVideoHooks() { return InstalledHooks; }

} // namespace io

namespace video
{

void intrusive_ptr_add_ref(ITexture* texture)
{
	if (io::InstalledHooks.grabTexture)
		io::InstalledHooks.grabTexture(texture);
}

void intrusive_ptr_release(ITexture* texture)
{
	if (io::InstalledHooks.dropTexture)
		io::InstalledHooks.dropTexture(texture);
}

void intrusive_ptr_add_ref(CLight* light)
{
	if (io::InstalledHooks.grabLight)
		io::InstalledHooks.grabLight(light);
}

void intrusive_ptr_release(CLight* light)
{
	if (io::InstalledHooks.dropLight)
		io::InstalledHooks.dropLight(light);
}

} // namespace video
} // namespace lumora
