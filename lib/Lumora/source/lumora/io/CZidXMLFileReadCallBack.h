#ifndef LUMORA_IO_CZIDXMLFILEREADCALLBACK_H
#define LUMORA_IO_CZIDXMLFILEREADCALLBACK_H

namespace lumora
{
namespace io
{

class IReadFile;

//! The door through which an XML reader pulls its document: holds one reference to the file for
//! its own (short) life, so the reader itself keeps nothing of the file.
class CZidXMLFileReadCallBack
{
public:
	//! Takes a reference to file (which must not be null).
	explicit CZidXMLFileReadCallBack(IReadFile* file);
	~CZidXMLFileReadCallBack();

	CZidXMLFileReadCallBack(const CZidXMLFileReadCallBack&) = delete;
	CZidXMLFileReadCallBack& operator=(const CZidXMLFileReadCallBack&) = delete;

	//! Reads up to sizeToRead bytes; the number read.
	int read(void* buffer, int sizeToRead);
	//! Size of the file in bytes.
	int getSize() const;
	//! The file's name, for log lines.
	const char* getFileName() const;

private:
	IReadFile* File;
};

} // namespace io
} // namespace lumora

#endif
