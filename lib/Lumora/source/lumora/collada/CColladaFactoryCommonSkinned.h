#ifndef LUMORA_COLLADA_CCOLLADAFACTORYCOMMONSKINNED_H
#define LUMORA_COLLADA_CCOLLADAFACTORYCOMMONSKINNED_H

#include "lumora/collada/CColladaFactoryChooseSkin.h"

namespace lumora
{
namespace collada
{

//! The process-wide skin-choosing factory: materials start on the first technique the matrix
//! skin technique can draw.
class CColladaFactoryCommonSkinned : public CColladaFactoryChooseSkin
{
public:
	CColladaFactoryCommonSkinned();
	~CColladaFactoryCommonSkinned() override = default;

	static CColladaFactoryCommonSkinned Factory;
};

} // namespace collada
} // namespace lumora

#endif
