#ifndef LUMORA_COLLADA_CCOLLADAFACTORY_H
#define LUMORA_COLLADA_CCOLLADAFACTORY_H

namespace lumora
{
namespace collada
{

//! Builds the live objects of a container's records for the collada database; the game derives
//! its own to change what is built.
class CColladaFactory
{
public:
	virtual ~CColladaFactory() = default;
};

} // namespace collada
} // namespace lumora

#endif
