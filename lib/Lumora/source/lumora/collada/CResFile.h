#ifndef LUMORA_COLLADA_CRESFILE_H
#define LUMORA_COLLADA_CRESFILE_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"
#include "lumora/io/IReadFile.h"
#include "resFile.h"

namespace lumora
{
namespace video
{
class IBuffer;
}

namespace collada
{
struct SCollada;

//! One loaded binary collada container, registered with the resource-file manager under its
//! absolute path. Created with one reference (the registry's); a count of 0 would mark a file that
//! handles do not count. Its records are usable only when isLoaded() says so: a file that did not
//! load (wrong magic, refused, zip without a member) holds no memory and is never looked into.
class CResFile : public IReferenceCounted
{
public:
	//! Loads the container from the read file: in the in-place form (inPlace and a file whose bytes
	//! are in memory) the bytes are copied and relocated in place, otherwise the container (or the
	//! member of a zip wrapper chosen for the driver) is streamed in.
	CResFile(const char* name, io::IReadFile* file, bool inPlace);
	//! Releases what was made from the records, then the container's memory.
	~CResFile() override;

	//! The name it is registered under.
	const core::stringc& getName() const { return Name; }
	bool isLoaded() const { return Data.isLoaded(); }
	//! The root record, or null when the file did not load.
	SCollada* getRoot() const;
	res::File& getData() { return Data; }
	const res::File& getData() const { return Data; }

	//! Drops the textures of the images (removing from the texture manager those only it still
	//! holds, when the manager's auto-unload flag is set), the cached vertex-attribute maps and
	//! every other object the records hold; buffers still held elsewhere are emptied first.
	void releaseObjects();
	//! Detaches one buffer field: a buffer others still hold is emptied first, so that it no
	//! longer points into the container.
	void releaseBuffer(res::Ref32<video::IBuffer>& field);

	//! The read file to load from: the file itself, the chosen member of a zip wrapper, or null.
	static boost::intrusive_ptr<io::IReadFile> getReadFile(io::IReadFile* file);

private:
	void releaseTextures();

	core::stringc Name;
	res::File Data;
};

inline void intrusive_ptr_add_ref(const CResFile* file) { file->grab(); }
inline void intrusive_ptr_release(const CResFile* file) { file->drop(); }

} // namespace collada
} // namespace lumora

#endif
