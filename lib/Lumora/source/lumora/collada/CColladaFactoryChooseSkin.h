#ifndef LUMORA_COLLADA_CCOLLADAFACTORYCHOOSESKIN_H
#define LUMORA_COLLADA_CCOLLADAFACTORYCHOOSESKIN_H

#include "lumora/collada/CColladaFactory.h"

namespace lumora
{
namespace video
{
struct STechnique;
}

namespace collada
{

//! A collada factory whose materials start on the first technique of their renderer that a skin
//! technique can use (after the driver's technique remapping, when it has one for the renderer).
class CColladaFactoryChooseSkin : public CColladaFactory
{
public:
	using Predicate = bool (*)(const video::STechnique&);

	explicit CColladaFactoryChooseSkin(Predicate predicate) : Accepts(predicate) {}

	//! The default material with its technique chosen; when no technique is accepted, a warning
	//! line on standard output and the technique left as it was.
	boost::intrusive_ptr<video::CMaterial> createMaterial(const CColladaDatabase& database, video::IVideoDriver* driver,
														  const SMaterial* material, CRootSceneNode* root) override;

private:
	Predicate Accepts;
};

} // namespace collada
} // namespace lumora

#endif
