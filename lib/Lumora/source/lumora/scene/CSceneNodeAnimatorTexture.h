#ifndef LUMORA_SCENE_CSCENENODEANIMATORTEXTURE_H
#define LUMORA_SCENE_CSCENENODEANIMATORTEXTURE_H

#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace scene
{

//! A flip-book: shows its textures one after another, time per frame each, as the first texture
//! parameter of the node's first material; without loop it stays on the last one from the end
//! time on. Attributes "TimePerFrame", "Loop" and one indexed "Texture" per frame. A time per
//! frame of 0 shows the last frame.
class CSceneNodeAnimatorTexture : public ISceneNodeAnimator
{
public:
	static constexpr std::int32_t kType = 4;
	using TextureList = std::vector<boost::intrusive_ptr<video::ITexture>>;

	//! End time = now + time per frame x the number of textures.
	CSceneNodeAnimatorTexture(const TextureList& textures, std::int32_t timePerFrame, bool loop, std::uint32_t now);

	//! With the editor flag one more, empty, texture is written.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Null textures are skipped; the end time follows the list read, from the start time.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override;
	ISceneNodeAnimator* createClone() override;
	std::int32_t getType() const override { return kType; }

	const TextureList& getTextures() const { return Textures; }
	std::uint32_t getEndTime() const { return EndTime; }

private:
	TextureList Textures;
	std::int32_t TimePerFrame;
	std::uint32_t StartTime;
	std::uint32_t EndTime;
	bool Loop;
};

} // namespace scene
} // namespace lumora

#endif
