#ifndef LUMORA_COLLADA_CONTAINERDUMP_H
#define LUMORA_COLLADA_CONTAINERDUMP_H

#include <string>

namespace lumora
{
namespace res
{
class File;
}

namespace collada
{

//! A loaded container as text, one "key value ..." line each: the header, the block table, the
//! root's tables, then the record tree (geometries with their meshes and parts, visual scenes with
//! their nodes and instances, scene instances). Offsets are file offsets ("0x0" for null,
//! "external" for an address in another container); records that do not lie in a container are
//! shown as "outside" and not followed. Node trees are cut at 64 levels and 100,000 nodes, so
//! records that point back at each other end.
std::string dumpContainer(const res::File& file);

} // namespace collada
} // namespace lumora

#endif
