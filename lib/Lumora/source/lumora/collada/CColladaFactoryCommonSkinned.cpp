/*
 * Builds the one shared factory instance, passing the matrix technique's static availability test
 * to the base class as its technique check.
 */
#include "lumora/collada/CColladaFactoryCommonSkinned.h"

#include "lumora/collada/CColladaHardwareMatrixSkinTechnique.h"

namespace lumora
{
namespace collada
{

CColladaFactoryCommonSkinned::CColladaFactoryCommonSkinned()
	: CColladaFactoryChooseSkin(&detail::CColladaHardwareMatrixSkinTechnique::checkAvailabilityStatic)
{
}

CColladaFactoryCommonSkinned CColladaFactoryCommonSkinned::Factory;

} // namespace collada
} // namespace lumora
