#ifndef LUMORA_COLLADA_CONDEMANDREADER_H
#define LUMORA_COLLADA_CONDEMANDREADER_H

namespace lumora
{
namespace io
{
class IReadFile;
}

namespace collada
{

//! Reads byte ranges of a container's file for its on-demand segments. Holds one reference on
//! the open file, or none when the container names no file. Reads are synchronous.
class COnDemandReader
{
public:
	using Callback = void (*)(int size, int offset, void* destination, void* user);

	explicit COnDemandReader(io::IReadFile* file);
	virtual ~COnDemandReader();
	COnDemandReader(const COnDemandReader&) = delete;
	COnDemandReader& operator=(const COnDemandReader&) = delete;

	//! Reads size bytes at the absolute offset; false without a file, outside it, or when short.
	virtual bool read(int size, int offset, void* destination);
	//! The same; the callback is not called.
	virtual bool read(int size, int offset, void* destination, Callback callback, void* user);

	bool hasFile() const { return File != nullptr; }
	//! Bytes of the file, 0 without one.
	int getFileSize() const;

private:
	io::IReadFile* File;
};

} // namespace collada
} // namespace lumora

#endif
