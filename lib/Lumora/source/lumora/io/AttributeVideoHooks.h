#ifndef LUMORA_IO_ATTRIBUTEVIDEOHOOKS_H
#define LUMORA_IO_ATTRIBUTEVIDEOHOOKS_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

namespace lumora
{
namespace video
{
class IVideoDriver;
class ITexture;
class CLight;

// Texture and light references held by attributes. The engine core sits below the video library,
// so it cannot see these classes whole: the counting goes through the hooks below, which the video
// library installs. Without hooks no texture or light can exist, and the calls do nothing.
void intrusive_ptr_add_ref(ITexture* texture);
void intrusive_ptr_release(ITexture* texture);
void intrusive_ptr_add_ref(CLight* light);
void intrusive_ptr_release(CLight* light);
} // namespace video

namespace io
{

//! What the attribute classes need from the video library. Any entry may be null.
struct SAttributeVideoHooks
{
	//! Reference counting of textures (the engine object base) and lights (the light's own release).
	void (*grabTexture)(video::ITexture* texture) = nullptr;
	void (*dropTexture)(video::ITexture* texture) = nullptr;
	void (*grabLight)(video::CLight* light) = nullptr;
	void (*dropLight)(video::CLight* light) = nullptr;
	//! Reference counting of the driver that attribute bags and their attributes hold.
	void (*grabDriver)(video::IVideoDriver* driver) = nullptr;
	void (*dropDriver)(video::IVideoDriver* driver) = nullptr;

	//! File name recorded in the driver's texture manager for the texture; null or empty when the
	//! texture was not loaded from a file or the manager has no entry for it.
	const char* (*getTextureFileName)(video::IVideoDriver* driver, video::ITexture* texture) = nullptr;
	//! The name the texture was created with.
	const char* (*getTextureName)(video::ITexture* texture) = nullptr;
	//! The texture manager's look-up: the texture known under the name, else loaded from the file
	//! under that name, else null.
	boost::intrusive_ptr<video::ITexture> (*getTexture)(video::IVideoDriver* driver, const char* fileName,
	                                                    const char* textureName) = nullptr;
};

//! Installs the hooks (copied); an all-null set removes them.
void setAttributeVideoHooks(const SAttributeVideoHooks& hooks);

//! The installed hooks (all null until the video library installs its own).
const SAttributeVideoHooks& getAttributeVideoHooks();

} // namespace io
} // namespace lumora

#endif
