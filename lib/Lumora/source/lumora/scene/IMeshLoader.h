#ifndef LUMORA_SCENE_IMESHLOADER_H
#define LUMORA_SCENE_IMESHLOADER_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{
class IReadFile;
}
namespace scene
{
class IAnimatedMesh;
class ISceneNode;

//! A reader of one mesh file format, asked by the scene manager's load by file name. Counted
//! (one reference at construction).
class IMeshLoader : public virtual IObject
{
public:
	//! Whether the (lower-cased) file name is one this loader reads.
	virtual bool isALoadableFileExtension(const char* fileName) const = 0;
	//! The mesh of the file, or null.
	virtual boost::intrusive_ptr<IAnimatedMesh> createMesh(io::IReadFile* file) = 0;
	//! A scene of the file, or null.
	virtual ISceneNode* createScene(io::IReadFile* file) = 0;
};

} // namespace scene
} // namespace lumora

#endif
