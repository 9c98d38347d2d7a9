/*
 * Lets a predicate choose the technique a material starts on. The base class supplies the
 * material, then the techniques are tried from index 0 and the first accepted one is set. Without
 * a material, renderer or predicate the search is skipped and the warning is printed too.
 */
#include "lumora/collada/CColladaFactoryChooseSkin.h"

#include <cstdio>

#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace collada
{

boost::intrusive_ptr<video::CMaterial> CColladaFactoryChooseSkin::createMaterial(const CColladaDatabase& database,
																				  video::IVideoDriver* driver,
																				  const SMaterial* material,
																				  CRootSceneNode* root)
{
	boost::intrusive_ptr<video::CMaterial> made = CColladaFactory::createMaterial(database, driver, material, root);
	const video::CMaterialRenderer* renderer = made ? made->getMaterialRenderer().get() : nullptr;
	if (renderer != nullptr && Accepts != nullptr)
	{
		video::IVideoDriver* owner = renderer->getDriver();
		const std::int32_t* map = owner != nullptr ? owner->getTechniqueMap() : nullptr;
		const std::uint8_t* remap = map != nullptr && owner->getMaterialRendererManager() != nullptr
										? owner->getMaterialRendererManager()->getTechniqueMapTable(renderer->getId())
										: nullptr;
		for (std::uint8_t i = 0; i < renderer->getTechniqueCount(); ++i)
		{
			// The predicate judges the technique the driver's remapping leads to, but the material
			// stores the index before remapping. If index 0 maps to technique 2 and that is
			// accepted, 0 is set.
			const std::uint8_t candidate = remap != nullptr ? remap[map[made->getState().techniqueMapIndex] + i] : i;
			// The range test comes first so that a remap entry beyond the renderer's techniques is
			// passed over, not looked up.
			if (candidate < renderer->getTechniqueCount() && Accepts(renderer->getTechnique(candidate)))
			{
				made->setTechnique(i);
				return made;
			}
		}
	}
	std::fputs("WARNING: Cannot find technique for skinning method, keeping the same.\n", stdout);
	return made;
}

} // namespace collada
} // namespace lumora
