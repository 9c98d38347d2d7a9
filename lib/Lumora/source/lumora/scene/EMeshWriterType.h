#ifndef LUMORA_SCENE_EMESHWRITERTYPE_H
#define LUMORA_SCENE_EMESHWRITERTYPE_H

#include <cstdint>

namespace lumora
{
namespace scene
{

//! The kind of mesh writer a scene manager is asked for. The engine has no mesh writers, so no
//! kind is named; the type keeps the manager's operation in its place.
enum EMESH_WRITER_TYPE : std::uint32_t
{
};

//! A writer of meshes to files; none exists.
class IMeshWriter;

} // namespace scene
} // namespace lumora

#endif
