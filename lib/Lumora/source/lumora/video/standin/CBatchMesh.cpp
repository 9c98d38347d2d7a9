/*
 * Answers every segment query with false and leaves both output arguments untouched.
 */
#include "lumora/scene/CBatchMesh.h"

namespace lumora
{
namespace scene
{

bool CBatchMesh::getSegment(std::uint32_t, boost::intrusive_ptr<CMeshBuffer>&, std::uint16_t&) const { return false; }

} // namespace scene
} // namespace lumora
