#ifndef LUMORA_SCENE_SCENEFILEFORMAT_H
#define LUMORA_SCENE_SCENEFILEFORMAT_H

namespace lumora
{
namespace io
{
class IAttributes;
}

namespace scene
{
class CSceneManager;

//! Element and attribute names of scene files.
namespace scenefile
{
inline constexpr const wchar_t* kScene = L"zid_scene";
inline constexpr const wchar_t* kNode = L"node";
inline constexpr const wchar_t* kType = L"type";
inline constexpr const wchar_t* kAttributes = L"attributes";
inline constexpr const wchar_t* kMaterials = L"materials";
inline constexpr const wchar_t* kAnimators = L"animators";
inline constexpr const wchar_t* kUserData = L"userData";
//! The animator's type name inside its attribute block.
inline constexpr const char* kAnimatorType = "Type";

//! A new empty bag (one reference) for the manager's video driver: the file system's, or the
//! engine's own when the manager has no file system.
io::IAttributes* createBag(const CSceneManager* manager);
} // namespace scenefile

} // namespace scene
} // namespace lumora

#endif
