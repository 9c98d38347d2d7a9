/*
 * Picks a texture from the clock and sets it on the node's material each frame, without
 * remembering which one was shown. The end time is derived from the start time, the frame time and
 * the list size, so it has to be worked out again when one of them changes.
 */
#include "lumora/scene/CSceneNodeAnimatorTexture.h"

#include "lumora/io/IAttributes.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/IndexedAttributeName.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"

namespace lumora
{
namespace scene
{

CSceneNodeAnimatorTexture::CSceneNodeAnimatorTexture(const TextureList& textures, std::int32_t timePerFrame, bool loop,
													 std::uint32_t now)
	: Textures(textures), TimePerFrame(timePerFrame), StartTime(now),
	  EndTime(now + static_cast<std::uint32_t>(timePerFrame) * static_cast<std::uint32_t>(textures.size())), Loop(loop)
{
}

void CSceneNodeAnimatorTexture::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	const auto n = static_cast<std::uint32_t>(Textures.size());
	if (node == nullptr || n == 0)
		return;
	// The last frame is the default for a finished run and for a frame time of 0, which cannot be
	// divided by. Four textures of 100 ms starting at 1000 end at 1400: time 1250 shows index 2,
	// and 1450 shows index 3, or 0 with loop.
	std::uint32_t frame = n - 1;
	if (TimePerFrame != 0 && (Loop || timeMs < EndTime))
		frame = ((timeMs - StartTime) / static_cast<std::uint32_t>(TimePerFrame)) % n;
	const boost::intrusive_ptr<video::CMaterial> material = node->getMaterial(0);
	if (!material || !material->getMaterialRenderer())
		return;
	const std::uint16_t id = material->getMaterialRenderer()->getParameterID(video::ESPT_TEXTURE, 0);
	// 0xFFFF is taken as no such parameter, and the material is left as it is.
	if (id != 0xFFFF)
		material->setParameter(id, 0, Textures[frame]);
}

ISceneNodeAnimator* CSceneNodeAnimatorTexture::createClone()
{
	return new CSceneNodeAnimatorTexture(Textures, TimePerFrame, Loop, StartTime);
}

void CSceneNodeAnimatorTexture::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addInt("TimePerFrame", TimePerFrame, false);
	out->addBool("Loop", Loop, false);
	writeIndexedAttributes("Texture", Textures.size(), options, [&](const char* name, std::size_t k) {
		out->addTexture(name, k <= Textures.size() ? Textures[k - 1] : nullptr, false);
	});
}

void CSceneNodeAnimatorTexture::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (in == nullptr)
		return;
	TimePerFrame = in->getInt("TimePerFrame");
	Loop = in->getBool("Loop");
	Textures.clear();
	readIndexedAttributes(*in, "Texture", [&](const char* name) {
		if (boost::intrusive_ptr<video::ITexture> texture = in->getTexture(name))
			Textures.push_back(texture);
	});
	// Comes last because it needs the new frame time and the number of textures kept: of five
	// slots with one empty, four count.
	EndTime = StartTime + static_cast<std::uint32_t>(TimePerFrame) * static_cast<std::uint32_t>(Textures.size());
}

} // namespace scene
} // namespace lumora
