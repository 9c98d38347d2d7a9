#ifndef LUMORA_COLLADA_CVERTEXATTRIBUTEMAPHOLDER_H
#define LUMORA_COLLADA_CVERTEXATTRIBUTEMAPHOLDER_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"

namespace lumora
{
namespace collada
{

//! The vertex-attribute map an instance material caches, held through the container's object
//! table (the map itself is not an engine object), so that it goes with the container.
class CVertexAttributeMapHolder : public lumora::IObject
{
public:
	explicit CVertexAttributeMapHolder(const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) : Map(map) {}
	const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& getMap() const { return Map; }

private:
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> Map;
};

} // namespace collada
} // namespace lumora

#endif
